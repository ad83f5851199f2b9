#pragma once

#include "platform/result.h"

#include <QString>

#include <optional>

namespace orvane {

class Profile;

// The range choices of the Band Scan window that are not a band of the band table.
inline constexpr char kRangeVfos[] = "VFO";
inline constexpr char kRangeBanks[] = "BANKS";
inline constexpr char kRangeLimits[] = "LIMITS";

// What the Band Scan window keeps between sessions, in section BANDSCAN of the settings file:
// the range chosen (a band's name or one of the words above), the typed limits and step, the
// dwell and the passes. Whatever is missing or does not read is not kept.
struct BandScanChoices {
    QString range;
    std::optional<double> fromKhz;
    std::optional<double> toKhz;
    std::optional<double> stepKhz;
    std::optional<int> dwellMs;
    std::optional<int> passes;
    bool operator==(const BandScanChoices&) const = default;
};

// Reads section BANDSCAN; a value outside what the window takes is left out.
BandScanChoices ReadBandScanChoices(const Profile& profile);
// Writes section BANDSCAN (the values given); the other sections stay as they are.
Result WriteBandScanChoices(Profile& profile, const BandScanChoices& choices);

}  // namespace orvane
