/*
 * Tests ScanController in each scan mode that the options select: memory (1), list (2), A-B
 * between the two VFOs (3) and frequency rows (4). They also cover the stop behaviours of scan
 * types seek (1), time (2) and carrier (3). Most tests build a fixture from option lines, set up
 * VFOs or channels, call Start or Press, then drive 10 ms ticks and check the simulator's
 * frequency or channel and each ScanTick's stepped and stopped flags. Other tests cover pausing,
 * reversing direction with the tuning buttons, and the outcomes of a scan press.
 */
#include "scan_fixture.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane::test {
namespace {

// SCANMODE, SCANTYPE and SCANDELAY lines.
QByteArray ScanOptions(int mode, int type, int delay = 5) {
    // Each line ends in \r\n so the result can follow the fixture's TIME line.
    return "SCANMODE=" + QByteArray::number(mode) + "\r\nSCANTYPE=" + QByteArray::number(type) +
           "\r\nSCANDELAY=" + QByteArray::number(delay) + "\r\n";
}

// VFO A on a, VFO B on b, with VFO `active` (1 = A) selected.
void SetVfos(ScanFixture& f, double a, double b, int active) {
    // The Vfo command is sent once to reach the other VFO before tuning b, and once more when VFO
    // A is to end active.
    f.tune(a);
    f.state->receiver.SendControlCommand(Tag::Vfo, false);
    f.tune(b);
    if (active == 1) f.state->receiver.SendControlCommand(Tag::Vfo, false);
    f.state->receiver.ReadStatus();
}

// From 9500 to 9900 in 10 kHz steps there are 40 steps, so 41 frequencies; 60 ticks with no
// carrier pass both limits and wrap.
TEST(ScanController, AbRunsBetweenTheTwoShownVfoFrequenciesWhicheverIsActive) {
    for (int active : {1, 2}) {
        SCOPED_TRACE(active);
        ScanFixture f(ScanOptions(3, 2));  // A-B, Time, no carrier
        SetVfos(f, 9500, 9900, active);
        const double start = f.simKHz();
        f.scan->Start();
        ASSERT_TRUE(f.scan->scanning());
        EXPECT_EQ(f.state->panel.Vfo, active == 1 ? VfoChoice::A : VfoChoice::B)
            << "the active VFO is back";
        // Start itself does not retune.
        EXPECT_EQ(f.simKHz(), start);
        std::set<double> seen;
        for (int i = 0; i < 60; ++i) {
            EXPECT_TRUE(f.tick().stepped);
            seen.insert(f.simKHz());
        }
        EXPECT_EQ(*seen.begin(), 9500.0);
        EXPECT_EQ(*seen.rbegin(), 9900.0);
        EXPECT_EQ(seen.size(), 41u) << "every 10 kHz step between the limits";
    }
}

// Starting at 9500, three ticks reach 9530; with the carrier on, the fourth tick steps to 9540 and
// stops there.
TEST(ScanController, SeekStopsOnTheFirstStepWithCarrier) {
    ScanFixture f(ScanOptions(3, 1));
    SetVfos(f, 9500, 9900, 1);
    f.scan->Start();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.tick().stopped);
    f.sim().setCarrier(true);
    const ScanTick t = f.tick();
    EXPECT_TRUE(t.stepped);
    EXPECT_TRUE(t.stopped);
    EXPECT_FALSE(f.scan->scanning());
    EXPECT_EQ(f.simKHz(), 9540.0);
    EXPECT_FALSE(f.tick().stepped) << "a stopped scan sends nothing";
    EXPECT_EQ(f.simKHz(), 9540.0);
}

TEST(ScanController, TimeHoldsForTheDelayThenGoesOn) {
    // SCANDELAY=5 is a 200 ms hold; at 10 ms per tick that is about 20 ticks on 9510 before the
    // step to 9520.
    ScanFixture f(ScanOptions(3, 2, 5));  // 200 ms
    SetVfos(f, 9500, 9900, 1);
    f.scan->Start();
    f.sim().setCarrier(true);
    ASSERT_TRUE(f.tick().stepped);  // the signal starts the hold
    const qint64 holdStart = f.clock.ticks();
    EXPECT_TRUE(f.scan->holding());
    int ticksHeld = 0;
    while (!f.tick().stepped) ++ticksHeld;
    EXPECT_GE(f.clock.ticks() - holdStart, 200);
    EXPECT_LE(f.clock.ticks() - holdStart, 230);  // the last tick and its step
    EXPECT_GE(ticksHeld, 19);
    EXPECT_EQ(f.simKHz(), 9520.0);
    f.sim().setCarrier(false);
    f.clock.advance(300);
    // With the carrier gone, each tick steps again.
    ASSERT_TRUE(f.tick().stepped);
    EXPECT_TRUE(f.tick().stepped) << "without a signal no hold";
}

