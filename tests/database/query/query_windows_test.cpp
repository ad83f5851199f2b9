/*
 * Drives the database query windows through DatabaseWindows, against a small fixed schedule and a
 * fake clock at 12:30. Covered are station lists, the find window in both its current and usage
 * forms, the who-else window, the full schedule, record editing, handing rows to drags and
 * memories, tuning and the band plan. Plain tests of the record and query dialog checks follow.
 * ForwardingBus records each command and feeds it back into DatabaseWindows, so a command from one
 * window reaches the others within the test. Tests set queryText or queryFreqText before calling a
 * query, then read rows, cells, bus.calls and f.written().
 */
#include "database/database_windows.h"

#include "common/text_drawing.h"
#include "database/band_plan.h"
#include "database/band_plan_window.h"
#include "database/query_lists.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "schedule/progress.h"
#include "schedule/schedule_fixture.h"
#include "schedule/schedule_tables.h"
#include "support/recording_bus.h"
#include "support/scripted_dialogs.h"
#include "tuning/panel_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::ScheduleBuilder;

// Records every command and runs those of the query windows, as the main window does.
class ForwardingBus final : public test::RecordingBus {
public:
    // Records first, then forwards, so in bus.calls a command comes before any command its
    // handling sends.
    void Command(int number, qint64 param) override {
        RecordingBus::Command(number, param);
        if (target) target->Command(number, param);
    }
    void SyncWindows(SyncType from) override {
        RecordingBus::SyncWindows(from);
        // A sync reaches the windows as the SyncWindows command, with the sync type as its
        // parameter.
        if (target) target->Command(Cmd::SyncWindows, static_cast<int>(from));
    }
    // Set by the fixture; while it is null the bus only records.
    DatabaseWindows* target = nullptr;
};

// The host's main window is a bare QWidget. Close-window enabling and focus moves are ignored, and
// panel keys are always on.
class MainStandIn final : public ChildWindowHost {
public:
    QWidget* mainWindow() override { return &main; }
    void setCloseWindowsEnabled(bool) override {}
    void focusNextControl(bool) override {}
    bool panelKeysEnabled() const override { return true; }
    QWidget main;
};

// Thursday 2026-01-01, 12:30 UTC; a small schedule with broadcasts, 24-hour and utility
// records.
std::unique_ptr<ScheduleDatabase> Fixture() {
    // The tests number the records from 1 in this order. 1 and 2 are Radio One's 9580 and marked
    // 11730 kHz, 3 and 4 are Radio Two's 9410 and 9580 kHz, and 5 is Radio One at 1800. 6 is
    // all-day Radio Three, and 7 to 9 are Ute Alpha, Ute Beta and Local AM, making six stations.
    return ScheduleBuilder()
        .add(1200, 1300, 0, "Radio One", 9580.0, "Eu")
        .add(1200, 1300, 0, "Radio One", 11730.0, "Eu", true)
        .add(1200, 1400, 0, "Radio Two", 9410.0, "Af")
        .add(1200, 1400, 0, "Radio Two", 9580.0, "Af")
        .add(1800, 1900, 0, "Radio One", 6195.0, "NA")
        .allDay("Radio Three", 6195.0)
        .utility("USB ", "Ute Alpha", 8000.0)
        .utility("USB ", "Ute Beta", 8100.0)
        .utility("BCB ", "Local AM", 1000.0)
        .build();
}

class QueryWindowsTest : public ::testing::Test {
protected:
    // The list follows declaration order, which is also construction order. data needs f, db,
    // results, clock and the query strings, and windows needs data, host, bus, dialogs and ini. No
    // member may move above one it uses.
    QueryWindowsTest()
        : db(Fixture()),
          clock(QDateTime(QDate(2026, 1, 1), QTime(12, 30))),
          data{*db, results, clock, f.settings, f.panel, queryText, queryFreqText, progress},
          windows(data, host, bus, f.receiver, dialogs, ini, f.settings, 100.0) {
        f.settings.time = 0.0;
        bus.target = &windows;
        // A fixed screen height for the window layout.
        windows.windows().setScreenHeight(2000);
    }

    QStringList listRows(TQueryList* list) const { return list->rows(); }
    QString cell(TQueryGrid* grid, int row, int column) const {
        return grid->cellText(row, column);
    }

    test::PanelFixture f;
    std::unique_ptr<ScheduleDatabase> db;
    FakeClock clock;
    SearchResults results;
    QString queryText;
    QString queryFreqText;
    NoProgress progress;
    QueryData data;
    ForwardingBus bus;
    MainStandIn host;
    ScriptedDialogs dialogs;
    MemoryProfile ini;
    DatabaseWindows windows;
};

