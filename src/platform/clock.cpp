#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace orvane {

namespace {
qint64 monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : start_(monotonicMs()) {}

qint64 SystemClock::ticks() {
    return monotonicMs() - start_;
}

QDateTime SystemClock::now() {
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace orvane
