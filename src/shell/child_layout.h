#pragma once

#include "common/screen_scale.h"
#include "settings/window_sizes.h"
#include "shell/command_bus.h"

#include <QPoint>
#include <QRect>

#include <optional>

namespace orvane {

// Where a child window of the given type opens: below the main window (left edges aligned,
// one pixel under its bottom), right of it (tops aligned, one pixel beyond its right edge), or
// right of and below it. mainFrame is the main window's frame rectangle.
QPoint InitialPlace(WindowType type, const QRect& mainFrame);

// How far the n-th cascaded window (n from 0) moves from its initial place: 19 scaled pixels
// per step to the right and down, the downward offset wrapping after k steps, where k is how
// many steps fit before the window's middle would leave the screen (at least 1).
QPoint CascadeOffset(int n, int screenHeight, int windowHeight, int windowTop,
                     const ScreenScale& scale);

// The [WINDOWS] keys of a child window, none for windows whose size is kept elsewhere.
std::optional<ListWindow> SizeKeysOf(WindowType type);

// True for the three station-list windows.
bool IsStationList(WindowType type);

// The windows whose list or grid takes the Left and Right keys while they are active.
bool TakesCursorKeys(WindowType type);

}  // namespace orvane
