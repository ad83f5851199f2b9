/*
 * Converts between the settings record and the Options dialog's control values, and checks and
 * stores what OK takes. FormFromSettings turns the record into an OptionsForm. TakeOk assigns the
 * form into a copy of the record through AssignOk, runs CheckErrors, and replaces the record only
 * when every check passed. WriteOk then writes the accepted record to the profile. CancelCheck
 * rebuilds CheckErrors' inputs from the record alone, so Cancel runs the same checks in the same
 * order. Selections travel as 0-based indexes with -1 for none, while the record holds most of
 * them as 1-based codes.
 */
#include "settings/options_form.h"

#include "platform/port_map.h"
#include "platform/profile.h"
#include "settings/profile_keys.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orvane {

namespace {

// The UT offset that stands for "not set": ShowOffset selects no hour or minute for it, and
// CancelCheck passes no offset for it, so the check refuses it.
constexpr double kNoOffset = 20.0;
constexpr int kAddressDigits = 4;
// The R8 keeps only banks 0 to 9 in SCANLIST, one digit each; other models use every bank up to
// kScanBankCount - 1, two digits each.
constexpr int kR8LastBank = 9;

OptionsError Error(const char* message, OptionsPage page) {
    return {QString::fromLatin1(message), page};
}

// The class library's integer conversion: optional sign and decimal digits, blanks around them
// allowed; anything else is refused with its message.
std::optional<int> IntegerOf(const QString& text, std::optional<OptionsError>& error) {
    bool ok = false;
    // The text is read in base 10 after trimming, so " 25 " gives 25 while "25ms" or "0x19" fails.
    // The message quotes the untrimmed text and always names the Comms page, where both pacing
    // fields are.
    const int value = text.trimmed().toInt(&ok, 10);
    if (ok) return value;
    error = OptionsError{QStringLiteral("'%1' is not a valid integer value").arg(text),
                         OptionsPage::Comms};
    return std::nullopt;
}

int IndexOrNone(int value, int count) {
    // A value out of range shows as no selection rather than a wrong one: a zero code turned into
    // -1, or a code of 3 for a two-entry list.
    return value >= 0 && value < count ? value : -1;
}

}  // namespace

int ScanDelayMs(int scanDelay) {
    // SCANDELAY is 1-based: 4 gives kScanDelays[3] = 100 ms, while 0 or 11 fall back to 50 ms.
    if (scanDelay < 1 || scanDelay > int(kScanDelays.size())) return kScanDelays[2];
    return kScanDelays[scanDelay - 1];
}

int StandardPortAddress(int port) {
    switch (port) {
        case 1:
            return 0x3F8;
        case 2:
            return 0x3E8;
        case 3:
            return 0x2F8;
        case 4:
            return 0x2E8;
        default:
            return 0;
    }
}

int FindColorIndex(qint32 color) {
    for (int i = 0; i < int(kMarkColors.size()); ++i)
        if (kMarkColors[i] == color) return i;
    // An unknown colour selects index 0, which holds black (value 0), so OK would then store
    // black.
    return 0;
}

int RadioIndexOf(const Settings& settings) {
    // The radio group's index is the model code minus one; SetRadioFromIndex adds the one back.
    return RadioCodeOf(settings.radio) - 1;
}

void SetRadioFromIndex(Settings& settings, int index) {
    settings.radio = ModelFromRadioCode(index + 1);
}

std::optional<double> OffsetFromForm(const OptionsForm& form) {
    if (form.hourIndex < 0 || form.minuteIndex < 0) return std::nullopt;
    // Minute indexes count quarter hours: hour 5, minute 2 and "-" give -5.5.
    const double offset = form.hourIndex + form.minuteIndex * 0.25;
    return form.negative ? -offset : offset;
}

void ShowOffset(double time, OptionsForm& form) {
    form.negative = time < 0;
    if (time == kNoOffset) {
        form.hourIndex = -1;
        form.minuteIndex = -1;
        return;
    }
    // Hours and minutes come from the magnitude: -5.5 gives whole 5 and lround(0.5 * 60) = 30
    // minutes, so hour index 5 and minute index 2.
    const double whole = std::floor(std::fabs(time));
    const int minutes = int(std::lround((std::fabs(time) - whole) * 60.0));
    form.hourIndex = whole <= 12.0 ? int(whole) : -1;
    // Minutes between quarters fall to the quarter below (0.3 h = 18 min selects 15). A fraction
    // that rounds to 60 gives index 4 and shows no minute, and hours above 12 show no hour.
    form.minuteIndex = IndexOrNone(minutes / 15, 4);
}

