#pragma once

#include "platform/result.h"
#include "settings/settings.h"

#include <QString>

#include <array>
#include <optional>

namespace orvane {

class Profile;

// The pages of the Options dialog, in tab order.
enum class OptionsPage { Comms = 0, Time, Timers, Radio, Scan, Log, Display, General };
inline constexpr int kOptionsPageCount = 8;

// The scan delays of the delay list, milliseconds (SCANDELAY is a 1-based index into it).
inline constexpr std::array<int, 10> kScanDelays = {10,  20,   50,   100,  200,
                                                    500, 1000, 2000, 5000, 10000};
// The delay of a SCANDELAY index, or the third entry for an index outside the list.
int ScanDelayMs(int scanDelay);

// The standard UART address of a port 1..4 (COM1 0x3F8 .. COM4 0x2E8), 0 for any other.
int StandardPortAddress(int port);

// The 16 marking colours of the colour grid (Windows RGB values, red in the low byte).
inline constexpr std::array<qint32, 16> kMarkColors = {
    0,       128, 32768, 32896, 8388608,  8388736,  8421376,  12632256,
    8421504, 255, 65280, 65535, 16711680, 16711935, 16776960, 16777215};
// The first grid index holding the colour; 0 when none does.
int FindColorIndex(qint32 color);

// The extra settings of this program that the classic keys do not hold.
inline constexpr int kPanelScales[] = {100, 125, 150, 200};

// What the dialog's controls hold: one field per control that OK reads. Selections are
// 0-based; -1 = nothing selected.
struct OptionsForm {
    // Comms
    int port = -1;    // RxPort
    int method = -1;  // CommsMethod: 0 Direct, 1 Windows
    QString ioText;   // IOEdit, four hexadecimal digits
    QString charText;
    QString lineText;
    QString device;  // the device behind the chosen port ([PORTS])
    // The network server for Hamlib's clients ([RIGCTL]); the dialog tells whether the address
    // and the allow list's entries are addresses, which takes the network library.
    bool rigctlEnabled = false;
    QString rigctlAddress = RigctlSettings{}.address;
    QString rigctlPortText = QString::number(RigctlSettings{}.port);
    QString rigctlAllow;
    bool rigctlAddressValid = true;
    bool rigctlAllowValid = true;
    // Time
    bool negative = false;  // TimeOffset on "-"
    int hourIndex = -1;     // "00".."12"
    int minuteIndex = -1;   // "00", "15", "30", "45"
    int localIndex = 1;     // 0 = 12:59, 1 = 23:59
    // Radio
    int radioIndex = -1;
    int antennaIndex = -1;
    QString hfStepText;
    QString vhfStepText;
    bool exceptOn = false;
    QString fromText;
    QString toText;
    // Scan
    int modeIndex = -1;  // Mem, List, A-B, Freq
    int typeIndex = -1;  // Seek, Time, Carr
    int delayIndex = -1;
    ScanBanks banks{};
    // Log
    LogDetails log;
    // Display (beyond the classic options)
    bool liveMeter = false;
    int scaleIndex = 0;                   // into kPanelScales
    int signalDays = kSignalDaysDefault;  // days of signal history kept
    // General
    int markIndex = 0;  // the grid's background selection (MARK)
    int highIndex = 0;  // its foreground selection (HIGH)
    bool hints = true;
};

// The controls as FormShow fills them from the settings record (Log page from the file when it
// exists, else empty with the receiver's name). May set a missing BASEADDR to the standard
// address of the chosen port, as showing the dialog does.
OptionsForm FormFromSettings(Settings& settings, const Profile& profile);

// The UT offset the Time page selects, or nothing while an hour or minute is not chosen.
std::optional<double> OffsetFromForm(const OptionsForm& form);
// The Time page's selections for an offset (none for the value 20.0, "not set").
void ShowOffset(double time, OptionsForm& form);

// BASEADDR from the I/O address text: its first four characters (after trimming) as four
// hexadecimal digits; 0 for text that is not that.
int AddressFromText(const QString& text);
QString AddressText(int baseAddr);

// SCANLIST of the checked banks: one digit per bank 0-9 for the R8, two digits per bank 0-43
// otherwise, ascending. Empty when no usable bank is checked.
QString MakeScanString(const ScanBanks& banks, ReceiverModel model);

// A timer time as the Timers page stores it: the first four characters of the trimmed text.
// Four digits HHMM from 0000 to 2359 and blank text are valid.
QString TimerTimeFromText(const QString& text);
bool ValidTimerTime(const QString& time);

// One check that failed: its message and the page to show.
struct OptionsError {
    QString message;
    OptionsPage page = OptionsPage::Comms;
    bool operator==(const OptionsError&) const = default;
};

// What the checks look at besides the settings record.
struct CheckInputs {
    int txPace = 0;                // candidate character pacing
    int rxPace = 0;                // candidate line pacing
    std::optional<double> offset;  // candidate UT offset (none: hour or minute not chosen)
    int modeIndex = -1;
    int typeIndex = -1;
    int delayIndex = -1;
    QString scanString;  // MakeScanString of the checked banks
};

// The first failing check in the dialog's order, or nothing when all pass.
std::optional<OptionsError> CheckErrors(const Settings& settings, const CheckInputs& inputs);
// The checks Cancel runs: on the record as the last OK and the immediate controls left it.
std::optional<OptionsError> CancelCheck(const Settings& settings);

// OK's checks: takes the controls into the record and checks them; the first check that failed
// (or an integer field that held other text), if any. On an error the record is left as it
// was.
std::optional<OptionsError> TakeOk(const OptionsForm& form, Settings& settings);

// OK's write once its checks passed: the Options keys, then LIVEMETER, SCALE and the port's
// device, to the profile. Every key is tried; a failure names the settings file.
Result WriteOk(const OptionsForm& form, const Settings& settings, Profile& profile);

// The receiver model code of the RADIO setting and the radio group index.
int RadioIndexOf(const Settings& settings);
void SetRadioFromIndex(Settings& settings, int index);

}  // namespace orvane
