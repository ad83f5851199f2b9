#pragma once

#include "platform/audio_input.h"
#include "platform/result.h"
#include "receiver/receiver_vocabulary.h"
#include "recording/preroll_buffer.h"
#include "recording/sound_file.h"
#include "settings/record_settings.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace orvane {

// What the receiver is tuned to, as a recording names it.
struct RecordingStation {
    double kHz = 0;
    ReceiverMode mode = ReceiverMode::AM;
    Passband passband = Passband::Khz6_0;
    QString title;     // the station on the air from the schedule; empty when none is
    QString receiver;  // the receiver's name ("Drake R8A")
};

// The bytes free on the disk of a folder, or -1 when the system cannot say.
using FreeSpaceProbe = std::function<qint64(const QString& folder)>;
qint64 SystemFreeSpace(const QString& folder);

// The name of a recording that begins at start (UTC) on kHz in format:
// REC-YYYYMMDD-HHMMSS-<kHz>.<ext>; a second file of the same second gets "-2", "-3" ...
QString RecordingFileName(const QDateTime& start, double kHz, SoundFormat format, int copy = 1);
// The cue list beside a recording: the frequency changes with their offsets.
QString CueFileName(const QString& recordingPath);

// Records the sound input to files. Armed (the input running, the pre-roll kept in memory) once
// an input is chosen and the pre-roll is above 0; a start writes the pre-roll first, then what
// comes in, until stop, a full disk or the input going away. Tunes during a recording go to
// the cue list beside the file.
class Recorder final : public AudioReceiver {
public:
    explicit Recorder(AudioInput& input, FreeSpaceProbe freeSpace = SystemFreeSpace);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Takes the settings; with a pre-roll the input starts now and its last seconds are kept.
    // Refused while recording.
    Result arm(const RecordSettings& settings);
    // Stops any recording (its result) and the input, and gives the pre-roll's memory back.
    Result disarm();
    bool armed() const { return input_.running() && prerollCapacity_ > 0; }
    // Seconds of sound the pre-roll holds now.
    double prerollSeconds() const;
    qsizetype prerollBytes() const { return preroll_.bytes(); }

    // Whether a recording could begin now: the settings, the folder, the free space and the
    // input (started here when it is not running; releaseInput() stops it again).
    Result ready();
    // Stops an input ready() started when no pre-roll and no recording needs it.
    void releaseInput();
    // Starts a recording at nowUtc of station, beginning with the pre-roll held; without it
    // (a scheduled start) the file begins at nowUtc and the pre-roll is dropped.
    enum class Preroll { Keep, Drop };
    Result start(const RecordingStation& station, const QDateTime& nowUtc,
                 Preroll preroll = Preroll::Keep);
    // Ends the recording; the file is finished and kept.
    Result stop();
    // The receiver was tuned: a line in the cue list at the offset reached.
    Result retuned(const RecordingStation& station);

    bool recording() const { return file_.isOpen(); }
    QString path() const { return file_.path(); }
    // The UTC time of the running recording's first sample (the pre-roll's start), as its name
    // gives it to the millisecond.
    QDateTime firstSampleUtc() const { return firstSample_; }
    QString cuePath() const { return cues_.fileName(); }
    // Seconds of sound the recording holds, the pre-roll included (some of it may still be on
    // its way to the file).
    double elapsedSeconds() const;
    // The loudest sample of the last block, 0 to 1.
    double level() const { return level_; }

    // Called when a recording or the armed input ends by itself (full disk, input gone, a
    // write that failed): what happened, in words for the listener.
    void setEndedHandler(std::function<void(const Result&)> ended) { ended_ = std::move(ended); }

    void audioArrived(const qint16* samples, qsizetype count) override;
    void audioEnded(const QString& reason) override;

private:
    Result openNewFile(const RecordingStation& station, const QDateTime& firstSample);
    Result writeCue(const RecordingStation& station);
    Result checkFreeSpace() const;
    // Writes up to limit samples of what waits (the pre-roll, then what came meanwhile).
    Result drain(qsizetype limit);
    void endRecording(const Result& why);

    AudioInput& input_;
    FreeSpaceProbe freeSpace_;
    RecordSettings settings_;
    PrerollBuffer preroll_;
    qsizetype prerollCapacity_ = 0;  // samples the pre-roll keeps while armed
    // At a start the pre-roll moves here and goes to the file a second a block, so that the
    // key is answered at once; what comes meanwhile waits in live_ behind it.
    std::vector<qint16> backlog_;
    size_t backlogDone_ = 0;
    std::vector<qint16> live_;
    SoundFileWriter file_;
    QFile cues_;
    qint64 frames_ = 0;  // samples the recording holds, written or waiting
    QDateTime firstSample_;
    qint64 sinceSync_ = 0;
    qint64 sinceSpaceCheck_ = 0;
    double level_ = 0;
    std::function<void(const Result&)> ended_;
};

}  // namespace orvane
