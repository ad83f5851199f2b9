/*
 * Draws the panel's station-list rows and reads them back: converts the Windows RGB settings into
 * colours, reports whether a list item is a marked record, paints a row in the colour for its
 * state with tab stops scaled to the screen, maps a double-click position to an action, and takes
 * the station name or a spoken form from a row's text.
 */
#include "schedule/station_row_painter.h"

#include "common/text.h"
#include "common/text_drawing.h"

#include <QFont>
#include <QPainter>

namespace orvane {

// The low byte is red and the third is blue: 0x00FF8000 gives red 0, green 0x80, blue 0xFF; the
// top byte is ignored.
QColor ColourFromWindowsRgb(qint32 value) {
    const auto v = static_cast<quint32>(value);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

bool PanelRowMarked(const PanelRows& rows, int item) {
    // item indexes the 0-based array directly; anything outside the filled rows reads as unmarked.
    return item >= 0 && item < rows.count && rows.rows[item].marked;
}

void PaintStationRow(QPainter& painter, const QRect& rect, const QString& text, bool marked,
                     bool selected, const StationRowColours& colours, const ScreenScale& scale) {
    painter.save();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.fillRect(rect, colours.background);
    // A marked row uses the HIGH colour when selected and MARK otherwise; other rows use the
    // system text colours.
    if (marked)
        painter.setPen(selected ? colours.high : colours.mark);
    else
        painter.setPen(selected ? colours.highlightText : colours.windowText);
    const QList<int> stops{scale.scaledX(86), scale.scaledX(115), scale.scaledX(294)};
    TabbedTextOut(painter, rect, text, stops, QStringLiteral("CLL"));
    painter.restore();
}

PanelClickAction PanelClickActionAt(int x, const ScreenScale& scale) {
    // Left of 76 (scaled) finds frequencies, right of 127 opens a log entry; the band between does
    // nothing.
    if (x < scale.scaledX(76)) return PanelClickAction::FindFrequencies;
    if (x > scale.scaledX(127)) return PanelClickAction::LogEntry;
    return PanelClickAction::None;
}

QString PanelRowStationName(const QString& rowText) {
    return TrimCopy(rowText, 19, 25);
}

QString PanelRowSpoken(const QString& rowText) {
    // Time, days, station, target, as the row's tabs divide them.
    constexpr int kDaysField = 1;
    const QStringList fields = rowText.split(QLatin1Char('\t'));
    QStringList spoken;
    for (int i = 0; i < fields.size(); ++i) {
        const QString field = fields.at(i).simplified();
        // Empty fields are dropped, so a blank days field (every day) says neither "days" nor
        // anything else.
        if (field.isEmpty()) continue;
        spoken << (i == kDaysField ? QStringLiteral("days ") + field : field);
    }
    return spoken.join(QStringLiteral(", "));
}

}  // namespace orvane
