#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

// Capacities of the schedule database; the tables are allocated for them once and never grow.
inline constexpr int kMaxRecords = 9999;
inline constexpr int kMaxStations = 999;
// Every station name is exactly this many characters, blank-padded.
inline constexpr int kStationNameLength = 25;
// Start groups: 0..23 the hours, 24 the 24-hour records, 25 the utility records.
inline constexpr int kGroupCount = 26;
inline constexpr int kAllDayGroup = 24;
inline constexpr int kUtilityGroup = 25;
// The start value of a 24-hour record; a start above it marks a utility record.
inline constexpr int kAllDayStart = 2400;

using StationNameBytes = std::array<char, kStationNameLength>;
using TargetBytes = std::array<char, 2>;

// The frequency records as parallel columns, numbered from 1 (entry 0 is unused).
struct ScheduleTable {
    ScheduleTable();

    std::vector<qint16> start;      // HHMM, 2400 for a 24-hour record, >2400 utility code
    std::vector<qint16> end;        // HHMM, 0 for a 24-hour record, utility code
    std::vector<quint8> days;       // bit 0 Sunday .. bit 6 Saturday; 0 = every day
    std::vector<qint16> station;    // 1-based number into the station table
    std::vector<double> frequency;  // kHz
    std::vector<TargetBytes> target;
    std::vector<char> heard;  // 'T' when marked as heard
};

// The station names, numbered from 1 (entry 0 is unused).
struct StationTable {
    StationTable();
    std::vector<StationNameBytes> names;
};

// The first record of each start group; group g (g < 25) is entries g .. entry g+1 - 1, the
// utility group runs from its entry to the record count. An empty group's block is empty.
using HourIndex = std::array<int, kGroupCount>;

// The whole schedule database in memory: the tables, the counts in use and the changed flag.
// Owned by the caller and handed by reference; a count of 0 records means "not loaded".
struct ScheduleDatabase {
    ScheduleTable records;
    StationTable stations;
    HourIndex hourIndex{};
    int RecordCount = 0;
    int StationCount = 0;
    bool DatabaseChanged = false;

    bool loaded() const { return RecordCount > 0; }
    // Exchanges every table and count with other (no copying of the columns).
    void swap(ScheduleDatabase& other) noexcept;
};

// The start group of a start value: the hour for times, 24 for 2400, 25 above 2400.
inline int StartGroup(int start) {
    return start <= kAllDayStart ? start / 100 : kUtilityGroup;
}

// Rebuilds the hour index from the records' order (see HourIndex).
void BuildHourIndex(ScheduleDatabase& db);

// The station name of a record as its 25 bytes; blanks when the record or its station number
// is outside the tables.
const StationNameBytes& StationNameOf(const ScheduleDatabase& db, int record);
// The 25-character name of a record's station.
QString StationName(const ScheduleDatabase& db, int record);
// The station name text of a station number (25 characters, blanks when out of range).
QString StationNameText(const ScheduleDatabase& db, int station);
// Stores name (cut or blank-padded to 25 characters) as station n.
void SetStationName(ScheduleDatabase& db, int station, const QString& name);

bool IsAllDayRecord(const ScheduleDatabase& db, int record);
bool IsUtilityRecord(const ScheduleDatabase& db, int record);
// The four code characters of a utility record (low and high byte of start, then of end).
QString UtilityCode(const ScheduleDatabase& db, int record);
// Packs four code characters (Latin-1, blank-padded) into a start and an end value.
void PackUtilityCode(const QString& code, qint16& start, qint16& end);

// The record's time text: "HHMMHHMM", "24hr    " or "Util" + code; with dash a "-" after the
// fourth character.
QString RecordTimeText(const ScheduleDatabase& db, int record, bool dash);

// True when both databases hold the same records, stations, index and counts (frequencies
// compared bit for bit); the changed flag is not compared.
bool SameTables(const ScheduleDatabase& a, const ScheduleDatabase& b);

}  // namespace orvane
