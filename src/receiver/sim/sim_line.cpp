/*
 * Carries bytes both ways between the host and the simulated receiver, each byte stamped with its
 * arrival time in line units. With wire timing each direction is serialized: a byte arrives one
 * character time after the later of its send time and the previous byte's arrival. play()
 * interleaves host bytes reaching the receiver with the receiver's own output in time order,
 * running the receiver's millisecond clock up to each event first.
 */
#include "receiver/sim/sim_line.h"

namespace orvane::sim {

void SimLine::put(const QByteArray& bytes, qint64 at, bool timed, qint64& lineFree,
                  std::deque<TimedByte>& queue) {
    for (char c : bytes) {
        qint64 arrival = at;
        if (timed) {
            // Example: line free at 100, byte sent at 90, so it arrives at 125; the next byte of
            // the same put arrives at 150.
            arrival = qMax(at, lineFree) + kLineUnitsPerChar;
            lineFree = arrival;
        }
        queue.push_back({c, arrival});
    }
}

// Runs the receiver up to the given time; what it sends by itself meanwhile goes on the line.
void SimLine::advanceTo(qint64 at) {
    // Integer division drops the part of a millisecond, so the receiver only runs whole
    // milliseconds, and simMs_ never moves back.
    const qint64 ms = at / kLineUnitsPerMs;
    put(receiver_.advance(qMax<qint64>(0, ms - simMs_)), at, wireTiming_, toHostFree_, toHost_);
    simMs_ = qMax(simMs_, ms);
}

void SimLine::send(const QByteArray& bytes, qint64 at) {
    if (wireTiming_) {
        put(bytes, at, true, toReceiverFree_, toReceiver_);
        return;
    }
    advanceTo(at);
    put(receiver_.receive(bytes), at, false, toHostFree_, toHost_);
}

void SimLine::play(qint64 t) {
    for (;;) {
        const qint64 nextByte = toReceiver_.empty() ? kNever : toReceiver_.front().at;
        const qint64 own = receiver_.msUntilOwnOutput();
        const qint64 nextOwn = own < 0 ? kNever : (simMs_ + own) * kLineUnitsPerMs;
        const qint64 next = qMin(nextByte, nextOwn);
        if (next > t) break;
        advanceTo(next);
        if (nextByte == next) {
            const char c = toReceiver_.front().byte;
            toReceiver_.pop_front();
            put(receiver_.receive(QByteArray(1, c)), next, wireTiming_, toHostFree_, toHost_);
        }
    }
    advanceTo(t);
}

QByteArray SimLine::takeArrived(qint64 t) {
    QByteArray arrived;
    while (!toHost_.empty() && toHost_.front().at <= t) {
        arrived += toHost_.front().byte;
        toHost_.pop_front();
    }
    return arrived;
}

qint64 SimLine::nextEvent() const {
    qint64 next = kNever;
    if (!toReceiver_.empty()) next = qMin(next, toReceiver_.front().at);
    if (!toHost_.empty()) next = qMin(next, toHost_.front().at);
    const qint64 own = receiver_.msUntilOwnOutput();
    if (own >= 0) next = qMin(next, (simMs_ + own) * kLineUnitsPerMs);
    return next;
}

void SimLine::dropSending(qint64 at) {
    toReceiver_.clear();
    toReceiverFree_ = at;
}

}  // namespace orvane::sim
