#pragma once

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "receiver/link_host.h"
#include "receiver/link_state.h"
#include "receiver/panel_state.h"
#include "receiver/port_factory.h"
#include "receiver/receiver_model.h"
#include "settings/settings.h"

#include <QByteArray>
#include <memory>

namespace orvane {

// The serial link to the receiver: opening and closing the port for the model, sending a
// command, reading a reply, and the exchange with its three attempts and recovery.
class SerialLink {
public:
    // The settings are read as they stand at each opening and exchange, so that new options
    // take effect when the link reopens.
    SerialLink(const Settings& settings, LinkState& state, const PanelState& panel,
               PortFactory& ports, Clock& clock, LinkHost& host);
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    const Settings& settings() const { return settings_; }
    // While the program's own scan runs, exchanges leave the cursor alone.
    void setProgramScanning(bool scanning) { programScanning_ = scanning; }
    void setHost(LinkHost& host) { host_ = &host; }

    void OpenLink();
    void CloseLink();
    // Closes the link after the receiver's DSR went away, but keeps the device with its
    // handshake lines dropped so that the poll still sees DSR come back; only the user
    // connects again.
    void CloseLinkWatchingLines();
    // Sends the text (at most 255 characters) by the configured method; 0 or the error code.
    int SendText(const QByteArray& text);
    // Reads up to count characters (after the line pacing unless the receiver scans on its
    // own); count comes back as the number read.
    void ReadReply(QByteArray& reply, int& count, int& error);
    // One exchange: count in = expected reply length (0 = none), out = characters read by the
    // last read. Does nothing at all while the link is down or the port is closed.
    void SendAndReceive(const QByteArray& command, QByteArray& reply, int& count, int& error);
    void DelayMs(int ms) { clock_.sleepMs(ms); }
    bool ReadDSR();
    bool ReadDCD();
    // Expected length of the status record of the chosen model (0 when none is chosen).
    int StatusLength() const { return Traits(settings_.radio).statusLength; }

    const LinkState& state() const { return state_; }
    // The clock's time when the last exchange began (0 before the first).
    qint64 lastExchangeMs() const { return lastExchangeMs_; }
    SerialPort* port() const { return port_.get(); }

private:
    qint64 SendDirect(const QByteArray& text);

    LinkState& state_;
    const PanelState& panel_;
    PortFactory& ports_;
    Clock& clock_;
    LinkHost* host_;
    const Settings& settings_;
    std::unique_ptr<SerialPort> port_;
    int ctsTimeout_ = 0;  // per-character time-out of the Direct method, fixed at opening
    int txDelay_ = 0;     // pause after each character, fixed at opening
    bool programScanning_ = false;
    qint64 lastExchangeMs_ = 0;
};

}  // namespace orvane
