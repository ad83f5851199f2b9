#pragma once

#include <QString>

namespace orvane {

// Frequency display units.
inline constexpr int kUnitKHz = 1;
inline constexpr int kUnitMHz = 2;
// Above this many kHz a frequency is shown in MHz.
inline constexpr double kUnitBoundaryKHz = 30000.0;

// The unit's name: "kHz" for unit 1, "MHz" for unit 2.
QString UnitName(int unit);

// A frequency text, 8 characters wide, and the unit it is written in.
struct FreqDisplay {
    QString text;
    int unit = kUnitKHz;
};

// kHz with 2 decimals up to 30000 kHz, MHz with 4 decimals above.
FreqDisplay FreqText(double kHz);
// Unit 1: kHz with 2 decimals; any other unit: MHz with 5 decimals (4 above 30000 kHz).
QString FreqTextInUnit(double kHz, int unit);
// A frequency given in MHz: kHz with 2 decimals below 30 MHz, MHz with 4 decimals from 30 on.
FreqDisplay MegahertzText(double MHz);

}  // namespace orvane
