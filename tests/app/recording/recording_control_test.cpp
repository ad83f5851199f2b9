// The program's one recording as the panel and the recording schedule drive it, on a fake sound
// input: arming from the settings, starting and stopping, ends that come by themselves, and the
// desk the schedule uses.
#include "app/recording_control.h"
#include "app/display_refresh.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "recording/sound_reading.h"
#include "support/fake_audio_input.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <optional>

namespace orvane {
namespace {

// The sample rate written as RATE. Tone lengths in samples are seconds times kRate, so 3 seconds
// is 24000 samples.
constexpr int kRate = 8000;
// Bytes in a megabyte, the unit that freeBytes and the MINFREE messages are compared in.
constexpr qint64 kMb = 1024 * 1024;

// A RecordingControl in a temporary working directory, with a settings file, a fake clock, a fake
// sound input and scripted dialogs. Its hooks record every tune request and count panel changes.
// The default section keeps a 5 s pre-roll and MINFREE=1.
struct RecordingFixture {
    explicit RecordingFixture(const QByteArray& recordSection = "PREROLL=5\r\nMINFREE=1\r\n") {
        dir.write(QStringLiteral("ORVSET.INI"),
                  "[RECORD]\r\nRATE=" + QByteArray::number(kRate) + "\r\n" + recordSection);
        RecordingControl::Hooks hooks;
        // The station the control reads for titles and cue lines is whatever tuned holds.
        hooks.station = [this] { return tuned; };
        // Every request is appended, refused ones included, so tests can count tune attempts. On
        // success the tuned station takes the request's frequency, mode and passband, and its
        // title is cleared.
        hooks.tune = [this](const RecordingRequest& r) {
            tunes.append(r);
            if (!refuseTune.ok()) return refuseTune;
            tuned.kHz = r.kHz;
            tuned.mode = r.mode;
            tuned.passband = r.passband;
            tuned.title.clear();
            return Result();
        };
        hooks.changed = [this] { ++changes; };
        // The last argument is the free-space lookup. It ignores the path and returns freeBytes,
        // so a test sets the disk space by assigning that field.
        control.emplace(audio, ini, clock, dialogs, std::move(hooks),
                        [this](const QString&) { return freeBytes; });
        // Reading the settings here arms the pre-roll before any test body runs.
        control->loadSettings();
    }
    // Seconds of a tone from the input.
    void feed(double seconds) {
        // feed(1.0) gives 8000 samples of a 440 Hz tone.
        audio.feed(test::Tone(440, kRate, qsizetype(seconds * kRate), 8000));
    }
    QStringList recordings() const {
        // Only finished and running recordings match REC-*.flac, sorted by name.
        return QDir(QStringLiteral("Recordings"))
            .entryList({QStringLiteral("REC-*.flac")}, QDir::Files, QDir::Name);
    }