// The first tick lands on 9510; the hold lasts through all 50 ticks with the carrier on and ends
// on the first tick without it.
TEST(ScanController, CarrierHoldsExactlyWhileTheSignalLasts) {
    ScanFixture f(ScanOptions(3, 3));
    SetVfos(f, 9500, 9900, 1);
    f.scan->Start();
    ASSERT_TRUE(f.tick().stepped);
    f.sim().setCarrier(true);
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(f.tick().stepped);
    EXPECT_EQ(f.simKHz(), 9510.0);
    f.sim().setCarrier(false);
    EXPECT_TRUE(f.tick().stepped);
    EXPECT_EQ(f.simKHz(), 9520.0);
}

TEST(ScanController, PauseSendsNothingAndTheTuningButtonsReverse) {
    ScanFixture f(ScanOptions(3, 2));
    SetVfos(f, 9500, 9900, 1);
    f.scan->Start();
    f.tick();
    f.tick();
    EXPECT_EQ(f.simKHz(), 9520.0);
    // TogglePause returns true when pausing and false when resuming.
    EXPECT_TRUE(f.scan->TogglePause());
    f.sim().clearTranscript();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(f.tick().stepped);
    EXPECT_TRUE(f.sim().transcript().isEmpty());
    EXPECT_FALSE(f.scan->TogglePause());

    // The Down button during the scan: one step down, and the scan follows downwards.
    StepSettings base;
    base.stepText = QStringLiteral("  10.00");
    // Down from 9520 gives 9510; the scan then goes on downward: 9500, then past the lower limit
    // to 9900.
    f.stepper->TuneUpDown(false, false, f.scan->stepSettings(base));
    EXPECT_EQ(f.simKHz(), 9510.0);
    f.tick();
    f.tick();
    EXPECT_EQ(f.simKHz(), 9900.0) << "wrapped below the lower limit to the upper one";
}

TEST(ScanController, TuningOutsideAnAbScanIgnoresTheLimits) {
    ScanFixture f(ScanOptions(1, 2));  // Mem scan
    SetVfos(f, 9500, 9900, 1);
    // scanLimits stays false both before Start and in memory mode.
    EXPECT_FALSE(f.scan->stepSettings({}).scanLimits);
    f.scan->Start();
    EXPECT_FALSE(f.scan->stepSettings({}).scanLimits);
    EXPECT_FALSE(f.scan->stepSettings({}).nextListChannel);
}

TEST(ScanController, MemScanStepsTheReceiversChannels) {
    ScanFixture f(ScanOptions(1, 2));
    f.scan->Start();
    // Starting a memory scan puts both the panel and the simulator into channel mode.
    EXPECT_EQ(f.state->panel.MemMode, MemoryMode::Channel);
    EXPECT_TRUE(f.sim().simulator().channelMode());
    const int first = f.sim().simulator().channel();
    f.tick();
    f.tick();
    f.clock.advance(100);
    f.sim().bytesAvailable();
    EXPECT_EQ(f.sim().simulator().channel(), first + 2);
}

TEST(ScanController, ListScanWrapsBothWaysOverBanksZeroAndThree) {
    // SCANLIST=0003 selects banks 0 and 3; used channels 2 and 7 are in bank 0 and 31 and 36 in
    // bank 3, so five ticks visit 2, 7, 31, 36 and wrap to 2.
    ScanFixture f(ScanOptions(2, 2) + "SCANLIST=0003\r\nMEMFILE=/tmp/x.MEM\r\n");
    const std::set<int> used = {2, 7, 31, 36};
    f.scan->setChannelUsed([&](int ch) { return used.count(ch) > 0; });
    ASSERT_EQ(f.scan->Press().outcome, ScanPress::Outcome::Started);
    QList<int> visited;
    for (int i = 0; i < 5; ++i) {
        f.tick();
        f.state->receiver.ReadStatus();  // the panel's refresh after every step
        visited << f.sim().simulator().channel();
    }
    EXPECT_EQ(visited, (QList<int>{2, 7, 31, 36, 2}));
    StepSettings base;
    // Down from channel 2 goes to 36; the next tick keeps that direction, giving 31.
    f.stepper->TuneUpDown(false, false, f.scan->stepSettings(base));
    f.state->receiver.ReadStatus();
    EXPECT_EQ(f.sim().simulator().channel(), 36) << "down from bank 0's lowest to bank 3's top";
    f.tick();
    EXPECT_EQ(f.sim().simulator().channel(), 31);
}

