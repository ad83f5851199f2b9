/*
 * Checks the frequency texts. FreqText takes kHz and shows kHz up to 30000 and MHz above,
 * FreqTextInUnit keeps the unit asked for, and MegahertzText takes MHz and switches to MHz at 30.
 * In these cases every text is eight characters, right-aligned.
 */
#include "common/freq_text.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(FreqText, UnitFollowsTheValue) {
    struct Case {
        double kHz;
        QString text;
        FrequencyUnit unit;
    };
    // 9580.006 rounds to two decimals as " 9580.01", and 30000.1 kHz, just over the limit, shows
    // as 30.0001 MHz.
    const std::vector<Case> cases = {
        {9580.0, " 9580.00", FrequencyUnit::KHz},   {15000.0, "15000.00", FrequencyUnit::KHz},
        {30000.0, "30000.00", FrequencyUnit::KHz},  {30000.1, " 30.0001", FrequencyUnit::MHz},
        {145500.0, "145.5000", FrequencyUnit::MHz}, {0.0, "    0.00", FrequencyUnit::KHz},
        {9580.006, " 9580.01", FrequencyUnit::KHz},
    };
    for (const Case& c : cases) {
        const FreqDisplay shown = FreqText(c.kHz);
        EXPECT_EQ(shown.text, c.text) << c.kHz;
        EXPECT_EQ(shown.unit, c.unit) << c.kHz;
    }
}

TEST(FreqText, ChosenUnitStands) {
    struct Case {
        double kHz;
        FrequencyUnit unit;
        QString text;
    };
    // A forced unit is never switched: 45000 stays in kHz, and 9500 kHz shows as " 9.50000" MHz.
    const std::vector<Case> cases = {
        {9500.0, FrequencyUnit::KHz, " 9500.00"},  {45000.0, FrequencyUnit::KHz, "45000.00"},
        {9500.0, FrequencyUnit::MHz, " 9.50000"},  {30000.0, FrequencyUnit::MHz, "30.00000"},
        {30000.1, FrequencyUnit::MHz, " 30.0001"},
    };
    for (const Case& c : cases) EXPECT_EQ(FreqTextInUnit(c.kHz, c.unit), c.text) << c.kHz;
}

// A number wider than a string keeps the first 255 characters, as every string does.
TEST(FreqText, AHugeNumberIsCutToAString) {
    const double huge = 1e300;
    // 1e300 divided by 1000 with four decimals has over 300 digits, so the 255-character cut
    // applies.
    const QString whole = QString::number(huge / 1000.0, 'f', 4);
    ASSERT_GT(whole.size(), 255);
    EXPECT_EQ(FreqText(huge).text, whole.left(255));
    EXPECT_EQ(FreqTextInUnit(huge, FrequencyUnit::MHz), whole.left(255));
    EXPECT_EQ(FreqTextInUnit(huge, FrequencyUnit::KHz).size(), 255);
    EXPECT_EQ(MegahertzText(huge).text.size(), 255);
}

TEST(FreqText, MegahertzInput) {
    struct Case {
        double MHz;
        QString text;
        FrequencyUnit unit;
    };
    // 29.9999 MHz is under 30 and shown as 29999.90 kHz; exactly 30 switches to MHz.
    const std::vector<Case> cases = {
        {29.9999, "29999.90", FrequencyUnit::KHz},
        {9.5, " 9500.00", FrequencyUnit::KHz},
        {30.0, " 30.0000", FrequencyUnit::MHz},
        {145.525, "145.5250", FrequencyUnit::MHz},
    };
    for (const Case& c : cases) {
        const FreqDisplay shown = MegahertzText(c.MHz);
        EXPECT_EQ(shown.text, c.text) << c.MHz;
        EXPECT_EQ(shown.unit, c.unit) << c.MHz;
    }
    EXPECT_EQ(UnitName(FrequencyUnit::KHz), "kHz");
    EXPECT_EQ(UnitName(FrequencyUnit::MHz), "MHz");
}

}  // namespace
}  // namespace orvane