    test::ScopedWorkDir dir;
    FileProfile ini{QStringLiteral("ORVSET.INI")};
    FakeClock clock;
    test::FakeAudioInput audio;
    ScriptedDialogs dialogs;
    RecordingStation tuned{5975.0, ReceiverMode::AM, Passband::Khz6_0, QStringLiteral("BBC"),
                           QStringLiteral("Drake R8A")};
    QList<RecordingRequest> tunes;
    Result refuseTune;
    qint64 freeBytes = 1000 * kMb;
    int changes = 0;
    // The control is optional so it can be built in the constructor body, after the hooks that
    // capture this are ready.
    std::optional<RecordingControl> control;
};

TEST(RecordingControl, ArmsOnlyWithAPrerollAndAnInputThatStarts) {
    struct Case {
        QByteArray section;
        bool refuse;
        bool armed;
        bool problemShown;
    };
    // A pre-roll with an input that starts arms the control. PREROLL=0 never starts the input. A
    // refused start leaves the control unarmed, with the reason in the lamp's armProblem.
    const Case cases[] = {
        {"PREROLL=5\r\n", false, true, false},
        {"PREROLL=0\r\n", false, false, false},
        {"PREROLL=5\r\n", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.constData() + std::string(c.refuse ? " refused" : ""));
        test::ScopedWorkDir dir;
        dir.write(QStringLiteral("ORVSET.INI"), "[RECORD]\r\n" + c.section);
        FileProfile ini(QStringLiteral("ORVSET.INI"));
        FakeClock clock;
        test::FakeAudioInput audio;
        if (c.refuse)
            audio.refuseStart = Result::Failure(QStringLiteral("the default sound input"),
                                                QStringLiteral("No sound input was found."));
        ScriptedDialogs dialogs;
        // Empty hooks and the default free-space lookup are enough for arming.
        RecordingControl control(audio, ini, clock, dialogs, {});
        control.loadSettings();
        const RecordingLamp lamp = control.lamp();
        EXPECT_EQ(lamp.armed, c.armed);
        EXPECT_EQ(audio.running(), c.armed);
        EXPECT_EQ(lamp.armProblem.contains(QStringLiteral("No sound input")), c.problemShown);
        // Arming says nothing: the listener hears of a missing input when recording.
        EXPECT_TRUE(dialogs.asked().isEmpty());
    }
}

TEST(RecordingControl, TheRecordCommandStartsWithThePrerollAndTheSameCommandStops) {
    RecordingFixture f;
    // The clock stands at 03:00:10 and 2 s of pre-roll are held. The file is therefore dated
    // 03:00:08, with the station's 5975 kHz in its name.
    f.clock.setNow(QDateTime(QDate(2026, 3, 7), QTime(3, 0, 10), Qt::UTC));
    f.feed(2.0);
    ASSERT_TRUE(f.control->toggle());
    EXPECT_TRUE(f.control->recording());
    EXPECT_DOUBLE_EQ(f.control->lamp().elapsedSeconds, 2.0);
    // The file is named by its first sample: two seconds before the key.
    EXPECT_EQ(f.recordings(), QStringList{QStringLiteral("REC-20260307-030008-5975.flac")});
    EXPECT_EQ(f.control->runningStartUtc(), QDateTime(QDate(2026, 3, 7), QTime(3, 0, 8), Qt::UTC));
    EXPECT_EQ(f.control->runningPath(),
              QDir(QStringLiteral("Recordings")).absoluteFilePath(f.recordings().value(0)));
    f.feed(1.0);
    EXPECT_FALSE(f.control->toggle());
    EXPECT_FALSE(f.control->recording());
    EXPECT_TRUE(f.control->runningPath().isEmpty());
    EXPECT_TRUE(f.control->lamp().armed) << "the pre-roll fills again after a recording";
    const test::ReadSound sound =
        test::ReadSoundFile(QStringLiteral("Recordings/") + f.recordings().value(0));
    ASSERT_TRUE(sound.opened);
    // 2 s of pre-roll plus 1 s fed afterwards gives 3 * 8000 = 24000 samples.
    EXPECT_EQ(qsizetype(sound.samples.size()), 3 * kRate);
    // The title comes from the station hook.
    EXPECT_EQ(sound.title, QStringLiteral("BBC"));
    EXPECT_TRUE(f.dialogs.asked().isEmpty());
}

TEST(RecordingControl, NoInputSaysWhyInOneMessageAndStartsNothing) {
    // Without a pre-roll the input is only started at the Record command, so the refusal surfaces
    // there.
    RecordingFixture f("PREROLL=0\r\n");
    f.audio.refuseStart =
        Result::Failure(QStringLiteral("the default sound input"),
                        QStringLiteral("No sound input was found. Is the desktop's sound server "
                                       "(PulseAudio or PipeWire) running?"));
    EXPECT_FALSE(f.control->toggle());
    EXPECT_FALSE(f.control->recording());
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains(QStringLiteral("sound server")));
    // The subject gets a capital letter and is followed by the reason. "the default sound input"
    // shows as "The default sound input: No sound ...".
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith(
        QStringLiteral("The recording could not start.\n\nThe default sound input: No sound")))
        << f.dialogs.messages()[0].toStdString();
    EXPECT_TRUE(f.recordings().isEmpty());
}

