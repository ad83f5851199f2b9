/*
 * Drives the r8sim tool end to end. Each test starts it through R8simProcess, which takes the
 * device path the tool prints first. The test then opens that pseudo-terminal, either raw or
 * through QtSerialPort, and trades commands and records with it. Meanwhile control lines on the
 * tool's standard input steer the simulated receiver. The port and the control line are separate
 * paths, so tests either wait on the port with a deadline or poll until a control change shows. A
 * test ends by sending quit and requiring a zero exit; the destructor closes the descriptor and
 * kills a tool still running.
 */
#include "platform/pty_lines.h"
#include "platform/qt_serial_port.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>

namespace orvane {
namespace {

// The r8sim program on a real pseudo-terminal: started as a child process, its device opened
// raw as a serial program would open it.
class R8simProcess {
public:
    // Starts the tool and takes its first output line as the device path. If the tool does not
    // start, device_ stays empty; tests assert on device() or openDevice before exchanging bytes.
    explicit R8simProcess(const QStringList& args) {
        proc_.start(QStringLiteral(R8SIM_PATH), args);
        if (!proc_.waitForStarted(5000)) return;
        // Waits for a whole line, since each waitForReadyRead may bring only part of it. The loop
        // stops once a line is complete or five seconds pass without output.
        while (!proc_.canReadLine() && proc_.waitForReadyRead(5000)) {
        }
        device_ = QString::fromLocal8Bit(proc_.readLine().trimmed());
    }
    // Closes the port side first, then kills the tool only if quit did not already end it, and
    // waits for it to finish.
    ~R8simProcess() {
        if (fd_ >= 0) ::close(fd_);
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(5000);
        }
    }

    QString device() const { return device_; }

    bool openDevice(const QString& path) {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. fd_ is
        // stored even when a later step fails, so the destructor still closes it.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY);
        if (fd_ < 0) return false;
        // cfmakeraw turns off echo, line buffering and CR/LF translation, so the "\r" of a command
        // and the "\r\n" of a reply pass byte for byte.
        termios tio{};
        if (::tcgetattr(fd_, &tio) != 0) return false;
        ::cfmakeraw(&tio);
        return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
    }

    void send(const QByteArray& bytes) {
        ASSERT_EQ(::write(fd_, bytes.constData(), bytes.size()), bytes.size());
    }

    // Reads until count bytes have come or ms have passed.
    QByteArray receive(int count, int ms = 3000) {
        QByteArray got;
        // One deadline covers the whole call: each poll waits only the time left, so several short
        // reads still end within ms.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[64];
            // Reads no more than the bytes still wanted, at most 64 at a time, so bytes of a
            // following record stay in the terminal for the next receive.
            const ssize_t n =
                ::read(fd_, buf, static_cast<size_t>(qMin<qsizetype>(64, count - got.size())));
            // End of file or a read error returns what has come so far; callers compare the size.
            if (n <= 0) break;
            got.append(buf, static_cast<int>(n));
        }
        return got;
    }

    // Control lines go to the tool's standard input, not the pseudo-terminal, so their effect on
    // the port may lag behind the return.
    void control(const QByteArray& line) {
        proc_.write(line + '\n');
        proc_.waitForBytesWritten(1000);
    }
    // True only if the tool exits within five seconds with code 0; call it after sending quit.
    bool finish() { return proc_.waitForFinished(5000) && proc_.exitCode() == 0; }

private:
    QProcess proc_;
    QString device_;
    int fd_ = -1;
};

// --log and --link make the tool write a transcript and a symbolic link to the device. The
// transcript and the link are checked after the block, once the tool has exited.
TEST(R8simTool, ServesTheReceiverOnAPseudoTerminalWithATranscript) {
    test::ScopedWorkDir dir;
    const QString log = dir.file(QStringLiteral("r8sim.log"));
    const QString link = dir.file(QStringLiteral("radio"));
    {
        R8simProcess sim({QStringLiteral("--model"), QStringLiteral("r8a"), QStringLiteral("--log"),
                          log, QStringLiteral("--link"), link, QStringLiteral("--wire-timing")});
        ASSERT_TRUE(sim.device().startsWith(QStringLiteral("/dev/pts/")))
            << qPrintable(sim.device());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.device());
        ASSERT_TRUE(sim.openDevice(link));

        sim.send("RA\r");
        // The R8A status record is 37 bytes. Here the frequency field takes characters 11 to 19, a
        // space separator sits at 20, and CR LF ends it.
        const QByteArray rec = sim.receive(37);
        ASSERT_EQ(rec.size(), 37);
        EXPECT_EQ(rec.mid(11, 9), "  5975.00");
        EXPECT_EQ(rec.at(20), ' ');
        EXPECT_TRUE(rec.endsWith("\r\n"));

        // Each of the two commands is answered by a bare CR LF, so four bytes arrive in all.
        sim.send("F0958000\rM2\r");
        EXPECT_EQ(sim.receive(4), "\r\n\r\n");

        // The next record comes without any command. It carries '*' at character 0 and at 20,
        // where an answer has a space.
        sim.control("scan on");
        const QByteArray own = sim.receive(37);
        ASSERT_EQ(own.size(), 37);
        EXPECT_EQ(own.at(0), '*');
        EXPECT_EQ(own.at(20), '*');  // sent by itself while scanning
        sim.control("scan off");
        sim.control("dsr off");  // unplugged: no answer at all
        sim.receive(37, 300);    // the record that ends the scan
        sim.send("RA\r");
        // The RA is read by the tool but gets no reply within 300 ms.
        EXPECT_EQ(sim.receive(1, 300), "");
        sim.control("quit");
        EXPECT_TRUE(sim.finish());
    }
    EXPECT_FALSE(QFileInfo::exists(link)) << "the link is removed at exit";

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 6);
    // The first four transcript lines follow the first exchanges in order. Only their ends are
    // compared, so any leading part of each line is left unchecked.
    EXPECT_TRUE(lines[0].endsWith("RX command RA<CR>")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("TX reply    000 302<8   5975.00 kHz         00<CR><LF>"))
        << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith("RX command F0958000<CR>")) << lines[2].constData();
    EXPECT_TRUE(lines[3].endsWith("TX reply   <CR><LF>")) << lines[3].constData();
    // The unanswered RA after dsr off appears as an "RX ignored" line. Its place in the file is
    // not fixed, so every line is searched.
    bool ignoredSeen = false;
    for (const QByteArray& l : lines) ignoredSeen = ignoredSeen || l.endsWith("RX ignored RA<CR>");
    EXPECT_TRUE(ignoredSeen);
}

