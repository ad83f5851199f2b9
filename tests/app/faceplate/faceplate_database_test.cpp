#include "app/faceplate.h"
#include "app/records_wiring.h"
#include "database/band_plan_window.h"
#include "database/database_windows.h"
#include "database/query_windows.h"
#include "database/station_list_view.h"
#include "memories/memory_commands.h"
#include "panel_on_simulator.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_fixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace orvane::test {
namespace {

// A top-level window of the program by its object name.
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
        const Result saved = SaveDatabaseFiles(p.dir.path(), *db, quiet);
        ASSERT_TRUE(saved) << saved.reason().toStdString();
        p.clock.setNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
        p.formShow();
        ASSERT_TRUE(p.dialogs.asked().isEmpty());
        ASSERT_EQ(p.state->db.RecordCount, 5);
    }
    StationListView& list() {
        return *qobject_cast<StationListView*>(p.widget(PanelItem::StationLst));
    }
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

    // No station of the schedule is on a VHF frequency: none of 6000 kHz stays in the list.
    p.tune(35000.0);
    EXPECT_EQ(rows(), QStringList{});
    EXPECT_EQ(p.state->results.panel.count, 0);
}

TEST_F(PanelWithDatabase, UnsavedChangesLightTheSaveControlsAndAskAtExit) {
    p.state->db.DatabaseChanged = true;
    p.window->UpdateDisplay();
    p.expect({{PanelItem::SaveLbl, 1}, {PanelItem::SaveBtn, 1}, {PanelItem::Savedatabase1, 1}});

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

TEST_F(PanelWithDatabase, ExitAsksForTheDatabaseThenTheMemoryFileWhateverTheFirstAnswer) {
    const QString database =
        QStringLiteral("Database has been changed.\r\rSave Database before exiting?");
    const QString memories =
        QStringLiteral("Memory file has been changed.\r\rSave Memory file before exiting?");
    struct Case {
        const char* name;
        bool scanning;
        Answer databaseAnswer;
        Answer memoryAnswer;
        bool closes;
    } cases[] = {
        {"Cancel, No", false, Answer::Cancel, Answer::No, false},
        {"No, Cancel", false, Answer::No, Answer::Cancel, false},
        {"receiver scanning", true, Answer::No, Answer::No, false},
        {"No, No", false, Answer::No, Answer::No, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.state->db.DatabaseChanged = true;
        p.window->records().memories().table().changed = true;
        p.state->panel.RxScan = c.scanning;  // as the last refresh read it
        p.dialogs.clear();
        p.dialogs.answer(c.databaseAnswer);
        p.dialogs.answer(c.memoryAnswer);
        EXPECT_EQ(p.window->FormCloseQuery(), c.closes);
        EXPECT_EQ(p.dialogs.messages(), (QStringList{database, memories}));
        EXPECT_EQ(p.state->db.DatabaseChanged, c.databaseAnswer == Answer::Cancel);
        EXPECT_EQ(p.window->records().memories().table().changed, c.memoryAnswer == Answer::Cancel);
    }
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
    // The find window took the name over and shows the station's frequencies on the air now.
    TFreqList* find = p.window->queryWindows().findWindow();
    ASSERT_TRUE(find && find->isVisible());
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Radio Now"));
    EXPECT_TRUE(p.state->QueryText.isEmpty());
}

TEST_F(PanelWithDatabase, FromTheSwbcListThroughTheFindWindowToTheReceiver) {
    p.window->panelActions().swbcStations->trigger();
    TStatList* swbc = p.window->queryWindows().stationList(StationListWindow::Swbc);
    ASSERT_TRUE(swbc && swbc->isVisible());
    QListWidget* stations = swbc->list();
    ASSERT_TRUE(stations);
    const auto items = stations->findItems(QStringLiteral("Radio Now"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    stations->setCurrentItem(items.first());
    QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {},
                       stations->visualItemRect(items.first()).center());

    TFreqList* find = p.window->queryWindows().findWindow();
    ASSERT_TRUE(find && find->isVisible());
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Radio Now"));
    QListWidget* frequencies = find->list();
    ASSERT_TRUE(frequencies);
    ASSERT_EQ(frequencies->count(), 1);
    p.tune(6000.0);
    p.clear();
    frequencies->setCurrentRow(0);
    QTest::mouseDClick(frequencies->viewport(), Qt::LeftButton, {},
                       frequencies->visualItemRect(frequencies->item(0)).center());
    EXPECT_TRUE(p.commands().contains(QByteArray("F0958000\r")));
    EXPECT_DOUBLE_EQ(p.state->panel.Frequency, 9580.0);
}

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

// The import (or a swap) replaces the database files under the open windows and tells the
// program to read them again, as File > Open database does.
TEST_F(PanelWithDatabase, OpenQueryWindowsShowTheDatabaseThatReplacedTheirs) {
    p.window->panelActions().swbcStations->trigger();
    TStatList* swbc = p.window->queryWindows().stationList(StationListWindow::Swbc);
    ASSERT_TRUE(swbc && swbc->isVisible());
    const auto names = [swbc] {
        QStringList out;
        for (int i = 0; i < swbc->list()->count(); ++i)
            out << swbc->list()->item(i)->text().trimmed();
        return out;
    };
    ASSERT_TRUE(names().contains(QStringLiteral("Elsewhere")));

    auto season = ScheduleBuilder()
                      .add(1200, 1300, 127, "Radio Now", 9580.0)
                      .allDay("Newcomer", 7300.0)
                      .build();
    NoProgress quiet;
    ASSERT_TRUE(SaveDatabaseFiles(p.dir.path(), *season, quiet));
    p.window->Command(Cmd::UpdateAll, 0);

    EXPECT_EQ(p.state->db.RecordCount, 2);
    EXPECT_TRUE(swbc->isVisible());
    EXPECT_TRUE(names().contains(QStringLiteral("Newcomer"))) << names().join(u',').toStdString();
    EXPECT_FALSE(names().contains(QStringLiteral("Elsewhere")));
}

TEST_F(PanelWithDatabase, DisplayClicksOpenWhoElseAndTheBandPlan) {
    p.tune(9580.0);
    QTest::mouseClick(p.widget(PanelItem::FreqLbl), Qt::LeftButton);
    QWidget* who = p.window->queryWindows().whoWindow();
    ASSERT_TRUE(who && who->isVisible());
    EXPECT_EQ(who->windowTitle(), QStringLiteral("Other Stations on  9580.00"));
    QTest::mouseClick(p.ui().bandLbl, Qt::LeftButton);
    QWidget* band = p.window->queryWindows().bandPlan();
    ASSERT_TRUE(band && band->isVisible());
    EXPECT_EQ(band->windowTitle(), QStringLiteral("SWBC Band Plan"));

    p.window->panelActions().closeWindows->trigger();
    EXPECT_FALSE(who->isVisible());
    EXPECT_FALSE(band->isVisible());
    EXPECT_FALSE(p.window->panelActions().closeWindows->isEnabled());
}

TEST_F(PanelWithDatabase, EveryQueryWindowHasItsHelpTopic) {
    QFile page(QStringLiteral(":/help/orvane.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QList<int> contexts{210, 220, 230, 240, 250, 260, 535, 660};
    DatabaseWindows& windows = p.window->queryWindows();
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             windows.stationList(StationListWindow::Swbc),
             windows.stationList(StationListWindow::Utility),
             windows.stationList(StationListWindow::BroadcastAndCb), windows.findWindow(),
             windows.fullWindow(), windows.whoWindow(), windows.bandPlan()}) {
        ASSERT_TRUE(w);
        contexts << w->property("helpContext").toInt();
    }
    for (int context : contexts)
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"c%1\"").arg(context).toLatin1()))
            << context;
}

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

