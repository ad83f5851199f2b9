// The program's own scan on the simulated R8A at 9600-baud wire timing and on the machine's own
// clock, without a carrier: an A-B scan of 100 steps and a list scan of 100 channels. Each
// iteration is one scan step as the panel makes it: the scan timer's tick (the step's command)
// and the refresh that follows it (the status exchange "RA"). The time per step is set against
// the wire time of the characters that step put on the line, and the processor share shows
// that the waits sleep.
#include "app/scan_mode.h"
#include "bench_times.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/link_state.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "settings/settings.h"
#include "shell/command_bus.h"
#include "tuning/keypad_entry.h"
#include "tuning/stepping.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace orvane {
namespace {

// 10 bits per character at 9600 baud.
constexpr double kCharMs = 25.0 / 24.0;
constexpr int kSteps = 100;

class NoCommands final : public CommandBus {
public:
    void Command(int, qint64) override {}
};

// The records of the program around a link to "sim:r8a" (Windows send method), powered on.
struct ScanRig {
    explicit ScanRig(int scanMode) {
        settings.port = 1;
        settings.radio = ReceiverModel::R8A;
        settings.winBuffer = 1;
        settings.rxPace = 75;
        settings.antenna = 1;
        settings.time = 0.0;
        settings.scanMode = scanMode;
        settings.scanType = 2;  // Time: without a carrier it never holds
        settings.scanDelay = 3;
        settings.memFile = QStringLiteral("/tmp/bench.MEM");
        settings.scanList = QStringLiteral("00010203040506070809");
        RebuildScanBanks(settings);
        link.OpenLink();
        sim().setPower(true);
        receiver.ReadStatus();
        scan.setChannelUsed([](int ch) { return ch < kSteps; });
    }
    SimSerialPort& sim() { return ports.simulator(QStringLiteral("sim:r8a")); }
    void tune(double kHz) {
        receiver.Tune(kHz);
        receiver.ReadStatus();
    }
    // Characters on the wire in both directions since the transcript was last cleared.
    qint64 wireChars() const {
        qint64 n = 0;
        for (const sim::TranscriptEntry& e : const_cast<ScanRig*>(this)->sim().transcript())
            n += e.bytes.size();
        return n;
    }

    Settings settings;
    SystemClock clock;
    MemoryProfile ini{QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n")};
    DevicePortFactory ports{ini, clock};
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    NoCommands bus;
    SerialLink link{settings, state, panel, ports, clock, host};
    Receiver receiver{link, panel, clock, bus};
    KeypadEntry keypad{receiver};
    Stepper stepper{receiver, keypad};
    ScanController scan{receiver, stepper, settings, clock};
};

void RunScan(benchmark::State& bm, ScanRig& rig) {
    if (!rig.state.isUp() || !rig.panel.PowerOn) {
        bm.SkipWithError("the link to sim:r8a did not come up");
        return;
    }
    rig.scan.Start();
    StepSettings base;
    base.stepText = QStringLiteral("  10.00");
    rig.sim().clearTranscript();
    qint64 steps = 0;
    const double cpu0 = ProcessCpuMs();
    const double real0 = RealMs();
    for (auto _ : bm) {
        if (!rig.scan.Tick(base).stepped) {
            bm.SkipWithError("the scan did not step");
            break;
        }
        rig.receiver.ReadStatus();  // the panel's refresh after each step
        ++steps;
    }
    if (bm.error_occurred()) return;
    const double realMs = RealMs() - real0;
    const double cpuMs = ProcessCpuMs() - cpu0;
    const double wireMs = double(rig.wireChars()) * kCharMs / double(steps);
    bm.counters["wire_ms"] = wireMs;
    bm.counters["x_wire"] = realMs / double(steps) / wireMs;
    bm.counters["cpu_%"] = 100.0 * cpuMs / realMs;
}

// A-B between 9500 and 10490 kHz in 10 kHz steps: 100 frequencies, then it wraps.
void BM_AbScan(benchmark::State& bm) {
    ScanRig rig(3);
    rig.tune(10490);
    rig.receiver.SendControlCommand(Tag::Vfo, false);
    rig.tune(9500);
    rig.panel.AntIndex = 0;
    RunScan(bm, rig);
}
BENCHMARK(BM_AbScan)->Iterations(kSteps)->UseRealTime()->MeasureProcessCPUTime()->Unit(
    benchmark::kMillisecond);

// List scan over banks 0-9, every channel 00-99 used: 100 channels, then it wraps.
void BM_ListScan(benchmark::State& bm) {
    ScanRig rig(2);
    RunScan(bm, rig);
}
BENCHMARK(BM_ListScan)
    ->Iterations(kSteps)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
