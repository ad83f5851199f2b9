/*
 * Drives the DX programme list window end to end, over a four-line DXSHOWS.TXT in a scratch
 * directory and a one-station schedule database, with the clock fixed at Sunday 00:30.
 * WindowFixture builds the database, the window and its context, then opens the list with
 * CMDXPrograms, so each test starts from the same six rows. Menu actions are fired with trigger()
 * and keys reach the list through Qt events. Results are read back from the file on disk, from the
 * scripted dialogs' messages and from the RecordingBus. The edit and entry dialogs are replaced by
 * callbacks, so records are filled without user input.
 */
#include "dxprograms/dx_list_window.h"
#include "database/program_starter.h"
#include "dxprograms/database_menu.h"
#include "dxprograms/dx_edit_dialog.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "recording/recording_entry_dialog.h"
#include "recording/recording_schedule_window.h"
#include "schedule/progress.h"
#include "schedule/schedule_tables.h"
#include "schedule/search_results.h"
#include "settings/settings.h"
#include "shell/command_bus.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

namespace orvane {
namespace {

using namespace test;

// Builds one file line in fixed columns: four-digit time, mark character, seven weekday columns, a
// space, the programme padded to 18 and the station padded to 25. It then trims the trailing
// padding and adds CR LF. Show("0015", ' ', "s", "Early Sunday", "Radio Sun") gives "0015 s",
// seven spaces, "Early Sunday" padded to 18, "Radio Sun" and CR LF.
QByteArray Show(const char* time, char mark, const char* days, const char* programme,
                const char* station) {
    return (QByteArray(time) + mark + QByteArray(days).leftJustified(7) + ' ' +
            QByteArray(programme).leftJustified(18) + QByteArray(station).leftJustified(25))
               .trimmed() +
           "\r\n";
}

// Four programmes: Late Show at 2300 every day, a marked Saturday-only 2330, and two Sunday
// programmes of Radio Sun, the only station the fixture's database holds.
const QByteArray kFile = Show("2300", ' ', "smtwhfa", "Late Show", "Radio Every") +
                         Show("2330", '*', "      a", "Saturday DX", "Radio Sat") +
                         Show("0015", ' ', "s", "Early Sunday", "Radio Sun") +
                         Show("0100", ' ', "s", "Sunday Mailbag", "Radio Sun");

// Keeps every command sent, in order, so the tests can check what the window asked for.
class RecordingBus final : public CommandBus {
public:
    void Command(int number, qint64 param) override { commands.emplace_back(number, param); }
    std::vector<std::pair<int, qint64>> commands;
};

class NoStarter final : public ProgramStarter {
public:
    // Reports success without starting anything, so printing through the database menu runs no
    // outside program.
    bool start(const QString&, const QStringList&) override { return true; }
};

// The window over a small database (Radio Sun on the air all day) at Sunday 00:30 UTC.
struct WindowFixture {
    // The file and the hour index are in place before CMDXPrograms opens the list at the end, so
    // the first build already sees Radio Sun in the database.
    WindowFixture() {
        dir.write(QStringLiteral("DXSHOWS.TXT"), kFile);
        settings.time = 0.0;
        db.RecordCount = 1;
        db.StationCount = 1;
        SetStationName(db, 1, QStringLiteral("Radio Sun"));
        // One record for station 1, from kAllDayStart with end 0, gives Radio Sun its all-day
        // schedule at 6000 kHz; the on-air flags and the recorded frequency below come from it.
        db.records.start[1] = kAllDayStart;
        db.records.end[1] = 0;
        db.records.station[1] = 1;
        db.records.frequency[1] = 6000;
        BuildHourIndex(db);
        // The window reads and writes DXSHOWS.TXT in the scratch directory passed as the last
        // member.
        window = std::make_unique<TDXList>(DxListContext{
            db, results, settings, clock, profile, dialogs, bus, queryText, {}, {}, dir.path()});
        window->CMDXPrograms();
    }
    // Reads the file back as bytes, so the tests compare exact columns and line ends.
    QByteArray file() const { return dir.read(QStringLiteral("DXSHOWS.TXT")); }

