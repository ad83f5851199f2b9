#pragma once

#include "platform/file_replace.h"
#include "platform/result.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QToolButton;

namespace orvane {

class ChildWindows;
class DatabaseMenu;
class Dialogs;
class LogbookCommands;
class MemoryCommands;
class BandSweep;
class RecordingDesk;
class RecordingSchedule;
class ScheduleRunner;
class TBandScan;
class TLogStatistics;
class TRecordingSchedule;
class TSignalHistory;
class TFacePlate;

// Connects the memory channels, the logbook, the DX programmes list and the database
// maintenance commands to the main window: their menu items, speed buttons and command
// numbers, the last memory file at start-up and the memory save prompt at exit.
class RecordsWiring final : public QObject {
    Q_OBJECT
public:
    // Registers the memory list, the log display and the DX window with windows, which shows,
    // places, counts and closes them with the query windows.
    RecordsWiring(TFacePlate& face, Dialogs& dialogs, ChildWindows& windows);
    ~RecordsWiring() override;

    // Runs the command numbers of the logbook; false for the others.
    bool Command(int number);
    // At the first showing, after the database has loaded: the last memory file, and the
    // recording schedule's damaged lines are told.
    void FormShow();
    // Once the receiver's link is open: the recording schedule runs, telling the starts it
    // missed. A schedule that could not be read is not run.
    void BeginSchedule();
    // The program's one recording, where the recording schedule's starts and stops go. Until it
    // is given, a scheduled start is reported as not possible.
    void setRecordingDesk(RecordingDesk& desk);
    // The memory file's save prompt; false keeps the program open.
    bool CloseQuery();
    // After File > Open database (or a reload asked by another program).
    void DatabaseReloaded();
    // After OK in the Options dialog: the open windows show the new mark colours.
    void OptionsChanged();

    MemoryCommands& memories() { return *memories_; }
    LogbookCommands& logbook() { return *logbook_; }
    DatabaseMenu& database() { return *database_; }
    TSignalHistory& signalHistory() { return *signal_; }
    TBandScan& bandScan() { return *bandScan_; }
    TLogStatistics& logStatistics() { return *statistics_; }
    TRecordingSchedule& recordingSchedule() { return *recordingWindow_; }
    ScheduleRunner& scheduleRunner() { return *runner_; }

private:
    void connectItem(QAction* item, QToolButton* button, std::function<void()> run);

    TFacePlate& face_;
    std::unique_ptr<MemoryCommands> memories_;
    std::unique_ptr<LogbookCommands> logbook_;
    std::unique_ptr<DatabaseMenu> database_;
    FileOps fileOps_;
    std::unique_ptr<TSignalHistory> signal_;
    std::unique_ptr<BandSweep> sweep_;
    std::unique_ptr<TBandScan> bandScan_;
    std::unique_ptr<TLogStatistics> statistics_;
    std::unique_ptr<RecordingSchedule> recordings_;
    std::unique_ptr<ScheduleRunner> runner_;
    std::unique_ptr<TRecordingSchedule> recordingWindow_;
    bool scheduleRead_ = false;
    Dialogs& dialogs_;
};

}  // namespace orvane
