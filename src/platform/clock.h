#pragma once

#include <QDateTime>

namespace orvane {

// Time as the program needs it: a monotonic millisecond count for pacing, the local date and
// time for the clocks, and waits that sleep instead of spinning.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 ticks() = 0;
    virtual QDateTime now() = 0;
    virtual void sleepMs(int ms) = 0;
};

// The machine's clocks.
class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 ticks() override;
    QDateTime now() override;
    void sleepMs(int ms) override;

private:
    qint64 start_;
};

// A clock that only moves when told to or when something sleeps on it, for tests and for the
// simulator's timing without real waits.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)))
        : start_(start) {}
    qint64 ticks() override { return ticks_; }
    QDateTime now() override { return start_.addMSecs(ticks_); }
    void sleepMs(int ms) override { advance(ms); }
    void advance(qint64 ms) { ticks_ += ms > 0 ? ms : 0; }
    void setNow(const QDateTime& when) { start_ = when.addMSecs(-ticks_); }

private:
    QDateTime start_;
    qint64 ticks_ = 0;
};

}  // namespace orvane
