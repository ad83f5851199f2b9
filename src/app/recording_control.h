#pragma once

#include "platform/audio_input.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "platform/result.h"
#include "recording/recorder.h"
#include "recording/recording_desk.h"
#include "settings/record_settings.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace orvane {

// The help topic of the recording by hand.
inline constexpr int kRecordHelp = 642;

// What the panel shows of the program's one recording.
struct RecordingLamp {
    bool armed = false;      // the input runs and keeps the seconds before a start
    bool recording = false;  // a file is being written
    double elapsedSeconds = 0;
    double prerollSeconds = 0;  // held now, while armed
    int prerollMax = 0;         // the seconds the pre-roll keeps when full
    double level = 0;           // 0 to 1, the loudest sample of the last block
    QString path;               // the file being written
    QString armProblem;         // why the input is not armed although a pre-roll is set
};

// The elapsed time of a recording as the lamp shows it: m:ss, from an hour on h:mm:ss.
QString ElapsedText(double seconds);

// The program's one recording: the recorder over the sound input, armed from the settings'
// RECORD section, started and stopped by the listener's Record command or by the recording
// schedule, told of every tune while it records. Ends that come by themselves (a full disk, the
// input gone, a write that failed) reach the listener in one message.
class RecordingControl final : public QObject, public RecordingDesk {
    Q_OBJECT
public:
    // What the control needs of the main window.
    struct Hooks {
        // What the receiver is tuned to now, as a recording names it.
        std::function<RecordingStation()> station;
        // Tunes to a scheduled recording's frequency as a keypad entry does; a failure says why.
        std::function<Result(const RecordingRequest&)> tune;
        // The lamp's state changed (start, stop, arming) or a second passed while armed.
        std::function<void()> changed;
    };

    RecordingControl(AudioInput& input, Profile& ini, Clock& clock, Dialogs& dialogs, Hooks hooks,
                     FreeSpaceProbe freeSpace = SystemFreeSpace);
    ~RecordingControl() override;

    // Reads the RECORD section and arms the input when a pre-roll is set. A failure to arm is
    // kept for the lamp's hint and for the next Record command; nothing is shown now.
    void loadSettings();
    // Takes settings the listener chose (already written) and arms again; a recording that
    // runs goes on with the old ones, and the new take effect when it ends.
    Result applySettings(const RecordSettings& settings);
    const RecordSettings& settings() const { return settings_; }

    // The Record command: starts a recording by hand, or ends the one that runs. A failure is
    // shown in one message; true when a recording runs afterwards.
    bool toggle();
    bool recording() const { return recorder_.recording(); }
    bool scheduledRunning() const { return recorder_.recording() && scheduled_; }

    // The panel was refreshed: a change of frequency, mode or bandwidth goes to the running
    // recording's cue list.
    void panelRefreshed();

    // Once a second while the pre-roll is set but the input is not armed: an input that has
    // come back (plugged in again, the sound server restarted) is armed again. Tests call it.
    void checkInput();
    const QTimer& inputWatch() const { return inputWatch_; }

    RecordingLamp lamp() const;
    const Recorder& recorder() const { return recorder_; }

    // RecordingDesk.
    [[nodiscard]] Result startScheduled(const RecordingRequest& request) override;
    [[nodiscard]] Result stopScheduled() override;
    QString runningPath() const override;
    QDateTime runningStartUtc() const override;
    QString folder() const override;

private:
    Result start(const RecordingStation& station,
                 Recorder::Preroll preroll = Recorder::Preroll::Keep);
    Result stop();
    void arm();
    void ended(const Result& why);
    void tick();
    // A recording that ended gives way to settings chosen while it ran.
    void afterStop();
    // Starts or stops looking for a missing input.
    void watchInput();
    // The id of the chosen input (or the system's default) in the system's list; empty when
    // it is not there.
    QByteArray listedInput() const;
    bool sameTuning(const RecordingStation& a, const RecordingStation& b) const;

    Profile& ini_;
    Clock& clock_;
    Dialogs& dialogs_;
    Hooks hooks_;
    Recorder recorder_;
    RecordSettings settings_;
    std::optional<RecordSettings> pending_;  // chosen while a recording ran
    QString armProblem_;
    bool scheduled_ = false;
    QDateTime startUtc_;
    QString path_;
    RecordingStation cued_;   // the tuning the cue list names last
    bool cueWarned_ = false;  // the listener heard that the cue list could not be written
    QTimer tick_;             // the lamp's clock and level while armed or recording
    AudioInput& input_;
    QTimer inputWatch_;       // looks for the input while it is missing
    QByteArray inputListed_;  // the input found in the system's list at the last look
};

}  // namespace orvane