int AddressFromText(const QString& text) {
    const QString digits = text.trimmed().left(kAddressDigits);
    // Fewer than four characters fail: "2F8" gives 0, while "03F8 extra" reads as 0x3F8.
    if (digits.size() != kAddressDigits) return 0;
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    // toInt would also take a sign or blanks; only four hexadecimal digits make an address.
    for (QChar c : digits)
        if (c.unicode() > 0x7F || !std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return 0;
    return ok ? value : 0;
}

QString AddressText(int baseAddr) {
    // The value is masked to 16 bits, zero-padded to four digits and upper-cased: 0x2F8 shows as
    // "02F8".
    return QStringLiteral("%1")
        .arg(baseAddr & 0xFFFF, kAddressDigits, 16, QLatin1Char('0'))
        .toUpper();
}

QString MakeScanString(const ScanBanks& banks, ReceiverModel model) {
    QString text;
    const bool r8 = model == ReceiverModel::R8;
    const int last = r8 ? kR8LastBank : kScanBankCount - 1;
    // Banks are listed in ascending order. With banks 3 and 12 checked, other models give "0312";
    // for the R8, bank 12 lies past the last bank and only "3" is produced.
    for (int b = 0; b <= last; ++b) {
        if (!banks[b]) continue;
        text += r8 ? QString::number(b) : QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QString TimerTimeFromText(const QString& text) {
    const QString time = text.trimmed().left(4);
    // A short time is kept as typed, so that the check can refuse it instead of storing a
    // right-aligned "930" that reads as another time.
    return time.isEmpty() ? QStringLiteral("    ") : time;
}

bool ValidTimerTime(const QString& time) {
    if (time.trimmed().isEmpty()) return true;
    if (time.size() != 4) return false;
    for (QChar c : time)
        if (!c.isDigit() || c.unicode() > '9') return false;
    const int hhmm = time.toInt();
    // "2359" passes; "2400" fails on the hour and "1260" fails on the minute.
    return hhmm / 100 <= 23 && hhmm % 100 <= 59;
}

OptionsForm FormFromSettings(Settings& s, const Profile& profile) {
    OptionsForm f;
    // Log page
    if (profile.exists()) {
        f.log = ReadLogSection(profile);
    } else {
        // Without a settings file, the Log page starts with only a receiver name chosen from the
        // current model.
        f.log.rcvr = QString::fromLatin1(s.radio == ReceiverModel::R8 ? "Drake R8" : "Drake R8A");
    }
    // Time page
    ShowOffset(s.time, f);
    f.localIndex = IndexOrNone(s.local - 1, 2);
    // Radio page
    f.radioIndex = RadioIndexOf(s);
    f.antennaIndex = IndexOrNone(s.antenna - 1, 2);
    f.hfStepText = QStringLiteral("%1").arg(s.hStep, 4, 'f', 2);
    // A VHF step of 2 shows as " 2.0", and an HF step of 0.5 shows as "0.50".
    f.vhfStepText = QStringLiteral("%1").arg(s.vStep, 4, 'f', 1);
    f.fromText = QStringLiteral("%1").arg(s.exFreq1, 9, 'f', 2);
    f.toText = QStringLiteral("%1").arg(s.exFreq2, 9, 'f', 2);
    f.exceptOn = s.exFreq;
    // Comms page
    f.port = IndexOrNone(s.port - 1, kPortCount);
    f.charText = QString::number(s.txPace);
    // Showing the form writes into the record: a zero BASEADDR with a valid port takes that port's
    // standard address (port 3 gives 0x2F8), so the I/O field never shows 0000 for ports 1 to 4.
    if (s.baseAddr == 0 && f.port >= 0) s.baseAddr = StandardPortAddress(s.port);
    f.ioText = AddressText(s.baseAddr);
    f.lineText = QString::number(s.rxPace);
    f.method = IndexOrNone(s.winBuffer, 2);
    f.device = f.port >= 0 ? DevicePathFor(profile, s.port) : QString();
    f.rigctlEnabled = s.rigctl.enabled;
    f.rigctlAddress = s.rigctl.address;
    f.rigctlPortText = QString::number(s.rigctl.port);
    f.rigctlAllow = s.rigctl.allow;
    // Scan page
    f.modeIndex = IndexOrNone(s.scanMode - 1, 4);
    f.typeIndex = IndexOrNone(s.scanType - 1, 3);
    f.delayIndex = IndexOrNone(s.scanDelay - 1, int(kScanDelays.size()));
    f.banks = ScanBanksFromList(s.scanList, s.radio);
    // Display page
    f.liveMeter = LiveMeterOn(s);
    f.scaleIndex = 0;
    // A scale that is not in kPanelScales leaves index 0, which is 100 percent.
    for (int i = 0; i < int(std::size(kPanelScales)); ++i)
        if (kPanelScales[i] == s.panelScale) f.scaleIndex = i;
    f.signalDays = s.signalDays;
    // General page
    f.highIndex = FindColorIndex(s.high);
    f.markIndex = FindColorIndex(s.mark);
    // Only the value 1 turns hints on; any other value shows them as off.
    f.hints = s.hints == 1;
    return f;
}

std::optional<OptionsError> CheckErrors(const Settings& s, const CheckInputs& in) {
    using P = OptionsPage;
    // The checks run page by page in this order and stop at the first failure, whose page the
    // dialog then shows. Reordering them changes which message appears when several fields are
    // wrong.
    if (s.port < 1 || s.port > kPortCount)
        return Error("Valid serial ports are only 1 through 4.", P::Comms);
    if (s.winBuffer != 0 && s.winBuffer != 1)
        return Error("Must set a communications method.", P::Comms);
    if (in.txPace < 0 || in.txPace > 100)
        return Error("TX Pace must range within 0 to 100.", P::Comms);
    if (s.baseAddr == 0) return Error("Must set a serial port I/O address.", P::Comms);
    if (in.rxPace < 0 || in.rxPace > 1000)
        return Error("RX Pace must range within 0 to 1000.", P::Comms);
    if (!in.offset) return Error("Must set a UT time offset.", P::Time);
    if (std::fabs(*in.offset) > 12.0)
        return Error("UT Offset must be within +/- 1200 hours.", P::Time);
    for (int i = 0; i < kTimerCount; ++i) {
        const TimerEntry& t = s.timers[i];
        // A timer is refused for a malformed time, or for being set with a blank time; a blank
        // timer that is not set passes.
        if (!ValidTimerTime(t.time) || (t.set && t.time.trimmed().isEmpty())) {
            return OptionsError{
                QStringLiteral("Timer %1: the time must be four digits HHMM from 0000 to 2359.")
                    .arg(i + 1),
                P::Timers};
        }
    }
    if (s.radio == ReceiverModel::None) return Error("Must define the proper receiver.", P::Radio);
    if (s.antenna != 1 && s.antenna != 2)
        return Error("Must set a default antenna port.", P::Radio);
    // The step texts hold two and one decimals: compare with a margin below their last digit.
    if (s.hStep < 0.01 - 1e-9 || s.hStep > 1.0 + 1e-9)
        return Error("Small HF stepsize must range between 0.01 and 1.00 kHz.", P::Radio);
    if (s.vStep < 0.1 - 1e-9 || s.vStep > 10.0 + 1e-9)
        return Error("Small VHF stepsize must range between 0.1 and 10.0 kHz.", P::Radio);
    if (s.exFreq && (s.exFreq1 < 100 || s.exFreq1 > 30000))
        return Error("From frequency must range between 100 and 30000 kHz.", P::Radio);
    if (s.exFreq && (s.exFreq2 < 100 || s.exFreq2 > 30000))
        return Error("To frequency must range between 100 and 30000 kHz.", P::Radio);
    if (s.exFreq && s.exFreq2 <= s.exFreq1)
        return Error("The 'From' frequency must be less the 'To' frequency.", P::Radio);
    // Mode and type must be chosen together or not at all. Type index 1 (Time) also needs a delay,
    // and mode index 1 (List) needs at least one bank in the scan string.
    if (in.modeIndex < 0 && in.typeIndex >= 0)
        return Error("Must set default scanning mode.", P::Scan);
    if (in.modeIndex >= 0 && in.typeIndex < 0)
        return Error("Must set default scanning type.", P::Scan);
    if (in.typeIndex == 1 && in.delayIndex < 0)
        return Error("Must set a default scanning time delay.", P::Scan);
    if (in.modeIndex == 1 && in.scanString.isEmpty())
        return Error("Must set default scanning memory banks.", P::Scan);
    return std::nullopt;
}

std::optional<OptionsError> CancelCheck(const Settings& s) {
    CheckInputs in;
    in.txPace = s.txPace;
    in.rxPace = s.rxPace;
    if (s.time != kNoOffset) in.offset = s.time;
    // The record's 1-based codes become the form's indexes, so a zero code reads as -1, nothing
    // selected.
    in.modeIndex = s.scanMode - 1;
    in.typeIndex = s.scanType - 1;
    in.delayIndex = s.scanDelay - 1;
    // The banks come from the record's bank flags, not from its SCANLIST text.
    in.scanString = MakeScanString(s.scanBanks, s.radio);
    return CheckErrors(s, in);
}

namespace {

// OK's steps on a record: assigns, checks and takes the rest; may stop half-way with an error.
std::optional<OptionsError> AssignOk(const OptionsForm& f, Settings& s) {
    std::optional<OptionsError> error;
    CheckInputs in;
    in.offset = OffsetFromForm(f);
    // These selections go into the record before any parsing, because CheckErrors reads them from
    // it. On a refusal they exist only in TakeOk's copy.
    s.local = f.localIndex + 1;
    SetRadioFromIndex(s, f.radioIndex);
    s.antenna = f.antennaIndex + 1;
    s.port = f.port + 1;
    s.winBuffer = f.method;
    s.baseAddr = AddressFromText(f.ioText);

    // A pacing field that is not an integer stops OK here, before any of the later checks.
    const std::optional<int> txPace = IntegerOf(f.charText, error);
    if (!txPace) return error;
    const std::optional<int> rxPace = IntegerOf(f.lineText, error);
    if (!rxPace) return error;
    in.txPace = *txPace;
    in.rxPace = *rxPace;
    if (!f.rigctlAddressValid)
        return Error(
            "The network server's address must be an IP address of this computer, "
            "such as 127.0.0.1.",
            OptionsPage::Comms);
    bool portOk = false;
    const int rigctlPort = f.rigctlPortText.trimmed().toInt(&portOk, 10);
    // The port text must be a base-10 integer from 1 to kRigctlPortMax.
    if (!portOk || rigctlPort < 1 || rigctlPort > kRigctlPortMax)
        return Error("The network server's port must range within 1 to 65535.", OptionsPage::Comms);
    if (!f.rigctlAllowValid)
        return Error(
            "Each entry of the network server's allow list must be an IP address or "
            "a subnet such as 192.168.1.0/24.",
            OptionsPage::Comms);

    // Frequencies and steps are stored before the checks, because CheckErrors reads them from the
    // record.
    s.exFreq = f.exceptOn;
    s.exFreq1 = TextToFloat(f.fromText);
    s.exFreq2 = TextToFloat(f.toText);
    s.hStep = TextToFloat(f.hfStepText);
    s.vStep = TextToFloat(f.vhfStepText);

    in.modeIndex = f.modeIndex;
    in.typeIndex = f.typeIndex;
    in.delayIndex = f.delayIndex;
    in.scanString = MakeScanString(f.banks, s.radio);
    error = CheckErrors(s, in);
    if (error) return error;

    // The dereference holds because CheckErrors refuses a missing offset.
    s.time = *in.offset;
    s.txPace = in.txPace;
    s.rxPace = in.rxPace;
    s.log = f.log;
    s.scanMode = f.modeIndex + 1;
    s.scanType = f.typeIndex + 1;
    s.scanDelay = f.delayIndex + 1;
    // When no bank is checked, kNoScanList is stored instead of an empty SCANLIST;
    // RebuildScanBanks then runs on the new list.
    s.scanList = in.scanString.isEmpty() ? QString::fromLatin1(kNoScanList) : in.scanString;
    RebuildScanBanks(s);
    // The modulo keeps any index in range. A -1 index converted to size_t has a remainder of 15
    // when divided by 16, which selects the last colour; a -1 scale index gives index 3 in the
    // same way, which is 200 percent.
    s.high = kMarkColors[std::size_t(f.highIndex) % kMarkColors.size()];
    s.mark = kMarkColors[std::size_t(f.markIndex) % kMarkColors.size()];
    s.hints = f.hints ? 1 : 0;
    s.liveMeter = f.liveMeter ? 1 : 0;
    s.panelScale = kPanelScales[std::size_t(f.scaleIndex) % std::size(kPanelScales)];
    s.rigctl.enabled = f.rigctlEnabled;
    s.rigctl.address = f.rigctlAddress.trimmed();
    s.rigctl.port = rigctlPort;
    s.rigctl.allow = f.rigctlAllow.simplified();
    // A day count outside the limits is pulled to the nearest limit.
    s.signalDays = std::clamp(f.signalDays, kSignalDaysMin, kSignalDaysMax);
    return std::nullopt;
}

}  // namespace

std::optional<OptionsError> TakeOk(const OptionsForm& f, Settings& s) {
    // A refused OK leaves the record as it was, so that Cancel checks and keeps the settings
    // from before it.
    Settings taken = s;
    if (std::optional<OptionsError> error = AssignOk(f, taken)) return error;
    s = std::move(taken);
    return std::nullopt;
}

Result WriteOk(const OptionsForm& f, const Settings& s, Profile& profile) {
    Result written = WriteOptionsOk(profile, s);
    // &= carries on past a failed write, so every key is attempted and the result fails if any
    // write did.
    written &= WriteDisplayExtras(profile, s);
    written &= WriteRigctlSection(profile, s.rigctl);
    // A blank device path leaves the port's device entry unwritten.
    if (!f.device.trimmed().isEmpty()) written &= WriteDevicePath(profile, s.port, f.device);
    if (written) return {};
    return Result::Failure(QString::fromLatin1(kSettingsFileName),
                           QStringLiteral("The settings could not all be written to %1.")
                               .arg(QLatin1String(kSettingsFileName)));
}

}  // namespace orvane