// A failed status read changes nothing on the panel, the channel number included: the next
// step looks again from the channel the receiver last reported.
TEST(ScanController, ListScanStepsOnFromTheChannelTheReceiverReported) {
    // Worked trace from channel 2: step 1 selects 5 and the read succeeds; step 2 selects 31, but
    // the failed read leaves the panel on 5; step 3 therefore selects 31 again; step 4 goes from
    // 31 to 37.
    ScanFixture f(ScanOptions(2, 2) + "SCANLIST=0003\r\nMEMFILE=/tmp/x.MEM\r\n", "sim:r8", 1);
    const std::set<int> used = {2, 5, 31, 37};
    f.scan->setChannelUsed([&](int ch) { return used.count(ch) > 0; });
    f.state->receiver.Send("C002", 2);
    f.state->receiver.ReadStatus();
    ASSERT_EQ(f.state->panel.MemMode, MemoryMode::Channel);
    ASSERT_EQ(f.state->panel.ChannelNo, 2);
    ASSERT_EQ(f.scan->Press().outcome, ScanPress::Outcome::Started);
    f.sim().clearTranscript();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.tick().stepped);
        if (i == 1) {               // the refresh after the second step gets no record
            f.sim().setDsr(false);  // the cable pulled for one read
            EXPECT_EQ(f.state->receiver.ReadStatus(), StatusResult::Invalid);
            f.sim().setDsr(true);
        } else {
            EXPECT_EQ(f.state->receiver.ReadStatus(), StatusResult::Valid);
        }
    }
    QList<QByteArray> selected;
    // Only command entries beginning with 'C' are kept, which are the channel selections.
    for (const sim::TranscriptEntry& e : f.sim().transcript())
        if (e.kind == sim::TranscriptEntry::Kind::Command && e.bytes.startsWith('C'))
            selected << e.bytes;
    EXPECT_EQ(selected, (QList<QByteArray>{"C005", "C031", "C031", "C037"}));
}

TEST(ScanController, ListScanWithoutUsedChannelsStopsAfterOneRound) {
    ScanFixture f(ScanOptions(2, 2) + "SCANLIST=0003\r\nMEMFILE=/tmp/x.MEM\r\n");
    int looks = 0;
    // The comma expression counts the look, then answers; channel 15 lies in bank 1, which is not
    // selected.
    f.scan->setChannelUsed([&](int ch) { return ++looks, ch == 15; });
    f.scan->Start();
    f.sim().clearTranscript();
    const ScanTick t = f.tick();
    EXPECT_TRUE(t.stopped);
    EXPECT_EQ(t.message, QString::fromLatin1(kNoListChannel));
    EXPECT_FALSE(f.scan->scanning());
    // Banks 0 and 3 are 20 channels; coming back to bank 0 adds 10, giving at most 30 looks.
    EXPECT_LE(looks, 30) << "banks 0 and 3 looked at, then bank 0 again";
    EXPECT_TRUE(f.sim().transcript().isEmpty()) << "no channel is selected";
}

TEST(ScanController, ThePressAsksForWhatIsMissing) {
    using O = ScanPress::Outcome;
    ScanFixture none;
    // Default options lead to NeedParameters, and Press(true) gives Released.
    EXPECT_EQ(none.scan->Press().outcome, O::NeedParameters);
    EXPECT_EQ(none.scan->Press(true).outcome, O::Released);

    // A list scan with no MEMFILE is released with kNeedMemoryFile.
    ScanFixture list(ScanOptions(2, 1) + "SCANLIST=00\r\n");
    const ScanPress p = list.scan->Press();
    EXPECT_EQ(p.outcome, O::Released);
    EXPECT_EQ(p.message, QString::fromLatin1(kNeedMemoryFile));

    ScanFixture freq(ScanOptions(4, 1));
    EXPECT_EQ(freq.scan->Press().outcome, O::Released) << "no frequency list window";

    ScanFixture ab(ScanOptions(3, 1));
    EXPECT_EQ(ab.scan->Press().outcome, O::Started);
    // A second press stops the running scan; with the power off a press gives Nothing.
    EXPECT_EQ(ab.scan->Press().outcome, O::Stopped);
    ab.state->panel.PowerOn = false;
    EXPECT_EQ(ab.scan->Press().outcome, O::Nothing);
}

// A frequency list stand-in: tunes to its rows in turn.
class Rows final : public ScanRowSource {
public:
    Rows(ScanFixture& f, QList<double> rows) : f_(f), rows_(std::move(rows)) {}
    int selectedRowCount() const override { return int(rows_.size()); }
    // current_ starts at 0, so the first call tunes row 1; the modulo wraps back to row 0.
    void tuneNextRow() override {
        current_ = (current_ + 1) % int(rows_.size());
        f_.tune(rows_[current_]);
    }

private:
    ScanFixture& f_;
    QList<double> rows_;
    int current_ = 0;
};

// The first tick tunes 7000; with the carrier on, the seek type steps to 8000 and stops there.
TEST(ScanController, FrequencyModeStepsTheRowSource) {
    ScanFixture f(ScanOptions(4, 1));
    Rows rows(f, {6000, 7000, 8000});
    f.scan->setRowSource(&rows);
    ASSERT_EQ(f.scan->Press().outcome, ScanPress::Outcome::Started);
    f.tick();
    EXPECT_EQ(f.simKHz(), 7000.0);
    f.sim().setCarrier(true);
    EXPECT_TRUE(f.tick().stopped);
    EXPECT_EQ(f.simKHz(), 8000.0);
}

}  // namespace
}  // namespace orvane::test
