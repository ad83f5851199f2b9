#pragma once

#include <QtGlobal>

namespace orvane {

// The factors that turn the program's fixed pixel positions (written for scale 1) into screen
// pixels. Qt already scales for the screen, so the program runs with 1.0 in both directions.
struct ScreenScale {
    double horizontal = 1.0;
    double vertical = 1.0;

    // The factors from a system's dialog base units (8 x 16 at scale 1).
    static ScreenScale FromDialogBaseUnits(int baseWidth, int baseHeight) {
        return {baseWidth / 8.0, baseHeight / 16.0};
    }
    // A fixed x position (a column tab stop) on the screen, to the nearest pixel.
    int scaledX(int x) const { return qRound(x * horizontal); }
    int scaledY(int y) const { return qRound(y * vertical); }
};

}  // namespace orvane
