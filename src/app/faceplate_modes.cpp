// The front panel's modes: the program's own scan, timer mode, the live S-meter and the watch
// on the link. The decisions are the controllers'; these handlers only apply them.
#include "app/faceplate.h"
#include "platform/port_map.h"
#include "settings/options_form.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace orvane {

namespace {

// Runs an action when a label is clicked with the left button.
class ClickFilter final : public QObject {
public:
    // The label passed as parent owns the filter, so the filter is deleted with the label it
    // watches.
    ClickFilter(QObject* parent, std::function<void()> run)
        : QObject(parent), run_(std::move(run)) {}

protected:
    // Only a left-button release runs the action, and that event is consumed; the press and every
    // other event pass on to the label.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        run_();
        return true;
    }

private:
    std::function<void()> run_;
};

}  // namespace

// Every handler below calls through scan_, so the controller is made before any connection exists.
// Each button and its menu action lead to the same handler.
void TFacePlate::wireModes() {
    scan_ =
        std::make_unique<ScanController>(state_.receiver, stepper_, state_.settings, state_.clock);
    // Timer3 runs only while a scan is on; every 10 ms it asks the controller whether to step.
    timer3_ = new QTimer(this);
    timer3_->setInterval(10);
    connect(timer3_, &QTimer::timeout, this, &TFacePlate::Timer3Timer);
    connect(ui_.scanBtn, &QToolButton::clicked, this, [this] { ScanBtnClick(); });
    connect(ui_.timerBtn, &QToolButton::clicked, this, [this] { TimerBtnClick(); });
    const PanelActions& a = actions_;
    connect(a.scanMode, &QAction::triggered, this, [this] { ScanBtnClick(); });
    connect(a.scanPause, &QAction::triggered, this, [this] { ScanLblClick(); });
    connect(a.scanParameters, &QAction::triggered, this, [this] { ScanTypeBtnClick(); });
    connect(a.timer, &QAction::triggered, this, [this] { TimerBtnClick(); });
    connect(a.timerParameters, &QAction::triggered, this, [this] { Timerparameters1Click(); });
    connect(a.options, &QAction::triggered, this, [this] { CMOptions(0); });
    // Esc ends a running scan before it reaches the power.
    connect(a.power, &QAction::triggered, this, [this] {
        if (scan_->scanning()) {
            StopScan();
        } else {
            PowerBtnClick();
        }
    });
    // Three labels act as buttons: the scan label pauses the scan, the scan type label opens the
    // scan options and the timer label opens the timer options.
    const std::pair<QLabel*, std::function<void()>> labels[] = {
        {ui_.scanLbl, [this] { ScanLblClick(); }},
        {ui_.scanTypeLbl, [this] { ScanTypeBtnClick(); }},
        {ui_.timerLbl, [this] { Timerparameters1Click(); }},
    };
    for (const auto& [label, run] : labels) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(new ClickFilter(label, run));
    }
}

void TFacePlate::ScanBtnClick() {
    ScanPress press = scan_->Press();
    // When the controller needs parameters, the scan options are shown and the press is made once
    // more with true. Only Started and Stopped change the timer and make an announcement.
    if (press.outcome == ScanPress::Outcome::NeedParameters) {
        ScanTypeBtnClick();
        press = scan_->Press(true);
    }
    if (press.outcome == ScanPress::Outcome::Started) {
        timer3_->start();
        announcer_->offer(AnnouncementTopic::Scan, AnnouncementSource::Command,
                          QStringLiteral("Scan started"));
    }
    if (press.outcome == ScanPress::Outcome::Stopped) {
        timer3_->stop();
        announcer_->offer(AnnouncementTopic::Scan, AnnouncementSource::Command,
                          QStringLiteral("Scan stopped"));
    }
    UpdateDisplay();
    if (!press.message.isEmpty()) dialogs_.messageBox(BoxKind::Information, press.message);
}

