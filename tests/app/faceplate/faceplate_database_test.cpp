#include "app/faceplate.h"
#include "database/progress.h"
#include "database/schedule/schedule_fixture.h"
#include "database/schedule_file.h"
#include "database/station_list_view.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>

namespace orvane::test {
namespace {

// The panel over a small schedule database written into its folder before the first showing.
// The fake clock stands at 12:00 local time with the UT offset 0: 12:00 UTC, Thursday.
class PanelWithDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = ScheduleBuilder()
                      .add(1200, 1300, 127, "Radio Now", 9580.0)
                      .add(1200, 1300, 127, "Radio Near", 9580.2)
                      .add(1300, 1400, 127, "Radio Later", 9580.0)
                      .allDay("Radio Always", 9580.0, /*heard=*/true)
                      .allDay("Elsewhere", 6000.0)
                      .build();
        NoProgress quiet;
        QString error;
        ASSERT_TRUE(SaveDatabaseFiles(p.dir.path(), *db, quiet, error)) << error.toStdString();
        p.clock.setNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
        p.formShow();
        ASSERT_TRUE(p.dialogs.asked().isEmpty());
        ASSERT_EQ(p.state->db.RecordCount, 5);
    }
    StationListView& list() { return *qobject_cast<StationListView*>(p.widget("StationLst")); }
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < list().count(); ++i) out << list().item(i)->text();
        return out;
    }

    PanelOnSimulator p{2, {}, false};
};

TEST_F(PanelWithDatabase, TheStationListShowsWhatIsOnTheAirNowOnTheTunedFrequency) {
    p.tune(9580.0);
    const QStringList shown = rows();
    ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains("Radio Now"));
    EXPECT_TRUE(shown[1].contains("Radio Near"));  // within 0.205 kHz
    EXPECT_TRUE(shown[2].contains("Radio Always"));
    EXPECT_FALSE(list().rowMarked(0));
    EXPECT_TRUE(list().rowMarked(2));

    p.tune(6000.0);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows()[0].contains("Elsewhere"));
}

TEST_F(PanelWithDatabase, UnsavedChangesLightTheSaveControlsAndAskAtExit) {
    p.state->db.DatabaseChanged = true;
    p.window->UpdateDisplay();
    p.expect({{"SaveLbl", 1}, {"SaveBtn", 1}, {"Savedatabase1", 1}});

    p.dialogs.answer(Answer::Cancel);
    EXPECT_FALSE(p.window->FormCloseQuery());
    ASSERT_EQ(p.dialogs.messages().size(), 1);
    EXPECT_EQ(p.dialogs.messages()[0],
              QStringLiteral("Database has been changed.\r\rSave Database before exiting?"));
    EXPECT_TRUE(p.state->linkState.isUp());

    const QByteArray before = p.dir.read("SWBCGIDE.DAT");
    p.dialogs.answer(Answer::Yes);
    EXPECT_TRUE(p.window->FormCloseQuery());
    EXPECT_FALSE(p.state->db.DatabaseChanged);
    EXPECT_EQ(p.dir.read("SWBCGIDE.DAT"), before);  // saved again, byte for byte the same
}

TEST_F(PanelWithDatabase, AFailedSaveAtExitKeepsTheProgramOpen) {
    // A folder where the stations file should be: no file can be renamed over it.
    ASSERT_TRUE(QFile::remove(p.dir.path() + "/STATIONS.DAT"));
    ASSERT_TRUE(QDir(p.dir.path()).mkdir("STATIONS.DAT"));
    p.state->db.DatabaseChanged = true;

    p.dialogs.answer(Answer::Yes);
    EXPECT_FALSE(p.window->FormCloseQuery());
    ASSERT_EQ(p.dialogs.asked().size(), 2);
    EXPECT_EQ(p.dialogs.asked()[1].kind, BoxKind::Error);
    EXPECT_TRUE(p.state->db.DatabaseChanged) << "the changes are still to be saved";
    EXPECT_TRUE(p.state->linkState.isUp()) << "the link stays open with the program";
}

TEST_F(PanelWithDatabase, DoubleClickHandsTheStationOnAsQueryText) {
    p.tune(9580.0);
    list().setCurrentRow(0);
    emit list().stationDoubleClicked(PanelClickAction::FindFrequencies, "Radio Now");
    EXPECT_EQ(p.state->QueryText, QStringLiteral("Radio Now"));
}

}  // namespace
}  // namespace orvane::test