    ScopedWorkDir dir;
    ScheduleDatabase db;
    SearchResults results;
    Settings settings;
    FakeClock clock{QDateTime(QDate(2026, 1, 4), QTime(0, 30))};  // a Sunday
    FileProfile profile{QStringLiteral("ORVSET.INI")};
    ScriptedDialogs dialogs;
    RecordingBus bus;
    QString queryText;
    std::unique_ptr<TDXList> window;
};

// The rows are [Sat], 2300, 2330, [Sun], 0015 and 0100. The current row is 0100, the first
// programme at or after 00:30. Only the Radio Sun rows are on the air.
TEST(DxListWindow, OpensOnTheNextProgrammeWithStationsOnTheAir) {
    WindowFixture f;
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Today's SWBC Programs - [as of 0030s]"));
    ASSERT_EQ(f.window->DXLst->count(), 6);
    EXPECT_EQ(f.window->currentRow(), 5);
    EXPECT_TRUE(f.window->programs().list().rows[5].onAir);
    EXPECT_FALSE(f.window->programs().list().rows[1].onAir);
    EXPECT_TRUE(f.window->Mark1->isEnabled());
    // Header rows hold no programme, so Mark and Delete turn off on them.
    f.window->setCurrentRow(3);  // the Sunday header
    EXPECT_FALSE(f.window->Mark1->isEnabled());
    EXPECT_FALSE(f.window->Delete1->isEnabled());
}

// Row 1 is the 2300 line, the first in the file. Marking it writes '*' into its fifth byte, and
// the menu item switches its text.
TEST(DxListWindow, MarkItemWritesTheFileAndTurnsToUnmark) {
    WindowFixture f;
    f.window->setCurrentRow(1);
    EXPECT_EQ(f.window->Mark1->text(), QStringLiteral("&Mark"));
    f.window->Mark1->trigger();
    EXPECT_EQ(f.file().left(5), "2300*");
    EXPECT_EQ(f.window->Mark1->text(), QStringLiteral("&Unmark"));
}

// With the injected rename fault, the mark is reported in one message naming the file. Neither the
// file nor the menu text changes.
TEST(DxListWindow, AMarkThatCannotBeWrittenIsShownAndChangesNothing) {
    WindowFixture f;
    test::FaultyFileOps ops;
    ops.failRename = 0;
    f.window->setFileOps(ops);
    f.window->setCurrentRow(1);
    f.window->Mark1->trigger();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith(QStringLiteral("ERROR: DXSHOWS.TXT\r")));
    EXPECT_EQ(f.file(), kFile);
    EXPECT_EQ(f.window->Mark1->text(), QStringLiteral("&Mark"));
    // Once the file can be written, the same row is marked.
    FileOps real;
    // Going back to real file operations marks the same row, so the window kept the row in step
    // with the unchanged file.
    f.window->setFileOps(real);
    f.window->Mark1->trigger();
    EXPECT_EQ(f.file().left(5), "2300*");
}

// The edit dialog is a callback that logs each mode. Delete is simply confirmed. Insert and Modify
// fill the record through CheckDxEntry and accept only when it reports no error.
TEST(DxListWindow, EditsGoThroughTheDialog) {
    WindowFixture f;
    std::vector<DxDialogMode> modes;
    f.window->setEditDialog([&](DxDialogMode mode, DxEditRecord& record) {
        modes.push_back(mode);
        if (mode == DxDialogMode::Modify) {
            EXPECT_EQ(record.programme, QStringLiteral("Saturday DX"));
        }
        if (mode == DxDialogMode::Delete) return true;
        return CheckDxEntry(QStringLiteral("2345"), QStringLiteral("Inserted"),
                            QStringLiteral("Radio New"), {}, false, record)
            .isEmpty();
    });
    // Inserting after the Saturday-only 2330 row gives the new line Saturday-only days, as the
    // expected line shows, and makes the new row 3 current.
    f.window->setCurrentRow(2);
    f.window->InsertAfter1->trigger();
    EXPECT_EQ(f.window->DXLst->count(), 6);  // the last row made room
    EXPECT_EQ(f.window->currentRow(), 3);
    EXPECT_TRUE(f.file().contains(Show("2345", ' ', "      a", "Inserted", "Radio New")));
    // Deleting the new current row puts the file back byte for byte.
    f.window->Delete1->trigger();
    EXPECT_EQ(f.file(), kFile);
    f.window->setCurrentRow(2);
    // Modify hands the dialog the record of the current row, which the callback checks.
    f.window->Modify1->trigger();
    EXPECT_EQ(modes, (std::vector<DxDialogMode>{DxDialogMode::Insert, DxDialogMode::Delete,
                                                DxDialogMode::Modify}));
}

// Accepts 100 to 30000 kHz; it is given to the recording schedule as its frequency check.
bool TunesHf(double kHz) {
    return kHz >= 100.0 && kHz <= 30000.0;
}

// "Record this programme" opens the recording schedule's entry dialog with the programme's
// days, time and the station's frequency then; OK adds the entry.
TEST(DxListWindow, RecordThisProgrammeFillsTheEntryDialog) {
    WindowFixture f;
    FileOps ops;
    RecordingSchedule schedule(f.dir.path(), TunesHf, ops);
    TRecordingSchedule scheduleWindow(RecordingScheduleParts{schedule, f.clock, f.dialogs, {}, {}});
    struct Shown {
        QStringList days;
        QString start, minutes, kHz, mode, name;
    };
    std::vector<Shown> shown;
    // Builds the real entry dialog, records what its fields show, presses OK and copies the entry
    // back. This lets the test see both the prefilled fields and whether OK accepted them.
    scheduleWindow.setEntryDialog(
        [&](const QString& caption, RecordingEntry& entry, const TRecordingEntryDlg::Check& check) {
            TRecordingEntryDlg dialog(caption, entry, check, f.dialogs, {});
            Shown s;
            for (QCheckBox* day : dialog.dayBoxes)
                if (day->isChecked()) s.days << day->text();
            s.start = dialog.startEdit->text();
            s.minutes = dialog.durationBox->text();
            s.kHz = dialog.frequencyEdit->text();
            s.mode = dialog.modeBox->currentText();
            s.name = dialog.nameEdit->text();
            shown.push_back(s);
            dialog.OkClick();
            entry = dialog.entry();
            return dialog.result() == QDialog::Accepted;
        });
    EXPECT_FALSE(f.window->RecordProgramme1->isEnabled());  // nowhere to send it yet
    // Once a receiver for the entry is set, the action can be enabled; here the receiver adds the
    // entry through the schedule window.
    f.window->setRecordProgramme(
        [&scheduleWindow](const RecordingEntry& e) { scheduleWindow.AddFrom(e); });
    f.window->setCurrentRow(3);  // the Sunday header
    EXPECT_FALSE(f.window->RecordProgramme1->isEnabled());
    f.window->setCurrentRow(5);  // 0100 Sunday Mailbag, Radio Sun (6000 kHz all day)
    ASSERT_TRUE(f.window->RecordProgramme1->isEnabled());
    f.window->RecordProgramme1->trigger();
    ASSERT_EQ(shown.size(), 1u);
    // Sunday Mailbag yields only Sunday, 01:00, 30 minutes, AM and Radio Sun's 6000 kHz from the
    // database; the name joins programme and station.
    EXPECT_EQ(shown[0].days, QStringList{QStringLiteral("Sun")});
    EXPECT_EQ(shown[0].start, QStringLiteral("01:00"));
    EXPECT_EQ(shown[0].minutes, QStringLiteral("30 min"));
    EXPECT_EQ(shown[0].kHz, QStringLiteral("6000.00"));
    EXPECT_EQ(shown[0].mode, QStringLiteral("AM"));
    EXPECT_EQ(shown[0].name, QStringLiteral("Sunday Mailbag (Radio Sun)"));
    ASSERT_EQ(schedule.entries().size(), 1u);
    EXPECT_EQ(schedule.entries()[0].kHz, 6000.0);

    // A station the database does not know leaves the frequency to the listener: OK refuses
    // until it is typed.
    f.window->setCurrentRow(1);  // 2300 Late Show, Radio Every, every day
    f.window->RecordProgramme1->trigger();
    ASSERT_EQ(shown.size(), 2u);
    // The seven weekday columns of the every-day line become seven checked days.
    EXPECT_EQ(shown[1].days.size(), 7);
    EXPECT_EQ(shown[1].start, QStringLiteral("23:00"));
    EXPECT_TRUE(shown[1].kHz.isEmpty());
    EXPECT_EQ(f.dialogs.messages().last(), QStringLiteral("Frequency: type the frequency in kHz."));
    EXPECT_EQ(schedule.entries().size(), 1u);
}

// A Return press and release sent straight to the window put the current row's station, Radio Sun,
// into the query text and send one FindFrequencies command.
TEST(DxListWindow, EnterFindsTheStationsFrequencies) {
    WindowFixture f;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &key);
    }
    EXPECT_EQ(f.queryText, QStringLiteral("Radio Sun"));
    ASSERT_EQ(f.bus.commands.size(), 1u);
    EXPECT_EQ(f.bus.commands[0].first, Cmd::FindFrequencies);
}

