#include "app/display_refresh.h"
#include "app/faceplate.h"
#include "app/help_window.h"
#include "app/query_wiring.h"
#include "app/records_wiring.h"
#include "common/file_prompts.h"
#include "common/time_text.h"
#include "controls/meter_reading.h"
#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "database/progress_window.h"
#include "database/startup_banner.h"
#include "database/station_list_view.h"
#include "schedule/station_row_painter.h"
#include "settings/options_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolButton>

namespace orvane {

// --- the command entry and the link host

void TFacePlate::Command(int number, qint64 param) {
    if (queries_ && queries_->Command(number, param)) return;
    if (records_ && records_->Command(number)) return;
    switch (number) {
        case Cmd::RightCursor:
            CursorCommand(true, false);
            break;
        case Cmd::LeftCursor:
            CursorCommand(false, false);
            break;
        case Cmd::CLeftCursor:
            CursorCommand(false, true);
            break;
        case Cmd::CRightCursor:
            CursorCommand(true, true);
            break;
        case Cmd::KeypadKey:
            showKeypadResult(keypad_.KeyFromCommand(param));
            break;
        case Cmd::VfoButton:
            VFOBtnClick();
            break;
        case Cmd::CloseWindowsOff:
            actions_.closeWindows->setEnabled(false);
            ui_.closeBtn->setEnabled(false);
            break;
        case Cmd::Refresh:
            UpdateDisplay();
            break;
        case Cmd::UpdateAll:
            UpdateAll();
            break;
        default:
            break;  // a number the panel has no action for does nothing
    }
}

// Follows the link's busy state: on when it becomes busy, off when it is free again.
void TFacePlate::BusyCursor(bool on) {
    if (on) {
        // Only while this program is in front and the panel is not minimised.
        if (waitCursor_ || !QApplication::activeWindow() || isMinimized()) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    } else if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
}

void TFacePlate::Beep() {
    QApplication::beep();
}

// --- life of the window

void TFacePlate::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        QTimer::singleShot(0, this, &TFacePlate::FormShow);
    }
}

void TFacePlate::FormShow() {
    ProgramState& s = state_;
    if (!s.ini.exists()) CMOptions(0);
    {
        // No second load while this one's boxes are up (see UpdateAll).
        const QScopedValueRollback loading(loadingDatabase_, true);
        LoadUnderBanner(
            *progBar_, dialogs_,
            [&](Dialogs& boxes) {
                DatabaseServices load{boxes, s.starter, s.ini, *progBar_, services_->dir};
                ReadDB(s.db, load);
            },
            this);
    }
    activateWindow();                     // the banner and the progress window had the front
    placeOnScreen(geometry().topLeft());  // now with the frame the desktop gave the window

    records_->FormShow();  // the last memory file
    lists_.fill(PanelListKind::Step, LoadStepList(s.ini));
    lists_.fill(PanelListKind::Offset, LoadOffsetList(s.ini));
    LoadTimers(s.ini, s.settings.timers);
    SetHints();
    s.panel.Offset = ui_.offsetLst->currentText().trimmed().toDouble();
    if (s.settings.clock == 1) ui_.timeLbl->setText("LOCAL");
    s.link.OpenLink();
    applyRigctl();
    CheckLink();
    SetConnMenu();
    // The schedule's first check comes with the link open: a start due now can tune.
    records_->BeginSchedule();
    timer2_->start();

    showModelControls();
    if (s.receiver.traits().hasMemoryTune) {
        s.panel.MemTune = false;
        s.receiver.SetChannelTune();
    }
    UpdateClock();
    focusPanel();
    started_ = true;
}

