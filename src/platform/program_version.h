#pragma once

#include <QString>

#include <optional>

class QCommandLineOption;
class QCommandLineParser;

namespace orvane {

// The version of the Orvane programs, one record for every program of the package: the
// panel's About box and banner, and each program's --version line.
QString ProgramVersion();

// The line a program prints for --version: "NAME (Orvane) VERSION".
QString VersionLine(const QString& program);

// Answers --help and --version from the command line before any application object exists,
// so that neither needs the window system: prints the help (as the parser writes it) or the
// version line of program to standard output and gives the exit code. Nothing when neither
// is asked for or the command line does not parse (the application's own parse reports it).
std::optional<int> AnswerHelpOrVersion(int& argc, char** argv, QCommandLineParser& cli,
                                       const QCommandLineOption& versionOption,
                                       const QString& program);

}  // namespace orvane
