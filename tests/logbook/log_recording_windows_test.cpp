// Recordings with the log: the Log Entry dialog names the running recording or a clip of the
// entry's minutes in the notes, and the Log Display plays the recording an entry names.
#include "app/program_state.h"
#include "logbook/log_entry_dialog.h"
#include "logbook/log_list.h"
#include "logbook/log_recording.h"
#include "logbook/logbook_commands.h"
#include "recording/recording_clip.h"
#include "recording/recording_desk.h"
#include "recording/sound_file.h"
#include "recording/sound_reading.h"
#include "support/scripted_dialogs.h"
#include "support/settings_file_ports.h"
#include "support/test_dir.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <future>

namespace orvane::log_recording_test {
namespace {

// Samples per second. A minute of tone is 60 * 8000 = 480000 samples, and secondsOf turns 960000
// samples into 120 seconds.
constexpr int kRate = 8000;
// The date, the 14:20:00 start and the 9580 in the name match the start tag that record() writes
// and the panel frequency the fixture sets. The expected clip names are built from the same parts.
const QString kRecording = QStringLiteral("REC-20260302-142000-9580.flac");

// The main window's recording as the logbook sees it.
class FakeDesk final : public RecordingDesk {
public:
    Result startScheduled(const RecordingRequest&) override {
        return Result::Failure(QStringLiteral("desk"), QStringLiteral("not in these tests"));
    }
    Result stopScheduled() override { return {}; }
    QString runningPath() const override { return running; }
    QDateTime runningStartUtc() const override { return running.isEmpty() ? QDateTime() : start; }
    QString folder() const override { return folderPath; }

