// Start of the front panel against the simulated R8A ("sim:r8a", 9600-baud wire timing, real
// clock): from building the program's records and the main window to the first refreshed
// panel on the screen, with the exchanges the start made and their wire time. The budget is
// 0.5 s plus that wire time. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "app/faceplate.h"
#include "app/program_state.h"
#include "platform/clock.h"
#include "receiver/device_ports.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace orvane {
namespace {

// 10 bits per character at 9600 baud.
constexpr double kCharMs = 25.0 / 24.0;
constexpr double kBudgetMs = 500.0;

const char kDemoSettings[] =
    "[OPTIONS]\r\n"
    "RADIO=2\r\n"
    "PORT=1\r\n"
    "WINBUFFER=1\r\n"
    "ANTENNA=1\r\n"
    "TIME= 0.00\r\n"
    "[PORTS]\r\n"
    "COM1=sim:r8a\r\n";

// What one start did on the line: the commands sent and the characters both ways.
struct LineUse {
    int exchanges = 0;
    qsizetype chars = 0;
    bool refreshed = false;  // the status record was asked for
    std::string commands;    // the commands in order, blank-separated
};

LineUse LineUseOf(const QList<sim::TranscriptEntry>& transcript) {
    LineUse use;
    for (const sim::TranscriptEntry& e : transcript) {
        using Kind = sim::TranscriptEntry::Kind;
        if (e.kind != Kind::Command && e.kind != Kind::Reply) continue;
        use.chars += e.bytes.size();
        if (e.kind == Kind::Command) {
            ++use.exchanges;
            if (e.bytes.startsWith("RA")) use.refreshed = true;
            if (!use.commands.empty()) use.commands += ' ';
            use.commands += e.bytes.trimmed().toStdString();
        }
    }
    return use;
}

// Milliseconds of one start: all of it, and the part from showing the window to the painted
// first refresh (the part that follows the window's appearance on the screen).
struct StartTimes {
    double total = -1.0;  // negative when no refresh came within 10 s
    double afterShow = 0.0;
};

// One start: the records and the window are built, shown, and the events run until the
// window's first refresh has been made and painted.
StartTimes StartOnce(LineUse& use) {
    QElapsedTimer timer;
    timer.start();
    SystemClock clock;
    const FileProfile portMap(QString::fromLatin1(kSettingsFileName));
    DevicePortFactory ports(portMap, clock);
    auto state = std::make_unique<ProgramState>(clock, ports);
    ScriptedDialogs dialogs;
    auto panel = std::make_unique<TFacePlate>(*state, dialogs);
    const qint64 shownAt = timer.nsecsElapsed();
    panel->show();
    SimSerialPort& sim = ports.simulator(QStringLiteral("sim:r8a"));
    // The refresh runs inside one event (the first show's FormShow), so once the status
    // command is in the transcript the refresh is over; one more round paints it.
    while (!LineUseOf(sim.transcript()).refreshed && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    StartTimes times;
    times.total = timer.nsecsElapsed() / 1e6;
    times.afterShow = (timer.nsecsElapsed() - shownAt) / 1e6;
    // A command that awaits no reply may still be on the wire: let it arrive before counting.
    clock.sleepMs(20);
    sim.modemLines();
    use = LineUseOf(sim.transcript());
    panel.reset();
    state.reset();
    if (!use.refreshed) times.total = -1.0;
    return times;
}

void BM_PanelStart(benchmark::State& bm) {
    double total = 0.0;
    double afterShow = 0.0;
    LineUse use;
    for (auto _ : bm) {
        const StartTimes times = StartOnce(use);
        if (times.total < 0) {
            bm.SkipWithError("no refresh within 10 s: is sim:r8a reachable?");
            break;
        }
        bm.SetIterationTime(times.total / 1e3);
        total += times.total;
        afterShow += times.afterShow;
    }
    if (bm.error_occurred() || bm.iterations() == 0) return;
    const double wireMs = use.chars * kCharMs;
    const double startMs = total / static_cast<double>(bm.iterations());
    bm.counters["exchanges"] = use.exchanges;
    bm.counters["chars"] = static_cast<double>(use.chars);
    bm.counters["wire_ms"] = wireMs;
    bm.counters["budget_ms"] = kBudgetMs + wireMs;
    bm.counters["beyond_wire_ms"] = startMs - wireMs;
    bm.counters["after_show_ms"] = afterShow / static_cast<double>(bm.iterations());
    bm.SetLabel(use.commands);
}
// The first start of the process pays for fonts, style and platform set-up: it is the one a
// user sees, so it is reported on its own before the repeated starts.
BENCHMARK(BM_PanelStart)
    ->Name("BM_PanelStart/first")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelStart)
    ->Name("BM_PanelStart/repeated")
    ->MinTime(3.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform says for every shown window that it cannot pass size hints on;
// everything else goes through.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, context, text);
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(QuietOffscreenNotes);
    QElapsedTimer appTimer;
    appTimer.start();
    QApplication app(argc, argv);
    const double appMs = appTimer.nsecsElapsed() / 1e6;

    // The program reads ./ORVSET.INI: a demo folder with the simulated R8A on COM1.
    QTemporaryDir demo;
    QFile ini(demo.filePath(QStringLiteral("ORVSET.INI")));
    if (!demo.isValid() || !ini.open(QIODevice::WriteOnly) ||
        ini.write(orvane::kDemoSettings) < 0) {
        std::fprintf(stderr, "cannot write the demo settings file\n");
        return 1;
    }
    ini.close();
    QDir::setCurrent(demo.path());
    std::printf("QApplication construction: %.1f ms (platform %s)\n", appMs,
                qPrintable(QApplication::platformName()));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
