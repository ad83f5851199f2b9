/*
 * Maps the program's settings record to the keys of the settings file and back. LoadSettings
 * resets the record to its built-in values, reads the OPTIONS keys through the local Read helpers
 * when the file exists, and always finishes by rebuilding the scan bank table from scanList. The
 * scan bank table follows scanList only through RebuildScanBanks, so a later change to scanList or
 * the radio needs that call again. The LOG, TIMERS and window position keys are read by their own
 * functions, not by the loader. Each writer chains its writes with &= into one Result, so every
 * key is attempted even after an earlier one fails, and the writers group keys by the dialog or
 * event that saves them.
 */
#include "settings/settings.h"

#include "platform/profile.h"
#include "settings/profile_keys.h"

#include <algorithm>

namespace orvane {

namespace {

// Room for the longest SCANLIST the Options dialog writes: 44 banks of two digits.
constexpr int kScanListSize = 89;
// File names are full paths, which on this system often run past 88 characters; a cut path
// would name another file, so they get the room of any other string.
constexpr int kFileNameSize = 256;
constexpr int kLogTextSize = 256;  // at most 255 characters read
// Column width passed to WriteOption for XPOS and YPOS; the edges are held at 0 or more before
// they are written.
constexpr int kPositionWidth = 4;
constexpr char kRigctlSection[] = "RIGCTL";
constexpr int kRigctlTextSize = 256;
// Five columns hold the largest port, 65535 (kRigctlPortMax).
constexpr int kRigctlPortWidth = 5;

// Every OPTIONS reader goes through these wrappers so the section is named in one place; def is
// passed on as the value for a missing key.
int ReadOption(const Profile& profile, const char* key, int def) {
    return ReadShortKey(profile, kOptionsSection, key, def);
}

// The default is given as text, the form ReadFloatKey takes, for example "20.0" for TIME.
double ReadFloatOption(const Profile& profile, const char* key, const char* def) {
    return ReadFloatKey(profile, kOptionsSection, key, QLatin1String(def));
}

QString ReadStringOption(const Profile& profile, const char* key, const char* def, int size) {
    return profile.readString(kOptionsSection, key, QLatin1String(def), size);
}

// A file key in the Windows form, ".\ORVSET.LOG" for a file in the program's folder, names that
// file here as "./ORVSET.LOG": a backslash is no separator on this system.
QString ReadFileOption(const Profile& profile, const char* key, const char* def, int size) {
    QString path = ReadStringOption(profile, key, def, size);
    // Only the leading pair is changed; backslashes later in the path stay, so ".\LOGS\A.LOG"
    // becomes "./LOGS\A.LOG".
    if (path.startsWith(QLatin1String(".\\"))) path.replace(0, 2, QStringLiteral("./"));
    return path;
}

Result WriteOption(Profile& profile, const char* key, int value, int width) {
    return WriteIntKey(profile, kOptionsSection, key, value, width);
}

Result WriteFloatOption(Profile& profile, const char* key, double value, int width, int decimals) {
    return WriteFloatKey(profile, kOptionsSection, key, value, width, decimals);
}

bool IsDecimalDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number of the bank a digit pair names ("0" and a digit name that digit's bank), or -1.
int BankNumber(QChar first, QChar second) {
    if (!IsDecimalDigit(first) || !IsDecimalDigit(second)) return -1;
    // Example: '4' and '2' give 42; with the '0' prefix a single '7' gives 7.
    return (first.unicode() - '0') * 10 + (second.unicode() - '0');
}

}  // namespace

void LoadSettings(const Profile& profile, Settings& settings) {
    // Resetting first means no value from an earlier load survives, and without a file every field
    // keeps its built-in value.
    settings = Settings{};
    // A missing key takes the default given below, which need not match the record's built-in
    // value: SCANDELAY reads 3 and BASEADDR 1016 when the file exists without them, but both stay
    // 0 when there is no file.
    if (profile.exists()) {
        Settings& s = settings;
        s.time = ReadFloatOption(profile, "TIME", "20.0");
        s.local = ReadOption(profile, "LOCAL", 2);
        s.radio = ModelFromRadioCode(ReadOption(profile, "RADIO", 0));
        s.antenna = ReadOption(profile, "ANTENNA", 1);
        s.port = ReadOption(profile, "PORT", 1);
        s.baseAddr = ReadWordKey(profile, kOptionsSection, "BASEADDR", 1016);
        s.winBuffer = ReadOption(profile, "WINBUFFER", 0);
        s.txPace = ReadOption(profile, "TXPACE", 0);
        s.rxPace = ReadOption(profile, "RXPACE", 75);
        s.scanMode = ReadOption(profile, "SCANMODE", 0);
        s.scanType = ReadOption(profile, "SCANTYPE", 0);
        s.scanDelay = ReadOption(profile, "SCANDELAY", 3);
        s.scanList = ReadStringOption(profile, "SCANLIST", kNoScanList, kScanListSize);
        s.memFile = ReadFileOption(profile, "MEMFILE", kUntitled, kFileNameSize);
        s.logFile = ReadFileOption(profile, "LOGFILE", "./ORVSET.LOG", kFileNameSize);
        s.logForm = ReadFileOption(profile, "LOGFORM", kUntitled, kFileNameSize);
        s.rptForm = ReadFileOption(profile, "RPTFORM", kUntitled, kFileNameSize);
        s.trace = ReadFileOption(profile, "TRACE", "", kFileNameSize);
        s.mark = ReadLongKey(profile, kOptionsSection, "MARK", QStringLiteral("8388608"));
        s.high = ReadLongKey(profile, kOptionsSection, "HIGH", QStringLiteral("16776960"));
        s.timer = ReadOption(profile, "TIMER", 0);
        s.clock = ReadOption(profile, "CLOCK", 2);
        s.hints = ReadOption(profile, "HINTS", 1);
        // Only a stored 1 turns the extra frequencies on; 0, 2 or a missing key leave them off.
        s.exFreq = ReadOption(profile, "EXFREQ", 0) == 1;
        s.exFreq1 = ReadFloatOption(profile, "EXFREQ1", "0.0");
        s.exFreq2 = ReadFloatOption(profile, "EXFREQ2", "0.0");
        s.hStep = ReadFloatOption(profile, "HSTEP", "0.01");
        s.vStep = ReadFloatOption(profile, "VSTEP", "0.1");
        s.liveMeter = ReadOption(profile, "LIVEMETER", -1);
        // An unlisted scale such as 110 becomes 100.
        s.panelScale = ValidPanelScale(ReadOption(profile, "SCALE", 100));
        s.rigctl = ReadRigctlSection(profile);
        // Held to the dialog's range: a stored 0 reads as 1 and 400 as 366.
        s.signalDays = std::clamp(ReadOption(profile, "SIGNALDAYS", kSignalDaysDefault),
                                  kSignalDaysMin, kSignalDaysMax);
    }
    // Outside the if, so the table always matches scanList; with no file, scanList is "empty" and
    // every bank is cleared.
    RebuildScanBanks(settings);
}

ScanBanks ScanBanksFromList(const QString& scanList, ReceiverModel model) {
    ScanBanks banks{};
    // The "empty" marker selects nothing and is never parsed as digits.
    if (scanList == QLatin1String(kNoScanList)) return banks;
    const ReceiverTraits& traits = Traits(model);
    const int step = traits.scanBankDigits;
    // The smaller of the model's bank count and the table size, less one, so a model with more
    // banks cannot index past the 44 flags.
    const int lastBank = std::min(traits.scanBankCount, kScanBankCount) - 1;
    // The text is read in whole steps and a shorter trailing part is dropped: with two digits per
    // bank, "03125" selects banks 3 and 12 and ignores the final "5".
    for (qsizetype i = 0; i + step <= scanList.size(); i += step) {
        const int bank = step == 1 ? BankNumber(QLatin1Char('0'), scanList[i])
                                   : BankNumber(scanList[i], scanList[i + 1]);
        // A pair holding a non-digit (-1) or a number past the model's last bank is skipped; a
        // repeated bank just sets its flag again.
        if (bank >= 0 && bank <= lastBank) banks[bank] = true;
    }
    return banks;
}

void RebuildScanBanks(Settings& settings) {
    settings.scanBanks = ScanBanksFromList(settings.scanList, settings.radio);
}

LogDetails ReadLogSection(const Profile& profile) {
    auto read = [&](const char* key, const char* def = "") {
        return profile.readString(kLogSection, key, QLatin1String(def), kLogTextSize);
    };
    LogDetails log;
    log.dxer = read("DXER");
    log.addr1 = read("ADDR1");
    log.addr2 = read("ADDR2");
    log.rcvr = read("RCVR", "Drake R8");
    log.antenna = read("ANTENNA");
    log.condx = read("CONDX");
    return log;
}

Result WriteLogSection(Profile& profile, const LogDetails& log) {
    // Each key is written even when an earlier one failed; the Result collects every outcome.
    Result written = profile.writeString(kLogSection, "DXER", log.dxer);
    written &= profile.writeString(kLogSection, "ADDR1", log.addr1);
    written &= profile.writeString(kLogSection, "ADDR2", log.addr2);
    written &= profile.writeString(kLogSection, "RCVR", log.rcvr);
    written &= profile.writeString(kLogSection, "ANTENNA", log.antenna);
    written &= profile.writeString(kLogSection, "CONDX", log.condx);
    return written;
}

RigctlSettings ReadRigctlSection(const Profile& profile) {
    const QString section = QString::fromLatin1(kRigctlSection);
    RigctlSettings r;
    // Only a stored 1 enables the server; 0, 2 or a missing key leave it off.
    r.enabled = profile.readInt(section, QStringLiteral("ENABLED"), 0) == 1;
    // The built-in address is the default, and spaces around a stored address are removed.
    r.address = profile.readString(section, QStringLiteral("ADDRESS"), r.address, kRigctlTextSize)
                    .trimmed();
    // The built-in port is also the default here, so a missing key, 0 or 70000 all leave 4532.
    const int port = profile.readInt(section, QStringLiteral("PORT"), r.port);
    // A port outside the range falls back to rigctld's own.
    if (port >= 1 && port <= kRigctlPortMax) r.port = port;
    r.allow = profile.readString(section, QStringLiteral("ALLOW"), QString(), kRigctlTextSize);
    return r;
}

Result WriteRigctlSection(Profile& profile, const RigctlSettings& r) {
    const QString section = QString::fromLatin1(kRigctlSection);
    // ENABLED is written as 1 or 0, matching the reader's test for 1.
    Result written = WriteIntKey(profile, section, QStringLiteral("ENABLED"), r.enabled ? 1 : 0, 1);
    written &= profile.writeString(section, QStringLiteral("ADDRESS"), r.address);
    written &= WriteIntKey(profile, section, QStringLiteral("PORT"), r.port, kRigctlPortWidth);
    written &= profile.writeString(section, QStringLiteral("ALLOW"), r.allow);
    return written;
}

Result WriteOptionsBlock(Profile& profile, const Settings& s) {
    Result written = WriteFloatOption(profile, "TIME", s.time, 6, 2);
    written &= WriteOption(profile, "LOCAL", s.local, 1);
    // The model is stored as its radio code, the number ModelFromRadioCode turns back into a model
    // on load.
    written &= WriteOption(profile, "RADIO", RadioCodeOf(s.radio), 1);
    written &= WriteOption(profile, "ANTENNA", s.antenna, 1);
    written &= WriteOption(profile, "PORT", s.port, 1);
    written &= WriteOption(profile, "BASEADDR", s.baseAddr, 4);
    written &= WriteOption(profile, "WINBUFFER", s.winBuffer, 1);
    written &= WriteOption(profile, "TXPACE", s.txPace, 3);
    written &= WriteOption(profile, "RXPACE", s.rxPace, 4);
    written &= WriteLongKey(profile, kOptionsSection, "MARK", s.mark);
    written &= WriteLongKey(profile, kOptionsSection, "HIGH", s.high);
    written &= WriteOption(profile, "HINTS", s.hints, 1);
    return written;
}

Result WriteOptionsOk(Profile& profile, const Settings& s) {
    Result written = WriteOption(profile, "EXFREQ", s.exFreq ? 1 : 0, 1);
    written &= WriteFloatOption(profile, "EXFREQ1", s.exFreq1, 9, 2);
    written &= WriteFloatOption(profile, "EXFREQ2", s.exFreq2, 9, 2);
    written &= WriteFloatOption(profile, "HSTEP", s.hStep, 4, 2);
    written &= WriteFloatOption(profile, "VSTEP", s.vStep, 4, 1);
    written &= WriteLogSection(profile, s.log);
    written &= WriteOption(profile, "SCANMODE", s.scanMode, 1);
    written &= WriteOption(profile, "SCANTYPE", s.scanType, 1);
    written &= WriteOption(profile, "SCANDELAY", s.scanDelay, 1);
    // SCANLIST is written as held; scanBanks is not stored and is rebuilt from this text on load.
    written &= profile.writeString(kOptionsSection, "SCANLIST", s.scanList);
    written &= WriteOptionsBlock(profile, s);
    return written;
}

bool LiveMeterOn(const Settings& settings) {
    // 0 and 1 are explicit choices; any other value, such as the unset -1, leaves it to the model,
    // so only the R8A reads the meter by default.
    if (settings.liveMeter == 0 || settings.liveMeter == 1) return settings.liveMeter == 1;
    return settings.radio == ReceiverModel::R8A;
}

int ValidPanelScale(int percent) {
    // Any percent that is not exactly one of the four, such as 110 or 0, falls back to 100.
    for (int scale : {100, 125, 150, 200})
        if (percent == scale) return scale;
    return 100;
}

int ReadPanelScale(const Profile& profile) {
    // Reads this one key, so the scale is known without loading the full settings; without a file,
    // 100 is returned and nothing is read.
    return profile.exists() ? ValidPanelScale(ReadOption(profile, "SCALE", 100)) : 100;
}

Result WriteDisplayExtras(Profile& profile, const Settings& s) {
    Result written = WriteOption(profile, "LIVEMETER", s.liveMeter, 1);
    // Values are held to their valid forms on write as well, so a record that never went through
    // the loader still writes a scale and day count the reader accepts.
    written &= WriteOption(profile, "SCALE", ValidPanelScale(s.panelScale), 3);
    written &= WriteOption(profile, "SIGNALDAYS",
                           std::clamp(s.signalDays, kSignalDaysMin, kSignalDaysMax), 1);
    return written;
}

Result WriteMemFile(Profile& profile, const Settings& settings) {
    return profile.writeString(kOptionsSection, "MEMFILE", settings.memFile);
}

Result WriteLogFile(Profile& profile, const Settings& settings) {
    return profile.writeString(kOptionsSection, "LOGFILE", settings.logFile);
}

Result WriteLogForm(Profile& profile, const Settings& settings) {
    return profile.writeString(kOptionsSection, "LOGFORM", settings.logForm);
}

Result WriteRptForm(Profile& profile, const Settings& settings) {
    return profile.writeString(kOptionsSection, "RPTFORM", settings.rptForm);
}

QPoint ReadWindowPosition(const Profile& profile) {
    if (!profile.exists()) return {0, 0};
    return {ReadOption(profile, "XPOS", 0), ReadOption(profile, "YPOS", 0)};
}

Result WriteWindowPosition(Profile& profile, QPoint topLeft, bool minimised) {
    // A minimised window's coordinates are not written, so the last saved position stands; the
    // default Result is returned.
    if (minimised) return {};
    // A window partly off the left or top edge, such as one at (-8, -8), is saved at 0, 0.
    Result written = WriteOption(profile, "XPOS", std::max(topLeft.x(), 0), kPositionWidth);
    written &= WriteOption(profile, "YPOS", std::max(topLeft.y(), 0), kPositionWidth);
    return written;
}

Result WriteShutdownSettings(Profile& profile, const Settings& settings,
                             const MainWindowPlacement& placement, const PanelList& steps,
                             const PanelList& offsets) {
    // The step and offset lists come from the caller, not the record; only the timers and the
    // TIMER and CLOCK modes are taken from settings.
    Result written = WriteWindowPosition(profile, placement.topLeft, placement.minimised);
    written &= SaveStepList(profile, steps);
    written &= SaveOffsetList(profile, offsets);
    written &= SaveTimers(profile, settings.timers);
    written &= WriteOption(profile, "TIMER", settings.timer, 1);
    written &= WriteOption(profile, "CLOCK", settings.clock, 1);
    return written;
}

qint32 ReadDatabaseStamp(const Profile& profile) {
    // A missing FD reads as 0.
    return ReadLongKey(profile, kDatabaseSection, "FD", QStringLiteral("0"));
}

Result WriteDatabaseStamp(Profile& profile, qint32 stamp) {
    return WriteLongKey(profile, kDatabaseSection, "FD", stamp);
}

}  // namespace orvane
