#include "app/data_folder.h"
#include "app/faceplate.h"
#include "app/first_start.h"
#include "app/first_start_dialog.h"
#include "app/help_window.h"
#include "app/program_state.h"
#include "common/banner.h"
#include "common/font_substitutes.h"
#include "controls/control_accessibility.h"
#include "platform/clock.h"
#include "platform/local_channel.h"
#include "platform/program_scale.h"
#include "platform/program_start.h"
#include "platform/program_version.h"
#include "platform/qt_audio_input.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_speaker.h"
#include "platform/serial_devices.h"
#include "receiver/device_ports.h"
#include "receiver/link_trace.h"
#include "schedule/schedule_search.h"
#include "settings/options_dialog.h"
#include "settings/record_settings_dialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

using namespace orvane;

namespace {
// The program from its settings to the end of its event loop; restart is set when the user
// asked for the program to start again. With liveScale a new panel scale goes to the windows
// at once.
int RunProgram(QApplication& app, const QCommandLineParser& cli, const QCommandLineOption& traceOpt,
               bool liveScale, bool& restart);
// The first start in a new per-user data folder (the current directory): the listener's
// region and receiver, then the folder's files. False when the listener cancelled.
bool RunFirstStart(const QString& folder);
}  // namespace

int main(int argc, char** argv) {
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("The front panel of a Drake R8 or R8A receiver, with a shortwave "
                       "schedule,\nmemory channels, a logbook and a DX programmes list."));
    cli.addHelpOption();
    const QCommandLineOption versionOpt({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Print the version and quit."));
    cli.addOption(versionOpt);
    const QCommandLineOption traceOpt(
        QStringLiteral("trace"),
        QStringLiteral("Write every command, reply, time-out and retry "
                       "of the serial link to FILE."),
        QStringLiteral("FILE"));
    cli.addOption(traceOpt);
    const QCommandLineOption dataOpt(
        QStringLiteral("data"),
        QStringLiteral("Work in the data folder DIR, as it is (it must exist)."),
        QStringLiteral("DIR"));
    const QCommandLineOption desktopOpt(
        QStringLiteral("desktop"),
        QStringLiteral("Work in the per-user data folder, $XDG_DATA_HOME/orvane (as started from "
                       "the desktop); its first start asks for your region and receiver."));
    cli.addOptions({dataOpt, desktopOpt});
    // Help and version first: they touch neither the data folder nor the window system.
    if (const auto code =
            AnswerHelpOrVersion(argc, argv, cli, versionOpt, QStringLiteral("orvane")))
        return *code;

    // The data folder comes first: every data file, the settings read just below included, is
    // addressed relative to the current directory.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    DataFolder folder;
    QString folderError;
    const Result entered =
        ChooseDataFolder(arguments, qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath(),
                         QDir::currentPath(), folder, folderError)
            ? EnterDataFolder(folder)
            : Result::Failure(QStringLiteral("--data"), folderError);
    const bool firstStart = entered && WantsFirstStart(folder);

    // The panel scale of the settings enlarges every window, fonts and painted controls alike.
    const bool scaleFromSettings = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR");
    if (scaleFromSettings) {
        const int scale = ReadPanelScale(FileProfile(QString::fromLatin1(kSettingsFileName)));
        if (scale != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale / 100.0));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(ProgramVersion());
    QApplication::setDesktopFileName(QStringLiteral("net.larkfen.Orvane"));
    InstallFontSubstitutes();
    InstallControlAccessibility();
    QApplication::setWindowIcon(ProgramIcon());
    cli.process(app);
    if (cli.isSet(versionOpt)) {  // after Qt's own options, which the first parse refuses
        std::printf("%s\n", qPrintable(VersionLine(QStringLiteral("orvane"))));
        return 0;
    }
    if (!entered) {
        QtDialogs dialogs;
        dialogs.messageBox(BoxKind::Error, entered.reason());
        return 1;
    }
    if (firstStart && !RunFirstStart(folder.path)) return 0;

    bool restart = false;
    // The panel scale changes while the program runs unless the environment gave one.
    const int code = RunProgram(app, cli, traceOpt, scaleFromSettings, restart);
    if (!restart) return code;
    // A new panel scale: everything above has closed (the local socket too), so the new
    // instance starts as the only one, and reads the scale from the settings again.
    if (!StartAgain(scaleFromSettings ? QStringList{QStringLiteral("QT_SCALE_FACTOR")}
                                      : QStringList{})) {
        QtDialogs dialogs;
        dialogs.messageBox(BoxKind::Error,
                           QStringLiteral("Orvane could not start again. Please start it "
                                          "yourself."));
        return 1;
    }
    return 0;
}

namespace {

bool RunFirstStart(const QString& folder) {
    QtDialogs dialogs;
    QStringList devices;
    for (const SerialDeviceChoice& d : SerialDeviceChoices())
        if (!d.path.startsWith(QStringLiteral("sim:"))) devices << d.path;
    const QString season =
        BundledSeason(QCoreApplication::applicationDirPath(), QStringLiteral(ORVANE_SOURCE_DATA));
    FirstStartDialog dialog(folder, ReceiverChoices(devices));
    HelpWindow help;
    QObject::connect(&dialog, &FirstStartDialog::helpRequested, &help, &HelpWindow::showTopic);
    dialogs.setParent(&dialog);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SystemClock clock;
        FirstStartReport report;
        const Result made = SetUpDataFolder(QDir::currentPath(), season, dialog.choice(),
                                            SearchTimeNow(clock, 0.0), report);
        QApplication::restoreOverrideCursor();
        if (made) return true;
        dialogs.messageBox(BoxKind::Error, made.reason());
    }
}

int RunProgram(QApplication& app, const QCommandLineParser& cli, const QCommandLineOption& traceOpt,
               bool liveScale, bool& restart) {
    SystemClock clock;
    // The ports of the settings file's port map, read when the link opens a port.
    const FileProfile portMap(QString::fromLatin1(kSettingsFileName));
    DevicePortFactory ports(portMap, clock);
    ProgramState state(clock, ports);

    QtDialogs dialogs;
    LocalChannel channel(QStringLiteral("Orvane"), {Cmd::UpdateAll, Cmd::UpdateWhatWindow});
    if (!channel.listen()) {
        dialogs.messageBox(BoxKind::Error, QStringLiteral("Orvane is already running."));
        return 1;
    }

    // The link trace: the command line's file, else ORVSET.INI's [OPTIONS] TRACE; off without.
    // Opened only by the one running instance, so that a second start leaves it alone.
    LinkTrace trace(clock);
    const QString tracePath = cli.isSet(traceOpt) ? cli.value(traceOpt) : state.settings.trace;
    QString traceError;
    if (!tracePath.isEmpty() && trace.open(tracePath, &traceError)) state.link.setTrace(&trace);
    if (!traceError.isEmpty())
        dialogs.messageBox(
            BoxKind::Error,
            QStringLiteral("Cannot write the link trace %1: %2").arg(tracePath, traceError));

    // The desktop's sound input, for the recordings.
    QtAudioInput audio;
    state.audio = &audio;
    // The desktop's speech, for the keys that speak the panel.
    QtSpeaker speaker;
    state.speaker = &speaker;

    TFacePlate facePlate(state, dialogs);
    dialogs.setParent(&facePlate);
    TOptionsDlg options({state.settings, state.ini, state.receiver, state.commands, dialogs,
                         state.starter, SerialDeviceChoices, FindDateTimeProgram,
                         [&facePlate](int context) { facePlate.ShowHelp(context); },
                         [&facePlate] { facePlate.RestartProgram(); },
                         [liveScale](int percent) {
                             if (!liveScale) return false;
                             SetProgramScale(percent);
                             return true;
                         }},
                        &facePlate);
    facePlate.setOptionsDialog([&options](int page) { return options.Execute(page); });
    TRecordSettingsDlg recordSettings(
        audio, state.ini, dialogs, [&facePlate](int context) { facePlate.ShowHelp(context); },
        &facePlate);
    facePlate.setRecordingSettingsDialog([&recordSettings](const RecordSettings& current) {
        return recordSettings.Execute(current);
    });
    channel.setHandler([&facePlate](int number) { facePlate.Command(number, 0); });
    facePlate.show();
    const int code = app.exec();
    restart = code == 0 && facePlate.restartRequested();
    return code;
}

}  // namespace
