// The band sweep against the simulated R8A at 9600-baud wire timing on the machine's own clock:
// what one step costs against the wire time of its exchanges plus the dwell, and how long the
// 49 m band (5900-6200 kHz, 61 steps of 5 kHz) takes with the default dwell; drawing 100 stacked
// sweeps; the processor time the Band Scan window takes while it is open between sweeps.
#include "bandscan/band_picture.h"
#include "bandscan/band_scan_window.h"
#include "bandscan/band_sweep.h"
#include "bandscan/sweep_plan.h"
#include "bench_times.h"
#include "memories/memory_table.h"
#include "platform/clock.h"
#include "platform/file_replace.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/link_state.h"
#include "receiver/panel_refresh.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "schedule/schedule_tables.h"
#include "settings/settings.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace orvane {
namespace {

// 10 bits per character at 9600 baud.
constexpr double kCharMs = 25.0 / 24.0;
// A step's exchanges on the R8A: "F" + 7 digits + CR and its CR LF, "RA" CR and the record.
constexpr int kTuneChars = 9 + 2;
constexpr int kStatusChars = 3 + 37;
constexpr double kStepWireMs = (kTuneChars + kStatusChars) * kCharMs;
constexpr double kBandLowKhz = 5900.0;
constexpr double kBandHighKhz = 6200.0;
constexpr double kBandStepKhz = 5.0;

class NoRefresh final : public PanelRefresh {
public:
    void RefreshPanel() override {}
};

// The program's link to "sim:r8a" with a band of carriers on 49 m.
struct SimulatedReceiver {
    SimulatedReceiver() {
        settings.port = 1;
        settings.radio = ReceiverModel::R8A;
        settings.winBuffer = 1;
        settings.rxPace = 75;
        settings.antenna = 1;
        R8Simulator& rx = ports.simulator(QStringLiteral("sim:r8a")).simulator();
        for (const qint64 kHz : {5905, 5955, 5975, 6000, 6045, 6090, 6155, 6195})
            rx.setBandSignal(kHz * 1000, 150);
        link.OpenLink();
        receiver.ReadStatus();
    }
    // Runs a whole sweep of plan, waking exactly when the sweep has something to do, as the
    // window's single-shot timer does. False when it did not read every step.
    bool sweepOnce(const SweepPlan& plan) {
        if (sweep.Start(plan) != SweepRefusal::None) return false;
        while (sweep.running()) {
            sweep.Tick();
            const qint64 wait = sweep.msUntilDue();
            if (wait > 0) clock.sleepMs(int(wait));
        }
        return sweep.lastPass().readings.size() == plan.kHz.size();
    }

