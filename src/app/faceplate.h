#pragma once

#include "app/link_watch.h"
#include "app/panel_actions.h"
#include "app/panel_announcer.h"
#include "app/panel_controls.h"
#include "app/panel_dialogs.h"
#include "app/panel_targets.h"
#include "app/panel_view.h"
#include "app/program_state.h"
#include "app/recording_control.h"
#include "app/scan_mode.h"
#include "app/speak_on_request.h"
#include "app/step_offset_boxes.h"
#include "app/timer_mode.h"
#include "database/database_commands.h"
#include "platform/dialogs.h"
#include "receiver/link_host.h"
#include "rigctl/receiver_rig.h"
#include "settings/panel_lists.h"
#include "settings/settings.h"
#include "shell/command_bus.h"
#include "tuning/keypad_entry.h"
#include "tuning/stepping.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QKeySequence;
class QMenu;
class QPushButton;
class QTimer;

namespace orvane {

class DatabaseWindows;
class HelpWindow;
class QueryWiring;
class RecordsWiring;
class RigServer;
class TAboutBox;
class TProgBar;
class SystemFactsSource;

// The main window: the receiver's virtual front panel with its toolbar, menus and hidden
// keyboard menus. It turns events into calls on the receiver layer and shows what the receiver
// reports after every command. PanelBuilder makes the controls; each topic that keeps state of
// its own (keypad entry, stepping, the scan and timer modes) lives in a helper class
// owned below, which the window calls and whose results it shows.
class TFacePlate final : public QMainWindow, public CommandBus, public LinkHost {
    Q_OBJECT
public:
    TFacePlate(ProgramState& state, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TFacePlate() override;

    // Command entry of the other windows (runs the action before it returns).
    void Command(int number, qint64 param) override;
    // Serial link host: busy cursor and the warning beep.
    void BusyCursor(bool on) override;
    void Beep() override;

    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();

    void UpdateDisplay();
    void SetMeterLevel();
    void UpdateClock();
    void Timer2Timer();
    // Shows the clock's time alone, touching neither the receiver nor the timers.
    void ShowClockTime();
    void SetConnMenu();
    void Disconnect1Click();
    void TimePnlClick();
    void SetHints();
    // Opens the Options dialog on a page; true when it ended with OK.
    bool CMOptions(int page = 0);
    void setOptionsDialog(std::function<bool(int page)> dialog) {
        optionsDialog_ = std::move(dialog);
    }
    void ShowHelp(int context);
    // Closes the program as File > Exit does (save prompts included), once the caller's dialog
    // has ended; when it closed, restartRequested() tells main() to start it again.
    void RestartProgram();
    bool restartRequested() const { return restartRequested_; }

    // Keypad and tuning.
    void NumpadClick(int tag);
    void SetTuner(QChar key);
    void TuneUpDown(bool up, bool small);
    // The cursor commands (1216..1219): Right/Left step by the step, Ctrl by the small step.
    void CursorCommand(bool right, bool ctrl);

    // Control handlers.
    void PowerBtnClick();
    void VFOBtnClick();
    void VFOEqBtnClick();
    void SyncBtnClick();
    void NoiseBtnClick();
    void NoiseBlanker1Clicked();
    void NoiseNCBClick();
    void NoiseWCBClick();
    void DoNoise();
    void NotchBtnClick();
    void TapeBtnClick();
    void MemBtnClick();
    void MemTuneBtnClick();
    void FreqLbl2BtnClick();
    void ListSelChange(QComboBox* box, int index);
    void Other1Click();
    // Tuning > Small Step: the Options dialog's Radio page, which holds the small steps.
    void SmallStepsize1Click();
    // The schedule database: File > Open database (and command 2005), File > Save database.
    void UpdateAll();
    void SaveDatabase();
    void ShowAbout();
    // File > Printer setup: the printer, paper and orientation that every later print uses.
    void PrinterSetup1Click();
    // Refills the panel's station list with the stations on the air now on the frequency.
    void RefillStationList();
    // A double click on a station row: the name goes to QueryText for the next window.
    void StationLstDblClick(int action, const QString& station);
    DatabaseServices& databaseServices() { return *services_; }
    // Edit menu and station list pop-up: Mark/Unmark and Delete follow the selected row.
    void Edit1Click();

    // Access for tests and the subsystems that connect the panel's controls and menu items.
    ProgramState& state() { return state_; }
    const PanelControls& panelControls() const { return ui_; }
    const PanelActions& panelActions() const { return actions_; }
    // The control or menu item that a refresh item sets.
    [[nodiscard]] PanelTarget panelTarget(PanelItem item) const {
        return targets_[static_cast<std::size_t>(item)];
    }
    // Sets the controls and menu items as the view wants them.
    void applyView(const PanelView& view);
    bool pollSuspended() const { return pollSuspended_; }
    void setPollSuspended(bool on) { pollSuspended_ = on; }
    bool programScanning() const { return scan_->scanning(); }
    ScanController& scan() { return *scan_; }
    // The query windows (station lists, find, full schedule, who else, band plan).
    DatabaseWindows& queryWindows();
    // The memories, the logbook and the DX programmes.
    RecordsWiring& records() { return *records_; }

    // Program scan, timer mode, live meter and the link's state (faceplate_modes.cpp).
    void ScanBtnClick();
    void ScanLblClick();
    void ScanTypeBtnClick();
    void StopScan();
    void Timer3Timer();
    void TimerBtnClick();
    void Timerparameters1Click();
    // Finds why the link is down, shows it as the Comms indicator's hint and, for the first
    // failure since the start, in a message.
    void CheckLink();
    int meterLevel() const;
    const KeypadEntry& keypad() const { return keypad_; }
    int lastTuningDirection() const { return stepper_.lastDirection(); }
    QTimer* pollTimer() const { return timer2_; }
    // What a screen reader is told of the panel's news.
    const PanelAnnouncer& announcer() const { return *announcer_; }

    // The network server for Hamlib's clients (faceplate_rigctl.cpp): what its commands act on,
    // and the server itself while it runs (nullptr while it is off).
    RigControl& rigControl() { return *rig_; }
    RigServer* rigServer() const { return rigServer_; }
    // Starts, restarts or stops the server as the settings now say.
    void applyRigctl();
    void stopRigctl();

    // The program's one recording (faceplate_recording.cpp). The recording schedule and the
    // log windows reach it through recordingDesk().
    RecordingControl& recording() { return *recording_; }
    RecordingDesk& recordingDesk() { return *recording_; }
    // Tools > Record, Ctrl+Shift+R and the status row's button: starts or stops a recording.
    void RecordClick();
    // Tools > Recording settings: the dialog (from main()) shows the settings in use and gives
    // the ones it wrote on OK; the input is armed again with them.
    void RecordingSettings1Click();
    // Help > Speak status (F12), Speak S-meter (Shift+F12) and Speech settings.
    void SpeakStatus1Click();
    void SpeakSmeter1Click();
    void SpeechSettings1Click();
    void makeSpeech();
    using RecordingSettingsDialog =
        std::function<std::optional<RecordSettings>(const RecordSettings& current)>;
    void setRecordingSettingsDialog(RecordingSettingsDialog dialog) {
        recordingSettingsDialog_ = std::move(dialog);
    }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The desktop's palette changed: the panel's colours follow a high-contrast one.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireControls();
    void buildMenus();
    void buildKeyMenus();
    // Connects the menu and keyboard items that the window handles itself.
    void connectItems();
    [[nodiscard]] QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                                   const QString& shortcut, int help, bool enabled);
    void setCaptionByRule();
    void sendShortCommand(const QByteArray& text);
    void BNClicked(int tag, QWidget* focus);
    void DsrWatch();
    void showKeypadResult(const KeypadResult& result);
    // The keypad or tuning button that shows which key was taken (nullptr for none).
    QPushButton* keypadButton(KeypadButton b) const;
    QPushButton* tuneButton(TuneButton b) const;
    // A label that acts on a click: the hand cursor and the hint; an empty hint makes it plain.
    void setClickable(QWidget* w, const QString& hint);
    // After OK in the Options dialog: the mark colours, the model's clickable labels and the
    // other windows take the new settings at once.
    void applyOptions();
    // The labels that only the R8A's commands make clickable (Mem / Tune, kHz / MHz).
    void showModelControls();
    void wireModes();
    void checkTimers();
    void liveMeterTick();
    // Gives the keyboard to the panel (the POWER button), where typed digits tune.
    void focusPanel();
    // Puts the inner corner at `inner`, moved as far as needed to keep the window on a screen.
    void placeOnScreen(QPoint inner);
    // The enabled menu item (shown or hidden) whose shortcut is keys, if any.
    QAction* itemWithShortcut(const QKeySequence& keys) const;
    // The recording's parts: made before the windows that reach its desk.
    void makeRecording();
    // What the receiver is tuned to now, as a recording names it.
    RecordingStation recordingStation();
    // Tunes to a scheduled recording as a keypad entry does, ending the program's scan and
    // timer mode; holds the link while it talks to the receiver.
    Result tuneForRecording(const RecordingRequest& request);
    void showRecordingLamp();
    // Esc in the step or offset box: the typed text is dropped and the panel has the keyboard.
    void endComboEdit(QComboBox* box);
    // The Comms indicator's hint: why the link is down, and why the network server is off.
    void showCommsHint();
    // Offers the refresh's news to the screen reader: the frequency, mode and bandwidth, the
    // station on the air, the S-meter, and the end of the receiver's own scan.
    void announceNews(bool scanEnded);
    // Offers the start or end of the timer mode or the recording, if one came.
    void announceActivities();

