#pragma once

#include "schedule/schedule_search.h"
#include "schedule/schedule_tables.h"

#include <vector>

namespace orvane {

// The frequency (kHz) in a shortwave broadcast band (120 m to 11 m) of db with the most
// broadcasts on the air at the time now in the panel's station list (all-day and utility
// listings do not count, nor stations between the bands); 0 when nothing is on the air.
// db's hour index must be built.
double BusiestFrequency(const ScheduleDatabase& db, const SearchTime& now);

// A frequency with broadcasts on the air and how many.
struct OnAirFrequency {
    double kHz = 0.0;
    int broadcasts = 0;
};

// Every frequency in a shortwave broadcast band of db with broadcasts on the air at the time now
// (counted as BusiestFrequency counts them), lowest first. db's hour index must be built.
std::vector<OnAirFrequency> FrequenciesOnAir(const ScheduleDatabase& db, const SearchTime& now);

}  // namespace orvane
