/*
 * Checks the broadcast band table against a reference copy, kExpected, that every test walks row
 * by row. BandOf maps a frequency in kHz to the index of the band holding it, or nullopt when no
 * band does. BandName and BandRowText give that row's padded label and its tab-separated display
 * line, and both are empty for rows outside the table.
 */
#include "schedule/band_table.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <cmath>
#include <limits>

namespace orvane {
namespace {

// One band: a four-character padded label and its lower and upper edges in kHz, both inclusive.
struct ExpectedBand {
    const char* name;
    double low;
    double high;
};

// The broadcast bands as the panel and the band plan must show them.
const ExpectedBand kExpected[kBandCount] = {
    {" LW ", 150, 280},     {" BCB", 530, 1710},    {"120m", 2300, 2500},   {" 90m", 3200, 3400},
    {" 75m", 3900, 4000},   {" 60m", 4700, 5100},   {" 49m", 5700, 6250},   {" 41m", 7100, 7600},
    {" 31m", 9300, 10055},  {" 25m", 11450, 12150}, {" 22m", 13550, 13900}, {" 19m", 14990, 15800},
    {" 16m", 17450, 17925}, {" 15m", 18900, 19020}, {" 13m", 21450, 21850}, {" 11m", 25600, 26100},
};

// Both edges count as inside the band. A step of 0.01 outside either edge must already give no
// band, so a lookup that rounds or truncates the frequency would fail here. For LW the midpoint is
// (150 + 280) / 2 = 215.
TEST(BandOf, BothEdgesBelongToTheBandAndTheirNeighboursDoNot) {
    for (int row = 0; row < kBandCount; ++row) {
        const ExpectedBand& band = kExpected[row];
        SCOPED_TRACE(band.name);
        EXPECT_EQ(BandOf(band.low), row);
        EXPECT_EQ(BandOf(band.high), row);
        EXPECT_EQ(BandOf((band.low + band.high) / 2), row);
        // For LW this probes 149, and for BCB 529. These fall in gaps below the band rather than
        // in a neighbouring band.
        EXPECT_EQ(BandOf(band.low - 1), std::nullopt);
        EXPECT_EQ(BandOf(band.low - 0.01), std::nullopt);
        EXPECT_EQ(BandOf(band.high + 0.01), std::nullopt);
        EXPECT_EQ(BandOf(band.high + 1), std::nullopt);
    }
}

// These values fall in the gaps between bands: 2000 lies between BCB's upper edge of 1710 and
// 120m's lower edge of 2300, and 10056 lies just above 31m's 10055. Negative values, values beyond
// 11m, NaN and infinity also give no band; NaN fails every edge comparison.
TEST(BandOf, FrequenciesOutsideEveryBandGiveNoBand) {
    const double outside[] = {0,
                              -150,
                              100,
                              149.99,
                              500,
                              2000,
                              10056,
                              10100,
                              26101,
                              30000,
                              145000,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double f : outside) {
        EXPECT_EQ(BandOf(f), std::nullopt) << f;
    }
}

// The cases include exact edges (10055, 150, 26100) and a fractional frequency, 5995.5, which
// falls inside 49m.
TEST(BandOf, TypicalBroadcastFrequenciesFindTheirBandName) {
    const struct {
        double f;
        const char* name;
    } cases[] = {{9580, " 31m"},  {15345, " 19m"}, {10055, " 31m"}, {150, " LW "},
                 {26100, " 11m"}, {1008, " BCB"},  {2400, "120m"},  {5995.5, " 49m"}};
    for (const auto& c : cases) {
        const std::optional<int> row = BandOf(c.f);
        // ASSERT ends this case before *row would dereference an empty optional.
        ASSERT_TRUE(row.has_value()) << c.f;
        EXPECT_EQ(BandName(*row), QString::fromLatin1(c.name)) << c.f;
    }
}

// Each line has 6 tab-separated fields: an empty lead, the 4-character label, "|", the lower edge
// right-aligned in 5 characters, "-", and the upper edge in 5 characters. That is 0 + 4 + 1 + 5 +
// 1 + 5 = 16 characters plus 5 tabs, 21 in all.
TEST(BandTable, RowTextsAreTabbedFixedWidthFields) {
    for (int row = 0; row < kBandCount; ++row) {
        const ExpectedBand& band = kExpected[row];
        const QString text = BandRowText(row);
        EXPECT_EQ(text.size(), 21) << row;
        const QStringList fields = text.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 6) << row;
        EXPECT_EQ(fields[0], QString()) << row;
        EXPECT_EQ(fields[1], QString::fromLatin1(band.name)) << row;
        EXPECT_EQ(fields[2], QStringLiteral("|")) << row;
        EXPECT_EQ(fields[3].size(), 5) << row;
        // The edges are whole kHz, so the parsed value can be compared exactly.
        EXPECT_EQ(fields[3].trimmed().toDouble(), band.low) << row;
        EXPECT_EQ(fields[4], QStringLiteral("-")) << row;
        EXPECT_EQ(fields[5].size(), 5) << row;
        EXPECT_EQ(fields[5].trimmed().toDouble(), band.high) << row;
    }
    // The LW line pads 150 to "  150", while a five-digit edge such as 10055 fills its field with
    // no padding.
    EXPECT_EQ(BandRowText(0), QStringLiteral("\t LW \t|\t  150\t-\t  280"));
    EXPECT_EQ(BandRowText(8), QStringLiteral("\t 31m\t|\t 9300\t-\t10055"));
}

// -1 is below the table, kBandCount is one past its last row, and 1000 is far beyond it; all three
// give empty texts.
TEST(BandTable, RowsOutsideTheTableGiveEmptyTexts) {
    for (int row : {-1, kBandCount, 1000}) {
        EXPECT_TRUE(BandName(row).isEmpty()) << row;
        EXPECT_TRUE(BandRowText(row).isEmpty()) << row;
    }
}

}  // namespace
}  // namespace orvane
