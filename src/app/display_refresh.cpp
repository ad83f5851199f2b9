/*
 * Builds a PanelView, which holds the enable, check, show, select, text and hint settings for the
 * panel's controls, from the panel state and the display inputs. DisplayView is the entry point:
 * it fills the recording lamp, the frequency and band labels and the save items, then hands off to
 * PoweredView or UnpoweredView according to the power flag. The panel is taken by reference and is
 * written back to: DisplayView stores the unit shown, and PoweredView forces the AGC and bandwidth
 * in FM and the RF index for antenna 2. While the receiver scans, most controls are disabled, but
 * the up and down buttons, the station list and a few items stay enabled. The remaining functions
 * each turn one value into a label text or a meter level.
 */
#include "app/display_refresh.h"

#include "common/freq_text.h"
#include "common/text.h"
#include "common/time_text.h"
#include "receiver/meter_scale.h"
#include "schedule/band_table.h"

#include <cmath>

namespace orvane {

namespace {

// The thirteen keypad buttons, which both views enable or disable together.
constexpr PanelItem kKeypadButtons[] = {
    PanelItem::Btn0,   PanelItem::Btn1,  PanelItem::Btn2,    PanelItem::Btn3, PanelItem::Btn4,
    PanelItem::Btn5,   PanelItem::Btn6,  PanelItem::Btn7,    PanelItem::Btn8, PanelItem::Btn9,
    PanelItem::BtnDec, PanelItem::BtnBS, PanelItem::BtnEnter};

void PoweredView(PanelState& p, const DisplayInputs& in, PanelView& v) {
    // e is true when the receiver is not scanning; most controls below are enabled only while it
    // holds.
    const bool e = !p.RxScan;
    v.enablePair(PanelItem::SyncBtn, PanelItem::Synchro1, e && p.ModeIndex == ReceiverMode::AM);
    if (p.ModeIndex == ReceiverMode::FM) {
        // FM forces AGC index 3 and the Fm12 passband into the panel state before the lists are
        // selected further down, so the disabled AGC and bandwidth lists show those values.
        p.AgcIndex = 3;
        p.BwIndex = Passband::Fm12;
    }
    const bool notFm = e && p.ModeIndex != ReceiverMode::FM;
    v.enablePair(PanelItem::AGCLst, PanelItem::AGC1, notFm);
    v.enablePair(PanelItem::BWLst, PanelItem::Bandwidth1, notFm);
    v.enablePair(PanelItem::NoiseBtn, PanelItem::Noiseblanker1, notFm);
    v.enablePair(PanelItem::NotchBtn, PanelItem::Notch1, notFm);
    // Antenna index 2 forces RF index 3 and disables the RF list; the forcing comes before RFLst
    // is selected below.
    if (p.AntIndex == 2) p.RfIndex = 3;
    v.enablePair(PanelItem::RFLst, PanelItem::RF1, e && p.AntIndex != 2);

    v.enable(PanelItem::Exit1, e);
    for (const PanelItem b : kKeypadButtons) v.enable(b, e);
    v.enable(PanelItem::DownLBtn, e);
    v.enable(PanelItem::UpLBtn, e);
    // These stay enabled even during a receiver scan, unlike the keypad and the L buttons above.
    v.enable(PanelItem::DownBtn, true);
    v.enable(PanelItem::UpBtn, true);
    v.enable(PanelItem::StationLst, true);
    v.enablePair(PanelItem::PowerBtn, PanelItem::Power1, e);
    // Always checked here, because this view runs only while the power is on.
    v.check(PanelItem::Power1, true);

    v.enablePair(PanelItem::VFOBtn, PanelItem::VFO1, e);
    // The menu item names the VFO that is not current, and it is renamed only while not scanning;
    // the label always shows the current VFO letter.
    if (e) v.setText(PanelItem::VFO1, p.Vfo == VfoChoice::A ? "&VFO B" : "&VFO A");
    v.setText(PanelItem::VFOLbl, p.Vfo == VfoChoice::A ? "A" : "B");
    v.enable(PanelItem::VFOLbl, true);
    v.enablePair(PanelItem::VFOEqBtn, PanelItem::AB1, e);
    v.check(PanelItem::AB1, p.AeqB);

    v.select(PanelItem::AntLst, p.AntIndex);
    v.enablePair(PanelItem::AntLst, PanelItem::Antenna1, e);
    v.select(PanelItem::RFLst, p.RfIndex);
    v.select(PanelItem::AGCLst, p.AgcIndex);
    v.select(PanelItem::BWLst, ListIndex(p.BwIndex));
    v.select(PanelItem::ModeLst, ListIndex(p.ModeIndex));
    v.enablePair(PanelItem::ModeLst, PanelItem::Mode1, e);
    v.check(PanelItem::Synchro1, p.SyncOn);

    // A Blanker value of 0 means off: any nonzero value shows the noise group, 1 checks the N box
    // and 2 checks the W box.
    v.check(PanelItem::NoiseBtn, p.Blanker != 0);
    v.check(PanelItem::Noiseblanker1, p.Blanker != 0);
    v.show(PanelItem::NoiseGrp, p.Blanker != 0);
    v.check(PanelItem::NoiseNCB, p.Blanker == 1);
    v.check(PanelItem::NoiseWCB, p.Blanker == 2);

    v.check(PanelItem::NotchBtn, p.Notch);
    v.show(PanelItem::NotchLbl, p.Notch);
    v.check(PanelItem::Notch1, p.Notch);

    v.enablePair(PanelItem::TapeBtn, PanelItem::TapeVOX1, e);
    v.check(PanelItem::TapeBtn, p.TapeVox);
    v.show(PanelItem::TapeLbl, p.TapeVox);
    v.check(PanelItem::TapeVOX1, p.TapeVox);

    v.enable(PanelItem::Other1, true);
    v.select(PanelItem::StepLst, in.stepIndex);
    v.enablePair(PanelItem::StepLst, PanelItem::Stepsize1, e);
    v.enable(PanelItem::SmallStepsize1, e);
    v.select(PanelItem::OffsetLst, in.offsetIndex);
    v.enablePair(PanelItem::OffsetLst, PanelItem::Offset1, e);

    v.enablePair(PanelItem::MemBtn, PanelItem::Memorymode1, e);
    const bool channelMode = p.MemMode == MemoryMode::Channel;
    const ReceiverTraits& traits = Traits(in.model);
    v.check(PanelItem::MemBtn, channelMode);
    v.show(PanelItem::MemLbl, channelMode);
    v.check(PanelItem::Memorymode1, channelMode);
    // Memory tune is offered only when the receiver's traits have it and the panel is in channel
    // mode; its check also needs the trait, so a MemTune flag left set does not show on a receiver
    // without it.
    v.enable(PanelItem::MemTune1, traits.hasMemoryTune && channelMode);
    v.check(PanelItem::MemTune1, traits.hasMemoryTune && p.MemTune);
    // The channel label's width follows traits.channelDigits: TwoDigits only when it is 2,
    // ThreeDigits for any other value.
    v.setText(PanelItem::MemNoLbl,
              traits.channelDigits == 2 ? TwoDigits(p.ChannelNo) : ThreeDigits(p.ChannelNo));
    v.show(PanelItem::MemNoLbl, true);

    // The scan lamp lights for either the receiver's own scan (RxScan) or in.programScanning.
    const bool scanning = p.RxScan || in.programScanning;
    v.enablePair(PanelItem::ScanBtn, PanelItem::Scanmode1, true);
    v.check(PanelItem::ScanBtn, scanning);
    v.show(PanelItem::ScanLbl, scanning);
    v.check(PanelItem::Scanmode1, scanning);
    // Pause is offered only while programScanning is set, and it shows as checked only when that
    // scan is also paused.
    v.enable(PanelItem::Scanpause1, in.programScanning);
    v.check(PanelItem::Scanpause1, in.programScanning && in.programScanPaused);
    // The label's text is reset to "SCAN" while it is hidden, so a later show starts from that
    // text.
    if (!scanning) v.setText(PanelItem::ScanLbl, "SCAN");
    v.enable(PanelItem::Scanparameters1, e);
    v.setText(PanelItem::ScanTypeLbl, ScanTypeText(in.scanMode, in.scanType));
    v.show(PanelItem::ScanTypeLbl, true);

    v.enablePair(PanelItem::TimerBtn, PanelItem::Timer1, e);
    v.check(PanelItem::TimerBtn, in.timerMode);
    v.check(PanelItem::Timer1, in.timerMode);
    v.show(PanelItem::TimerLbl, in.timerMode);
    v.enable(PanelItem::Timerparameters1, e);

    v.enablePair(PanelItem::CommsBtn, PanelItem::Disconnect1, e);
    // The comms button shows as checked when the link is down.
    v.check(PanelItem::CommsBtn, in.linkDown);
    for (const PanelItem item : {PanelItem::Capture1, PanelItem::Fillradio1,
                                 PanelItem::Insertchannel1, PanelItem::Options1})
        v.enable(item, e);
    v.enable(PanelItem::Showlist1, true);
}

// The view for a receiver that is off: nearly every control is disabled and unchecked, the lists
// are set to fixed selections and the VFO texts are blanked, so no value left over from the
// powered view remains.
void UnpoweredView(PanelView& v) {
    for (const PanelItem b : kKeypadButtons) v.enable(b, false);
    for (const PanelItem b : {PanelItem::DownLBtn, PanelItem::DownBtn, PanelItem::UpBtn,
                              PanelItem::UpLBtn, PanelItem::StationLst})
        v.enable(b, false);
    v.check(PanelItem::Power1, false);
    v.enablePair(PanelItem::VFOBtn, PanelItem::VFO1, false);
    v.setText(PanelItem::VFO1, "&VFO  ");
    v.enable(PanelItem::VFOLbl, false);
    v.setText(PanelItem::VFOLbl, " ");
    v.enablePair(PanelItem::VFOEqBtn, PanelItem::AB1, false);
    v.check(PanelItem::AB1, false);
    v.enablePair(PanelItem::AntLst, PanelItem::Antenna1, false);
    v.enablePair(PanelItem::RFLst, PanelItem::RF1, false);
    v.enablePair(PanelItem::AGCLst, PanelItem::AGC1, false);
    // Antenna, RF and AGC lists select index 3; the bandwidth and mode lists select their Blank
    // entries.
    v.select(PanelItem::AntLst, 3);
    v.select(PanelItem::RFLst, 3);
    v.select(PanelItem::AGCLst, 3);
    v.enablePair(PanelItem::BWLst, PanelItem::Bandwidth1, false);
    v.enablePair(PanelItem::ModeLst, PanelItem::Mode1, false);
    v.select(PanelItem::BWLst, ListIndex(Passband::Blank));
    v.select(PanelItem::ModeLst, ListIndex(ReceiverMode::Blank));
    v.enablePair(PanelItem::SyncBtn, PanelItem::Synchro1, false);
    v.check(PanelItem::Synchro1, false);

    v.enablePair(PanelItem::NoiseBtn, PanelItem::Noiseblanker1, false);
    v.check(PanelItem::NoiseBtn, false);
    v.check(PanelItem::Noiseblanker1, false);
    v.show(PanelItem::NoiseGrp, false);
    v.check(PanelItem::NoiseNCB, false);
    v.check(PanelItem::NoiseWCB, false);
    v.enablePair(PanelItem::NotchBtn, PanelItem::Notch1, false);
    v.check(PanelItem::NotchBtn, false);
    v.check(PanelItem::Notch1, false);
    v.show(PanelItem::NotchLbl, false);
    v.enablePair(PanelItem::TapeBtn, PanelItem::TapeVOX1, false);
    v.check(PanelItem::TapeBtn, false);
    v.check(PanelItem::TapeVOX1, false);
    v.show(PanelItem::TapeLbl, false);

    v.enable(PanelItem::Other1, false);
    v.enablePair(PanelItem::StepLst, PanelItem::Stepsize1, false);
    v.select(PanelItem::StepLst, 0);
    v.enable(PanelItem::SmallStepsize1, false);
    v.enablePair(PanelItem::OffsetLst, PanelItem::Offset1, false);
    v.select(PanelItem::OffsetLst, 0);

    v.enablePair(PanelItem::MemBtn, PanelItem::Memorymode1, false);
    v.enable(PanelItem::MemTune1, false);
    v.check(PanelItem::MemBtn, false);
    v.show(PanelItem::MemLbl, false);
    v.show(PanelItem::MemNoLbl, false);
    v.check(PanelItem::Memorymode1, false);

    v.enablePair(PanelItem::ScanBtn, PanelItem::Scanmode1, false);
    v.check(PanelItem::ScanBtn, false);
    v.show(PanelItem::ScanLbl, false);
    v.show(PanelItem::ScanTypeLbl, false);
    v.check(PanelItem::Scanmode1, false);
    v.check(PanelItem::Scanpause1, false);
    v.enable(PanelItem::Scanpause1, false);
    v.enable(PanelItem::Scanparameters1, false);

    v.enablePair(PanelItem::TimerBtn, PanelItem::Timer1, false);
    v.check(PanelItem::TimerBtn, false);
    v.show(PanelItem::TimerLbl, false);
    for (const PanelItem item :
         {PanelItem::Capture1, PanelItem::Fillradio1, PanelItem::Insertchannel1})
        v.enable(item, false);
    // Showlist1 stays enabled with the power off, just as it is with the power on.
    v.enable(PanelItem::Showlist1, true);
}

}  // namespace

FrequencyDisplay FrequencyDisplayFor(const PanelState& panel, ReceiverModel model) {
    // With the power off, the fixed spaced-out OFF text is shown with kHz as the unit.
    if (!panel.PowerOn) return {QStringLiteral("O  F  F "), FrequencyUnit::KHz};
    // A receiver with the unit switch shows what it reports; otherwise the value chooses.
    if (Traits(model).hasDisplayUnit)
        return {FreqTextInUnit(panel.Frequency, panel.FreqUnit), panel.FreqUnit};
    // Without the unit trait, FreqText picks both the text and the unit from the value.
    const FreqDisplay shown = FreqText(panel.Frequency);
    return {shown.text, shown.unit};
}

QString BandLabel(const QString& frequencyText, FrequencyUnit unit, bool powerOn) {
    if (!powerOn) return QStringLiteral("    ");
    double v = frequencyText.trimmed().toDouble();
    // MHz text is scaled to kHz, so one boundary and one band table serve both units; for example
    // "9.5" in MHz becomes 9500 before BandOf.
    if (unit == FrequencyUnit::MHz) v *= 1000;
    // A VHF frequency is VHF in either unit (the R8A can show it in kHz).
    if (v > kUnitBoundaryKHz) return QStringLiteral(" VHF");
    const std::optional<int> row = BandOf(v);
    // A frequency that falls in no band row reads " SW ".
    return row ? BandName(*row) : QStringLiteral(" SW ");
}

QString ScanTypeText(int scanMode, int scanType) {
    static const char kModes[] = "MLAF";
    static const char kTypes[] = "STC";
    if (scanMode < 1 || scanMode > 4 || scanType < 1 || scanType > 3) return QStringLiteral("??");
    return QString(QChar(kModes[scanMode - 1])) + QChar(kTypes[scanType - 1]);
}

int MeterLevel(const PanelState& panel, ReceiverModel model, bool dcd, int current) {
    // -1 when off; with no model, the level passed in is returned unchanged.
    if (!panel.PowerOn) return -1;
    if (model == ReceiverModel::None) return current;
    // Without a meter reading in the record, the carrier-detect line lights half the scale.
    if (!Traits(model).hasMeterInRecord) return dcd ? 8 : 0;
    const int r = panel.SMeterRaw;
    // A negative raw value means no reading, so the level already shown is kept.
    if (r < 0) return current;
    return MeterLevelOfRaw(r);
}

QString ClockText(const QString& hhmm, int dayOfWeek) {
    // Pads with '0' to four characters and cuts longer input: "93" becomes "93:00" and "12345"
    // becomes "12:34", each followed by the day letter.
    const QString t = hhmm.leftJustified(4, QLatin1Char('0'), true);
    return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + DayLetter(dayOfWeek);
}

void ShowRecording(PanelView& v, const RecordingLamp& lamp) {
    v.check(PanelItem::RecordBtn, lamp.recording);
    v.check(PanelItem::Record1, lamp.recording);
    v.enable(PanelItem::RecordLbl, lamp.recording);
    // The level bar shows while recording or armed; the level is multiplied by kRecordLevelFull
    // and rounded, and reads 0 otherwise.
    const bool live = lamp.recording || lamp.armed;
    v.show(PanelItem::RecordLevel, live);
    v.select(PanelItem::RecordLevel, live ? int(std::lround(lamp.level * kRecordLevelFull)) : 0);
    QString text;
    QString hint;
    if (lamp.recording) {
        text = ElapsedText(lamp.elapsedSeconds);
        hint = QStringLiteral("Recording to ") + lamp.path +
               QStringLiteral(". Ctrl+Shift+R or this button stops it.");
    } else if (lamp.armed) {
        // Armed shows PRE followed by the seconds held, truncated to a whole number by int().
        text = QStringLiteral("PRE ") + QString::number(int(lamp.prerollSeconds));
        hint = QStringLiteral("The sound input is live: the last ") +
               QString::number(lamp.prerollMax) +
               QStringLiteral(
                   " seconds are kept, and a recording started now begins with "
                   "them. Ctrl+Shift+R or this button records.");
    } else if (!lamp.armProblem.isEmpty()) {
        // An arming problem leaves the label text empty and puts the reason in the hint.
        hint = QStringLiteral("No seconds are kept before a start: ") + lamp.armProblem;
    } else {
        hint = QStringLiteral(
            "Record (Ctrl+Shift+R). No seconds are kept before a start: the "
            "pre-roll is 0 in the recording settings.");
    }
    // The text is empty unless the lamp is recording or armed, which clears any earlier elapsed
    // time.
    v.setText(PanelItem::RecordLbl, text);
    v.setHint(PanelItem::RecordBtn, hint);
    v.setHint(PanelItem::RecordLbl, hint);
}

// A view holding only the recording lamp's settings, built by the same ShowRecording that
// DisplayView uses.
PanelView RecordingView(const RecordingLamp& lamp) {
    PanelView v;
    ShowRecording(v, lamp);
    return v;
}

PanelView DisplayView(PanelState& panel, const DisplayInputs& in) {
    PanelView v;
    ShowRecording(v, in.recording);
    const FrequencyDisplay shown = FrequencyDisplayFor(panel, in.model);
    // The unit actually shown is written back into the panel.
    panel.FreqUnit = shown.unit;
    v.show(PanelItem::FreqLbl2, panel.PowerOn);
    v.show(PanelItem::BandLbl, panel.PowerOn);
    // The frequency text is replaced only when in.keypadIdle is set; the unit and band labels
    // update either way.
    if (in.keypadIdle) v.setText(PanelItem::FreqLbl, shown.text);
    v.setText(PanelItem::FreqLbl2, UnitName(shown.unit));
    v.setText(PanelItem::BandLbl, BandLabel(shown.text, shown.unit, panel.PowerOn));
    // The three save items are enabled exactly when in.databaseChanged is set.
    v.enable(PanelItem::SaveLbl, in.databaseChanged);
    v.enable(PanelItem::Savedatabase1, in.databaseChanged);
    v.enable(PanelItem::SaveBtn, in.databaseChanged);
    // Both lamps need the power as well as their flags, so flags left set from before do not light
    // them while off.
    v.check(PanelItem::VFOEqLite, panel.PowerOn && panel.AeqB);
    v.check(PanelItem::SyncLite, panel.PowerOn && panel.SyncOn);
    v.check(PanelItem::PowerBtn, panel.PowerOn);
    if (panel.PowerOn) {
        // PoweredView may change the panel's AGC, bandwidth and RF indexes, so these calls must
        // come after the frequency work above.
        PoweredView(panel, in, v);
    } else {
        UnpoweredView(v);
    }
    return v;
}

}  // namespace orvane
