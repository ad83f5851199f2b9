/*
 * Merges a freshly imported season schedule with the listener's edits since the last import.
 * ImportSeason imports the season, and DiffAgainstSnapshot compares the current database with the
 * snapshot of that import to find renamed stations and changed, added and deleted records.
 * RoomForListenerRecords measures the room those edits need so the import can be repeated with
 * less room for the season, and CountSeasonDifferences fills the season counts of the report.
 * ApplyListenerEdits writes the edits into a copy of the season and rebuilds its tables in
 * DatabaseOrder. Records match as the same broadcast by station name, start and frequency, through
 * a per-name index and flags that let each record match only once.
 */
#include "database/season_merge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace orvane {

namespace {

// Record numbers of a list of records by station name, for the broadcast look-ups.
using StationIndex = std::map<QByteArray, std::vector<size_t>>;

StationIndex IndexByStation(const std::vector<SeasonRecord>& records) {
    StationIndex index;
    // Positions are pushed in ascending order, so a search returns the earliest matching record.
    for (size_t i = 0; i < records.size(); ++i) index[records[i].station].push_back(i);
    return index;
}

// The first record of the list that is the same broadcast as key and that taken allows.
template <typename Allowed>
std::optional<size_t> FindBroadcast(const std::vector<SeasonRecord>& records,
                                    const StationIndex& index, const SeasonRecord& key,
                                    Allowed taken) {
    // taken filters candidates, for example skipping records an earlier edit already claimed.
    const auto it = index.find(key.station);
    if (it == index.end()) return std::nullopt;
    for (const size_t i : it->second)
        if (taken(i) && records[i].sameBroadcast(key)) return i;
    return std::nullopt;
}

std::vector<SeasonRecord> RecordsOf(const ScheduleDatabase& db) {
    std::vector<SeasonRecord> records;
    records.reserve(static_cast<size_t>(std::max(db.RecordCount, 0)));
    for (int r = 1; r <= db.RecordCount; ++r) records.push_back(SeasonRecordOf(db, r));
    return records;
}

QByteArray NameBytes(const ScheduleDatabase& db, int station) {
    // A station number outside the table gives an all-blank name of full width.
    if (station < 1 || station > db.StationCount) return QByteArray(kStationNameLength, ' ');
    return QByteArray(db.stations.names[station].data(), kStationNameLength);
}

// The utility code characters of a record in the order they read, for the database order.
QByteArray CodeOf(const SeasonRecord& r) {
    // Above kAllDayStart the start and end fields carry four code characters, low byte first;
    // timed and 24-hour records get an empty code, equal among themselves, so their time fields
    // decide.
    if (r.start <= kAllDayStart) return {};
    const auto s = static_cast<quint16>(r.start);
    const auto e = static_cast<quint16>(r.end);
    QByteArray code(4, ' ');
    code[0] = static_cast<char>(s & 0xFF);
    code[1] = static_cast<char>(s >> 8);
    code[2] = static_cast<char>(e & 0xFF);
    code[3] = static_cast<char>(e >> 8);
    return code;
}

// The database order the import writes: by start group, utility code, time, station name,
// days and frequency.
bool DatabaseOrder(const SeasonRecord& a, const SeasonRecord& b) {
    // The start group is compared first, then the code, then the remaining fields in tuple order.
    const int ga = StartGroup(a.start);
    const int gb = StartGroup(b.start);
    if (ga != gb) return ga < gb;
    const QByteArray ca = CodeOf(a);
    const QByteArray cb = CodeOf(b);
    if (ca != cb) return ca < cb;
    return std::tie(a.start, a.end, a.station, a.days, a.kHz) <
           std::tie(b.start, b.end, b.station, b.days, b.kHz);
}

QString NameText(const QByteArray& name) {
    return QString::fromLatin1(name).trimmed();
}

const QString kNoBroadcast = QStringLiteral(
    "the new season has no broadcast of this station on this frequency (within 0.1 kHz) at this "
    "start time");

}  // namespace

bool SeasonRecord::sameBroadcast(const SeasonRecord& other) const {
    // Days and end play no part; the 1e-9 lets a difference of exactly kSameBroadcastKHz still
    // count despite rounding.
    return station == other.station && start == other.start &&
           std::abs(kHz - other.kHz) <= kSameBroadcastKHz + 1e-9;
}

