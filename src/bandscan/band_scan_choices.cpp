/*
 * Reads and writes the Band Scan window's kept choices in section BANDSCAN of a Profile.
 * ReadBandScanChoices turns each key into an optional value and leaves a key out when it is
 * missing, does not parse, or falls outside the range it accepts. WriteBandScanChoices always
 * writes the range word and writes each other value only when it is set.
 */
#include "bandscan/band_scan_choices.h"

#include "bandscan/sweep_plan.h"
#include "platform/profile.h"

namespace orvane {

namespace {

constexpr char kChoicesSection[] = "BANDSCAN";
constexpr double kChoiceLowestKhz = 100.0;
constexpr double kChoiceHighestKhz = 30000.0;
constexpr int kChoiceDecimals = 2;

// Accepts only a positive number no higher than 30000 kHz; NaN fails the !(kHz > 0.0) test and is
// left out. The 100 kHz floor is applied by the caller to FROM and TO only, so a STEP of 0.5 kHz
// still reads.
std::optional<double> ReadKhz(const Profile& profile, const char* key) {
    const std::optional<QString> text =
        profile.readValue(QLatin1String(kChoicesSection), QLatin1String(key));
    if (!text) return std::nullopt;
    bool ok = false;
    const double kHz = text->trimmed().toDouble(&ok);
    if (!ok || !(kHz > 0.0) || kHz > kChoiceHighestKhz) return std::nullopt;
    return kHz;
}

std::optional<int> ReadWhole(const Profile& profile, const char* key, int low, int high) {
    const std::optional<QString> text =
        profile.readValue(QLatin1String(kChoicesSection), QLatin1String(key));
    if (!text) return std::nullopt;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

BandScanChoices ReadBandScanChoices(const Profile& profile) {
    BandScanChoices c;
    c.range =
        profile.readString(QLatin1String(kChoicesSection), QStringLiteral("RANGE"), {}).trimmed();
    c.fromKhz = ReadKhz(profile, "FROM");
    c.toKhz = ReadKhz(profile, "TO");
    if (c.fromKhz && *c.fromKhz < kChoiceLowestKhz) c.fromKhz.reset();
    if (c.toKhz && *c.toKhz < kChoiceLowestKhz) c.toKhz.reset();
    c.stepKhz = ReadKhz(profile, "STEP");
    c.dwellMs = ReadWhole(profile, "DWELL", kDwellMinMs, kDwellMaxMs);
    c.passes = ReadWhole(profile, "PASSES", 0, kMaxSweepPasses);
    return c;
}

Result WriteBandScanChoices(Profile& profile, const BandScanChoices& choices) {
    const QString section = QLatin1String(kChoicesSection);
    Result written;
    // Once a write fails, put skips the remaining keys, so the failure returned is the first one.
    const auto put = [&](const char* key, const QString& value) {
        if (!written) return;
        written = profile.writeString(section, QLatin1String(key), value);
    };
    // Two decimals, the same as the window's spin boxes: 7.2 is written as "7.20".
    const auto khz = [](double v) { return QString::number(v, 'f', kChoiceDecimals); };
    put("RANGE", choices.range);
    if (choices.fromKhz) put("FROM", khz(*choices.fromKhz));
    if (choices.toKhz) put("TO", khz(*choices.toKhz));
    if (choices.stepKhz) put("STEP", khz(*choices.stepKhz));
    if (choices.dwellMs) put("DWELL", QString::number(*choices.dwellMs));
    if (choices.passes) put("PASSES", QString::number(*choices.passes));
    return written;
}

}  // namespace orvane
