#pragma once

#include <QString>

namespace orvane {

// The unit a frequency is shown in.
enum class FrequencyUnit { KHz, MHz };
// Above this many kHz a frequency is shown in MHz.
inline constexpr double kUnitBoundaryKHz = 30000.0;

// The unit's name: "kHz" or "MHz".
QString UnitName(FrequencyUnit unit);

// A frequency text, 8 characters wide, and the unit it is written in.
struct FreqDisplay {
    QString text;
    FrequencyUnit unit = FrequencyUnit::KHz;
};

// kHz with 2 decimals up to 30000 kHz, MHz with 4 decimals above.
FreqDisplay FreqText(double kHz);
// kHz with 2 decimals, or MHz with 5 decimals (4 above 30000 kHz).
QString FreqTextInUnit(double kHz, FrequencyUnit unit);
// A frequency given in MHz: kHz with 2 decimals below 30 MHz, MHz with 4 decimals from 30 on.
FreqDisplay MegahertzText(double MHz);

}  // namespace orvane
