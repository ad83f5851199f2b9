#pragma once

#include "platform/clock.h"
#include "receiver/link_host.h"
#include "receiver/port_factory.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "settings/settings.h"
#include "shell/command_bus.h"
#include "support/fake_serial_port.h"

#include <QList>

namespace orvane::test {

// Hands out FakeSerialPorts and keeps a pointer to the last one for the test to steer.
class FakePortFactory final : public PortFactory {
public:
    std::unique_ptr<SerialPort> create(int portNumber) override {
        if (portNumber < 1 || portNumber > 4) return nullptr;
        auto port = std::make_unique<FakeSerialPort>();
        port->setOpenFails(openFails);
        port->setSetupFails(setupFails);
        port->setLines(lines);
        port->setResponder(responder);
        port->setSetupLog(&setupLog);
        last = port.get();
        return port;
    }
    FakeSerialPort* last = nullptr;
    FakeSerialPort::Responder responder;
    QList<LineSetup> setupLog;  // every port's set-ups, in order
    ModemLines lines;
    bool openFails = false;
    bool setupFails = false;
};

// Records what the link asked of its window.
class RecordingHost final : public LinkHost {
public:
    void BusyCursor(bool on) override { cursor << on; }
    void Beep() override { ++beeps; }
    QList<bool> cursor;
    int beeps = 0;
};

// Records the command numbers sent to the main window.
class RecordingBus final : public CommandBus {
public:
    void Command(int number, qint64) override { commands << number; }
    QList<int> commands;
};

// A serial link on a fake port, with everything a test needs around it.
struct LinkFixture {
    explicit LinkFixture(ReceiverModel model = ReceiverModel::R8A) {
        settings.port = 1;
        settings.radio = model;
        settings.winBuffer = 1;
        settings.antenna = 1;
        ports.responder = [this](const QByteArray& written) { return answer(written); };
    }
    // Answers like a receiver: the short reply of the model, or the status record for "RA".
    QByteArray answer(const QByteArray& written) {
        if (written == "RA\r") return status;
        if (written == " \r") return "\n";
        if (written.startsWith('F') && written.size() >= 8) return "\r\n";  // both models
        return QByteArray("\r\n").right(Traits(settings.radio).shortReply);
    }
    void open() { link.OpenLink(); }

    Settings settings;
    LinkState state;
    PanelState panel;
    FakeClock clock;
    FakePortFactory ports;
    RecordingHost host;
    RecordingBus bus;
    SerialLink link{settings, state, panel, ports, clock, host};
    Receiver receiver{link, panel, clock, bus};
    QByteArray status;
};

}  // namespace orvane::test
