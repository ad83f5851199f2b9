// The recording by hand on the panel: its menu item, key and button, the lamp, the cue list
// that follows every tune, and the desk the recording schedule starts recordings through.
#include "app/faceplate.h"
#include "app/records_wiring.h"
#include "bandscan/band_scan_window.h"
#include "bandscan/sweep_plan.h"
#include "panel_on_simulator.h"
#include "receiver/link_guard.h"
#include "receiver/panel_state.h"
#include "recording/sound_reading.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace orvane::test {
namespace {

// The sample rate used both for the settings and for turning seconds into sample counts below.
constexpr int kRate = 8000;

// A panel whose recordings keep 5 seconds before a start at 8000 samples a second and need no
// free space, so that any test disk will do.
CustomSettings RecordingSettings() {
    return {SettingsFileText(2, "sim:r8a") + "[RECORD]\r\nRATE=8000\r\nPREROLL=5\r\nMINFREE=0\r\n",
            "sim:r8a"};
}

// Builds seconds × 8000 samples of the constant value 4000, so 2 seconds gives 16 000 samples. The
// size_t cast drops any fraction of a sample.
std::vector<qint16> Seconds(double seconds) {
    return std::vector<qint16>(size_t(seconds * kRate), qint16(4000));
}

// Lists the REC-*.flac files in the Recordings folder of the current directory, sorted by name.
QStringList Recordings() {
    return QDir(QStringLiteral("Recordings"))
        .entryList({QStringLiteral("REC-*.flac")}, QDir::Files, QDir::Name);
}

// Reads the cue file that belongs to the recording. A missing file gives an empty list, and
// because empty parts are skipped, a trailing CRLF adds no line.
QStringList CueLines(const QString& recording) {
    QFile cues(CueFileName(recording));
    if (!cues.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(cues.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(FacePlateRecording, TheMenuItemTheButtonAndTheKeyStartAndStopTheRecording) {
    enum class Way { MenuItem, Button, Key, KeyInAnotherWindow };
    // Each way gets a fresh panel, so a recording left over from one way cannot affect the next.
    for (const Way way : {Way::MenuItem, Way::Button, Way::Key, Way::KeyInAnotherWindow}) {
        SCOPED_TRACE(int(way));
        PanelOnSimulator p(RecordingSettings());
        // The log file is created empty, so the log window opened by showLog has a file to show.
        p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
        p.window->show();
        QApplication::setActiveWindow(p.window.get());
        QCoreApplication::processEvents();
        // The poll timer is stopped once the first showing is done, so no tick runs between the
        // steps.
        p.window->pollTimer()->stop();
        p.dialogs.clear();  // the first showing's word on the missing schedule
        // Types at the widget that has the keyboard, as the listener does.
        const auto typeRecordKey = [] {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        };
        const auto press = [&] {
            switch (way) {
                case Way::MenuItem:
                    p.items().record->trigger();
                    break;
                case Way::Button:
                    QTest::mouseClick(p.ui().recordBtn, Qt::LeftButton);
                    break;
                case Way::Key:
                    QApplication::setActiveWindow(p.window.get());
                    typeRecordKey();
                    break;
                case Way::KeyInAnotherWindow: {
                    p.items().showLog->trigger();
                    // The log is the one visible top-level window other than the panel. Its view
                    // gets the focus so that the key is typed inside the log.
                    QWidget* log = nullptr;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible() && w != p.window.get()) log = w;
                    ASSERT_NE(log, nullptr);
                    QApplication::setActiveWindow(log);
                    if (auto* view = log->findChild<QAbstractItemView*>()) view->setFocus();
                    ASSERT_EQ(QApplication::focusWidget()->window(), log);
                    typeRecordKey();
                    break;
                }
            }
        };
        // The 2 seconds fed before the start fit inside the 5-second pre-roll, so the new
        // recording already reads 0:02.
        p.audio.feed(Seconds(2));
        press();
        ASSERT_TRUE(p.window->recording().recording());
        EXPECT_TRUE(p.items().record->isChecked());
        EXPECT_TRUE(p.ui().recordBtn->isChecked());
        EXPECT_EQ(p.ui().recordLbl->text(), QStringLiteral("0:02"));
        p.audio.feed(Seconds(1));
        press();
        EXPECT_FALSE(p.window->recording().recording());
        EXPECT_FALSE(p.items().record->isChecked());
        EXPECT_FALSE(p.ui().recordBtn->isChecked());
        // One file is expected after the stop, and no dialog may have asked anything.
        ASSERT_EQ(Recordings().size(), 1);
        EXPECT_TRUE(p.dialogs.asked().isEmpty()) << p.dialogs.messages().join('|').toStdString();
    }
}

TEST(FacePlateRecording, ThePanelShowsTheArmedInputItsLevelAndTheRecordingsTime) {
    PanelOnSimulator p(RecordingSettings());
    // Armed from the start: the input is live and the pre-roll fills.
    EXPECT_TRUE(p.audio.running());
    std::vector<qint16> loud = Seconds(3);
    // The level comes from the loudest sample: 16384 out of 32768 is half of full scale, which
    // reads 50.
    loud.back() = 16384;  // half of full scale
    p.audio.feed(loud);
    p.window->UpdateDisplay();
    // The lamp shows PRE and the 3 seconds of pre-roll held so far. Recording has not started yet.
    EXPECT_EQ(p.ui().recordLbl->text(), QStringLiteral("PRE 3"));
    EXPECT_FALSE(p.ui().recordLbl->isEnabled()) << "not lit red while only armed";
    EXPECT_FALSE(p.ui().recordLevel->isHidden());
    EXPECT_EQ(p.ui().recordLevel->value(), 50);
    EXPECT_TRUE(p.ui().recordBtn->toolTip().contains(QStringLiteral("last 5 seconds")));
    p.window->RecordClick();
    // 3 seconds from the pre-roll plus 62 fed after the start make 65 seconds, shown as 1:05.
    p.audio.feed(Seconds(62));
    // The lamp's own clock redraws it, without a refresh of the panel.
    QTest::qWait(300);
    EXPECT_EQ(p.ui().recordLbl->text(), QStringLiteral("1:05"));
    EXPECT_TRUE(p.ui().recordLbl->isEnabled());
    EXPECT_TRUE(p.ui().recordBtn->isChecked());
    EXPECT_TRUE(p.ui().recordBtn->toolTip().contains(QStringLiteral("REC-")));
    p.window->RecordClick();
}

TEST(FacePlateRecording, EveryTuneDuringARecordingReachesItsCueList) {
    PanelOnSimulator p(RecordingSettings());
    p.tune(5975.0);
    p.audio.feed(Seconds(1));
    p.window->RecordClick();
    // The cue file is found from the running recording's path. It must not be empty, or CueLines
    // would have nothing to read.
    const QString path = p.window->recordingDesk().runningPath();
    ASSERT_FALSE(path.isEmpty());
    struct Case {
        const char* how;
        std::function<void()> tune;
        const char* cued;
    };
    const Case cases[] = {
        {"keypad", [&] { p.clickKeys("9580\r"); }, "9580.00 kHz"},
        {"step", [&] { p.window->TuneUpDown(true, false); }, "9585.00 kHz"},
        {"network client", [&] { (void)p.window->rigControl().setFrequency(7325.0); },
         "7325.00 kHz"},
        {"mode list", [&] { p.choose(PanelItem::ModeLst, ListIndex(ReceiverMode::USB)); },
         "7325.00 kHz, USB"},
        // A band sweep's step, a memory recall or the program's scan tune through the receiver
        // with the link held and no panel refresh after each.
        {"sweep step",
         [&] {
             const LinkBusy busy(p.state->link.guard(), LinkUse::BandScan);
             p.state->receiver.Tune(6100.0);
         },
         "6100.00 kHz, USB"},
        {"mode put back by the sweep",
         [&] {
             const LinkBusy busy(p.state->link.guard(), LinkUse::BandScan);
             p.state->panel.ModeIndex = ReceiverMode::AM;
             p.state->receiver.SendControlCommand(Tag::Mode, false);
         },
         "6100.00 kHz, AM"},
        {"a refresh without a change", [&] { p.window->UpdateDisplay(); }, nullptr},
    };
    int expected = 1;  // the start's own line
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case feeds one more second first, so the recording is still running when the tune
        // happens.
        p.audio.feed(Seconds(1));
        c.tune();
        const QStringList lines = CueLines(path);
        // The count goes up only for cases with a cued text, and the newest line must hold that
        // text.
        if (c.cued) ++expected;
        ASSERT_EQ(lines.size(), expected) << lines.join('|').toStdString();
        if (c.cued) {
            EXPECT_TRUE(lines.last().contains(QLatin1String(c.cued))) << lines.last().toStdString();
        }
    }
    EXPECT_TRUE(p.window->recording().recording()) << "a tune does not end the recording";
    p.window->RecordClick();
}

TEST(FacePlateRecording, AScheduledStartTunesAsTheKeypadDoesAndEndsTheRecordingByHand) {
    PanelOnSimulator p(RecordingSettings());
    p.audio.feed(Seconds(1));
    p.window->RecordClick();
    const QString byHand = p.window->recordingDesk().runningPath();
    // The timer mode is turned on so the test can show that a scheduled start turns it off. If it
    // stayed on, its next minute would tune away from the recording.
    p.state->settings.timer = 1;  // the timer mode would tune elsewhere at its next minute
    p.clear();
    RecordingDesk& desk = p.window->recordingDesk();
    // The request gives frequency, mode, passband and a name. A scheduled start returns a Result
    // whose reason explains a failure.
    const Result started = desk.startScheduled(
        {9580.0, ReceiverMode::USB, Passband::Khz2_3, QStringLiteral("DX Party Line")});
    ASSERT_TRUE(started) << started.reason().toStdString();
    EXPECT_EQ(p.state->settings.timer, 0);
    EXPECT_EQ(p.state->panel.Frequency, 9580.0);
    EXPECT_EQ(p.state->panel.ModeIndex, ReceiverMode::USB);
    EXPECT_EQ(p.state->panel.BwIndex, Passband::Khz2_3);
    // The frequency command must go out to the receiver, and the panel's display must show
    // 9580.00, as a keypad entry would.
    EXPECT_TRUE(p.commands().contains("F0958000\r"));
    EXPECT_EQ(p.freqText().trimmed(), QStringLiteral("9580.00"));
    // The scheduled start ends the recording made by hand and opens a new file. The old file stays
    // on disk.
    EXPECT_NE(desk.runningPath(), byHand);
    EXPECT_TRUE(QFile::exists(byHand));
    EXPECT_TRUE(p.ui().recordBtn->isChecked());
    // Stopping the scheduled recording ends it but leaves the receiver on the scheduled frequency.
    ASSERT_TRUE(desk.stopScheduled());
    EXPECT_FALSE(p.window->recording().recording());
    EXPECT_EQ(p.state->panel.Frequency, 9580.0) << "the receiver stays where it is";
    EXPECT_TRUE(p.dialogs.asked().isEmpty());
}

// A band sweep gives way to a scheduled recording: the sweep ends and the recording tunes; and
// no sweep starts while a recording runs, as it would tune the recording across the band.
TEST(FacePlateRecording, AScheduledStartEndsABandSweepAndASweepWaitsForTheRecording) {
    PanelOnSimulator p(RecordingSettings());
    p.tune(6000.0);
    TBandScan& scan = p.window->records().bandScan();
    // The sweep runs over its own limits, from 9420 to 9580 kHz, at the shortest dwell and with no
    // limit on passes.
    scan.rangeList().setCurrentIndex(scan.limitsRow());
    scan.fromBox().setValue(9420);
    scan.toBox().setValue(9580);
    scan.dwellBox().setValue(kDwellMinMs);
    scan.passesBox().setValue(0);  // until stopped
    scan.StartSweep();
    // While the sweep runs, the receiver is away from the listener. The scheduled start must bring
    // it back.
    ASSERT_TRUE(p.state->receiver.AwayFromListener());
    p.clear();
    RecordingDesk& desk = p.window->recordingDesk();
    const Result started =
        desk.startScheduled({7375.0, ReceiverMode::AM, Passband::Khz6_0, QStringLiteral("Show")});
    ASSERT_TRUE(started) << started.reason().toStdString();
    EXPECT_FALSE(p.state->receiver.AwayFromListener());
    EXPECT_EQ(p.state->panel.Frequency, 7375.0);
    EXPECT_FALSE(desk.runningPath().isEmpty());

    // A second sweep is refused while the recording runs. The refusal shows as the last message,
    // and the frequency does not move.
    scan.StartSweep();
    EXPECT_FALSE(p.state->receiver.AwayFromListener());
    ASSERT_FALSE(p.dialogs.messages().isEmpty());
    EXPECT_TRUE(p.dialogs.messages().last().contains(QStringLiteral("A recording is running")));
    EXPECT_EQ(p.state->panel.Frequency, 7375.0);
    ASSERT_TRUE(desk.stopScheduled());
}

TEST(FacePlateRecording, ExitingDuringARecordingAsksFirst) {
    struct Case {
        bool scheduled;
        const char* asked;
    };
    const Case cases[] = {
        {false, "A recording is running: stop it and exit?"},
        {true, "A scheduled recording is running: stop it and exit?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        PanelOnSimulator p(RecordingSettings());
        p.audio.feed(Seconds(1));
        if (c.scheduled) {
            ASSERT_TRUE(p.window->recordingDesk().startScheduled(
                {9580.0, ReceiverMode::AM, Passband::Khz6_0, QStringLiteral("News")}));
        } else {
            p.window->RecordClick();
        }
        const QString path = p.window->recordingDesk().runningPath();
        ASSERT_FALSE(path.isEmpty());
        p.dialogs.clear();
        p.dialogs.answer(Answer::No);
        // With a No answer, the close query refuses and the recording goes on. Exactly one confirm
        // box was asked.
        EXPECT_FALSE(p.window->FormCloseQuery());
        EXPECT_EQ(p.dialogs.messages(), QStringList{QLatin1String(c.asked)});
        EXPECT_EQ(p.dialogs.asked()[0].kind, BoxKind::Confirm);
        EXPECT_TRUE(p.window->recording().recording()) << "No keeps it recording";
        p.audio.feed(Seconds(1));
        p.dialogs.clear();
        p.dialogs.answer(Answer::Yes);
        // With a Yes answer, the close query stops the recording and allows the exit.
        EXPECT_TRUE(p.window->FormCloseQuery());
        EXPECT_FALSE(p.window->recording().recording());
        EXPECT_EQ(p.dialogs.messages(), QStringList{QLatin1String(c.asked)});
        // By hand, the second fed before the start is kept by the pre-roll, and one more follows,
        // so the file holds 2 × 8000 = 16 000 samples. The scheduled file holds only the second
        // fed after its start: 8000.
        EXPECT_EQ(qsizetype(ReadSoundFile(path).samples.size()),
                  c.scheduled ? 1 * kRate : 2 * kRate);
    }
}

TEST(FacePlateRecording, AScheduledStartWithTheReceiverOffRecordsNothing) {
    PanelOnSimulator p(RecordingSettings());
    // The power button switches the receiver off, so the scheduled start must fail with a reason
    // and leave no file.
    p.window->PowerBtnClick();
    ASSERT_FALSE(p.state->panel.PowerOn);
    const Result started =
        p.window->recordingDesk().startScheduled({9580.0, ReceiverMode::AM, Passband::Khz6_0, {}});
    EXPECT_FALSE(started.ok());
    EXPECT_TRUE(started.reason().contains(QStringLiteral("switched off")));
    EXPECT_FALSE(p.window->recording().recording());
    EXPECT_TRUE(Recordings().isEmpty());
}

TEST(FacePlateRecording, AVanishedInputEndsTheRecordingWithOneMessageAndThePanelWorksOn) {
    PanelOnSimulator p(RecordingSettings());
    p.audio.feed(Seconds(2));
    p.window->RecordClick();
    p.audio.feed(Seconds(1));
    // vanish makes the input disappear with the given text. processEvents lets the recording react
    // before the checks.
    p.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.window->recording().recording());
    EXPECT_FALSE(p.ui().recordBtn->isChecked());
    EXPECT_TRUE(p.ui().recordLevel->isHidden());
    EXPECT_EQ(p.ui().recordLbl->text(), QString());
    EXPECT_TRUE(p.ui().recordBtn->toolTip().contains(QStringLiteral("disconnected")));
    ASSERT_EQ(p.dialogs.messages().size(), 1);
    EXPECT_TRUE(p.dialogs.messages()[0].contains(QStringLiteral("disconnected")));
    // The file written up to the loss is kept.
    ASSERT_EQ(Recordings().size(), 1);
    // The receiver goes on answering the panel.
    p.clear();
    // After the loss, a keypad entry must still tune the receiver and send its frequency command.
    p.clickKeys("6000\r");
    EXPECT_EQ(p.state->panel.Frequency, 6000.0);
    EXPECT_TRUE(p.commands().contains("F0600000\r"));
}

TEST(FacePlateRecording, EachStartAndEndIsToldToTheScreenReader) {
    PanelOnSimulator p(RecordingSettings());
    p.audio.feed(Seconds(2));
    // Reads the frequency panel's accessible description and clears it, so each check sees only
    // what was said since the last read.
    const auto heard = [&p] {
        const QString text = p.ui().freqPnl->accessibleDescription();
        p.ui().freqPnl->setAccessibleDescription(QString());
        return text;
    };
    // Clears anything said while the panel started.
    heard();
    p.window->RecordClick();
    EXPECT_TRUE(heard().contains(QStringLiteral("Recording started")));
    p.audio.feed(Seconds(1));
    p.window->RecordClick();
    EXPECT_TRUE(heard().contains(QStringLiteral("Recording ended")));

    // The request sets only the frequency and name. The other fields keep their default values.
    RecordingRequest request;
    request.kHz = 6000;
    request.name = QStringLiteral("Evening news");
    ASSERT_TRUE(p.window->recordingDesk().startScheduled(request));
    EXPECT_TRUE(heard().contains(QStringLiteral("Scheduled recording started")));
    ASSERT_TRUE(p.window->recordingDesk().stopScheduled());
    EXPECT_TRUE(heard().contains(QStringLiteral("Scheduled recording ended")));

    // A recording that ends by itself is told too.
    p.window->RecordClick();
    // Clears the start message so that only the message from the lost input is heard.
    heard();
    p.audio.vanish(QStringLiteral("The sound input USB Audio was disconnected."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard().contains(QStringLiteral("Recording ended")));
}

TEST(FacePlateRecording, SettingsChosenInTheDialogArmTheInputAgain) {
    PanelOnSimulator p(RecordingSettings());
    ASSERT_TRUE(p.audio.running());
    std::optional<RecordSettings> chosen;
    RecordSettings shown;
    p.window->setRecordingSettingsDialog([&](const RecordSettings& current) {
        shown = current;
        return chosen;
    });
    // The input's start count taken here shows whether a later answer restarts the input.
    const int starts = p.audio.starts;
    // Cancel: nothing changes.
    p.items().recordingSettings->trigger();
    EXPECT_EQ(shown.preroll, 5);
    EXPECT_EQ(p.audio.starts, starts);

    // An OK answer with a new device restarts the input once, on that device.
    chosen = shown;
    chosen->device = QStringLiteral("alsa_input.usb-1");
    p.items().recordingSettings->trigger();
    EXPECT_EQ(p.audio.starts, starts + 1);
    EXPECT_EQ(p.audio.device_, QByteArray("alsa_input.usb-1"));
    EXPECT_TRUE(p.audio.running());

    // A pre-roll of 0 stops the input, clears the lamp and hides the level, and asks nothing.
    chosen->preroll = 0;
    p.items().recordingSettings->trigger();
    EXPECT_FALSE(p.audio.running()) << "without a pre-roll the input rests until a recording";
    EXPECT_EQ(p.ui().recordLbl->text(), QString());
    EXPECT_TRUE(p.ui().recordLevel->isHidden());
    EXPECT_TRUE(p.dialogs.asked().isEmpty());
}

}  // namespace
}  // namespace orvane::test