bool TFacePlate::FormCloseQuery() {
    ProgramState& s = state_;
    // A recording is not ended unasked; No keeps the program and the recording running.
    const bool recording = recording_ && recording_->recording();
    if (recording &&
        dialogs_.messageBox(BoxKind::Confirm,
                            recording_->scheduledRunning()
                                ? QStringLiteral("A scheduled recording is running: stop it and "
                                                 "exit?")
                                : QStringLiteral("A recording is running: stop it and exit?")) !=
            Answer::Yes)
        return false;
    // The receiver's own scan must be stopped on the receiver first.
    bool mayClose = !s.panel.RxScan;
    switch (AskSaveChanges(dialogs_, QStringLiteral("Database"), QStringLiteral("exiting"),
                           s.db.DatabaseChanged)) {
        case Answer::Yes:
            // A failed save (reported by the save) keeps the program open with its changes.
            CMFileSave(s.db, *services_);
            if (s.db.DatabaseChanged) mayClose = false;
            break;
        case Answer::Cancel:
            mayClose = false;
            break;
        case Answer::No:
            s.db.DatabaseChanged = false;
            break;
        case Answer::Ok:
            break;
    }
    // The memory file is asked for whatever the database's answer was: Cancel on either keeps
    // the program open, and a change that was asked for is never dropped unasked.
    if (!records_->CloseQuery()) mayClose = false;
    if (mayClose) {
        // The file is finished now, with what was recorded up to the listener's answer.
        if (recording && recording_->recording()) recording_->toggle();
        stopRigctl();
        if (s.panel.TapeVox) s.receiver.SetTapeOutput(false);
        timer2_->stop();
        s.link.CloseLink();
    }
    return mayClose;
}

void TFacePlate::FormDestroy() {
    MainWindowPlacement placement;
    // The inner corner, as placeOnScreen restores it: the frame's size is the desktop's.
    placement.topLeft = geometry().topLeft();
    placement.minimised = isMinimized();
    if (!WriteShutdownSettings(state_.ini, state_.settings, placement,
                               lists_.list(PanelListKind::Step),
                               lists_.list(PanelListKind::Offset)))
        dialogs_.messageBox(
            BoxKind::Error,
            state_.ini.lastError().isEmpty()
                ? QStringLiteral("Some settings could not be saved in %1.").arg(state_.ini.path())
                : state_.ini.lastError());
}

void TFacePlate::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormDestroy();
    event->accept();
    // The program ends with the main window: every other window goes with it, those without a
    // parent too (they would keep the program running on their own).
    // Each closes as the listener would close it, so that it keeps its size for the next start.
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) others << w;
    for (const QPointer<QWidget>& w : others)
        if (w && w->isVisible() && !w->close()) w->hide();
}

bool TFacePlate::CMOptions(int page) {
    keys1_->setEnabled(false);
    keys2_->setEnabled(false);
    const bool ok = optionsDialog_ ? optionsDialog_(page) : false;
    // The dialog's immediate controls (the clock display among them) stand after Cancel too:
    // the clock redraws in the format and zone the settings now hold.
    lastMinute_.clear();
    if (started_) UpdateClock();
    if (ok) {
        applyOptions();
        // At the first start the dialog comes before the link's first opening, which checks
        // the link itself.
        if (started_) CheckLink();
    }
    // The scan type and timer labels follow the new settings even while the link is closed.
    if (ok && (state_.linkState.isOpen() || started_)) UpdateDisplay();
    SetHints();
    keys1_->setEnabled(true);
    keys2_->setEnabled(true);
    focusPanel();
    return ok;
}

void TFacePlate::RestartProgram() {
    QTimer::singleShot(0, this, [this] {
        restartRequested_ = true;
        if (!close()) restartRequested_ = false;  // a save prompt kept the program open
    });
}

void TFacePlate::applyOptions() {
    const Settings& s = state_.settings;
    ui_.stationLst->setMarkColours(s.mark, s.high);
    if (queries_)
        queries_->windows().setMarkColours(
            MarkColours{ColourFromWindowsRgb(s.mark), ColourFromWindowsRgb(s.high)});
    if (records_) records_->OptionsChanged();
    showModelControls();
    if (started_) applyRigctl();
}

void TFacePlate::showModelControls() {
    const ReceiverTraits& traits = state_.receiver.traits();
    setClickable(ui_.memLbl, traits.hasMemoryTune ? QStringLiteral("Mem / Tune") : QString());
    setClickable(ui_.freqLbl2, traits.hasMemoryTune ? QStringLiteral("kHz / MHz") : QString());
}

