#pragma once

#include "settings/signal_days.h"

#include "platform/result.h"
#include "receiver/link_settings.h"
#include "receiver/receiver_model.h"
#include "settings/panel_lists.h"
#include "settings/timers.h"

#include <QPoint>
#include <QString>

#include <array>

namespace orvane {

class Profile;

// The settings file, addressed relative to the current directory.
inline constexpr char kSettingsFileName[] = "ORVSET.INI";

inline constexpr int kScanBankCount = 44;
// One flag per memory bank 0..43: selected for memory scanning.
using ScanBanks = std::array<bool, kScanBankCount>;
// The SCANLIST text that selects no bank.
inline constexpr char kNoScanList[] = "empty";
// The file-name settings' text for "no file".
inline constexpr char kUntitled[] = "<Untitled>";

// The listener's details printed on logs and reports (section LOG).
struct LogDetails {
    QString dxer;
    QString addr1;
    QString addr2;
    QString rcvr;
    QString antenna;
    QString condx;
    bool operator==(const LogDetails&) const = default;
};

// The network server that shares the receiver with Hamlib's clients (section RIGCTL).
struct RigctlSettings {
    bool enabled = false;                           // ENABLED 0/1: off by default
    QString address = QStringLiteral("127.0.0.1");  // ADDRESS: the loopback interface only
    int port = 4532;                                // PORT: rigctld's own port
    QString allow;  // ALLOW: other computers let in when ADDRESS is not a loopback address
    bool operator==(const RigctlSettings&) const = default;
};
inline constexpr int kRigctlPortMax = 65535;

// The program-wide settings record: one field per key of the OPTIONS section, with the
// built-in values that stand when the settings file does not exist, plus the timers, the
// listener's details and the scan bank table derived from scanList. The keys the serial link and
// the receiver's commands read (TIME, RADIO, ANTENNA, PORT, WINBUFFER, TXPACE, RXPACE, CLOCK,
// EXFREQ, EXFREQ1, EXFREQ2) are its LinkSettings part.
struct Settings : LinkSettings {
    int local = 2;      // 1 = 12-hour, 2 = 24-hour local time display
    int baseAddr = 0;   // UART base address (BASEADDR)
    int scanMode = 0;   // 1 Mem, 2 List, 3 A-B, 4 Freq; 0 = none
    int scanType = 0;   // 1 Seek, 2 Time, 3 Carr; 0 = none
    int scanDelay = 0;  // 1-based index into the delay list; 0 = none
    QString scanList = QString::fromLatin1(kNoScanList);
    QString memFile = QString::fromLatin1(kUntitled);
    QString logFile = QStringLiteral("./ORVSET.LOG");
    QString logForm = QString::fromLatin1(kUntitled);
    QString rptForm = QString::fromLatin1(kUntitled);
    qint32 mark = 8388608;   // marked station text colour (navy)
    qint32 high = 16776960;  // marked station text colour when selected (aqua)
    int timer = 0;           // timer mode on (1) or off (0)
    int hints = 1;           // 1 = show help hints
    double hStep = 0.01;     // small tuning steps, kHz
    double vStep = 0.1;
    int liveMeter = -1;    // LIVEMETER: read the meter every 500 ms; -1 = not set (on for R8A)
    int panelScale = 100;  // SCALE: size of the main window in percent
    int signalDays = kSignalDaysDefault;  // SIGNALDAYS: days of signal history files kept
    QString trace;  // TRACE: file for the serial link trace; empty = no trace (never written)
    int xPos = 0;   // main window position; read with ReadWindowPosition, not by the loader
    int yPos = 0;

    LogDetails log;         // section LOG; read with ReadLogSection
    TimerList timers{};     // section TIMERS; read with LoadTimers
    ScanBanks scanBanks{};  // rebuilt from scanList
    RigctlSettings rigctl;  // section RIGCTL
};

// Fills the record: the built-in values, then, when the file exists, the OPTIONS keys (each
// with its own default for a missing key), then the scan bank table.
void LoadSettings(const Profile& profile, Settings& settings);

// The banks that scanList selects: one digit per bank for the R8 (banks 0..9), two digits per
// bank otherwise (0..43). Characters that do not form a bank number of the model select nothing.
ScanBanks ScanBanksFromList(const QString& scanList, ReceiverModel model);
void RebuildScanBanks(Settings& settings);

// Section LOG: the six strings; a missing RCVR reads "Drake R8", other missing keys empty.
LogDetails ReadLogSection(const Profile& profile);
Result WriteLogSection(Profile& profile, const LogDetails& log);

// Section RIGCTL: ENABLED, ADDRESS, PORT and ALLOW, each with its default when missing.
RigctlSettings ReadRigctlSection(const Profile& profile);
Result WriteRigctlSection(Profile& profile, const RigctlSettings& rigctl);

// TIME, LOCAL, RADIO, ANTENNA, PORT, BASEADDR, WINBUFFER, TXPACE, RXPACE, MARK, HIGH, HINTS.
Result WriteOptionsBlock(Profile& profile, const Settings& settings);
// What the Options dialog's OK writes, in its order: EXFREQ .. VSTEP, the LOG section,
// SCANMODE .. SCANLIST, then the options block.
Result WriteOptionsOk(Profile& profile, const Settings& settings);

// Whether the meter is read while the link is idle: LIVEMETER, or for the R8A when it is unset.
bool LiveMeterOn(const Settings& settings);
// A panel scale held to one of 100, 125, 150, 200 percent.
int ValidPanelScale(int percent);
// SCALE of the settings file (100 when the file or the key is missing), read before any window.
int ReadPanelScale(const Profile& profile);
// LIVEMETER and SCALE, written by the Options dialog's OK after the classic keys.
Result WriteDisplayExtras(Profile& profile, const Settings& settings);

// The single keys written when their file is chosen or saved.
Result WriteMemFile(Profile& profile, const Settings& settings);
Result WriteLogFile(Profile& profile, const Settings& settings);
Result WriteLogForm(Profile& profile, const Settings& settings);
Result WriteRptForm(Profile& profile, const Settings& settings);

// The main window's saved position: XPOS and YPOS when the file exists, else 0, 0.
QPoint ReadWindowPosition(const Profile& profile);
// Saves the position unless the window is minimised; a negative edge is saved as 0.
Result WriteWindowPosition(Profile& profile, QPoint topLeft, bool minimised);

// The main window as it closes.
struct MainWindowPlacement {
    QPoint topLeft;
    bool minimised = false;
};
// What the main window writes when it is destroyed, in this order: XPOS and YPOS (unless
// minimised), the STEPSIZE and OFFSET sections, the TIMERS section, TIMER, CLOCK.
Result WriteShutdownSettings(Profile& profile, const Settings& settings,
                             const MainWindowPlacement& placement, const PanelList& steps,
                             const PanelList& offsets);

// DATABASE FD: the packed date and time of the last schedule text dump.
qint32 ReadDatabaseStamp(const Profile& profile);
Result WriteDatabaseStamp(Profile& profile, qint32 stamp);

}  // namespace orvane
