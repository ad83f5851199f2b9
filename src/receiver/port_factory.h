#pragma once

#include "platform/serial_port.h"

#include <memory>

namespace orvane {

// Makes the port behind a port number (COM1..COM4), or nothing when there is none.
class PortFactory {
public:
    virtual ~PortFactory() = default;
    virtual std::unique_ptr<SerialPort> create(int portNumber) = 0;
};

}  // namespace orvane