void TFacePlate::SetHints() {
    const bool on = state_.settings.hints == 1;
    for (const QWidget* owner :
         {static_cast<QWidget*>(ui_.toolPnl), static_cast<QWidget*>(ui_.freqPnl),
          static_cast<QWidget*>(ui_.timePnl)}) {
        for (QWidget* w : owner->findChildren<QWidget*>()) {
            if (!w->property("hint").isValid()) w->setProperty("hint", w->toolTip());
            w->setToolTip(on ? w->property("hint").toString() : QString());
        }
    }
}

void TFacePlate::PrinterSetup1Click() {
    dialogs_.pageSetupDialog(state_.pageSetup);
}

void TFacePlate::ShowHelp(int context) {
    if (!help_) help_ = new HelpWindow(this);
    help_->showTopic(context);
}

// --- the refresh

void TFacePlate::UpdateDisplay() {
    ProgramState& s = state_;
    const bool wasScanning = s.panel.RxScan;
    // The records the receiver sends while it scans by itself leave the cursor alone.
    const LinkBusy busy(s.link.guard(), wasScanning ? LinkUse::ReceiverScan : LinkUse::Panel);
    const StatusResult result = s.receiver.ReadStatus();
    if (result == StatusResult::Ignored) return;
    const bool scanEnded = result == StatusResult::Valid && wasScanning && !s.panel.RxScan;

    DisplayInputs in;
    in.model = s.receiver.model();
    in.linkDown = !s.linkState.isUp();
    in.keypadIdle = keypad_.idle();
    in.programScanning = scan_->scanning();
    in.programScanPaused = scan_->paused();
    in.timerMode = s.settings.timer == 1;
    in.scanMode = s.settings.scanMode;
    in.scanType = s.settings.scanType;
    in.databaseChanged = s.db.DatabaseChanged;
    in.stepIndex = lists_.selected(PanelListKind::Step);
    in.offsetIndex = lists_.selected(PanelListKind::Offset);
    if (recording_) in.recording = recording_->lamp();
    applyView(DisplayView(s.panel, in));
    if (keypad_.idle()) ui_.freqLbl->repaint();
    ui_.stationLst->setPowerOn(s.panel.PowerOn);
    ui_.stationLst->update();

    s.linkState.dcd = s.link.ReadDCD();
    SetMeterLevel();
    // The station list follows the tuned frequency, but not while the receiver scans by itself.
    if (!wasScanning || scanEnded) RefillStationList();
    // Every tune, wherever it came from, ends in this refresh: the recording's cue list
    // follows it.
    if (recording_) recording_->panelRefreshed();

    const int rsReply = s.receiver.traits().scanResumeReply;
    if (!rsSent_ && s.panel.PowerOn) {
        s.receiver.Send("RS\r", rsReply);
        rsSent_ = true;
    }
    if (scanEnded) s.receiver.Send("RS\r", rsReply);
    announceNews(scanEnded);
}

void TFacePlate::announceActivities() {
    Activities now;
    now.timer = state_.settings.timer == 1;
    now.recording = recording_ && recording_->recording();
    now.scheduledRecording = recording_ && recording_->scheduledRunning();
    for (const ActivityNews& news : activities_.look(now))
        announcer_->offer(news.topic, AnnouncementSource::Command, news.text);
}

void TFacePlate::announceNews(bool scanEnded) {
    const ProgramState& s = state_;
    announceActivities();
    if (!s.panel.PowerOn || !s.linkState.isUp()) {
        // The timer or a recording that ended with the receiver is said; whatever the
        // receiver says when it is back is news again.
        announcer_->say();
        announcer_->reset();
        return;
    }
    // The poll reads what the receiver's own knobs did, and a scan steps by itself: at most
    // one announcement a second. A refresh after the listener's command says its outcome at
    // once.
    const AnnouncementSource source =
        inTimer_ || scan_->scanning() ? AnnouncementSource::Polling : AnnouncementSource::Command;
    PanelAnnouncer& a = *announcer_;
    if (keypad_.idle())
        a.offer(AnnouncementTopic::Frequency, source,
                ui_.freqLbl->text().simplified() + QLatin1Char(' ') + ui_.freqLbl2->text());
    a.offer(AnnouncementTopic::Mode, source, QStringLiteral("Mode ") + ui_.modeLst->currentText());
    a.offer(AnnouncementTopic::Bandwidth, source,
            QStringLiteral("Bandwidth ") + ui_.bwLst->currentText());
    if (scanEnded) a.offer(AnnouncementTopic::Scan, source, QStringLiteral("Scan ended"));
    if (ui_.stationLst->count() > 0)
        a.offer(AnnouncementTopic::StationOnAir, AnnouncementSource::Polling,
                QStringLiteral("On the air: ") +
                    ui_.stationLst->item(0)->data(Qt::AccessibleTextRole).toString());
    a.say();
}