TEST(DxListWindow, OnlyAPlainEnterFindsTheStationCtrlEnterOnlyMarks) {
    // Each step presses or lets go of one key, with the modifiers held at that moment.
    struct Step {
        bool press;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Each case says whether its key sequence should send a find command and whether it should
    // flip the current row's mark.
    const struct Case {
        const char* name;
        std::vector<Step> steps;
        bool finds;
        bool marks;
    } cases[] = {
        {"Enter", {{true, Qt::Key_Return, {}}, {false, Qt::Key_Return, {}}}, true, false},
        {"Ctrl+Enter, Enter let go first",
         {{true, Qt::Key_Control, ctrl},
          {true, Qt::Key_Return, ctrl},
          {false, Qt::Key_Return, ctrl},
          {false, Qt::Key_Control, {}}},
         false,
         true},
        {"Ctrl+Enter, Ctrl let go first",
         {{true, Qt::Key_Control, ctrl},
          {true, Qt::Key_Return, ctrl},
          {false, Qt::Key_Control, {}},
          {false, Qt::Key_Return, {}}},
         false,
         true},
        // Enter went down in another window (a dialog it closed) and comes up here.
        {"Enter let go only", {{false, Qt::Key_Return, {}}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window that is shown and active with the list focused, so QTest's
        // key events reach the list as a user's would.
        WindowFixture f;
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        f.window->DXLst->setFocus();
        // The mark is read before the keys are sent, so a flip in either direction counts.
        const int row = f.window->currentRow();
        const bool markedBefore = f.window->programs().list().rows[row].marked;
        for (const Step& step : c.steps) {
            if (step.press)
                QTest::keyPress(f.window->DXLst, step.key, step.modifiers);
            else
                QTest::keyRelease(f.window->DXLst, step.key, step.modifiers);
        }
        EXPECT_EQ(!f.bus.commands.empty(), c.finds);
        EXPECT_EQ(f.window->programs().list().rows[row].marked != markedBefore, c.marks);
    }
}

// Reopening with the file gone gives exactly one message and no rows, and leaves Modify with
// nothing to act on.
TEST(DxListWindow, MissingFileShowsTheErrorAndAnEmptyList) {
    WindowFixture f;
    QFile::remove(f.dir.file(QStringLiteral("DXSHOWS.TXT")));
    f.window->CMDXPrograms();
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{QStringLiteral("ERROR: DXSHOWS.TXT\rFile not found or other error.")});
    EXPECT_EQ(f.window->DXLst->count(), 0);
    EXPECT_FALSE(f.window->Modify1->isEnabled());
}

// The box for a missing list comes once per opening (F3): database reloads while the window
// stays open build the list again without asking the listener to confirm the same error.
TEST(DxListWindow, AMissingFileIsToldOncePerOpening) {
    WindowFixture f;
    f.window->show();
    QFile::remove(f.dir.file(QStringLiteral("DXSHOWS.TXT")));
    f.window->CMDXPrograms();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    // Reloads rebuild the list without a second message.
    f.window->DatabaseReloaded();
    f.window->DatabaseReloaded();
    EXPECT_EQ(f.dialogs.messages().size(), 1);
    f.window->CMDXPrograms();  // opened again: told again
    EXPECT_EQ(f.dialogs.messages().size(), 2);
    // Once the file is back, a reload fills the list again, still without a message.
    f.dir.write(QStringLiteral("DXSHOWS.TXT"), kFile);
    f.window->DatabaseReloaded();
    EXPECT_GT(f.window->DXLst->count(), 0);
    EXPECT_EQ(f.dialogs.messages().size(), 2);
}

// After the error box for a missing DXSHOWS.TXT, Insert starts the file with its programme.
TEST(DxListWindow, InsertWithNoFileStartsTheFile) {
    WindowFixture f;
    QFile::remove(f.dir.file(QStringLiteral("DXSHOWS.TXT")));
    f.window->CMDXPrograms();
    // Clearing the error box lets the check below confirm that the insert itself shows nothing.
    f.dialogs.clear();
    // Insert stays available with no rows, while Mark needs a programme row.
    EXPECT_TRUE(f.window->InsertAfter1->isEnabled());
    EXPECT_TRUE(f.window->InsertBefore1->isEnabled());
    EXPECT_FALSE(f.window->Mark1->isEnabled());
    int asked = 0;
    f.window->setEditDialog([&](DxDialogMode mode, DxEditRecord& record) {
        ++asked;
        EXPECT_EQ(mode, DxDialogMode::Insert);
        return CheckDxEntry(QStringLiteral("0100"), QStringLiteral("First Show"),
                            QStringLiteral("Radio Sun"), {QStringLiteral("Weekly")}, false, record)
            .isEmpty();
    });
    f.window->InsertAfter1->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    // The first line gets all seven days, and its notes follow a space after the padded station.
    // Heard false leaves the mark column blank.
    EXPECT_EQ(f.file(), "0100 smtwhfa First Show        Radio Sun                 Weekly\r\n");
    // The list is built from the new file: the two day headers and the programme, which is then
    // edited like any other.
    ASSERT_EQ(f.window->DXLst->count(), 3);
    EXPECT_TRUE(f.window->DXLst->item(2)->text().startsWith(QStringLiteral("0100\tFirst Show")));
    f.window->setCurrentRow(2);
    f.window->InsertAfter1->trigger();
    EXPECT_EQ(asked, 2);
    // A second insert, after the new row, adds a second line.
    EXPECT_EQ(f.file().count('\n'), 2);
}

TEST(DxEditDialog, OkChecksTheEntryAndStaysOpenOnAnError) {
    ScriptedDialogs dialogs;
    DxEditRecord record;
    record.heard = true;
    TDXEditDlg dialog(DxDialogMode::Insert, record,
                      {QStringLiteral("Radio B "), QStringLiteral("Radio A")}, dialogs, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert DX Program Record"));
    // The names came in as "Radio B " and "Radio A", yet the list shows "Radio A" first.
    EXPECT_EQ(dialog.StatLst->itemText(0), QStringLiteral("Radio A"));
    dialog.TimeEdit->setText(QStringLiteral("930"));
    dialog.ProgEdit->setText(QStringLiteral("Show"));
    dialog.StatLst->setEditText(QStringLiteral("Radio A"));
    dialog.NoteEdit->setPlainText(QStringLiteral("two\nlines"));
    // A three-digit time fails the check: one message is shown and the dialog is not accepted.
    dialog.OkBtnClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Illegal time entered.")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.TimeEdit->setText(QStringLiteral("0930"));
    dialog.OkBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Note lines are joined with nothing between them, and the heard flag set on the record before
    // the dialog survives.
    EXPECT_EQ(dialog.record().notes, QStringLiteral("twolines"));
    EXPECT_TRUE(dialog.record().heard);
}

TEST(DxEditDialog, DeleteShowsTheRecordWithoutEditing) {
    ScriptedDialogs dialogs;
    DxEditRecord record{QStringLiteral("0100"), QStringLiteral("Show"), QStringLiteral("Radio"),
                        QString(), false};
    // Delete mode shows the record with the fields disabled, and OK accepts without a check.
    TDXEditDlg dialog(DxDialogMode::Delete, record, {}, dialogs, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete DX Program Record"));
    EXPECT_FALSE(dialog.TimeEdit->isEnabled());
    EXPECT_EQ(dialog.TimeEdit->text(), QStringLiteral("0100"));
    dialog.OkBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(DxDialogHelpContext(DxDialogMode::Delete), 514);
}

TEST(DatabaseMenu, PrintStationSkedToAFile) {
    WindowFixture f;
    NoStarter starter;
    NoProgress progress;
    // The menu shares the fixture's one-station database, so the prints hold only Radio Sun.
    DatabaseMenu menu({f.db,
                       f.results,
                       f.settings,
                       f.clock,
                       f.profile,
                       f.dialogs,
                       starter,
                       progress,
                       f.bus,
                       f.queryText,
                       {}});
    // The station dialog answers " sun " with its flag set. The spaces and case differ from the
    // database name, yet the print finds Radio Sun.
    menu.setStationDialog(
        [] { return std::make_optional(std::make_pair(QStringLiteral(" sun "), true)); });
    // The scripted chooser answers the save dialog with SUN.TXT in the scratch directory.
    f.dialogs.chooseFile(f.dir.file(QStringLiteral("SUN.TXT")));
    menu.CMWhenPrint();
    // The all-day record prints as "24hr-" with 6000.0 kHz.
    EXPECT_EQ(f.dir.read(QStringLiteral("SUN.TXT")),
              "24hr-             Radio Sun                  6000.0   \r\n");
    // With one record in the database, the full schedule in SKEDULE.TXT matches the single-station
    // print.
    menu.CMAllPrint();
    EXPECT_EQ(f.dir.read(QStringLiteral("SKEDULE.TXT")), f.dir.read(QStringLiteral("SUN.TXT")));
}

}  // namespace
}  // namespace orvane
