#pragma once

#include "common/page_output.h"
#include "common/page_run.h"
#include "logbook/export_format.h"
#include "logbook/log_file.h"
#include "logbook/print_pages.h"
#include "platform/dialogs.h"
#include "receiver/receiver_model.h"

#include <QString>
#include <QStringList>

namespace orvane {

class Clock;
class Profile;
struct Settings;

// Which entries an export writes, and where.
enum class ExportMode {
    All = 1,       // every entry of the log, to a file the user chooses
    Selected = 2,  // the Log Display's selected entries, to a file the user chooses
    Report = 3     // the selected entries, for a report
};

// The logbook's runs behind the menu commands: export, report, printing the log, saving and
// opening format files. It asks its questions through Dialogs, shows progress
// through PrintStatus and prints on the targets the factory makes.
class LogbookRuns {
public:
    LogbookRuns(Settings& settings, Profile& profile, Clock& clock, Dialogs& dialogs,
                PrintStatus& status, PageTargetFactory& targets, FileOps& fileOps);

    // The receiver model of the settings (the one place the logbook reads it).
    ReceiverModel model() const;

    // Export of all entries or of the given selected lines. For a report the text goes to
    // reportText and no file is asked for. True when the export was written.
    bool LogExport(ExportMode mode, const QStringList& selectedLines,
                   QString* reportText = nullptr);

    // The report of the selected entries through the report format, to the printer or a file.
    void LogReport(const QStringList& selectedLines);

    // Prints text lines (a reception report) through the print dialog, Courier 10 point; true
    // when every page went to the printer or the file.
    bool PrintText(const QStringList& lines, const QString& title);

    // Prints the log; selectedLines is null while the Log Display is not shown (no Selection
    // range then).
    void PrintLog(const QStringList* selectedLines);

    // The lines of a format file (at most `limit` of them, 0 = all); false after an error box.
    bool ReadFormat(const QString& path, QStringList& lines, int limit = 0);

    // Saves format lines: the checks, a name asked for an untitled format, the file written
    // safely, the name made current and stored. False when the save failed (the caller stays
    // put); a cancelled name dialog writes nothing and counts as done.
    bool SaveFormat(FormatKind kind, const QStringList& lines);
    // Makes a format file current (LOGFORM or RPTFORM) by its full path; "<Untitled>" is kept
    // as it is.
    void SetFormatName(FormatKind kind, const QString& name);
    QString formatName(FormatKind kind) const;

    // Writes text lines (CR LF, Latin-1) to a file safely; false after an error box.
    bool WriteTextFile(const QString& path, const QString& text);

private:
    QString today() const;
    // Prints text pages on the target the print dialog chose.
    bool PrintPages(const QStringList& lines, const PrintRequest& request, const QString& title);
    bool ConfirmOverwrite(const QString& path);

    Settings& settings_;
    Profile& profile_;
    Clock& clock_;
    Dialogs& dialogs_;
    PrintStatus& status_;
    PageTargetFactory& targets_;
    FileOps& fileOps_;
    PageRun pages_;
};

}  // namespace orvane