    // Full path of the running recording; empty means nothing runs.
    QString running;
    QDateTime start;
    // Made as a directory by the fixture, and returned by folder() as the place where recordings
    // and clips are kept.
    QString folderPath;
};

// The step is queued with a zero timer, so it runs only once the next call opens its modal dialog
// and spins the event loop. It must be queued before CMLogEntry, ModifyClick or Add, because those
// return only when the dialog closes.
void WhenModal(std::function<void()> step) {
    QTimer::singleShot(0, std::move(step));
}

class RecordingLogTest : public testing::Test {
protected:
    // An empty log file, and a powered receiver on 9580 kHz AM, so new entries carry that
    // frequency and clips get 9580 in their names.
    RecordingLogTest() {
        dir.write(QStringLiteral("TEST.LOG"), QByteArray());
        state.settings.logFile = dir.file(QStringLiteral("TEST.LOG"));
        state.settings.radio = ReceiverModel::R8A;
        state.settings.time = 0.0;
        state.panel.PowerOn = true;
        state.panel.Frequency = 9580.0;
        state.panel.FreqUnit = FrequencyUnit::KHz;
        state.panel.ModeIndex = ReceiverMode::AM;
        desk.folderPath = dir.file(QStringLiteral("Recordings"));
        QDir().mkpath(desk.folderPath);
    }
    // Brace initialisation, so the order must follow LogbookParts's members.
    LogbookParts parts() {
        return {state.settings, state.ini, state.clock,     state.panel,
                state.receiver, state.db,  state.QueryText, state.commands};
    }
    // Log lines end in CRLF. SkipEmptyParts drops the empty piece after the last break, so an
    // empty file gives no lines.
    QStringList logLines() const {
        return QString::fromLatin1(dir.read(QStringLiteral("TEST.LOG")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QString inFolder(const QString& name) const { return QDir(desk.folderPath).filePath(name); }
    // Four minutes recorded from 14:20:00 UTC.
    void record() {
        SoundFileWriter file;
        ASSERT_TRUE(file.create(inFolder(kRecording), SoundFormat::Flac, kRate,
                                {QStringLiteral("Voice of Test"), QStringLiteral("9580.00 kHz"),
                                 QStringLiteral("2026-03-02T14:20:00Z"), QString()}));
        const std::vector<qint16> minute = test::Tone(1000, kRate, 60 * kRate, 8000);
        for (int m = 0; m < 4; ++m)
            ASSERT_TRUE(file.write(minute.data(), qsizetype(minute.size())));
        ASSERT_TRUE(file.close());
    }
    // Integer division, so part of a second is dropped.
    size_t secondsOf(const QString& name) const {
        return test::ReadSoundFile(inFolder(name)).samples.size() / kRate;
    }

    test::ScopedWorkDir dir;
    // A new entry is stamped 14:22 on 2 March 2026. A one-minute clip then spans 14:21 to 14:23,
    // inside the recording.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(14, 22), Qt::UTC)};
    // Members start in declaration order, so clock exists before ports and state use it, and ports
    // before state takes its factory.
    test::SettingsFilePorts ports{clock};
    ProgramState state{clock, ports.factory};
    ScriptedDialogs dialogs;
    FakeDesk desk;
};

// Opens Add mode, chooses the attachment and notes, and presses OK; what the list offered.
struct AddRun {
    // Whether the Running row of the attachment list was shown and enabled when the dialog opened.
    bool runningOffered = false;
    // True when OK left the dialog open, which means the entry was refused.
    bool stillOpen = false;
};
// runningOffered is read before the choice is set. The list's rows are indexed by the
// RecordingAttachment value. A refused entry leaves the dialog open, so it is rejected to let
// CMLogEntry return. The lambda captures run and dlg by reference, which holds because it runs
// before CMLogEntry returns.
AddRun AddWith(LogbookCommands& logbook, RecordingAttachment choice, int minutes = 1) {
    TLogEDlg& dlg = logbook.entryDialog();
    AddRun run;
    WhenModal([&] {
        const LogEntryControls& c = dlg.controls();
        auto* items = qobject_cast<QStandardItemModel*>(c.recordingLst->model());
        run.runningOffered = c.recordingLst->isVisible() &&
                             items->item(int(RecordingAttachment::Running))->isEnabled();
        c.recordingLst->setCurrentIndex(int(choice));
        c.clipMinutes->setValue(minutes);
        c.statLst->setEditText(QStringLiteral("Radio Test"));
        c.notesEdit->setPlainText(QStringLiteral("fading"));
        c.okBtn->click();
        run.stillOpen = dlg.isVisible();
        if (run.stillOpen) dlg.reject();
    });
    logbook.CMLogEntry();
    return run;
}

TEST_F(RecordingLogTest, AnEntryNamesTheRunningRecordingOnlyWhileOneRuns) {
    record();
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.setRecordingDesk(&desk);
    // Nothing running: the choice is there but cannot be taken.
    EXPECT_FALSE(AddWith(logbook, RecordingAttachment::None).runningOffered);

    // Both fields are set, or runningStartUtc would still report nothing running.
    desk.running = inFolder(kRecording);
    desk.start = QDateTime(QDate(2026, 3, 2), QTime(14, 20), Qt::UTC);
    EXPECT_TRUE(AddWith(logbook, RecordingAttachment::Running).runningOffered);
    // Any message box means the entry was not written, so the messages are printed before the line
    // checks.
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    const QStringList lines = logLines();
    // One line from the None entry and one from the Running entry.
    ASSERT_EQ(lines.size(), 2);
    // The first entry names nothing; the second names the file, not its path, before the notes.
    EXPECT_TRUE(RecordingOf(lines[0]).isEmpty());
    EXPECT_EQ(FormFromLine(lines[1]).notes,
              (QStringList{QStringLiteral("Recording: ") + kRecording, QStringLiteral("fading")}));
    // Read back, the name finds the file in the recordings folder.
    EXPECT_TRUE(QFileInfo(inFolder(RecordingOf(lines[1]))).isFile());
}

// Clip length 1 means a minute either side. 14:22 gives 14:21 to 14:23, which is 120 seconds, and
// its title comes from the station field.
TEST_F(RecordingLogTest, AnEntryNamesAClipOfItsMinutesAndAChangedEntryItsNewClipInstead) {
    record();
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.setRecordingDesk(&desk);
    // A new entry at 14:22:00: a minute either side.
    EXPECT_FALSE(AddWith(logbook, RecordingAttachment::Clip).stillOpen);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    const QString first = RecordingOf(lines[0]);
    EXPECT_EQ(first, QStringLiteral("CLIP-20260302-142100-9580.flac"));
    EXPECT_EQ(secondsOf(first), 120u);
    EXPECT_EQ(test::ReadSoundFile(inFolder(first)).title, QStringLiteral("Radio Test"));

    // The entry changed to 14:23: its clip is cut for the logged time, up to where the
    // recording ends, and named in place of the first.
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    TLogEDlg& dlg = logbook.entryDialog();
    WhenModal([&] {
        // At 14:23 the clip spans 14:22 to 14:24, which is exactly where record() stops, so it
        // still holds 120 seconds.
        dlg.controls().timeEdit->setText(QStringLiteral("1423m"));
        dlg.controls().recordingLst->setCurrentIndex(int(RecordingAttachment::Clip));
        dlg.controls().clipMinutes->setValue(1);
        dlg.controls().okBtn->click();
    });
    list.ModifyClick();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(FormFromLine(lines[0]).notes,
              (QStringList{QStringLiteral("Recording: CLIP-20260302-142200-9580.flac"),
                           QStringLiteral("fading")}));
    EXPECT_EQ(secondsOf(RecordingOf(lines[0])), 120u);
    // The replaced clip's file is not deleted when its note is replaced.
    EXPECT_TRUE(QFileInfo(inFolder(first)).isFile());  // the first clip stays the listener's
}

// Holds the clip's last step until the test lets it go, so that the test acts while the clip is
// being cut.
class HeldClipFiles final : public ClipFiles {
public:
    // Blocks until release is set. The test's nested timer has to run during this wait, so the
    // wait must leave the GUI event loop running.
    Result publish(const QString& from, const QString& to, bool& taken) override {
        release.get_future().wait();
        return ClipFiles::publish(from, to, taken);
    }
    // A promise can be set once, so each test makes its own HeldClipFiles.
    std::promise<void> release;
};

// enabledWhileCutting starts true and openAfterCancel false, so each expectation fails if the
// nested step never runs.
TEST_F(RecordingLogTest, WhileAClipIsCutTheDialogTakesNoInputAndCannotBeClosed) {
    record();
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.setRecordingDesk(&desk);
    HeldClipFiles held;
    TLogEDlg& dlg = logbook.entryDialog();
    dlg.setClipFiles(&held);
    bool enabledWhileCutting = true;
    bool openAfterCancel = false;
    WhenModal([&] {
        // Runs while the cut waits: Escape, Cancel and the window's close all come to reject().
        QTimer::singleShot(0, [&] {
            enabledWhileCutting = dlg.isEnabled();
            dlg.reject();
            openAfterCancel = dlg.isVisible();
            held.release.set_value();
        });
        dlg.controls().recordingLst->setCurrentIndex(int(RecordingAttachment::Clip));
        dlg.controls().clipMinutes->setValue(1);
        dlg.controls().okBtn->click();
    });
    // Add returns after the cut finishes and OK closes the dialog, with the entry written.
    EXPECT_TRUE(dlg.Add());
    EXPECT_FALSE(enabledWhileCutting);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(dlg.isEnabled());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_EQ(RecordingOf(logLines()[0]), QStringLiteral("CLIP-20260302-142100-9580.flac"));
}

// Without record() the folder is empty, so a clip from 14:21 to 14:23 has no source.
TEST_F(RecordingLogTest, AClipThatCannotBeCutKeepsTheEntryUnwritten) {
    // Nothing was recorded at 14:22.
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.setRecordingDesk(&desk);
    EXPECT_TRUE(AddWith(logbook, RecordingAttachment::Clip).stillOpen);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(
        QStringLiteral("No recording holds any of the minutes from 14:21 to 14:23 UTC")))
        << dialogs.messages().front().toStdString();
    EXPECT_TRUE(logLines().isEmpty());
    // QDir::Hidden is included so that a hidden partial file would also make the folder count as
    // not empty.
    EXPECT_TRUE(QDir(desk.folderPath).isEmpty(QDir::Files | QDir::Hidden));
}

// Row 0 names the recording made by record(). Row 1 names a file that is not in the folder, and
// row 2 has no "Recording:" note.
TEST_F(RecordingLogTest, TheLogDisplayPlaysTheRecordingAnEntryNames) {
    record();
    dir.write(QStringLiteral("TEST.LOG"),
              " 9580.00\tkHz\t1422m\t02 Mar 26\tAM\t\t\t\tRadio Test\xff\t\tRecording: "
              "REC-20260302-142000-9580.flac\r\n"
              " 6070.00\tkHz\t1000m\t02 Mar 26\tAM\t\t\t\tCFRX\xff\t\tRecording: "
              "REC-20260302-100000-6070.flac\r\n"
              " 6070.00\tkHz\t1100m\t02 Mar 26\tAM\t\t\t\tCFRX\xff\t\tno recording\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.setRecordingDesk(&desk);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    QList<QUrl> opened;
    bool playerThere = true;
    // The opener stands in for the desktop's player. It records each URL and returns playerThere,
    // and false makes the list report that nothing plays the file.
    list.setOpener([&](const QUrl& url) {
        opened << url;
        return playerThere;
    });
    struct Case {
        const char* what;
        int row;
        bool player;
        bool offered;
        bool opens;
        const char* message;  // the start of the box shown; empty: none
    };
    const Case cases[] = {
        {"played", 0, true, true, true, ""},
        {"no player", 0, false, true, true,
         "No program of this desktop plays "
         "REC-20260302-142000-9580.flac."},
        {"gone", 1, true, true, false,
         "ERROR: REC-20260302-100000-6070.flac\rThe recording is "
         "no longer in the recordings folder"},
        {"named none", 2, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        dialogs.clear();
        playerThere = c.player;
        // The play actions follow the current row, so setting it is what updates them.
        list.list()->selectionModel()->setCurrentIndex(list.model().index(c.row),
                                                       QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(list.actions().play->isEnabled(), c.offered);
        EXPECT_EQ(list.actions().popupPlay->isEnabled(), c.offered);
        if (c.offered) list.actions().popupPlay->trigger();
        // The opener is called in the "played" and "no player" cases, both times with the full
        // path of kRecording. The missing file and the row with no name never reach it.
        EXPECT_EQ(opened,
                  c.opens ? QList<QUrl>{QUrl::fromLocalFile(inFolder(kRecording))} : QList<QUrl>{});
        if (*c.message == '\0') {
            EXPECT_TRUE(dialogs.messages().isEmpty())
                << dialogs.messages().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().front().contains(QString::fromLatin1(c.message)))
                << dialogs.messages().front().toStdString();
        }
    }
}

}  // namespace
}  // namespace orvane::log_recording_test
