/*
 * Turns a listener's choice of a band-table row, the two VFOs or the memory channels into a
 * SweepPlan of frequencies and a dwell. Band and VFO plans both go through PlanLimits, which
 * checks coverage, step and step count before it builds the list. BandLimits and DefaultStepKhz
 * choose the raster by frequency and by the region that RegionOfUtOffset gives. PlanChannels
 * gathers the programmed memory frequencies instead. Every refusal returns a Result naming
 * kSweepSetting and leaves plan as it was.
 */
#include "bandscan/sweep_plan.h"

#include "memories/memory_entry.h"
#include "memories/memory_table.h"
#include "schedule/band_table.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr double kCoverageLowKhz = 100.0;
constexpr double kCoverageHighKhz = 30000.0;
// Medium wave and long wave end here; shortwave begins.
constexpr double kMediumWaveTopKhz = 1710.0;
constexpr double kLongWaveTopKhz = 300.0;
constexpr double kShortwaveRasterKhz = 5.0;
constexpr double kAmericasRasterKhz = 10.0;
constexpr double kElsewhereRasterKhz = 9.0;
// The medium-wave band outside the Americas.
constexpr double kElsewhereMediumWaveLowKhz = 531.0;
constexpr double kElsewhereMediumWaveHighKhz = 1602.0;
// The time zones of the Americas, in hours from UTC.
constexpr double kAmericasWestOffset = -10.0;
constexpr double kAmericasEastOffset = -2.5;
// The AGC list's rows.
constexpr int kAgcSlow = 1;
constexpr int kBankSize = 10;
// Frequencies closer than this are one step (rounding of a raster's sums).
constexpr double kSameKhz = 1e-6;
// The frequency is set to 10 Hz: an upper edge closer than this to the last whole step is that
// step.
constexpr double kEdgeKhz = 0.005;

const QString kSweepSetting = QStringLiteral("Band scan");

}  // namespace

BroadcastRegion RegionOfUtOffset(double utOffsetHours) {
    return utOffsetHours >= kAmericasWestOffset && utOffsetHours <= kAmericasEastOffset
               ? BroadcastRegion::Americas
               : BroadcastRegion::Elsewhere;
}

int DefaultDwellMs(int agcIndex) {
    return agcIndex == kAgcSlow ? kDwellSlowAgcMs : kDwellFastAgcMs;
}

// Exactly 1710 kHz still takes the medium-wave raster, and exactly 300 kHz takes the region's
// raster, not long wave's.
double DefaultStepKhz(double kHz, BroadcastRegion region) {
    if (kHz > kMediumWaveTopKhz) return kShortwaveRasterKhz;
    if (kHz < kLongWaveTopKhz) return kElsewhereRasterKhz;
    return region == BroadcastRegion::Americas ? kAmericasRasterKhz : kElsewhereRasterKhz;
}

SweepLimits BandLimits(int bandRow, BroadcastRegion region) {
    if (bandRow < 0 || bandRow >= kBandCount) return {};
    const Band& band = BandTable()[std::size_t(bandRow)];
    double low = band.low;
    double high = band.high;
    // The raster comes from the band's lower edge alone.
    const double step = DefaultStepKhz(low, region);
    // Outside the Americas, any band reaching into 300 to 1710 kHz is replaced whole by 531 to
    // 1602 kHz.
    if (low < kMediumWaveTopKhz && high > kLongWaveTopKhz && region == BroadcastRegion::Elsewhere) {
        low = kElsewhereMediumWaveLowKhz;
        high = kElsewhereMediumWaveHighKhz;
    }
    // Example: low 5901 and high 6201 at 5 kHz give 5905 and 6200. An invalid row returns a step
    // of 0, which PlanBand checks for.
    return {std::ceil(low / step) * step, std::floor(high / step) * step, step};
}

