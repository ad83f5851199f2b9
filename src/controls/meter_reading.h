#pragma once

#include <QString>

namespace orvane {

// What the S-meter reads at a level, in words a screen reader speaks: "off" (-1), "S0" (the
// needle at rest), "S1".."S9", then "S9 plus 12 dB" .. "S9 plus 60 dB"; empty outside -1..14.
QString MeterReading(int level);

// The decibels over S9 a level reads: 0 up to S9, 12 per level above it.
int MeterDecibelsOverS9(int level);

}  // namespace orvane
