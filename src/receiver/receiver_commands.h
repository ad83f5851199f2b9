#pragma once

#include "platform/clock.h"
#include "receiver/panel_refresh.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_model.h"
#include "receiver/serial_link.h"

#include <QByteArray>
#include <QTime>

#include <functional>

namespace orvane {

// Texts of the receiver commands, built from the panel state (pure functions).
namespace command_text {
// The command of a control tag and the reply length it expects, or an empty text when the
// state value has no command. Changes the state the way the command does (toggles).
QByteArray ControlCommand(int tag, PanelState& panel, ReceiverModel model, int* expected);
// "F" + 7 digits (+ CR on the R8A): units of 10 Hz up to 30000 kHz, of 100 Hz above.
QByteArray Frequency(double kHz, ReceiverModel model);
// "TL"/"TU" + hhmmss + CR for the local time and the UT offset.
QByteArray LocalClock(const QTime& local);
QByteArray UtcClock(const QTime& local, double utOffset);
}  // namespace command_text

// Result of asking the receiver for its status record.
enum class StatusResult {
    Valid,    // taken into the panel state
    Invalid,  // no valid record: the panel state is unchanged
    Ignored   // a record that is not one of the receiver's own scan records: nothing changes
};

// The receiver's command set on top of the serial link: status refresh, control commands,
// tuning, and the R8A display and clock commands.
class Receiver {
public:
    Receiver(SerialLink& link, PanelState& panel, Clock& clock, PanelRefresh& refresh)
        : link_(link), panel_(panel), clock_(clock), refresh_(refresh) {}

    ReceiverModel model() const { return link_.settings().radio; }
    const ReceiverTraits& traits() const { return Traits(model()); }
    SerialLink& link() { return link_; }
    PanelState& panel() { return panel_; }

    // Sends one command; the reply comes back in reply. True when the exchange succeeded.
    bool Send(const QByteArray& command, int expected, QByteArray* reply = nullptr);

    StatusResult ReadStatus(QByteArray* record = nullptr);
    void SendControlCommand(int tag, bool refresh);
    // Tunes the receiver to a frequency as the panel shows it (kHz): Frequency becomes kHz and
    // the receiver gets kHz + Offset, after the antenna port that frequency wants.
    void Tune(double kHz);
    // Told of every tune before it goes out (one watcher: the band sweep, which ends when the
    // listener tunes elsewhere).
    void setTuneWatch(std::function<void(double kHz)> watch) { tuneWatch_ = std::move(watch); }
    // What takes the receiver away from the listener's tuning for a while (one: the band sweep):
    // away says whether it is away now, back ends it and puts the receiver back where the
    // listener had it.
    void setAwayFromListener(std::function<bool()> away, std::function<void()> back) {
        away_ = std::move(away);
        back_ = std::move(back);
    }
    // True while the receiver is away from the listener's tuning (the band sweep's steps).
    bool AwayFromListener() const { return away_ && away_(); }
    // Before a command reads the tuned frequency or steps from it (a log entry, a memory insert,
    // a query of the tuned frequency, the tuning buttons): the receiver goes back to the
    // listener's tuning first, so that the command sees what the listener tuned.
    void BackToListener() {
        if (AwayFromListener() && back_) back_();
    }
    // Told after every tune, control command and status record taken, whoever sent it: the
    // frequency, mode or bandwidth may have changed (the running recording's cue list follows).
    void setChangeWatch(std::function<void()> watch) { changeWatch_ = std::move(watch); }
    void SetDisplayUnit();
    void SetChannelTune();
    void SetReceiverClocks();

    // Power on or off ("PO"/"PF"); switching off disarms tape VOX first. Only a link that is
    // up changes PowerOn: nothing reaches the receiver otherwise.
    void SwitchPower();
    // Copies the current VFO to the other one: "AEB" on the R8A, command by command on the R8,
    // which has no such command. Lights the "=" lamp.
    void CopyVfoAToB();
    // A choice in one of the receiver's list boxes: sends its command and asks for a refresh.
    // The blank entry (blankIndex), the bandwidth "12." (shown in FM only) and any choice with
    // the power off are refused and leave the state as it was; then false.
    bool ChooseListValue(int tag, int index, int blankIndex);
    // Switches the tape output on or off unless it already is.
    void SetTapeOutput(bool on);
    // Arms tape VOX (the output follows the carrier) or disarms it (the output goes off).
    void ArmTapeVox(bool armed);

private:
    SerialLink& link_;
    PanelState& panel_;
    Clock& clock_;
    std::function<void(double)> tuneWatch_;
    std::function<bool()> away_;
    std::function<void()> back_;
    std::function<void()> changeWatch_;
    PanelRefresh& refresh_;
};

}  // namespace orvane
