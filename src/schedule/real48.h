#pragma once

#include <array>
#include <cstdint>

namespace orvane {

// The 6-byte floating format of the database files: an exponent byte biased by 129 (0 means
// zero), then a 39-bit mantissa with an implied leading 1, least significant byte first, the
// sign in the top bit of the last byte.
using Real48 = std::array<std::uint8_t, 6>;

// The exact value of a 6-byte real (every one of them fits a double).
double FromReal48(const Real48& bytes);
// The nearest 6-byte real to value (ties to even). Values too small for the format become zero,
// values too large the largest one of their sign; NaN becomes zero.
Real48 ToReal48(double value);

}  // namespace orvane
