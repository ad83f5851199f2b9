// The network server for Hamlib's clients over the simulated R8A with 9600-baud wire timing on
// the machine's own clock: reads answered from the panel state (no serial exchange), the
// panel's refresh while eight clients poll, and what a frequency change costs against the wire
// time of its exchanges. Clients and server share the one event loop, as in the program.
#include "bench_times.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "rigctl/receiver_rig.h"
#include "rigctl/rig_server.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace orvane {
namespace {

constexpr double kCharMs = 25.0 / 24.0;  // 10 bits at 9600 baud
constexpr int kStatusChars = 3 + 37;     // "RA" CR and the R8A's record
constexpr int kTuneChars = 9 + 2;        // "F" + 7 digits + CR, and the reply
constexpr int kPollMs = 100;
constexpr int kReads = 10000;

// The receiver's state refreshed after each change, as the panel does it.
class StatusRefresh final : public PanelRefresh {
public:
    void RefreshPanel() override {
        if (receiver) receiver->ReadStatus();
    }
    Receiver* receiver = nullptr;
};

// The server on a free loopback port over an open link to "sim:r8a".
struct ServedReceiver {
    ServedReceiver() {
        settings.radio = ReceiverModel::R8A;
        settings.port = 1;
        settings.winBuffer = 1;
        settings.antenna = 1;
        refresh.receiver = &receiver;
        link.OpenLink();
        receiver.ReadStatus();
        RigServerConfig config;
        config.port = 0;
        started = server.start(config).ok() && linkState.isUp();
    }
    std::unique_ptr<QTcpSocket> connect() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), server.port());
        socket->waitForConnected(1000);
        QCoreApplication::processEvents();
        return socket;
    }
    // Sends a line and runs the events until the answer's lines have come.
    static QByteArray Ask(QTcpSocket& socket, const QByteArray& line, int lines) {
        socket.write(line);
        QByteArray got;
        while (got.count('\n') < lines) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            got += socket.readAll();
        }
        return got;
    }

    LinkSettings settings;
    SystemClock clock;
    MemoryProfile ini{QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n")};
    DevicePortFactory ports{ini, clock};
    LinkState linkState;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link{settings, linkState, panel, ports, clock, host};
    StatusRefresh refresh;
    Receiver receiver{link, panel, clock, refresh};
    ReceiverRig rig{receiver, {[this] { refresh.RefreshPanel(); }, nullptr}};
    RigServer server{rig};
    bool started = false;
};

// 10,000 "f" requests from one client, each awaited before the next.
void BM_FrequencyReads(benchmark::State& bm) {
    ServedReceiver s;
    if (!s.started) {
        bm.SkipWithError("the server or the link to sim:r8a did not come up");
        return;
    }
    auto client = s.connect();
    for (auto _ : bm) {
        for (int i = 0; i < kReads; ++i) {
            const QByteArray answer = ServedReceiver::Ask(*client, "f\n", 1);
            if (answer.isEmpty() || answer[0] < '0' || answer[0] > '9') {
                bm.SkipWithError("a read went unanswered");
                return;
            }
        }
    }
    bm.SetItemsProcessed(bm.iterations() * kReads);
}

// The panel's status refresh while n clients poll "f m v t" every 100 ms: each iteration lets
// the waiting polls be answered, then refreshes; its time against the refresh's wire time.
void BM_RefreshWhilePolled(benchmark::State& bm) {
    ServedReceiver s;
    if (!s.started) {
        bm.SkipWithError("the server or the link to sim:r8a did not come up");
        return;
    }
    const int count = static_cast<int>(bm.range(0));
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    QTimer poll;
    poll.setInterval(kPollMs);
    long long answered = 0;
    for (int i = 0; i < count; ++i) {
        clients.push_back(s.connect());
        QTcpSocket* c = clients.back().get();
        QObject::connect(c, &QTcpSocket::readyRead, c,
                         [c, &answered] { answered += c->readAll().count('\n'); });
    }
    QObject::connect(&poll, &QTimer::timeout, &poll, [&clients] {
        for (auto& c : clients) c->write("f\nm\nv\nt\n");
    });
    poll.start();
    const double real0 = RealMs();
    for (auto _ : bm) {
        QCoreApplication::processEvents();
        if (s.receiver.ReadStatus() != StatusResult::Valid) {
            bm.SkipWithError("a refresh failed");
            return;
        }
    }
    const double perRefresh = (RealMs() - real0) / static_cast<double>(bm.iterations());
    bm.counters["wire_ms"] = kStatusChars * kCharMs;
    bm.counters["x_wire"] = perRefresh / (kStatusChars * kCharMs);
    bm.counters["answer_lines"] = static_cast<double>(answered);
}

// "F" from a client: the frequency exchange and the refresh that follows, against their wire
// time together.
void BM_FrequencySet(benchmark::State& bm) {
    ServedReceiver s;
    if (!s.started) {
        bm.SkipWithError("the server or the link to sim:r8a did not come up");
        return;
    }
    auto client = s.connect();
    bool other = false;
    const double real0 = RealMs();
    for (auto _ : bm) {
        other = !other;
        const QByteArray answer =
            ServedReceiver::Ask(*client, other ? "F 9580000\n" : "F 9600000\n", 1);
        if (answer != "RPRT 0\n") {
            bm.SkipWithError("a change was refused");
            return;
        }
    }
    const double perSet = (RealMs() - real0) / static_cast<double>(bm.iterations());
    const double wire = (kTuneChars + kStatusChars) * kCharMs;
    bm.counters["wire_ms"] = wire;
    bm.counters["x_wire"] = perSet / wire;
}

BENCHMARK(BM_FrequencyReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshWhilePolled)
    ->ArgName("clients")
    ->Arg(0)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK(BM_FrequencySet)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
