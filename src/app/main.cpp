#include "app/faceplate.h"
#include "app/program_state.h"
#include "common/banner.h"
#include "common/font_substitutes.h"
#include "platform/clock.h"
#include "platform/local_channel.h"
#include "platform/qt_dialogs.h"
#include "receiver/link_trace.h"
#include "settings/options_dialog.h"

#include <QApplication>
#include <QCommandLineParser>

using namespace orvane;

int main(int argc, char** argv) {
    // The panel scale of the settings enlarges every window, fonts and painted controls alike.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        const int scale = ReadPanelScale(FileProfile(QString::fromLatin1(kSettingsFileName)));
        if (scale != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale / 100.0));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    InstallFontSubstitutes();
    QApplication::setWindowIcon(ProgramIcon());
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addVersionOption();
    const QCommandLineOption traceOpt(
        QStringLiteral("trace"),
        QStringLiteral("Write every command, reply, time-out and retry "
                       "of the serial link to FILE."),
        QStringLiteral("FILE"));
    cli.addOption(traceOpt);
    cli.process(app);

    SystemClock clock;
    ProgramState state(clock);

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

    TFacePlate facePlate(state, dialogs);
    dialogs.setParent(&facePlate);
    TOptionsDlg options({state.settings, state.ini, state.receiver, state.commands, dialogs,
                         state.starter, SerialDeviceChoices, FindDateTimeProgram,
                         [&facePlate](int context) { facePlate.ShowHelp(context); }},
                        &facePlate);
    facePlate.setOptionsDialog([&options](int page) { return options.Execute(page); });
    channel.setHandler([&facePlate](int number) { facePlate.Command(number, 0); });
    facePlate.show();
    return app.exec();
}
