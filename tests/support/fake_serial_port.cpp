/*
 * Backs FakeSerialPort with in-memory buffers. write stores the bytes and, when a responder is
 * set, queues its reply for read to drain in order. Writing to a closed or vanished port fails and
 * sets DeviceGone in error_ until takeError clears it.
 */
#include "support/fake_serial_port.h"

namespace orvane {

bool FakeSerialPort::open() {
    open_ = !openFails_;
    return open_;
}

bool FakeSerialPort::setup(LineSetup setup) {
    setups_.append(setup);
    if (setupLog_) setupLog_->append(setup);
    return !setupFails_;
}

qint64 FakeSerialPort::write(const QByteArray& data) {
    if (vanished_ || !open_) {
        error_ |= PortError::DeviceGone;
        return -1;
    }
    written_ += data;
    // The reply is readable at once, without waiting.
    if (responder_) incoming_ += responder_(data);
    return data.size();
}

QByteArray FakeSerialPort::read(qint64 max) {
    if (vanished_) {
        error_ |= PortError::DeviceGone;
        return {};
    }
    // left gives fewer than max bytes when fewer are queued.
    const QByteArray out = incoming_.left(max);
    incoming_.remove(0, out.size());
    return out;
}

void FakeSerialPort::flush(PortQueue queue) {
    ++flushes_;
    if (queue == PortQueue::Receive) incoming_.clear();
}

ModemLines FakeSerialPort::modemLines() {
    if (vanished_) return {false, false, false};
    return lines_;
}

int FakeSerialPort::takeError() {
    const int e = error_;
    error_ = PortError::None;
    return e;
}

}  // namespace orvane
