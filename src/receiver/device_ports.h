#pragma once

#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/port_factory.h"

#include <map>
#include <memory>

namespace orvane {

class SimSerialPort;

// The ports of the settings file's port map: a serial device (or pseudo-terminal) for each
// COM number, or the built-in simulated receiver for "sim:r8" / "sim:r8a". A simulated
// receiver lives as long as the factory, so that reconnecting finds it as it was left; it
// starts on the frequency of the PORTS key SIMKHZ (kHz) when that is set.
class DevicePortFactory final : public PortFactory {
public:
    DevicePortFactory(const Profile& settings, Clock& clock);
    ~DevicePortFactory() override;

    std::unique_ptr<SerialPort> create(int portNumber) override;

    // The simulated receiver behind "sim:r8" or "sim:r8a" (made on first use).
    SimSerialPort& simulator(const QString& device);
    static bool IsSimulatorDevice(const QString& device);

private:
    const Profile& settings_;
    Clock& clock_;
    std::map<QString, std::unique_ptr<SimSerialPort>> simulators_;
};

}  // namespace orvane
