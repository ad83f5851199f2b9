#include "platform/program_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace orvane {

QString ProgramVersion() {
    return QStringLiteral(ORVANE_VERSION);
}

QString VersionLine(const QString& program) {
    return program + QStringLiteral(" (Orvane) ") + ProgramVersion();
}

std::optional<int> AnswerHelpOrVersion(int& argc, char** argv, QCommandLineParser& cli,
                                       const QCommandLineOption& versionOption,
                                       const QString& program) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!cli.parse(arguments)) return std::nullopt;
    const bool help = cli.isSet(QStringLiteral("help")) || cli.isSet(QStringLiteral("help-all"));
    if (help) {
        // The help text names the program from the application's arguments; a core
        // application holds them without touching the window system. process() prints the
        // help and ends the program.
        QCoreApplication core(argc, argv);
        cli.process(core);
        return 0;
    }
    if (cli.isSet(versionOption)) {
        std::printf("%s\n", qPrintable(VersionLine(program)));
        return 0;
    }
    return std::nullopt;
}

}  // namespace orvane
