#pragma once

#include "platform/result.h"
#include "receiver/receiver_vocabulary.h"

#include <QDateTime>
#include <QString>

namespace orvane {

// A recording the recording schedule asks for: where to tune and what to call it.
struct RecordingRequest {
    double kHz = 0;
    ReceiverMode mode = ReceiverMode::AM;
    Passband passband = Passband::Khz6_0;
    QString name;  // the schedule entry's name; the file's title when the schedule has no station
};

// The program's one recording as the windows that start, stop and attach recordings see it.
// The main window keeps the recorder and answers through this; the recording schedule, the
// log entry and the log display never reach the recorder itself.
class RecordingDesk {
public:
    virtual ~RecordingDesk() = default;

    // Tunes to request as a keypad entry does (ending the program's own scan or timer mode),
    // ends a recording made by hand first, and starts recording. A failure (no input, no free
    // space, a receiver that refuses the tune) says why and leaves no recording running.
    [[nodiscard]] virtual Result startScheduled(const RecordingRequest& request) = 0;
    // Ends the recording startScheduled began; the receiver stays where it is. Nothing happens
    // when that recording has already ended or the listener has started another by hand.
    [[nodiscard]] virtual Result stopScheduled() = 0;

    // The recording running now: its file and the UTC time of its first sample (the pre-roll
    // included); an empty path and a null time when none runs.
    virtual QString runningPath() const = 0;
    virtual QDateTime runningStartUtc() const = 0;
    // The folder the recordings are written to, as an absolute path.
    virtual QString folder() const = 0;
};

}  // namespace orvane
