#include "schedule/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace orvane {
namespace {

struct Pattern {
    double value;
    Real48 bytes;
};

// Byte patterns worked out from the format's definition (exponent biased by 129, 39-bit
// mantissa least significant byte first, sign in the top bit of the last byte).
TEST(Real48, KnownPatternsBothWays) {
    const Pattern patterns[] = {
        {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {-0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {0.01, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
        {9580.0, {0x8E, 0x00, 0x00, 0x00, 0xB0, 0x15}},
        {9580.2, {0x8E, 0xCD, 0xCC, 0xCC, 0xB0, 0x15}},
        {-9580.2, {0x8E, 0xCD, 0xCC, 0xCC, 0xB0, 0x95}},
        {30000.01, {0x8F, 0xB8, 0x1E, 0x05, 0x60, 0x6A}},
        {123456.789, {0x91, 0xF4, 0xFD, 0x64, 0x20, 0x71}},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.value);
        EXPECT_EQ(ToReal48(p.value), p.bytes);
        // Reading gives the 6-byte value exactly; it is the double's nearest 6-byte real.
        const double back = FromReal48(p.bytes);
        EXPECT_NEAR(back, p.value, std::fabs(p.value) * 1e-11);
        EXPECT_EQ(ToReal48(back), p.bytes);
    }
}

// Every value a file can hold survives reading and writing unchanged, bit for bit.
TEST(Real48, EveryFileValueRoundTripsExactly) {
    std::mt19937_64 random(48);
    for (int i = 0; i < 100000; ++i) {
        Real48 bytes;
        const std::uint64_t bits = random();
        for (int b = 0; b < 6; ++b) bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
        if (bytes[0] == 0) continue;  // every exponent-0 pattern is zero
        ASSERT_EQ(ToReal48(FromReal48(bytes)), bytes) << i;
    }
    EXPECT_EQ(FromReal48({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
}

TEST(Real48, ValuesOutsideTheFormat) {
    EXPECT_EQ(ToReal48(-0.0), Real48{});
    EXPECT_EQ(ToReal48(std::numeric_limits<double>::quiet_NaN()), Real48{});
    EXPECT_EQ(ToReal48(1e-60), Real48{});  // below 2^-128
    const Real48 largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(ToReal48(1e60), largest);
    EXPECT_EQ(ToReal48(-std::numeric_limits<double>::infinity())[5], 0xFF);
    // Rounding up into the next power of two carries into the exponent.
    EXPECT_EQ(ToReal48(std::nextafter(2.0, 0.0)), ToReal48(2.0));
}

}  // namespace
}  // namespace orvane
