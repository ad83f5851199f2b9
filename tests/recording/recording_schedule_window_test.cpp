/*
 * Drives the recording entry dialog and the schedule window by calling their click handlers
 * directly. ScriptedDialogs answers the message boxes, and in the window tests a lambda that hands
 * out prepared entries takes the place of the entry dialog. DialogFixture builds a dialog whose
 * check runs the field check first and then the clash check against a list of other entries.
 * WindowFixture gives the window a schedule in a scoped folder, a clock fixed on a Saturday
 * evening and a counter of change notices. The tests then read back widget text, list rows, the
 * boxes asked and what the schedule file holds.
 */
#include "recording/recording_schedule_window.h"
#include "recording/recording_entry_dialog.h"

#include "platform/clock.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace test;

// The tuning range the tests give both the dialog check and the schedule: 100 to 30000 kHz, both
// ends included, so the 31000 kHz case is refused.
bool TunesHf(double kHz) {
    return kHz >= 100.0 && kHz <= 30000.0;
}

RecordingEntry Entry(const QString& name, quint8 days, int hhmm, int minutes, double kHz = 5975) {
    RecordingEntry e;
    e.name = name;
    e.days = days;
    // hhmm is written as on a clock: 2359 gives 23 * 60 + 59 = 1439, 130 gives 90 and 400 gives
    // 240.
    e.startMinute = hhmm / 100 * 60 + hhmm % 100;
    e.durationMinutes = minutes;
    e.kHz = kHz;
    return e;
}

// Day bits start at bit 0, which lines up with dayBoxes: Monday is bit 1 and box 1, Saturday is
// bit 6 and box 6.
constexpr quint8 kMonday = 1u << 1;
constexpr quint8 kSaturday = 1u << 6;

// The dialog with the fields of entry, checked as the window checks them against existing.
struct DialogFixture {
    // Members are built in declaration order, so others and dialogs exist before dialog takes the
    // check lambda and the dialogs reference; the lambda reads others only when OK is clicked.
    explicit DialogFixture(const RecordingEntry& entry, std::vector<RecordingEntry> existing = {})
        : others(std::move(existing)),
          dialog(QStringLiteral("Add Recording"), entry,
                 [this](const RecordingEntry& e) {
                     Result r = CheckRecordingEntry(e, TunesHf);
                     // The clash check runs only after the fields pass, so a bad field shows just
                     // its own message, which the one-message checks below rely on.
                     if (r) r = CheckRecordingClash(others, e);
                     return r;
                 },
                 dialogs, {}) {}
    std::vector<RecordingEntry> others;
    ScriptedDialogs dialogs;
    TRecordingEntryDlg dialog;
};

TEST(RecordingEntryDialog, ShowsTheEntryAndGivesBackWhatOkAccepts) {
    RecordingEntry e = Entry(QStringLiteral("Volmet"), kMonday | kSaturday, 2359, 45, 5505);
    e.mode = ReceiverMode::USB;
    e.passband = Passband::Khz2_3;
    DialogFixture f(e);
    EXPECT_TRUE(f.dialog.dayBoxes[1]->isChecked());
    EXPECT_TRUE(f.dialog.dayBoxes[6]->isChecked());
    EXPECT_FALSE(f.dialog.dayBoxes[0]->isChecked());
    EXPECT_EQ(f.dialog.startEdit->text(), QStringLiteral("23:59"));
    EXPECT_EQ(f.dialog.durationBox->value(), 45);
    EXPECT_EQ(f.dialog.frequencyEdit->text(), QStringLiteral("5505.00"));
    EXPECT_EQ(f.dialog.modeBox->currentText(), QStringLiteral("USB"));
    EXPECT_EQ(f.dialog.bandwidthBox->currentText(), QStringLiteral("2.3"));
    EXPECT_EQ(f.dialog.nameEdit->text(), QStringLiteral("Volmet"));
    // A start typed without the colon is still accepted: "0130" becomes minute 90, the only field
    // that differs from the entry put in.
    f.dialog.startEdit->setText(QStringLiteral("0130"));
    f.dialog.OkClick();
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    RecordingEntry expected = e;
    expected.startMinute = 90;
    EXPECT_EQ(f.dialog.entry(), expected);
}

