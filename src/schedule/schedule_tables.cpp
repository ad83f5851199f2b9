/*
 * Holds the schedule database in fixed-size columns that are allocated once at full capacity and
 * indexed from 1. Here are the table constructors, a swap that exchanges the column buffers
 * without copying, and the hour-index build that turns record order into per-hour blocks. There
 * are also name access that falls back to blanks out of range, packing of utility codes into the
 * start and end fields, and a table comparison. Records and stations are looked up by number, so
 * callers keep RecordCount and StationCount within the allocated sizes.
 */
#include "schedule/schedule_tables.h"

#include "common/time_text.h"

#include <algorithm>
#include <cstring>

namespace orvane {

namespace {

// Built once and returned by reference from StationNameOf, so it must live as long as the program.
const StationNameBytes kBlankName = [] {
    StationNameBytes name;
    name.fill(' ');
    return name;
}();

}  // namespace

// Every column gets kMaxRecords + 1 entries up front, with blank targets and 'F' for unheard.
ScheduleTable::ScheduleTable()
    : start(kMaxRecords + 1, 0),
      end(kMaxRecords + 1, 0),
      days(kMaxRecords + 1, 0),
      station(kMaxRecords + 1, 0),
      frequency(kMaxRecords + 1, 0.0),
      target(kMaxRecords + 1, TargetBytes{' ', ' '}),
      heard(kMaxRecords + 1, 'F') {}

StationTable::StationTable() : names(kMaxStations + 1, kBlankName) {}

// Exchanging each vector swaps its buffer in constant time; the counts and the changed flag go
// along with the tables.
void ScheduleDatabase::swap(ScheduleDatabase& other) noexcept {
    using std::swap;
    swap(records.start, other.records.start);
    swap(records.end, other.records.end);
    swap(records.days, other.records.days);
    swap(records.station, other.records.station);
    swap(records.frequency, other.records.frequency);
    swap(records.target, other.records.target);
    swap(records.heard, other.records.heard);
    swap(stations.names, other.stations.names);
    swap(hourIndex, other.hourIndex);
    swap(RecordCount, other.RecordCount);
    swap(StationCount, other.StationCount);
    swap(DatabaseChanged, other.DatabaseChanged);
}

void BuildHourIndex(ScheduleDatabase& db) {
    // Entry g is the first record whose group is g or later. For records in group order this
    // is the first record of group g, and an empty group gets the entry of the group after it,
    // so its block comes out empty. Out of order records still give blocks inside the table.
    int record = 1;
    for (int g = 0; g < kGroupCount; ++g) {
        while (record <= db.RecordCount && StartGroup(db.records.start[record]) < g) ++record;
        db.hourIndex[g] = record;
    }
}

const StationNameBytes& StationNameOf(const ScheduleDatabase& db, int record) {
    // Both the record number and the station number are range-checked against the counts in use,
    // not the capacities.
    if (record < 1 || record > db.RecordCount) return kBlankName;
    const int station = db.records.station[record];
    if (station < 1 || station > db.StationCount) return kBlankName;
    return db.stations.names[station];
}

QString StationName(const ScheduleDatabase& db, int record) {
    const StationNameBytes& name = StationNameOf(db, record);
    return QString::fromLatin1(name.data(), kStationNameLength);
}

QString StationNameText(const ScheduleDatabase& db, int station) {
    if (station < 1 || station > db.StationCount)
        return QString::fromLatin1(kBlankName.data(), kStationNameLength);
    return QString::fromLatin1(db.stations.names[station].data(), kStationNameLength);
}

void SetStationName(ScheduleDatabase& db, int station, const QString& name) {
    // The bound is the capacity, not StationCount, so a station past the current count can be
    // filled before the count is raised.
    if (station < 1 || station > kMaxStations) return;
    StationNameBytes bytes = kBlankName;
    const QByteArray latin = name.left(kStationNameLength).toLatin1();
    // left(25) and Latin-1's one byte per character keep the copy within 25 bytes; the rest stays
    // blank.
    std::memcpy(bytes.data(), latin.constData(), static_cast<size_t>(latin.size()));
    db.stations.names[station] = bytes;
}

bool IsAllDayRecord(const ScheduleDatabase& db, int record) {
    return db.records.start[record] == kAllDayStart;
}

bool IsUtilityRecord(const ScheduleDatabase& db, int record) {
    return db.records.start[record] > kAllDayStart;
}

QString UtilityCode(const ScheduleDatabase& db, int record) {
    // The cast to unsigned stops a code byte of 0x80 or above from sign-extending. Low byte first:
    // "BCB " packs start as 'B' | 'C' << 8 = 17218, which is above 2400 and so marks a utility
    // record.
    const auto s = static_cast<quint16>(db.records.start[record]);
    const auto e = static_cast<quint16>(db.records.end[record]);
    QString code;
    code += QChar(s & 0xFF);
    code += QChar(s >> 8);
    code += QChar(e & 0xFF);
    code += QChar(e >> 8);
    return code;
}

void PackUtilityCode(const QString& code, qint16& start, qint16& end) {
    // Short codes are padded with blanks to four bytes, the inverse of UtilityCode.
    QByteArray bytes = code.left(4).toLatin1();
    while (bytes.size() < 4) bytes.append(' ');
    const auto byte = [&bytes](int i) { return static_cast<quint8>(bytes[i]); };
    start = static_cast<qint16>(byte(0) | (byte(1) << 8));
    end = static_cast<qint16>(byte(2) | (byte(3) << 8));
}

QString RecordTimeText(const ScheduleDatabase& db, int record, bool dash) {
    return TimeRangeText(db.records.start[record], db.records.end[record], dash);
}

bool SameTables(const ScheduleDatabase& a, const ScheduleDatabase& b) {
    // Only the entries in use are compared; the unused column tails are ignored.
    if (a.RecordCount != b.RecordCount || a.StationCount != b.StationCount) return false;
    if (a.hourIndex != b.hourIndex) return false;
    for (int r = 1; r <= a.RecordCount; ++r) {
        const auto& x = a.records;
        const auto& y = b.records;
        if (x.start[r] != y.start[r] || x.end[r] != y.end[r] || x.days[r] != y.days[r] ||
            x.station[r] != y.station[r] || x.target[r] != y.target[r] ||
            x.heard[r] != y.heard[r] ||
            std::memcmp(&x.frequency[r], &y.frequency[r], sizeof(double)) != 0)
            return false;
    }
    for (int s = 1; s <= a.StationCount; ++s)
        if (a.stations.names[s] != b.stations.names[s]) return false;
    return true;
}

}  // namespace orvane
