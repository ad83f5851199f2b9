#pragma once

#include <chrono>
#include <ctime>

namespace orvane {

// The processor time this process has used so far, in milliseconds.
inline double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A steady clock's reading in milliseconds, for real time between two readings.
inline double RealMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace orvane
