#pragma once

#include "receiver/panel_refresh.h"

#include <QtGlobal>

namespace orvane {

// The main window's command entry: child windows and the receiver layer ask it to act by
// command number (1964 refreshes the panel, 1220 passes a key to the keypad, ...). The call
// runs the action at once, before it returns. The receiver's refresh request is command 1964.
class CommandBus : public PanelRefresh {
public:
    virtual void Command(int number, qint64 param) = 0;
    void RefreshPanel() override;
};

// The main window's command numbers: what other windows (and other programs, for
// UpdateAll and UpdateWhatWindow) ask it to do.
namespace Cmd {
inline constexpr int RightCursor = 1216;   // step up
inline constexpr int LeftCursor = 1217;    // step down
inline constexpr int CLeftCursor = 1218;   // small step down
inline constexpr int CRightCursor = 1219;  // small step up
inline constexpr int KeypadKey = 1220;     // SetTuner; the key character in the low byte
inline constexpr int VfoButton = 1345;
inline constexpr int TuningChannelInsert = 1456;
inline constexpr int DropFreqInsert = 1457;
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
inline constexpr int CloseWindowsOff = 1694;  // the last counted child window closed
inline constexpr int MemoryNew = 1729;
inline constexpr int MemoryOpen = 1734;
inline constexpr int MemorySave = 1744;
inline constexpr int MemorySaveAs = 1749;
inline constexpr int MemoryPrint = 1751;
inline constexpr int MemoryCapture = 1754;
inline constexpr int MemoryTitle = 1774;
inline constexpr int MemoryFill = 1784;
inline constexpr int Refresh = 1964;           // UpdateDisplay
inline constexpr int UpdateAll = 2005;         // reload the database (any sender)
inline constexpr int UpdateWhatWindow = 2006;  // refill the current station list (any sender)
inline constexpr int SyncWindows = 2007;       // the parameter is a SyncType
}  // namespace Cmd

inline void CommandBus::RefreshPanel() {
    Command(Cmd::Refresh, 0);
}

// The parameter of Cmd::SyncWindows: the window whose change the others follow.
namespace SyncType {
inline constexpr int MainWindow = 0;
inline constexpr int Find = 1;
inline constexpr int FullSchedule = 2;
inline constexpr int WhoElse = 3;
inline constexpr int SwbcList = 4;
inline constexpr int UtilityList = 5;
inline constexpr int BroadcastCbList = 6;
}  // namespace SyncType

// The child windows the main window opens and places (the type numbers of the placement
// rules: where each opens and whether it is cascaded).
enum class WindowType : int {
    SwbcList = 1,         // below, cascaded
    Find = 2,             // right of the main window, not cascaded
    FullSchedule = 3,     // below, cascaded
    WhoElse = 4,          // below, cascaded
    BandPlan = 5,         // right of and below, not cascaded
    LogDisplay = 6,       // below, cascaded
    DxPrograms = 7,       // below, cascaded
    MemoryList = 8,       // below, cascaded
    UtilityList = 9,      // below, cascaded
    BroadcastCbList = 10  // below, cascaded
};

}  // namespace orvane