TEST_F(QueryWindowsTest, StationListsFill) {
    windows.WhatWindow(StationListWindow::Swbc);
    TStatList* swbc = windows.stationList(StationListWindow::Swbc);
    // The clock at 12:30 gives "[as of 1230h]". Only the blocks running then are listed, so Radio
    // One's 1800 record has no block.
    EXPECT_EQ(swbc->windowTitle(), QStringLiteral("Available Shortwave Stations - [as of 1230h]"));
    EXPECT_EQ(listRows(swbc->list()), (QStringList{"=======[1200-1300]=======", "Radio One",
                                                   "=======[1200-1400]=======", "Radio Two",
                                                   "=========[24hr]==========", "Radio Three"}));
    EXPECT_TRUE(swbc->list()->item(1)->data(kMarkedRole).toBool());  // 11730 is marked
    EXPECT_FALSE(swbc->list()->item(3)->data(kMarkedRole).toBool());
    EXPECT_EQ(swbc->list()->currentRow(), 0);
    EXPECT_TRUE(windows.windows().filled(WindowType::SwbcList));

    windows.WhatWindow(StationListWindow::Utility);
    // Only the USB utilities are listed here; Local AM, coded BCB, is not.
    EXPECT_EQ(listRows(windows.stationList(StationListWindow::Utility)->list()),
              (QStringList{"=========[USB ]==========", "Ute Alpha", "Ute Beta"}));
    windows.WhatWindow(StationListWindow::BroadcastAndCb);
    EXPECT_EQ(windows.stationList(StationListWindow::BroadcastAndCb)->windowTitle(),
              QStringLiteral("Available BCB/CB Stations "));
    // Three windows opened give three cascade steps.
    EXPECT_EQ(windows.windows().cascadeCount(), 3);
}

// The window manager takes activations in its own time: a station list refilled by the sync
// after a change in the full schedule must not ask for the front, or it may end up over the
// window the user works in.
TEST_F(QueryWindowsTest, ASyncActivatesOnlyTheWindowThatChanged) {
    windows.WhatWindow(StationListWindow::Swbc);
    TStatList* swbc = windows.stationList(StationListWindow::Swbc);
    queryText = QStringLiteral("Radio One");
    windows.WhenStat();
    TFullList* full = windows.fullWindow();
    ASSERT_TRUE(swbc->isVisible() && full->isVisible());
    // Lets pending activations settle before watching, so only focus changes caused by the sync
    // are recorded.
    QCoreApplication::processEvents();
    QList<QWindow*> activated;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, [&activated](QWindow* w) { activated << w; });
    // The full-schedule sync refills the station list. The list must not show up among the focus
    // changes, and the full schedule stays active.
    windows.windows().SyncWindows(SyncType::FullSchedule);
    QCoreApplication::processEvents();
    QObject::disconnect(watch);
    EXPECT_FALSE(activated.contains(swbc->windowHandle()));
    EXPECT_EQ(QApplication::activeWindow(), full);

    // Command 2006 refills the current station list and brings it up.
    windows.windows().UpdateWhatWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), swbc);
}

TEST_F(QueryWindowsTest, FindWindowCurrentAndUsage) {
    queryText = QStringLiteral("Radio One");
    // FindFreq(false) lists the station's frequencies on air at 12:30: the two 1200-1300 records.
    // The 1800 record is off.
    windows.FindFreq(false);
    TFreqList* find = windows.findWindow();
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Radio One"));
    EXPECT_EQ(listRows(find->list()),
              (QStringList{"1200-1300\t       \t 9580.0\tEu", "1200-1300\t       \t11730.0\tEu"}));
    // The query consumes its text.
    EXPECT_TRUE(queryText.isEmpty());
    EXPECT_TRUE(find->list()->item(1)->data(kMarkedRole).toBool());

    queryText = QStringLiteral("radio one");
    // Lower case still matches. Usage gives three rows, the first starting with " Various ", and
    // findShowsCurrent turns false.
    windows.FindFreq(true);
    EXPECT_EQ(find->list()->count(), 3);
    EXPECT_TRUE(find->list()->item(0)->text().startsWith(QLatin1String(" Various ")));
    EXPECT_FALSE(windows.windows().findShowsCurrent());
    // A usage window is never refilled, and its edit items stay off.
    find->list()->setCurrentRow(0);
    windows.windows().SyncWindows(SyncType::MainWindow);
    EXPECT_EQ(find->list()->count(), 3);
    EXPECT_FALSE(find->editEnabled());
}

