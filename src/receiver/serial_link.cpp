/*
 * Drives the receiver's serial port and keeps the shared LinkState in step: portHandle holds the
 * COM number or an OpenError code, and linkDown holds 0 or 1. OpenLink opens the port through the
 * factory and applies the model's line set-up. SendText writes a command either through the port's
 * own buffered write or one character at a time under CTS handshake. ReadReply waits for a reply
 * of a fixed length and reads it. SendAndReceive joins the two under the LinkGuard busy state,
 * with retries and a recovery sequence, and it runs only while a port is held, portHandle is not
 * negative and linkDown is 0.
 */
#include "receiver/serial_link.h"

namespace orvane {

namespace {
// Text longer than this is cut to this length before it is sent.
constexpr int kMaxSentText = 255;
constexpr int kAttempts = 3;
// The reply handed to the caller once every attempt has failed, in place of what the receiver
// would have sent.
const QByteArray kFailedReply(37, ' ');
// Sent twice after each failed attempt, and each time one character is read back and both queues
// are emptied.
const QByteArray kRecovery(" \r");
}  // namespace

// Only references are kept, so the settings, state, panel, factory and clock must outlive the
// link; the host alone can be replaced later through setHost.
SerialLink::SerialLink(const LinkSettings& settings, LinkState& state, const PanelState& panel,
                       PortFactory& ports, Clock& clock, LinkHost& host)
    : state_(state),
      panel_(panel),
      ports_(ports),
      clock_(clock),
      host_(&host),
      settings_(settings) {
    // The wait cursor follows the busy state.
    QObject::connect(&guard_, &LinkGuard::cursorChanged, &guard_,
                     [this](bool shown) { host_->BusyCursor(shown); });
}

SerialLink::~SerialLink() {
    // Only the device is closed here; the shared state is left as it stands.
    if (port_) port_->close();
}

void SerialLink::OpenLink() {
    const char* outcome = OpenPort();
    if (trace_) {
        // With no model chosen, the trace says "no model" instead of the model's name.
        const ReceiverTraits& traits = Traits(settings_.radio);
        trace_->Event("open", "COM" + QByteArray::number(settings_.port) + ", " +
                                  (traits.model == ReceiverModel::None ? "no model" : traits.name) +
                                  ": " + outcome);
    }
}

const char* SerialLink::OpenPort() {
    // Any port still held is closed first, so the old device is released before the factory
    // creates the new one.
    if (state_.isOpen() || port_) CloseLink();

    // Cleared so that LinkLost reports only what happened since this opening.
    deviceGone_ = false;
    port_ = ports_.create(settings_.port);
    if (!port_) {
        state_.linkDown = 1;
        state_.portHandle = OpenError::BadPort;
        return "no such port";
    }
    if (!port_->open()) {
        port_.reset();
        state_.linkDown = 1;
        state_.portHandle = OpenError::Open;
        return "the device would not open";
    }
    // From here portHandle holds the COM number even when the link stays down below, so a later
    // CloseLink is still needed to release the port.
    state_.portHandle = settings_.port;
    const bool dsr = ReadDSR();
    // DSR alone decides whether the link counts as up at this point; the checks below can still
    // take it down.
    state_.linkDown = dsr ? 0 : 1;

    // No model chosen yet: there is no line set-up to give, so the link stays down.
    if (settings_.radio == ReceiverModel::None) {
        state_.linkDown = 1;
        return "link down, no receiver model chosen";
    }
    // The pacing is copied now, so SendDirect keeps these values until the next opening even if
    // the settings change.
    ctsTimeout_ = settings_.rxPace;
    txDelay_ = settings_.txPace;
    if (!port_->setup(Traits(settings_.radio).lineSetup)) {
        state_.linkDown = 1;
        return "link down, line set-up refused";
    }
    // Both queues are emptied so that stale bytes are not read as the first reply.
    port_->flush(PortQueue::Transmit);
    port_->flush(PortQueue::Receive);
    return dsr ? "link up" : "link down, no DSR";
}

void SerialLink::CloseLink() {
    if (trace_ && port_) trace_->Event("close", "COM" + QByteArray::number(settings_.port));
    if (port_) {
        // If the closing line set-up fails, this only marks the link down, and the lines below
        // mark it down anyway.
        if (!port_->setup(LineSetup::Closing)) state_.linkDown = 1;
        port_->close();
        port_.reset();
    }
    // A handle of -1 makes SendAndReceive skip every exchange until the link is opened again.
    state_.portHandle = -1;
    state_.linkDown = 1;
}

void SerialLink::CloseLinkWatchingLines() {
    if (trace_ && port_) trace_->Event("close", "DSR lost; the lines are still watched");
    // Unlike CloseLink, the port stays open and held, so ReadDSR can still poll the lines. Only
    // the state reads as closed, and that alone makes SendAndReceive skip.
    if (port_ && !port_->setup(LineSetup::Closing)) state_.linkDown = 1;
    state_.portHandle = -1;
    state_.linkDown = 1;
}

int SerialLink::SendText(const QByteArray& text) {
    if (!port_) return PortError::DeviceGone;
    const QByteArray chars = text.left(kMaxSentText);
    int error = 0;
    // Any break condition is cleared before writing.
    port_->clearBreak();
    qint64 sent = 0;
    // A nonzero winBuffer selects the port's buffered write, and zero selects the paced
    // SendDirect.
    if (settings_.winBuffer != 0) {
        sent = port_->write(chars);
    } else {
        sent = SendDirect(chars);
    }
    // SendDirect returns minus the number of characters already sent when it stalls. A stall at
    // the fourth character gives -3, and a stall at the first gives 0, so both end up here.
    if (sent <= 0) {
        error = port_->takeError();
        // Remembered so that LinkLost reports the device as lost even after the call returns.
        if (error & PortError::DeviceGone) deviceGone_ = true;
        // A send that failed without a driver error still counts as failed.
        if (error == 0 && !chars.isEmpty()) error = PortError::TransmitFull;
        if (trace_ && error != 0) trace_->SendError(error);
    }
    return error;
}

// Writes one character at a time, each only once the previous one has left and the receiver
// asserts CTS, waiting at most the per-character time-out; then pauses TxDelay ms.
qint64 SerialLink::SendDirect(const QByteArray& text) {
    // Each character gets its own wait, measured from the moment its turn begins.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint64 start = clock_.ticks();
        for (;;) {
            const qint64 waited = clock_.ticks() - start;
            // The port must be ready and the receiver must assert CTS before the character goes
            // out.
            const bool ready = port_->waitForWritten(0) && port_->modemLines().cts;
            if (ready) {
                if (port_->write(text.mid(i, 1)) != 1) return -i;
                // The wait is at least 1 ms, even when the time-out is set to zero.
                port_->waitForWritten(ctsTimeout_ > 0 ? ctsTimeout_ : 1);
                DelayMs(txDelay_);
                break;
            }
            // With a time-out of 0, the first check that finds the port or CTS not ready ends the
            // send.
            if (waited >= ctsTimeout_) return -i;  // 1 - (i + 1): characters already sent
            // The port and CTS are polled every millisecond until they are ready or the time-out
            // runs out.
            clock_.sleepMs(1);
        }
    }
    return text.size();
}