Result PlanLimits(double lowKhz, double highKhz, double stepKhz, int dwellMs, SweepPlan& plan) {
    // The negated test also rejects NaN, since its comparisons are all false.
    for (const double edge : {lowKhz, highKhz})
        if (!(edge >= kCoverageLowKhz && edge <= kCoverageHighKhz))
            return Result::Failure(kSweepSetting,
                                   QStringLiteral("%1 kHz is outside the receiver's range: the "
                                                  "limits must lie between 100 and 30000 kHz.")
                                       .arg(QString::number(edge, 'f', 2)));
    if (lowKhz > highKhz) std::swap(lowKhz, highKhz);
    if (!(stepKhz > 0.0))
        return Result::Failure(kSweepSetting, QStringLiteral("The step must be more than 0 kHz."));
    // Whole steps from the lower edge; the upper edge is read too where they stop short of it.
    const double whole = std::floor((highKhz - lowKhz) / stepKhz + kSameKhz);
    const bool shortOfTop = lowKhz + whole * stepKhz < highKhz - kEdgeKhz;
    const double steps = whole + 1 + (shortOfTop ? 1 : 0);
    // steps stays a double, so a huge range with a tiny step is refused before any int conversion.
    if (steps > kMaxSweepSteps)
        return Result::Failure(kSweepSetting,
                               QStringLiteral("That range takes %1 steps; a sweep takes at most "
                                              "%2. Choose a larger step or a smaller range.")
                                   .arg(qint64(steps))
                                   .arg(kMaxSweepSteps));
    SweepPlan made;
    // The dwell is clamped here rather than refused; CheckSweepChoices is where an out-of-range
    // dwell is refused.
    made.dwellMs = std::clamp(dwellMs, kDwellMinMs, kDwellMaxMs);
    made.kHz.reserve(std::size_t(steps));
    for (int n = 0; n <= int(whole); ++n) {
        // Steps counted from the lower edge, so that no error adds up over the range.
        const double kHz = std::round((lowKhz + n * stepKhz) * 1000.0) / 1000.0;
        made.kHz.push_back(std::min(kHz, highKhz));
    }
    if (shortOfTop) made.kHz.push_back(highKhz);
    plan = std::move(made);
    return {};
}

Result CheckSweepChoices(int dwellMs, int passes) {
    if (dwellMs < kDwellMinMs || dwellMs > kDwellMaxMs)
        return Result::Failure(kSweepSetting,
                               QStringLiteral("The dwell must be between %1 and %2 ms.")
                                   .arg(kDwellMinMs)
                                   .arg(kDwellMaxMs));
    // 0 passes is accepted and means until stopped.
    if (passes < 0 || passes > kMaxSweepPasses)
        return Result::Failure(kSweepSetting,
                               QStringLiteral("The passes must be between 1 and %1 (0: until "
                                              "stopped).")
                                   .arg(kMaxSweepPasses));
    return {};
}

Result PlanBand(int bandRow, BroadcastRegion region, double stepKhz, int dwellMs, SweepPlan& plan) {
    const SweepLimits limits = BandLimits(bandRow, region);
    if (limits.stepKhz <= 0.0)
        return Result::Failure(kSweepSetting, QStringLiteral("There is no such band."));
    // A custom step still starts from the band's raster-aligned lower edge.
    return PlanLimits(limits.lowKhz, limits.highKhz, stepKhz > 0.0 ? stepKhz : limits.stepKhz,
                      dwellMs, plan);
}

Result PlanVfos(double vfoAKhz, double vfoBKhz, BroadcastRegion region, double stepKhz, int dwellMs,
                SweepPlan& plan) {
    const double low = std::min(vfoAKhz, vfoBKhz);
    // The raster is chosen by the lower of the two VFOs.
    return PlanLimits(vfoAKhz, vfoBKhz, stepKhz > 0.0 ? stepKhz : DefaultStepKhz(low, region),
                      dwellMs, plan);
}

Result PlanChannels(const MemoryTable& table, const ScanBanks& banks, ReceiverModel model,
                    int dwellMs, SweepPlan& plan) {
    const ReceiverTraits& traits = Traits(model);
    std::vector<double> kHz;
    for (int channel = 0; channel < traits.channelCount; ++channel) {
        // Channels go to banks by tens: channel 23 is in bank 2. Both the receiver's bank count
        // and kScanBankCount bound the index.
        const int bank = channel / kBankSize;
        if (bank >= traits.scanBankCount || bank >= kScanBankCount || !banks[std::size_t(bank)])
            continue;
        if (!table.programmed(channel)) continue;
        const double f = memory_entry::Decode(table.entry(channel)).frequency;
        if (f >= kCoverageLowKhz && f <= kCoverageHighKhz) kHz.push_back(f);
    }
    // Sorting first lets unique merge near-equal frequencies, which are then adjacent.
    std::sort(kHz.begin(), kHz.end());
    kHz.erase(std::unique(kHz.begin(), kHz.end(),
                          [](double a, double b) { return std::abs(a - b) < kSameKhz; }),
              kHz.end());
    if (kHz.empty())
        return Result::Failure(
            kSweepSetting,
            QStringLiteral("No used memory channel in the selected scan banks to sweep."));
    plan.kHz = std::move(kHz);
    plan.dwellMs = std::clamp(dwellMs, kDwellMinMs, kDwellMaxMs);
    return {};
}

}  // namespace orvane