// "Record these hours" proposes the selected record's hours for the recording schedule.
TEST_F(QueryWindowsTest, RecordTheseHoursProposesTheSelectedRecord) {
    queryText = QStringLiteral("Radio Two");
    windows.FindFreq(false);
    TFreqList* find = windows.findWindow();
    std::vector<RecordingEntry> proposed;
    find->list()->setCurrentRow(1);
    // No receiver of proposals is set yet, so the call does nothing.
    find->CMRecordHours();  // nowhere to send it yet
    find->setRecordHours([&proposed](const RecordingEntry& e) { proposed.push_back(e); });
    find->list()->clearSelection();
    find->CMRecordHours();  // nothing selected
    EXPECT_TRUE(proposed.empty());
    find->list()->setCurrentRow(1);
    // Row 1 is Radio Two at 9580 kHz, 1200-1400. Its start is 12·60 = 720 minutes and its duration
    // 1400-1200 = 120 minutes. The fixture's days value 0 comes out as kEveryDay.
    find->recordHoursItem()->trigger();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].name, QStringLiteral("Radio Two"));
    EXPECT_EQ(proposed[0].kHz, 9580.0);
    EXPECT_EQ(proposed[0].startMinute, 12 * 60);
    EXPECT_EQ(proposed[0].durationMinutes, 120);
    EXPECT_EQ(proposed[0].days, kEveryDay);
}

// Opening a database leaves the find window's old rows on screen: none of its edit commands
// may act on them, since they name records of the database that was replaced.
TEST_F(QueryWindowsTest, AfterOpeningADatabaseTheFindWindowEditsNothing) {
    queryText = QStringLiteral("Radio One");
    windows.FindFreq(false);
    TFreqList* find = windows.findWindow();
    find->list()->setCurrentRow(0);
    ASSERT_TRUE(find->editEnabled());

    // The rows stay, but the edit commands are switched off.
    windows.DatabaseOpened();
    EXPECT_FALSE(find->editEnabled());
    // CMEditMark must leave the heard marks and the changed flag as they were.
    const std::vector<char> heard = db->records.heard;
    find->CMEditMark();
    EXPECT_EQ(db->records.heard, heard);
    EXPECT_FALSE(db->DatabaseChanged);

    // Filling it again from the new database gives the commands back.
    queryText = QStringLiteral("Radio One");
    windows.FindFreq(false);
    find->list()->setCurrentRow(0);
    EXPECT_TRUE(find->editEnabled());
    find->CMEditMark();
    EXPECT_TRUE(db->DatabaseChanged);
}

TEST_F(QueryWindowsTest, TheFindWindowAndTheBandPlanShowTheirWholeCaptions) {
    // The find window's caption is the only place that names its station.
    const QString name = QStringLiteral("Adventist World Radio Europe");
    // Station numbers run from 1 to StationCount; every station whose trimmed name is Radio One is
    // renamed.
    for (int s = 1; s <= db->StationCount; ++s)
        if (StationNameText(*db, s).trimmed() == QLatin1String("Radio One"))
            SetStationName(*db, s, name);
    queryText = name;
    windows.FindFreq(false);
    TFreqList* find = windows.findWindow();
    ASSERT_TRUE(find->windowTitle().startsWith(QLatin1String("Adventist World Radio")));
    // The window must be at least as wide as its caption's text.
    EXPECT_GE(find->width(), CaptionWidth(find->windowTitle(), find->font()));

    TBandPlan plan(f.receiver, bus, windows.windows(), ScreenScale{}, 100.0);
    plan.show();
    EXPECT_GE(plan.width(), CaptionWidth(plan.windowTitle(), plan.font()));
}