TEST(RecordingControl, AnEndByItselfKeepsTheFileAndShowsOneMessage) {
    struct Case {
        const char* name;
        std::function<void(RecordingFixture&)> end;
        const char* said;
        bool armedAfter;
        // After the end, a second Record starts again when the input is back. It is refused when
        // the disk is still full.
        bool startsAgain;  // the next Record: the input is back; the disk is still full
    };
    const Case cases[] = {
        {"input vanished",
         [](RecordingFixture& f) {
             f.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
         },
         "disconnected", false, true},
        {"disk full",
         [](RecordingFixture& f) {
             f.freeBytes = 0;
             // Free space is looked at every minute, so 61 s of sound crosses one check.
             f.feed(61.0);  // the free space is looked at every minute
         },
         "0 KB are free", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFixture f;
        f.feed(1.0);
        ASSERT_TRUE(f.control->toggle());
        f.feed(1.0);
        c.end(f);
        // The end is handled in a queued event, so the message appears only once events are
        // processed.
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.control->recording());
        EXPECT_EQ(f.control->lamp().armed, c.armedAfter);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.dialogs.messages()[0].contains(QLatin1String(c.said)))
            << f.dialogs.messages()[0].toStdString();
        const test::ReadSound sound =
            test::ReadSoundFile(QStringLiteral("Recordings/") + f.recordings().value(0));
        ASSERT_TRUE(sound.opened);
        // At least 1 s of pre-roll plus 1 s of recording is kept in the file.
        EXPECT_GE(qsizetype(sound.samples.size()), 2 * kRate);
        f.dialogs.clear();
        EXPECT_EQ(f.control->toggle(), c.startsAgain);
        QCoreApplication::processEvents();
        // The restart that works shows no message. The one refused for disk space shows exactly
        // one.
        EXPECT_EQ(f.dialogs.messages().size(), c.startsAgain ? 0 : 1);
    }
}

TEST(RecordingControl, AnArmedInputThatGoesAwaySaysThePrerollIsNoLongerKept) {
    RecordingFixture f;
    ASSERT_TRUE(f.control->lamp().armed);
    f.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
    // Nothing is shown while the input's own call is still running. The message waits for the
    // event loop.
    EXPECT_TRUE(f.dialogs.asked().isEmpty()) << "not inside the input's own call";
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.control->lamp().armed);
    EXPECT_TRUE(f.control->lamp().armProblem.contains(QStringLiteral("disconnected")));
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains(QStringLiteral("no longer kept")));
    EXPECT_TRUE(f.recordings().isEmpty());
}

TEST(RecordingControl, AnInputThatIsBackAtTheRecordCommandKeepsThePrerollAgain) {
    // Only PREROLL=5: the fixture's MINFREE would not matter here.
    RecordingFixture f("PREROLL=5\r\n");
    f.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
    QCoreApplication::processEvents();
    ASSERT_FALSE(f.control->lamp().armed);
    f.dialogs.clear();
    // The card is plugged in again; the listener presses Record.
    ASSERT_TRUE(f.control->toggle());
    f.feed(1.0);
    // The second toggle stops the recording.
    f.control->toggle();
    EXPECT_TRUE(f.control->lamp().armed) << "the pre-roll is kept again after the recording";
    EXPECT_TRUE(f.audio.running());
    EXPECT_TRUE(f.dialogs.asked().isEmpty());
}

