/*
 * Builds the memory, logbook, database, signal history, band scan, log statistics and recording
 * schedule parts from the main window's program state, and ties them to its menu items, speed
 * buttons and child-window manager. The constructor creates each part, registers its window with
 * the manager and then connects the menu actions through connectItem. Later calls come from the
 * main window: FormShow loads the last memory file and the schedule and records whether the
 * schedule was read, BeginSchedule starts the runner only after such a read, and setRecordingDesk
 * hands the recording to the runner, the logbook and the sweep. Command, CloseQuery,
 * DatabaseReloaded and OptionsChanged pass on to the parts.
 */
#include "app/records_wiring.h"

#include "app/faceplate.h"
#include "app/first_start_dialog.h"
#include "app/scan_mode.h"
#include "bandscan/band_scan_window.h"
#include "bandscan/band_sweep.h"
#include "database/progress_window.h"
#include "dxprograms/database_menu.h"
#include "dxprograms/dx_list_window.h"
#include "logbook/log_entry_dialog.h"
#include "logbook/log_list.h"
#include "logbook/log_statistics_window.h"
#include "logbook/logbook_commands.h"
#include "memories/mem_list.h"
#include "memories/memory_commands.h"
#include "receiver/receiver_model.h"
#include "recording/recording_schedule.h"
#include "recording/recording_schedule_window.h"
#include "recording/schedule_runner.h"
#include "shell/child_windows.h"
#include "signal/signal_history_window.h"
#include "tuning/keypad_entry.h"

#include <QAction>
#include <QToolButton>