TEST(RecordingEntryDialog, RefusesABadValueNamingTheFieldAndWhy) {
    struct Case {
        const char* what;
        std::function<void(TRecordingEntryDlg&)> type;
        const char* message;
    };
    // Each case spoils one field of a valid entry. The clash case moves BBC to Monday 02:30 for 30
    // minutes, which falls inside Early's 02:00-03:00.
    const Case cases[] = {
        {"no day", [](TRecordingEntryDlg& d) { d.dayBoxes[1]->setChecked(false); },
         "Days: Choose at least one day."},
        {"start", [](TRecordingEntryDlg& d) { d.startEdit->setText(QStringLiteral("24:00")); },
         "Start: type the UTC start as HH:MM, 00:00 to 23:59."},
        {"frequency text", [](TRecordingEntryDlg& d) { d.frequencyEdit->setText("59x5"); },
         "Frequency: type the frequency in kHz."},
        {"frequency range", [](TRecordingEntryDlg& d) { d.frequencyEdit->setText("31000"); },
         "Frequency: The receiver does not tune 31000.00 kHz."},
        {"bandwidth", [](TRecordingEntryDlg& d) { d.bandwidthBox->setCurrentIndex(0); },
         "Bandwidth: Choose one of the receiver's filters for AM."},
        {"name", [](TRecordingEntryDlg& d) { d.nameEdit->clear(); },
         "Name: Give the recording a name."},
        {"clash", [](TRecordingEntryDlg& d) { d.startEdit->setText(QStringLiteral("02:30")); },
         "It overlaps \"Early\" on Mon 02:00-03:00 UTC."},
    };
    // A fresh fixture for each case keeps one case's edits out of the next.
    for (const Case& c : cases) {
        DialogFixture f(Entry(QStringLiteral("BBC"), kMonday, 400, 30),
                        {Entry(QStringLiteral("Early"), kMonday, 200, 60)});
        c.type(f.dialog);
        f.dialog.OkClick();
        EXPECT_EQ(f.dialogs.messages(), QStringList{QString::fromUtf8(c.message)}) << c.what;
        // Exactly one box is asked, and it must be an error box, so a refusal never also asks a
        // question.
        ASSERT_EQ(f.dialogs.asked().size(), 1) << c.what;
        EXPECT_EQ(f.dialogs.asked()[0].kind, BoxKind::Error) << c.what;
        EXPECT_NE(f.dialog.result(), QDialog::Accepted) << c.what;
    }
}

// The window over a schedule in a folder of its own, its entry dialog scripted.
struct WindowFixture {
    // Records each caption and the entry as shown. With no answer left it returns false, like a
    // cancel. Otherwise it puts the next answer into the entry and returns whether the window's
    // own check passes it.
    WindowFixture() {
        window.setEntryDialog([this](const QString& caption, RecordingEntry& entry,
                                     const TRecordingEntryDlg::Check& check) {
            captions << caption;
            shown.push_back(entry);
            if (answers.empty()) return false;
            entry = answers.front();
            answers.erase(answers.begin());
            return check(entry).ok();
        });
    }
    // Each top-level row as its cells joined with '|', so a whole row compares as one string.
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < window.list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window.list->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
            out << cells.join(u'|');
        }
        return out;
    }

    ScopedWorkDir dir;
    FaultyFileOps ops;
    RecordingSchedule schedule{dir.path(), TunesHf, ops};
    // At 20:10 UTC the next whole hour is 21:00, the start that Add proposes.
    FakeClock clock{QDateTime(QDate(2026, 12, 12), QTime(20, 10), Qt::UTC)};  // a Saturday
    ScriptedDialogs dialogs;
    int changes = 0;
    TRecordingSchedule window{
        RecordingScheduleParts{schedule, clock, dialogs, {}, [this] { ++changes; }}};
    QStringList captions;
    std::vector<RecordingEntry> shown;
    std::vector<RecordingEntry> answers;
};