TEST_F(QueryWindowsTest, DoubleClicksChainTheQueries) {
    windows.WhatWindow(StationListWindow::Swbc);
    TStatList* swbc = windows.stationList(StationListWindow::Swbc);
    swbc->list()->setCurrentRow(0);
    QTest::keyClick(swbc->list(), Qt::Key_Return);  // a header row does nothing
    EXPECT_FALSE(windows.windows().isOpen(WindowType::Find));
    // Row 3 is Radio Two under the 1200-1400 header, and Return there opens the find window for
    // it.
    swbc->list()->setCurrentRow(3);
    QTest::keyClick(swbc->list(), Qt::Key_Return);
    EXPECT_TRUE(windows.windows().isOpen(WindowType::Find));
    EXPECT_EQ(windows.findWindow()->windowTitle(), QStringLiteral("Radio Two"));

    // Who else on 9580: column 0 opens the full schedule of that station.
    queryFreqText = QStringLiteral(" 9580.00");
    windows.WhoStat();
    TSkedList* who = windows.whoWindow();
    EXPECT_EQ(who->windowTitle(), QStringLiteral("Other Stations on  9580.00"));
    // Two records are on 9580 kHz, Radio One's and Radio Two's; row 1 is Radio Two.
    ASSERT_EQ(who->grid()->filledRows(), 2);
    EXPECT_EQ(cell(who->grid(), 1, 1), QStringLiteral("Radio Two                \tAf"));
    // Column 0 of a row opens the full schedule of that row's station.
    who->SkedLstDblClick(1, 0);
    EXPECT_EQ(windows.fullWindow()->windowTitle(),
              QStringLiteral("Frequency Schedule for Radio Two"));
    // Column 1 of row 0 sends the LogEntry command and leaves Radio One in queryText.
    who->SkedLstDblClick(0, 1);
    EXPECT_EQ(bus.calls.last(), test::Numbered(Cmd::LogEntry));
    EXPECT_EQ(queryText, QStringLiteral("Radio One"));

    // Full schedule column 0 asks for the frequency usage.
    windows.fullWindow()->FullLstDblClick(0, 0);
    EXPECT_EQ(windows.findWindow()->list()->item(0)->text().left(9), QStringLiteral(" Various "));
}

TEST_F(QueryWindowsTest, FindWindowDragsTheSelectedRows) {
    // At 12:30 "Radio" matches five records on air: Radio One's two, Radio Two's two and the
    // all-day Radio Three.
    queryText = QStringLiteral("Radio");
    windows.FindFreq(false);
    TQueryList* list = windows.findWindow()->list();
    EXPECT_EQ(list->objectName(), QStringLiteral("FreqLst"));
    ASSERT_EQ(list->count(), 5);
    list->clearSelection();
    // Selected out of order, 3 then 1. The text still lists them in row order, joined by CR LF.
    list->item(3)->setSelected(true);
    list->item(1)->setSelected(true);
    std::unique_ptr<QMimeData> data(
        list->model()->mimeData(list->selectionModel()->selectedIndexes()));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text().split(QStringLiteral("\r\n")),
              (QStringList{list->item(1)->text(), list->item(3)->text()}));
    // The records behind the rows go with them, read as tuning reads them.
    const QList<RowTuning> records =
        RowTuningsOf(data->data(QString::fromLatin1(kRowTuningsMimeType)));
    // Each dragged record carries the frequency and mode that RecordTuning gives for the record
    // behind its row.
    ASSERT_EQ(records.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const RowTuning expected = RecordTuning(*db, list->recordOf(i == 0 ? 1 : 3));
        EXPECT_GT(expected.kHz, 0.0);
        EXPECT_DOUBLE_EQ(records[i].kHz, expected.kHz);
        EXPECT_EQ(records[i].mode, expected.mode);
    }
}

TEST_F(QueryWindowsTest, FindWindowGivesTheSelectedRowsToTheMemoriesByTheKeyboard) {
    queryText = QStringLiteral("Radio");
    windows.FindFreq(false);
    TFreqList* find = windows.findWindow();
    TQueryList* list = find->list();
    ASSERT_EQ(list->count(), 5);
    QList<QList<RowTuning>> given;
    QStringList captions;
    // Collects each hand-over of rows together with its caption.
    QObject::connect(find, &TFreqList::rowsToMemories,
                     [&](const QList<RowTuning>& rows, const QString& caption) {
                         given << rows;
                         captions << caption;
                     });
    // Nothing selected: nothing is given.
    list->clearSelection();
    find->CMEditToMemories();
    EXPECT_TRUE(given.isEmpty());

    // Ctrl+Shift+M gives the selected rows in list order, as a drag of them carries them.
    list->item(4)->setSelected(true);
    list->item(2)->setSelected(true);
    // The window must be active before the key shortcut can reach it.
    find->show();
    find->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(find));
    list->setFocus();
    // Rows were selected as 4 then 2, but they are given as 2 then 4, each matching its own
    // record's tuning.
    QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(given.size(), 1);
    ASSERT_EQ(given[0].size(), 2);
    for (int i = 0; i < 2; ++i) {
        const RowTuning expected = RecordTuning(*db, list->recordOf(i == 0 ? 2 : 4));
        EXPECT_DOUBLE_EQ(given[0][i].kHz, expected.kHz);
        EXPECT_EQ(given[0][i].mode, expected.mode);
    }
    EXPECT_EQ(captions[0], find->windowTitle());
}

