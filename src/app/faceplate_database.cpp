#include "app/faceplate.h"
#include "app/query_wiring.h"
#include "app/records_wiring.h"

#include "common/about_box.h"
#include "common/file_prompts.h"
#include "common/freq_text.h"
#include "common/text.h"
#include "database/progress_window.h"
#include "database/startup_banner.h"
#include "database/station_list_view.h"
#include "schedule/schedule_search.h"

#include <QAction>
#include <QScopedValueRollback>

namespace orvane {

void TFacePlate::UpdateAll() {
    // The boxes of a load turn the event loop: the Open button, File > Open database or a
    // command 2005 may ask again while one is up. The load in progress answers them all.
    if (loadingDatabase_) return;
    const QScopedValueRollback loading(loadingDatabase_, true);
    const bool reread = CMFileOpen(state_.db, *services_) != OpenResult::Cancelled;
    setCaptionByRule();
    if (!reread) {
        UpdateDisplay();
        return;
    }
    queries_->windows().DatabaseOpened();
    records_->DatabaseReloaded();
    // The open query windows show the database just read (also one that an import or a swap
    // replaced under them); the panel refreshes with them.
    queries_->windows().windows().SyncWindows(SyncType::MainWindow);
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
    stationListKHz_ = s.panel.Frequency;
    // The schedule holds no VHF station: above HF the list empties rather than keep the
    // stations of the frequency tuned before.
    if (s.panel.Frequency > kUnitBoundaryKHz) {
        s.results.panel.clear();
        ui_.stationLst->setRows(rows, s.results.panel);
        return;
    }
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
