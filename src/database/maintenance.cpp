/*
 * Carries out the database maintenance commands: dumping and printing schedules, and handing
 * import, swap, publish and HF prediction over to the utility program. Each command that gives the
 * database away first goes through SaveBeforeHandOver, which offers to save and stops the command
 * on cancel. Printing always runs SearchDatabase in print mode with a LineWriter as its target.
 * TextLines gathers the lines as Latin-1 text, which DoPrintToFile then writes in one replacement.
 * PageLines draws them on a paged device for PrintScheduleLines. A "*" dump into the schedule text
 * file of the program's directory also stores that file's stamp in the settings.
 */
#include "database/maintenance.h"

#include "common/file_prompts.h"
#include "common/text.h"
#include "database/database_commands.h"
#include "database/program_starter.h"
#include "database/utility_commands.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "platform/local_channel.h"
#include "platform/profile.h"
#include "schedule/schedule_search.h"
#include "schedule/schedule_text.h"
#include "settings/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace orvane {

namespace {

QString PathIn(const QString& dir, const char* name) {
    return QDir(dir).filePath(QString::fromLatin1(name));
}

bool Exists(const QString& dir, const char* name) {
    return QFileInfo::exists(PathIn(dir, name));
}

// The name of a file as the overwrite question shows it: without directory, as it is (file
// names are case-sensitive here, so capitals would name another file).
QString ShownFileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Both paths are made absolute before they are compared as text, so "./SKEDULE.TXT" and the full
// path of the same file count as equal; case counts.
bool SamePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Collects the printed lines as Latin-1 text with CR LF ends.
class TextLines final : public LineWriter {
public:
    // toLatin1 is used because the file is Latin-1 text: characters outside Latin-1 do not
    // survive.
    void writeLine(const QString& line) override {
        text += line.toLatin1();
        text += "\r\n";
    }
    QByteArray text;
};

// Draws printed lines one under the other, beginning a new page when the page is full.
class PageLines final : public LineWriter {
public:
    PageLines(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter),
          device_(device),
          lineHeight_(painter.fontMetrics().lineSpacing()),
          ascent_(painter.fontMetrics().ascent()) {}
    void writeLine(const QString& line) override {
        // A new page is begun only when the line would not fit and the page already holds a line
        // (y_ > 0), so a line taller than the page is still drawn once. Example: height 1000 and
        // line spacing 20 draw lines at y 0 to 980 (980 + 20 = 1000 still fits), so the 51st line
        // opens page 2.
        if (y_ + lineHeight_ > device_.height() && y_ > 0) {
            device_.newPage();
            ++pages_;
            y_ = 0;
        }
        // drawText takes a baseline, so adding the ascent puts the top of the text at y_.
        painter_.drawText(0, y_ + ascent_, line);
        y_ += lineHeight_;
    }
    int pages() const { return pages_; }

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    int lineHeight_;
    int ascent_;
    int y_ = 0;
    // Starts at 1 because the device's first page exists once painting has begun; each newPage
    // adds one.
    int pages_ = 1;
};

}  // namespace

// Cancel gives false; No gives true without saving; only Yes saves, and then CMFileSave's result
// decides. The save uses a DatabaseServices built from the same services.
bool SaveBeforeHandOver(ScheduleDatabase& db, MaintenanceServices& services,
                        const QString& action) {
    const Answer answer =
        AskSaveChanges(services.dialogs, QStringLiteral("Database"), action, db.DatabaseChanged);
    if (answer == Answer::Cancel) return false;
    if (answer != Answer::Yes) return true;
    DatabaseServices database{services.dialogs, services.starter, services.settings,
                              services.progress, services.dir};
    return CMFileSave(db, database);
}

