/*
 * Carries out the logbook's file and print runs: exporting the log through a format file, building
 * reports from that export, printing the log or any text, and saving format files. LogReport
 * builds on LogExport in Report mode, which returns the exported text instead of writing a file.
 * PrintLog falls back on LogExport when the print goes to a file that is no PDF. Text files are
 * written as Latin-1 through ReplaceFiles with the given FileOps. Each failure is shown in a
 * message box, and the status window is opened around every write or print and closed after it.
 * Format names live in Settings and are written to the profile.
 */
#include "logbook/logbook_runs.h"

#include "common/file_prompts.h"
#include "common/text.h"
#include "common/time_text.h"
#include "logbook/log_line.h"
#include "logbook/log_statistics.h"
#include "logbook/season_stations.h"
#include "platform/profile.h"
#include "settings/listener_settings.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <memory>

namespace orvane {

namespace {

// Marks "no format loaded"; logForm and rptForm are compared against it.
const QString kUntitledName = QString::fromLatin1(kUntitled);

// A file's name without directory, as it is: file names are case-sensitive here.
QString ShownFileName(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

LogbookRuns::LogbookRuns(Settings& settings, Profile& profile, Clock& clock, Dialogs& dialogs,
                         PrintStatus& status, PageTargetFactory& targets, FileOps& fileOps)
    : settings_(settings),
      profile_(profile),
      clock_(clock),
      dialogs_(dialogs),
      status_(status),
      targets_(targets),
      fileOps_(fileOps),
      pages_(dialogs, status, targets) {}

ReceiverModel LogbookRuns::model() const {
    return settings_.radio;
}

QString LogbookRuns::today() const {
    return ShiftedNow(clock_, 0.0, settings_.local).dateText;
}

bool LogbookRuns::ConfirmOverwrite(const QString& path) {
    // A missing file needs no question.
    if (!QFileInfo::exists(path)) return true;
    const QString name = ShownFileName(path);
    // Only Yes goes on; any other answer keeps the file.
    return dialogs_.messageBox(BoxKind::Confirm, name + QStringLiteral(" exists.\rOverwrite ") +
                                                     name + QStringLiteral(" ?")) == Answer::Yes;
}

bool LogbookRuns::WriteTextFile(const QString& path, const QString& text) {
    const Result written = ReplaceFiles({{path, text.toLatin1()}}, fileOps_);
    if (written) return true;
    dialogs_.messageBox(BoxKind::Error, LogErrorText(path, written.reason() + u'.'));
    return false;
}

bool LogbookRuns::ReadFormat(const QString& path, QStringList& lines, int limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FileErrorBox(dialogs_, path);
        return false;
    }
    // Lines are decoded as Latin-1 and each is cut to kMaxText. A limit of 0 or less means no cap;
    // with a limit of 50, a 60-line file keeps its first 50 lines.
    lines = TextLines(QString::fromLatin1(file.readAll()));
    for (QString& line : lines) line = CutText(line, kMaxText);
    if (limit > 0 && lines.size() > limit) lines = lines.mid(0, limit);
    return true;
}

bool LogbookRuns::LogExport(ExportMode mode, const QStringList& selectedLines,
                            QString* reportText) {
    // This check comes before any dialog, so with no format loaded the user is never asked for a
    // target.
    if (settings_.logForm == kUntitledName) {
        dialogs_.messageBox(BoxKind::Information,
                            QStringLiteral("No export format has been loaded.  Please specify an "
                                           "export format from the Log Display."));
        return false;
    }
    QString target;
    // Report mode asks for no target file and, below, asks no overwrite question.
    if (mode != ExportMode::Report && !FileDialogFor(dialogs_, QStringLiteral("Log Export"),
                                                     QStringLiteral("*.TXT"), false, true, target))
        return false;
    if (!QFileInfo::exists(settings_.logFile)) {
        FileErrorBox(dialogs_, settings_.logFile);
        return false;
    }
    QStringList lines;
    // All reads the whole log; the other modes convert each given line with ConvertOlderLine, so
    // an empty selection gives no lines.
    if (mode == ExportMode::All) {
        const Result read = ReadLogFile(settings_.logFile, lines);
        if (!read) {
            dialogs_.messageBox(BoxKind::Error, read.reason());
            return false;
        }
    } else {
        lines.reserve(selectedLines.size());
        for (const QString& line : selectedLines) lines << ConvertOlderLine(line);
    }
    // The overwrite question comes only after the log has been read, so a missing or unreadable
    // log never prompts.
    if (mode != ExportMode::Report && !ConfirmOverwrite(target)) return false;
    QStringList format;
    if (!ReadFormat(settings_.logForm, format, kMaxExportFormatLines)) return false;

    ExportTemplate exportTemplate(format);
    ExportExtras extras;
    extras.initials = ReadListenerSection(profile_).initials;
    // The season schedule is read only when the template uses the language.
    if (exportTemplate.usesLanguage()) {
        // The languages come from the season schedule of the data folder; without it the
        // entries are written without their language.
        auto season = std::make_shared<SeasonStations>();
        // The schedule is read from the process's current directory.
        const Result read = ReadSeasonStations(QDir::currentPath(), *season);
        // On a failed read, the language lookup is still installed and looks entries up in
        // whatever the read left in season.
        if (!read)
            dialogs_.messageBox(
                BoxKind::Warning,
                read.reason() + QStringLiteral("\rThe entries are written without their "
                                               "language."));
        // The shared_ptr keeps the SeasonStations alive for as long as the template's extras hold
        // this lambda.
        extras.language = [season](const QString& line) {
            return FactsOfEntry(line, *season).language;
        };
    }
    exportTemplate.setExtras(std::move(extras));
    if (mode == ExportMode::Report) {
        // reportText may be null; the text is then dropped, but the call still returns true.
        if (reportText) *reportText = exportTemplate.exportLines(lines);
        return true;
    }
    // A text export counts as one page, so the status shows page 1 of 1 while the file is written.
    status_.open(PageStatusText(1, 1), settings_.logFile, QStringLiteral("to ") + target);
    const bool written = WriteTextFile(target, exportTemplate.exportLines(lines));
    status_.close();
    return written;
}

void LogbookRuns::LogReport(const QStringList& selectedLines) {
    const LogDetails details = ReadLogSection(profile_);
    if (settings_.rptForm == kUntitledName) {
        dialogs_.messageBox(BoxKind::Information,
                            QStringLiteral("No report format has been loaded.  Please specify a "
                                           "report format from the Log Display."));
        return;
    }
    QString exported;
    // Any failure of the export (no export format, a missing log, an unreadable format) ends the
    // report before the print dialog is shown, so a report needs an export format too.
    if (!LogExport(ExportMode::Report, selectedLines, &exported)) return;

    PrintRequest request;
    request.selectionAllowed = true;
    request.selectionOnly = true;
    request.maxPage = 1;
    if (!dialogs_.printDialog(request)) return;
    QStringList format;
    if (!ReadFormat(settings_.rptForm, format)) return;
    // The exported text is split back into lines for the report format.
    const QStringList report = ReportLines(format, details, TextLines(exported));

    // A non-PDF file print asks for its own target through a second file dialog; PrintText uses
    // the print dialog's file name instead.
    if (request.toFile && !WantsPdf(request)) {
        QString target;
        if (!FileDialogFor(dialogs_, QStringLiteral("Log Report"), QStringLiteral("*.TXT"), false,
                           true, target))
            return;
        if (!ConfirmOverwrite(target)) return;
        status_.open(PageStatusText(1, 1), settings_.logFile, QStringLiteral("to ") + target);
        // Each line ends with CRLF, so "a" and "b" give "a\r\nb\r\n"; an empty report gives an
        // empty file.
        WriteTextFile(target, report.isEmpty()
                                  ? QString()
                                  : report.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        status_.close();
        return;
    }
    PrintPages(report, request, QStringLiteral("Log Report"));
}

bool LogbookRuns::PrintText(const QStringList& lines, const QString& title) {
    PrintRequest request;
    request.maxPage = 1;
    if (!dialogs_.printDialog(request)) return false;
    if (request.toFile && !WantsPdf(request)) {
        // Print to a file that is no PDF: the lines as text.
        if (!ConfirmOverwrite(request.fileName)) return false;
        return WriteTextFile(request.fileName,
                             lines.isEmpty()
                                 ? QString()
                                 : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    return PrintPages(lines, request, title);
}

bool LogbookRuns::PrintPages(const QStringList& lines, const PrintRequest& request,
                             const QString& title) {
    const TextPageRenderer pages(lines);
    std::unique_ptr<PageTarget> target = targets_.make(request);
    // A missing target and a failed begin both end here; without a target, the error names no
    // printer.
    QPainter* painter = target ? target->begin(title) : nullptr;
    if (!painter) {
        dialogs_.messageBox(BoxKind::Error,
                            LogErrorText(target ? target->name() : QString(),
                                         QStringLiteral("The printer could not be started.")));
        return false;
    }
    // The page count is measured with the painter on the target's page area.
    const int count = pages.pageCount(*painter, target->pageArea());
    bool aborted = false;
    status_.open(PageStatusText(1, count), settings_.logFile,
                 QStringLiteral("to ") + target->name());
    for (int page = 1; page <= count; ++page) {
        status_.setPage(PageStatusText(page, count));
        pages.drawPage(*painter, target->pageArea(), page);
        // Abort is checked after each page is drawn, so the current page is finished first; the
        // target is still ended below.
        if (status_.abortRequested()) {
            aborted = true;
            break;
        }
        // New pages go only between pages, so no blank page follows the last.
        if (page < count) target->newPage();
    }
    const bool ended = target->end();
    status_.close();
    if (!ended)
        dialogs_.messageBox(BoxKind::Error,
                            LogErrorText(target->name(), QStringLiteral("Printing failed.")));
    // An aborted run whose target ended shows no error but returns false.
    return ended && !aborted;
}

void LogbookRuns::PrintLog(const QStringList* selectedLines) {
    const QString logPath = settings_.logFile;
    if (!QFileInfo::exists(logPath)) {
        FileErrorBox(dialogs_, logPath);
        return;
    }
    QStringList logLines;
    const Result read = ReadLogFile(logPath, logLines);
    if (!read) {
        dialogs_.messageBox(BoxKind::Error, read.reason());
        return;
    }
    QStringList lines = PrintLinesOf(logLines);
    // At least one page, even for an empty log, so the dialog's maxPage is never 0.
    int count = std::max(LogPageCount(lines.size()), 1);

    PrintRequest request;
    request.selectionAllowed = selectedLines != nullptr;
    request.maxPage = count;
    if (!dialogs_.printDialog(request)) return;
    // A non-PDF file print becomes an export, so it needs an export format, asks its own file
    // dialog and ignores the page range.
    if (request.toFile && !WantsPdf(request)) {
        if (request.selectionOnly && selectedLines)
            LogExport(ExportMode::Selected, *selectedLines);
        else
            LogExport(ExportMode::All, {});
        return;
    }
    int from = 1;
    int to = count;
    // Printing the selection replaces the lines and recounts the pages; any page range is ignored.
    if (request.selectionOnly && selectedLines) {
        QStringList converted;
        for (const QString& line : *selectedLines) converted << ConvertOlderLine(line);
        lines = PrintLinesOf(converted);
        count = std::max(LogPageCount(lines.size()), 1);
        to = count;
    } else if (request.fromPage > 0) {
        from = std::clamp(request.fromPage, 1, count);
        to = std::clamp(request.toPage < request.fromPage ? count : request.toPage, from, count);
    }
    const LogPageRenderer renderer(logPath, today());
    pages_.print(request, logPath, from, to, count,
                 [&](QPainter& painter, const QRect& area, int page) {
                     // Page n gets rows (n-1)*kLogRowsPerPage onward, at most kLogRowsPerPage of
                     // them; the renderer is given the status window's abort flag.
                     renderer.drawPage(painter, area, page,
                                       lines.mid((page - 1) * kLogRowsPerPage, kLogRowsPerPage),
                                       [this] { return status_.abortRequested(); });
                 });
}

QString LogbookRuns::formatName(FormatKind kind) const {
    return kind == FormatKind::Export ? settings_.logForm : settings_.rptForm;
}

void LogbookRuns::SetFormatName(FormatKind kind, const QString& name) {
    // The full path, in its own case: Linux file names are case-sensitive.
    QString full = name;
    // The untitled name is kept as it is, so the comparisons with kUntitledName still match.
    if (name != kUntitledName) full = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    // The record keeps the name for this session; a settings file that refuses writes is
    // reported when the main window closes and writes its own keys.
    if (kind == FormatKind::Export) {
        settings_.logForm = full;
        WriteLogForm(profile_, settings_).ignore();
    } else {
        settings_.rptForm = full;
        WriteRptForm(profile_, settings_).ignore();
    }
}

bool LogbookRuns::SaveFormat(FormatKind kind, const QStringList& lines) {
    // The lines are checked before any dialog is shown; a refusal writes nothing.
    const QString refusal = FormatSaveError(lines, kind);
    if (!refusal.isEmpty()) {
        dialogs_.messageBox(BoxKind::Error, refusal);
        return false;
    }
    QString name = formatName(kind);
    if (name == kUntitledName) {
        const bool exportFormat = kind == FormatKind::Export;
        // Cancelling the dialog writes nothing and still returns true.
        if (!FileDialogFor(
                dialogs_,
                exportFormat ? QStringLiteral("Log Format") : QStringLiteral("Rpt Format"),
                exportFormat ? QStringLiteral("*.FML") : QStringLiteral("*.FMR"), false, true,
                name))
            return true;
    }
    QString text;
    // Every line ends with CRLF, the last one included.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    if (!WriteTextFile(name, text)) return false;
    // The name is recorded only after a successful write, so a failed save keeps the old format
    // name.
    SetFormatName(kind, name);
    return true;
}

}  // namespace orvane
