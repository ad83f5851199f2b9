#pragma once

#include "platform/profile.h"

#include <QString>

namespace orvane {

// The device behind a port number: key COM1..COM4 of section PORTS, by default /dev/ttyS0 ..
// /dev/ttyS3. "sim:r8" and "sim:r8a" name the built-in receiver simulator. Empty for a port
// number outside 1..4.
QString DevicePathFor(const Profile& settings, int portNumber);

inline constexpr int kPortCount = 4;

// Stores the device of a port number 1..4 in section PORTS; false for another number or when
// the profile refuses the value.
Result WriteDevicePath(Profile& settings, int portNumber, const QString& device);

}  // namespace orvane
