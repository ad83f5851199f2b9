/*
 * Builds the logbook's windows and run object and sends its command numbers to them. The
 * constructor creates the print status window and printer target factory, then LogbookRuns on top
 * of them, then the Log Entry dialog, the Format Editor and the Log Display; each takes what was
 * built before it. The entry dialog and the list reach LogbookRuns through a captured pointer.
 * Each command either opens or shows the log here or hands the work to LogbookRuns, passing the
 * list's selected lines only while the list is shown.
 */
#include "logbook/logbook_commands.h"

#include "common/file_prompts.h"
#include "common/printer_output.h"
#include "logbook/format_editor.h"
#include "logbook/log_entry_dialog.h"
#include "logbook/log_list.h"
#include "platform/dialogs.h"
#include "receiver/receiver_commands.h"
#include "settings/settings.h"
#include "shell/command_bus.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace orvane {

LogbookCommands::LogbookCommands(LogbookParts parts, Dialogs& dialogs, QWidget* mainWindow)
    : parts_(parts), dialogs_(dialogs) {
    status_ = std::make_unique<PrintStatusWindow>(mainWindow);
    targets_ = std::make_unique<PrinterTargetFactory>();
    // LogbookRuns gets fileOps_, the notifying wrapper, so each file it writes is reported to the
    // callback given to setFileWritten.
    runs_ = std::make_unique<LogbookRuns>(parts_.settings, parts_.profile, parts_.clock, dialogs_,
                                          *status_, *targets_, fileOps_);
    // The lambdas below capture this pointer. runs_ is declared before entry_ and list_, so it is
    // destroyed after them and the pointer stays valid as long as they live.
    LogbookRuns* runs = runs_.get();
    entry_ = std::make_unique<TLogEDlg>(
        LogEntryContext{parts_.settings, parts_.panel, parts_.clock, parts_.db, parts_.queryText,
                        [runs] { return runs->model(); }},
        dialogs_, fileOps_, mainWindow);
    // Log open asked for from the entry dialog comes back here, so the chosen name is stored in
    // the settings and shown just as from the menu.
    entry_->setLogOpen([this] { CMLogOpen(); });
    formEdit_ = std::make_unique<TFormEdit>(*runs_, dialogs_, mainWindow);
    list_ = std::make_unique<TLogList>(
        LogListContext{parts_.settings, parts_.profile, parts_.panel, parts_.receiver, parts_.bus,
                       dialogs_, parts_.clock, fileOps_,
                       [this](int context) {
                           // help_ is read at call time, so a setHelp made after construction
                           // still reaches the list; until then a help request does nothing.
                           if (help_) help_(context);
                       }},
        *entry_, *formEdit_);
    list_->setReportPrinter([runs](const QStringList& lines, const QString& title) {
        return runs->PrintText(lines, title);
    });
    showWindow_ = [](QWidget& window) {
        window.show();
        window.raise();
        window.activateWindow();
    };
}

LogbookCommands::~LogbookCommands() {
    // The list is built with references to entry_ and formEdit_, so it is destroyed first, and the
    // format editor before the entry dialog.
    list_.reset();
    formEdit_.reset();
    entry_.reset();
}

void LogbookCommands::setHelp(std::function<void(int)> help) {
    help_ = std::move(help);
    // The entry dialog and format editor get their own copy of the function; the list reaches
    // help_ through its lambda.
    entry_->setHelp(help_);
    formEdit_->setHelp(help_);
}

void LogbookCommands::setRecordingDesk(const RecordingDesk* desk) {
    entry_->setRecordingDesk(desk);
    list_->setRecordingDesk(desk);
}

bool LogbookCommands::logListShown() const {
    return list_ && list_->isVisible();
}

// Returns true for the six logbook numbers it handled, false otherwise.
bool LogbookCommands::Command(int number) {
    switch (number) {
        case Cmd::LogOpen:
            CMLogOpen();
            return true;
        case Cmd::LogEntry:
            CMLogEntry();
            return true;
        case Cmd::LogPrint:
            CMToolsLogPrint();
            return true;
        case Cmd::LogExportAll:
            LogExport(false);
            return true;
        case Cmd::LogExportSelected:
            LogExport(true);
            return true;
        case Cmd::LogReport:
            LogReport();
            return true;
        default:
            return false;
    }
}

void LogbookCommands::CMLogOpen() {
    QString name = parts_.settings.logFile;
    if (!FileDialogFor(dialogs_, QStringLiteral("Log"), QStringLiteral("*.LOG"), true, true, name))
        return;
    // A name that does not exist yet is created as an empty file so that CMToolsLog finds it. If
    // it cannot be created, the error is shown and the settings keep the old log.
    if (!QFileInfo::exists(name)) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            FileErrorBox(dialogs_, name);
            return;
        }
    }
    parts_.settings.logFile = name;
    // The record keeps the name for this session; a settings file that refuses writes is
    // reported when the main window closes and writes its own keys.
    WriteLogFile(parts_.profile, parts_.settings).ignore();
    // Shows and loads the new log, then names it in the entry dialog's title.
    CMToolsLog();
    entry_->setWindowTitle(LogEntryTitle(entry_->mode(), name));
}

void LogbookCommands::CMLogEntry() {
    // The entry is of the listener's frequency and mode, not of a band sweep's step.
    parts_.receiver.BackToListener();
    // The list reloads only when an entry was added and the list is shown; a hidden list loads the
    // log the next time CMToolsLog shows it.
    if (entry_->Add() && logListShown()) list_->Reload();
}

void LogbookCommands::CMToolsLog() {
    if (!QFileInfo::exists(parts_.settings.logFile)) {
        FileErrorBox(dialogs_, parts_.settings.logFile);
        return;
    }
    // The window is shown before the log is loaded into it.
    showWindow_(*list_);
    list_->Load();
}

void LogbookCommands::CMToolsLogPrint() {
    if (logListShown()) {
        // While the list is shown, its selection is passed and the print dialog may offer printing
        // it; a null pointer turns that choice off.
        const QStringList selected = list_->selectedLines();
        runs_->PrintLog(&selected);
    } else {
        runs_->PrintLog(nullptr);
    }
}

void LogbookCommands::LogExport(bool selected) {
    // Selected with the list hidden passes an empty list, so LogExport works on no entries.
    runs_->LogExport(selected ? ExportMode::Selected : ExportMode::All,
                     selected && logListShown() ? list_->selectedLines() : QStringList());
}

void LogbookCommands::LogReport() {
    // The report is built from the selection while the list is shown; otherwise it gets an empty
    // list.
    runs_->LogReport(logListShown() ? list_->selectedLines() : QStringList());
}

}  // namespace orvane
