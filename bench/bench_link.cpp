// The status exchange ("RA" and its 37-character record) with the simulated R8A at 9600-baud
// wire timing on the machine's own clock: how long one exchange takes against the wire time of
// its 40 characters, and how much processor time the process spends meanwhile (the waits must
// sleep, not spin).
#include "bench_times.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/link_state.h"
#include "receiver/panel_state.h"
#include "receiver/serial_link.h"
#include "settings/settings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace orvane {
namespace {

const QByteArray kStatusCommand("RA\r");
constexpr int kStatusReply = 37;
// 10 bits per character at 9600 baud: 25/24 ms each, command and reply together.
constexpr double kCharMs = 25.0 / 24.0;
constexpr double kWireMs = (3 + kStatusReply) * kCharMs;

// An open link to "sim:r8a" on COM1, set up as the program does it for an R8A with the Windows
// (whole text) send method and the given reply pacing.
struct SimulatedLink {
    explicit SimulatedLink(int rxPace) {
        settings.port = 1;
        settings.radio = ReceiverModel::R8A;
        settings.winBuffer = 1;
        settings.rxPace = rxPace;
        settings.antenna = 1;
        link.OpenLink();
    }

    Settings settings;
    SystemClock clock;
    MemoryProfile ini{QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n")};
    DevicePortFactory ports{ini, clock};
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
};

// Reports the time against the wire time and the process's processor share over the loop.
void ReportShares(benchmark::State& bm, double realMs, double cpuMs) {
    const double perExchange = realMs / static_cast<double>(bm.iterations());
    bm.counters["wire_ms"] = kWireMs;
    bm.counters["x_wire"] = perExchange / kWireMs;
    bm.counters["cpu_%"] = 100.0 * cpuMs / realMs;
}

// One SendAndReceive of "RA": it returns once the 37th character (a line feed) has arrived.
void BM_StatusExchange(benchmark::State& bm) {
    SimulatedLink sim(static_cast<int>(bm.range(0)));
    if (!sim.state.isUp()) {
        bm.SkipWithError("the link to sim:r8a did not come up");
        return;
    }
    const double cpu0 = ProcessCpuMs();
    const double real0 = RealMs();
    for (auto _ : bm) {
        const ExchangeResult r = sim.link.SendAndReceive(kStatusCommand, kStatusReply);
        if (r.count != kStatusReply || r.error != 0 || !r.reply.endsWith('\n')) {
            bm.SkipWithError("the status exchange failed");
            break;
        }
    }
    if (bm.error_occurred()) return;
    ReportShares(bm, RealMs() - real0, ProcessCpuMs() - cpu0);
}
BENCHMARK(BM_StatusExchange)
    ->ArgName("rxpace")
    ->Arg(75)
    ->Arg(1000)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// For comparison: the same exchange with a fixed wait of the pacing before the read, the way a
// link that always waits RXPACE would do it.
void BM_StatusExchangeFixedWait(benchmark::State& bm) {
    const int rxPace = static_cast<int>(bm.range(0));
    SimulatedLink sim(rxPace);
    SerialPort* port = sim.link.port();
    if (!sim.state.isUp() || !port) {
        bm.SkipWithError("the link to sim:r8a did not come up");
        return;
    }
    const double cpu0 = ProcessCpuMs();
    const double real0 = RealMs();
    for (auto _ : bm) {
        port->write(kStatusCommand);
        sim.clock.sleepMs(rxPace);
        if (port->read(kStatusReply).size() != kStatusReply) {
            bm.SkipWithError("the reply was not complete after the fixed wait");
            break;
        }
    }
    if (bm.error_occurred()) return;
    ReportShares(bm, RealMs() - real0, ProcessCpuMs() - cpu0);
}
BENCHMARK(BM_StatusExchangeFixedWait)
    ->ArgName("rxpace")
    ->Arg(75)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
