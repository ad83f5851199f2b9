#pragma once

#include "database/eibi_import.h"

#include <QString>
#include <QStringList>

namespace orvane {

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
// old files as they are.
UtilityReport RebuildFromText(const QString& dir, Profile& settings);

// " /i": imports the update file of dir (SW_UPD.DBF or the newest sked-*.csv) with the given
// selection into SWBCGIDE.DAT and STATIONS.DAT; the files it replaces are kept as SWBCGIDE.BAK
// and STATIONS.BAK.
UtilityReport ImportUpdate(const QString& dir, const EibiSelection& selection);

// The listener's import selection kept in section [IMPORT] of the settings (keys BANDS,
// KHZ, TARGETS, LANGUAGES, COUNTRIES, comma lists as the importer's options take them).
bool SelectionFromSettings(const Profile& settings, EibiSelection& selection, QString& error);

// " /u": swaps the active database set (SWBCGIDE.DAT, STATIONS.DAT) with the parked one
// (SWBCGIDE.SKD and STATIONS.SKD, or .SRC). The active files are first linked under the new
// parked names, then the parked files are renamed over the active names, so that at every
// moment both sets are whole on disk. A parked set without its own STATIONS file shares
// STATIONS.DAT.
UtilityReport SwapDatabaseSets(const QString& dir);

// " /r": the whole schedule as one self-contained HTML page with a search box, written to
// SWBCGIDE.HTM beside the database.
UtilityReport PublishSchedule(const QString& dir);
QByteArray ScheduleHtml(const ScheduleDatabase& db);

// " /p station": there is no propagation tool to hand the station to.
UtilityReport PredictionUnavailable(const QString& station);

}  // namespace orvane
