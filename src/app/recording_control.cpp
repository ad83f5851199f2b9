#include "app/recording_control.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace orvane {

namespace {

// The lamp's clock and level are redrawn this often while the input runs.
constexpr int kLampTickMs = 250;
// A missing input is looked for this often.
constexpr int kInputWatchMs = 1000;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

QString TwoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString StartFailure(const Result& why) {
    // The reason reads as a sentence of its own, whatever the input calls itself.
    QString detail = why.subject() + QStringLiteral(": ") + why.reason();
    detail[0] = detail[0].toUpper();
    return QStringLiteral("The recording could not start.\n\n") + detail;
}

}  // namespace

QString ElapsedText(double seconds) {
    const qint64 whole = std::max<qint64>(0, qint64(std::floor(seconds)));
    const qint64 hours = whole / kSecondsPerHour;
    const qint64 minutes = whole % kSecondsPerHour / kSecondsPerMinute;
    const qint64 rest = whole % kSecondsPerMinute;
    if (hours > 0)
        return QString::number(hours) + QLatin1Char(':') + TwoDigits(minutes) + QLatin1Char(':') +
               TwoDigits(rest);
    return QString::number(minutes) + QLatin1Char(':') + TwoDigits(rest);
}

RecordingControl::RecordingControl(AudioInput& input, Profile& ini, Clock& clock, Dialogs& dialogs,
                                   Hooks hooks, FreeSpaceProbe freeSpace)
    : ini_(ini),
      clock_(clock),
      dialogs_(dialogs),
      hooks_(std::move(hooks)),
      recorder_(input, std::move(freeSpace)),
      input_(input) {
    recorder_.setEndedHandler([this](const Result& why) { ended(why); });
    tick_.setInterval(kLampTickMs);
    connect(&tick_, &QTimer::timeout, this, &RecordingControl::tick);
    inputWatch_.setInterval(kInputWatchMs);
    connect(&inputWatch_, &QTimer::timeout, this, &RecordingControl::checkInput);
}

RecordingControl::~RecordingControl() {
    // The program ends: the file keeps what it has and nobody is left to tell.
    recorder_.setEndedHandler({});
    recorder_.disarm().ignore();
}

void RecordingControl::loadSettings() {
    RecordSettings read;
    // A value out of range is brought into it or keeps its default; the listener hears once
    // which keys and what is used instead, when the panel is up.
    const Result problems = ReadRecordSection(ini_, read);
    settings_ = read;
    arm();
    if (!problems) {
        const QString text =
            QStringLiteral(
                "Some recording settings could not be used as they are in the "
                "settings file; Tools > Recording settings changes them.\n\n") +
            problems.subject() +
            (problems.reason().contains(u'\n') ? QStringLiteral(":\n") : QStringLiteral(": ")) +
            problems.reason();
        QMetaObject::invokeMethod(
            this, [this, text] { dialogs_.messageBox(BoxKind::Warning, text); },
            Qt::QueuedConnection);
    }
}

Result RecordingControl::applySettings(const RecordSettings& settings) {
    if (Result checked = CheckRecordSettings(settings); !checked) return checked;
    if (recorder_.recording()) {
        pending_ = settings;
        return {};
    }
    settings_ = settings;
    pending_.reset();
    arm();
    return {};
}

void RecordingControl::arm() {
    armProblem_.clear();
    const Result armed = recorder_.arm(settings_);
    if (!armed) armProblem_ = armed.subject() + QStringLiteral(": ") + armed.reason();
    if (recorder_.armed())
        tick_.start();
    else
        tick_.stop();
    watchInput();
    if (hooks_.changed) hooks_.changed();
}

QByteArray RecordingControl::listedInput() const {
    const QList<AudioDevice> devices = input_.devices();
    for (const AudioDevice& d : devices) {
        const bool chosen =
            settings_.device.isEmpty()
                ? d.isDefault
                : QString::fromUtf8(d.id) == settings_.device || d.description == settings_.device;
        if (chosen) return d.id;
    }
    // A system that marks no default still records from its first input.
    if (settings_.device.isEmpty() && !devices.isEmpty()) return devices.front().id;
    return {};
}

void RecordingControl::watchInput() {
    const bool missing = settings_.preroll > 0 && !recorder_.armed() && !recorder_.recording();
    if (!missing) {
        inputWatch_.stop();
        return;
    }
    if (inputWatch_.isActive()) return;
    inputListed_ = listedInput();
    inputWatch_.start();
}

void RecordingControl::checkInput() {
    if (settings_.preroll == 0 || recorder_.armed() || recorder_.recording()) {
        inputWatch_.stop();
        return;
    }
    // Armed when the input appears in the list (or another becomes the system's default), not
    // at every look: an input that is listed but refuses to start is tried again only once it
    // has gone and come back.
    const QByteArray listed = listedInput();
    const bool appeared = !listed.isEmpty() && listed != inputListed_;
    inputListed_ = listed;
    if (appeared) arm();
}

bool RecordingControl::toggle() {
    if (recorder_.recording()) {
        if (Result stopped = stop(); !stopped)
            dialogs_.messageBox(BoxKind::Error,
                                QStringLiteral("The recording ended with an error; the file "
                                               "keeps what was written.\n\n") +
                                    stopped.subject() + QStringLiteral(": ") + stopped.reason());
        return false;
    }
    const RecordingStation station = hooks_.station ? hooks_.station() : RecordingStation{};
    // An input that could not be armed before (not connected, no sound server) may be back:
    // armed now, it keeps the pre-roll again once this recording ends.
    if (!recorder_.armed() && settings_.preroll > 0) arm();
    if (Result started = start(station); !started) {
        dialogs_.messageBox(BoxKind::Error, StartFailure(started));
        return false;
    }
    scheduled_ = false;
    return true;
}

