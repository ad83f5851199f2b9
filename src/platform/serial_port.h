#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// How the line is set up: the two receiver models, and the state left behind at closing
// (handshake lines dropped).
enum class LineSetup { R8, R8A, Closing };

enum class PortQueue { Transmit, Receive };

// Levels of the modem lines as the receiver drives them.
struct ModemLines {
    bool dsr = true;
    bool cts = true;
    bool dcd = false;
};

// A serial port as the receiver link sees it: opened once, set up for a model, written to and
// read from without any event loop. Errors are kept as a code (takeError), never shown.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // False when the device refused a setting that it is able to hold.
    virtual bool setup(LineSetup setup) = 0;

    // Hands the bytes to the driver; returns the count accepted or -1.
    virtual qint64 write(const QByteArray& data) = 0;
    // Sleeps until the transmit queue is empty or ms have passed; true when empty.
    virtual bool waitForWritten(int ms) = 0;
    // Takes what the receive queue holds now, up to max bytes; never waits.
    virtual QByteArray read(qint64 max) = 0;
    virtual qint64 bytesAvailable() = 0;
    // Sleeps until more bytes have arrived or ms have passed; true when bytes arrived.
    virtual bool waitForReadyRead(int ms) = 0;
    // Sleeps until at least count bytes are queued or ms have passed; true when they are.
    // Ports that know when their bytes arrive override it to wake only once.
    virtual bool waitForBytes(qint64 count, int ms);
    virtual void flush(PortQueue queue) = 0;

    virtual ModemLines modemLines() = 0;
    // The last communications error (0 = none); reading it clears it.
    virtual int takeError() = 0;
    virtual void clearBreak() = 0;
};

// Error codes kept by the ports (values chosen to mirror the classic driver's error word).
namespace PortError {
inline constexpr int None = 0;
inline constexpr int ReceiveOverflow = 0x0001;
inline constexpr int Overrun = 0x0002;
inline constexpr int Parity = 0x0004;
inline constexpr int Frame = 0x0008;
inline constexpr int Break = 0x0010;
inline constexpr int TransmitFull = 0x0100;
inline constexpr int DeviceGone = 0x4000;
inline constexpr int Mode = 0x8000;
}  // namespace PortError

}  // namespace orvane
