#pragma once

class QObject;
class QAccessibleInterface;
class QString;

namespace orvane {

// Makes the painted controls known to screen readers: the switch button as a button (or, as a
// plain lamp, a check box that only the program switches) with its checked and pressed state
// and its state label as value, the S-meter as a level indicator with its reading as value.
// Installed once by the program (and by tests) before the first window is shown.
void InstallControlAccessibility();

// The factory InstallControlAccessibility installs: an interface for a TOvSwitchButton or a
// TOvMeter, a graphic for a widget marked by NamePicture, nothing for anything else.
QAccessibleInterface* PaintedControlAccessible(const QString& className, QObject* object);

}  // namespace orvane
