/*
 * Tests QtSerialPort against a real pseudo-terminal, and the lines file through which a server
 * publishes modem line states for one. A pseudo-terminal opens, accepts both line setups, reports
 * DSR and CTS up and DCD down while nothing is published, and passes bytes both ways.
 * ScopedTempDir points TMPDIR at a private folder so that published files land there. ReadPtyLines
 * must reject a dead server pid, malformed text and a folder that others can write to.
 */
#include "platform/pty_lines.h"
#include "platform/qt_serial_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace orvane {
namespace {

// The master side of a fresh pseudo-terminal, closed at the end of the test.
class Pty {
public:
    // If opening, granting or unlocking fails, slave_ stays empty; each test asserts on that
    // before using it.
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            slave_ = QString::fromLocal8Bit(ptsname(master_));
            termios t{};
            tcgetattr(master_, &t);
            // Raw mode turns off echo and line editing on the master, so bytes cross unchanged in
            // both directions.
            cfmakeraw(&t);
            tcsetattr(master_, TCSANOW, &t);
        }
    }
    ~Pty() {
        // A master of -1 means posix_openpt failed, so there is nothing to close.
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
    // With raw mode the trailing CR arrives untranslated, so exactly three bytes are read.
    ASSERT_EQ(::read(pty.master(), buf, sizeof buf), 3);
    EXPECT_EQ(QByteArray(buf, 3), QByteArray("RA\r"));

    ASSERT_EQ(::write(pty.master(), "ok\n", 3), 3);
    QByteArray got;
    // Bytes can arrive in pieces, so up to 20 waits of 50 ms each, about one second in all,
    // collect them until all three are in.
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
    // An unopened port refuses the write with -1 and keeps an error for takeError.
    EXPECT_EQ(port.write("RA\r"), -1);
    EXPECT_NE(port.takeError(), PortError::None);
}

TEST(QtSerialPort, TellsPseudoTerminalsApart) {
    EXPECT_TRUE(IsPseudoTerminalPath("/dev/pts/3"));
    EXPECT_FALSE(IsPseudoTerminalPath("/dev/ttyS0"));
    EXPECT_FALSE(IsPseudoTerminalPath("/dev/ttyUSB0"));
}

// Points the temporary folder, where the published lines live, at a folder of the test's own.
class ScopedTempDir {
public:
    // dir_ is declared first, so it is created before old_ saves the current TMPDIR; the body then
    // points TMPDIR at the new folder.
    ScopedTempDir() : old_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(dir_.path())); }
    ~ScopedTempDir() {
        // A null saved value means TMPDIR was unset before, so it is removed again instead of
        // being set to an empty string.
        if (old_.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", old_);
        }
    }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

TEST(PtyLines, APseudoTerminalShowsTheLinesItsServerPublishes) {
    const ScopedTempDir temp;
    Pty pty;
    ASSERT_FALSE(pty.slave().isEmpty());
    const QString file = PtyLinesFile(pty.slave());
    ASSERT_FALSE(file.isEmpty());
    // A path that is not a pseudo-terminal gets no lines file.
    EXPECT_TRUE(PtyLinesFile(QStringLiteral("/dev/ttyS0")).isEmpty());

    QtSerialPort port(pty.slave());
    ASSERT_TRUE(port.open());
    EXPECT_FALSE(port.modemLines().dcd);  // nothing published: always there, no carrier

    QString error;
    ASSERT_TRUE(PublishPtyLines(file, {true, true, true}, ::getpid(), &error)) << qPrintable(error);
    EXPECT_TRUE(port.modemLines().dcd);
    ASSERT_TRUE(PublishPtyLines(file, {false, false, false}, ::getpid(), &error));
    const ModemLines unplugged = port.modemLines();
    EXPECT_FALSE(unplugged.dsr);
    EXPECT_FALSE(unplugged.cts);
    EXPECT_FALSE(unplugged.dcd);
    RemovePtyLines(file);
    // Once the file is removed, the port reads DSR up again.
    EXPECT_TRUE(port.modemLines().dsr);
}

TEST(PtyLines, LinesThatCannotBeTrustedAreNotBelieved) {
    const ScopedTempDir temp;
    const QString file = PtyLinesFile(QStringLiteral("/dev/pts/4242"));
    QString error;
    ASSERT_TRUE(PublishPtyLines(file, {true, true, true}, ::getpid(), &error)) << qPrintable(error);
    ASSERT_TRUE(ReadPtyLines(file).has_value());

    // A server that has ended (a pid above any the system hands out).
    ASSERT_TRUE(PublishPtyLines(file, {true, true, true}, 1LL << 40, &error));
    EXPECT_FALSE(ReadPtyLines(file).has_value());

    const QByteArray pid = QByteArray::number(::getpid());
    // In order, the lines lack DCD, give DCD as a word, give DSR as 2, lack PID, give a negative
    // PID, or are empty; each one must be rejected.
    for (const QByteArray& text :
         {"PID=" + pid + " DSR=1 CTS=1\n", "PID=" + pid + " DSR=1 CTS=1 DCD=yes\n",
          "PID=" + pid + " DSR=2 CTS=1 DCD=1\n", QByteArray("DSR=1 CTS=1 DCD=1\n"),
          "PID=-" + pid + " DSR=1 CTS=1 DCD=1\n", QByteArray("")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        EXPECT_FALSE(ReadPtyLines(file).has_value()) << text.constData();
    }

    // A folder others can write into could hold a planted file.
    ASSERT_TRUE(PublishPtyLines(file, {true, true, true}, ::getpid(), &error));
    const QString folder = QFileInfo(file).absolutePath();
    // With the folder open to everyone, both reading and publishing are refused; mode 0700 is
    // restored afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_FALSE(ReadPtyLines(file).has_value());
    EXPECT_FALSE(PublishPtyLines(file, {true, true, true}, ::getpid(), &error));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

}  // namespace
}  // namespace orvane
