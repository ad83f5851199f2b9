#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvane {

// A sound input the system offers (a line input, a USB sound card, a monitor of an output).
struct AudioDevice {
    QByteArray id;        // the sound server's name for it, kept in the settings
    QString description;  // the name shown to the listener
    bool isDefault = false;
    bool operator==(const AudioDevice&) const = default;
};

// Who takes the sound while an input runs. Calls come on the thread that runs the input's
// events (the program's main thread).
class AudioReceiver {
public:
    virtual ~AudioReceiver() = default;
    // A block of mono 16-bit samples at the rate the input was started with.
    virtual void audioArrived(const qint16* samples, qsizetype count) = 0;
    // The input stopped by itself (the device went away, the sound server ended): why, in
    // words a listener can be shown. No more samples come after it.
    virtual void audioEnded(const QString& reason) = 0;
};

// A sound input as the recorder sees it: chosen by the sound server's name (empty = the
// system's default input), started at a rate in mono 16-bit, stopped. Tests replace it with a
// fake that hands over samples they choose.
class AudioInput {
public:
    virtual ~AudioInput() = default;

    virtual QList<AudioDevice> devices() const = 0;
    // Starts capturing from device into to; a failure (no sound server, no such device, a
    // format the device refuses) says why and starts nothing.
    virtual Result start(const QByteArray& device, int rate, AudioReceiver& to) = 0;
    // Stops capturing; no call reaches the receiver afterwards. Harmless when stopped.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // Blocks of sound the input reports lost since it started (the program was too slow to
    // take them).
    virtual qint64 lostBlocks() const = 0;
};

}  // namespace orvane
