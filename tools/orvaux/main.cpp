// The database utility: rebuilds the database from SKEDULE.TXT (/t), imports a schedule
// update (/i), swaps the database sets (/u), publishes the schedule (/r) and answers the HF
// prediction request (/p). It works on the files of the current directory and tells a running
// Orvane to reload the database when it changed it.
#include "database/eibi_import.h"
#include "database/utility_commands.h"
#include "platform/local_channel.h"
#include "platform/profile.h"
#include "platform/program_version.h"
#include "settings/settings.h"
#include "shell/command_bus.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <unistd.h>
#include <memory>

namespace {

// Printed on its own for an unknown command or extra operands, and together with the selection
// help when the /i options fail.
const char kUsage[] =
    "usage: orvaux /t | /i [SELECTION] | /u | /r | /p [STATION] | --help | --version\n"
    "Works on the database files of the current directory (the program's folder):\n"
    "  /t  rebuild SWBCGIDE.DAT and STATIONS.DAT from an edited SKEDULE.TXT\n"
    "  /i  import SW_UPD.DBF, or the newest EiBi season schedule sked-*.csv, keeping\n"
    "      the edits made since the last import (--no-keep: import clean)\n"
    "  /u  swap the active database set with the parked one (SWBCGIDE.SRC / .SKD)\n"
    "  /r  publish the schedule as one HTML page, SWBCGIDE.HTM\n"
    "  /p  HF propagation prediction for a station\n"
    "When the database changed and Orvane runs, Orvane is told to reload it.\n\n";

// Started by Orvane there is no terminal to read the outcome on: when a display is there (and
// the output goes to no terminal) the outcome is shown in a small window as well.
bool ResultWindowWanted() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool display = !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
    // The offscreen and minimal Qt platforms cannot show a window, so they rule one out even when
    // a display is set.
    return display && !::isatty(STDOUT_FILENO) && platform != "offscreen" && platform != "minimal";
}

// The result window: the report's lines and a Close button.
void ShowResult(const QString& command, const QStringList& lines, bool ok) {
    // exec blocks until the window closes; the Close button emits rejected, which ends it.
    QDialog window;
    window.setWindowTitle(QStringLiteral("Orvane database utility ") + command +
                          (ok ? QStringLiteral(" - done") : QStringLiteral(" - failed")));
    // Widgets parented to the window are deleted with it when the function returns.
    auto* text = new QPlainTextEdit(lines.join(QLatin1Char('\n')), &window);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(buttons);
    window.resize(560, 260);
    window.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // This is decided before any application object exists, because only a QApplication can show
    // widgets; without a window, a QCoreApplication needs no display.
    const bool window = ResultWindowWanted();
    std::unique_ptr<QCoreApplication> application =
        window ? std::make_unique<QApplication>(argc, argv)
               : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // The command is lower-cased, so /T works as /t, and it is taken out of args so that args
    // holds only its operands.
    const QString command = args.isEmpty() ? QString() : args.takeFirst().toLower();
    if (command == QLatin1String("--version")) {
        out << orvane::VersionLine(QStringLiteral("orvaux")) << "\n";
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << kUsage << orvane::EibiSelectionHelp() << "\n"
            << "Without options /i takes the selection in section [IMPORT] of ORVSET.INI\n"
               "(keys BANDS, KHZ, TARGETS, LANGUAGES, COUNTRIES).\n\n"
            << orvane::EibiPriorityText() << "\n";
        return 0;
    }
    const QString dir = QStringLiteral(".");
    orvane::FileProfile settings(QString::fromLatin1(orvane::kSettingsFileName));
    orvane::UtilityReport report;
    // /t, /u and /r take no operands; given any, they fall through to the usage text and exit 2.
    if (command == QLatin1String("/t") && args.isEmpty()) {
        report = orvane::RebuildFromText(dir, settings);
    } else if (command == QLatin1String("/i")) {
        // --no-keep is removed first so the selection parser never sees it.
        const bool keepEdits = !args.contains(QStringLiteral("--no-keep"));
        args.removeAll(QStringLiteral("--no-keep"));
        orvane::EibiSelection selection;
        QStringList rest;
        // With no options left, the selection comes from the settings file and rest stays empty;
        // otherwise words the parser did not take land in rest.
        const orvane::Result read = args.isEmpty()
                                        ? orvane::SelectionFromSettings(settings, selection)
                                        : orvane::ParseSelectionOptions(args, selection, rest);
        // A parse that succeeded but left words over reports the first of them as an unknown
        // option.
        if (!read || !rest.isEmpty()) {
            err << "orvaux: "
                << (read ? QStringLiteral("unknown option ") + rest.first() : read.reason()) << "\n"
                << kUsage << orvane::EibiSelectionHelp() << "\n";
            return 2;
        }
        report = orvane::ImportUpdate(dir, selection, nullptr, keepEdits);
    } else if (command == QLatin1String("/u") && args.isEmpty()) {
        report = orvane::SwapDatabaseSets(dir);
    } else if (command == QLatin1String("/r") && args.isEmpty()) {
        report = orvane::PublishSchedule(dir);
    } else if (command == QLatin1String("/p")) {
        // The station text arrives as one argument and is only ever shown.
        report = orvane::PredictionUnavailable(args.join(QLatin1Char(' ')));
        // /p writes its report and always exits 0, without the reload notice.
        out << report.lines.join(QLatin1Char('\n')) << "\n";
        out.flush();
        if (window) ShowResult(command, report.lines, true);
        return 0;
    } else {
        err << kUsage;
        return 2;
    }
    (report.ok ? out : err) << report.lines.join(QLatin1Char('\n')) << "\n";
    if (report.databaseChanged) {
        // The reload request goes over the local channel named Orvane, and Send's result picks
        // which line is added.
        const bool told =
            orvane::LocalChannel::Send(QStringLiteral("Orvane"), orvane::Cmd::UpdateAll);
        // The line is appended to the report so the window shows it too.
        report.lines << (told ? QStringLiteral("Orvane was told to reload the database.")
                              : QStringLiteral("Orvane is not running; it loads the new database "
                                               "when it starts."));
        out << report.lines.last() << "\n";
    }
    // Flushed before the modal window blocks, so the text is already out while the window is open.
    out.flush();
    err.flush();
    if (window) ShowResult(command, report.lines, report.ok);
    // Exit codes: 0 done, 1 failed, 2 for the usage errors above.
    return report.ok ? 0 : 1;
}
