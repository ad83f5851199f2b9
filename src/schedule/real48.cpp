/*
 * Converts between the database's 6-byte reals and doubles. Decoding gathers the five
 * little-endian mantissa bytes into one 40-bit word and removes the sign bit. It then scales the
 * 39-bit fraction, with its implied 1, by the unbiased exponent. Encoding splits the magnitude
 * with frexp and rounds it to 40 bits. A round-up that overflows moves into the exponent, the
 * exponent is clamped to the byte's range, and Pack lays the fields back out in the same order.
 */
#include "schedule/real48.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

constexpr int kBias = 129;
constexpr int kMantissaBits = 39;
constexpr std::uint64_t kImplied = std::uint64_t{1} << kMantissaBits;
constexpr std::uint64_t kMantissaMask = kImplied - 1;

// mantissa must already be below kImplied. The sign is set after the loop, so it lands in bit 39,
// which is the top bit of byte 5.
Real48 Pack(int exponent, std::uint64_t mantissa, bool negative) {
    Real48 out{};
    out[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    if (negative) out[5] |= 0x80;
    return out;
}

}  // namespace

double FromReal48(const Real48& bytes) {
    if (bytes[0] == 0) return 0.0;
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 5; ++i) mantissa |= std::uint64_t{bytes[1 + i]} << (8 * i);
    const bool negative = (mantissa >> kMantissaBits) & 1;
    mantissa &= kMantissaMask;
    // 40 significant bits fit a double's 53 exactly, and the exponent range is far inside it.
    const double magnitude =
        std::ldexp(static_cast<double>(kImplied | mantissa), bytes[0] - kBias - kMantissaBits);
    return negative ? -magnitude : magnitude;
}

Real48 ToReal48(double value) {
    if (std::isnan(value) || value == 0.0) return Real48{};
    const bool negative = std::signbit(value);
    if (std::isinf(value)) return Pack(255, kMantissaMask, negative);

    int k = 0;
    const double fraction = std::frexp(std::fabs(value), &k);  // 0.5 <= fraction < 1
    // Scaling by a power of two is exact; nearbyint rounds to nearest, ties to even.
    auto scaled =
        static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, kMantissaBits + 1)));
    int exponent = k - 1 + kBias;
    // Rounding can carry up to 2^40 when a fraction just below 1 rounds to 1.0; that value is
    // stored as 0.5 with the next exponent. For example, 1.0 gives a fraction of 0.5 and k = 1, so
    // scaled is 2^39 and the exponent is 129, which decodes to 2^39 · 2^-39 = 1.
    if (scaled == (kImplied << 1)) {
        scaled = kImplied;
        ++exponent;
    }
    // An exponent below 1 would be byte 0, which reads back as zero, so such tiny values become
    // zero. An exponent above 255 saturates to the largest magnitude of the value's sign.
    if (exponent < 1) return Real48{};
    if (exponent > 255) return Pack(255, kMantissaMask, negative);
    return Pack(exponent, scaled & kMantissaMask, negative);
}

}  // namespace orvane
