#pragma once

#include <QString>

namespace orvane {

// The version of the Orvane programs, one record for every program of the package: the
// panel's About box and banner, and each program's --version line.
QString ProgramVersion();

// The line a program prints for --version: "NAME (Orvane) VERSION".
QString VersionLine(const QString& program);

}  // namespace orvane
