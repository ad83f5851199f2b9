#pragma once

#include "platform/result.h"
#include "receiver/receiver_model.h"
#include "settings/settings.h"

#include <vector>

namespace orvane {

struct MemoryTable;

// Medium-wave broadcasting keeps a 10 kHz raster in the Americas and 9 kHz elsewhere.
enum class BroadcastRegion { Americas, Elsewhere };

// The region of a listener whose local time is utOffsetHours from UTC: the Americas for the
// offsets of their time zones (UTC-10 to UTC-2.5), elsewhere otherwise.
BroadcastRegion RegionOfUtOffset(double utOffsetHours);

// The frequencies a band sweep tunes to, lowest first, and the wait before each reading.
struct SweepPlan {
    std::vector<double> kHz;
    int dwellMs = 0;
};

// The most steps one sweep takes (all of shortwave at a 5 kHz raster).
inline constexpr int kMaxSweepSteps = 6000;

// The wait after tuning before the meter is read. The R8A's synthesizer settles within a few
// tens of milliseconds of a new frequency; its fast AGC takes about a tenth of a second to
// release after a strong carrier, and the status record's meter follows the AGC voltage. 150 ms
// covers both on the neighbouring steps of a strong station, so that a weak one beside it is not
// read at the strong one's level, and keeps the 61 steps of the 49 m band within about 13 s at
// 9600 baud. The slow AGC releases over about a second: a sweep with it waits 600 ms.
inline constexpr int kDwellFastAgcMs = 150;
inline constexpr int kDwellSlowAgcMs = 600;
// The shortest and longest wait the listener may choose.
inline constexpr int kDwellMinMs = 20;
inline constexpr int kDwellMaxMs = 10000;

// The most passes one sweep repeats (0 repeats until stopped).
inline constexpr int kMaxSweepPasses = 9999;
// Refuses, with a message saying the range, a dwell or a pass count the sweep does not take.
Result CheckSweepChoices(int dwellMs, int passes);

// The default wait for the panel's AGC setting (0 off, 1 slow, 2 fast, 3 blank).
int DefaultDwellMs(int agcIndex);

// The raster of broadcasting at kHz: 5 kHz on shortwave, 9 or 10 kHz on medium wave by the
// region, 9 kHz on long wave.
double DefaultStepKhz(double kHz, BroadcastRegion region);

// The edges a sweep of a band-table row covers: the table's edges, on medium wave outside the
// Americas 531 to 1602 kHz, each edge moved onto the band's raster (inwards).
struct SweepLimits {
    double lowKhz = 0.0;
    double highKhz = 0.0;
    double stepKhz = 0.0;
};
SweepLimits BandLimits(int bandRow, BroadcastRegion region);

// A sweep from lowKhz to highKhz (either order) in steps of stepKhz, both edges included (where
// the whole steps stop short of the upper edge, the edge is the last, shorter step). Refused
// with a message when an edge lies outside the receiver's coverage (100 to 30000 kHz, the message
// names it), the step is not positive or the sweep would take more than kMaxSweepSteps steps;
// plan is left as it was then.
Result PlanLimits(double lowKhz, double highKhz, double stepKhz, int dwellMs, SweepPlan& plan);
// A sweep of a band of the band table on its raster (stepKhz 0: the default raster).
Result PlanBand(int bandRow, BroadcastRegion region, double stepKhz, int dwellMs, SweepPlan& plan);
// A sweep between the frequencies of the two VFOs (either order) on the broadcasting raster of
// the lower one (stepKhz 0), or in steps of stepKhz.
Result PlanVfos(double vfoAKhz, double vfoBKhz, BroadcastRegion region, double stepKhz, int dwellMs,
                SweepPlan& plan);
// The frequencies of the used memory channels in the selected scan banks, each once, lowest
// first. Refused when no selected bank holds a used channel.
Result PlanChannels(const MemoryTable& table, const ScanBanks& banks, ReceiverModel model,
                    int dwellMs, SweepPlan& plan);

}  // namespace orvane