    Settings settings;
    SystemClock clock;
    MemoryProfile ini{QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n")};
    DevicePortFactory ports{ini, clock};
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
    NoRefresh refresh;
    Receiver receiver{link, panel, clock, refresh};
    BandSweep sweep{receiver, clock};
};

void Report(benchmark::State& bm, double realMs, double cpuMs, int steps, int dwellMs) {
    const double perSweep = realMs / double(bm.iterations());
    const double perStep = perSweep / steps;
    bm.counters["steps"] = steps;
    bm.counters["dwell_ms"] = dwellMs;
    bm.counters["step_ms"] = perStep;
    bm.counters["step_wire_ms"] = kStepWireMs;
    // The promise: one step costs at most 1.05 x (wire time + dwell).
    bm.counters["x_wire_dwell"] = perStep / (kStepWireMs + dwellMs);
    bm.counters["sweep_s"] = perSweep / 1000.0;
    bm.counters["cpu_%"] = 100.0 * cpuMs / realMs;
}

// Sweeps of the 49 m band (61 steps) with the dwell given (the default, then none).
void BM_Sweep49m(benchmark::State& bm) {
    SimulatedReceiver sim;
    if (!sim.state.isUp()) {
        bm.SkipWithError("the link to sim:r8a did not come up");
        return;
    }
    const int dwellMs = int(bm.range(0));
    SweepPlan plan;
    if (!PlanLimits(kBandLowKhz, kBandHighKhz, kBandStepKhz, dwellMs, plan)) {
        bm.SkipWithError("no plan");
        return;
    }
    const double cpu0 = ProcessCpuMs();
    const double real0 = RealMs();
    for (auto _ : bm) {
        if (!sim.sweepOnce(plan)) {
            bm.SkipWithError("the sweep did not read every step");
            break;
        }
    }
    if (bm.error_occurred()) return;
    Report(bm, RealMs() - real0, ProcessCpuMs() - cpu0, int(plan.kHz.size()), plan.dwellMs);
}
BENCHMARK(BM_Sweep49m)
    ->ArgName("dwell")
    ->Arg(kDwellFastAgcMs)
    ->Arg(kDwellMinMs)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Drawing the picture with 100 stacked sweeps of 600 steps (and the last pass's bars) on an image
// of a large window.
void BM_DrawStackedSweeps(benchmark::State& bm) {
    constexpr int kSteps = 600;
    constexpr int kWidth = 1200;
    constexpr int kHeight = 700;
    BandScanPicture picture;
    std::vector<double> steps;
    for (int i = 0; i < kSteps; ++i) steps.push_back(kBandLowKhz + kBandStepKhz * i);
    picture.setSteps(steps);
    for (int n = 0; n < kMaxStackedSweeps; ++n) {
        SweepPass pass;
        for (int i = 0; i < kSteps; ++i)
            pass.readings.push_back({0, steps[std::size_t(i)], (i * 7 + n) % 256});
        picture.stack(pass);
        if (n == kMaxStackedSweeps - 1) picture.setPass(pass);
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : bm) {
        QPainter painter(&image);
        picture.paint(painter, image.rect());
    }
    bm.counters["sweeps"] = picture.stacked();
    bm.counters["steps"] = kSteps;
}
BENCHMARK(BM_DrawStackedSweeps)->Unit(benchmark::kMillisecond);

// The Band Scan window shown with 100 stacked sweeps of 600 steps, idle between sweeps for the
// seconds given: the share of a core the process uses meanwhile (the promise: at most 1 %).
void BM_WindowIdle(benchmark::State& bm) {
    constexpr int kSteps = 600;
    constexpr int kWidth = 1200;
    constexpr int kHeight = 700;
    const int idleMs = int(bm.range(0)) * 1000;
    SimulatedReceiver sim;
    const auto db = std::make_unique<ScheduleDatabase>();
    MemoryTable memories;
    ScriptedDialogs dialogs;
    FileOps files;
    TBandScan window(BandScanParts{sim.sweep,
                                   sim.panel,
                                   *db,
                                   memories,
                                   sim.settings,
                                   sim.clock,
                                   dialogs,
                                   files,
                                   QStringLiteral("."),
                                   {},
                                   {}});
    BandScanPicture& picture = window.pictureWidget().picture;
    std::vector<double> steps;
    for (int i = 0; i < kSteps; ++i) steps.push_back(kBandLowKhz + kBandStepKhz * i);
    picture.setSteps(steps);
    for (int n = 0; n < kMaxStackedSweeps; ++n) {
        SweepPass pass;
        for (int i = 0; i < kSteps; ++i)
            pass.readings.push_back({0, steps[std::size_t(i)], (i * 7 + n) % 256});
        picture.stack(pass);
        if (n == kMaxStackedSweeps - 1) picture.setPass(pass);
    }
    window.resize(kWidth, kHeight);
    window.show();
    QCoreApplication::processEvents();
    double cpuMs = 0.0;
    double realMs = 0.0;
    for (auto _ : bm) {
        const double cpu0 = ProcessCpuMs();
        const double real0 = RealMs();
        QEventLoop idle;
        QTimer::singleShot(idleMs, &idle, &QEventLoop::quit);
        idle.exec();
        cpuMs += ProcessCpuMs() - cpu0;
        realMs += RealMs() - real0;
    }
    bm.counters["sweeps"] = picture.stacked();
    bm.counters["idle_s"] = realMs / 1000.0;
    bm.counters["cpu_ms"] = cpuMs;
    bm.counters["core_%"] = 100.0 * cpuMs / realMs;
}
BENCHMARK(BM_WindowIdle)
    ->ArgName("seconds")
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    // Text on an image and the window need a GUI application (offscreen is enough).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