QString SeasonRecord::text() const {
    QString time;
    // A start of 600 and an end of 800 read "0600-0800"; utility records show their code instead.
    if (start > kAllDayStart)
        time = QStringLiteral("Util ") + QString::fromLatin1(CodeOf(*this));
    else if (start == kAllDayStart)
        time = QStringLiteral("24hr");
    else
        time = QStringLiteral("%1-%2")
                   .arg(start, 4, 10, QLatin1Char('0'))
                   .arg(end, 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1 kHz %2 %3")
        .arg(QString::number(kHz, 'f', 2), time, NameText(station));
}

SeasonRecord SeasonRecordOf(const ScheduleDatabase& db, int r) {
    const auto& t = db.records;
    SeasonRecord s;
    s.station = NameBytes(db, t.station[r]);
    s.kHz = t.frequency[r];
    s.start = t.start[r];
    s.end = t.end[r];
    s.days = t.days[r];
    s.target = t.target[r];
    s.heard = t.heard[r];
    return s;
}

ListenerEdits DiffAgainstSnapshot(const ScheduleDatabase& db, const ScheduleDatabase& snapshot) {
    ListenerEdits edits;
    // Renames are found by station number over the numbers both tables have, so stations appended
    // since the snapshot never count as renames.
    const int shared = std::min(db.StationCount, snapshot.StationCount);
    for (int s = 1; s <= shared; ++s) {
        const QByteArray before = NameBytes(snapshot, s);
        const QByteArray now = NameBytes(db, s);
        if (before != now) edits.renamed.emplace_back(before, now);
    }

    // The database's records under the snapshot's names (a renamed station's records are not
    // edits by themselves).
    std::vector<SeasonRecord> current;
    std::vector<QByteArray> currentNames;
    current.reserve(static_cast<size_t>(std::max(db.RecordCount, 0)));
    for (int r = 1; r <= db.RecordCount; ++r) {
        SeasonRecord record = SeasonRecordOf(db, r);
        currentNames.push_back(record.station);
        const int station = db.records.station[r];
        // Comparing under the snapshot's names keeps a renamed station's records matching;
        // currentNames keeps the real names for the edits' after side.
        if (station >= 1 && station <= snapshot.StationCount)
            record.station = NameBytes(snapshot, station);
        current.push_back(record);
    }
    const std::vector<SeasonRecord> old = RecordsOf(snapshot);
    const StationIndex oldIndex = IndexByStation(old);
    std::vector<bool> oldUsed(old.size(), false);

    // First the records equal in every field, so that a changed one never takes the place of
    // an untouched one.
    std::vector<bool> untouched(current.size(), false);
    // An exact match claims the old record first, so a changed record cannot take an untouched
    // one's place.
    for (size_t i = 0; i < current.size(); ++i) {
        const auto it = oldIndex.find(current[i].station);
        if (it == oldIndex.end()) continue;
        for (const size_t j : it->second) {
            if (!oldUsed[j] && old[j] == current[i]) {
                oldUsed[j] = true;
                untouched[i] = true;
                break;
            }
        }
    }
    // A remaining record that is the same broadcast as an unclaimed old one is a change, for
    // example a new heard flag; otherwise it is added. A frequency moved beyond the tolerance thus
    // shows as one deletion plus one addition.
    for (size_t i = 0; i < current.size(); ++i) {
        if (untouched[i]) continue;
        SeasonRecord after = current[i];
        after.station = currentNames[i];
        const auto j =
            FindBroadcast(old, oldIndex, current[i], [&](size_t k) { return !oldUsed[k]; });
        if (j) {
            oldUsed[*j] = true;
            edits.changed.emplace_back(old[*j], after);
        } else {
            edits.added.push_back(after);
        }
    }
    // Old records left unclaimed are the listener's deletions.
    for (size_t j = 0; j < old.size(); ++j)
        if (!oldUsed[j]) edits.deleted.push_back(old[j]);
    return edits;
}

void RoomForListenerRecords(const ListenerEdits& edits, const ScheduleDatabase& season,
                            int& records, int& stations) {
    // records counts added records the season lacks minus season records the listener deleted;
    // stations counts new names only and is never reduced.
    records = 0;
    stations = 0;
    std::vector<SeasonRecord> present = RecordsOf(season);
    // Under the names the listener gave.
    for (SeasonRecord& r : present)
        for (const auto& [from, to] : edits.renamed)
            if (r.station == from) r.station = to;
    const StationIndex index = IndexByStation(present);
    std::set<QByteArray> names;
    for (int s = 1; s <= season.StationCount; ++s) {
        QByteArray name = NameBytes(season, s);
        for (const auto& [from, to] : edits.renamed)
            if (name == from) name = to;
        names.insert(name);
    }
    for (const SeasonRecord& a : edits.added) {
        // An added record the season already has takes no room.
        if (FindBroadcast(present, index, a, [](size_t) { return true; })) continue;
        ++records;
        if (names.insert(a.station).second) ++stations;
    }
    // The season's records the listener deleted make room of their own.
    std::vector<bool> gone(present.size(), false);
    for (const SeasonRecord& d : edits.deleted) {
        SeasonRecord key = d;
        for (const auto& [from, to] : edits.renamed)
            if (key.station == from) key.station = to;
        if (const auto i = FindBroadcast(present, index, key, [&](size_t k) { return !gone[k]; })) {
            gone[*i] = true;
            --records;
        }
    }
    // Deletions can outweigh additions; the count never goes below zero.
    records = std::max(records, 0);
}

void CountSeasonDifferences(const ScheduleDatabase& snapshot, const ScheduleDatabase& season,
                            SeasonMergeReport& report) {
    const std::vector<SeasonRecord> old = RecordsOf(snapshot);
    const std::vector<SeasonRecord> now = RecordsOf(season);
    const StationIndex index = IndexByStation(old);
    std::vector<bool> used(old.size(), false);
    int matched = 0;
    for (const SeasonRecord& r : now) {
        // For example, 10 old records, 12 new and 9 matches give 3 added and 1 removed.
        if (const auto j = FindBroadcast(old, index, r, [&](size_t k) { return !used[k]; })) {
            used[*j] = true;
            ++matched;
        }
    }
    report.seasonAdded = static_cast<int>(now.size()) - matched;
    report.seasonRemoved = static_cast<int>(old.size()) - matched;
}

void ApplyListenerEdits(const ListenerEdits& edits, ScheduleDatabase& season,
                        SeasonMergeReport& report) {
    std::vector<SeasonRecord> records = RecordsOf(season);
    std::vector<bool> removed(records.size(), false);
    std::vector<bool> used(records.size(), false);
    {
        const StationIndex index = IndexByStation(records);
        // A record claimed by a change or removed by a deletion cannot match another edit.
        const auto free = [&](size_t i) { return !used[i] && !removed[i]; };
        for (const auto& [before, after] : edits.changed) {
            const auto i = FindBroadcast(records, index, before, free);
            if (!i) {
                report.unplaced.push_back(
                    {QStringLiteral("changed ") + before.text(), kNoBroadcast});
                continue;
            }
            // Only what the listener changed; the season's own news stays.
            SeasonRecord& r = records[*i];
            // Only fields the listener changed are written, so if only the heard flag changed, a
            // new end time in the season survives.
            if (before.station != after.station) r.station = after.station;
            if (before.kHz != after.kHz) r.kHz = after.kHz;
            if (before.start != after.start) r.start = after.start;
            if (before.end != after.end) r.end = after.end;
            if (before.days != after.days) r.days = after.days;
            if (before.target != after.target) r.target = after.target;
            if (before.heard != after.heard) r.heard = after.heard;
            used[*i] = true;
            ++report.changed;
        }
        for (const SeasonRecord& d : edits.deleted) {
            // A deletion with no matching season record is counted as already gone.
            if (const auto i = FindBroadcast(records, index, d, free)) {
                removed[*i] = true;
                ++report.keptDeleted;
            } else {
                ++report.deletedGone;
            }
        }
    }

    // The station names the listener fixed, kept in their place in the station table.
    for (const auto& [from, to] : edits.renamed) {
        bool found = false;
        for (SeasonRecord& r : records) {
            if (r.station == from) {
                r.station = to;
                found = true;
            }
        }
        bool targetPresent = false;
        for (int s = 1; s <= season.StationCount; ++s)
            if (NameBytes(season, s) == to) targetPresent = true;
        for (int s = 1; s <= season.StationCount; ++s) {
            if (NameBytes(season, s) != from) continue;
            found = true;
            if (!targetPresent) {
                SetStationName(season, s, QString::fromLatin1(to));
                targetPresent = true;
            }
        }
        if (found)
            ++report.renamed;
        else
            report.unplaced.push_back(
                {QStringLiteral("renamed station %1 to %2").arg(NameText(from), NameText(to)),
                 QStringLiteral("the new season has no station of that name")});
    }

    // count is the records that stay, the base for the record limit.
    int count = static_cast<int>(std::count(removed.begin(), removed.end(), false));
    {
        const StationIndex index = IndexByStation(records);
        for (const SeasonRecord& a : edits.added) {
            if (const auto i =
                    FindBroadcast(records, index, a, [&](size_t k) { return !removed[k]; })) {
                // An added record the season has already only passes on a heard mark.
                if (a.heard == 'T') records[*i].heard = 'T';
                ++report.alreadyThere;
                continue;
            }
            if (count >= kMaxRecords) {
                report.unplaced.push_back(
                    {QStringLiteral("added ") + a.text(),
                     QStringLiteral("no room: the database holds %1 records").arg(kMaxRecords)});
                continue;
            }
            records.push_back(a);
            removed.push_back(false);
            ++count;
            ++report.keptAdded;
        }
    }

    // Station numbers: the season's own keep theirs, new names are appended in alphabetical
    // order (so that the same edits give the same numbers every time).
    std::map<QByteArray, int> numbers;
    // Running from the highest number down lets the lowest number win when names repeat.
    for (int s = season.StationCount; s >= 1; --s) numbers[NameBytes(season, s)] = s;
    std::set<QByteArray> newNames;
    for (size_t i = 0; i < records.size(); ++i)
        if (!removed[i] && !numbers.count(records[i].station)) newNames.insert(records[i].station);
    // std::set gives alphabetical order; names past the station limit get no number.
    for (const QByteArray& name : newNames) {
        if (season.StationCount >= kMaxStations) break;
        numbers[name] = ++season.StationCount;
        SetStationName(season, season.StationCount, QString::fromLatin1(name));
    }
    std::vector<SeasonRecord> kept;
    kept.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < records.size(); ++i) {
        if (removed[i]) continue;
        if (!numbers.count(records[i].station)) {
            report.unplaced.push_back(
                {QStringLiteral("record ") + records[i].text(),
                 QStringLiteral("no room: the database holds %1 stations").arg(kMaxStations)});
            // Positions at or past the season's RecordCount are appended added records, so they
            // are taken back out of keptAdded.
            if (i >= static_cast<size_t>(season.RecordCount)) --report.keptAdded;
            continue;
        }
        kept.push_back(records[i]);
    }
    // The stable sort keeps records with equal keys in their current order.
    std::stable_sort(kept.begin(), kept.end(), DatabaseOrder);
    auto& t = season.records;
    season.RecordCount = static_cast<int>(kept.size());
    for (int n = 1; n <= season.RecordCount; ++n) {
        const SeasonRecord& r = kept[static_cast<size_t>(n - 1)];
        t.start[n] = r.start;
        t.end[n] = r.end;
        t.days[n] = r.days;
        t.station[n] = static_cast<qint16>(numbers[r.station]);
        t.frequency[n] = r.kHz;
        t.target[n] = r.target;
        t.heard[n] = r.heard;
    }
    // The hour index is rebuilt after the record table is rewritten.
    BuildHourIndex(season);
    season.DatabaseChanged = true;
}

