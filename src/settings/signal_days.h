#pragma once

namespace orvane {

// Days of signal files kept (SIGNALDAYS): the default and the range the Options dialog offers.
inline constexpr int kSignalDaysDefault = 7;
inline constexpr int kSignalDaysMin = 1;
inline constexpr int kSignalDaysMax = 366;

}  // namespace orvane
