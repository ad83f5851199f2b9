// Memory capture and fill of every channel of the simulated R8A at 9600-baud wire timing on the
// machine's own clock: the run time against the wire time of every character exchanged (the
// commands the receiver took and its replies, from the simulator's transcript), and the
// process's processor share meanwhile. Then loading and saving a file of 440 channels.
#include "bench_times.h"
#include "memories/memory_file.h"
#include "memories/memory_files.h"
#include "memories/memory_transfer.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <ctime>

namespace orvane {
namespace {

// 10 bits per character at 9600 baud.
constexpr double kCharMs = 25.0 / 24.0;

// Refreshes the panel state on command 1964, as the main window does.
class RefreshBus final : public CommandBus {
public:
    void Command(int number, qint64) override {
        if (number == Cmd::Refresh && receiver) receiver->ReadStatus();
    }
    Receiver* receiver = nullptr;
};

// Capture and fill on "sim:r8a" (COM1), R8A line set-up, Windows send method, RXPACE 75 ms,
// with every channel of the receiver programmed: frequencies across the bands, the six modes,
// both antennas and a name on every other channel.
struct SimulatedR8A {
    SimulatedR8A() {
        settings.port = 1;
        settings.radio = ReceiverModel::R8A;
        settings.winBuffer = 1;
        settings.rxPace = 75;
        settings.antenna = 1;
        bus.receiver = &receiver;
        link.OpenLink();
        R8Simulator& rx = ports.simulator(QStringLiteral("sim:r8a")).simulator();
        const sim::Mode modes[] = {sim::Mode::AM, sim::Mode::USB,  sim::Mode::LSB,
                                   sim::Mode::CW, sim::Mode::RTTY, sim::Mode::AM};
        for (int ch = 0; ch < rx.channelCount(); ++ch) {
            sim::TuningSettings t;
            t.frequencyHz = 2000000 + qint64(ch) * 61000;
            t.mode = modes[ch % 6];
            t.antenna = ch % 7 == 0 ? sim::Antenna::Ant2 : sim::Antenna::Ant1;
            t.bandwidth = ch % 3 == 0 ? sim::Bandwidth::Bw2_3 : sim::Bandwidth::Bw6_0;
            rx.storeChannel(ch, t, ch % 4 == 0,
                            ch % 2 == 0 ? QByteArray("CH") + QByteArray::number(ch) : QByteArray());
        }
        receiver.ReadStatus();
        dialogs.chooseFile(dir.filePath(QStringLiteral("CAPTURE.MEM")));
    }

    SimSerialPort& sim() { return ports.simulator(QStringLiteral("sim:r8a")); }
    // Characters on the wire since the transcript was last cleared, both directions.
    qint64 wireChars() {
        qint64 n = 0;
        for (const sim::TranscriptEntry& e : sim().transcript())
            if (e.kind == sim::TranscriptEntry::Kind::Command ||
                e.kind == sim::TranscriptEntry::Kind::Reply)
                n += e.bytes.size();
        return n;
    }

