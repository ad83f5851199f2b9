#include "bandscan/band_sweep.h"
#include "bandscan/sweep_labels.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_guard.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvane {
namespace {

class NoRefresh final : public PanelRefresh {
public:
    void RefreshPanel() override {}
};

// The sweep against the in-process simulated receiver with wire timing, on a fake clock that
// the waits move on.
class SweepOnSimulator : public ::testing::TestWithParam<ReceiverModel> {
protected:
    SweepOnSimulator()
        : device(GetParam() == ReceiverModel::R8 ? "sim:r8" : "sim:r8a"),
          ini("[PORTS]\r\nCOM1=" + device + "\r\n") {
        settings.port = 1;
        settings.radio = GetParam();
        settings.winBuffer = 1;
        settings.antenna = 1;
        sweep.setPollSuspend([this](bool on) { pollLog << on; });
        rx().setBandSignal(5975000, 180);
        rx().setBandSignal(6000000, 120);
        rx().dialFrequency(7300000);
        link.OpenLink();
        receiver.ReadStatus();
    }
    SimSerialPort& sim() { return ports.simulator(QString::fromLatin1(device)); }
    R8Simulator& rx() { return sim().simulator(); }
    bool r8() const { return GetParam() == ReceiverModel::R8; }
    SweepPlan plan49() {
        SweepPlan plan;
        EXPECT_TRUE(PlanLimits(5950, 6020, 5, kDwellFastAgcMs, plan));
        return plan;
    }
    // Ticks every 10 ms, as the window's timer does, until the sweep ends; the ticks' outcomes.
    std::vector<SweepTick> run(const std::function<void(int)>& atStep = {}) {
        std::vector<SweepTick> ticks;
        for (int guard = 0; sweep.running() && guard < 100000; ++guard) {
            if (atStep) atStep(sweep.step());
            ticks.push_back(sweep.Tick());
            clock.advance(10);
        }
        return ticks;
    }
    int readingAt(const SweepPass& pass, double kHz) {
        for (const SweepReading& r : pass.readings)
            if (r.kHz == kHz) return r.reading;
        return -1;
    }

