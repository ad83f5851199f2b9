/*
 * Formats frequencies as 8-character fixed-width texts, switching between kHz and MHz at the 30000
 * kHz boundary with a set number of decimals per unit.
 */
#include "common/freq_text.h"

#include "common/text.h"

namespace orvane {

namespace {

constexpr int kFreqWidth = 8;

}  // namespace

QString UnitName(FrequencyUnit unit) {
    return unit == FrequencyUnit::MHz ? QStringLiteral("MHz") : QStringLiteral("kHz");
}

FreqDisplay FreqText(double kHz) {
    // The test is strictly above, so 30000 kHz stays in kHz, while 30000.5 kHz becomes 30.0005
    // MHz.
    if (kHz > kUnitBoundaryKHz) return {FixedText(kHz / 1000.0, kFreqWidth, 4), FrequencyUnit::MHz};
    return {FixedText(kHz, kFreqWidth, 2), FrequencyUnit::KHz};
}

QString FreqTextInUnit(double kHz, FrequencyUnit unit) {
    if (unit == FrequencyUnit::KHz) return FixedText(kHz, kFreqWidth, 2);
    return FixedText(kHz / 1000.0, kFreqWidth, kHz > kUnitBoundaryKHz ? 4 : 5);
}

FreqDisplay MegahertzText(double MHz) {
    // The test is strictly below, so exactly 30 MHz stays in MHz, unlike exactly 30000 kHz in
    // FreqText.
    if (MHz < kUnitBoundaryKHz / 1000.0)
        return {FixedText(MHz * 1000.0, kFreqWidth, 2), FrequencyUnit::KHz};
    return {FixedText(MHz, kFreqWidth, 4), FrequencyUnit::MHz};
}

}  // namespace orvane
