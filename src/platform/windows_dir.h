#pragma once

#include <QString>

namespace orvane {

// The folder that stands for the Windows directory (WIN.INI, SYSTEM.INI): $WINDIR when set,
// else the Wine prefix's drive_c/windows ($WINEPREFIX, default ~/.wine) when it exists, else
// the current directory.
QString WindowsDirectory();

}  // namespace orvane
