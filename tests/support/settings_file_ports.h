#pragma once

#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "settings/settings.h"

namespace orvane::test {

// The ports of the port map in the settings file of the current directory, made as main()
// makes them: a test that runs the program's records on the simulated receiver (or on r8sim's
// pseudo-terminal) holds one and hands the factory to ProgramState.
struct SettingsFilePorts {
    explicit SettingsFilePorts(Clock& clock) : factory(portMap, clock) {}

    const FileProfile portMap{QString::fromLatin1(kSettingsFileName)};
    DevicePortFactory factory;
};

}  // namespace orvane::test
