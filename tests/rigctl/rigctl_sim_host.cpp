// The network server on the built-in simulated R8A with its wire timing, without windows, for
// the tests that drive it with Hamlib's own clients: prints "PORT <n>" once it listens, writes
// the receiver's transcript to the file given, and runs until it is terminated.
#include "platform/clock.h"
#include "platform/profile.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "receiver/sim/sim_serial_port.h"
#include "rigctl/receiver_rig.h"
#include "rigctl/rig_server.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

using namespace orvane;

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

// Asks the panel for the receiver's state again after each change, as the main window does.
class StatusRefresh final : public PanelRefresh {
public:
    void RefreshPanel() override {
        if (receiver) receiver->ReadStatus();
    }
    Receiver* receiver = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("TCP port (0: any)"),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption transcriptOpt(QStringLiteral("transcript"),
                                           QStringLiteral("Receiver transcript file"),
                                           QStringLiteral("FILE"));
    cli.addOption(portOpt);
    cli.addOption(transcriptOpt);
    cli.process(app);

    SystemClock clock;
    const MemoryProfile portMap(QByteArray("[PORTS]\r\nCOM1=sim:r8a\r\n"));
    DevicePortFactory ports(portMap, clock);
    QFile transcript(cli.value(transcriptOpt));
    if (cli.isSet(transcriptOpt)) {
        if (!transcript.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
        ports.simulator(QStringLiteral("sim:r8a"))
            .setTranscriptHook([&transcript](const sim::TranscriptEntry& e) {
                transcript.write(sim::TranscriptLine(e) + '\n');
                transcript.flush();
            });
    }

    LinkSettings settings;
    settings.radio = ReceiverModel::R8A;
    settings.port = 1;
    settings.winBuffer = 1;
    settings.antenna = 1;
    LinkState linkState;
    PanelState panel;
    QuietLinkHost host;
    SerialLink link(settings, linkState, panel, ports, clock, host);
    StatusRefresh refresh;
    Receiver receiver(link, panel, clock, refresh);
    refresh.receiver = &receiver;
    link.OpenLink();
    if (receiver.ReadStatus() != StatusResult::Valid) {
        std::fprintf(stderr, "the simulated receiver did not answer\n");
        return 2;
    }

    ReceiverRig rig(receiver, {[&refresh] { refresh.RefreshPanel(); }, nullptr});
    RigServer server(rig);
    RigServerConfig config;
    config.port = static_cast<quint16>(cli.value(portOpt).toUInt());
    if (const Result started = server.start(config); !started) {
        std::fprintf(stderr, "%s\n", qPrintable(started.reason()));
        return 2;
    }

    // SIGTERM and SIGINT end the event loop, so that the transcript is complete.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return 2;
    QSocketNotifier stopper(gSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopper, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);

    std::printf("PORT %u\n", unsigned(server.port()));
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    server.stop();
    link.CloseLink();
    return code;
}
