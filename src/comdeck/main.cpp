/*
 * Starts the port-settings program: help and version are answered before any window system is
 * needed, and only then is the application created and described. The options are parsed again
 * under QApplication so Qt's own options are taken. The Windows directory is found once, and both
 * settings files are opened there as file profiles. The window runs until it is finished, which
 * quits the event loop.
 */
#include "comdeck/comdeck_texts.h"
#include "comdeck/comdeck_window.h"
#include "comdeck/port_settings.h"
#include "platform/profile.h"
#include "platform/program_version.h"
#include "platform/qt_dialogs.h"
#include "platform/windows_dir.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>

using namespace orvane;

namespace {

// Gives the application object the facts of the program's version record.
void DescribeApplication(QApplication& app) {
    namespace v = comdeck::version;
    // Name, display name, version and organisation come from the program's version record; setting
    // them here lets the later version line and Qt's own texts use them.
    QApplication::setApplicationName(QLatin1String(v::kFileName));
    QApplication::setApplicationDisplayName(comdeck::text::kTitle);
    QApplication::setApplicationVersion(QLatin1String(v::kFileVersion));
    QApplication::setOrganizationName(QLatin1String(v::kCompanyName));
    QApplication::setDesktopFileName(QStringLiteral("net.larkfen.Comdeck"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/comdeck/comdeck-48.png")));
    // Facts of the version record that QApplication has no setter for are kept as dynamic
    // properties of the application object under these names.
    app.setProperty("moduleName", QLatin1String(v::kModuleName));
    app.setProperty("comment", QLatin1String(v::kComment));
    app.setProperty("fileDescription", QLatin1String(v::kFileDescription));
    app.setProperty("productName", QLatin1String(v::kProductName));
    app.setProperty("productVersion", QLatin1String(v::kProductVersion));
    app.setProperty("buildNote", QLatin1String(v::kBuildNote));
}

}  // namespace

int main(int argc, char** argv) {
    // The parser is built before QApplication exists, so the first pass over the arguments can use
    // it without a display.
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Edits the serial port settings of WIN.INI ([Ports]) and SYSTEM.INI "
                       "([boot], [386Enh])\nin $WINDIR, else the Wine prefix's "
                       "drive_c/windows, else the current directory."));
    cli.addHelpOption();
    const QCommandLineOption versionOpt({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Print the version and quit."));
    cli.addOption(versionOpt);
    // Help and version need no window system: they are answered before the application.
    if (const auto code =
            AnswerHelpOrVersion(argc, argv, cli, versionOpt, QStringLiteral("comdeck")))
        return *code;
    // argc is passed by reference, and Qt removes the options it handles itself from argv.
    QApplication app(argc, argv);
    DescribeApplication(app);
    // process prints help or an error itself and ends the program on a bad option.
    cli.process(app);
    if (cli.isSet(versionOpt)) {  // after Qt's own options, which the first parse refuses
        std::printf("%s\n", qPrintable(VersionLine(QStringLiteral("comdeck"))));
        return 0;
    }

    // The Windows directory is found once; both files stay where they were found.
    const QString windowsDirectory = WindowsDirectory();
    FileProfile winIni(comdeck::SettingsFilePath(windowsDirectory, QStringLiteral("WIN.INI")));
    FileProfile systemIni(
        comdeck::SettingsFilePath(windowsDirectory, QStringLiteral("SYSTEM.INI")));

    // Declared before the window, which keeps a reference to it, so the dialogs are destroyed
    // after the window.
    QtDialogs dialogs;
    comdeck::TComDeck1 window(winIni, systemIni, dialogs);
    dialogs.setParent(&window);
    // finished is emitted by OK and Cancel alike, so either one, or closing the window, ends
    // app.exec.
    QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