ExchangeResult SerialLink::ReadReply(int count) {
    ExchangeResult result;
    if (!port_) {
        result.error = PortError::DeviceGone;
        return result;
    }
    // The receiver gets up to RXPACE ms to answer; the read ends as soon as the whole reply is
    // there. While it scans on its own it sends by itself, so nothing is awaited.
    if (!panel_.RxScan && count > 0) port_->waitForBytes(count, settings_.rxPace);
    port_->clearBreak();
    // A count of 0 reads nothing, which leaves the reply empty and takes the port's error.
    const QByteArray got = count > 0 ? port_->read(count) : QByteArray();
    // Only an empty read fetches the port error. A short but non-empty read keeps error 0 and
    // shows up only through count and ok.
    if (!got.isEmpty()) {
        result.reply = got;
    } else {
        result.error = port_->takeError();
        if (result.error & PortError::DeviceGone) deviceGone_ = true;
    }
    result.count = static_cast<int>(got.size());
    result.ok = result.count == count;
    if (trace_) {
        if (!got.isEmpty()) trace_->Reply(got);
        if (!result.ok) trace_->TimeOut(result.count, count);
    }
    return result;
}

bool SerialLink::LinkLost() const {
    // All of these conditions are checked on every call, so an unplugged device or a closed link
    // is seen at once.
    return !port_ || !port_->isOpen() || !state_.isUp() || deviceGone_;
}

ExchangeResult SerialLink::SendAndReceive(const QByteArray& command, int expected) {
    if (state_.portHandle < 0 || state_.linkDown == 1 || !port_) {
        ExchangeResult skipped;
        skipped.skipped = true;
        return skipped;
    }
    // The start time is stamped only for exchanges that are actually attempted, not for skipped
    // ones.
    lastExchangeMs_ = clock_.ticks();
    // The busy state is held across every attempt and recovery, and it is released when the
    // function returns.
    const LinkBusy busy(guard_, LinkUse::Exchange);

    ExchangeResult result;
    int attempts = 0;
    do {
        if (trace_) {
            if (attempts > 0) trace_->Retry(attempts + 1, kAttempts);
            trace_->Command(command);
        }
        // The send error is not checked here; a failed send shows up as a missing or wrong reply
        // below.
        SendText(command);
        if (expected != 0) {
            result = ReadReply(expected);
            // This is stricter than ReadReply: the reply must also end in a line feed. A reply of
            // the right length that ends in CR still fails.
            result.ok = result.count == expected && result.reply.endsWith('\n');
            // Attempts are counted only when a reply is expected. A command without a reply is
            // always ok, so it makes exactly one pass.
            ++attempts;
        } else {
            result = ExchangeResult{};
            result.ok = true;
        }
        if (!result.ok) {
            // Recovery: a blank and CR, one character read back, both queues emptied; twice.
            for (int i = 0; i < 2; ++i) {
                if (trace_) trace_->Recovery(kRecovery);
                SendText(kRecovery);
                // The error of the recovery read replaces the error of the attempt. Each of these
                // reads can wait up to RXPACE ms, so three failed attempts add six such reads.
                result.error = ReadReply(1).error;
                port_->flush(PortQueue::Transmit);
                port_->flush(PortQueue::Receive);
            }
        }
    } while (!result.ok && attempts < kAttempts);

    // The receiver is asked to beep only while the panel shows it powered on.
    if (!result.ok) {
        if (trace_) trace_->Failed(attempts);
        result.reply = kFailedReply;
        if (panel_.PowerOn) host_->Beep();
    }
    return result;
}

bool SerialLink::ReadDSR() {
    // Without a port, DSR reads as absent.
    return port_ ? port_->modemLines().dsr : false;
}

bool SerialLink::ReadDCD() {
    return port_ ? port_->modemLines().dcd : false;
}

}  // namespace orvane
