// r8sim: a simulated Drake R8 or R8A receiver served on a pseudo-terminal, so that the program
// (or any terminal program) can talk to it through a real serial device path.

#include "control_lines.h"
#include "pseudo_terminal.h"
#include "sim_server.h"

#include "platform/program_version.h"
#include "platform/pty_lines.h"
#include "receiver/sim/band_file.h"
#include "receiver/sim/r8_simulator.h"
#include "receiver/sim/transcript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

using namespace orvane;

namespace {

// The self-pipe: the signal handler writes to index 1 and the server loop reads index 0, so
// Ctrl+C, SIGTERM and SIGHUP end run() and main's cleanup after it still happens.
int wakePipe[2] = {-1, -1};

// Only write() is done here, since it may be called from a signal handler; all other work happens
// in the loop.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
}

bool InstallSignalHandlers() {
    if (::pipe(wakePipe) != 0) return false;
    ::fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    // SIGPIPE is ignored so that a write to a closed peer returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

// Returns 1 so that main can return Fail(...) directly as its exit code.
int Fail(const QString& message) {
    std::fprintf(stderr, "r8sim: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("r8sim"));
    QCoreApplication::setApplicationVersion(orvane::ProgramVersion());

    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Serves a simulated Drake R8 or R8A receiver on a pseudo-terminal and\n"
                       "prints the device path on standard output.\n\n") +
        ControlHelp());
    cli.addHelpOption();
    const QCommandLineOption versionOpt({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Print the version and quit."));
    cli.addOption(versionOpt);
    const QCommandLineOption modelOpt(QStringLiteral("model"),
                                      QStringLiteral("Receiver model: r8 or r8a (required)."),
                                      QStringLiteral("r8|r8a"));
    const QCommandLineOption linkOpt(
        QStringLiteral("link"),
        QStringLiteral("Also make PATH a symbolic link to the device (removed at exit)."),
        QStringLiteral("PATH"));
    const QCommandLineOption logOpt(
        QStringLiteral("log"),
        QStringLiteral("Write a transcript line for every command received and every reply "
                       "sent to FILE (CR and LF shown as <CR> and <LF>)."),
        QStringLiteral("FILE"));
    const QCommandLineOption wireOpt(
        QStringLiteral("wire-timing"),
        QStringLiteral("Pace both directions as 9600-baud characters (about 1.04 ms each)."));
    const QCommandLineOption bandOpt(
        QStringLiteral("band"),
        QStringLiteral("Carriers on the band from FILE: a line \"kHz level\" per carrier, or "
                       "\"kHz level seconds\" for a level from that many seconds on (lines "
                       "starting with # are skipped)."),
        QStringLiteral("FILE"));
    cli.addOptions({modelOpt, linkOpt, logOpt, wireOpt, bandOpt});
    // process() itself prints and exits for --help and for unknown options.
    cli.process(app);
    if (cli.isSet(versionOpt)) {
        std::printf("%s\n", qPrintable(orvane::VersionLine(QStringLiteral("r8sim"))));
        return 0;
    }

    // An unset --model reads as empty and is refused like any other wrong value.
    const QString modelText = cli.value(modelOpt).toLower();
    if (modelText != QLatin1String("r8") && modelText != QLatin1String("r8a"))
        return Fail(QStringLiteral("--model r8 or --model r8a is required (see --help)"));
    const ReceiverModel model =
        modelText == QLatin1String("r8") ? ReceiverModel::R8 : ReceiverModel::R8A;
    R8Simulator sim(model);
    // The band file is applied before the terminal opens, so a bad file ends r8sim before any
    // device path is printed.
    if (cli.isSet(bandOpt)) {
        QList<sim::BandCarrier> carriers;
        if (const Result read = sim::ReadBandFile(cli.value(bandOpt), carriers); !read)
            return Fail(QStringLiteral("%1: %2").arg(read.subject(), read.reason()));
        sim::ApplyBand(sim, carriers);
    }

    QFile log;
    if (cli.isSet(logOpt)) {
        log.setFileName(cli.value(logOpt));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return Fail(
                QStringLiteral("cannot write %1: %2").arg(log.fileName(), log.errorString()));
        // The hook captures log by reference; both live in main, so log outlives the server loop.
        // Each line is flushed so the transcript can be followed while r8sim runs.
        sim.setTranscriptHook([&log](const sim::TranscriptEntry& e) {
            log.write(sim::TranscriptLine(e) + '\n');
            log.flush();
        });
    }

    // Installed before the terminal opens, so a signal from here on leaves a byte that run()
    // finds.
    if (!InstallSignalHandlers()) return Fail(QStringLiteral("cannot set up signal handling"));
    PseudoTerminal pty;
    QString error;
    if (!pty.open(&error)) return Fail(error);
    if (cli.isSet(linkOpt) && !pty.makeLink(QFile::encodeName(cli.value(linkOpt)), &error))
        return Fail(error);

    // Flushed at once so that a script reading standard output gets the path before the loop
    // starts.
    std::printf("%s\n", pty.slavePath().constData());
    std::fflush(stdout);

    // A pseudo-terminal has no modem lines: publish the receiver's DSR, CTS and carrier where
    // the program's serial port looks for them.
    const QString linesFile = PtyLinesFile(QString::fromLocal8Bit(pty.slavePath()));
    SimServer server(sim, pty.masterFd(), cli.isSet(wireOpt));
    bool warnedLines = false;
    // Called when the simulated modem lines change; a failure to publish is reported once, not on
    // every change.
    server.setLinesChanged([&](const ModemLines& lines) {
        QString why;
        if (!PublishPtyLines(linesFile, lines, ::getpid(), &why) && !warnedLines) {
            std::fprintf(stderr, "r8sim: cannot publish the modem lines (%s): %s\n",
                         qPrintable(linesFile), qPrintable(why));
            warnedLines = true;
        }
    });
    // run() serves the master side and reads control lines from standard input until it returns
    // the exit code.
    const int code = server.run(STDIN_FILENO, wakePipe[0]);
    // The lines file is removed only after run() returns, which exits caused by a signal also
    // reach through the pipe.
    RemovePtyLines(linesFile);
    return code;
}