TEST_F(QueryWindowsTest, KeyDotGoesToTheKeypad) {
    windows.WhatWindow(StationListWindow::Swbc);
    // A period typed in a station list goes to the keypad as a command on the bus.
    QTest::keyClick(windows.stationList(StationListWindow::Swbc)->list(), Qt::Key_Period);
    EXPECT_EQ(bus.calls.last(), QStringLiteral("KeypadKey ."));
}

TEST_F(QueryWindowsTest, FindDoubleClickTunesTheFocusedRow) {
    queryText = QStringLiteral("Radio One");
    windows.FindFreq(false);
    TQueryList* list = windows.findWindow()->list();
    list->clearSelection();
    // With no current row, nothing is written to the receiver.
    windows.findWindow()->FreqLstDblClick();
    EXPECT_EQ(f.written(), QByteArray());
    list->setCurrentRow(1);
    windows.findWindow()->FreqLstDblClick();
    // Row 1 is 11730 kHz. The written bytes must begin with the expected tuning string, and a
    // Refresh follows.
    EXPECT_TRUE(f.written().startsWith("F1173000")) << f.written().constData();
    EXPECT_EQ(bus.calls.last(), QStringLiteral("Refresh"));
}

// Tuning from a row reads the record behind it, not the row's text: a find-window row or a
// full-schedule cell whose text is cut short or laid out otherwise still tunes the record's
// frequency (11730 kHz, record 2).
TEST_F(QueryWindowsTest, TuningFromARowReadsItsRecordNotItsText) {
    const QString texts[] = {QStringLiteral("1200-1300"), QStringLiteral("\t11730"),
                             QStringLiteral("Eu 9580.0 kHz"), QString()};
    queryText = QStringLiteral("Radio One");
    windows.FindFreq(false);
    TFreqList* find = windows.findWindow();
    queryText = QStringLiteral("Radio One");
    windows.WhenStat();
    TFullList* full = windows.fullWindow();
    // Cell (0,2) of the full schedule is record 2, Radio One's 11730 kHz.
    ASSERT_EQ(cell(full->grid(), 0, 2), QStringLiteral("\t11730.0\tEu"));
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Overwrites the row text with each form in turn, the empty one included.
        find->list()->item(1)->setText(text);
        find->list()->setCurrentRow(1);
        // Only bytes written after this offset are checked, so each double-click is judged on its
        // own.
        qsizetype sent = f.written().size();
        find->FreqLstDblClick();
        EXPECT_TRUE(f.written().mid(sent).startsWith("F1173000")) << f.written().mid(sent).data();

        full->grid()->item(0, 2)->setText(text);
        sent = f.written().size();
        full->FullLstDblClick(0, 2);
        EXPECT_TRUE(f.written().mid(sent).startsWith("F1173000")) << f.written().mid(sent).data();
    }
}

TEST_F(QueryWindowsTest, MarkFromTheFullScheduleShowsEverywhereAndKeepsPlaces) {
    windows.WhatWindow(StationListWindow::Swbc);
    queryText = QStringLiteral("Radio Two");
    windows.FindFreq(false);
    TQueryList* find = windows.findWindow()->list();
    // The find window is put on row 1, Radio Two at 9580 kHz, to check that it keeps that row
    // after the mark.
    find->setCurrentRow(1);
    queryText = QStringLiteral("Radio Two");
    windows.WhenStat();
    TFullList* full = windows.fullWindow();
    ASSERT_EQ(cell(full->grid(), 0, 2), QStringLiteral("\t 9580.0\tAf"));
    full->grid()->setCurrentCell(0, 2);
    // Marks record 4, Radio Two at 9580 kHz, from full-schedule cell (0,2).
    full->CMEditMark();

    // heard is indexed by record number, and 'T' is what the mark stores.
    EXPECT_EQ(db->records.heard[4], 'T');
    EXPECT_TRUE(db->DatabaseChanged);
    EXPECT_TRUE(full->grid()->item(0, 2)->data(kMarkedRole).toBool());
    EXPECT_TRUE(find->item(1)->data(kMarkedRole).toBool());
    EXPECT_EQ(find->currentRow(), 1);  // the find window keeps its place
    // Row 3 of the station list is Radio Two, which shows as marked once one of its records is.
    EXPECT_TRUE(
        windows.stationList(StationListWindow::Swbc)->list()->item(3)->data(kMarkedRole).toBool());
    EXPECT_EQ(full->grid()->currentColumn(), 2);
    EXPECT_TRUE(bus.calls.contains(test::Synced(SyncType::FullSchedule)));
}