TEST(RecordingControl, AnInputThatComesBackIsArmedAgainAndThePanelSaysSo) {
    const AudioDevice usb{"alsa_input.usb-1", QStringLiteral("USB Audio"), true};
    const AudioDevice builtIn{"alsa_input.pci-2", QStringLiteral("Built-in"), false};
    struct Case {
        const char* name;
        QByteArray section;
        bool recording;  // the input goes away during a recording
    };
    const Case cases[] = {
        {"system default", "PREROLL=5\r\n", false},
        {"chosen by name", "PREROLL=5\r\nDEVICE=alsa_input.usb-1\r\n", false},
        {"during a recording", "PREROLL=5\r\nDEVICE=alsa_input.usb-1\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFixture f(c.section);
        // Two inputs are listed before the USB one goes away.
        f.audio.devices_ = {usb, builtIn};
        ASSERT_TRUE(f.control->lamp().armed);
        if (c.recording) {
            f.feed(1.0);
            ASSERT_TRUE(f.control->toggle());
        }
        f.audio.devices_ = {AudioDevice{builtIn.id, builtIn.description, true}};
        f.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.control->recording());
        // While the input is gone, a watch timer runs. The test calls checkInput directly instead
        // of waiting for the timer.
        EXPECT_TRUE(f.control->inputWatch().isActive());
        f.control->checkInput();
        EXPECT_FALSE(f.control->lamp().armed) << "nothing came back yet";
        EXPECT_TRUE(RecordingView(f.control->lamp())
                        .state(PanelItem::RecordBtn)
                        .hint->contains(QStringLiteral("disconnected")));
        const int changes = f.changes;
        // Listing the USB input again lets the next check restart it. That check clears the
        // problem, tells the panel, and stops the watch.
        f.audio.devices_ = {usb, builtIn};
        f.control->checkInput();
        const RecordingLamp lamp = f.control->lamp();
        EXPECT_TRUE(lamp.armed);
        EXPECT_TRUE(lamp.armProblem.isEmpty());
        EXPECT_GT(f.changes, changes) << "the panel is told";
        const PanelView view = RecordingView(lamp);
        // The label reads PRE 0 because nothing has been heard since the input came back.
        EXPECT_EQ(view.state(PanelItem::RecordLbl).text, QStringLiteral("PRE 0"));
        EXPECT_TRUE(view.state(PanelItem::RecordBtn).hint->contains(QStringLiteral("last 5")));
        EXPECT_FALSE(f.control->inputWatch().isActive());
    }
}

TEST(RecordingControl, AnInputListedButRefusingIsTriedOnceUntilItComesBackAgain) {
    RecordingFixture f("PREROLL=5\r\n");
    const AudioDevice usb{"alsa_input.usb-1", QStringLiteral("USB Audio"), true};
    f.audio.devices_.clear();
    f.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
    QCoreApplication::processEvents();
    f.audio.refuseStart =
        Result::Failure(QStringLiteral("USB Audio"), QStringLiteral("The device is busy."));
    f.audio.devices_ = {usb};
    // The start count before the checks, so that only attempts made by checkInput are counted.
    const int starts = f.audio.starts;
    f.control->checkInput();
    f.control->checkInput();
    // Two checks on the same refusing listing make only one start attempt.
    EXPECT_EQ(f.audio.starts, starts + 1);
    EXPECT_FALSE(f.control->lamp().armed);
    EXPECT_TRUE(f.control->lamp().armProblem.contains(QStringLiteral("busy")));
    // The input drops off the list and then returns. That counts as coming back, so it is tried
    // again and now arms.
    f.audio.devices_.clear();
    f.control->checkInput();
    f.audio.refuseStart = Result();
    f.audio.devices_ = {usb};
    f.control->checkInput();
    EXPECT_TRUE(f.control->lamp().armed);
}

