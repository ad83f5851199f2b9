#pragma once

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "receiver/link_guard.h"
#include "receiver/link_host.h"
#include "receiver/link_settings.h"
#include "receiver/link_state.h"
#include "receiver/link_trace.h"
#include "receiver/panel_state.h"
#include "receiver/port_factory.h"
#include "receiver/receiver_model.h"

#include <QByteArray>
#include <memory>

namespace orvane {

// What one read or one exchange with the receiver gave.
struct ExchangeResult {
    QByteArray reply;      // the characters read; 37 blanks after a failed exchange
    int count = 0;         // characters the last read returned
    int error = 0;         // 0 or the port's error code of the last read
    bool ok = false;       // the reply had the expected length and ended in a line feed
    bool skipped = false;  // the link was down or the port closed: nothing was sent or read
};

// The serial link to the receiver: opening and closing the port for the model, sending a
// command, reading a reply, and the exchange with its three attempts and recovery.
class SerialLink {
public:
    // The settings are read as they stand at each opening and exchange, so that new options
    // take effect when the link reopens.
    SerialLink(const LinkSettings& settings, LinkState& state, const PanelState& panel,
               PortFactory& ports, Clock& clock, LinkHost& host);
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    const LinkSettings& settings() const { return settings_; }
    // While the program's own scan runs, the busy link leaves the cursor alone.
    void setProgramScanning(bool scanning) { guard_.setQuiet(scanning); }
    void setHost(LinkHost& host) { host_ = &host; }
    // The link's busy state: every exchange holds it, and so does each run of them.
    LinkGuard& guard() { return guard_; }
    const LinkGuard& guard() const { return guard_; }
    // Writes every command, reply, time-out and retry to the trace from now on; nullptr stops.
    void setTrace(LinkTrace* trace) { trace_ = trace; }

    void OpenLink();
    void CloseLink();
    // Closes the link after the receiver's DSR went away, but keeps the device with its
    // handshake lines dropped so that the poll still sees DSR come back; only the user
    // connects again.
    void CloseLinkWatchingLines();
    // Sends the text (at most 255 characters) by the configured method; 0 or the error code.
    int SendText(const QByteArray& text);
    // Reads up to count characters (after the line pacing unless the receiver scans on its
    // own); ok when exactly count arrived.
    ExchangeResult ReadReply(int count);
    // One exchange expecting a reply of that many characters (0 = none), with up to three
    // attempts and the recovery between them. Does nothing at all (skipped) while the link is
    // down or the port is closed.
    ExchangeResult SendAndReceive(const QByteArray& command, int expected);
    void DelayMs(int ms) { clock_.sleepMs(ms); }
    bool ReadDSR();
    bool ReadDCD();
    // Expected length of the status record of the chosen model (0 when none is chosen).
    int StatusLength() const { return Traits(settings_.radio).statusLength; }

    const LinkState& state() const { return state_; }
    // True when no exchange can reach the receiver any more: the port is gone (the device was
    // unplugged), closed, or the link is down. One exchange that timed out is not enough.
    bool LinkLost() const;
    // The clock's time when the last exchange began (0 before the first).
    qint64 lastExchangeMs() const { return lastExchangeMs_; }
    SerialPort* port() const { return port_.get(); }

private:
    // Opens the port for the model; what came of it, in words for the trace.
    const char* OpenPort();
    qint64 SendDirect(const QByteArray& text);

    LinkState& state_;
    const PanelState& panel_;
    PortFactory& ports_;
    Clock& clock_;
    LinkHost* host_;
    const LinkSettings& settings_;
    std::unique_ptr<SerialPort> port_;
    int ctsTimeout_ = 0;  // per-character time-out of the Direct method, fixed at opening
    int txDelay_ = 0;     // pause after each character, fixed at opening
    LinkGuard guard_;
    qint64 lastExchangeMs_ = 0;
    bool deviceGone_ = false;     // an exchange since the last opening met a vanished device
    LinkTrace* trace_ = nullptr;  // off unless set: no tracing work at all
};

}  // namespace orvane
