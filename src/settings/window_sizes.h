#pragma once

#include "platform/result.h"

#include <QString>

namespace orvane {

class Profile;

// The list windows whose size is kept in section WINDOWS.
enum class ListWindow {
    BandPlan,
    LogList,
    DxList,
    MemList,
    SkedList,
    FullList,
    StatList1,
    StatList2,
    StatList3,
    FreqList,
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The key prefix of a window ("BANDPLAN", "STATLIST1" ...); the keys add "X" (width) and "Y"
// (height).
QString WindowKeyPrefix(ListWindow window);
// The size a window takes without stored keys, from the screen's logical pixels per inch:
// 6.7 x 2.1 inches, the schedule list 3.7 inches wide, the band plan and frequency list 2.2
// inches wide (the frequency list 5.0 inches high), rounded to whole pixels.
WindowSize DefaultWindowSize(ListWindow window, double pixelsPerInch);
// The stored size, key by key over the defaults. The band plan and frequency list read back
// only their height; the station lists read nothing unless the file exists. A stored value
// below 1 is ignored.
WindowSize ReadWindowSize(const Profile& profile, ListWindow window, double pixelsPerInch);
// Both keys, width 3.
Result WriteWindowSize(Profile& profile, ListWindow window, WindowSize size);

}  // namespace orvane
