/*
 * Test helper that fills a ScheduleDatabase one record at a time through chained calls, then hands
 * it over with its hour index built. Each add bumps RecordCount and writes the new record's fields
 * at that index in the parallel record arrays, finding or appending its station name. allDay and
 * utility are add with fixed times, days and target. build must come last because it moves the
 * database out, and the builder holds none afterwards.
 */
#pragma once

#include "schedule/schedule_tables.h"

#include <QString>
#include <memory>

namespace orvane::test {

// Builds a small schedule database record by record, in the order given; station numbers are
// given to names as they first appear.
class ScheduleBuilder {
public:
    ScheduleBuilder() : db_(std::make_unique<ScheduleDatabase>()) {}

    ScheduleBuilder& add(int start, int end, quint8 days, const QString& station, double kHz,
                         const char* target = "Eu", bool heard = false) {
        // The count is bumped before use, so the new record's index is the new RecordCount.
        const int n = ++db_->RecordCount;
        auto& t = db_->records;
        t.start[n] = static_cast<qint16>(start);
        t.end[n] = static_cast<qint16>(end);
        t.days[n] = days;
        t.station[n] = static_cast<qint16>(stationNumber(station));
        t.frequency[n] = kHz;
        // target needs at least two characters, and only the first two are stored.
        t.target[n] = {target[0], target[1]};
        // The heard flag is stored as the character 'T' or 'F'.
        t.heard[n] = heard ? 'T' : 'F';
        return *this;
    }
    ScheduleBuilder& allDay(const QString& station, double kHz, bool heard = false) {
        return add(kAllDayStart, 0, 0, station, kHz, "Eu", heard);
    }
    ScheduleBuilder& utility(const QString& code, const QString& station, double kHz,
                             bool heard = false) {
        qint16 start = 0;
        qint16 end = 0;
        // A utility record carries its code in the start and end fields where other records keep
        // times.
        PackUtilityCode(code, start, end);
        return add(start, end, 0, station, kHz, "  ", heard);
    }
    // The finished database, with its hour index.
    std::unique_ptr<ScheduleDatabase> build() {
        BuildHourIndex(*db_);
        // db_ is empty after the move, so the builder must not be used again.
        return std::move(db_);
    }

private:
    int stationNumber(const QString& name) {
        // Names are compared after trimming, so padding in the stored name text does not stop a
        // repeat name from reusing its number.
        for (int s = 1; s <= db_->StationCount; ++s)
            if (StationNameText(*db_, s).trimmed() == name) return s;
        SetStationName(*db_, ++db_->StationCount, name);
        return db_->StationCount;
    }

    std::unique_ptr<ScheduleDatabase> db_;
};

// Day-set bits.
inline constexpr quint8 kSun = 1, kMon = 2, kTue = 4, kWed = 8, kThu = 16, kFri = 32, kSat = 64;

}  // namespace orvane::test