TEST(RecordingScheduleWindow, AddsEditsAndDeletesEntriesKeptInTheFile) {
    WindowFixture f;
    EXPECT_EQ(f.window.nextLabel->text(), QStringLiteral("No recording is scheduled."));
    f.answers = {Entry(QStringLiteral("Saturday DX"), kSaturday, 2300, 60)};
    f.window.AddClick();
    // A new entry is proposed for today's next whole hour.
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_EQ(f.shown[0].days, kSaturday);
    // 21 * 60 = 1260, the next whole hour after 20:10, on today's day bit only.
    EXPECT_EQ(f.shown[0].startMinute, 21 * 60);
    // 23:00 plus 60 minutes shows as ending 00:00. Entry leaves mode and passband unset, and the
    // row shows AM and 6.0.
    EXPECT_EQ(f.rows(),
              QStringList{QStringLiteral("Saturday DX|Sat 23:00-00:00 UTC|5975.00|AM|6.0")});
    // Saturday 23:00 is still ahead of the clock's 20:10, so the next recording is tonight's.
    EXPECT_EQ(f.window.nextLabel->text(),
              QStringLiteral("Next: Saturday DX, Sat 12 Dec 23:00 UTC"));

    f.answers = {Entry(QStringLiteral("Saturday DX"), kSaturday | kMonday, 2330, 30, 6100)};
    f.window.EditClick();
    EXPECT_EQ(f.captions.last(), QStringLiteral("Edit Recording"));
    // The dialog was shown the entry as it stood before the edit, not the answer that replaced it.
    EXPECT_EQ(f.shown.back().name, QStringLiteral("Saturday DX"));  // the entry as it was
    EXPECT_EQ(f.rows(),
              QStringList{QStringLiteral("Saturday DX|Mon Sat 23:30-00:00 UTC|6100.00|AM|6.0")});

    // A second schedule over the same folder proves the edit reached the file and not only memory.
    RecordingSchedule reread(f.dir.path(), TunesHf, f.ops);
    ASSERT_TRUE(reread.load().ok());
    EXPECT_EQ(reread.entries(), f.schedule.entries());

    f.window.DeleteClick();
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{QStringLiteral("Delete the recording \"Saturday DX\"?")});
    EXPECT_EQ(f.dialogs.asked()[0].kind, BoxKind::Confirm);
    EXPECT_EQ(f.dialogs.asked()[0].over, &f.window) << "asked over the schedule, not the panel";
    // The empty list shows the confirmation let the delete go through.
    EXPECT_TRUE(f.rows().isEmpty());
    EXPECT_TRUE(f.schedule.entries().empty());
    // Three notices: one each for the add, the edit and the delete.
    EXPECT_EQ(f.changes, 3);
}

TEST(RecordingScheduleWindow, ASaveTheDiskRefusesIsToldAndChangesNothing) {
    WindowFixture f;
    f.answers = {Entry(QStringLiteral("Kept"), kSaturday, 2300, 60)};
    f.window.AddClick();
    // A snapshot of the folder after the one good save, to compare with after the refused one.
    const auto before = FolderContents(f.dir.path());
    f.ops.failWrites = true;
    f.answers = {Entry(QStringLiteral("Lost"), kMonday, 100, 60)};
    f.window.AddClick();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.asked()[0].kind, BoxKind::Error);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith(
        QStringLiteral("The recording schedule was not changed: ")));
    EXPECT_EQ(f.rows().size(), 1);
    // The failed write leaves the folder byte for byte as it was and adds no row.
    EXPECT_EQ(FolderContents(f.dir.path()), before);
    // Still 1: the refused add sends no change notice.
    EXPECT_EQ(f.changes, 1);
}

TEST(RecordingScheduleWindow, AddFromOpensTheDialogFilledWithTheProposal) {
    WindowFixture f;
    // Day bit 0, the box that the first dialog test expects unchecked for its entry.
    const RecordingEntry proposal = Entry(QStringLiteral("Mailbag (Radio Sun)"), 1, 100, 30, 6000);
    f.answers = {proposal};
    f.window.AddFrom(proposal);
    ASSERT_EQ(f.shown.size(), 1u);
    // The dialog opens with the proposal unchanged and under the Add caption.
    EXPECT_EQ(f.shown[0], proposal);
    EXPECT_EQ(f.captions, QStringList{QStringLiteral("Add Recording")});
    EXPECT_EQ(f.schedule.entries(), std::vector<RecordingEntry>{proposal});
}

}  // namespace
}  // namespace orvane