TEST_F(QueryWindowsTest, InsertAfterTheLastFrequencyOfATransmission) {
    queryText = QStringLiteral("Radio One");
    windows.WhenStat();
    TFullList* full = windows.fullWindow();
    full->grid()->setCurrentCell(0, 2);  // 11730, the group's last frequency
    RecordFields typed;
    // Replaces the record dialog. It checks the type and caption, types 15345.0 as the frequency
    // and returns the checked fields.
    windows.editor().dialog = [&](const RecordDialogSetup& setup, EditType type) {
        EXPECT_EQ(type, EditType::InsertFrequency);
        EXPECT_EQ(setup.caption, QStringLiteral("Insert Database Record"));
        RecordFields fields = setup.fields;
        fields.frequency = QStringLiteral("15345.0");
        return std::optional<RecordFields>(CheckRecordDialog(fields, type).result);
    };
    f.panel.PowerOn = false;
    full->CMEditInsert(true);
    // Nine records plus the inserted one.
    ASSERT_EQ(db->RecordCount, 10);
    // Inserted after record 2, the group's last frequency, so the new record becomes record 3 with
    // the group's 1200-1300 times and station.
    EXPECT_EQ(db->records.frequency[3], 15345.0);
    EXPECT_EQ(db->records.start[3], 1200);
    EXPECT_EQ(db->records.end[3], 1300);
    EXPECT_EQ(StationName(*db, 3).trimmed(), QStringLiteral("Radio One"));
    EXPECT_EQ(db->hourIndex[13], 6);  // reindexed: the 13 o'clock block starts one later
    // The grid shows the new record in the group's next column.
    EXPECT_EQ(cell(full->grid(), 0, 3), QStringLiteral("\t15345.0\tEu"));
}

TEST_F(QueryWindowsTest, DeleteTheLastRecordOnlyCounts) {
    // 1000 kHz is only Local AM, record 9, the last record.
    queryFreqText = QStringLiteral("1000");
    windows.WhoStat();
    windows.editor().dialog = [](const RecordDialogSetup& setup, EditType type) {
        EXPECT_EQ(setup.caption, QStringLiteral("Delete Database Record"));
        return std::optional<RecordFields>(CheckRecordDialog(setup.fields, type).result);
    };
    windows.whoWindow()->grid()->setCurrentCell(0, 0);
    const auto before = *db;
    // Deleting the last record lowers the count to 8 and leaves records 1 to 8 as they were. The
    // who window's only row goes, but the station count stays.
    windows.whoWindow()->CMEditDelete();
    EXPECT_EQ(db->RecordCount, 8);
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(db->records.frequency[r], before.records.frequency[r]);
    EXPECT_EQ(windows.whoWindow()->grid()->filledRows(), 0);
    EXPECT_EQ(db->StationCount, before.StationCount);
}

TEST_F(QueryWindowsTest, RenameFromTheUtilityList) {
    windows.WhatWindow(StationListWindow::Utility);
    queryText = QStringLiteral("Ute");
    windows.FindFreq(false);
    TStatList* utility = windows.stationList(StationListWindow::Utility);
    // Row 0 is the USB header, row 1 Ute Alpha and row 2 Ute Beta.
    utility->list()->setCurrentRow(2);  // Ute Beta
    windows.editor().dialog = [](const RecordDialogSetup& setup, EditType type) {
        EXPECT_EQ(type, EditType::Rename);
        EXPECT_EQ(setup.fields.station, QStringLiteral("Ute Beta"));
        RecordFields fields = setup.fields;
        fields.station = QStringLiteral("Ute Gamma");
        return std::optional<RecordFields>(CheckRecordDialog(fields, type).result);
    };
    utility->CMEditModify();
    // Ute Beta is record 8. Its name changes, and the list row follows and stays current.
    EXPECT_EQ(StationName(*db, 8).trimmed(), QStringLiteral("Ute Gamma"));
    EXPECT_EQ(utility->list()->item(2)->text(), QStringLiteral("Ute Gamma"));
    EXPECT_EQ(utility->list()->currentRow(), 2);
}

TEST_F(QueryWindowsTest, UtilityInsertBelowTheLastRowTakesANewCode) {
    windows.WhatWindow(StationListWindow::Utility);
    TStatList* utility = windows.stationList(StationListWindow::Utility);
    // Row 2 is the last row, so the insert is a new utility with an empty stop field.
    utility->list()->setCurrentRow(2);
    windows.editor().dialog = [](const RecordDialogSetup& setup, EditType type) {
        EXPECT_EQ(type, EditType::InsertNewUtility);
        EXPECT_TRUE(setup.fields.stop.isEmpty());
        RecordFields fields = setup.fields;
        fields.stop = QStringLiteral("CW");
        fields.station = QStringLiteral("Ute Delta");
        return std::optional<RecordFields>(CheckRecordDialog(fields, type).result);
    };
    utility->CMEditInsert(true);
    ASSERT_EQ(db->RecordCount, 10);
    // The typed "CW" is stored padded to four characters, like "USB " and "BCB ".
    EXPECT_EQ(UtilityCode(*db, 9), QStringLiteral("CW  "));
    EXPECT_EQ(StationName(*db, 9).trimmed(), QStringLiteral("Ute Delta"));
    // The new name adds a seventh station to the fixture's six.
    EXPECT_EQ(db->StationCount, 7);
}

