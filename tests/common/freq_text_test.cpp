#include "common/freq_text.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(FreqText, UnitFollowsTheValue) {
    struct Case {
        double kHz;
        QString text;
        int unit;
    };
    const std::vector<Case> cases = {
        {9580.0, " 9580.00", kUnitKHz},   {15000.0, "15000.00", kUnitKHz},
        {30000.0, "30000.00", kUnitKHz},  {30000.1, " 30.0001", kUnitMHz},
        {145500.0, "145.5000", kUnitMHz}, {0.0, "    0.00", kUnitKHz},
        {9580.006, " 9580.01", kUnitKHz},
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
        int unit;
        QString text;
    };
    const std::vector<Case> cases = {
        {9500.0, kUnitKHz, " 9500.00"},  {45000.0, kUnitKHz, "45000.00"},
        {9500.0, kUnitMHz, " 9.50000"},  {30000.0, kUnitMHz, "30.00000"},
        {30000.1, kUnitMHz, " 30.0001"}, {9500.0, 0, " 9.50000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FreqTextInUnit(c.kHz, c.unit), c.text) << c.kHz;
}

TEST(FreqText, MegahertzInput) {
    struct Case {
        double MHz;
        QString text;
        int unit;
    };
    const std::vector<Case> cases = {
        {29.9999, "29999.90", kUnitKHz},
        {9.5, " 9500.00", kUnitKHz},
        {30.0, " 30.0000", kUnitMHz},
        {145.525, "145.5250", kUnitMHz},
    };
    for (const Case& c : cases) {
        const FreqDisplay shown = MegahertzText(c.MHz);
        EXPECT_EQ(shown.text, c.text) << c.MHz;
        EXPECT_EQ(shown.unit, c.unit) << c.MHz;
    }
    EXPECT_EQ(UnitName(kUnitKHz), "kHz");
    EXPECT_EQ(UnitName(kUnitMHz), "MHz");
}

}  // namespace
}  // namespace orvane
