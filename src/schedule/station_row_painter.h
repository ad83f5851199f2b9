#pragma once

#include "common/screen_scale.h"
#include "schedule/search_results.h"

#include <QBrush>
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace orvane {

// The colours of the panel's station list.
struct StationRowColours {
    QColor windowText = Qt::black;
    QColor highlightText = Qt::white;
    QColor mark;  // a marked row, not selected (MARK setting)
    QColor high;  // a marked row, selected (HIGH setting)
    QBrush background;
};

// A Windows RGB colour value (0x00BBGGRR), as the MARK and HIGH settings hold them.
QColor ColourFromWindowsRgb(qint32 value);

// True when list item `item` (0-based) of the panel list is a marked record.
bool PanelRowMarked(const PanelRows& rows, int item);

// Paints one row of the panel's station list: fills the rectangle with the background, then the
// time at the left edge, the days centred on 86, the name at 115 and the target at 294 (pixels
// at scale 1), in the marked or normal colour for the selected or unselected row.
void PaintStationRow(QPainter& painter, const QRect& rect, const QString& text, bool marked,
                     bool selected, const StationRowColours& colours, const ScreenScale& scale);

// What a double click at x on the panel list opens.
enum class PanelClickAction { None, FindFrequencies, LogEntry };
PanelClickAction PanelClickActionAt(int x, const ScreenScale& scale);
// The station name of a panel row text (characters 19 to 43, trimmed).
QString PanelRowStationName(const QString& rowText);

// A panel row as a screen reader says it: its fields trimmed and joined by commas, the days
// (blank for every day) after the word "days": "2200-2300, China Radio Int, S Asia".
QString PanelRowSpoken(const QString& rowText);

}  // namespace orvane