TEST(RecordingControl, ARetuneDuringARecordingGoesToTheCueListOnce) {
    RecordingFixture f;
    f.feed(1.0);
    ASSERT_TRUE(f.control->toggle());
    // panelRefreshed compares the tuned station with the last one noted. An unchanged station
    // writes no cue line, and the repeated call after the retune adds none.
    f.control->panelRefreshed();  // nothing changed: no line
    f.feed(1.0);
    f.tuned.kHz = 9580.0;
    f.tuned.title = QStringLiteral("Radio Australia");
    f.control->panelRefreshed();
    f.control->panelRefreshed();
    f.tuned.mode = ReceiverMode::USB;
    f.control->panelRefreshed();
    EXPECT_TRUE(f.control->recording());
    const QString path = f.control->runningPath();
    ASSERT_FALSE(f.control->toggle());
    QFile cues(CueFileName(path));
    ASSERT_TRUE(cues.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(cues.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0.000\t")));
    // The retune came after 1 s of pre-roll and 1 s of recording, so it is cued at 2.000.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2.000\t")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("9580.00 kHz")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Radio Australia")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("USB")));
}

TEST(RecordingControl, AScheduledStartEndsTheRecordingByHandTunesAndRecords) {
    RecordingFixture f;
    f.feed(1.0);
    ASSERT_TRUE(f.control->toggle());
    const QString byHand = f.control->runningPath();
    // Moves the clock on, so the scheduled file starts later than the recording made by hand.
    f.clock.advance(5000);
    f.feed(1.0);
    RecordingDesk& desk = *f.control;
    ASSERT_TRUE(desk.startScheduled(
        {9580.0, ReceiverMode::USB, Passband::Khz2_3, QStringLiteral("DX Party Line")}));
    // A scheduled start tunes the receiver exactly once to the entry's frequency.
    ASSERT_EQ(f.tunes.size(), 1);
    EXPECT_EQ(f.tunes[0].kHz, 9580.0);
    EXPECT_TRUE(f.control->scheduledRunning());
    EXPECT_NE(desk.runningPath(), byHand);
    EXPECT_EQ(f.recordings().size(), 2);
    // The file by hand is finished with what it had.
    EXPECT_EQ(qsizetype(test::ReadSoundFile(byHand).samples.size()), 2 * kRate);
    f.feed(1.0);
    const QString scheduled = desk.runningPath();
    // The frequency appears in the file name as "-9580.".
    EXPECT_TRUE(scheduled.contains(QStringLiteral("-9580.")));
    ASSERT_TRUE(desk.stopScheduled());
    EXPECT_FALSE(f.control->recording());
    // No station on the air: the entry's name is the title.
    EXPECT_EQ(test::ReadSoundFile(scheduled).title, QStringLiteral("DX Party Line"));
    EXPECT_TRUE(f.dialogs.asked().isEmpty());
}

TEST(RecordingControl, StopScheduledLeavesARecordingByHandAlone) {
    RecordingFixture f;
    f.feed(1.0);
    RecordingDesk& desk = *f.control;
    // Nothing runs: nothing happens.
    EXPECT_TRUE(desk.stopScheduled());
    ASSERT_TRUE(f.control->toggle());
    const QString byHand = desk.runningPath();
    EXPECT_TRUE(desk.stopScheduled());
    EXPECT_TRUE(f.control->recording());
    EXPECT_EQ(desk.runningPath(), byHand);
    // A scheduled recording the listener stopped and restarted by hand is his now.
    f.control->toggle();
    ASSERT_TRUE(desk.startScheduled({7325.0, ReceiverMode::AM, Passband::Khz6_0, {}}));
    f.control->toggle();
    f.control->toggle();
    EXPECT_TRUE(desk.stopScheduled());
    EXPECT_TRUE(f.control->recording());
}

TEST(RecordingControl, AScheduledStartTheReceiverRefusesRecordsNothing) {
    RecordingFixture f;
    f.refuseTune = Result::Failure(QStringLiteral("9580.00 kHz"),
                                   QStringLiteral("The receiver is switched off."));
    const Result started =
        f.control->startScheduled({9580.0, ReceiverMode::AM, Passband::Khz6_0, {}});
    // The tune hook's failure comes back as the start's Result with its reason, and no recording
    // is begun.
    EXPECT_FALSE(started.ok());
    EXPECT_TRUE(started.reason().contains(QStringLiteral("switched off")));
    EXPECT_FALSE(f.control->recording());
    EXPECT_TRUE(f.recordings().isEmpty());
    EXPECT_TRUE(f.dialogs.asked().isEmpty()) << "the schedule reports it, not a box";
}

// The cue file's lines for a recording; empty when there is no cue file.
QStringList CueLines(const QString& recordingPath) {
    QFile cues(CueFileName(recordingPath));
    if (!cues.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(cues.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(RecordingControl, AScheduledStartBeginsAtItsStartOnItsOwnFrequency) {
    RecordingFixture f;
    const QDateTime start(QDate(2026, 3, 7), QTime(4, 0, 0), Qt::UTC);
    f.clock.setNow(start);
    f.feed(3.0);  // heard on 5975 kHz before the hour
    // 3 s of pre-roll are held. The 1 s in the file below therefore shows that a scheduled start
    // drops what was heard on the old frequency.
    ASSERT_GT(f.control->lamp().prerollSeconds, 2.9);
    RecordingDesk& desk = *f.control;
    ASSERT_TRUE(desk.startScheduled(
        {9580.0, ReceiverMode::AM, Passband::Khz6_0, QStringLiteral("Morning news")}));
    EXPECT_EQ(desk.runningStartUtc(), start);
    EXPECT_EQ(f.recordings(), QStringList{QStringLiteral("REC-20260307-040000-9580.flac")});
    f.feed(1.0);
    const QString path = desk.runningPath();
    ASSERT_TRUE(desk.stopScheduled());
    EXPECT_EQ(qsizetype(test::ReadSoundFile(path).samples.size()), 1 * kRate);
    const QStringList cues = CueLines(path);
    ASSERT_EQ(cues.size(), 1);
    // The only cue line sits at 0.000 and names the scheduled frequency.
    EXPECT_TRUE(cues[0].startsWith(QStringLiteral("0.000\t0.000\t9580.00 kHz")));
}

TEST(RecordingControl, AfterARecordingThePrerollHoldsOnlyWhatCameAfterItsEnd) {
    RecordingFixture f;
    f.feed(2.0);
    ASSERT_TRUE(f.control->toggle());
    // Blocks of a second, as the input gives them: the pre-roll's backlog is written long
    // before the end.
    for (int i = 0; i < 4; ++i) f.feed(1.0);
    const QString first = f.control->runningPath();
    ASSERT_FALSE(f.control->toggle());
    // 2 s of pre-roll plus four 1 s blocks is 6 * 8000 = 48000 samples.
    EXPECT_EQ(qsizetype(test::ReadSoundFile(first).samples.size()), 6 * kRate);
    EXPECT_TRUE(f.control->lamp().armed);
    EXPECT_EQ(f.control->lamp().prerollSeconds, 0.0) << "nothing of the last file is kept";
    f.clock.advance(1000);
    f.feed(1.0);
    ASSERT_TRUE(f.control->toggle());
    // Only the 1 s fed after the first file's end is carried into the new recording.
    EXPECT_DOUBLE_EQ(f.control->lamp().elapsedSeconds, 1.0);
}

TEST(RecordingControl, AScheduledStartThatCannotRecordLeavesTheReceiverAlone) {
    struct Case {
        const char* name;
        QByteArray section;
        bool noInput;
        bool refuseTune;
        int tunes;
        const char* said;
    };
    // Missing input and low disk space are checked before tuning, so only the refused-tune row
    // reaches the tune hook. In every row the receiver stays on 5975 kHz.
    const Case cases[] = {
        {"no input, no pre-roll", "PREROLL=0\r\n", true, false, 0, "No sound input"},
        // The armed input went away and is not back.
        {"input gone, pre-roll set", "PREROLL=5\r\n", true, false, 0, "No sound input"},
        {"disk full", "PREROLL=0\r\nMINFREE=2000\r\n", false, false, 0, "MB are free"},
        {"tune refused", "PREROLL=0\r\n", false, true, 1, "switched off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFixture f(c.section);
        // Only an armed fixture has a running input. Making it vanish sets up the input-gone row.
        if (f.audio.running())
            f.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
        if (c.noInput)
            f.audio.refuseStart = Result::Failure(QStringLiteral("Sound input"),
                                                  QStringLiteral("No sound input was found."));
        if (c.refuseTune)
            f.refuseTune = Result::Failure(QStringLiteral("9580.00 kHz"),
                                           QStringLiteral("The receiver is switched off."));
        const Result started =
            f.control->startScheduled({9580.0, ReceiverMode::AM, Passband::Khz6_0, {}});
        EXPECT_FALSE(started.ok());
        EXPECT_TRUE(started.reason().contains(QLatin1String(c.said)))
            << started.reason().toStdString();
        EXPECT_EQ(f.tunes.size(), c.tunes);
        EXPECT_EQ(f.tuned.kHz, 5975.0);
        EXPECT_FALSE(f.control->recording());
        EXPECT_FALSE(f.audio.running()) << "no input is left running for nothing";
        EXPECT_TRUE(f.recordings().isEmpty());
    }
}

TEST(RecordingControl, TooLittleFreeSpaceIsToldInKilobytesBelowAMegabyte) {
    // Below 1 MB the free space is told in whole KB, rounded down: 976 * 1024 bytes is 976 KB and
    // 1023 bytes is 0 KB. From 1 MB up it is told in whole MB, so 9.5 MB shows as 9 MB.
    const std::pair<qint64, const char*> cases[] = {
        {976 * 1024, "Only 976 KB are free on this disk; recordings keep 10 MB free"},
        {1023, "Only 0 KB are free"},
        {kMb, "Only 1 MB are free"},
        {9 * kMb + kMb / 2, "Only 9 MB are free"},
    };
    for (const auto& [free, said] : cases) {
        SCOPED_TRACE(said);
        RecordingFixture f("PREROLL=0\r\nMINFREE=10\r\n");
        f.freeBytes = free;
        EXPECT_FALSE(f.control->toggle());
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.dialogs.messages()[0].contains(QLatin1String(said)))
            << f.dialogs.messages()[0].toStdString();
    }
}

TEST(RecordingControl, DamagedSettingsAreToldOnceAtTheStartKeyByKey) {
    struct Case {
        QByteArray section;
        QStringList said;
    };
    // Out-of-range numbers are clamped and named: 500 becomes 120 and -5 becomes 0. An unknown
    // format and an unlisted rate are also named. With one bad key, the key is named with its
    // section. A lower-case "wav" with rate 8000 is accepted and gives no message.
    const Case cases[] = {
        {"FORMAT=MP3\r\nRATE=44100\r\nPREROLL=500\r\nMINFREE=-5\r\n",
         {QStringLiteral("FORMAT: \"MP3\" is no format"),
          QStringLiteral("RATE: \"44100\" is not one of the rates"),
          QStringLiteral("PREROLL: 500 is outside 0 to 120; 120 is used."),
          QStringLiteral("MINFREE: -5 is outside 0 to 1000000; 0 is used.")}},
        {"PREROLL=500\r\n", {QStringLiteral("RECORD PREROLL: 500 is outside 0 to 120")}},
        {"FORMAT=wav\r\nRATE=8000\r\nPREROLL=5\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.constData());
        test::ScopedWorkDir dir;
        dir.write(QStringLiteral("ORVSET.INI"), "[RECORD]\r\n" + c.section);
        FileProfile ini(QStringLiteral("ORVSET.INI"));
        FakeClock clock;
        test::FakeAudioInput audio;
        ScriptedDialogs dialogs;
        RecordingControl control(audio, ini, clock, dialogs, {});
        control.loadSettings();
        // The message is queued, so it appears only after events are processed.
        EXPECT_TRUE(dialogs.asked().isEmpty()) << "told once the panel is up, not before";
        QCoreApplication::processEvents();
        if (c.said.isEmpty()) {
            EXPECT_TRUE(dialogs.asked().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        for (const QString& part : c.said)
            EXPECT_TRUE(dialogs.messages()[0].contains(part))
                << dialogs.messages()[0].toStdString();
        // The file is left as the listener wrote it.
        EXPECT_EQ(ini.readValue(QStringLiteral("RECORD"), QStringLiteral("PREROLL"), 256),
                  QString::fromLatin1(c.section).contains(QStringLiteral("PREROLL=500"))
                      ? std::optional<QString>(QStringLiteral("500"))
                      : std::optional<QString>(QStringLiteral("5")));
    }
}

TEST(RecordingControl, NewSettingsWaitForTheRunningRecordingAndThenArm) {
    RecordingFixture f;
    f.feed(1.0);
    ASSERT_TRUE(f.control->toggle());
    RecordSettings next = f.control->settings();
    next.preroll = 0;
    // New settings are accepted during a recording but take effect only once it stops.
    ASSERT_TRUE(f.control->applySettings(next));
    EXPECT_TRUE(f.control->recording()) << "a recording runs on with the settings it began with";
    f.control->toggle();
    EXPECT_EQ(f.control->settings().preroll, 0);
    // A pre-roll of 0 after the stop leaves the control unarmed and the input stopped.
    EXPECT_FALSE(f.control->lamp().armed);
    EXPECT_FALSE(f.audio.running());
    next.rate = 44100;
    // 44100 is not an accepted rate, so the rate stays at 8000.
    EXPECT_FALSE(f.control->applySettings(next).ok());
    EXPECT_EQ(f.control->settings().rate, kRate);
}

TEST(RecordingLampView, ElapsedTimeIsMinutesAndSecondsThenHours) {
    // Seconds are truncated: 9.99 shows 0:09 and 3599.9 shows 59:59. From 3600 on, hours are
    // added, and 36125 s is 10 h 2 min 5 s.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00"},     {9.99, "0:09"},      {61.0, "1:01"},
        {3599.9, "59:59"}, {3600.0, "1:00:00"}, {36125.0, "10:02:05"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ElapsedText(seconds), QLatin1String(text)) << seconds;
}

TEST(RecordingLampView, ThePanelShowsRecordingArmedOrOff) {
    struct Case {
        const char* name;
        RecordingLamp lamp;
        const char* text;
        bool lit;
        bool levelShown;
        int level;
        const char* hint;
    };
    // Recording for 75 s at half level shows 1:15 and level 50; the hint is the file's path.
    RecordingLamp recording;
    recording.armed = recording.recording = true;
    recording.elapsedSeconds = 75;
    recording.level = 0.5;
    recording.path = QStringLiteral("/d/REC-1.flac");
    // Armed with 12.7 s held shows PRE 12, level 25, and a hint naming the 30 s maximum.
    RecordingLamp armed;
    armed.armed = true;
    armed.prerollSeconds = 12.7;
    armed.prerollMax = 30;
    armed.level = 0.25;
    // Neither armed nor recording: a blank label and no level meter, with the problem shown as the
    // hint.
    RecordingLamp noInput;
    noInput.prerollMax = 30;
    noInput.armProblem = QStringLiteral("Sound input: not connected");
    const Case cases[] = {
        {"recording", recording, "1:15", true, true, 50, "/d/REC-1.flac"},
        {"armed", armed, "PRE 12", false, true, 25, "last 30 seconds"},
        {"no input", noInput, "", false, false, 0, "not connected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelView v = RecordingView(c.lamp);
        EXPECT_EQ(v.state(PanelItem::RecordLbl).text, QLatin1String(c.text));
        EXPECT_EQ(v.state(PanelItem::RecordBtn).checked, c.lit);
        EXPECT_EQ(v.state(PanelItem::Record1).checked, c.lit);
        // The label is enabled only while recording.
        EXPECT_EQ(v.state(PanelItem::RecordLbl).enabled, c.lit);
        EXPECT_EQ(v.state(PanelItem::RecordLevel).visible, c.levelShown);
        EXPECT_EQ(v.state(PanelItem::RecordLevel).index, c.level);
        EXPECT_TRUE(v.state(PanelItem::RecordBtn).hint->contains(QLatin1String(c.hint)));
    }
}

}  // namespace
}  // namespace orvane
