#pragma once

#include "receiver/sim/r8_simulator.h"

#include <QByteArray>
#include <deque>
#include <limits>

namespace orvane::sim {

// Time on the simulated serial line is counted in 1/24 ms, so that a 9600-baud character of
// 10 bits (25/24 ms) is exact.
inline constexpr qint64 kLineUnitsPerMs = 24;
inline constexpr qint64 kLineUnitsPerChar = 25;
inline constexpr qint64 kNever = std::numeric_limits<qint64>::max();

// The cable between a host and the simulated receiver: bytes the host sends reach the receiver,
// its answers and the records it sends by itself travel back, with or without the time a
// 9600-baud character takes on the wire. Times are line units; the owner tells the time.
class SimLine {
public:
    SimLine(R8Simulator& receiver, bool wireTiming, qint64 startMs)
        : receiver_(receiver), wireTiming_(wireTiming), simMs_(startMs) {}

    bool wireTiming() const { return wireTiming_; }
    void setWireTiming(bool on) { wireTiming_ = on; }

    // The host puts bytes on the line at time `at` (the line has been played up to `at`).
    void send(const QByteArray& bytes, qint64 at);
    // Plays every event up to time t in time order: bytes reaching the receiver (which may
    // answer) and the records it sends by itself.
    void play(qint64 t);
    // The bytes that have reached the host by time t, taken off the line.
    QByteArray takeArrived(qint64 t);
    // When the next thing happens on the line, or kNever.
    qint64 nextEvent() const;
    // Whether bytes from the host are still on their way to the receiver.
    bool sending() const { return !toReceiver_.empty(); }
    // Drops what the host has sent but the receiver has not yet heard.
    void dropSending(qint64 at);

private:
    struct TimedByte {
        char byte;
        qint64 at;  // arrival at the other end
    };

    void put(const QByteArray& bytes, qint64 at, bool timed, qint64& lineFree,
             std::deque<TimedByte>& queue);
    void advanceTo(qint64 at);

    R8Simulator& receiver_;
    bool wireTiming_;
    std::deque<TimedByte> toReceiver_;
    std::deque<TimedByte> toHost_;
    qint64 toReceiverFree_ = 0;  // when each direction of the line is free again
    qint64 toHostFree_ = 0;
    qint64 simMs_;  // time (ms) up to which the receiver has run
};

}  // namespace orvane::sim
