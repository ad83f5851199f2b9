#pragma once

#include <QByteArray>
#include <deque>

namespace orvane::sim {

// Time on the simulated serial line is counted in 1/24 ms, so that a 9600-baud character of
// 10 bits (25/24 ms) is exact.
inline constexpr qint64 kLineUnitsPerMs = 24;
inline constexpr qint64 kLineUnitsPerChar = 25;

// A byte on its way, with the time it arrives at the other end (line units).
struct TimedByte {
    char byte;
    qint64 at;
};

// Puts bytes on one direction of the line at time `at`. With wire timing each arrives one
// character time after the line is free again (`lineFree` moves along); without, at once.
inline void PutOnLine(const QByteArray& bytes, qint64 at, bool wireTiming, qint64& lineFree,
                      std::deque<TimedByte>& queue)
{
    for (char c : bytes) {
        qint64 arrival = at;
        if (wireTiming) {
            arrival = (at > lineFree ? at : lineFree) + kLineUnitsPerChar;
            lineFree = arrival;
        }
        queue.push_back({c, arrival});
    }
}

}  // namespace orvane::sim
