/*
 * Presents the simulated receiver as a serial port driven by a shared Clock: line time is the
 * clock's microseconds scaled to 1/24 ms units. Each call first syncs the line up to now, moving
 * arrived bytes into a bounded receive queue. Waits sleep the clock to the line's next event or
 * the deadline, whichever comes first, then sync again. Most calls check vanished_ first and flag
 * DeviceGone; reads, writes, waits and flushes also need the port open, else they flag Mode.
 * Errors accumulate as bits until takeError(). Knob setters sync first, so a change takes effect
 * at the current time.
 */
#include "receiver/sim/sim_serial_port.h"

namespace orvane {

namespace {
constexpr qint64 UnitsPerMs = sim::kLineUnitsPerMs;
}  // namespace

SimSerialPort::SimSerialPort(Clock& clock, ReceiverModel model, bool wireTiming)
    : clock_(clock), sim_(model), line_(sim_, wireTiming, clock.ticks()) {
    // The receiver's transcript is kept here and also handed to hook_ when one is set.
    sim_.setTranscriptHook([this](const sim::TranscriptEntry& e) {
        transcript_.append(e);
        if (hook_) hook_(e);
    });
}

qint64 SimSerialPort::now() const {
    // Example: 1500 microseconds gives 1500 * 24 / 1000 = 36 units, exactly 1.5 ms.
    return clock_.microTicks() * UnitsPerMs / 1000;
}

bool SimSerialPort::gone() {
    if (vanished_) error_ |= PortError::DeviceGone;
    return vanished_;
}

bool SimSerialPort::usable() {
    if (gone()) return false;
    if (!open_) error_ |= PortError::Mode;
    return open_;
}

// ---------------------------------------------------------------- the line

// Brings the line up to the clock's time and takes what has arrived into the receive queue.
void SimSerialPort::sync() {
    const qint64 t = now();
    line_.play(t);
    for (char c : line_.takeArrived(t)) {
        if (!open_) continue;  // nobody listens on a closed port
        // Bytes beyond ReceiveCapacity are dropped, not queued, and the overflow is flagged.
        if (received_.size() >= ReceiveCapacity) {
            error_ |= PortError::ReceiveOverflow;
            continue;
        }
        received_ += c;
    }
}

void SimSerialPort::sleepUntil(qint64 at) {
    // The first whole microsecond at or after line time `at`.
    const qint64 us = (at * 1000 + UnitsPerMs - 1) / UnitsPerMs - clock_.microTicks();
    if (us > 0) clock_.sleepUs(us);
}

// Sleeps on the clock from event to event until done() holds or ms have passed.
bool SimSerialPort::waitUntil(const std::function<bool()>& done, int ms) {
    const qint64 deadline = now() + qMax(0, ms) * UnitsPerMs;
    sync();
    while (!done()) {
        const qint64 t = now();
        if (t >= deadline) return false;
        // At least one unit ahead, so an event at or before now cannot make the loop sleep zero
        // and spin, and never past the deadline.
        sleepUntil(qMin(qMax(line_.nextEvent(), t + 1), deadline));
        sync();
        if (gone()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- SerialPort

bool SimSerialPort::open() {
    if (gone()) return false;
    sync();
    open_ = true;
    received_.clear();
    return true;
}

void SimSerialPort::close() {
    sync();
    open_ = false;
    // Bytes still travelling to the receiver are lost when the port closes; the line is free again
    // from now.
    line_.dropSending(now());
    received_.clear();
}

bool SimSerialPort::setup(LineSetup) {
    return !gone();
}

qint64 SimSerialPort::write(const QByteArray& data) {
    if (!usable()) return -1;
    sync();
    // Syncing before sends at the present line time; syncing after picks up an immediate answer
    // when there is no wire timing.
    line_.send(data, now());
    sync();
    return data.size();
}

bool SimSerialPort::waitForWritten(int ms) {
    if (!usable()) return false;
    return waitUntil([this] { return !line_.sending(); }, ms);
}

QByteArray SimSerialPort::read(qint64 max) {
    if (!usable()) return {};
    sync();
    const QByteArray out = received_.left(qMax<qint64>(0, max));
    received_.remove(0, out.size());
    return out;
}

qint64 SimSerialPort::bytesAvailable() {
    if (!usable()) return 0;
    sync();
    return received_.size();
}

bool SimSerialPort::waitForReadyRead(int ms) {
    if (!usable()) return false;
    sync();
    const qint64 before = received_.size();
    return waitUntil([this, before] { return received_.size() > before; }, ms);
}

bool SimSerialPort::waitForBytes(qint64 count, int ms) {
    if (!usable()) return false;
    return waitUntil([this, count] { return received_.size() >= count; }, ms);
}

void SimSerialPort::flush(PortQueue queue) {
    if (!usable()) return;
    sync();
    if (queue == PortQueue::Transmit) {
        line_.dropSending(now());
    } else {
        received_.clear();
    }
}

ModemLines SimSerialPort::modemLines() {
    if (gone()) return {false, false, false};
    sync();
    return sim_.lines();
}

int SimSerialPort::takeError() {
    const int e = error_;
    error_ = PortError::None;
    return e;
}

// ---------------------------------------------------------------- knobs

void SimSerialPort::setScanning(bool on) {
    sync();
    sim_.setScanning(on);
}

void SimSerialPort::setCarrier(bool present) {
    sync();
    sim_.setCarrier(present);
}

void SimSerialPort::setDsr(bool present) {
    sync();
    sim_.setDsr(present);
}

void SimSerialPort::setCts(bool asserted) {
    sync();
    sim_.setCts(asserted);
}

void SimSerialPort::setSignal(int level) {
    sync();
    sim_.setSignal(level);
}

void SimSerialPort::setBandSignal(qint64 hz, int level, qint64 fromMs) {
    sync();
    sim_.setBandSignal(hz, level, fromMs);
}

void SimSerialPort::setPower(bool on) {
    sync();
    sim_.setPower(on);
}

}  // namespace orvane
