#pragma once

#include "platform/program_start.h"

#include <QString>

namespace orvane {

class Dialogs;

// The database utility in the current directory: "./ORVAUX.EXE", or "./orvaux" when only that
// exists; else the orvaux installed beside this program; empty when there is none.
QString UtilityProgramPath();

// Starts the database utility with a switch string such as " /t" or " /p " + station (the
// switch and the text after it become separate arguments), without waiting for it. When the
// utility is missing, shows "ERROR: ORVAUX.EXE" + CR + "File not found or other error." and
// returns false.
bool RunUtility(ProgramStarter& starter, Dialogs& dialogs, const QString& switches);

}  // namespace orvane
