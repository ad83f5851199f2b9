#pragma once

#include "recording/recording_schedule.h"

#include <QString>

namespace orvane {

struct ScheduleDatabase;

// A recording schedule entry proposed from a frequency record of the schedule database: the
// record's days (every day when it names none), its UTC start and its length, its frequency,
// and the station's name. A 24-hour record proposes 00:00 for a whole day; a utility record,
// which keeps no times, proposes an hour from 00:00 for the listener to set. AM with its
// normal filter: the listener chooses another mode in the entry dialog.
RecordingEntry RecordingEntryOfRecord(const ScheduleDatabase& db, int record);

// The first frequency record of station (its name, blanks around it and letter case aside) on
// the air at minute of the UTC day on at least one of days (bit 0 Sunday); 0 when none is.
int StationRecordAt(const ScheduleDatabase& db, const QString& station, quint8 days, int minute);

}  // namespace orvane
