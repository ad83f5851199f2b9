/*
 * Turns a programme row into a proposed recording entry in AM, using the first filter Words gives
 * for that mode.
 */
#include "dxprograms/dx_recording.h"

#include "database/station_recording.h"

namespace orvane {

RecordingEntry DxRecordingEntry(const DxRow& row, const ScheduleDatabase& db) {
    const DxEditRecord record = DxRecordOfRow(row);
    const int hhmm = record.time.toInt();
    RecordingEntry e;
    e.days = row.days & kEveryDay;
    // "2530" gives (25 % 24) * 60 + 30 = 90; an hour past 23 or minutes past 59 wrap round.
    e.startMinute = (hhmm / 100) % 24 * 60 + hhmm % 100 % 60;
    e.durationMinutes = kDxRecordingMinutes;
    e.mode = ReceiverMode::AM;
    e.passband = Words(e.mode).filters[0];
    e.name = (record.programme + QStringLiteral(" (") + record.station + QLatin1Char(')'))
                 .left(kRecordingNameLength);
    if (const int r = StationRecordAt(db, record.station, e.days, e.startMinute))
        e.kHz = RecordingEntryOfRecord(db, r).kHz;
    return e;
}

}  // namespace orvane
