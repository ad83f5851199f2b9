#pragma once

#include "bandscan/band_sweep.h"
#include "schedule/schedule_search.h"
#include "schedule/schedule_tables.h"

#include <QStringList>

#include <vector>

namespace orvane {

// What a mark on the picture says about a step.
enum class StepMark {
    OnAir,              // heard, with the schedule's stations on the air there
    ScheduledNotHeard,  // the schedule has stations on the air there, but no signal
    HeardNotScheduled,  // a peak the schedule has nobody on the air for
};

// A mark on one step of a pass.
struct StepLabel {
    int step = 0;  // index into the pass's readings
    double kHz = 0.0;
    StepMark mark = StepMark::OnAir;
    std::vector<int> records;  // the schedule's records on the air there (none when not scheduled)
    QStringList stations;      // their station names, trimmed, each once
};

// The raw meter level from which a step counts as heard (S3); on the R8, the carrier line.
inline constexpr int kHeardRaw = 31;

// Whether a reading of a pass counts as a signal.
bool Heard(const SweepPass& pass, const SweepReading& reading);
// The steps of a pass that are peaks: heard, and no weaker than either neighbour and stronger
// than at least one (a plateau's first step).
std::vector<int> PeakSteps(const SweepPass& pass);

// The schedule's time of a moment (milliseconds since 1970 UTC): a sweep's time.
SearchTime SearchTimeOfUtc(qint64 utcMs);

// The marks of a pass at the time now: for each step within matchKhz of a frequency with
// stations of the schedule on the air (the panel's search at that frequency), the step is OnAir
// when heard and ScheduledNotHeard when not; each peak with no such station is
// HeardNotScheduled. Steps without a mark are left out. In step order.
std::vector<StepLabel> LabelPass(const ScheduleDatabase& db, const SweepPass& pass,
                                 const SearchTime& now, double matchKhz);

}  // namespace orvane
