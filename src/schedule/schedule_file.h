#pragma once

#include "platform/file_replace.h"
#include "schedule/schedule_tables.h"

#include <QByteArray>
#include <QString>

namespace orvane {

class ProgressSink;

inline constexpr int kScheduleRecordSize = 16;
inline constexpr char kScheduleFileName[] = "SWBCGIDE.DAT";
inline constexpr char kStationsFileName[] = "STATIONS.DAT";

// The two record layouts of SWBCGIDE.DAT.
enum class ScheduleLayout {
    Numeric,  // binary times and a 6-byte real frequency; the layout written
    TextTime  // times as text ("Util", "24hr" or HHMM digits) and whole kHz; read only
};

// The layout of a schedule file from its first record: text-time only when the first four bytes
// are "Util", "24hr" or four ASCII digits. A numeric record never starts so, since its start is
// a 16-bit value up to 2400 (high byte 0..9) or a utility code at the end of the file.
ScheduleLayout DetectLayout(const QByteArray& firstBytes);

// Stores one 16-byte record of the given layout as record n of db.
void DecodeScheduleRecord(const char* bytes, ScheduleLayout layout, ScheduleDatabase& db, int n);
// Record n of db in the numeric layout.
void EncodeScheduleRecord(const ScheduleDatabase& db, int n, char* bytes);

// What a load found besides its result.
struct LoadReport {
    ScheduleLayout layout = ScheduleLayout::Numeric;
    int badStationRecords = 0;  // records naming a station outside 1..StationCount
    int firstBadStationRecord = 0;
    int recordsOutOfOrder = 0;  // records whose start group is below the one before
};

// Loads SWBCGIDE.DAT and STATIONS.DAT of dir into db (whose previous contents are replaced) and
// builds the hour index; DatabaseChanged is set for a text-time file. On failure the result's
// reason is the message to show; db may then hold part of the files and is to be thrown away.
// Progress messages go to progress (the window is shown and closed by the caller).
Result LoadDatabaseFiles(const QString& dir, ScheduleDatabase& db, ProgressSink& progress,
                         LoadReport& report);

// The same load from another pair of files of dir in the same layouts (the import's snapshot).
Result LoadDatabaseFilePair(const QString& dir, const char* scheduleName, const char* stationsName,
                            ScheduleDatabase& db, ProgressSink& progress, LoadReport& report);

// The bytes of SWBCGIDE.DAT (numeric layout) and STATIONS.DAT for db.
void EncodeDatabaseFiles(const ScheduleDatabase& db, QByteArray& recordBytes, QByteArray& nameBytes,
                         ProgressSink& progress);
void EncodeDatabaseFiles(const ScheduleDatabase& db, QByteArray& recordBytes,
                         QByteArray& nameBytes);

// Writes db to SWBCGIDE.DAT and STATIONS.DAT of dir in the numeric layout, through temporary
// files renamed over the old ones once both are written; a failure leaves the old files whole
// and names the file, its reason the error box text. ops, when given, makes the file steps
// (tests).
// The files of alongside (e.g. backups of the old set) are replaced in the same all-or-nothing
// step, before the database files.
Result SaveDatabaseFiles(const QString& dir, const ScheduleDatabase& db, ProgressSink& progress,
                         FileOps* ops = nullptr, const QList<FileContents>& alongside = {});

// The count right-aligned in 4 characters, as the progress messages show it.
QString CountText(int count);

}  // namespace orvane
