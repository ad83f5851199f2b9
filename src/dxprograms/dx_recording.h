#pragma once

#include "dxprograms/dx_programs.h"
#include "recording/recording_schedule.h"

namespace orvane {

struct ScheduleDatabase;

// How long a recording of a DX programme is proposed to last; the file keeps no end.
inline constexpr int kDxRecordingMinutes = 30;

// The recording schedule entry "Record this programme" proposes for a programme row: the days
// it airs and its time (UTC, as the list shows it), half an hour, named "Programme (Station)",
// on the frequency the schedule database has for the station then (none: no frequency, for the
// listener to type in the entry dialog).
RecordingEntry DxRecordingEntry(const DxRow& row, const ScheduleDatabase& db);

}  // namespace orvane
