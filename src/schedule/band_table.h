#pragma once

#include <QString>

#include <array>
#include <optional>

namespace orvane {

// One shortwave broadcast band: its 4-character name field and its edges in kHz (both included).
struct Band {
    const char* name;
    int low;
    int high;
};

inline constexpr int kBandCount = 16;

// The broadcast bands from long wave up to 11 m, lowest first.
const std::array<Band, kBandCount>& BandTable();

// The row of the first band whose edges hold f (kHz, edges included), or nothing when f lies in no
// band.
std::optional<int> BandOf(double f);

// The 4-character name field of a band row (" 31m"); empty for a row outside the table.
QString BandName(int row);

// The 21-character display text of a band row: TAB name TAB "|" TAB low TAB "-" TAB high, the
// edges right-aligned in 5 characters; empty for a row outside the table.
QString BandRowText(int row);

}  // namespace orvane