// Stops the controller and timer3 together, so no tick runs on a stopped scan.
void TFacePlate::StopScan() {
    scan_->Stop();
    timer3_->stop();
    announcer_->offer(AnnouncementTopic::Scan, AnnouncementSource::Command,
                      QStringLiteral("Scan stopped"));
    UpdateDisplay();
}

void TFacePlate::ScanLblClick() {
    // Pause means something only during a scan; the label and the menu check both follow the
    // controller's answer.
    if (!scan_->scanning()) return;
    const bool paused = scan_->TogglePause();
    ui_.scanLbl->setText(paused ? "PAUS" : "SCAN");
    actions_.scanPause->setChecked(paused);
}

void TFacePlate::ScanTypeBtnClick() {
    if (!state_.panel.PowerOn || state_.panel.RxScan) return;
    CMOptions(int(OptionsPage::Scan));
    UpdateDisplay();
}

void TFacePlate::Timer3Timer() {
    // A scan ended by another path leaves the timer running; the first tick after that stops it.
    if (!scan_->scanning()) {
        timer3_->stop();
        return;
    }
    if (!state_.panel.PowerOn) {  // power off ends the scan
        StopScan();
        return;
    }
    // The link is held as in use by the program scan for the length of this tick, and it is
    // released when busy leaves scope.
    const LinkBusy busy(state_.link.guard(), LinkUse::ProgramScan);
    StepSettings base;
    base.stepText = ui_.stepLst->currentText();
    base.hStep = state_.settings.hStep;
    base.vStep = state_.settings.vStep;
    const ScanTick tick = scan_->Tick(base);
    if (tick.entryCancelled) keys3_->setEnabled(false);
    if (tick.stopped) timer3_->stop();
    // The panel is refreshed only when the frequency moved or the scan ended, not on every 10 ms
    // tick.
    if (tick.stepped || tick.stopped) UpdateDisplay();
    if (!tick.message.isEmpty()) dialogs_.messageBox(BoxKind::Information, tick.message);
}

void TFacePlate::TimerBtnClick() {
    if (!state_.panel.PowerOn || !ui_.timerBtn->isEnabled()) return;
    state_.settings.timer = 1 - state_.settings.timer;
    UpdateDisplay();
}

void TFacePlate::Timerparameters1Click() {
    if (state_.panel.RxScan) return;
    CMOptions(int(OptionsPage::Timers));
}

void TFacePlate::checkTimers() {
    ProgramState& s = state_;
    // Runs only in timer mode and not during RxScan; only a non-empty answer from Check refreshes
    // the panel.
    if (s.settings.timer != 1 || s.panel.RxScan) return;
    if (!timerMode_.Check(s.receiver, s.settings, s.clock).isEmpty()) UpdateDisplay();
}

void TFacePlate::liveMeterTick() {
    ProgramState& s = state_;
    // Nothing more happens unless LiveMeter::tick reports a reading; it is told whether the meter
    // is on and whether a scan is running.
    if (!LiveMeter::tick(s.receiver, s.clock, LiveMeterOn(s.settings), scan_->scanning())) return;
    SetMeterLevel();
    // The reading just taken goes to the signal record; an R8 has no meter in its record.
    if (!Traits(s.receiver.model()).hasMeterInRecord) return;
    SignalRecorder& recorder = s.signalRecorder;
    // A change of keep period in the settings reaches the recorder at its next reading.
    if (recorder.keepDays() != s.settings.signalDays) recorder.setKeepDays(s.settings.signalDays);
    if (const std::optional<QString> message = recorder.record(s.panel))
        dialogs_.messageBox(BoxKind::Error, *message);
}

void TFacePlate::CheckLink() {
    ProgramState& s = state_;
    const QString device = DevicePathFor(s.ini, s.settings.port);
    // The reason is kept for showCommsHint and passed to linkWatch_, which returns a message only
    // when it has one to show.
    const QString reason = LinkDownReason(ExamineLink(s.link, device));
    linkReason_ = reason;
    showCommsHint();
    if (const std::optional<QString> message = linkWatch_.update(reason))
        dialogs_.messageBox(BoxKind::Information, *message);
}

}  // namespace orvane
