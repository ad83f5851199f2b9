#include "platform/qt_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace orvane {
namespace {

// The master side of a fresh pseudo-terminal, closed at the end of the test.
class Pty {
public:
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = QString::fromLocal8Bit(ptsname(master_));
            termios t{};
            tcgetattr(master_, &t);
            cfmakeraw(&t);
            tcsetattr(master_, TCSANOW, &t);
        }
    }
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    int master() const { return master_; }
    const QString& slave() const { return slave_; }

private:
    int master_ = -1;
    QString slave_;
};

TEST(QtSerialPort, APseudoTerminalCountsAsSetUpAndReadsAsAReceiverThatIsThere) {
    Pty pty;
    ASSERT_FALSE(pty.slave().isEmpty());
    QtSerialPort port(pty.slave());
    ASSERT_TRUE(port.open());
    EXPECT_TRUE(port.isPseudoTerminal());
    EXPECT_TRUE(port.setup(LineSetup::R8));
    EXPECT_TRUE(port.setup(LineSetup::R8A));
    const ModemLines lines = port.modemLines();
    EXPECT_TRUE(lines.dsr);
    EXPECT_TRUE(lines.cts);
    EXPECT_FALSE(lines.dcd);

    ASSERT_EQ(port.write("RA\r"), 3);
    EXPECT_TRUE(port.waitForWritten(1000));
    char buf[8] = {};
    ASSERT_EQ(::read(pty.master(), buf, sizeof buf), 3);
    EXPECT_EQ(QByteArray(buf, 3), QByteArray("RA\r"));

    ASSERT_EQ(::write(pty.master(), "ok\n", 3), 3);
    QByteArray got;
    for (int i = 0; i < 20 && got.size() < 3; ++i) {
        port.waitForReadyRead(50);
        got += port.read(3 - got.size());
    }
    EXPECT_EQ(got, QByteArray("ok\n"));
    EXPECT_EQ(port.takeError(), PortError::None);
}

TEST(QtSerialPort, AMissingDeviceFailsToOpenAndReadsNoLines) {
    QtSerialPort port("/dev/does-not-exist-orvane");
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.modemLines().dsr);
    EXPECT_EQ(port.write("RA\r"), -1);
    EXPECT_NE(port.takeError(), PortError::None);
}

TEST(QtSerialPort, TellsPseudoTerminalsApart) {
    EXPECT_TRUE(IsPseudoTerminalPath("/dev/pts/3"));
    EXPECT_FALSE(IsPseudoTerminalPath("/dev/ttyS0"));
    EXPECT_FALSE(IsPseudoTerminalPath("/dev/ttyUSB0"));
}

}  // namespace
}  // namespace orvane