    QTemporaryDir dir;
    Settings settings;
    SystemClock clock;
    MemoryProfile ports_ini{QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n")};
    DevicePortFactory ports{ports_ini, clock};
    LinkState state;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
    RefreshBus bus;
    Receiver receiver{link, panel, clock, bus};
    MemoryProfile ini;
    MemoryTable table;
    ScriptedDialogs dialogs;
    NoMemoryList list;
    MemoryFiles files{table, settings, ini, dialogs, list};
    NoTransferProgress progress;
    MemoryTransfer transfer{receiver, table, files, dialogs, bus, progress};
};

void Report(benchmark::State& bm, double realMs, double cpuMs, qint64 chars) {
    const double wireMs = static_cast<double>(chars) * kCharMs;
    bm.counters["chars"] = static_cast<double>(chars);
    bm.counters["wire_s"] = wireMs / 1000.0;
    bm.counters["run_s"] = realMs / 1000.0;
    bm.counters["x_wire"] = realMs / wireMs;
    bm.counters["cpu_%"] = 100.0 * cpuMs / realMs;
}

// One capture of the 440 channels (and its save), then one fill of them back.
void BM_CaptureAndFill(benchmark::State& bm) {
    for (auto _ : bm) {
        bm.PauseTiming();
        SimulatedR8A r8a;
        if (!r8a.state.isUp()) {
            bm.SkipWithError("the link to sim:r8a did not come up");
            return;
        }
        r8a.sim().clearTranscript();
        bm.ResumeTiming();
        const bool capture = bm.range(0) == 0;
        const double cpu0 = ProcessCpuMs();
        const double real0 = RealMs();
        const TransferOutcome outcome =
            capture ? r8a.transfer.CMMemoryCapture() : TransferOutcome::Done;
        TransferOutcome fill = TransferOutcome::Done;
        if (!capture) {
            // The fill writes the table a capture read; the capture itself is not timed here.
            bm.PauseTiming();
            r8a.transfer.CMMemoryCapture();
            r8a.sim().clearTranscript();
            bm.ResumeTiming();
            const double cpu1 = ProcessCpuMs();
            const double real1 = RealMs();
            fill = r8a.transfer.CMMemoryFill();
            const double realMs = RealMs() - real1;
            const double cpuMs = ProcessCpuMs() - cpu1;
            if (fill != TransferOutcome::Done) {
                bm.SkipWithError("the fill did not finish");
                return;
            }
            Report(bm, realMs, cpuMs, r8a.wireChars());
            continue;
        }
        const double realMs = RealMs() - real0;
        const double cpuMs = ProcessCpuMs() - cpu0;
        if (outcome != TransferOutcome::Done || !r8a.table.programmed(439)) {
            bm.SkipWithError("the capture did not finish");
            return;
        }
        Report(bm, realMs, cpuMs, r8a.wireChars());
    }
}
BENCHMARK(BM_CaptureAndFill)
    ->ArgName("fill")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// A table of 440 programmed R8A channels, most with a name.
MemoryTable FullTable() {
    MemoryTable t;
    t.comment = QStringLiteral("Every channel of the R8A");
    for (int ch = 0; ch < kMemoryChannels; ++ch) {
        QByteArray line = "*" + QByteArray::number(ch).rightJustified(3, '0') + " 302<8 " +
                          QByteArray::number(2000.0 + ch * 61.0, 'f', 2).rightJustified(9) + "*KHz";
        if (ch % 2 == 0) line += "\tStation " + QByteArray::number(ch);
        t.setEntry(ch, line);
    }
    return t;
}

// The folder of a run: 0 = memory (/dev/shm, the program's own work), 1 = the current folder on
// disk (adds the disk's flush: the save is synced before it is renamed over the old file).
QString BenchFolder(int where) {
    return where == 0 ? QStringLiteral("/dev/shm/memXXXXXX") : QStringLiteral("./memXXXXXX");
}

void BM_SaveMemoryFile(benchmark::State& bm) {
    QTemporaryDir dir(BenchFolder(static_cast<int>(bm.range(0))));
    const QString path = dir.filePath(QStringLiteral("FULL.MEM"));
    const MemoryTable table = FullTable();
    FileOps ops;
    for (auto _ : bm) {
        if (!WriteMemoryFile(path, table, kMemoryChannels, ops).ok()) {
            bm.SkipWithError("the file could not be written");
            return;
        }
    }
}
BENCHMARK(BM_SaveMemoryFile)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadMemoryFile(benchmark::State& bm) {
    QTemporaryDir dir(BenchFolder(static_cast<int>(bm.range(0))));
    const QString path = dir.filePath(QStringLiteral("FULL.MEM"));
    FileOps ops;
    if (!WriteMemoryFile(path, FullTable(), kMemoryChannels, ops).ok()) {
        bm.SkipWithError("the file could not be written");
        return;
    }
    MemoryTable table;
    for (auto _ : bm) {
        const MemoryLoadResult r = ReadMemoryFile(path, table);
        if (!r.loaded || !table.programmed(439)) {
            bm.SkipWithError("the file did not load");
            return;
        }
    }
}
BENCHMARK(BM_LoadMemoryFile)->ArgName("disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
