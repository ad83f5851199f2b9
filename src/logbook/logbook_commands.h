#pragma once

#include "logbook/log_file.h"
#include "logbook/logbook_runs.h"
#include "platform/file_replace.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace orvane {

class Clock;
class CommandBus;
class Dialogs;
class Profile;
class Receiver;
class RecordingDesk;
class TFormEdit;
class TLogEDlg;
class TLogList;
class PrintStatusWindow;
class PrinterTargetFactory;
struct PanelState;
struct ScheduleDatabase;
struct Settings;

// The pieces of the program's records the logbook works with (all from ProgramState).
struct LogbookParts {
    Settings& settings;
    Profile& profile;
    Clock& clock;
    PanelState& panel;
    Receiver& receiver;
    const ScheduleDatabase& db;
    QString& queryText;
    CommandBus& bus;
};

// The logbook's windows and commands, owned by the main window: the Log Entry dialog, the Log
// Display, the Format Editor and the export, report and print runs. The main window hands it
// the logbook's command numbers and menu items.
class LogbookCommands {
public:
    LogbookCommands(LogbookParts parts, Dialogs& dialogs, QWidget* mainWindow);
    ~LogbookCommands();

    // Runs a logbook command number (Cmd::LogOpen, LogEntry, LogPrint, LogExportAll,
    // LogExportSelected, LogReport); false for any other number.
    bool Command(int number);

    void CMLogOpen();               // "Log &open..." (Ctrl+F4), command 1634
    void CMLogEntry();              // "&Log entry..." (Ctrl+L), command 1644
    void CMToolsLog();              // "&Show log" (F4) and the Log tool button
    void CMToolsLogPrint();         // "P&rint log" (Shift+F4), command 1659
    void LogExport(bool selected);  // "&Export log" (Shift+Alt+F4), commands 1667 and 1668
    void LogReport();               // command 1669

    // How the Log Display is brought up: by default shown and raised; the child-window manager
    // replaces it with its own placement.
    void setShowWindow(std::function<void(QWidget&)> show) { showWindow_ = std::move(show); }
    // The help window for a context number.
    void setHelp(std::function<void(int)> help);
    // The program's recording: the Log Entry dialog names its files in entries, the Log Display
    // plays them.
    void setRecordingDesk(const RecordingDesk* desk);
    // Told the path of each file the logbook has written (the log, its QSL file, exports).
    void setFileWritten(std::function<void(const QString& path)> written) {
        fileOps_.setWritten(std::move(written));
    }

    TLogEDlg& entryDialog() { return *entry_; }
    TLogList& logList() { return *list_; }
    TFormEdit& formEditor() { return *formEdit_; }
    LogbookRuns& runs() { return *runs_; }
    // True while the Log Display is shown.
    bool logListShown() const;

private:
    LogbookParts parts_;
    Dialogs& dialogs_;
    FileOps fileSteps_;
    NotifyingFileOps fileOps_{fileSteps_};
    std::unique_ptr<PrintStatusWindow> status_;
    std::unique_ptr<PrinterTargetFactory> targets_;
    std::unique_ptr<LogbookRuns> runs_;
    std::unique_ptr<TLogEDlg> entry_;
    std::unique_ptr<TFormEdit> formEdit_;
    std::unique_ptr<TLogList> list_;
    std::function<void(QWidget&)> showWindow_;
    std::function<void(int)> help_;
};

}  // namespace orvane
