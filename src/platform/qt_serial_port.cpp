/*
 * Wraps a QSerialPort for the program's serial port interface, gathering failures as PortError
 * bits in error_ until takeError hands them out and clears them. A device that resolves to a
 * pseudo-terminal is spotted at construction and again at each open; there, settings the terminal
 * cannot hold count as done, and the modem lines come from the lines file its serving program
 * publishes. Calls on a closed port return a neutral value, and most calls pass QSerialPort errors
 * to noteError, which records and clears them.
 */
#include "platform/qt_serial_port.h"

#include "platform/pty_lines.h"

#include <QFileInfo>

namespace orvane {

// canonicalFilePath follows links and is empty for a path that does not exist, in which case the
// name as given is tested; a link such as /dev/ttyR8 to /dev/pts/3 counts as a pseudo-terminal.
bool IsPseudoTerminalPath(const QString& device) {
    const QString target = QFileInfo(device).canonicalFilePath();
    const QString path = target.isEmpty() ? device : target;
    return path.startsWith(QStringLiteral("/dev/pts/")) || path == QStringLiteral("/dev/ptmx");
}

QtSerialPort::QtSerialPort(const QString& device)
    : device_(device), pseudoTerminal_(IsPseudoTerminalPath(device)) {
    port_.setPortName(device);
}

bool QtSerialPort::open() {
    if (port_.isOpen()) return true;
    // Tested again at each open, as a link may point elsewhere since construction.
    pseudoTerminal_ = IsPseudoTerminalPath(device_);
    linesFile_ = pseudoTerminal_ ? PtyLinesFile(device_) : QString();
    if (!port_.open(QIODevice::ReadWrite)) {
        noteError();
        return false;
    }
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::setup(LineSetup setup) {
    if (!port_.isOpen()) return false;
    // A pseudo-terminal cannot hold 7 data bits, parity or handshake line states; only the
    // settings it can hold count there.
    auto must = [this](bool ok) { return ok || pseudoTerminal_; };
    // Each setter runs before && ok is tested, so one failure does not skip the settings after it;
    // ok still ends false.
    bool ok = port_.setBaudRate(QSerialPort::Baud9600);
    switch (setup) {
        case LineSetup::R8:
            ok = must(port_.setDataBits(QSerialPort::Data7)) && ok;
            ok = must(port_.setParity(QSerialPort::EvenParity)) && ok;
            ok = port_.setStopBits(QSerialPort::OneStop) && ok;
            ok = must(port_.setFlowControl(QSerialPort::HardwareControl)) && ok;
            break;
        case LineSetup::R8A:
            ok = port_.setDataBits(QSerialPort::Data8) && ok;
            ok = port_.setParity(QSerialPort::NoParity) && ok;
            ok = port_.setStopBits(QSerialPort::OneStop) && ok;
            ok = port_.setFlowControl(QSerialPort::NoFlowControl) && ok;
            ok = must(port_.setRequestToSend(false)) && ok;
            ok = must(port_.setDataTerminalReady(false)) && ok;
            break;
        case LineSetup::Closing:
            ok = must(port_.setFlowControl(QSerialPort::NoFlowControl)) && ok;
            ok = must(port_.setRequestToSend(false)) && ok;
            ok = must(port_.setDataTerminalReady(false)) && ok;
            break;
    }
    // noteError records the failure and clears it; clearError then drops any error left from
    // settings forgiven on a pseudo-terminal.
    if (!ok) noteError();
    port_.clearError();
    return ok;
}

qint64 QtSerialPort::write(const QByteArray& data) {
    if (!port_.isOpen()) {
        // Writing to a closed port is recorded as a device that is gone.
        error_ |= PortError::DeviceGone;
        return -1;
    }
    const qint64 n = port_.write(data);
    if (n < 0) noteError();
    return n;
}

bool QtSerialPort::waitForWritten(int ms) {
    if (!port_.isOpen()) return false;
    // Nothing queued counts as written without waiting.
    if (port_.bytesToWrite() == 0) return true;
    const bool done = port_.waitForBytesWritten(ms);
    // A timeout is not recorded as an error; the call still succeeds if the queue emptied
    // meanwhile.
    if (!done && port_.error() != QSerialPort::TimeoutError) noteError();
    return done || port_.bytesToWrite() == 0;
}

QByteArray QtSerialPort::read(qint64 max) {
    if (!port_.isOpen() || max <= 0) return {};
    const QByteArray data = port_.read(max);
    // An empty read is an error only when the port reports one.
    if (data.isEmpty() && port_.error() != QSerialPort::NoError) noteError();
    return data;
}

qint64 QtSerialPort::bytesAvailable() {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

bool QtSerialPort::waitForReadyRead(int ms) {
    if (!port_.isOpen()) return false;
    const bool arrived = port_.waitForReadyRead(ms);
    if (!arrived && port_.error() != QSerialPort::TimeoutError &&
        port_.error() != QSerialPort::NoError)
        noteError();
    // Leaves no timeout standing for the error checks of later calls.
    port_.clearError();
    return arrived;
}

void QtSerialPort::flush(PortQueue queue) {
    if (!port_.isOpen()) return;
    port_.clear(queue == PortQueue::Transmit ? QSerialPort::Output : QSerialPort::Input);
}

ModemLines QtSerialPort::modemLines() {
    // Once the device is recorded as gone all lines read low, until takeError clears the record.
    if (!port_.isOpen() || (error_ & PortError::DeviceGone)) return {false, false, false};
    const QSerialPort::PinoutSignals pins = port_.pinoutSignals();
    const bool failed = port_.error() != QSerialPort::NoError;
    if (failed) {
        // A resource error while reading the pins means the device went away; other failures are
        // forgiven below.
        const bool gone = port_.error() == QSerialPort::ResourceError;
        port_.clearError();
        if (gone) {
            error_ |= PortError::DeviceGone;
            return {false, false, false};
        }
    }
    if (pseudoTerminal_) {
        // No modem lines on a pseudo-terminal: the lines its server publishes, else a receiver
        // that is always there without a carrier.
        if (const std::optional<ModemLines> published = ReadPtyLines(linesFile_)) return *published;
        return {};
    }
    if (failed) return {};  // a driver without modem-line support: a receiver always there
    return {pins.testFlag(QSerialPort::DataSetReadySignal),
            pins.testFlag(QSerialPort::ClearToSendSignal),
            pins.testFlag(QSerialPort::DataCarrierDetectSignal)};
}

// noteError first picks up any error the port holds but has not yet been recorded.
int QtSerialPort::takeError() {
    noteError();
    const int e = error_;
    error_ = PortError::None;
    return e;
}

void QtSerialPort::clearBreak() {
    if (port_.isOpen()) port_.setBreakEnabled(false);
    port_.clearError();
}

// Bits are OR'd, so several failures gather until takeError; timeouts are never recorded, and each
// call leaves the port's error cleared.
void QtSerialPort::noteError() {
    switch (port_.error()) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:
            break;
        case QSerialPort::ResourceError:
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::NotOpenError:
            error_ |= PortError::DeviceGone;
            break;
        default:
            error_ |= PortError::Mode;
            break;
    }
    port_.clearError();
}

}  // namespace orvane
