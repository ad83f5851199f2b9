/*
 * Tests SimSerialPort, which puts an R8Simulator behind a serial port interface timed by a
 * FakeClock. Without wire timing, a reply is readable at once and the clock never moves. With wire
 * timing, each character takes 25/24 ms (ten bits at 9600 baud), and characters queue on the line
 * in both directions. The wait calls then move the fake clock to the microsecond a character
 * lands. Tests also cover flushing, scan records, modem lines, the errors of a vanished or closed
 * device, and the transcript.
 */
#include "receiver/sim/sim_serial_port.h"
#include "receiver/sim/record_reader.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace sim;
using test::ReadRecord;

// An R8A on a port whose time is a fake clock, so every wait is instant and exact.
class SimPort : public ::testing::Test {
protected:
    // The port is opened in the constructor, so each test starts ready to write; WiredPort passes
    // true to turn on wire timing.
    explicit SimPort(bool wire = false) : port(clock, ReceiverModel::R8A, wire) { port.open(); }
    FakeClock clock;
    SimSerialPort port;
};

class WiredPort : public SimPort {
protected:
    WiredPort() : SimPort(true) {}
};

TEST_F(SimPort, WithoutWireTimingTheReplyIsThereAtOnce) {
    EXPECT_EQ(port.write("RA\r"), 3);
    EXPECT_EQ(port.bytesAvailable(), 37);
    const QByteArray rec = port.read(100);
    EXPECT_EQ(rec.size(), 37);
    EXPECT_TRUE(rec.endsWith("\r\n"));
    EXPECT_EQ(clock.ticks(), 0);
    // While the device is present, setup succeeds for either line setup.
    EXPECT_TRUE(port.setup(LineSetup::R8A));
    EXPECT_TRUE(port.setup(LineSetup::R8));
}

// The F command waits in the parser for its CR. Its CR LF and RA's 37-byte record queue together
// and read in any split: 2 + 10 + 27 = 39.
TEST_F(SimPort, CommandsSplitOverWritesAndReadsInPieces) {
    port.write("F09");
    port.write("58000");
    EXPECT_EQ(port.bytesAvailable(), 0);
    port.write("\rRA\r");
    EXPECT_EQ(port.read(2), "\r\n");
    EXPECT_EQ(port.read(10).size(), 10);
    EXPECT_EQ(port.read(100).size(), 27);
    EXPECT_EQ(port.simulator().frequencyHz(), 9580000);
}

TEST_F(WiredPort, FortyCharacterExchangeTakesFortyCharacterTimes) {
    // "RA" CR out and 37 characters back: 40 x 10 bits at 9600 baud = 41.67 ms.
    port.write("RA\r");
    // At 41 ms the last character, due at 41.667 ms, is still on the wire.
    clock.advance(41);
    EXPECT_EQ(port.bytesAvailable(), 36);
    clock.advance(1);
    EXPECT_EQ(port.bytesAvailable(), 37);
    EXPECT_EQ(ReadRecord(port.read(37)).frequency, 5975.0);
}

TEST_F(WiredPort, WaitsSleepOnTheClockUntilTheBytesArrive) {
    port.write("RA\r");
    EXPECT_TRUE(port.waitForWritten(100));
    // Waits end on the microsecond the character arrives, not on the next whole millisecond.
    EXPECT_EQ(clock.microTicks(), 3125);  // 3 characters of 25/24 ms
    EXPECT_TRUE(port.waitForReadyRead(100));
    EXPECT_EQ(clock.microTicks(), 4167);  // the first reply character at 4.1667 ms
    EXPECT_EQ(port.bytesAvailable(), 1);
    EXPECT_TRUE(port.waitForBytes(37, 1000));
    EXPECT_EQ(clock.microTicks(), 41667);
    EXPECT_EQ(port.bytesAvailable(), 37);
    EXPECT_FALSE(port.waitForReadyRead(100));  // nothing more is coming
    // The failed wait uses its full 100 ms.
    EXPECT_EQ(clock.microTicks(), 141667);
}

TEST_F(WiredPort, WaitForBytesGivesUpAtItsTimeOut) {
    port.write("RA\r");
    // The wait stops at 20 ms with only part of the record arrived.
    EXPECT_FALSE(port.waitForBytes(37, 20));
    EXPECT_EQ(clock.ticks(), 20);
    EXPECT_GT(port.bytesAvailable(), 0);
    EXPECT_LT(port.bytesAvailable(), 37);
}

TEST_F(WiredPort, RepliesQueueBehindEachOtherOnTheLine) {
    // The second reply follows the first on the line, so both are in after 100 ms.
    port.write("VA\rVB\r");  // 6 characters out, 2 + 2 back
    clock.advance(100);
    EXPECT_EQ(port.read(10), "\r\n\r\n");
    port.write("TO\r");
    port.flush(PortQueue::Transmit);  // nothing reached the receiver yet
    clock.advance(100);
    // Flushing dropped TO before it reached the receiver, so no reply came and the tape stays off.
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_FALSE(port.simulator().tapeOn());
}

TEST_F(SimPort, FlushReceiveDropsWhatIsQueued) {
    port.write("RA\rRA\r");
    // Without wire timing both 37-byte records are queued at once, 74 bytes. Flushing empties the
    // queue, but later replies still arrive.
    EXPECT_EQ(port.bytesAvailable(), 74);
    port.flush(PortQueue::Receive);
    EXPECT_EQ(port.bytesAvailable(), 0);
    port.write("VA\r");
    EXPECT_EQ(port.read(10), "\r\n");
}

