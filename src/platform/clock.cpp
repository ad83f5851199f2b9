/*
 * SystemClock counts ticks and microTicks from the steady clock's reading at construction, so both
 * start near zero and never go backwards; now() is wall-clock time, and the sleeps ignore zero or
 * negative waits.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace orvane {

namespace {
qint64 monotonicUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : startUs_(monotonicUs()) {}

qint64 SystemClock::ticks() {
    // Truncates to whole milliseconds: 1999 µs gives 1.
    return microTicks() / 1000;
}

qint64 SystemClock::microTicks() {
    return monotonicUs() - startUs_;
}

QDateTime SystemClock::now() {
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemClock::sleepUs(qint64 us) {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

}  // namespace orvane
