#pragma once

#include "platform/serial_port.h"

#include <QString>
#include <optional>

namespace orvane {

// A pseudo-terminal carries no modem lines. A program that serves a receiver on one (the
// simulator r8sim) publishes the lines the receiver would show - DSR, CTS and the carrier on
// DCD - in a small file named after the terminal, and the serial port reads them from there,
// so that a scan waiting for a carrier works through a pseudo-terminal as on a real cable.
// The files live in a folder of the user's own (mode 0700) and name the serving process: a
// file left behind by a process that has ended, or kept in a folder others can write, is not
// believed.

// The lines file for a device (a pseudo-terminal or a link to one); empty for other devices.
QString PtyLinesFile(const QString& device);

// Writes the lines file for the serving process pid (a temporary file renamed over the old
// one); false with the system's reason in error.
bool PublishPtyLines(const QString& file, const ModemLines& lines, qint64 pid, QString* error);

// The lines published for a pseudo-terminal, or nothing when no live server published them.
std::optional<ModemLines> ReadPtyLines(const QString& file);

// Removes a lines file published by this process.
void RemovePtyLines(const QString& file);

}  // namespace orvane
