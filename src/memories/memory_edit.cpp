/*
 * Holds the rules of the Memory Channel dialog as functions on an `EditRecord`. A record is filled
 * from the panel (`SetDefaults`) or from a stored entry (`FromEntry`). `FormShow` and `SetDisplay`
 * then derive the dialog's setup and force dependent settings into agreement. `ChooseListValue`
 * accepts the user's picks, `Ok` checks and writes the typed frequency and channel, and
 * `CreateTuneString` turns the record into a stored entry. `ReadDroppedRow` derives mode and
 * passband for rows dropped from another list.
 */
#include "memories/memory_edit.h"

#include "common/freq_text.h"
#include "common/text.h"
#include "memories/memory_table.h"

namespace orvane {

namespace {

// The list indexes 3 (`kRfBlank`, `kAgcBlank`, `kBlankerBlank`) are ones `ChooseListValue`
// refuses, so only `SetDisplay` ever stores them.
constexpr int kAntC = 2;
constexpr int kRfOff = 1;
constexpr int kRfPre = 2;
constexpr int kRfBlank = 3;
constexpr int kAgcFast = 2;
constexpr int kAgcBlank = 3;
constexpr int kBw12 = ListIndex(Passband::Fm12);
constexpr int kBw6 = ListIndex(Passband::Khz6_0);
constexpr int kBw23 = ListIndex(Passband::Khz2_3);
constexpr int kBw05 = ListIndex(Passband::Khz0_5);
constexpr int kModeAm = ListIndex(ReceiverMode::AM);
constexpr int kModeFm = ListIndex(ReceiverMode::FM);
constexpr int kModeCw = ListIndex(ReceiverMode::CW);
constexpr int kModeRtty = ListIndex(ReceiverMode::RTTY);
constexpr int kModeLsb = ListIndex(ReceiverMode::LSB);
constexpr int kModeUsb = ListIndex(ReceiverMode::USB);
constexpr int kBlankerOff = 0;
constexpr int kBlankerBlank = 3;
constexpr int kNotchOff = 1;

// An antenna setting of 2 gives index 1; every other setting gives index 0.
int PrimaryAntenna(int antennaSetting) {
    return antennaSetting == 2 ? 1 : 0;
}

// A number at the start of a text (blanks around it ignored); 0 when there is none.
double NumberIn(const QString& text) {
    bool ok = false;
    // The whole trimmed text must parse. For example, "7050" gives 7050, while "7050 kHz" gives
    // 0.0, which `LegalFrequency` then refuses.
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

ChannelSettings EditRecord::settings() const {
    ChannelSettings s;
    s.frequency = Freq;
    s.unit = Units;
    s.ant = Ant;
    s.rf = RF;
    s.agc = AGC;
    s.bw = BW;
    s.mode = Mode;
    s.blanker = Blanker;
    s.notch = Notch;
    s.sync = Sync;
    s.notes = CutText(Notes).toLatin1();
    return s;
}

namespace memory_edit {

// Frequencies are in kHz, since `Ok` multiplies MHz input by 1000 first. The bounds are inclusive,
// so 30000 passes, 30000.5 fails and 145000 passes.
bool LegalFrequency(double f) {
    return (f >= 100.0 && f <= 30000.0) || (f >= 35000.0 && f <= 55000.0) ||
           (f >= 108000.0 && f <= 174000.0);
}

void SetDefaults(EditRecord& r, const PanelState& p) {
    // Panel flags are turned into the record's codes: MHz becomes unit 2 and kHz becomes 1, and
    // notch on becomes 2 and off becomes 1.
    r.Freq = p.Frequency;
    r.Units = p.FreqUnit == FrequencyUnit::MHz ? 2 : 1;
    r.Notch = p.Notch ? 2 : 1;
    r.Sync = p.SyncOn;
    r.Ant = p.AntIndex;
    r.RF = p.RfIndex;
    r.AGC = p.AgcIndex;
    r.BW = ListIndex(p.BwIndex);
    r.Mode = ListIndex(p.ModeIndex);
    r.Blanker = p.Blanker;
    r.Notes.clear();
}

// `Units` and `Channel` are left as they were, because the entry decoding supplies neither.
void FromEntry(EditRecord& r, const QByteArray& entry) {
    const ChannelSettings s = memory_entry::Decode(entry);
    r.Freq = s.frequency;
    r.Ant = s.ant;
    r.RF = s.rf;
    r.AGC = s.agc;
    r.BW = s.bw;
    r.Mode = s.mode;
    r.Blanker = s.blanker;
    r.Notch = s.notch;
    r.Sync = s.sync;
    r.Notes = QString::fromLatin1(s.notes);
}

SettingsEnabling SetDisplay(EditRecord& r, int antennaSetting, ReceiverModel model) {
    SettingsEnabling e;
    // Above 30000 kHz only antenna C is used. Going back to 30000 kHz or below on C falls back to
    // the primary antenna with RF off. For example, Freq 145000 on Ant 0 becomes Ant C, with RF
    // blanked and its list disabled.
    if (r.Ant != kAntC && r.Freq > 30000.0) r.Ant = kAntC;
    if (r.Ant == kAntC && r.Freq <= 30000.0) {
        r.Ant = PrimaryAntenna(antennaSetting);
        r.RF = kRfOff;
    }
    // Only on the R8: preamp at or below 1800 kHz on a non-C antenna is switched off.
    if (r.Ant != kAntC && r.Freq <= 1800.0 && r.RF == kRfPre && model == ReceiverModel::R8)
        r.RF = kRfOff;
    if (r.Ant == kAntC) {
        r.RF = kRfBlank;
        e.rf = false;
    }
    // FM forces the FM passband and blanks AGC, notch and blanker, disabling their lists. Any
    // other mode turns those FM-only values back into usable ones: the 6 kHz passband, fast AGC
    // and blanker off.
    if (r.Mode == kModeFm) {
        r.BW = kBw12;
        r.AGC = kAgcBlank;
        r.Notch = kNotchOff;
        r.Blanker = kBlankerBlank;
        e.bw = e.agc = e.notch = e.blanker = false;
    } else {
        if (r.BW == kBw12) r.BW = kBw6;
        if (r.AGC == kAgcBlank) r.AGC = kAgcFast;
        if (r.Blanker == kBlankerBlank) r.Blanker = kBlankerOff;
    }
    // Sync stays only in AM; any other mode clears it and disables its box.
    if (r.Mode != kModeAm) {
        r.Sync = false;
        e.sync = false;
    }
    return e;
}

QString FreqTextOf(const EditRecord& r, ReceiverModel model, int* units) {
    // Except on the R8A, the unit follows the frequency: 145000 gives MHz, shown as 145.0000, and
    // 7050 gives kHz, shown as 7050.00. On the R8A the stored unit is kept, and any value other
    // than 1 counts as MHz.
    if (model != ReceiverModel::R8A) {
        *units = r.Freq > 30000.0 ? 2 : 1;
        return *units == 2 ? FixedText(r.Freq / 1000.0, 8, 4) : FixedText(r.Freq, 8, 2);
    }
    *units = r.Units == 1 ? 1 : 2;
    return FreqTextInUnit(r.Freq, *units == 1 ? FrequencyUnit::KHz : FrequencyUnit::MHz);
}

DialogSetup FormShow(EditRecord& r, ReceiverModel model, const QString& fileName,
                     const QByteArray& entry, bool powerOn, int panelUnit, int antennaSetting) {
    DialogSetup d;
    r.FreqText.clear();
    // At least one channel item is offered, even for a model with no channels.
    d.channelItems = Traits(model).channelCount > 0 ? Traits(model).channelCount : 1;
    const bool modify = r.mode == DialogMode::Modify;
    d.caption = (modify ? QStringLiteral("Modify ") : QStringLiteral("Insert ")) +
                QStringLiteral("Memory Channel - [") + FileNameOnly(fileName) + QLatin1Char(']');
    d.helpContext = modify ? 221 : 432;
    // On the R8A, Modify takes the unit from the stored entry and Insert takes the panel's unit.
    if (model == ReceiverModel::R8A) {
        if (modify)
            r.Units = memory_entry::KilohertzLine(entry) ? 1 : 2;
        else
            r.Units = panelUnit;
    }
    d.freqText = FreqTextOf(r, model, &r.Units);
    d.units = r.Units;
    d.addChecked = true;
    d.fillChecked = powerOn;
    // Modify fixes the channel and lets the frequency be edited; both Insert modes do the
    // opposite.
    d.channelEnabled = !modify;
    d.freqEnabled = modify;
    // `InsertTuning` greys out every setting and skips `SetDisplay`, so the record's settings are
    // left unchanged.
    if (r.mode == DialogMode::InsertTuning) {
        d.settingsEnabled = false;
        d.focus = DialogSetup::Focus::Channel;
    } else {
        d.enabling = SetDisplay(r, antennaSetting, model);
        d.focus = modify ? DialogSetup::Focus::Frequency : DialogSetup::Focus::Channel;
    }
    return d;
}

int ListValue(const EditRecord& r, EditList list) {
    switch (list) {
        case EditList::Ant:
            return r.Ant;
        case EditList::RF:
            return r.RF;
        case EditList::AGC:
            return r.AGC;
        case EditList::BW:
            return r.BW;
        case EditList::Mode:
            return r.Mode;
        case EditList::Blanker:
            return r.Blanker;
    }
    return 0;
}

bool ChooseListValue(EditRecord& r, EditList list, int index) {
    // The list's Blank index is the exclusive upper bound, 3 for the plain lists. The FM passband
    // is refused as well, so only `SetDisplay` sets it. A refused pick leaves the record
    // unchanged.
    const int blank = list == EditList::BW     ? ListIndex(Passband::Blank)
                      : list == EditList::Mode ? ListIndex(ReceiverMode::Blank)
                                               : 3;
    if (index < 0 || index >= blank) return false;
    if (list == EditList::BW && index == kBw12) return false;
    switch (list) {
        case EditList::Ant:
            r.Ant = index;
            break;
        case EditList::RF:
            r.RF = index;
            break;
        case EditList::AGC:
            r.AGC = index;
            break;
        case EditList::BW:
            r.BW = index;
            break;
        case EditList::Mode:
            r.Mode = index;
            break;
        case EditList::Blanker:
            r.Blanker = index;
            break;
    }
    return true;
}

Result Ok(EditRecord& r, const OkInput& in, ReceiverModel model) {
    // Unit index 0 is kHz and 1 is MHz. For example, "14.2" with index 1 becomes 14200 kHz, which
    // is legal.
    const int units = in.unitsIndex + 1;
    double freq = NumberIn(in.freqText);
    if (units == 2) freq *= 1000.0;
    if (!LegalFrequency(freq)) {
        return Result::Failure(
            QStringLiteral("Frequency"),
            QStringLiteral("ERROR: Illegal frequency.\r\rYour radio does not tune to ") +
                TrimText(in.freqText) + QLatin1Char(' ') +
                UnitName(units == 2 ? FrequencyUnit::MHz : FrequencyUnit::KHz) + QLatin1Char('.'));
    }
    // The channel list is editable: a number outside the receiver's channels is refused here
    // rather than stored beyond the table.
    const QString channelText = in.channelText.trimmed().left(3);
    bool numeric = false;
    // Only the first three characters of the trimmed text are read, so "1234" is read as 123. The
    // record is written only after both the frequency and the channel pass, so a failure changes
    // nothing.
    const int channel = channelText.toInt(&numeric);
    const int count = Traits(model).channelCount > 0 ? Traits(model).channelCount : 1;
    if (!numeric || channel < 0 || channel >= count) {
        return Result::Failure(
            QStringLiteral("Channel"),
            QStringLiteral("ERROR: Illegal channel.\r\rYour radio has the channels ") +
                memory_entry::ChannelText(0, model) + QStringLiteral(" to ") +
                memory_entry::ChannelText(count - 1, model) + QLatin1Char('.'));
    }
    r.Units = units;
    r.Freq = freq;
    r.Channel = channel;
    r.Notch = in.notch ? 2 : 1;
    r.Sync = in.sync;
    // Note lines are joined with no separator and then cut to length.
    r.Notes = CutText(in.notesLines.join(QString()));
    r.FillChannel = in.fill;
    r.AddToList = in.add;
    return {};
}

QByteArray CreateTuneString(EditRecord& r, ReceiverModel model) {
    QString freqText;
    // `Build` also returns the frequency text, which is kept in the record; the entry is cut to
    // `kMaxEntry` bytes.
    const QByteArray entry = memory_entry::Build(r.Channel, r.settings(), model, &freqText);
    r.FreqText = freqText;
    return entry.left(kMaxEntry);
}

DroppedRow ReadDroppedRow(const RowTuning& row, int baseBw, int baseMode) {
    DroppedRow d;
    d.freq = row.kHz;
    d.bw = baseBw;
    d.mode = baseMode;
    // The first two characters of the row's mode, padded with spaces, pick the result. "F" or "f"
    // followed by an upper-case C, F, L, R or U sets that mode with its passband; for example,
    // "FU" on a base of AM gives USB with 2.3 kHz. If the base mode already matches, the base mode
    // and passband are both kept. Any other non-blank code gives AM with 6 kHz unless the base is
    // already AM, and a blank or empty code keeps the base.
    const QString code = row.mode.left(2).leftJustified(2, QLatin1Char(' '));
    const auto set = [&d, baseMode](int mode, int bw) {
        if (baseMode == mode) return;
        d.mode = mode;
        d.bw = bw;
    };
    if (code[0] == QLatin1Char('F') || code[0] == QLatin1Char('f')) {
        switch (code[1].toLatin1()) {
            case 'C':
                set(kModeCw, kBw05);
                break;
            case 'F':
                set(kModeFm, kBw12);
                break;
            case 'L':
                set(kModeLsb, kBw23);
                break;
            case 'R':
                set(kModeRtty, kBw23);
                break;
            case 'U':
                set(kModeUsb, kBw23);
                break;
            default:
                break;
        }
    } else if (code != QLatin1String("  ") && baseMode != kModeAm) {
        d.mode = kModeAm;
        d.bw = kBw6;
    }
    return d;
}

}  // namespace memory_edit

}  // namespace orvane
