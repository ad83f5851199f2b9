#pragma once

#include "receiver/panel_refresh.h"

#include <QtGlobal>

namespace orvane {

// The main window's command numbers: what other windows (and other programs, for
// UpdateAll and UpdateWhatWindow) ask it to do.
namespace Cmd {
inline constexpr int RightCursor = 1216;   // step up
inline constexpr int LeftCursor = 1217;    // step down
inline constexpr int CLeftCursor = 1218;   // small step down
inline constexpr int CRightCursor = 1219;  // small step up
inline constexpr int KeypadKey = 1220;     // SetTuner; the key character in the low byte
inline constexpr int VfoButton = 1345;
inline constexpr int FindFrequencies = 1559;  // a station's frequencies on the air now
inline constexpr int FullSchedule = 1560;     // a station's full schedule
inline constexpr int FrequencyUsage = 1561;   // every frequency a station uses
inline constexpr int LogOpen = 1634;
inline constexpr int LogEntry = 1644;
inline constexpr int LogPrint = 1659;
inline constexpr int LogExportAll = 1667;
inline constexpr int LogExportSelected = 1668;
inline constexpr int LogReport = 1669;
inline constexpr int LoggingParameters = 1674;
inline constexpr int CloseWindowsOff = 1694;   // the last counted child window closed
inline constexpr int Refresh = 1964;           // UpdateDisplay
inline constexpr int UpdateAll = 2005;         // reload the database (any sender)
inline constexpr int UpdateWhatWindow = 2006;  // refill the current station list (any sender)
inline constexpr int SyncWindows = 2007;       // the parameter is a SyncType
}  // namespace Cmd

// The window whose change the other windows follow (the parameter of Cmd::SyncWindows).
enum class SyncType : int {
    MainWindow = 0,
    Find = 1,
    FullSchedule = 2,
    WhoElse = 3,
    SwbcList = 4,
    UtilityList = 5,
    BroadcastCbList = 6
};

// The main window's command entry. Other programs (over the local socket) and the child
// windows' menu commands ask it to act by command number; callers in this program use the
// typed calls where a parameter carries meaning. Every call runs the action at once, before it
// returns. The typed calls send their numbered command unless the main window takes them
// itself.
class CommandBus : public PanelRefresh {
public:
    virtual void Command(int number, qint64 param) = 0;

    // Reads the receiver's status and shows it on the panel (the receiver layer asks for it
    // through PanelRefresh).
    void RefreshPanel() override { Command(Cmd::Refresh, 0); }
    // A key for the panel's keypad entry, as if typed on the panel: a digit, '.', Backspace
    // or Enter.
    virtual void KeypadKey(char key) { Command(Cmd::KeypadKey, static_cast<unsigned char>(key)); }
    // Tunes one step up or down, by the small step when smallStep is set.
    virtual void StepTuning(bool up, bool smallStep) {
        Command(smallStep ? (up ? Cmd::CRightCursor : Cmd::CLeftCursor)
                          : (up ? Cmd::RightCursor : Cmd::LeftCursor),
                0);
    }
    // The query windows follow a change made in the window from.
    virtual void SyncWindows(SyncType from) { Command(Cmd::SyncWindows, static_cast<int>(from)); }
};

// The child windows the main window opens and places (the type numbers of the placement
// rules: where each opens and whether it is cascaded).
enum class WindowType : int {
    SwbcList = 1,           // below, cascaded
    Find = 2,               // right of the main window, not cascaded
    FullSchedule = 3,       // below, cascaded
    WhoElse = 4,            // below, cascaded
    BandPlan = 5,           // right of and below, not cascaded
    LogDisplay = 6,         // below, cascaded
    DxPrograms = 7,         // below, cascaded
    MemoryList = 8,         // below, cascaded
    UtilityList = 9,        // below, cascaded
    BroadcastCbList = 10,   // below, cascaded
    SignalHistory = 11,     // below, cascaded
    BandScan = 12,          // below, cascaded
    RecordingSchedule = 13  // below, cascaded
};

}  // namespace orvane
