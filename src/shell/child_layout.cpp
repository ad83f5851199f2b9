/*
 * Computes where a child window first opens beside the main window, how far each cascaded window
 * shifts from there, and which settings keys and cursor-key handling belong to each window type.
 * Every function is a pure mapping from a window type or from geometry, with no shared state.
 */
#include "shell/child_layout.h"

#include <algorithm>

namespace orvane {

QPoint InitialPlace(WindowType type, const QRect& mainFrame) {
    const int below = mainFrame.top() + mainFrame.height() + 1;
    const int right = mainFrame.left() + mainFrame.width() + 1;
    switch (type) {
        case WindowType::Find:
            return {right, mainFrame.top()};
        case WindowType::BandPlan:
            return {right, below};
        default:
            return {mainFrame.left(), below};
    }
}

QPoint CascadeOffset(int n, int screenHeight, int windowHeight, int windowTop,
                     const ScreenScale& scale) {
    // The step is at least 1, so the division below never divides by zero.
    const int step = std::max(1, qRound(scale.vertical * 19));
    // Example: a screen 1080 high, a window 400 high with its top at 500, and scale 1 give step 19
    // and k = (1080-200-500)/19 = 20. So n = 25 gives the offset (475, 95). A span that is zero or
    // negative clamps k to 1, which keeps the downward offset at 0.
    const int k = std::max(1, (screenHeight - windowHeight / 2 - windowTop) / step);
    return {qRound(scale.horizontal * 19 * n), qRound(scale.vertical * 19 * (n % k))};
}

std::optional<ListWindow> SizeKeysOf(WindowType type) {
    switch (type) {
        case WindowType::SwbcList:
            return ListWindow::StatList1;
        case WindowType::UtilityList:
            return ListWindow::StatList2;
        case WindowType::BroadcastCbList:
            return ListWindow::StatList3;
        case WindowType::Find:
            return ListWindow::FreqList;
        case WindowType::FullSchedule:
            return ListWindow::FullList;
        case WindowType::WhoElse:
            return ListWindow::SkedList;
        case WindowType::BandPlan:
            return ListWindow::BandPlan;
        case WindowType::LogDisplay:
            return ListWindow::LogList;
        case WindowType::DxPrograms:
            return ListWindow::DxList;
        case WindowType::MemoryList:
            return ListWindow::MemList;
        case WindowType::SignalHistory:  // keeps no size in [WINDOWS]
        case WindowType::BandScan:
        case WindowType::RecordingSchedule:
            return std::nullopt;
    }
    // Reached only for a value outside the listed enumerators.
    return std::nullopt;
}

bool IsStationList(WindowType type) {
    return type == WindowType::SwbcList || type == WindowType::UtilityList ||
           type == WindowType::BroadcastCbList;
}

bool TakesCursorKeys(WindowType type) {
    return IsStationList(type) || type == WindowType::FullSchedule || type == WindowType::WhoElse ||
           type == WindowType::BandPlan;
}

}  // namespace orvane
