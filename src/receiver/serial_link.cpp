#include "receiver/serial_link.h"

namespace orvane {

namespace {
constexpr int kMaxText = 255;
constexpr int kAttempts = 3;
const QByteArray kFailedReply(37, ' ');
const QByteArray kRecovery(" \r");
}  // namespace

SerialLink::SerialLink(const Settings& settings, LinkState& state, const PanelState& panel,
                       PortFactory& ports, Clock& clock, LinkHost& host)
    : state_(state),
      panel_(panel),
      ports_(ports),
      clock_(clock),
      host_(&host),
      settings_(settings) {}

SerialLink::~SerialLink() {
    if (port_) port_->close();
}

void SerialLink::OpenLink() {
    if (state_.isOpen() || port_) CloseLink();

    port_ = ports_.create(settings_.port);
    if (!port_) {
        state_.linkDown = 1;
        state_.portHandle = OpenError::BadPort;
        return;
    }
    if (!port_->open()) {
        port_.reset();
        state_.linkDown = 1;
        state_.portHandle = OpenError::Open;
        return;
    }
    state_.portHandle = settings_.port;
    state_.linkDown = ReadDSR() ? 0 : 1;

    // No model chosen yet: there is no line set-up to give, so the link stays down.
    if (settings_.radio == ReceiverModel::None) {
        state_.linkDown = 1;
        return;
    }
    ctsTimeout_ = settings_.rxPace;
    txDelay_ = settings_.txPace;
    if (!port_->setup(Traits(settings_.radio).lineSetup)) {
        state_.linkDown = 1;
        return;
    }
    port_->flush(PortQueue::Transmit);
    port_->flush(PortQueue::Receive);
}

void SerialLink::CloseLink() {
    if (port_) {
        if (!port_->setup(LineSetup::Closing)) state_.linkDown = 1;
        port_->close();
        port_.reset();
    }
    state_.portHandle = -1;
    state_.linkDown = 1;
}

void SerialLink::CloseLinkWatchingLines() {
    if (port_ && !port_->setup(LineSetup::Closing)) state_.linkDown = 1;
    state_.portHandle = -1;
    state_.linkDown = 1;
}

int SerialLink::SendText(const QByteArray& text) {
    if (!port_) return PortError::DeviceGone;
    const QByteArray chars = text.left(kMaxText);
    int error = 0;
    port_->clearBreak();
    qint64 sent = 0;
    if (settings_.winBuffer != 0) {
        sent = port_->write(chars);
    } else {
        sent = SendDirect(chars);
    }
    if (sent <= 0) {
        error = port_->takeError();
        // A send that failed without a driver error still counts as failed.
        if (error == 0 && !chars.isEmpty()) error = PortError::TransmitFull;
    }
    return error;
}

// Writes one character at a time, each only once the previous one has left and the receiver
// asserts CTS, waiting at most the per-character time-out; then pauses TxDelay ms.
qint64 SerialLink::SendDirect(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint64 start = clock_.ticks();
        for (;;) {
            const qint64 waited = clock_.ticks() - start;
            const bool ready = port_->waitForWritten(0) && port_->modemLines().cts;
            if (ready) {
                if (port_->write(text.mid(i, 1)) != 1) return -i;
                port_->waitForWritten(ctsTimeout_ > 0 ? ctsTimeout_ : 1);
                DelayMs(txDelay_);
                break;
            }
            if (waited >= ctsTimeout_) return -i;  // 1 - (i + 1): characters already sent
            clock_.sleepMs(1);
        }
    }
    return text.size();
}

void SerialLink::ReadReply(QByteArray& reply, int& count, int& error) {
    if (!port_) {
        reply.clear();
        count = 0;
        error = PortError::DeviceGone;
        return;
    }
    // The receiver gets up to RXPACE ms to answer; the read ends as soon as the whole reply is
    // there. While it scans on its own it sends by itself, so nothing is awaited.
    if (!panel_.RxScan && count > 0) port_->waitForBytes(count, settings_.rxPace);
    reply.clear();
    error = 0;
    port_->clearBreak();
    const QByteArray got = count > 0 ? port_->read(count) : QByteArray();
    if (!got.isEmpty()) {
        reply = got;
    } else {
        error = port_->takeError();
    }
    count = static_cast<int>(got.size());
}

void SerialLink::SendAndReceive(const QByteArray& command, QByteArray& reply, int& count,
                                int& error) {
    if (state_.portHandle < 0 || state_.linkDown == 1 || !port_) return;
    lastExchangeMs_ = clock_.ticks();
    const bool showBusy = !programScanning_;
    if (showBusy) host_->BusyCursor(true);

    const int expected = count;
    int attempts = 0;
    int got = expected;
    int err = 0;
    bool ok = false;
    do {
        ok = false;
        SendText(command);
        err = 0;
        got = expected;
        if (expected != 0) {
            ReadReply(reply, got, err);
            ok = got == expected && reply.endsWith('\n');
            ++attempts;
        } else {
            ok = true;
        }
        if (!ok) {
            for (int i = 0; i < 2; ++i) {
                SendText(kRecovery);
                int one = 1;
                ReadReply(reply, one, err);
                port_->flush(PortQueue::Transmit);
                port_->flush(PortQueue::Receive);
            }
        }
    } while (!ok && attempts < kAttempts);

    if (!ok) {
        reply = kFailedReply;
        if (panel_.PowerOn) host_->Beep();
    }
    count = got;
    error = err;
    if (showBusy) host_->BusyCursor(false);
}

bool SerialLink::ReadDSR() {
    return port_ ? port_->modemLines().dsr : false;
}

bool SerialLink::ReadDCD() {
    return port_ ? port_->modemLines().dcd : false;
}

}  // namespace orvane
