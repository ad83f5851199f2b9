/*
 * Tests the band scan window's saved choices in a profile's BANDSCAN section. A write stores each
 * field under its own key and leaves the other sections alone. A read returns each field as an
 * optional, which is empty when its key is missing or its value is outside what the window takes.
 */
#include "bandscan/band_scan_choices.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The choices come back as written, beside the other sections, which stay.
TEST(BandScanChoices, KeptInTheirOwnSection) {
    // With no BANDSCAN section every field reads back empty, equal to a default-constructed value.
    MemoryProfile ini(QByteArray("[OPTIONS]\r\nPORT=1\r\n"));
    EXPECT_EQ(ReadBandScanChoices(ini), BandScanChoices{});
    BandScanChoices c;
    c.range = QLatin1String(kRangeLimits);
    c.fromKhz = 9900;
    c.toKhz = 9999.5;
    c.stepKhz = 2.5;
    c.dwellMs = 300;
    c.passes = 0;
    ASSERT_TRUE(WriteBandScanChoices(ini, c));
    EXPECT_EQ(ReadBandScanChoices(ini), c);
    EXPECT_EQ(ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("PORT"), {}), "1");
    EXPECT_EQ(ini.readString(QStringLiteral("BANDSCAN"), QStringLiteral("DWELL"), {}), "300");
}

// A value the window does not take (edited by hand) is left out; the others are kept.
TEST(BandScanChoices, ValuesOutOfRangeAreLeftOut) {
    // Each case makes one key out of range or unparsable, at both ends for DWELL and PASSES.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"FROM", "99999"}, {"TO", "50"},       {"STEP", "0"},    {"STEP", "x"},
        {"DWELL", "5"},    {"DWELL", "10001"}, {"PASSES", "-1"}, {"PASSES", "10000"},
    };
    for (const auto& c : cases) {
        // A fresh profile for each case, so only the overwritten key can be dropped.
        MemoryProfile ini(
            QByteArray("[BANDSCAN]\r\nRANGE=49m\r\nFROM=5900\r\nTO=6200\r\n"
                       "STEP=5\r\nDWELL=150\r\nPASSES=3\r\n"));
        ASSERT_TRUE(ini.writeString(QStringLiteral("BANDSCAN"), QLatin1String(c.key),
                                    QLatin1String(c.value)));
        const BandScanChoices read = ReadBandScanChoices(ini);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(read.range, "49m");
        const QString key = QLatin1String(c.key);
        // Only the overwritten field is empty; the other four and RANGE still read.
        EXPECT_EQ(read.fromKhz.has_value(), key != "FROM");
        EXPECT_EQ(read.toKhz.has_value(), key != "TO");
        EXPECT_EQ(read.stepKhz.has_value(), key != "STEP");
        EXPECT_EQ(read.dwellMs.has_value(), key != "DWELL");
        EXPECT_EQ(read.passes.has_value(), key != "PASSES");
    }
}

}  // namespace
}  // namespace orvane
