/*
 * Builds the receiver's command texts from the panel state and sends them over the serial link,
 * keeping the shared PanelState in step with what was sent. The command_text functions only build
 * bytes, except that ControlCommand also changes the state the way the command does. Receiver
 * methods pass those bytes to Send, a thin wrapper over the link's SendAndReceive. After each
 * control command, tune or status record taken, the change watcher runs. On a model without a copy
 * command, CopyVfoAToB replays the current settings onto the other VFO in a fixed order.
 */
#include "receiver/receiver_commands.h"

#include "common/text.h"
#include "receiver/status_record.h"

#include <cmath>

namespace orvane {

namespace command_text {

namespace {

// A value outside the list gives an empty text, for example the blank antenna row 3.
// ControlCommand then returns empty and nothing is sent.
QByteArray Pick(int value, std::initializer_list<const char*> texts) {
    if (value < 0 || value >= static_cast<int>(texts.size())) return {};
    return QByteArray(*(texts.begin() + value));
}

}  // namespace

// expected starts as the model's short reply length; only the memory-mode toggle overrides it,
// with 2.
QByteArray ControlCommand(int tag, PanelState& panel, ReceiverModel model, int* expected) {
    *expected = Traits(model).shortReply;
    QByteArray text;
    switch (tag) {
        case Tag::Tape:
            // The command is picked from the state before the toggle: with the tape on, "TF" goes
            // out and TapeOn becomes false. Notch, Sync, Vfo and MemoryMode instead toggle first
            // and send the new state.
            text = panel.TapeOn ? "TF" : "TO";
            panel.TapeOn = !panel.TapeOn;
            break;
        case Tag::MemoryMode:
            panel.MemMode = OtherMemoryMode(panel.MemMode);
            text = panel.MemMode == MemoryMode::Frequency ? "F" : "C";
            *expected = 2;
            break;
        case Tag::Blanker:
            text = Pick(panel.Blanker, {"BF", "BN", "BW"});
            break;
        case Tag::Notch:
            panel.Notch = !panel.Notch;
            text = panel.Notch ? "NO" : "NF";
            break;
        case Tag::Vfo:
            panel.Vfo = OtherVfo(panel.Vfo);
            text = panel.Vfo == VfoChoice::A ? "VA" : "VB";
            break;
        case Tag::AeqB:
            text = "AEB";
            break;
        case Tag::Antenna:
            // Choosing an antenna puts out the "=" lamp.
            panel.AeqB = false;
            text = Pick(panel.AntIndex, {"A1", "A2", "AC"});
            break;
        case Tag::Rf:
            text = Pick(panel.RfIndex, {"G-", "G0", "G+"});
            break;
        case Tag::Agc:
            text = Pick(panel.AgcIndex, {"AO", "AS", "AF"});
            break;
        case Tag::Bandwidth:
            text = Words(panel.BwIndex).command;
            break;
        case Tag::Mode:
            text = Words(panel.ModeIndex).command;
            break;
        case Tag::Sync:
            panel.SyncOn = !panel.SyncOn;
            text = panel.SyncOn ? "SO" : "SF";
            break;
        default:
            break;
    }
    // An unknown tag, an out-of-range row or a Blank mode or passband yields an empty text without
    // CR. The same holds for Fm12, whose command is "". Callers send nothing for it.
    if (text.isEmpty()) return {};
    return text + '\r';
}

QByteArray Frequency(double kHz, ReceiverModel model) {
    // 5975 kHz gives 597500 tens of hertz, so "F0597500". 145000 kHz is above 30000, so it counts
    // in hundreds: 1450000, "F1450000".
    const double units = kHz > 30000.0 ? kHz * 10.0 : kHz * 100.0;
    // Nearest integer, halves to even; a value the 7 digits cannot hold is kept inside them so
    // that the command never grows a sign or an eighth digit.
    const double rounded = std::nearbyint(units);
    const long long value = static_cast<long long>(std::clamp(rounded, 0.0, 9999999.0));
    QByteArray text = "F" + QByteArray::number(value).rightJustified(7, '0');
    if (Traits(model).crAfterCommands) text += '\r';
    return text;
}

QByteArray LocalClock(const QTime& local) {
    return "TL" +
           (ZeroPad2(local.hour()) + ZeroPad2(local.minute()) + ZeroPad2(local.second()))
               .toLatin1() +
           '\r';
}

QByteArray UtcClock(const QTime& local, double utOffset) {
    // t is in hours. Local 23:45 with offset 1.5 gives t = 25.25: whole 25, minute 15, and the
    // hour wraps to 1, so "TU0115" plus the local seconds.
    const double t = utOffset + local.hour() + local.minute() / 60.0;
    double whole = std::floor(t);
    // Rounding the fraction can reach 60, for example t = 9.9999 rounds to minute 60. It then
    // carries into the hour.
    int minute = static_cast<int>(std::lround((t - whole) * 60.0));
    if (minute >= 60) {
        minute -= 60;
        whole += 1;
    }
    int hour = static_cast<int>(whole);
    while (hour > 23) hour -= 24;
    while (hour < 0) hour += 24;
    return "TU" + (ZeroPad2(hour) + ZeroPad2(minute) + ZeroPad2(local.second())).toLatin1() + '\r';
}

}  // namespace command_text

bool Receiver::Send(const QByteArray& command, int expected, QByteArray* reply) {
    const ExchangeResult result = link_.SendAndReceive(command, expected);
    // A skipped exchange returns false and leaves reply untouched.
    if (result.skipped) return false;
    if (reply) *reply = result.reply;
    return result.ok;
}

StatusResult Receiver::ReadStatus(QByteArray* recordOut) {
    const int expected = link_.StatusLength();
    ExchangeResult got;
    // While the receiver scans on its own, no "RA" is sent; the record the receiver sends by
    // itself is read instead.
    if (!panel_.RxScan) {
        got = link_.SendAndReceive("RA\r", expected);
    } else {
        if (!link_.state().isUp()) return StatusResult::Invalid;
        got = link_.ReadReply(expected);
        // An unmarked record is Ignored before recordOut is filled and before any check of its
        // length.
        if (traits().sendsScanRecords && !IsScanRecord(got.reply)) return StatusResult::Ignored;
    }
    const QByteArray& record = got.reply;
    // recordOut gets the reply even when it then proves invalid.
    if (recordOut) *recordOut = record;
    // A record counts only at its full length, with no error and with the link still up after the
    // exchange.
    const bool valid =
        expected > 0 && got.count == expected && got.error == 0 && link_.state().isUp();
    if (!valid) return StatusResult::Invalid;
    TakeStatusRecord(record, model(), panel_);
    if (changeWatch_) changeWatch_();
    return StatusResult::Valid;
}

void Receiver::SendControlCommand(int tag, bool refresh) {
    int expected = 0;
    const QByteArray text = command_text::ControlCommand(tag, panel_, model(), &expected);
    if (text.isEmpty()) return;
    // The state change made by ControlCommand stands whatever Send returns.
    Send(text, expected);
    if (changeWatch_) changeWatch_();
    if (refresh) refresh_.RefreshPanel();
}

void Receiver::Tune(double kHz) {
    if (tuneWatch_) tuneWatch_(kHz);
    const LinkSettings& s = link_.settings();
    panel_.Frequency = kHz;
    const double f = kHz + panel_.Offset;
    // f includes Offset. Above 30000 kHz the antenna goes to port C, index 2.
    if (f > 30000.0) {
        if (panel_.AntIndex != 2) {
            panel_.AntIndex = 2;
            SendControlCommand(Tag::Antenna, false);
        }
    } else if (s.antenna == 1 || s.antenna == 2) {
        // Until the primary antenna port is chosen there is nothing to choose between.
        int wanted = s.antenna;
        // Inside the exFreq1..exFreq2 range, the other port is used. With antenna 1 this gives
        // wanted 2, which is AntIndex 1.
        if (s.exFreq && s.exFreq1 <= f && f <= s.exFreq2) wanted = 3 - s.antenna;
        if (wanted - 1 != panel_.AntIndex) {
            panel_.AntIndex = wanted - 1;
            SendControlCommand(Tag::Antenna, false);
        }
    }
    Send(command_text::Frequency(f, model()), traits().frequencyReply);
    panel_.AeqB = false;
    if (changeWatch_) changeWatch_();
}

void Receiver::SwitchPower() {
    const bool switchingOff = panel_.PowerOn;
    // Disarming comes before the link check, so TapeVox is cleared even when the link is down.
    if (switchingOff && panel_.TapeVox) ArmTapeVox(false);
    if (!link_.state().isUp()) return;
    Send(QByteArray("P") + (switchingOff ? 'F' : 'O') + '\r', traits().shortReply);
    panel_.PowerOn = !panel_.PowerOn;
}

void Receiver::CopyVfoAToB() {
    if (traits().hasVfoCopyCommand) {
        SendControlCommand(Tag::AeqB, false);
    } else {
        // The first Vfo command switches to the other VFO, and the commands after it send the
        // current settings there. Antenna C gets no RF command, and FM gets no blanker or notch
        // command.
        SendControlCommand(Tag::Vfo, false);
        SendControlCommand(Tag::Antenna, false);
        if (panel_.AntIndex != 2) SendControlCommand(Tag::Rf, false);
        SendControlCommand(Tag::Mode, false);
        if (panel_.ModeIndex != ReceiverMode::FM) {
            SendControlCommand(Tag::Blanker, false);
            // The notch command inverts the state before sending it: invert first so that the
            // current state is what goes out.
            panel_.Notch = !panel_.Notch;
            SendControlCommand(Tag::Notch, false);
        }
        // Tune clears AeqB; the lamp is lit again after the copy finishes.
        Tune(panel_.Frequency);
        SendControlCommand(Tag::Vfo, false);
        if (panel_.ModeIndex == ReceiverMode::AM && panel_.SyncOn) {
            // Same inversion as the notch: with SyncOn true, the toggle here and the one in
            // ControlCommand leave it true and send "SO".
            panel_.SyncOn = !panel_.SyncOn;
            SendControlCommand(Tag::Sync, false);
        }
    }
    panel_.AeqB = true;
}

bool Receiver::ChooseListValue(int tag, int index, int blankIndex) {
    // Tags without a list box are refused here, so SetListIndex below always finds its field.
    if (!ListIndex(panel_, tag) || !panel_.PowerOn) return false;
    if (index == blankIndex || (tag == Tag::Bandwidth && PassbandAt(index) == Passband::Fm12))
        return false;
    SetListIndex(panel_, tag, index);
    SendControlCommand(tag, true);
    return true;
}

void Receiver::SetTapeOutput(bool on) {
    if (panel_.TapeOn != on) SendControlCommand(Tag::Tape, false);
}

void Receiver::ArmTapeVox(bool armed) {
    SetTapeOutput(armed);
    panel_.TapeVox = armed;
}

void Receiver::SetDisplayUnit() {
    if (!traits().hasDisplayUnit) return;
    // Above 30000 kHz the display is switched to MHz whatever FreqUnit says.
    const bool kilohertz = panel_.FreqUnit == FrequencyUnit::KHz && panel_.Frequency <= 30000.0;
    Send(kilohertz ? "SK\r" : "SM\r", 2);
}

void Receiver::SetChannelTune() {
    if (!traits().hasMemoryTune) return;
    Send(panel_.MemTune ? "CTO\r" : "CTF\r", 2);
}

void Receiver::SetReceiverClocks() {
    if (!traits().hasClocks) return;
    const QTime local = clock_.now().time();
    const QByteArray localText = command_text::LocalClock(local);
    const QByteArray utcText = command_text::UtcClock(local, link_.settings().time);
    // Both clocks are always sent; the clock setting only decides which goes first.
    if (link_.settings().clock == 1) {
        Send(utcText, 2);
        Send(localText, 2);
    } else {
        Send(localText, 2);
        Send(utcText, 2);
    }
}

}  // namespace orvane
