/*
 * Tests the number parsing beneath the profile key readers, and the fixed-width writers.
 * TextToLong and TextToFloat read the number at the start of the text after any blanks and ignore
 * the rest, giving 0 when none starts it. The short and word readers treat an empty value like a
 * missing key and clamp into 16 bits; the long and float readers use their default text only for a
 * missing key.
 */
#include "settings/profile_keys.h"

#include "common/qstring_printer.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane {
namespace {

using test::Ini;

TEST(ProfileKeys, TextToLongReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        qint32 expected;
    };
    // Integers saturate: past the 32-bit range the result is held at the limit, not wrapped.
    // '0x1F' stops at the x and gives 0, and '12 34' stops at the blank.
    const std::vector<Case> cases = {
        {"8388608", 8388608},
        {"  -42", -42},
        {"+17", 17},
        {"75abc", 75},
        {"navy", 0},
        {"", 0},
        {"-", 0},
        {"0x1F", 0},
        {"2147483647", 2147483647},
        {"99999999999", std::numeric_limits<qint32>::max()},
        {"-99999999999999999999999", std::numeric_limits<qint32>::min()},
        {"12 34", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToLong(c.text), c.expected) << c.text;
}

TEST(ProfileKeys, TextToFloatReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Unlike the integer reader, an out-of-range exponent gives 0 rather than a limit. 'nan' and
    // 'inf' are not read, an 'e' without digits is left unread, and a comma ends the number.
    const std::vector<Case> cases = {
        {"20.0", 20.0},  {" -5.50", -5.5}, {"+0.25", 0.25},   {".5", 0.5},       {"5.", 5.0},
        {"1e3", 1000.0}, {"1e", 1.0},      {"2.5E-1x", 0.25}, {"12.5kHz", 12.5}, {"abc", 0.0},
        {"", 0.0},       {".", 0.0},       {"-", 0.0},        {"nan", 0.0},      {"inf", 0.0},
        {"1e999", 0.0},  {"0x10", 0.0},    {"1,5", 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.expected) << c.text;
}

TEST(ProfileKeys, ShortKeysStayWithin16Bits) {
    const MemoryProfile profile(
        Ini({"[OPTIONS]", "A=75", "B=  75abc", "C=70000", "D=-70000", "E=99999999999", "F=abc",
             "G=", "H=0x10", "I=-1", "J=-0x10", "K=0o17", "L=0b101", "M=0X1f", "N=0xFFFFFFFF"}));
    struct Case {
        const char* key;
        int shortValue;
        int wordValue;
    };
    // The short reader clamps to -32768..32767 and the word reader to 0..65535, which sends every
    // negative to 0. Lower-case 0x, 0o and 0b prefixes are read, upper-case 0X gives 0, and
    // 0xFFFFFFFF comes out as -1.
    const std::vector<Case> cases = {
        {"A", 75, 75}, {"B", 75, 75}, {"C", 32767, 65535}, {"D", -32768, 0}, {"E", 32767, 65535},
        {"F", 0, 0},   {"G", -3, 0},  {"H", 16, 16},       {"I", -1, 0},     {"MISSING", -3, 0},
        {"J", -16, 0}, {"K", 15, 15}, {"L", 5, 5},         {"M", 0, 0},      {"N", -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadShortKey(profile, "OPTIONS", c.key, -3), c.shortValue) << c.key;
        // An empty value gives the default like a missing key (the unsigned reader holds -3 at
        // 0); a value with no number is 0.
        EXPECT_EQ(ReadWordKey(profile, "OPTIONS", c.key, -3), c.wordValue) << c.key;
    }
}

TEST(ProfileKeys, LongAndFloatKeysUseTheirDefaultTextOnlyWhenMissing) {
    const MemoryProfile profile(Ini({"[OPTIONS]", "MARK=   255   ", "HIGH=", "TIME=abc"}));
    EXPECT_EQ(ReadLongKey(profile, "OPTIONS", "MARK", "8388608"), 255);
    // An empty value reads as 0 here, unlike in the short and word readers.
    EXPECT_EQ(ReadLongKey(profile, "OPTIONS", "HIGH", "16776960"), 0);
    EXPECT_EQ(ReadLongKey(profile, "OPTIONS", "NONE", "16776960"), 16776960);
    EXPECT_DOUBLE_EQ(ReadFloatKey(profile, "OPTIONS", "TIME", "20.0"), 0.0);
    EXPECT_DOUBLE_EQ(ReadFloatKey(profile, "OPTIONS", "NONE", "20.0"), 20.0);
}

TEST(ProfileKeys, WritersRightAlignInTheirWidth) {
    MemoryProfile profile;
    EXPECT_TRUE(WriteIntKey(profile, "OPTIONS", "RXPACE", 75, 4));
    EXPECT_TRUE(WriteIntKey(profile, "OPTIONS", "TXPACE", 1234, 3));  // never cut
    // The width counts the sign and the point: 20.0 in six places with two decimals is ' 20.00'.
    EXPECT_TRUE(WriteFloatKey(profile, "OPTIONS", "TIME", 20.0, 6, 2));
    EXPECT_TRUE(WriteFloatKey(profile, "OPTIONS", "OFFS", -5.5, 6, 2));
    EXPECT_TRUE(WriteFloatKey(profile, "OPTIONS", "VSTEP", 0.1, 4, 1));
    // Long values take twelve characters when no width is given.
    EXPECT_TRUE(WriteLongKey(profile, "OPTIONS", "MARK", 8388608));
    EXPECT_TRUE(WriteLongKey(profile, "OPTIONS", "LOW", -1));
    EXPECT_EQ(profile.contents(),
              Ini({"[OPTIONS]", "RXPACE=  75", "TXPACE=1234", "TIME= 20.00", "OFFS= -5.50",
                   "VSTEP= 0.1", "MARK=     8388608", "LOW=          -1"}));
}

}  // namespace
}  // namespace orvane
