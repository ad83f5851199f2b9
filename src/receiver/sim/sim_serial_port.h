#pragma once

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "receiver/sim/r8_simulator.h"
#include "receiver/sim/sim_line.h"

#include <QList>
#include <deque>
#include <functional>

namespace orvane {

// A SerialPort with the simulated receiver at the other end of the cable. Time comes from the
// given Clock (a FakeClock makes waits instant). With wire timing every character takes the
// 10 bits of a 9600-baud character (25/24 ms) on the wire in each direction; without it the
// receiver hears a write at once and its answer is readable at once.
class SimSerialPort final : public SerialPort {
public:
    using TranscriptHook = R8Simulator::TranscriptHook;
    // Bytes the receive queue holds before it overflows.
    static constexpr int ReceiveCapacity = 4096;

    SimSerialPort(Clock& clock, ReceiverModel model, bool wireTiming = false);

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_ && !vanished_; }
    bool setup(LineSetup setup) override;
    qint64 write(const QByteArray& data) override;
    bool waitForWritten(int ms) override;
    QByteArray read(qint64 max) override;
    qint64 bytesAvailable() override;
    bool waitForReadyRead(int ms) override;
    bool waitForBytes(qint64 count, int ms) override;
    void flush(PortQueue queue) override;
    ModemLines modemLines() override;
    int takeError() override;
    void clearBreak() override {}

    // The receiver itself, for inspection. Turn its knobs through the port's own setters
    // below, which first bring the line up to the clock's time.
    R8Simulator& simulator() { return sim_; }
    const R8Simulator& simulator() const { return sim_; }
    void setScanning(bool on);
    void setCarrier(bool present);
    void setDsr(bool present);
    void setCts(bool asserted);
    void setSignal(int level);
    void setBandSignal(qint64 hz, int level, qint64 fromMs = 0);
    void setPower(bool on);

    void setWireTiming(bool on) { line_.setWireTiming(on); }
    bool wireTiming() const { return line_.wireTiming(); }
    // The device was pulled out: every call fails with PortError::DeviceGone.
    void setVanished(bool gone) { vanished_ = gone; }

    // Every command the receiver took and every byte it sent, in order.
    const QList<sim::TranscriptEntry>& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }
    void setTranscriptHook(TranscriptHook hook) { hook_ = std::move(hook); }

private:
    qint64 now() const;
    void sync();
    bool waitUntil(const std::function<bool()>& done, int ms);
    void sleepUntil(qint64 at);
    bool gone();
    bool usable();

    Clock& clock_;
    R8Simulator sim_;
    sim::SimLine line_;
    bool open_ = false;
    bool vanished_ = false;
    int error_ = PortError::None;

    QByteArray received_;  // arrived, waiting to be read

    QList<sim::TranscriptEntry> transcript_;
    TranscriptHook hook_;
};

}  // namespace orvane