// The panel in Freq scan with Seek over a station on three frequencies now (12:00 UTC).
class FindWindowScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = ScheduleBuilder()
                      .add(1200, 1300, 127, "Radio Three", 11700.0)
                      .add(1200, 1300, 127, "Radio Three", 15400.0)
                      .add(1200, 1300, 127, "Radio Three", 17800.0)
                      .allDay("Elsewhere", 6000.0)
                      .build();
        NoProgress quiet;
        const Result saved = SaveDatabaseFiles(p.dir.path(), *db, quiet);
        ASSERT_TRUE(saved) << saved.reason().toStdString();
        p.clock.setNow(QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
        p.formShow();
        ASSERT_TRUE(p.dialogs.asked().isEmpty());
        p.tune(6000.0);
        p.state->QueryText = QStringLiteral("Radio Three");
        p.window->Command(Cmd::FindFrequencies, 0);
        find = p.window->queryWindows().findWindow();
        ASSERT_TRUE(find && find->isVisible());
        rows = find->list();
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->count(), 3);
    }
    // The frequency commands the receiver took since the last look.
    QList<QByteArray> tuned() {
        QList<QByteArray> out;
        for (const QByteArray& c : p.commands())
            if (c.startsWith('F')) out << c;
        p.clear();
        return out;
    }

    PanelOnSimulator p{2, "SCANMODE=4\r\nSCANTYPE=1\r\nSCANDELAY=3\r\n", false};
    TFreqList* find = nullptr;
    QListWidget* rows = nullptr;
};

