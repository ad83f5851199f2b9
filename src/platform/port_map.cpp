/*
 * Maps port numbers 1 to kPortCount to device paths kept as COMn keys in section PORTS, reading
 * with a /dev/ttyS default and writing trimmed values through the profile's own checks.
 */
#include "platform/port_map.h"

namespace orvane {

QString DevicePathFor(const Profile& settings, int portNumber) {
    if (portNumber < 1 || portNumber > kPortCount) return {};
    const QString key = QStringLiteral("COM%1").arg(portNumber);
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
    const QString device = settings.readString(QStringLiteral("PORTS"), key, fallback, 256);
    // A key that is present but empty still gives the default device.
    return device.isEmpty() ? fallback : device;
}

Result WriteDevicePath(Profile& settings, int portNumber, const QString& device) {
    if (portNumber < 1 || portNumber > kPortCount)
        return Result::Failure(QStringLiteral("[PORTS] COM%1").arg(portNumber),
                               QStringLiteral("there is no such port"));
    return settings.writeString(QStringLiteral("PORTS"), QStringLiteral("COM%1").arg(portNumber),
                                device.trimmed());
}

}  // namespace orvane
