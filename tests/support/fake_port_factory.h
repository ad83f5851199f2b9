#pragma once

#include "receiver/port_factory.h"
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

}  // namespace orvane::test
