#pragma once

#include "database/eibi_import.h"

#include <QString>
#include <QStringList>

namespace orvane {

class FileOps;
class Profile;

// What one command of the database utility did, for its output and its result window.
struct UtilityReport {
    bool ok = false;
    bool databaseChanged = false;  // SWBCGIDE.DAT / STATIONS.DAT were replaced
    QStringList lines;
};

// The file the publish command writes beside the database.
inline constexpr char kPublishFileName[] = "SWBCGIDE.HTM";

// " /t": rebuilds SWBCGIDE.DAT and STATIONS.DAT of dir from SKEDULE.TXT (the exact inverse of
// the dump), then stores the text's stamp as FD in the settings so that the next load takes
// the rebuilt files. A line that cannot be read is reported with its number and leaves the
// old files as they are. ops, when given, makes the file steps of every command (tests).
UtilityReport RebuildFromText(const QString& dir, Profile& settings, FileOps* ops = nullptr);

// " /i": imports the update file of dir (SW_UPD.DBF or the newest sked-*.csv) with the given
// selection into SWBCGIDE.DAT and STATIONS.DAT; the files it replaces are kept as SWBCGIDE.BAK
// and STATIONS.BAK. The backups and the new set are written in one all-or-nothing step: a
// failure leaves the old database and the old backups as they were.
// The edits the listener made since the last import (the difference between the database and
// the snapshot SWBCGIDE.IMP / STATIONS.IMP that import left) are carried into the new season
// unless keepEdits is false; the report says what was carried and lists what found no place.
UtilityReport ImportUpdate(const QString& dir, const EibiSelection& selection,
                           FileOps* ops = nullptr, bool keepEdits = true);

// Why an import into dir cannot carry the listener's edits into a new season (no snapshot of
// the import the database came from, or a file that cannot be read), as the import's report
// says it; empty when it can, or when dir holds no database to lose.
QString EditsCannotBeKept(const QString& dir);

// The import of one season text (EiBi CSV) into the database of dir, as ImportUpdate does it;
// backup keeps the replaced set as SWBCGIDE.BAK / STATIONS.BAK. sourceName names the text in
// the report.
UtilityReport ImportSeasonFile(const QString& dir, const QByteArray& csv, const QString& sourceName,
                               const EibiSelection& selection, bool keepEdits, bool backup,
                               FileOps* ops = nullptr);

// The listener's import selection kept in section [IMPORT] of the settings (keys BANDS,
// KHZ, TARGETS, LANGUAGES, COUNTRIES, comma lists as the importer's options take them).
// Fails with a message naming the section when a value is not understood.
Result SelectionFromSettings(const Profile& settings, EibiSelection& selection);

// " /u": swaps the active database set (SWBCGIDE.DAT, STATIONS.DAT) with the parked one
// (SWBCGIDE.SKD and STATIONS.SKD, or .SRC). The active set is written under the new parked
// names and the parked set over the active names in one all-or-nothing step; only then are
// the old parked names removed, so that both sets are whole on disk at every moment and a
// failure changes nothing. A parked set without its own STATIONS file shares STATIONS.DAT.
UtilityReport SwapDatabaseSets(const QString& dir, FileOps* ops = nullptr);

// " /r": the whole schedule as one self-contained HTML page with a search box, written to
// SWBCGIDE.HTM beside the database.
UtilityReport PublishSchedule(const QString& dir, FileOps* ops = nullptr);
QByteArray ScheduleHtml(const ScheduleDatabase& db);

// " /p station": there is no propagation tool to hand the station to.
UtilityReport PredictionUnavailable(const QString& station);

}  // namespace orvane