TEST_F(WiredPort, OwnScanRecordsArriveAsTimePasses) {
    port.simulator().storeChannel(4, TuningSettings{});
    port.setScanning(true);
    clock.advance(R8Simulator::DefaultScanPaceMs);
    EXPECT_EQ(port.bytesAvailable(), 0);  // sent, still on the wire
    // The record leaves at the pace time and only then spends 38.542 ms on the wire.
    EXPECT_TRUE(port.waitForBytes(37, 100));
    // 37 x 25/24 ms = 38.542 ms on the wire
    EXPECT_EQ(clock.microTicks(), R8Simulator::DefaultScanPaceMs * 1000 + 38542);
    const auto f = ReadRecord(port.read(37));
    EXPECT_TRUE(f.ownMark);
    EXPECT_TRUE(f.scanning);
    EXPECT_EQ(f.channel, 4);

    clock.advance(1000);  // four more records waiting
    EXPECT_EQ(port.bytesAvailable(), 4 * 37);
    port.flush(PortQueue::Receive);
    // Stopping the scan sends one closing record whose scanning flag is off.
    port.setScanning(false);
    EXPECT_TRUE(port.waitForBytes(37, 100));
    EXPECT_FALSE(ReadRecord(port.read(37)).scanning);
}

TEST_F(SimPort, WaitForReadyReadWakesForAScanRecord) {
    port.setScanning(true);
    // Without wire timing the wait moves the clock straight to the pace time, when the first
    // record appears.
    EXPECT_TRUE(port.waitForReadyRead(1000));
    EXPECT_EQ(clock.ticks(), R8Simulator::DefaultScanPaceMs);
    EXPECT_EQ(port.bytesAvailable(), 37);
}

TEST_F(SimPort, ModemLinesComeFromTheReceiver) {
    EXPECT_FALSE(port.modemLines().dcd);
    port.setCarrier(true);
    EXPECT_TRUE(port.modemLines().dcd);
    port.setDsr(false);
    EXPECT_FALSE(port.modemLines().dsr);
    // With DSR down the command gets no reply, yet the write itself raises no error.
    port.write("RA\r");
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_EQ(port.takeError(), PortError::None);
}

TEST_F(SimPort, VanishedDeviceFailsEveryCall) {
    // Once vanished, every call fails and the port closes; the error stays until takeError reads
    // it.
    port.setVanished(true);
    EXPECT_EQ(port.write("RA\r"), -1);
    EXPECT_EQ(port.takeError(), PortError::DeviceGone);
    EXPECT_TRUE(port.read(10).isEmpty());
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_FALSE(port.waitForReadyRead(10));
    EXPECT_FALSE(port.waitForWritten(10));
    EXPECT_FALSE(port.setup(LineSetup::R8A));
    EXPECT_FALSE(port.modemLines().dsr);
    EXPECT_EQ(port.takeError(), PortError::DeviceGone);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.takeError(), PortError::DeviceGone);
    EXPECT_EQ(port.takeError(), PortError::None);  // taking the error clears it
}

TEST_F(SimPort, ClosedPortRefusesTrafficAndLosesWhatArrives) {
    // While closed, a write fails with the Mode error, and scan records made during that second
    // are not kept for the reopened port.
    port.setScanning(true);
    port.close();
    EXPECT_EQ(port.write("RA\r"), -1);
    EXPECT_EQ(port.takeError(), PortError::Mode);
    clock.advance(1000);
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.bytesAvailable(), 0);  // the records sent meanwhile went nowhere
}

TEST_F(SimPort, TranscriptRecordsCommandsRepliesAndOwnRecords) {
    QList<TranscriptEntry> hooked;
    port.setTranscriptHook([&hooked](const TranscriptEntry& e) { hooked.append(e); });
    port.write("XX\rVA\r");
    port.setScanning(true);
    clock.advance(R8Simulator::DefaultScanPaceMs);
    // bytesAvailable is called after the clock moves and before the transcript is read; the scan
    // record then appears, stamped at the pace time.
    port.bytesAvailable();
    const auto& t = port.transcript();
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0].bytes, "XX\r");
    EXPECT_EQ(t[1].bytes, R8Simulator::ErrorReply);
    EXPECT_EQ(t[2].bytes, "VA\r");
    EXPECT_EQ(t[3].bytes, "\r\n");
    EXPECT_EQ(t[4].kind, TranscriptEntry::Kind::OwnRecord);
    EXPECT_EQ(t[4].atMs, R8Simulator::DefaultScanPaceMs);
    EXPECT_EQ(hooked.size(), t.size());
}

TEST(SimPortModels, R8AnswersWithItsOwnLengths) {
    FakeClock clock;
    SimSerialPort port(clock, ReceiverModel::R8, true);
    ASSERT_TRUE(port.open());
    // RA's 25-byte record and TO's single LF arrive as 26 bytes, so read(5) gets only the LF.
    port.write("RA\rTO\r");
    ASSERT_TRUE(port.waitForBytes(26, 1000));
    EXPECT_EQ(port.read(25).size(), 25);
    EXPECT_EQ(port.read(5), "\n");
}

}  // namespace
}  // namespace orvane
