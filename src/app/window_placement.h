#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orvane {

// Where the main window's inner (client) area goes at start: at the saved corner, moved just
// enough that the whole window, frame and title bar included, lies on a screen: the screen
// that shows most of it, or the first screen when it lies on none. `screens` are the screens'
// available areas; with none the saved corner stands.
QPoint PlaceOnScreen(QPoint saved, QSize client, QMargins frame, const QList<QRect>& screens);

}  // namespace orvane