void TFacePlate::SetMeterLevel() {
    ui_.meter->setLevel(MeterLevel(state_.panel, state_.receiver.model(), state_.linkState.dcd,
                                   ui_.meter->level()));
    ui_.meter->repaint();
    // The reading is news said with the refresh's or the poll's other news.
    if (state_.panel.PowerOn && state_.linkState.isUp())
        announcer_->offer(AnnouncementTopic::Signal, AnnouncementSource::Polling,
                          MeterReading(ui_.meter->level()));
}

// --- timers and the clock

void TFacePlate::Timer2Timer() {
    if (inTimer_) return;
    // While something holds the poll (a band sweep, a capture or fill), the clock goes on
    // showing the time; the lines and the receiver wait.
    if (pollSuspended_) {
        ShowClockTime();
        return;
    }
    inTimer_ = true;
    auto done = qScopeGuard([this] { inTimer_ = false; });
    ProgramState& s = state_;
    const LinkBusy busy(s.link.guard(), LinkUse::Poll);
    UpdateClock();
    const bool oldDcd = s.linkState.dcd;
    s.linkState.dcd = s.link.ReadDCD();
    DsrWatch();
    liveMeterTick();
    if (s.linkState.dcd != oldDcd) {
        SetMeterLevel();
        if (!s.panel.RxScan && s.panel.TapeVox) s.receiver.SetTapeOutput(s.linkState.dcd);
    }
    announcer_->say();
}

void TFacePlate::DsrWatch() {
    ProgramState& s = state_;
    // Without a device there are no lines to read; the last DSR level stands.
    if (!s.link.port()) return;
    const bool dsr = s.link.ReadDSR();
    if (dsr == s.linkState.dsr) return;
    s.linkState.dsr = dsr;
    ui_.commsLbl->setEnabled(!dsr);
    if (!dsr && s.linkState.isUp()) {
        s.link.CloseLinkWatchingLines();
        SetConnMenu();
    }
}

void TFacePlate::UpdateClock() {
    ProgramState& s = state_;
    ui_.timeLbl->setText(s.settings.clock == 1 ? QStringLiteral("LOCAL") : QStringLiteral("UTC"));
    ShiftedTime now = ShiftedNow(s.clock, 0.0, s.settings.local);
    if (s.panel.RxScan && s.link.port() && s.link.port()->bytesAvailable() >= s.link.StatusLength())
        UpdateDisplay();
    if (now.timeText == lastMinute_) return;
    lastMinute_ = now.timeText;
    checkTimers();
    if (s.settings.clock == 2) now = ShiftedNow(s.clock, s.settings.time, s.settings.local);
    ui_.timeL->setText(ClockText(now.timeText, now.dayOfWeek));
    if (clockRedraw_ && !s.panel.RxScan) UpdateDisplay();
    clockRedraw_ = true;
}

void TFacePlate::ShowClockTime() {
    ProgramState& s = state_;
    const ShiftedTime now =
        ShiftedNow(s.clock, s.settings.clock == 2 ? s.settings.time : 0.0, s.settings.local);
    ui_.timeL->setText(ClockText(now.timeText, now.dayOfWeek));
}

void TFacePlate::TimePnlClick() {
    state_.settings.clock = 3 - state_.settings.clock;
    lastMinute_.clear();
    clockRedraw_ = false;
    UpdateClock();
}

// --- the link

void TFacePlate::SetConnMenu() {
    const bool up = state_.linkState.isUp();
    actions_.disconnect->setText(up ? QStringLiteral("Disc") + QStringLiteral("&onnect")
                                    : QStringLiteral("C") + QStringLiteral("&onnect"));
    ui_.commsBtn->setChecked(!up);
}