TEST_F(QueryWindowsTest, FullDatabaseRefusesAnInsert) {
    // RecordCount at kMaxRecords, with the hour index rebuilt to match, makes the database full.
    db->RecordCount = kMaxRecords;
    BuildHourIndex(*db);
    queryText = QStringLiteral("Radio One");
    windows.WhenStat();
    windows.fullWindow()->grid()->setCurrentCell(0, 1);
    bool asked = false;
    windows.editor().dialog = [&](const RecordDialogSetup&, EditType) {
        asked = true;
        return std::optional<RecordFields>();
    };
    windows.fullWindow()->CMEditInsert(true);
    // The refusal comes before the dialog: asked stays false and nothing changes.
    EXPECT_FALSE(asked);
    EXPECT_EQ(db->RecordCount, kMaxRecords);
    EXPECT_FALSE(db->DatabaseChanged);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Warning:  Database limits are full.  Frequency was not added."});
}

// Frequencies must lie between 100 and 30000. 99.9 and 30000.1 fail, and so does 99.96, although
// it would read 100.0 at one decimal: the range is checked on the typed value. Accepted values are
// stored with one decimal, right-aligned in seven characters, so "100" becomes "  100.0" and
// "9580.04" becomes " 9580.0". Rename and Delete keep the frequency as typed.
TEST(RecordDialog, Checks) {
    struct Case {
        EditType type;
        const char* frequency;
        const char* stop;
        const char* station;
        const char* error;  // nullptr: accepted
        const char* stored;
    } cases[] = {
        {EditType::Modify, "99.9", "1300", "X", " is an illegal frequency.", nullptr},
        {EditType::Modify, "30000.1", "1300", "X", " is an illegal frequency.", nullptr},
        {EditType::Modify, "99.96", "1300", "X", " is an illegal frequency.", nullptr},
        {EditType::Modify, "abc", "1300", "X", " is an illegal frequency.", nullptr},
        // An empty field is named as such, not as a blank before " is an illegal frequency."
        {EditType::Modify, "  ", "1300", "X", "No frequency entered.\r\rFrequencies", nullptr},
        {EditType::Modify, "100", "1300", "X", nullptr, "  100.0"},
        {EditType::Modify, "30000", "1300", "X", nullptr, "30000.0"},
        {EditType::InsertFrequency, "9580.04", "1300", "X", nullptr, " 9580.0"},
        {EditType::InsertNewUtility, "8000", "", "X", "Illegal end time entered.", nullptr},
        {EditType::InsertUtility, "8000", "USB", "  ", "Illegal station name entered.", nullptr},
        {EditType::Rename, "15.0", "USB ", "Y", nullptr, "15.0"},  // shown only, not checked
        {EditType::Delete, "15.0", "USB ", "Y", nullptr, "15.0"},
    };
    for (const Case& c : cases) {
        RecordFields typed;
        typed.frequency = QLatin1String(c.frequency);
        typed.stop = QLatin1String(c.stop);
        typed.station = QLatin1String(c.station);
        // error is set on a refusal; otherwise result holds the fields as they will be stored.
        const RecordCheck check = CheckRecordDialog(typed, c.type);
        if (c.error) {
            ASSERT_TRUE(check.error) << c.frequency;
            EXPECT_TRUE(check.error->contains(QLatin1String(c.error))) << c.frequency;
        } else {
            ASSERT_FALSE(check.error) << c.frequency << " " << check.error->toStdString();
            EXPECT_EQ(check.result.frequency, QLatin1String(c.stored));
        }
    }
}

