#pragma once

namespace orvane {

// The version of the platform the program behaves and draws as: Windows 95 running the
// program (major.minor as a decimal number). Below 3.8 it would behave as on Windows 3.1.
inline constexpr double kPlatformVersion = 3.95;

}  // namespace orvane