namespace orvane {

namespace {
// The Options dialog's Log page (Comms, Time, Timers, Radio, Scan, Log, ...).
constexpr int kLogOptionsPage = 5;
}  // namespace

// The main window is the QObject parent, so Qt deletes this object along with it.
RecordsWiring::RecordsWiring(TFacePlate& face, Dialogs& dialogs, ChildWindows& windows)
    : QObject(&face), face_(face), dialogs_(dialogs) {
    ProgramState& s = face.state();
    // One help callback is shared by every part; it calls ShowHelp on the main window with the
    // topic number each part passes.
    const auto help = [&face](int context) { face.ShowHelp(context); };

    memories_ =
        std::make_unique<MemoryCommands>(s.receiver, s.settings, s.ini, dialogs, face, &face);
    memories_->setPollSuspend([&face](bool on) { face.setPollSuspended(on); });
    const PanelActions& items = face.panelActions();
    const PanelControls& c = face.panelControls();
    memories_->setMainSaveItem(items.memorySave);
    memories_->setHelp(help);
    // A list scan steps through the programmed channels of the memory table.
    MemoryTable& table = memories_->table();
    // The scan reads the memory table that memories_ holds, so the table must stay alive as long
    // as the scan can ask about channels.
    face.scan().setChannelUsed([&table](int channel) { return table.programmed(channel); });

    logbook_ = std::make_unique<LogbookCommands>(
        LogbookParts{s.settings, s.ini, s.clock, s.panel, s.receiver, s.db, s.QueryText, face},
        dialogs, &face);
    logbook_->setHelp(help);
    logbook_->entryDialog().setSignalRecord(&s.signalRecorder);

    database_ = std::make_unique<DatabaseMenu>(
        DatabaseMenu::Context{s.db,
                              s.results,
                              s.settings,
                              s.clock,
                              s.ini,
                              dialogs,
                              s.starter,
                              face.databaseServices().progress,
                              s.commands,
                              s.QueryText,
                              help,
                              {},
                              &face,
                              [&dialogs, help, &face](Profile& ini) {
                                  return ChooseImportRegion(ini, dialogs, help, &face);
                              }});

    // The three windows open below the main window and cascade with the query windows.
    const auto manage = [&windows](WindowType type, ChildWindow& window) {
        windows.Register(type, window);
        return [&windows, type](QWidget&) { windows.NewMakeWindow(type, true); };
    };
    memories_->setShowWindow(manage(WindowType::MemoryList, memories_->list()));
    logbook_->setShowWindow(manage(WindowType::LogDisplay, logbook_->logList()));
    database_->dxList().setShowWindow(manage(WindowType::DxPrograms, database_->dxList()));

    // The Signal History window follows the live meter's record.
    signal_ = std::make_unique<TSignalHistory>(
        SignalHistoryParts{s.signalRecorder, s.panel, s.db, s.clock, dialogs, fileOps_,
                           [&s] { return Traits(s.receiver.model()).hasMeterInRecord; }});
    signal_->help = help;
    windows.Register(WindowType::SignalHistory, *signal_);

    // The band sweep ends the program's scan and timer mode and holds the poll while it runs.
    sweep_ = std::make_unique<BandSweep>(s.receiver, s.clock);
    sweep_->setPollSuspend([&face](bool on) { face.setPollSuspended(on); });
    // Each mode is ended only when it is on: the scan only while it is scanning, and the timer
    // button is clicked only while settings.timer is 1.
    sweep_->setEndOtherModes([&face, &s] {
        if (face.scan().scanning()) face.StopScan();
        if (s.settings.timer == 1) face.TimerBtnClick();
    });
    BandSweep& sweep = *sweep_;
    bandScan_ = std::make_unique<TBandScan>(BandScanParts{
        sweep, s.panel, s.db, memories_->table(), s.settings, s.clock, dialogs, fileOps_,
        QStringLiteral("."), [&s] { s.commands.RefreshPanel(); },
        [&sweep](double& a, double& b) { return sweep.ReadVfoFrequencies(a, b); }, &s.ini});
    bandScan_->help = help;
    windows.Register(WindowType::BandScan, *bandScan_);

    // The recording schedule in the data folder; its runner waits for the next start or end.
    recordings_ =
        std::make_unique<RecordingSchedule>(QStringLiteral("."), &InReceiverRange, fileOps_);
    runner_ = std::make_unique<ScheduleRunner>(*recordings_, s.clock, this);
    runner_->setReport(
        [&dialogs](const QString& text) { dialogs.messageBox(BoxKind::Warning, text); });
    ScheduleRunner& runner = *runner_;
    recordingWindow_ = std::make_unique<TRecordingSchedule>(RecordingScheduleParts{
        *recordings_, s.clock, dialogs, help, [&runner] { runner.rearm(); }});
    TRecordingSchedule& recordingWindow = *recordingWindow_;
    // A start or an end makes another entry the next one.
    runner.setChecked([&recordingWindow] { recordingWindow.ShowNext(); });
    windows.Register(WindowType::RecordingSchedule, recordingWindow);
    recordingWindow.setShowWindow(
        [&windows] { windows.NewMakeWindow(WindowType::RecordingSchedule, true); });
    database_->dxList().setRecordProgramme(
        [&recordingWindow](const RecordingEntry& entry) { recordingWindow.AddFrom(entry); });

    MemoryCommands& m = *memories_;
    m.setClock(s.clock);
    // A null button means the action exists only as a menu item; the log, DX and signal history
    // items also have panel buttons.
    connectItem(items.memoryNew, nullptr, [&m] { m.files().CMMemoryNew(); });
    connectItem(items.memoryOpen, nullptr, [&m] { m.files().MemoryOpen(true); });
    connectItem(items.memorySave, nullptr, [&m] { m.files().MemorySave(); });
    connectItem(items.memorySaveAs, nullptr, [&m] { m.files().CMMemorySaveAs(); });
    connectItem(items.memoryPrint, nullptr, [&m, &s] { m.CMMemoryPrint(s.clock); });
    connectItem(items.capture, nullptr, [&m] { m.transfer().CMMemoryCapture(); });
    connectItem(items.fillRadio, nullptr, [&m] { m.transfer().CMMemoryFill(); });
    connectItem(items.insertChannel, nullptr, [&m] { m.editing().CMTuningChInsert(); });
    connectItem(items.showList, nullptr, [&m] { m.ShowList(); });

    LogbookCommands& log = *logbook_;
    connectItem(items.logOpen, nullptr, [&log] { log.CMLogOpen(); });
    connectItem(items.logEntry, nullptr, [&log] { log.CMLogEntry(); });
    connectItem(items.showLog, c.logBtn, [&log] { log.CMToolsLog(); });
    connectItem(items.exportLog, nullptr, [&log] { log.LogExport(false); });
    connectItem(items.printLog, nullptr, [&log] { log.CMToolsLogPrint(); });
    // The statistics of the current log, in the data folder's season.
    statistics_ =
        std::make_unique<TLogStatistics>(s.settings, dialogs, fileOps_, QStringLiteral("."), &face);
    statistics_->setHelp(help);
    TLogStatistics& statistics = *statistics_;
    connectItem(items.logStatistics, nullptr, [&statistics] { statistics.Open(); });
    // Each log file the logbook writes is passed to the statistics window.
    log.setFileWritten([&statistics](const QString& path) { statistics.FileWritten(path); });

    DatabaseMenu& db = *database_;
    connectItem(items.dumpDatabase, nullptr, [&db] { db.CMAllPrint(); });
    connectItem(items.importDatabase, nullptr, [&db] { db.CMFileImport(); });
    connectItem(items.swapDatabase, nullptr, [&db] { db.CMSwapDatabase(); });
    connectItem(items.publishDatabase, nullptr, [&db] { db.CMFilePublish(); });
    connectItem(items.printStationSked, nullptr, [&db] { db.CMWhenPrint(); });
    connectItem(items.dxShows, c.dxBtn, [&db] { db.CMDXPrograms(); });
    // The HF prediction gets the query text with its surrounding spaces removed.
    connectItem(items.hfPrediction, nullptr, [&db, &s] { db.CMToolsHF(s.QueryText.trimmed()); });
    connectItem(items.signalHistory, c.signalBtn,
                [&windows] { windows.NewMakeWindow(WindowType::SignalHistory, true); });
    TBandScan& bandScan = *bandScan_;
    connectItem(items.bandScan, nullptr, [&windows, &bandScan] {
        // Opening runs only while the band scan is hidden, so a window that is already shown is
        // not prepared a second time.
        if (!bandScan.isVisible()) bandScan.Opening();
        windows.NewMakeWindow(WindowType::BandScan, true);
    });
    connectItem(items.recordingSchedule, nullptr, [&recordingWindow] { recordingWindow.Open(); });
}

RecordsWiring::~RecordsWiring() = default;

// The callback is copied into each connection, so the menu item and the optional button each hold
// their own copy.
void RecordsWiring::connectItem(QAction* item, QToolButton* button, std::function<void()> run) {
    connect(item, &QAction::triggered, this, [run] { run(); });
    if (button) connect(button, &QToolButton::clicked, this, [run] { run(); });
}

bool RecordsWiring::Command(int number) {
    // Logging parameters opens the Options dialog at its Log page; every other number goes to the
    // logbook, whose answer is returned as it is.
    if (number == Cmd::LoggingParameters) {
        face_.CMOptions(kLogOptionsPage);
        return true;
    }
    return logbook_->Command(number);
}

// The window is filled even when the schedule could not be read; a failed read raises an error
// box, while a successful read that produced a message raises a warning instead.
void RecordsWiring::FormShow() {
    memories_->OpenLastFile();
    const Result loaded = recordings_->load();
    recordingWindow_->Fill();
    if (!loaded)
        dialogs_.messageBox(BoxKind::Error,
                            QStringLiteral("The recording schedule could not be read: %1: %2")
                                .arg(loaded.subject(), loaded.reason()));
    else if (!recordings_->message().isEmpty())
        dialogs_.messageBox(BoxKind::Warning, recordings_->message());
    // A schedule that could not be read is not run: its file stays as it is for the listener.
    scheduleRead_ = loaded.ok();
}

void RecordsWiring::BeginSchedule() {
    // This does nothing until FormShow has read the schedule without error, so calling it earlier
    // or after a failed read leaves the runner stopped.
    if (scheduleRead_) runner_->begin();
}

void RecordsWiring::setRecordingDesk(RecordingDesk& desk) {
    // The schedule starts and stops its recordings through it; log entries name the running
    // recording or a clip of their minutes, and the Log Display plays it.
    runner_->setDesk(&desk);
    logbook_->setRecordingDesk(&desk);
    // A sweep would tune a running recording across the band.
    sweep_->setRecordingRuns([&desk] { return !desk.runningPath().isEmpty(); });
}

bool RecordsWiring::CloseQuery() {
    // Returns the memory commands' answer unchanged; no other part is asked before exit.
    return memories_->CloseQuery();
}

void RecordsWiring::DatabaseReloaded() {
    // Only the database menu is told of a reload.
    database_->DatabaseReloaded();
}

void RecordsWiring::OptionsChanged() {
    // Only the DX list is told of new options.
    database_->dxList().SettingsChanged();
}

}  // namespace orvane
