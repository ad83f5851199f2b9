#pragma once

#include "platform/serial_port.h"

#include <QSerialPort>

namespace orvane {

// A real serial device (or a pseudo-terminal) on QSerialPort, used without an event loop.
class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(const QString& device);

    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    bool setup(LineSetup setup) override;
    qint64 write(const QByteArray& data) override;
    bool waitForWritten(int ms) override;
    QByteArray read(qint64 max) override;
    qint64 bytesAvailable() override;
    bool waitForReadyRead(int ms) override;
    void flush(PortQueue queue) override;
    ModemLines modemLines() override;
    int takeError() override;
    void clearBreak() override;

    // A pseudo-terminal holds neither modem lines nor 7-bit parity framing.
    bool isPseudoTerminal() const { return pseudoTerminal_; }

private:
    void noteError();

    QSerialPort port_;
    QString device_;
    int error_ = PortError::None;
    bool pseudoTerminal_ = false;
    QString linesFile_;  // where a pseudo-terminal's server publishes its modem lines
};

// Whether a device path names a pseudo-terminal (/dev/pts/N, /dev/ptmx or a link to one).
bool IsPseudoTerminalPath(const QString& device);

}  // namespace orvane
