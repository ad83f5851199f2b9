#pragma once

#include <QColor>
#include <QPalette>

namespace orvane {

// The contrast ratio of two colours as the accessibility guidelines count it, from 1 (the same
// light) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Whether a desktop palette is a high-contrast one: its window text stands against the window
// at 19:1 or more, which only near-black on near-white (or the reverse) reaches. Ordinary light
// themes stay below it (Fusion's 18:1, Breeze's 13:1, Adwaita's 11:1).
inline constexpr double kHighContrastRatio = 19.0;
bool IsHighContrast(const QPalette& palette);

// The colours the panel paints with: its own (grey rows, black displays, lime figures, green
// lamps, red indicators), or in a high-contrast palette the desktop's, so that nothing drawn in
// a fixed colour vanishes against it.
struct PanelColours {
    QColor rowBack;      // behind the toolbar and the rows of controls
    QColor face;         // the raised panels and bevels
    QColor displayBack;  // the frequency, meter and clock displays
    QColor lit;          // a figure or lamp that is on
    QColor unlit;        // a figure or lamp that is off, still to be seen
    QColor lampOff;      // a switch lamp that is off
    QColor alert;        // a status indicator that is lit (red)
    QColor alertOff;     // a status indicator that is off
    QColor glyphInk;     // toolbar glyphs: the database
    QColor glyphLamp;    // ... the lamps
    QColor glyphQuery;   // ... the queries
    QColor glyphTool;    // ... the tools
};

PanelColours PanelColoursFor(const QPalette& desktop);

}  // namespace orvane
