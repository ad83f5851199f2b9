/*
 * Turns schedule records into recording proposals and finds a station's record on the air at a
 * given moment. Both functions read start and end as hhmm values through MinuteOfHhmm. Both treat
 * a days value of 0 as every day, and both use record numbers from 1 to RecordCount.
 */
#include "database/station_recording.h"

#include "schedule/schedule_tables.h"

#include <cmath>

namespace orvane {

namespace {

constexpr int kUtilityProposalMinutes = 60;
constexpr double kKhzScale = 100.0;  // entries keep kHz to 10 Hz

int MinuteOfHhmm(int hhmm) {
    // Hours wrap at 24 and minutes at 60: 2330 gives 23*60+30 = 1410, 2400 gives 0, and 1275 gives
    // 12*60+15 = 735.
    return (hhmm / 100) % 24 * 60 + hhmm % 100 % 60;
}

}  // namespace

RecordingEntry RecordingEntryOfRecord(const ScheduleDatabase& db, int record) {
    RecordingEntry e;
    if (record <= 0 || record > db.RecordCount) return e;
    const ScheduleTable& t = db.records;
    e.days = t.days[record] & kEveryDay;
    if (e.days == 0) e.days = kEveryDay;
    // Rounds to 10 Hz: 6070.004 becomes 607000.4, then 607000, then 6070.00.
    e.kHz = std::round(t.frequency[record] * kKhzScale) / kKhzScale;
    e.mode = ReceiverMode::AM;
    e.passband = Words(e.mode).filters[0];
    e.name = StationName(db, record).trimmed().left(kRecordingNameLength);
    if (IsUtilityRecord(db, record)) {
        e.durationMinutes = kUtilityProposalMinutes;
    } else if (IsAllDayRecord(db, record)) {
        e.durationMinutes = kMinutesPerDay;
    } else {
        e.startMinute = MinuteOfHhmm(t.start[record]);
        const int end = MinuteOfHhmm(t.end[record]);
        // Adding a whole day handles spans past midnight. With start 2300 (1380) and end 0100
        // (60), (60-1380+1440)%1440 gives 120. Equal times give 0, which is taken as a whole day.
        const int length = (end - e.startMinute + kMinutesPerDay) % kMinutesPerDay;
        e.durationMinutes = length == 0 ? kMinutesPerDay : length;
    }
    return e;
}

int StationRecordAt(const ScheduleDatabase& db, const QString& station, quint8 days, int minute) {
    const QString wanted = station.trimmed();
    if (wanted.isEmpty()) return 0;
    for (int r = 1; r <= db.RecordCount; ++r) {
        if (IsUtilityRecord(db, r)) continue;
        if (StationName(db, r).trimmed().compare(wanted, Qt::CaseInsensitive) != 0) continue;
        const quint8 recordDays = db.records.days[r] & kEveryDay;
        // A record with no days set matches whatever days are asked for.
        if (recordDays != 0 && (recordDays & days) == 0) continue;
        if (IsAllDayRecord(db, r)) return r;
        const int start = MinuteOfHhmm(db.records.start[r]);
        const int end = MinuteOfHhmm(db.records.end[r]);
        const bool onAir =
            start < end ? minute >= start && minute < end : minute >= start || minute < end;
        if (onAir) return r;
    }
    return 0;
}

}  // namespace orvane
