/*
 * Lists the serial ports the system reports, plus two simulated entries, for the options dialog.
 * It also turns a device path into a sentence the user can act on when the path is unset, missing
 * or not permitted. DeviceProblem checks only what the file system tells before opening.
 * DeviceBusyText covers an open that failed afterwards.
 */
#include "platform/serial_devices.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <unistd.h>

namespace orvane {

QList<SerialDeviceChoice> SerialDeviceChoices() {
    QList<SerialDeviceChoice> choices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        QString description = port.description();
        // The manufacturer is put in front only when the description does not already contain it,
        // so it is never doubled.
        if (!port.manufacturer().isEmpty() && !description.contains(port.manufacturer()))
            description = port.manufacturer() + QLatin1Char(' ') + description;
        choices.append({port.systemLocation(), description.trimmed()});
    }
    choices.append({QStringLiteral("sim:r8"), QStringLiteral("Simulated Drake R8")});
    choices.append({QStringLiteral("sim:r8a"), QStringLiteral("Simulated Drake R8A")});
    return choices;
}

QString DeviceProblem(const QString& device) {
    const QString path = device.trimmed();
    // Simulated devices pass before the empty test and have no file to check.
    if (path.startsWith(QLatin1String("sim:"))) return {};
    if (path.isEmpty())
        return QStringLiteral(
            "No device is set for the serial port. Choose one on the Comms page of Tools > "
            "Options.");
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral(
                   "The device %1 does not exist. Check that the receiver's cable or USB "
                   "adapter is plugged in, or choose another device on the Comms page of "
                   "Tools > Options.")
            .arg(path);
    }
    // access() tests read and write permission together on the path in the file system's encoding.
    const QByteArray local = QFile::encodeName(path);
    if (::access(local.constData(), R_OK | W_OK) != 0) {
        return QStringLiteral(
                   "You have no permission to open %1. Add your user to the group that owns "
                   "it (usually 'dialout': sudo adduser $USER dialout), then log out and in "
                   "again.")
            .arg(path);
    }
    return {};
}

QString DeviceBusyText(const QString& device) {
    return QStringLiteral(
               "The device %1 could not be opened. Another program may be using it: close "
               "that program, or choose another device on the Comms page of Tools > Options.")
        .arg(device.trimmed());
}

}  // namespace orvane