// The answer must be exactly Yes to overwrite; closing the question declines. The search runs with
// an empty SearchTime and collects the whole text in memory before anything is written.
// ReplaceFiles then writes it through services.fileOps when set, else through a local FileOps.
PrintResult DoPrintToFile(const ScheduleDatabase& db, MaintenanceServices& services,
                          const QString& name, const QString& path) {
    if (QFileInfo::exists(path)) {
        const QString shown = ShownFileName(path);
        const Answer answer = services.dialogs.messageBox(
            BoxKind::Confirm,
            shown + QStringLiteral(" exists.\rOverwrite ") + shown + QStringLiteral(" ?"));
        if (answer != Answer::Yes) return PrintResult::Declined;
    }
    TextLines lines;
    SearchResults results;
    SearchTarget target;
    target.print = &lines;
    target.progress = &services.progress;
    SearchDatabase(db, results, kSearchPrint, name, SearchTime{}, target);

    FileOps real;
    const Result written =
        ReplaceFiles({{path, lines.text}}, services.fileOps ? *services.fileOps : real);
    if (!written.ok()) {
        WriteErrorBox(services.dialogs, written);
        return PrintResult::Failed;
    }
    // Only the dump itself moves the stamp: a "*" printed into another file must not hide an
    // edit of SKEDULE.TXT from the next load.
    const QString dump = PathIn(services.dir, kScheduleTextFileName);
    // A stamp that cannot be kept leaves the dump looking newer than the database, so the next
    // load rebuilds the same records from it; a settings file that refuses writes is reported
    // when the main window closes.
    if (name == QLatin1String("*") && SamePath(path, dump) && QFileInfo::exists(dump))
        WriteDatabaseStamp(services.settings, FileDosStamp(dump)).ignore();
    return PrintResult::Written;
}

// Returns 0 for "*", an empty database or a device the painter cannot begin on; otherwise the page
// count from PageLines.
int PrintScheduleLines(const ScheduleDatabase& db, const QString& name, QPagedPaintDevice& device) {
    if (name == QLatin1String("*") || db.RecordCount <= 0) return 0;
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    QFont font(QStringLiteral("Courier"), 10);
    // The style hint and fixed pitch keep the columns aligned when no font named Courier is found,
    // because the fallback is still monospaced.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    PageLines lines(painter, device);
    SearchResults results;
    SearchTarget target;
    target.print = &lines;
    target.printToPrinter = true;
    SearchDatabase(db, results, kSearchPrint, name, SearchTime{}, target);
    // end() finishes the painting before the page count is read.
    painter.end();
    return lines.pages();
}

// The save prompt comes first: cancelling it, or a failed save, dumps nothing.
PrintResult CMAllPrint(ScheduleDatabase& db, MaintenanceServices& services) {
    if (!SaveBeforeHandOver(db, services, QStringLiteral("dumping"))) return PrintResult::Declined;
    return DoPrintToFile(db, services, QStringLiteral("*"),
                         PathIn(services.dir, kScheduleTextFileName));
}

// The station name is trimmed before the lookup and is used as given after that. With toFile the
// path comes from the save dialog. Otherwise the print dialog's request opens a device titled with
// the name, and the page count of PrintScheduleLines is not used.
PrintResult CMWhenPrint(const ScheduleDatabase& db, MaintenanceServices& services,
                        const QString& station, bool toFile, PrintDevices& printers) {
    const QString name = TrimText(station);
    if (!PrintFindsStation(db, name)) {
        // Nothing would be printed: say so instead of asking for a file or printer.
        services.dialogs.messageBox(BoxKind::Information,
                                    QStringLiteral("No station named \"%1\" was found.\rNothing "
                                                   "was printed.")
                                        .arg(name));
        return PrintResult::Declined;
    }
    if (toFile) {
        QString path;
        if (!FileDialogFor(services.dialogs, QStringLiteral("Station"), QStringLiteral("*.TXT"),
                           false, true, path))
            return PrintResult::Declined;
        return DoPrintToFile(db, services, name, path);
    }
    PrintRequest request;
    if (!services.dialogs.printDialog(request)) return PrintResult::Declined;
    std::unique_ptr<QPagedPaintDevice> device = printers.open(request, name);
    if (!device) {
        services.dialogs.messageBox(BoxKind::Error,
                                    QStringLiteral("The printer could not be opened."));
        return PrintResult::Failed;
    }
    PrintScheduleLines(db, name, *device);
    return PrintResult::Written;
}

// Example: "sked-a23.csv" gives the key "23a" + name and "sked-b22.csv" gives "22b" + name, so a23
// is newest; "sked-B22.csv" ranks as b22 because the letter is lowercased. Ties fall to the whole
// name. A name without "sked-" is read from its fifth character (-1 + 5 = 4).
QString NewestSeason(const QStringList& names) {
    // "sked-" then the season letter and the year's two digits: the year counts first.
    const auto key = [](const QString& name) {
        const QString season = name.mid(name.lastIndexOf(QStringLiteral("sked-")) + 5, 3);
        return season.mid(1) + season.left(1).toLower() + name;
    };
    QString newest;
    for (const QString& name : names)
        if (newest.isEmpty() || key(name) > key(newest)) newest = name;
    return newest;
}

