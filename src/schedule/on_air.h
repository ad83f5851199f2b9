#pragma once

#include "schedule/schedule_search.h"
#include "schedule/schedule_tables.h"

namespace orvane {

// The frequency (kHz) in a shortwave broadcast band (120 m to 11 m) of db with the most
// broadcasts on the air at the time now in the panel's station list (all-day and utility
// listings do not count, nor stations between the bands); 0 when nothing is on the air.
// db's hour index must be built.
double BusiestFrequency(const ScheduleDatabase& db, const SearchTime& now);

}  // namespace orvane
