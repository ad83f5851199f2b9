#pragma once

#include <QList>
#include <QString>

namespace orvane {

// A device the Options dialog offers for a port.
struct SerialDeviceChoice {
    QString path;         // "/dev/ttyUSB0", "sim:r8a"
    QString description;  // what the system says of it, or of the simulated receiver
};

// The serial ports the system reports (ttyS, ttyUSB, ttyACM ...) with their descriptions, then
// the two simulated receivers.
QList<SerialDeviceChoice> SerialDeviceChoices();

// Why the device cannot be used, as a sentence that names it and says what to do; empty when
// nothing is known against it (the simulated receivers never have a problem).
QString DeviceProblem(const QString& device);
// The same for a device that exists and may be opened, but whose opening failed.
QString DeviceBusyText(const QString& device);

}  // namespace orvane
