#pragma once

#include "platform/serial_port.h"

#include <QList>
#include <functional>

namespace orvane {

// A SerialPort for tests: answers each write through a responder the test sets, records what
// was written, and lets the test set the modem lines, refuse to open or vanish mid-exchange.
class FakeSerialPort final : public SerialPort {
public:
    using Responder = std::function<QByteArray(const QByteArray& written)>;

    bool open() override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool setup(LineSetup setup) override;
    qint64 write(const QByteArray& data) override;
    bool waitForWritten(int) override { return !vanished_; }
    QByteArray read(qint64 max) override;
    qint64 bytesAvailable() override { return vanished_ ? 0 : incoming_.size(); }
    bool waitForReadyRead(int) override { return false; }
    void flush(PortQueue queue) override;
    ModemLines modemLines() override;
    int takeError() override;
    void clearBreak() override {}

    // Test controls.
    void setResponder(Responder r) { responder_ = std::move(r); }
    void setLines(ModemLines lines) { lines_ = lines; }
    void setOpenFails(bool fails) { openFails_ = fails; }
    void setSetupFails(bool fails) { setupFails_ = fails; }
    void setVanished(bool gone) { vanished_ = gone; }
    // Also records every set-up in a log that outlives the port (for tests that drop it).
    void setSetupLog(QList<LineSetup>* log) { setupLog_ = log; }
    void queueIncoming(const QByteArray& bytes) { incoming_ += bytes; }

    const QByteArray& written() const { return written_; }
    QList<LineSetup> setups() const { return setups_; }
    int flushes() const { return flushes_; }
    void clearWritten() { written_.clear(); }

private:
    Responder responder_;
    QByteArray written_;
    QByteArray incoming_;
    QList<LineSetup> setups_;
    QList<LineSetup>* setupLog_ = nullptr;
    ModemLines lines_;
    int error_ = PortError::None;
    int flushes_ = 0;
    bool open_ = false;
    bool openFails_ = false;
    bool setupFails_ = false;
    bool vanished_ = false;
};

}  // namespace orvane
