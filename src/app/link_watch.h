#pragma once

#include <QString>

#include <optional>

namespace orvane {

class Clock;
class Receiver;
class SerialLink;
struct PanelState;

// What is known of a link that is not up, as LinkDownReason reads it.
struct LinkFacts {
    QString device;         // the port's device ("/dev/ttyUSB0", "sim:r8a")
    bool opened = false;    // the device opened
    QString deviceProblem;  // DeviceProblem(device): missing, no permission
    bool modelChosen = true;
    QString modelName;       // "Drake R8A"
    QString otherModelName;  // "Drake R8"
    bool dsr = true;
    int answered = -1;  // characters of the status record that came back; -1 = not asked
    int expected = 0;   // its length for the chosen model
};

// Why the link is down, as a sentence that names the device and says what to do; empty when
// the facts show nothing wrong.
QString LinkDownReason(const LinkFacts& facts);

// Gathers the facts of the link as it stands: with the port open, the model chosen and DSR
// present, the status record is asked for once directly on the port (waiting at most waitMs
// for it). Call it between exchanges only.
LinkFacts ExamineLink(SerialLink& link, const QString& device, int waitMs = 500);

// The "why is the link down" hint of the Comms indicator and the one message after a start.
class LinkWatch {
public:
    // The reason to show as the indicator's hint (empty while the link is up).
    const QString& hint() const { return hint_; }
    // Takes the reason found after an opening or a failed exchange. Returns the text of a
    // message for the first failure since the start, once.
    std::optional<QString> update(const QString& reason);

private:
    QString hint_;
    bool told_ = false;
};

// The live S-meter: reads the status every 500 ms while nothing else goes over the link, so
// that the meter follows a fading signal. Any exchange restarts the wait.
class LiveMeter {
public:
    static constexpr int kIntervalMs = 500;

    // True when a read is due now: on, the link up, the power on, neither the receiver nor the
    // program scanning, and 500 ms since the last exchange began.
    static bool due(qint64 nowMs, qint64 lastExchangeMs, bool on, bool linkUp,
                    const PanelState& panel, bool programScanning);
    // Reads the status when due; true when the panel state took a new record.
    static bool tick(Receiver& receiver, Clock& clock, bool on, bool programScanning);
};

}  // namespace orvane
