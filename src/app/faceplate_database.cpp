#include "app/faceplate.h"
#include "app/query_wiring.h"
#include "app/records_wiring.h"

#include "common/about_box.h"
#include "common/file_prompts.h"
#include "common/text.h"
#include "database/progress_window.h"
#include "database/schedule_search.h"
#include "database/startup_banner.h"
#include "database/station_list_view.h"

#include <QAction>

namespace orvane {

void TFacePlate::UpdateAll() {
    if (CMFileOpen(state_.db, *services_) != OpenResult::Cancelled) {
        queries_->windows().DatabaseOpened();
        records_->DatabaseReloaded();
    }
    setCaptionByRule();
    UpdateDisplay();
}

void TFacePlate::SaveDatabase() {
    CMFileSave(state_.db, *services_);
    UpdateDisplay();
}

void TFacePlate::ShowAbout() {
    about_->ShowModal(state_.db.RecordCount, state_.db.StationCount);
    focusPanel();
}

void TFacePlate::RefillStationList() {
    ProgramState& s = state_;
    QStringList rows;
    SearchTarget target;
    target.list = &rows;
    SearchDatabase(s.db, s.results, kSearchPanel, FixedText(s.panel.Frequency, 8, 2),
                   SearchTimeNow(s.clock, s.settings.time), target);
    ui_.stationLst->setRows(rows, s.results.panel);
}

void TFacePlate::StationLstDblClick(int action, const QString& station) {
    state_.QueryText = station;
    // The station's current frequencies (find window) or a log entry for it, by column.
    if (action == static_cast<int>(PanelClickAction::FindFrequencies))
        Command(Cmd::FindFrequencies, 0);
    if (action == static_cast<int>(PanelClickAction::LogEntry)) Command(Cmd::LogEntry, 0);
}

}  // namespace orvane