void TFacePlate::Disconnect1Click() {
    if (state_.linkState.isUp()) {
        state_.link.CloseLink();
    } else {
        state_.link.OpenLink();
    }
    SetConnMenu();
    UpdateDisplay();
}

// --- receiver controls

void TFacePlate::BNClicked(int tag, QWidget* focus) {
    if (focus) focus->setFocus();
    state_.receiver.SendControlCommand(tag, true);
}

void TFacePlate::PowerBtnClick() {
    if (!keypad_.idle()) return;
    ui_.powerBtn->setFocus();
    state_.receiver.SwitchPower();
    UpdateDisplay();
}

void TFacePlate::VFOBtnClick() {
    BNClicked(Tag::Vfo, ui_.vfoBtn);
}

void TFacePlate::SyncBtnClick() {
    BNClicked(Tag::Sync, ui_.syncBtn);
}

void TFacePlate::NotchBtnClick() {
    BNClicked(Tag::Notch, nullptr);
}

void TFacePlate::VFOEqBtnClick() {
    ui_.vfoEqBtn->setFocus();
    if (!state_.panel.AeqB) state_.receiver.CopyVfoAToB();
    UpdateDisplay();
}

void TFacePlate::NoiseBlanker1Clicked() {
    QToolButton* button = ui_.noiseBtn;
    if (!button->isEnabled()) return;
    button->setChecked(!button->isChecked());
    NoiseBtnClick();
}

void TFacePlate::NoiseBtnClick() {
    QToolButton* button = ui_.noiseBtn;
    QGroupBox* group = ui_.noiseGrp;
    const bool shown = button->isEnabled() && button->isChecked();
    group->setVisible(shown);
    if (!shown) {
        DoNoise();
        return;
    }
    // Switching on restores the width used last; checking a box runs its click handler.
    if (group->property("tag").toInt() == 2) {
        ui_.noiseWCB->setChecked(true);
        NoiseWCBClick();
    } else {
        ui_.noiseNCB->setChecked(true);
        NoiseNCBClick();
    }
}

void TFacePlate::NoiseNCBClick() {
    QCheckBox* n = ui_.noiseNCB;
    QCheckBox* w = ui_.noiseWCB;
    if (n->isChecked() && w->isChecked()) w->setChecked(false);
    if (n->isChecked() && state_.panel.Blanker != 1) DoNoise();
}

void TFacePlate::NoiseWCBClick() {
    QCheckBox* n = ui_.noiseNCB;
    QCheckBox* w = ui_.noiseWCB;
    if (n->isChecked() && w->isChecked()) n->setChecked(false);
    if (w->isChecked() && state_.panel.Blanker != 2) DoNoise();
}

void TFacePlate::DoNoise() {
    PanelState& p = state_.panel;
    QGroupBox* group = ui_.noiseGrp;
    QCheckBox* n = ui_.noiseNCB;
    QCheckBox* w = ui_.noiseWCB;
    p.Blanker = 0;
    if (!group->isHidden()) {
        p.Blanker = w->isChecked() ? 2 : (n->isChecked() ? 1 : 0);
        group->setProperty("tag", p.Blanker);
    }
    BNClicked(Tag::Blanker, p.Blanker == 1 ? n : (p.Blanker == 2 ? w : nullptr));
}

void TFacePlate::TapeBtnClick() {
    if (!state_.panel.PowerOn) return;
    state_.receiver.ArmTapeVox(!state_.panel.TapeVox);
    UpdateDisplay();
}

void TFacePlate::MemBtnClick() {
    if (state_.panel.PowerOn) state_.receiver.SendControlCommand(Tag::MemoryMode, true);
}

void TFacePlate::MemTuneBtnClick() {
    PanelState& p = state_.panel;
    if (!state_.receiver.traits().hasMemoryTune || !p.PowerOn) return;
    p.MemTune = !p.MemTune;
    state_.receiver.SetChannelTune();
    ui_.memLbl->setText(p.MemTune ? "MMT" : "MEM");
    actions_.memTune->setCheckable(true);
    actions_.memTune->setChecked(p.MemTune);
}

