#pragma once

#include <QDateTime>
#include <climits>

namespace orvane {

// Time as the program needs it: a monotonic millisecond count for pacing, the local date and
// time for the clocks, and waits that sleep instead of spinning. The microsecond count and wait
// serve the simulated line, whose characters last 25/24 ms: rounding every wait on it up to a
// whole millisecond would stretch a run of short exchanges by a tenth.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 ticks() = 0;
    virtual QDateTime now() = 0;
    virtual void sleepMs(int ms) = 0;
    // The same monotonic count as ticks(), in microseconds.
    virtual qint64 microTicks() { return ticks() * 1000; }
    // Sleeps at least us microseconds.
    virtual void sleepUs(qint64 us) {
        if (us > 0) sleepMs(static_cast<int>(qMin<qint64>((us + 999) / 1000, INT_MAX)));
    }
};

// The machine's clocks.
class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 ticks() override;
    QDateTime now() override;
    void sleepMs(int ms) override;
    qint64 microTicks() override;
    void sleepUs(qint64 us) override;

private:
    qint64 startUs_;
};

// A clock that only moves when told to or when something sleeps on it, for tests and for the
// simulator's timing without real waits.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
        : start_(start) {}
    qint64 ticks() override { return micros_ / 1000; }
    QDateTime now() override { return start_.addMSecs(ticks()); }
    void sleepMs(int ms) override { advance(ms); }
    qint64 microTicks() override { return micros_; }
    void sleepUs(qint64 us) override { micros_ += us > 0 ? us : 0; }
    void advance(qint64 ms) { micros_ += ms > 0 ? ms * 1000 : 0; }
    void setNow(const QDateTime& when) { start_ = when.addMSecs(-ticks()); }

private:
    QDateTime start_;
    qint64 micros_ = 0;
};

}  // namespace orvane