TEST_F(FindWindowScanTest, SeekStepsThroughTheSelectedRowsAndWraps) {
    rows->setCurrentRow(0);
    rows->selectAll();
    p.clear();
    p.ui().scanBtn->click();
    ASSERT_TRUE(p.window->programScanning());
    QList<QByteArray> sent;
    for (int i = 0; i < 4; ++i) {
        p.window->Timer3Timer();
        sent << tuned();
    }
    EXPECT_EQ(sent, (QList<QByteArray>{"F1540000\r", "F1780000\r", "F1170000\r", "F1540000\r"}));
    EXPECT_EQ(rows->selectedItems().size(), 3) << "the steps keep the selection";
    EXPECT_DOUBLE_EQ(p.state->panel.Frequency, 15400.0);

    // A carrier stops the seek where it is.
    p.sim().setCarrier(true);
    p.window->Timer3Timer();
    EXPECT_FALSE(p.window->programScanning());
}

TEST_F(FindWindowScanTest, SkipsUnselectedRowsAndNeedsTwo) {
    rows->setCurrentRow(0);  // selects row 0 alone
    p.ui().scanBtn->click();
    EXPECT_FALSE(p.window->programScanning()) << "one selected row is no scan";

    rows->item(2)->setSelected(true);
    p.clear();
    p.ui().scanBtn->click();
    ASSERT_TRUE(p.window->programScanning());
    QList<QByteArray> sent;
    for (int i = 0; i < 3; ++i) {
        p.window->Timer3Timer();
        sent << tuned();
    }
    EXPECT_EQ(sent, (QList<QByteArray>{"F1780000\r", "F1170000\r", "F1780000\r"}));
}

TEST_F(FindWindowScanTest, ClosingTheFindWindowStopsTheScan) {
    rows->setCurrentRow(0);
    rows->selectAll();
    p.ui().scanBtn->click();
    ASSERT_TRUE(p.window->programScanning());
    p.window->Timer3Timer();
    find->close();
    EXPECT_FALSE(p.window->programScanning());
    p.expect({{PanelItem::ScanBtn, 1, 0}});
    p.clear();
    p.window->Timer3Timer();
    EXPECT_TRUE(tuned().isEmpty()) << "no step after the close";

    // Without the window the Freq scan has no rows: the button comes back up.
    p.ui().scanBtn->click();
    EXPECT_FALSE(p.window->programScanning());
}

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

// The panel over a damaged schedule file: every load fails with the same error box.
class PanelWithDamagedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        QFile damaged(QDir(p.dir.path()).filePath(QStringLiteral("SWBCGIDE.DAT")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        ASSERT_EQ(damaged.write(QByteArray(30001, 'x')), 30001);
        damaged.close();
    }
    // The error boxes shown so far that tell of the damaged file.
    int damagedBoxes() const {
        int n = 0;
        for (const ScriptedDialogs::Asked& a : p.dialogs.asked())
            if (a.kind == BoxKind::Error && a.text.contains(QStringLiteral("damaged"))) ++n;
        return n;
    }
    // Asks for the database again in each of the ways the program offers, all while a box is up.
    void askAgainInEveryWay() {
        p.ui().openBtn->click();
        p.items().openDatabase->trigger();
        p.window->Command(Cmd::UpdateAll, 0);
    }

    PanelOnSimulator p{2, {}, false};
};

// A box's event loop lets the Open button, File > Open database and command 2005 through; the
// load whose box is up answers them, instead of a stack of the same box, one load inside another.
TEST_F(PanelWithDamagedDatabase, AskingAgainWhileTheLoadsBoxIsUpLoadsNothingMore) {
    p.dialogs.whileNextBoxIsUp([this] { askAgainInEveryWay(); });
    p.window->FormShow();  // the start-up load, its box kept for the count
    p.window->pollTimer()->stop();
    EXPECT_EQ(damagedBoxes(), 1);

    p.dialogs.whileNextBoxIsUp([this] { askAgainInEveryWay(); });
    p.ui().openBtn->click();
    EXPECT_EQ(damagedBoxes(), 2);

    // Once the box is answered, the next request loads (and fails) again.
    p.window->Command(Cmd::UpdateAll, 0);
    EXPECT_EQ(damagedBoxes(), 3);
    EXPECT_EQ(p.state->db.RecordCount, 0);
}

}  // namespace
}  // namespace orvane::test
