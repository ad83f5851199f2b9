#pragma once

namespace orvane {

// Gives every window of the program a new scale while it runs, 100 being the screen's own:
// fonts, controls and painted panels grow alike, and each open window is kept on its screen.
// The scale also goes to the programs this one starts (QT_SCALE_FACTOR).
void SetProgramScale(int percent);

}  // namespace orvane
