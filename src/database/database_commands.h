#pragma once

#include "schedule/schedule_file.h"
#include "schedule/schedule_tables.h"

#include <QDateTime>
#include <QString>

namespace orvane {

class Dialogs;
class Profile;
class ProgramStarter;
class ProgressSink;

// What the database commands need of the program around them.
struct DatabaseServices {
    Dialogs& dialogs;
    ProgramStarter& starter;
    const Profile& settings;  // ORVSET.INI
    ProgressSink& progress;
    QString dir = QStringLiteral(".");  // the program's directory (the current one)
};

enum class ReadResult {
    Loaded,           // the files are in the tables
    HandedToUtility,  // SKEDULE.TXT is newer than the last dump: the utility was started (or
                      // reported missing) to rebuild the files; nothing was loaded
    Failed            // nothing changed; the reason was shown
};

// The 32-bit DOS date-and-time stamp of a local date and time (years before 1980 count as 1980).
qint32 DosDateTimeStamp(const QDateTime& local);
// The DOS stamp of a file's last change; 0 when it does not exist.
qint32 FileDosStamp(const QString& path);
// The FD key of [DATABASE] in the settings: the stamp of the last SKEDULE.TXT written.
qint32 StoredDumpStamp(const Profile& settings);

// Loads the database files into db, or hands an edited SKEDULE.TXT to the utility instead.
// The files are read into new tables that replace db's only when the whole load succeeded;
// a failure is reported in an error box and leaves db as it was.
ReadResult ReadDB(ScheduleDatabase& db, DatabaseServices& services);

// File > Open database: asks to save a changed database first (Cancel gives nothing), then
// ReadDB. The caller refreshes the panel afterwards.
enum class OpenResult { Cancelled, Loaded, HandedToUtility, Failed };
OpenResult CMFileOpen(ScheduleDatabase& db, DatabaseServices& services);

// File > Save database: when the database has changed, writes both files (numeric layout) and
// clears DatabaseChanged. False when nothing needed saving or the save failed (reported; the
// old files stay whole and the flag stays set).
bool CMFileSave(ScheduleDatabase& db, DatabaseServices& services);

// Rebuilds the hour index under the progress window ("Reindexing Database").
void Reindex(ScheduleDatabase& db, ProgressSink& progress);

// The main window caption: "Orvane - [SRC]" when SWBCGIDE.SKD and SWBCGIDE.DAT exist in dir,
// else "Orvane - [SKD]" when SWBCGIDE.SRC and SWBCGIDE.DAT exist, else "Orvane".
QString MainCaption(const QString& dir = QStringLiteral("."));

}  // namespace orvane
