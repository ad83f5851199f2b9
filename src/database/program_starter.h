#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

class Dialogs;

// Starts an outside program without waiting for it (never through a shell).
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // True when the program was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

// Starts programs as detached processes of the system.
class DetachedProgramStarter final : public ProgramStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

// The database utility in the current directory: "./ORVAUX.EXE", or "./orvaux" when only that
// exists; empty when neither does.
QString UtilityProgramPath();

// Starts the database utility with a switch string such as " /t" or " /p " + station (the
// switch and the text after it become separate arguments). When the utility is missing, shows
// "ERROR: ORVAUX.EXE" + CR + "File not found or other error." and returns false.
bool RunUtility(ProgramStarter& starter, Dialogs& dialogs, const QString& switches);

}  // namespace orvane