// SW_UPD.DBF wins over any season file; only regular files matching "sked-*.csv" are considered
// for the season.
QString FindImportSource(const QString& dir) {
    if (Exists(dir, kImportDbfName)) return PathIn(dir, kImportDbfName);
    const QString season =
        NewestSeason(QDir(dir).entryList({QStringLiteral("sked-*.csv")}, QDir::Files));
    if (season.isEmpty()) return {};
    return QDir(dir).filePath(season);
}

// The steps run in this order, and each refusal returns false before the next: update file found,
// confirmation, the lost-edits question when EditsCannotBeKept says so, the selection chooser for
// a season file, then the save prompt. Only after all of them does the utility start with " /i",
// and its result is returned.
bool CMFileImport(ScheduleDatabase& db, MaintenanceServices& services) {
    const QString source = FindImportSource(services.dir);
    if (source.isEmpty()) {
        services.dialogs.messageBox(BoxKind::Information, QStringLiteral("Nothing to import!"));
        return false;
    }
    const Answer answer = services.dialogs.messageBox(
        BoxKind::Confirm, QStringLiteral("About to import the SWBC Schedules database.\r"
                                         "Update file: ") +
                              QFileInfo(source).fileName() +
                              QStringLiteral("\rAre you sure you want to continue?"));
    if (answer != Answer::Yes) return false;
    // An import that cannot keep the listener's edits asks before it replaces the database.
    const QString editsLost = EditsCannotBeKept(services.dir);
    if (!editsLost.isEmpty() &&
        services.dialogs.messageBox(
            BoxKind::Confirm,
            editsLost +
                QStringLiteral("\r\rEvery heard mark, renamed station and other change you made "
                               "to the database is lost.\rImport anyway?")) != Answer::Yes)
        return false;
    // Only a .csv source (an EiBi season) gets the selection chooser; SW_UPD.DBF goes through
    // without one, as does a season when no chooser is set.
    const bool season = source.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (season && services.chooseImportSelection &&
        !services.chooseImportSelection(services.settings))
        return false;
    if (!SaveBeforeHandOver(db, services, QStringLiteral("importing"))) return false;
    return RunUtility(services.starter, services.dialogs, QStringLiteral(" /i"));
}

// Needs SWBCGIDE.DAT together with at least one of SWBCGIDE.SRC and SWBCGIDE.SKD; anything less
// says there is nothing to swap.
bool CMSwapDatabase(ScheduleDatabase& db, MaintenanceServices& services) {
    const bool parked =
        Exists(services.dir, "SWBCGIDE.SRC") || Exists(services.dir, "SWBCGIDE.SKD");
    if (!Exists(services.dir, "SWBCGIDE.DAT") || !parked) {
        services.dialogs.messageBox(BoxKind::Information, QStringLiteral("Nothing to swap!"));
        return false;
    }
    if (!SaveBeforeHandOver(db, services, QStringLiteral("swapping"))) return false;
    return RunUtility(services.starter, services.dialogs, QStringLiteral(" /u"));
}

bool CMFilePublish(ScheduleDatabase& db, MaintenanceServices& services) {
    if (!SaveBeforeHandOver(db, services, QStringLiteral("publishing"))) return false;
    return RunUtility(services.starter, services.dialogs, QStringLiteral(" /r"));
}

// The station text is cut to kHfStationTextLength (33) characters in both cases. A running tool is
// activated first and then given the station; otherwise the utility is started with " /p " and the
// text.
void CMToolsHF(MaintenanceServices& services, const QString& station, PropagationTool& tool) {
    const QString text = station.left(kHfStationTextLength);
    if (!tool.running()) {
        RunUtility(services.starter, services.dialogs, QStringLiteral(" /p ") + text);
        return;
    }
    tool.send(kPropagationActivate, QString());
    tool.send(kPropagationStation, text);
}

// Both methods reach the tool by the socket name kPropagationSocket.
bool LocalPropagationTool::running() {
    return LocalChannel::AnotherInstanceRuns(QString::fromLatin1(kPropagationSocket));
}

void LocalPropagationTool::send(int command, const QString& text) {
    LocalChannel::Send(QString::fromLatin1(kPropagationSocket), command, text);
}

}  // namespace orvane