QStringList SeasonMergeLines(const SeasonMergeReport& r) {
    QStringList lines;
    // Two summary lines always come first, then "none" or one line per unplaced edit.
    lines << QStringLiteral(
                 "New season: %1 records added and %2 removed since the last import (by station, "
                 "frequency and start time).")
                 .arg(r.seasonAdded)
                 .arg(r.seasonRemoved);
    lines << QStringLiteral(
                 "Your edits: %1 changed (heard marks included) carried over, %2 of your own "
                 "records kept (%3 more the new season has itself), %4 deleted records kept "
                 "deleted (%5 more no longer in the schedule), %6 station names kept.")
                 .arg(r.changed)
                 .arg(r.keptAdded)
                 .arg(r.alreadyThere)
                 .arg(r.keptDeleted)
                 .arg(r.deletedGone)
                 .arg(r.renamed);
    if (r.unplaced.empty()) {
        lines << QStringLiteral("Unplaced: none.");
        return lines;
    }
    lines << QStringLiteral("Unplaced: %1 edits found no place in the new season:")
                 .arg(r.unplaced.size());
    for (const UnplacedEdit& u : r.unplaced)
        lines << QStringLiteral("  ") + u.what + QStringLiteral(": ") + u.reason;
    return lines;
}

Result ImportSeason(const QByteArray& csv, const EibiSelection& selection,
                    const ScheduleDatabase* current, const ScheduleDatabase* snapshot,
                    ScheduleDatabase& clean, ScheduleDatabase& merged, EibiImportSummary& summary,
                    SeasonMergeReport& report) {
    // The report is reset, so without a current database or a snapshot every count is zero.
    report = SeasonMergeReport{};
    if (const Result imported = ImportEibi(csv, selection, clean, summary); !imported)
        return imported;
    if (!current || !snapshot) {
        merged = clean;
        return {};
    }
    const ListenerEdits edits = DiffAgainstSnapshot(*current, *snapshot);
    int records = 0;
    int stations = 0;
    RoomForListenerRecords(edits, clean, records, stations);
    // If the edits would overflow, the season is imported again with less room: edits needing 40
    // records cap recordRoom at kMaxRecords - 40.
    if (clean.RecordCount + records > kMaxRecords || clean.StationCount + stations > kMaxStations) {
        // The listener's own records come first: the season gets the room they leave.
        EibiSelection less = selection;
        less.recordRoom = std::min(selection.recordRoom, kMaxRecords - records);
        less.stationRoom = std::min(selection.stationRoom, kMaxStations - stations);
        if (const Result imported = ImportEibi(csv, less, clean, summary); !imported)
            return imported;
    }
    // Counted on the plain season before the edits are applied; the edits go into the merged copy,
    // so clean stays the plain season.
    CountSeasonDifferences(*snapshot, clean, report);
    merged = clean;
    ApplyListenerEdits(edits, merged, report);
    return {};
}

}  // namespace orvane
