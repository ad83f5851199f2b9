#pragma once

#include <algorithm>
#include <array>

namespace orvane {

// Upper bounds of the raw S-meter reading (0..255) for meter levels 0..13; above the last is
// level 14. Levels 1..9 are S1..S9, 10..14 the decibels over S9 up to +60.
inline constexpr std::array<int, 14> kMeterSteps = {1,   21,  30,  42,  56,  74,  94,
                                                    106, 134, 149, 192, 214, 228, 232};
inline constexpr int kMeterTopLevel = 14;
inline constexpr int kMeterRawMax = 255;
// The level of S9 and the decibels each level above it adds (five levels up to +60).
inline constexpr int kMeterS9Level = 9;
inline constexpr int kMeterDbPerLevelOverS9 = 12;

// The whole meter level (0..14) of a raw reading.
constexpr int MeterLevelOfRaw(int raw) {
    int level = 0;
    while (level < kMeterTopLevel && raw > kMeterSteps[std::size_t(level)]) ++level;
    return level;
}

// The meter level of a raw reading as a continuous value on the same 0..14 scale, so that a plot
// shows fading within a level: each step bound lies halfway between its two levels (raw 1 at
// 0.5, raw 232 at 13.5), raw 0 at 0 and raw 255 at 14, linear in between.
constexpr double MeterScaleOfRaw(int raw) {
    const int r = std::clamp(raw, 0, kMeterRawMax);
    int lowRaw = 0;
    double lowScale = 0.0;
    for (std::size_t k = 0; k < kMeterSteps.size(); ++k) {
        const int highRaw = kMeterSteps[k];
        const double highScale = double(k) + 0.5;
        if (r <= highRaw)
            return lowScale + (highScale - lowScale) * (r - lowRaw) / (highRaw - lowRaw);
        lowRaw = highRaw;
        lowScale = highScale;
    }
    return lowScale + (kMeterTopLevel - lowScale) * (r - lowRaw) / (kMeterRawMax - lowRaw);
}

}  // namespace orvane
