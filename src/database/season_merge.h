#pragma once

#include "database/eibi_import.h"
#include "schedule/schedule_tables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

// The copy of what the last import wrote, kept beside the database in the same layouts.
inline constexpr char kScheduleSnapshotName[] = "SWBCGIDE.IMP";
inline constexpr char kStationsSnapshotName[] = "STATIONS.IMP";

// Two records are the same broadcast when their stations match, their frequencies are this
// close (kHz) and they start at the same time.
inline constexpr double kSameBroadcastKHz = 0.1;

// One record with its station's name instead of its number, so that it can be looked for in
// another database.
struct SeasonRecord {
    QByteArray station;  // the 25 name bytes
    double kHz = 0.0;
    qint16 start = 0;
    qint16 end = 0;
    quint8 days = 0;
    TargetBytes target{' ', ' '};
    char heard = 'F';

    bool operator==(const SeasonRecord&) const = default;
    // Same station, start and a frequency within kSameBroadcastKHz.
    bool sameBroadcast(const SeasonRecord& other) const;
    // Frequency, time and station as the report shows them.
    QString text() const;
};

// Record r of db as a season record.
SeasonRecord SeasonRecordOf(const ScheduleDatabase& db, int r);

// What the listener did to the database since the import that wrote the snapshot.
struct ListenerEdits {
    std::vector<SeasonRecord> added;
    std::vector<std::pair<SeasonRecord, SeasonRecord>> changed;  // before, after
    std::vector<SeasonRecord> deleted;
    std::vector<std::pair<QByteArray, QByteArray>> renamed;  // old name, new name
    bool empty() const {
        return added.empty() && changed.empty() && deleted.empty() && renamed.empty();
    }
};

// The listener's edits: the difference between the database and the snapshot of the import it
// came from. Stations keep their numbers while a listener edits (new ones are appended), so a
// station whose name differs under the same number was renamed; records are compared under the
// snapshot's names. A record equal in every field is untouched; one that is the same broadcast
// as a snapshot record left over is changed; the rest of the database's records were added and
// the rest of the snapshot's deleted.
ListenerEdits DiffAgainstSnapshot(const ScheduleDatabase& db, const ScheduleDatabase& snapshot);

// An edit that found no place in the new season, and why.
struct UnplacedEdit {
    QString what;
    QString reason;
};

// What carrying the listener's edits into a new season did.
struct SeasonMergeReport {
    int seasonAdded = 0;    // records of the new season that the old one did not have
    int seasonRemoved = 0;  // records of the old season that the new one no longer has
    int changed = 0;        // listener's changes (heard marks included) put on new records
    int keptAdded = 0;      // listener's own records kept
    int alreadyThere = 0;   // listener's records the new season now has itself
    int keptDeleted = 0;    // listener's deletions that removed a record of the new season
    int deletedGone = 0;    // listener's deletions the new season does not have anyway
    int renamed = 0;        // station names the listener fixed, given to the new season
    std::vector<UnplacedEdit> unplaced;
};

// Carries edits into season (a clean import), in place: a change goes to the new record of
// the same broadcast (only the fields the listener changed); a deletion removes it; a renamed
// station is renamed; an added record is added unless the new season has the same broadcast.
// The records are put back in the database order. Whatever finds no record or no room is
// listed in report.unplaced.
void ApplyListenerEdits(const ListenerEdits& edits, ScheduleDatabase& season,
                        SeasonMergeReport& report);

// The record and station room the listener's added records need beyond what the new season
// already has and less the records the listener deleted from it, so that the import can leave
// it (the listener's own records come first).
void RoomForListenerRecords(const ListenerEdits& edits, const ScheduleDatabase& season,
                            int& records, int& stations);

// Counts the season's own differences (by broadcast) between the old snapshot and the new import.
void CountSeasonDifferences(const ScheduleDatabase& snapshot, const ScheduleDatabase& season,
                            SeasonMergeReport& report);

// The report's lines: the counts, then each unplaced edit with its reason.
QStringList SeasonMergeLines(const SeasonMergeReport& report);

// The whole import of a new season: imports csv with the selection; with current and snapshot
// given, carries the listener's edits into it, importing again with less room when the
// listener's records need it. clean gets the import as it came (the next snapshot), merged the
// database to write. Fails with a message when the text holds no schedule.
Result ImportSeason(const QByteArray& csv, const EibiSelection& selection,
                    const ScheduleDatabase* current, const ScheduleDatabase* snapshot,
                    ScheduleDatabase& clean, ScheduleDatabase& merged, EibiImportSummary& summary,
                    SeasonMergeReport& report);

}  // namespace orvane
