#include "app/faceplate.h"
#include "app/program_state.h"
#include "common/banner.h"
#include "common/font_substitutes.h"
#include "platform/clock.h"
#include "platform/local_channel.h"
#include "platform/qt_dialogs.h"
#include "settings/options_dialog.h"

#include <QApplication>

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

    SystemClock clock;
    ProgramState state(clock);

    QtDialogs dialogs;
    LocalChannel channel(QStringLiteral("Orvane"), {Cmd::UpdateAll, Cmd::UpdateWhatWindow});
    if (!channel.listen()) {
        dialogs.messageBox(BoxKind::Error, QStringLiteral("Orvane is already running."));
        return 1;
    }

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