void TFacePlate::FreqLbl2BtnClick() {
    PanelState& p = state_.panel;
    if (!state_.receiver.traits().hasDisplayUnit || !p.PowerOn) return;
    p.FreqUnit = OtherUnit(p.FreqUnit);
    state_.receiver.SetDisplayUnit();
    UpdateDisplay();
}

void TFacePlate::ListSelChange(QComboBox* box, int index) {
    const int tag = box->property("tag").toInt();
    if (state_.receiver.ChooseListValue(tag, index, box->count() - 1)) return;
    // Refused: the box shows the receiver's value again.
    const QSignalBlocker quiet(box);
    if (const auto index = ListIndex(state_.panel, tag)) box->setCurrentIndex(*index);
}

void TFacePlate::Edit1Click() {
    const StationListView* list = ui_.stationLst;
    const int row = list->currentRow();
    const bool selected = row >= 0 && list->currentItem() && list->currentItem()->isSelected();
    const PanelActions& a = actions_;
    for (QAction* item : {a.mark, a.erase, a.popupMark, a.popupErase}) item->setEnabled(selected);
    if (!selected) return;
    const bool marked = list->rowMarked(row);
    for (QAction* item : {a.mark, a.popupMark})
        item->setText(marked ? QStringLiteral("&Unmark") : QStringLiteral("&Mark"));
}

void TFacePlate::Other1Click() {
    if (state_.panel.PowerOn && !state_.panel.RxScan) CMOptions(6);
}

void TFacePlate::SmallStepsize1Click() {
    if (!state_.panel.RxScan) CMOptions(int(OptionsPage::Radio));
}

// --- lists and focus

void TFacePlate::focusPanel() {
    ui_.powerBtn->setFocus(Qt::OtherFocusReason);
}

void TFacePlate::endComboEdit(QComboBox* box) {
    if (const std::optional<PanelListKind> kind = lists_.kindOf(box)) lists_.cancelEdit(*kind);
    focusPanel();
}

void TFacePlate::setClickable(QWidget* w, const QString& hint) {
    if (hint.isEmpty())
        w->unsetCursor();
    else
        w->setCursor(Qt::PointingHandCursor);
    // The hint is kept where SetHints finds it, so that turning hints off and on keeps it.
    w->setProperty("hint", hint);
    w->setToolTip(state_.settings.hints == 1 ? hint : QString());
    w->installEventFilter(this);
}

QAction* TFacePlate::itemWithShortcut(const QKeySequence& keys) const {
    for (QAction* a : items_)
        if (a->isEnabled() && a->shortcut() == keys) return a;
    return nullptr;
}

bool TFacePlate::eventFilter(QObject* watched, QEvent* event) {
    // A key that is both an item's shortcut and a menu-bar mnemonic (Alt+U: "Update display"
    // and "T&uning") reaches the item or the menu bar as ambiguous; the item runs.
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous()) {
            if (QAction* item = itemWithShortcut(shortcut->key())) {
                item->trigger();
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box && watched->parent()) box = qobject_cast<QComboBox*>(watched->parent());
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool entering = event->type() == QEvent::FocusIn;
        if (box->isEditable()) {
            keypad_.setEditFocus(!entering);
            keys1_->setEnabled(!entering);
        } else {
            keypad_.setListFocus(!entering);
        }
        keys2_->setEnabled(!entering);
        return false;
    }
    if (box && box->isEditable() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc cancels the edit; it must not reach the Power item's shortcut.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress) endComboEdit(box);
            return true;
        }
    }
    if (box && box->isEditable() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (const std::optional<PanelListKind> kind = lists_.kindOf(box)) lists_.enter(*kind);
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            if (const std::optional<PanelListKind> kind = lists_.kindOf(box))
                lists_.deleteShown(*kind);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui_.timePnl || watched == ui_.timeLbl || watched == ui_.timeL) {
            TimePnlClick();
            return true;
        }
        if (watched == ui_.freqPnl) {
            UpdateDisplay();
            return true;
        }
        if (watched == ui_.memLbl && state_.receiver.traits().hasMemoryTune) {
            MemTuneBtnClick();
            return true;
        }
        if (watched == ui_.freqLbl2 && state_.receiver.traits().hasDisplayUnit) {
            FreqLbl2BtnClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace orvane