    ProgramState& state_;
    PanelDialogs dialogs_;
    PanelControls ui_;
    PanelActions actions_;
    QList<QAction*> items_;  // every item of actions_, in the order made
    PanelTargets targets_{};
    QActionGroup* keys1_ = nullptr;
    QActionGroup* keys2_ = nullptr;
    QActionGroup* keys3_ = nullptr;
    QTimer* timer2_ = nullptr;  // the 100 ms poll
    TProgBar* progBar_ = nullptr;
    TAboutBox* about_ = nullptr;
    std::unique_ptr<SystemFactsSource> facts_;
    std::unique_ptr<DatabaseServices> services_;
    QueryWiring* queries_ = nullptr;    // the query windows and the child-window manager
    RecordsWiring* records_ = nullptr;  // memories, logbook, DX programmes, maintenance
    HelpWindow* help_ = nullptr;
    QMenu* popupMenu1_ = nullptr;

    bool shown_ = false;
    bool started_ = false;
    bool restartRequested_ = false;  // the first showing's work (FormShow) is done
    bool pollSuspended_ = false;
    bool inTimer_ = false;
    bool rsSent_ = false;
    double stationListKHz_ = -1;  // the frequency the panel's station list was filled for
    bool clockRedraw_ = true;
    bool waitCursor_ = false;  // the busy link set the wait cursor
    // A database load runs (its progress window or one of its boxes is up): another request to
    // load waits for none and is dropped, so that one load gives one box.
    bool loadingDatabase_ = false;
    std::function<bool(int page)> optionsDialog_;
    QString lastMinute_;
    // The panel's helpers, one topic each.
    KeypadEntry keypad_;
    Stepper stepper_;
    std::unique_ptr<ScanController> scan_;
    std::unique_ptr<PanelAnnouncer> announcer_;
    ActivityWatch activities_;
    std::unique_ptr<SpeakOnRequest> speech_;
    // What the panel shows now, in words for the speak keys.
    SpokenPanel spokenPanel() const;
    QTimer* timer3_ = nullptr;  // the scan step, every 10 ms while scanning
    TimerMode timerMode_;
    LinkWatch linkWatch_;
    StepOffsetBoxes lists_;
    QString linkReason_;  // why the link is down, as the last CheckLink found it
    std::unique_ptr<ReceiverRig> rig_;
    RigServer* rigServer_ = nullptr;
    RigctlSettings rigctlRunning_;  // the settings the server was started with
    QString rigctlProblem_;         // why the server is off although it is enabled
    int rigctlClients_ = 0;         // clients of the running server
    std::unique_ptr<RecordingControl> recording_;
    RecordingSettingsDialog recordingSettingsDialog_;
};

}  // namespace orvane