TEST(RecordDialog, RefusalKeepsTheDialogOpen) {
    ScriptedDialogs dialogs;
    TDBQuery box(dialogs);
    auto db = Fixture();
    PanelState panel;
    // Record 1 is Radio One at 9580 kHz, shown as " 9580.0". In Modify the station field is
    // disabled.
    box.Setup(SetupRecordDialog(*db, 1, EditType::Modify, panel), EditType::Modify);
    EXPECT_EQ(box.FreqEdit->text(), QStringLiteral(" 9580.0"));
    EXPECT_FALSE(box.StationEdit->isEnabled());
    box.FreqEdit->setText(QStringLiteral("99.9"));
    // A refused value keeps the dialog open and shows the range message.
    box.OKBtnClick();
    EXPECT_NE(static_cast<QDialog&>(box).result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"99.9 is an illegal frequency.\r\rFrequencies entered must be between "
                          "100 and 30000."});
    box.FreqEdit->setText(QStringLiteral("9580.04"));
    // 9580.04 is accepted and rounded to " 9580.0".
    box.OKBtnClick();
    EXPECT_EQ(box.result().frequency, QStringLiteral(" 9580.0"));
}

TEST(QueryDialog, FrequencyRange) {
    for (const char* text : {"99.9", "30000.1", "x"})
        EXPECT_FALSE(CheckQueryFrequency(QLatin1String(text)).ok()) << text;
    for (const char* text : {"100", "30000", " 9580.00 "})
        EXPECT_TRUE(CheckQueryFrequency(QLatin1String(text)).ok()) << text;
    // The reason names the trimmed entry, so " 99.9" is reported as "99.9".
    EXPECT_EQ(CheckQueryFrequency(QStringLiteral(" 99.9")).reason(),
              QStringLiteral("99.9 is an illegal frequency.\r\rFrequencies entered must be "
                             "between 100 and 30000."));
}

TEST(BandPlan, NameColumnSetsBothVfos) {
    test::PanelFixture f;
    ForwardingBus bus;
    MainStandIn host;
    MemoryProfile ini;
    ChildWindows windows(host, bus, ini, 100.0);
    TBandPlan plan(f.receiver, bus, windows);
    // The 31m row is found by its name cell among the first 16 rows.
    int row31 = -1;
    for (int r = 0; r < 16; ++r)
        if (plan.grid()->cellText(r, 0) == QStringLiteral("\t 31m")) row31 = r;
    ASSERT_GE(row31, 0);
    // A double-click on the name column sends VfoButton twice, writes two frequencies to the
    // receiver in a fixed order, then refreshes.
    plan.BandLstDblClick(row31, 0);
    EXPECT_EQ(bus.calls, (QStringList{test::Numbered(Cmd::VfoButton),
                                      test::Numbered(Cmd::VfoButton), QStringLiteral("Refresh")}));
    EXPECT_TRUE(f.written().contains("F0930000")) << f.written().constData();
    EXPECT_TRUE(f.written().contains("F1005500"));
    EXPECT_LT(f.written().indexOf("F0930000"), f.written().indexOf("F1005500"));
    // Cell (0,2) gives a single frequency and no VFO step.
    const BandPlanTuning edge = BandPlanDoubleClick(0, 2);
    EXPECT_EQ(edge.frequencies.size(), 1u);
    EXPECT_FALSE(edge.withVfo);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(QueryDialogs, TheStationDialogShowsItsWholeCaption) {
    auto db = Fixture();
    for (const char* caption :
         {"Find Current Station Freqs", "Find Station Freq Usage", "When is Station On"}) {
        // Each caption gets its own dialog, which must be at least as wide as that caption.
        TQuerySDlg station(*db, QLatin1String(caption), 531, false);
        station.show();
        EXPECT_GE(station.width(), CaptionWidth(station.windowTitle(), station.font())) << caption;
    }
}

TEST(QueryDialogs, EnterTakesTheTypedEntry) {
    auto db = Fixture();
    TQuerySDlg station(*db, QStringLiteral("When is Station On"), 532, false);
    station.show();
    QTest::keyClicks(station.QueryEdit, QStringLiteral("Radio Two"));
    // Return in the edit accepts the station dialog with the typed name.
    QTest::keyClick(station.QueryEdit, Qt::Key_Return);
    EXPECT_EQ(station.result(), QDialog::Accepted);
    EXPECT_EQ(station.entry(), QStringLiteral("Radio Two"));

    ScriptedDialogs dialogs;
    TQueryDlg frequency(dialogs, QString());
    frequency.show();
    QTest::keyClicks(frequency.QueryEdit, QStringLiteral("99.9"));
    // 99.9 is refused with one message and the dialog stays open; after 100 is typed, Return
    // accepts.
    QTest::keyClick(frequency.QueryEdit, Qt::Key_Return);
    EXPECT_NE(frequency.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages().size(), 1);
    frequency.QueryEdit->setText(QStringLiteral("100"));
    QTest::keyClick(frequency.QueryEdit, Qt::Key_Return);
    EXPECT_EQ(frequency.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace orvane
