#include "controls/meter_reading.h"

#include "controls/meter_frames.h"

namespace orvane {

namespace {

// The S-units the scale marks, and the decibels each level over S9 adds (five levels to +60).
constexpr int kS9Level = 9;
constexpr int kDecibelsPerLevelOverS9 = 12;

}  // namespace

int MeterDecibelsOverS9(int level) {
    return level > kS9Level ? (level - kS9Level) * kDecibelsPerLevelOverS9 : 0;
}

QString MeterReading(int level) {
    if (level < kMeterLevelOff || level > kMeterLevelMax) return {};
    if (level == kMeterLevelOff) return QStringLiteral("off");
    if (level <= kS9Level) return QStringLiteral("S") + QString::number(level);
    return QStringLiteral("S9 plus %1 dB").arg(MeterDecibelsOverS9(level));
}

}  // namespace orvane