// Waits up to a second for the port's lines to satisfy want.
template <typename Want>
bool LinesBecome(QtSerialPort& port, Want want) {
    // One hundred tries 10 ms apart give the one-second limit; the first match returns at once.
    for (int i = 0; i < 100; ++i) {
        if (want(port.modemLines())) return true;
        ::usleep(10000);
    }
    return false;
}

// Started without --link, the tool's device is opened directly by the program's own QtSerialPort.
TEST(R8simTool, CarrierAndCableReachTheProgramsPortThoughAPseudoTerminalHasNoLines) {
    R8simProcess sim({QStringLiteral("--model"), QStringLiteral("r8a")});
    ASSERT_FALSE(sim.device().isEmpty());
    QtSerialPort port(sim.device());
    ASSERT_TRUE(port.open());
    // Before any control line the test expects DSR and CTS up and no carrier.
    EXPECT_TRUE(LinesBecome(port, [](ModemLines l) { return l.dsr && l.cts && !l.dcd; }));
    sim.control("carrier on");
    EXPECT_TRUE(LinesBecome(port, [](ModemLines l) { return l.dcd; }));
    sim.control("power off");  // a receiver switched off shows no carrier
    EXPECT_TRUE(LinesBecome(port, [](ModemLines l) { return !l.dcd; }));
    sim.control("power on");
    EXPECT_TRUE(LinesBecome(port, [](ModemLines l) { return l.dcd; }));
    sim.control("dsr off");
    // Dropping DSR also clears DCD, although carrier was turned on earlier.
    EXPECT_TRUE(LinesBecome(port, [](ModemLines l) { return !l.dsr && !l.dcd; }));
    // PtyLinesFile names a file for this device; the test expects it to exist while the tool runs
    // and to be gone after quit.
    const QString file = PtyLinesFile(sim.device());
    EXPECT_TRUE(QFileInfo::exists(file));
    sim.control("quit");
    EXPECT_TRUE(sim.finish());
    EXPECT_FALSE(QFileInfo::exists(file)) << "the lines go with the server";
}

// A band from --band and from the control line "signal KHZ LEVEL": the meter shows the carrier
// tuned.
TEST(R8simTool, TakesABandOfCarriers) {
    test::ScopedWorkDir dir;
    dir.write(QStringLiteral("band.txt"), "5975 180\n");
    R8simProcess sim({QStringLiteral("--model"), QStringLiteral("r8a"), QStringLiteral("--band"),
                      dir.file(QStringLiteral("band.txt"))});
    ASSERT_TRUE(sim.openDevice(sim.device()));
    // The meter is two hex digits at characters 33 and 34: 180 shows as B4, and later 100 shows as
    // 64.
    sim.send("RA\r");
    EXPECT_EQ(sim.receive(37).mid(33, 2), "B4");  // 180 on 5975 kHz, where it starts
    sim.send("F0958000\r");
    EXPECT_EQ(sim.receive(2), "\r\n");
    sim.control("signal 9580 100");
    // The control line and the port are two paths: ask until the carrier is there.
    QByteArray meter;
    // At most 50 tries 20 ms apart. The loop condition stops it as soon as 64 is read.
    for (int tries = 0; tries < 50 && meter != "64"; ++tries) {
        sim.send("RA\r");
        meter = sim.receive(37).mid(33, 2);
        if (meter != "64") ::usleep(20000);
    }
    EXPECT_EQ(meter, "64");
    sim.control("quit");
    EXPECT_TRUE(sim.finish());
}

TEST(R8simTool, R8AnswersWithTwentyFiveCharacterRecords) {
    R8simProcess sim({QStringLiteral("--model"), QStringLiteral("r8")});
    ASSERT_TRUE(sim.openDevice(sim.device()));
    // The R8 frequency command has no CR, so RA follows it directly in the same write.
    sim.send("F1534500RA\r");
    // 27 bytes come back: two leading bytes, then the 25-character record. At offset 10 of that
    // record the R8 shows 15345 kHz as " 15.34500".
    const QByteArray got = sim.receive(27);
    ASSERT_EQ(got.size(), 27);
    EXPECT_EQ(got.left(2), "\r\n");
    EXPECT_EQ(got.mid(2 + 10, 9), " 15.34500");
    sim.control("quit");
    EXPECT_TRUE(sim.finish());
}

}  // namespace
}  // namespace orvane