Result RecordingControl::start(const RecordingStation& station, Recorder::Preroll preroll) {
    if (Result started = recorder_.start(station, clock_.now().toUTC(), preroll); !started)
        return started;
    startUtc_ = recorder_.firstSampleUtc();
    path_ = recorder_.path();
    cued_ = station;
    cueWarned_ = false;
    tick_.start();
    if (hooks_.changed) hooks_.changed();
    return {};
}

Result RecordingControl::stop() {
    Result stopped = recorder_.stop();
    scheduled_ = false;
    afterStop();
    return stopped;
}

void RecordingControl::afterStop() {
    startUtc_ = QDateTime();
    path_.clear();
    if (pending_) {
        settings_ = *pending_;
        pending_.reset();
        arm();
        return;
    }
    // The input may have gone with the recording (no pre-roll, or the device vanished).
    if (!recorder_.armed()) tick_.stop();
    if (hooks_.changed) hooks_.changed();
}

void RecordingControl::ended(const Result& why) {
    const bool wasRecording = !path_.isEmpty();
    scheduled_ = false;
    // Without the input the pre-roll is gone until the input is armed again (the settings
    // dialog's OK arms it).
    if (!recorder_.armed()) armProblem_ = why.subject() + QStringLiteral(": ") + why.reason();
    if (wasRecording) {
        afterStop();
    } else {
        tick_.stop();
        if (hooks_.changed) hooks_.changed();
    }
    // The input is looked for until it is back.
    watchInput();
    // The message waits until the input's call that brought the end has returned, so that its
    // box does not run inside the sound input's own handler.
    QString text = why.subject() + QStringLiteral(":\n") + why.reason();
    if (!recorder_.armed() && !wasRecording && settings_.preroll > 0)
        text += QStringLiteral(
            "\nThe seconds before a recording are no longer kept; Record starts the input "
            "again.");
    QMetaObject::invokeMethod(
        this, [this, text] { dialogs_.messageBox(BoxKind::Error, text); }, Qt::QueuedConnection);
}

void RecordingControl::tick() {
    if (!recorder_.recording() && !recorder_.armed()) tick_.stop();
    if (hooks_.changed) hooks_.changed();
}

bool RecordingControl::sameTuning(const RecordingStation& a, const RecordingStation& b) const {
    return a.kHz == b.kHz && a.mode == b.mode && a.passband == b.passband;
}

void RecordingControl::panelRefreshed() {
    if (!recorder_.recording() || !hooks_.station) return;
    const RecordingStation now = hooks_.station();
    if (sameTuning(now, cued_)) return;
    cued_ = now;
    Result cue = recorder_.retuned(now);
    // The sound goes on being recorded; only the cue list is short of this line. Said once a
    // recording, and after the tune's own call: a sweep's steps must not each raise a box.
    if (cue || cueWarned_) return;
    cueWarned_ = true;
    const QString text = QStringLiteral(
                             "The recording goes on, but its list of tunes could not "
                             "be written.\n\n") +
                         cue.subject() + QStringLiteral(": ") + cue.reason();
    QMetaObject::invokeMethod(
        this, [this, text] { dialogs_.messageBox(BoxKind::Warning, text); }, Qt::QueuedConnection);
}

RecordingLamp RecordingControl::lamp() const {
    RecordingLamp lamp;
    lamp.recording = recorder_.recording();
    lamp.armed = recorder_.armed();
    lamp.elapsedSeconds = lamp.recording ? recorder_.elapsedSeconds() : 0;
    lamp.prerollSeconds = lamp.armed ? recorder_.prerollSeconds() : 0;
    lamp.prerollMax = settings_.preroll;
    lamp.level = lamp.armed || lamp.recording ? recorder_.level() : 0;
    lamp.path = path_;
    if (!lamp.armed && settings_.preroll > 0) lamp.armProblem = armProblem_;
    return lamp;
}

Result RecordingControl::startScheduled(const RecordingRequest& request) {
    if (recorder_.recording()) {
        // A recording by hand (or an earlier scheduled one) gives way; what it holds is kept.
        if (Result stopped = stop(); !stopped)
            dialogs_.messageBox(BoxKind::Error,
                                QStringLiteral("The recording ended with an error; the file "
                                               "keeps what was written.\n\n") +
                                    stopped.subject() + QStringLiteral(": ") + stopped.reason());
    }
    if (!hooks_.tune)
        return Result::Failure(request.name, QStringLiteral("The receiver cannot be tuned."));
    // The receiver is tuned only for a recording that can begin: a missing input or a full
    // disk leaves it where the listener had it.
    if (Result ready = recorder_.ready(); !ready) return ready;
    if (Result tuned = hooks_.tune(request); !tuned) {
        recorder_.releaseInput();
        return tuned;
    }
    RecordingStation station = hooks_.station ? hooks_.station() : RecordingStation{};
    if (station.title.isEmpty()) station.title = request.name;
    // Scheduled already when the lamp's hook hears of the start. A scheduled recording begins
    // at its start on its own frequency: the seconds before it were heard on another.
    scheduled_ = true;
    if (Result started = start(station, Recorder::Preroll::Drop); !started) {
        scheduled_ = false;
        return started;
    }
    return {};
}

Result RecordingControl::stopScheduled() {
    if (!scheduledRunning()) return {};
    return stop();
}

QString RecordingControl::runningPath() const {
    if (!recorder_.recording()) return {};
    return QFileInfo(path_).absoluteFilePath();
}

QDateTime RecordingControl::runningStartUtc() const {
    if (!recorder_.recording()) return {};
    return startUtc_;
}

QString RecordingControl::folder() const {
    return QDir(settings_.folder).absolutePath();
}

}  // namespace orvane