    QByteArray device;
    MemoryProfile ini;
    FakeClock clock;
    DevicePortFactory ports{ini, clock};
    Settings settings;
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
    NoRefresh refresh;
    Receiver receiver{link, panel, clock, refresh};
    BandSweep sweep{receiver, clock};
    QList<bool> pollLog;
};

INSTANTIATE_TEST_SUITE_P(Models, SweepOnSimulator,
                         ::testing::Values(ReceiverModel::R8, ReceiverModel::R8A),
                         [](const auto& info) {
                             return info.param == ReceiverModel::R8 ? "R8" : "R8A";
                         });

// A band of two carriers: the peaks at their frequencies at the levels set (the R8 reports the
// carrier line only), the neighbours weaker, the receiver back where it was, the poll held for
// the sweep alone.
TEST_P(SweepOnSimulator, FindsTheBandsCarriersAndRestoresTheFrequency) {
    const double before = panel.Frequency;
    ASSERT_DOUBLE_EQ(before, 7300);
    bool endedOthers = false;
    sweep.setEndOtherModes([&] { endedOthers = true; });
    EXPECT_EQ(sweep.msUntilDue(), -1);
    ASSERT_EQ(sweep.Start(plan49()), SweepRefusal::None);
    EXPECT_TRUE(endedOthers);
    EXPECT_EQ(sweep.msUntilDue(), kDwellFastAgcMs);  // the first step is tuned, its dwell runs
    const std::vector<SweepTick> ticks = run();
    ASSERT_FALSE(ticks.empty());
    EXPECT_TRUE(ticks.back().finished && ticks.back().passDone);
    EXPECT_TRUE(ticks.back().message.isEmpty());

    const SweepPass& pass = sweep.lastPass();
    ASSERT_EQ(pass.readings.size(), 15u);
    EXPECT_EQ(pass.carrierOnly, r8());
    if (r8()) {
        EXPECT_EQ(readingAt(pass, 5975), 1);
        EXPECT_EQ(readingAt(pass, 6000), 1);
        EXPECT_EQ(readingAt(pass, 5970), 0);
        EXPECT_EQ(readingAt(pass, 6010), 0);
    } else {
        EXPECT_EQ(readingAt(pass, 5975), 180);
        EXPECT_EQ(readingAt(pass, 5970), 180 - 4 * R8Simulator::BandFallPerKhz);
        EXPECT_EQ(readingAt(pass, 6000), 120);
        EXPECT_EQ(readingAt(pass, 6020), 0);
    }
    std::vector<double> peaks;
    for (const int step : PeakSteps(pass)) peaks.push_back(pass.readings[std::size_t(step)].kHz);
    EXPECT_EQ(peaks, (std::vector<double>{5975, 6000}));

    EXPECT_DOUBLE_EQ(panel.Frequency, before);
    EXPECT_EQ(rx().frequencyHz(), qint64(before * 1000));
    EXPECT_EQ(pollLog, (QList<bool>{true, false}));
    EXPECT_FALSE(link.guard().busy());
}

// Started in channel mode, the receiver goes back to its channel; repeats run the passes asked
// for, each a whole pass.
TEST_P(SweepOnSimulator, RepeatsAndReturnsToTheChannel) {
    sim::TuningSettings channel;
    channel.frequencyHz = 15400000;
    rx().storeChannel(4, channel);
    receiver.Send(r8() ? "C004" : "C004\r", 2);
    receiver.ReadStatus();
    ASSERT_EQ(panel.MemMode, MemoryMode::Channel);

    ASSERT_EQ(sweep.Start(plan49(), 3), SweepRefusal::None);
    int passes = 0;
    for (const SweepTick& t : run())
        if (t.passDone) ++passes;
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(sweep.passesDone(), 3);
    EXPECT_EQ(sweep.lastPass().readings.size(), 15u);
    EXPECT_TRUE(rx().channelMode());
    EXPECT_EQ(rx().channel(), 4);
    EXPECT_EQ(rx().frequencyHz(), 15400000);
}

// The link lost mid-sweep: one message, the readings so far kept, nothing more sent, the poll
// given back.
TEST_P(SweepOnSimulator, ALostLinkStopsTheSweepWithOneMessage) {
    ASSERT_EQ(sweep.Start(plan49(), BandSweep::kUntilStopped), SweepRefusal::None);
    const std::vector<SweepTick> ticks = run([&](int step) {
        if (step == 6) sim().setVanished(true);
    });
    int messages = 0;
    for (const SweepTick& t : ticks) messages += t.message.isEmpty() ? 0 : 1;
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(ticks.back().message.contains(QLatin1String("lost at 5980.00 kHz")))
        << qPrintable(ticks.back().message);
    EXPECT_EQ(sweep.pass().readings.size(), 6u);
    EXPECT_EQ(pollLog, (QList<bool>{true, false}));
    EXPECT_FALSE(sweep.Tick().finished);
}

// Nothing else's link is taken: a sweep does not start while a capture holds it, waits while
// something holds it mid-sweep and tunes the step again afterwards.
TEST_P(SweepOnSimulator, WaitsForWhateverHoldsTheLink) {
    {
        const LinkBusy capture(link.guard(), LinkUse::Capture);
        EXPECT_EQ(sweep.Start(plan49()), SweepRefusal::LinkHeld);
        EXPECT_FALSE(sweep.running());
    }
    EXPECT_TRUE(pollLog.isEmpty());
    ASSERT_EQ(sweep.Start(plan49()), SweepRefusal::None);
    clock.advance(1000);
    {
        const LinkBusy fill(link.guard(), LinkUse::Fill);
        rx().dialFrequency(9580000);  // the other user tuned elsewhere
        EXPECT_FALSE(sweep.Tick().stepped);
    }
    sweep.Tick();  // the step is tuned again...
    EXPECT_EQ(rx().frequencyHz(), 5950000);
    // ... and when tuned elsewhere between the exchanges (the link free), tuned again too
    clock.advance(kDwellFastAgcMs / 2);
    sim().simulator().dialFrequency(5975000);
    clock.advance(kDwellFastAgcMs);
    EXPECT_FALSE(sweep.Tick().stepped);
    EXPECT_EQ(rx().frequencyHz(), 5950000);
    EXPECT_EQ(sweep.msUntilDue(), kDwellFastAgcMs);
    run();  // ... and read after its dwell
    EXPECT_EQ(readingAt(sweep.lastPass(), 5950), 0);
    EXPECT_EQ(sweep.lastPass().readings.size(), 15u);
}

// A click on a peak stops the sweep and leaves the receiver there.
TEST_P(SweepOnSimulator, TuningToAPeakStopsWithoutRestoring) {
    ASSERT_EQ(sweep.Start(plan49(), BandSweep::kUntilStopped), SweepRefusal::None);
    run([&](int step) {
        if (step == 10) sweep.TuneTo(5975);
    });
    EXPECT_FALSE(sweep.running());
    EXPECT_EQ(rx().frequencyHz(), 5975000);
    EXPECT_DOUBLE_EQ(panel.Frequency, 5975);
    EXPECT_EQ(sweep.pass().readings.size(), 10u);
    EXPECT_EQ(pollLog, (QList<bool>{true, false}));
}

// The listener's own tune (the keypad, a station list: nothing or the panel holds the link) ends
// the sweep and keeps the listener's frequency; a capture's, fill's or network client's tune does
// not end it.
TEST_P(SweepOnSimulator, TheListenersTuneEndsTheSweepThere) {
    struct Case {
        std::optional<LinkUse> holder;
        bool ends;
    };
    for (const Case& c :
         {Case{std::nullopt, true}, Case{LinkUse::Panel, true}, Case{LinkUse::Capture, false},
          Case{LinkUse::Fill, false}, Case{LinkUse::Network, false}}) {
        SCOPED_TRACE(c.holder ? int(*c.holder) : -1);
        int told = 0;
        sweep.setEndedByListener([&] { ++told; });
        ASSERT_EQ(sweep.Start(plan49(), BandSweep::kUntilStopped), SweepRefusal::None);
        for (int i = 0; sweep.step() < 3 && i < 1000; ++i) {
            sweep.Tick();
            clock.advance(10);
        }
        {
            std::optional<LinkBusy> busy;
            if (c.holder) busy.emplace(link.guard(), *c.holder);
            receiver.Tune(9580);
        }
        EXPECT_EQ(sweep.running(), !c.ends);
        EXPECT_EQ(told, c.ends ? 1 : 0);
        if (c.ends) {
            for (int i = 0; i < 50; ++i) {  // a tick still due does nothing
                EXPECT_FALSE(sweep.Tick().stepped);
                clock.advance(10);
            }
            EXPECT_EQ(rx().frequencyHz(), 9580000);
            EXPECT_DOUBLE_EQ(panel.Frequency, 9580);
            EXPECT_EQ(sweep.pass().readings.size(), 3u);
        } else {
            sweep.Stop();
        }
        EXPECT_FALSE(pollLog.back());
    }
}

// The range between the VFOs, read as the A-B scan reads them, the receiver left on its VFO.
TEST_P(SweepOnSimulator, SweepsBetweenTheTwoVfos) {
    for (const bool startOnB : {false, true}) {
        if (startOnB) {
            receiver.SendControlCommand(Tag::Vfo, false);
            receiver.ReadStatus();
        }
        double a = 0, b = 0;
        ASSERT_TRUE(sweep.ReadVfoFrequencies(a, b));
        EXPECT_DOUBLE_EQ(a, 7300);
        EXPECT_DOUBLE_EQ(b, 9580);
        EXPECT_EQ(rx().currentVfo(), startOnB ? sim::Vfo::B : sim::Vfo::A);
        EXPECT_EQ(panel.Vfo, startOnB ? VfoChoice::B : VfoChoice::A);
        SweepPlan plan;
        ASSERT_TRUE(PlanVfos(b, a, BroadcastRegion::Elsewhere, 0.0, 150, plan));
        EXPECT_EQ(plan.kHz.size(), 457u);
        EXPECT_DOUBLE_EQ(plan.kHz.front(), 7300);
    }
    sim().setVanished(true);
    double a = 0, b = 0;
    EXPECT_FALSE(sweep.ReadVfoFrequencies(a, b));
}

TEST_P(SweepOnSimulator, RefusesWithTheReceiverOffScanningOnItsOwnOrRecording) {
    panel.PowerOn = false;
    EXPECT_EQ(sweep.Start(plan49()), SweepRefusal::PowerOff);
    panel.PowerOn = true;
    panel.RxScan = true;
    EXPECT_EQ(sweep.Start(plan49()), SweepRefusal::ReceiverScans);
    panel.RxScan = false;
    bool recording = true;
    sweep.setRecordingRuns([&recording] { return recording; });
    EXPECT_EQ(sweep.Start(plan49()), SweepRefusal::Recording);
    EXPECT_FALSE(sweep.running());
    recording = false;
    EXPECT_EQ(sweep.Start(SweepPlan{}), SweepRefusal::NoSteps);
    EXPECT_FALSE(BandSweep::RefusalText(SweepRefusal::Recording).isEmpty());
    EXPECT_FALSE(BandSweep::RefusalText(SweepRefusal::PowerOff).isEmpty());
    EXPECT_TRUE(pollLog.isEmpty());
}

}  // namespace
}  // namespace orvane
