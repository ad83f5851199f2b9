#include "receiver/sim/sim_serial_port.h"

#include <limits>

namespace orvane {

namespace {
constexpr qint64 UnitsPerMs = sim::kLineUnitsPerMs;
constexpr qint64 Never = std::numeric_limits<qint64>::max();
}  // namespace

SimSerialPort::SimSerialPort(Clock& clock, sim::R8Model model, bool wireTiming)
    : clock_(clock), sim_(model), wireTiming_(wireTiming), simMs_(clock.ticks()) {
    sim_.setTranscriptHook([this](const sim::TranscriptEntry& e) {
        transcript_.append(e);
        if (hook_) hook_(e);
    });
}

qint64 SimSerialPort::now() const {
    return clock_.ticks() * UnitsPerMs;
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

// Runs the receiver up to the given line time and returns what it sent by itself meanwhile.
QByteArray SimSerialPort::advanceSimulatorTo(qint64 at) {
    const qint64 ms = at / UnitsPerMs;
    if (ms < simMs_) return sim_.advance(0);
    const QByteArray out = sim_.advance(ms - simMs_);
    simMs_ = ms;
    return out;
}

void SimSerialPort::sendToHost(const QByteArray& bytes, qint64 at) {
    sim::PutOnLine(bytes, at, wireTiming_, rxFree_, toHost_);
}

// Plays every event up to now in time order: bytes reaching the receiver (which may answer),
// records the receiver sends by itself, and bytes reaching the receive queue.
void SimSerialPort::sync() {
    const qint64 t = now();
    for (;;) {
        const qint64 nextByte = toReceiver_.empty() ? Never : toReceiver_.front().at;
        const qint64 own = sim_.msUntilOwnOutput();
        const qint64 nextOwn = own < 0 ? Never : (simMs_ + own) * UnitsPerMs;
        const qint64 next = qMin(nextByte, nextOwn);
        if (next > t) break;
        sendToHost(advanceSimulatorTo(next), next);
        if (nextByte == next) {
            const char c = toReceiver_.front().byte;
            toReceiver_.pop_front();
            sendToHost(sim_.receive(QByteArray(1, c)), next);
        }
    }
    sendToHost(advanceSimulatorTo(t), t);
    while (!toHost_.empty() && toHost_.front().at <= t) {
        const char c = toHost_.front().byte;
        toHost_.pop_front();
        if (!open_) continue;  // nobody listens on a closed port
        if (received_.size() >= ReceiveCapacity) {
            error_ |= PortError::ReceiveOverflow;
            continue;
        }
        received_ += c;
    }
}

// The line time of the next thing that will happen on the line, or Never.
qint64 SimSerialPort::nextEvent() const {
    qint64 next = Never;
    if (!toReceiver_.empty()) next = qMin(next, toReceiver_.front().at);
    if (!toHost_.empty()) next = qMin(next, toHost_.front().at);
    const qint64 own = sim_.msUntilOwnOutput();
    if (own >= 0) next = qMin(next, (simMs_ + own) * UnitsPerMs);
    return next;
}

void SimSerialPort::sleepUntil(qint64 at) {
    const qint64 ms = (at + UnitsPerMs - 1) / UnitsPerMs - clock_.ticks();
    if (ms > 0) clock_.sleepMs(static_cast<int>(qMin<qint64>(ms, std::numeric_limits<int>::max())));
}

// Sleeps on the clock from event to event until done() holds or ms have passed.
bool SimSerialPort::waitUntil(const std::function<bool()>& done, int ms) {
    const qint64 deadline = now() + qMax(0, ms) * UnitsPerMs;
    sync();
    while (!done()) {
        const qint64 t = now();
        if (t >= deadline) return false;
        sleepUntil(qMin(qMax(nextEvent(), t + 1), deadline));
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
    toReceiver_.clear();
    received_.clear();
}

bool SimSerialPort::setup(LineSetup) {
    return !gone();
}

qint64 SimSerialPort::write(const QByteArray& data) {
    if (!usable()) return -1;
    sync();
    const qint64 t = now();
    if (!wireTiming_) {
        sendToHost(sim_.receive(data), t);
        sync();
        return data.size();
    }
    sim::PutOnLine(data, t, true, txFree_, toReceiver_);
    return data.size();
}

bool SimSerialPort::waitForWritten(int ms) {
    if (!usable()) return false;
    return waitUntil([this] { return toReceiver_.empty(); }, ms);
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
        toReceiver_.clear();
        txFree_ = now();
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

void SimSerialPort::setPower(bool on) {
    sync();
    sim_.setPower(on);
}

}  // namespace orvane
