#pragma once

#include "schedule/schedule_tables.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace orvane {

class Dialogs;
class FileOps;
class Profile;
class ProgramStarter;
class ProgressSink;
struct PrintRequest;

// What the maintenance commands need of the program around them.
struct MaintenanceServices {
    Dialogs& dialogs;
    ProgramStarter& starter;
    Profile& settings;  // ORVSET.INI: the FD stamp of the last dump
    ProgressSink& progress;
    QString dir = QStringLiteral(".");  // the program's directory (the current one)
    FileOps* fileOps = nullptr;         // the steps of file rewrites; nullptr: the real ones
    // Before an EiBi season is imported: asks which target areas to take and writes them to
    // section [IMPORT] of settings; false when the listener cancelled. Empty: the selection
    // in ORVSET.INI is taken as it is.
    std::function<bool(Profile& settings)> chooseImportSelection = {};
};

// Opens the printer the print dialog chose, as a paged device with the job title set; nothing
// when it cannot be opened. Tests hand out PDF writers.
class PrintDevices {
public:
    virtual ~PrintDevices() = default;
    virtual std::unique_ptr<QPagedPaintDevice> open(const PrintRequest& request,
                                                    const QString& title) = 0;
};

// The propagation prediction tool, reached at its local socket "VaneProp".
class PropagationTool {
public:
    virtual ~PropagationTool() = default;
    virtual bool running() = 0;
    // Sends a command number, with a text for the station command.
    virtual void send(int command, const QString& text) = 0;
};

// The propagation tool over the user's local socket.
class LocalPropagationTool final : public PropagationTool {
public:
    bool running() override;
    void send(int command, const QString& text) override;
};

inline constexpr char kPropagationSocket[] = "VaneProp";
inline constexpr int kPropagationActivate = 109;
inline constexpr int kPropagationStation = 112;
inline constexpr int kHfStationTextLength = 33;
inline constexpr char kImportDbfName[] = "SW_UPD.DBF";

enum class PrintResult {
    Written,   // the lines were written (or nothing matched)
    Declined,  // the user said no (overwrite, save prompt, file or print dialog)
    Failed     // the output could not be written; the reason was shown
};

// Asks to save a changed database before it is handed over ("dumping", "importing", ...):
// false when the user cancelled or the save failed.
bool SaveBeforeHandOver(ScheduleDatabase& db, MaintenanceServices& services, const QString& action);

// The printed schedule of the stations whose name holds name ("*" every record) written to a
// text file: asks before overwriting an existing file, writes through a temporary file in the
// same folder renamed over the old one, and, for "*" into SKEDULE.TXT of the program's
// directory, stores the file's stamp as FD in [DATABASE] of the settings.
PrintResult DoPrintToFile(const ScheduleDatabase& db, MaintenanceServices& services,
                          const QString& name, const QString& path);

// The printed schedule drawn on a paged device in 10-point Courier, one text line per line,
// as many pages as needed. "*" prints nothing on a printer. Returns the number of pages begun
// (0 when nothing was printed).
int PrintScheduleLines(const ScheduleDatabase& db, const QString& name, QPagedPaintDevice& device);

// File > Dump database: save prompt ("dumping"), then the whole database into SKEDULE.TXT.
PrintResult CMAllPrint(ScheduleDatabase& db, MaintenanceServices& services);

// Query > Print station sked...: with toFile the save dialog asks for a "Station" file (*.TXT),
// else the print dialog chooses the printer (or a PDF file); then the trimmed station's
// schedule is written there. A name that matches no station is said so in a box, and nothing
// is asked or written (Declined).
PrintResult CMWhenPrint(const ScheduleDatabase& db, MaintenanceServices& services,
                        const QString& station, bool toFile, PrintDevices& printers);

// The newest EiBi season of a list of file names (sked-a22.csv ...): the latest year, then B
// (winter) after A (summer) of the same year; empty when the list is empty.
QString NewestSeason(const QStringList& names);

// The schedule update that File > Import database hands to the utility: SW_UPD.DBF, else the
// newest EiBi season file "sked-*.csv" of dir (NewestSeason); empty when there is none.
QString FindImportSource(const QString& dir);

// File > Import database: "Nothing to import!" without an update file; else a confirmation
// naming the file, the save prompt ("importing") and the utility with " /i".
bool CMFileImport(ScheduleDatabase& db, MaintenanceServices& services);

// File > Swap database...: with SWBCGIDE.DAT and a parked set (SWBCGIDE.SRC or .SKD) the save
// prompt ("swapping") and the utility with " /u"; otherwise "Nothing to swap!".
bool CMSwapDatabase(ScheduleDatabase& db, MaintenanceServices& services);

// File > Publish database: the save prompt ("publishing") and the utility with " /r".
bool CMFilePublish(ScheduleDatabase& db, MaintenanceServices& services);

// Tools > HF prediction: hands the station text (cut to 33 characters) to the propagation
// tool when it runs (command 109, then 112 with the text), else starts the utility with
// " /p " and the text.
void CMToolsHF(MaintenanceServices& services, const QString& station, PropagationTool& tool);

}  // namespace orvane
