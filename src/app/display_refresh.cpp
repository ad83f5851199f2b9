#include "app/display_refresh.h"

#include "common/freq_text.h"
#include "common/text.h"
#include "common/time_text.h"
#include "database/band_table.h"

namespace orvane {

namespace {

const QStringList kKeypadButtons = {"Btn0", "Btn1", "Btn2", "Btn3",   "Btn4",  "Btn5",    "Btn6",
                                    "Btn7", "Btn8", "Btn9", "BtnDec", "BtnBS", "BtnEnter"};

// Upper bounds of the raw S-meter reading for meter levels 0..13; above the last is 14.
constexpr int kMeterSteps[] = {1, 21, 30, 42, 56, 74, 94, 106, 134, 149, 192, 214, 228, 232};

void PoweredView(PanelState& p, const DisplayInputs& in, PanelView& v) {
    const bool e = !p.RxScan;
    v.enablePair("SyncBtn", "Synchro1", e && p.ModeIndex == 0);
    if (p.ModeIndex == 1) {
        p.AgcIndex = 3;
        p.BwIndex = 0;
    }
    const bool notFm = e && p.ModeIndex != 1;
    v.enablePair("AGCLst", "AGC1", notFm);
    v.enablePair("BWLst", "Bandwidth1", notFm);
    v.enablePair("NoiseBtn", "Noiseblanker1", notFm);
    v.enablePair("NotchBtn", "Notch1", notFm);
    if (p.AntIndex == 2) p.RfIndex = 3;
    v.enablePair("RFLst", "RF1", e && p.AntIndex != 2);

    v.enable("Exit1", e);
    for (const QString& b : kKeypadButtons) v.enable(b, e);
    v.enable("DownLBtn", e);
    v.enable("UpLBtn", e);
    v.enable("DownBtn", true);
    v.enable("UpBtn", true);
    v.enable("StationLst", true);
    v.enablePair("PowerBtn", "Power1", e);
    v.check("Power1", true);

    v.enablePair("VFOBtn", "VFO1", e);
    if (e) v.setText("VFO1", p.Vfo == VfoChoice::A ? "&VFO B" : "&VFO A");
    v.setText("VFOLbl", p.Vfo == VfoChoice::A ? "A" : "B");
    v.enable("VFOLbl", true);
    v.enablePair("VFOEqBtn", "AB1", e);
    v.check("AB1", p.AeqB);

    v.select("AntLst", p.AntIndex);
    v.enablePair("AntLst", "Antenna1", e);
    v.select("RFLst", p.RfIndex);
    v.select("AGCLst", p.AgcIndex);
    v.select("BWLst", p.BwIndex);
    v.select("ModeLst", p.ModeIndex);
    v.enablePair("ModeLst", "Mode1", e);
    v.check("Synchro1", p.SyncOn);

    v.check("NoiseBtn", p.Blanker != 0);
    v.check("Noiseblanker1", p.Blanker != 0);
    v.show("NoiseGrp", p.Blanker != 0);
    v.check("NoiseNCB", p.Blanker == 1);
    v.check("NoiseWCB", p.Blanker == 2);

    v.check("NotchBtn", p.Notch);
    v.show("NotchLbl", p.Notch);
    v.check("Notch1", p.Notch);

    v.enablePair("TapeBtn", "TapeVOX1", e);
    v.check("TapeBtn", p.TapeVox);
    v.show("TapeLbl", p.TapeVox);
    v.check("TapeVOX1", p.TapeVox);

    v.enable("Other1", true);
    v.select("StepLst", in.stepIndex);
    v.enablePair("StepLst", "Stepsize1", e);
    v.enable("SmallStepsize1", e);
    v.select("OffsetLst", in.offsetIndex);
    v.enablePair("OffsetLst", "Offset1", e);

    v.enablePair("MemBtn", "Memorymode1", e);
    const bool channelMode = p.MemMode == MemoryMode::Channel;
    const ReceiverTraits& traits = Traits(in.model);
    v.check("MemBtn", channelMode);
    v.show("MemLbl", channelMode);
    v.check("Memorymode1", channelMode);
    v.enable("MemTune1", traits.hasMemoryTune && channelMode);
    v.check("MemTune1", traits.hasMemoryTune && p.MemTune);
    v.setText("MemNoLbl",
              traits.channelDigits == 2 ? TwoDigits(p.ChannelNo) : ThreeDigits(p.ChannelNo));
    v.show("MemNoLbl", true);

    const bool scanning = p.RxScan || in.programScanning;
    v.enablePair("ScanBtn", "Scanmode1", true);
    v.check("ScanBtn", scanning);
    v.show("ScanLbl", scanning);
    v.check("Scanmode1", scanning);
    v.enable("Scanpause1", in.programScanning);
    v.check("Scanpause1", in.programScanning && in.programScanPaused);
    if (!scanning) v.setText("ScanLbl", "SCAN");
    v.enable("Scanparameters1", e);
    v.setText("ScanTypeLbl", ScanTypeText(in.scanMode, in.scanType));
    v.show("ScanTypeLbl", true);

    v.enablePair("TimerBtn", "Timer1", e);
    v.check("TimerBtn", in.timerMode);
    v.check("Timer1", in.timerMode);
    v.show("TimerLbl", in.timerMode);
    v.enable("Timerparameters1", e);

    v.enablePair("CommsBtn", "Disconnect1", e);
    v.check("CommsBtn", in.linkDown);
    for (const char* item : {"Capture1", "Fillradio1", "Insertchannel1", "Options1"})
        v.enable(item, e);
    v.enable("Showlist1", true);
}

void UnpoweredView(PanelView& v) {
    for (const QString& b : kKeypadButtons) v.enable(b, false);
    for (const char* b : {"DownLBtn", "DownBtn", "UpBtn", "UpLBtn", "StationLst"})
        v.enable(b, false);
    v.check("Power1", false);
    v.enablePair("VFOBtn", "VFO1", false);
    v.setText("VFO1", "&VFO  ");
    v.enable("VFOLbl", false);
    v.setText("VFOLbl", " ");
    v.enablePair("VFOEqBtn", "AB1", false);
    v.check("AB1", false);
    v.enablePair("AntLst", "Antenna1", false);
    v.enablePair("RFLst", "RF1", false);
    v.enablePair("AGCLst", "AGC1", false);
    v.select("AntLst", 3);
    v.select("RFLst", 3);
    v.select("AGCLst", 3);
    v.enablePair("BWLst", "Bandwidth1", false);
    v.enablePair("ModeLst", "Mode1", false);
    v.select("BWLst", 6);
    v.select("ModeLst", 6);
    v.enablePair("SyncBtn", "Synchro1", false);
    v.check("Synchro1", false);

    v.enablePair("NoiseBtn", "Noiseblanker1", false);
    v.check("NoiseBtn", false);
    v.check("Noiseblanker1", false);
    v.show("NoiseGrp", false);
    v.check("NoiseNCB", false);
    v.check("NoiseWCB", false);
    v.enablePair("NotchBtn", "Notch1", false);
    v.check("NotchBtn", false);
    v.check("Notch1", false);
    v.show("NotchLbl", false);
    v.enablePair("TapeBtn", "TapeVOX1", false);
    v.check("TapeBtn", false);
    v.check("TapeVOX1", false);
    v.show("TapeLbl", false);

    v.enable("Other1", false);
    v.enablePair("StepLst", "Stepsize1", false);
    v.select("StepLst", 0);
    v.enable("SmallStepsize1", false);
    v.enablePair("OffsetLst", "Offset1", false);
    v.select("OffsetLst", 0);

    v.enablePair("MemBtn", "Memorymode1", false);
    v.enable("MemTune1", false);
    v.check("MemBtn", false);
    v.show("MemLbl", false);
    v.show("MemNoLbl", false);
    v.check("Memorymode1", false);

    v.enablePair("ScanBtn", "Scanmode1", false);
    v.check("ScanBtn", false);
    v.show("ScanLbl", false);
    v.show("ScanTypeLbl", false);
    v.check("Scanmode1", false);
    v.check("Scanpause1", false);
    v.enable("Scanpause1", false);
    v.enable("Scanparameters1", false);

    v.enablePair("TimerBtn", "Timer1", false);
    v.check("TimerBtn", false);
    v.show("TimerLbl", false);
    for (const char* item : {"Capture1", "Fillradio1", "Insertchannel1"}) v.enable(item, false);
    v.enable("Showlist1", true);
}

}  // namespace

FrequencyDisplay FrequencyDisplayFor(const PanelState& panel, ReceiverModel model) {
    if (!panel.PowerOn) return {QStringLiteral("O  F  F "), FrequencyUnit::KHz};
    // A receiver with the unit switch shows what it reports; otherwise the value chooses.
    if (Traits(model).hasDisplayUnit)
        return {FreqTextInUnit(panel.Frequency, panel.FreqUnit), panel.FreqUnit};
    const FreqDisplay shown = FreqText(panel.Frequency);
    return {shown.text, shown.unit};
}

QString BandLabel(const QString& frequencyText, FrequencyUnit unit, bool powerOn) {
    if (!powerOn) return QStringLiteral("    ");
    double v = frequencyText.trimmed().toDouble();
    if (unit == FrequencyUnit::MHz) {
        if (v > 30) return QStringLiteral(" VHF");
        v *= 1000;
    }
    const std::optional<int> row = BandOf(v);
    return row ? BandName(*row) : QStringLiteral(" SW ");
}

QString ScanTypeText(int scanMode, int scanType) {
    static const char kModes[] = "MLAF";
    static const char kTypes[] = "STC";
    if (scanMode < 1 || scanMode > 4 || scanType < 1 || scanType > 3) return QStringLiteral("??");
    return QString(QChar(kModes[scanMode - 1])) + QChar(kTypes[scanType - 1]);
}

int MeterLevel(const PanelState& panel, ReceiverModel model, bool dcd, int current) {
    if (!panel.PowerOn) return -1;
    if (model == ReceiverModel::None) return current;
    // Without a meter reading in the record, the carrier-detect line lights half the scale.
    if (!Traits(model).hasMeterInRecord) return dcd ? 8 : 0;
    const int r = panel.SMeterRaw;
    if (r < 0) return current;
    int level = 0;
    while (level < 14 && r > kMeterSteps[level]) ++level;
    return level;
}

QString ClockText(const QString& hhmm, int dayOfWeek) {
    const QString t = hhmm.leftJustified(4, QLatin1Char('0'), true);
    return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + DayLetter(dayOfWeek);
}

PanelView DisplayView(PanelState& panel, const DisplayInputs& in) {
    PanelView v;
    const FrequencyDisplay shown = FrequencyDisplayFor(panel, in.model);
    panel.FreqUnit = shown.unit;
    v.show("FreqLbl2", panel.PowerOn);
    v.show("BandLbl", panel.PowerOn);
    if (in.keypadIdle) v.setText("FreqLbl", shown.text);
    v.setText("FreqLbl2", UnitName(shown.unit));
    v.setText("BandLbl", BandLabel(shown.text, shown.unit, panel.PowerOn));
    v.enable("SaveLbl", in.databaseChanged);
    v.enable("Savedatabase1", in.databaseChanged);
    v.enable("SaveBtn", in.databaseChanged);
    v.check("VFOEqLite", panel.PowerOn && panel.AeqB);
    v.check("SyncLite", panel.PowerOn && panel.SyncOn);
    v.check("PowerBtn", panel.PowerOn);
    if (panel.PowerOn) {
        PoweredView(panel, in, v);
    } else {
        UnpoweredView(v);
    }
    return v;
}

}  // namespace orvane
