#include "database/drag_cursors.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace orvane {

DragCursorKind DragCursorFor(int selectedRows) {
    return selectedRows > 1 ? DragCursorKind::Multiple : DragCursorKind::Single;
}

QPixmap DragCursorPixmap(DragCursorKind kind) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The arrow, black with a white rim, tip at (0, 0).
    const QPolygon arrow({{0, 0}, {0, 15}, {4, 11}, {7, 18}, {9, 17}, {6, 10}, {11, 10}});
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    // The sheets: white with a black edge, the front one last.
    const int sheets = kind == DragCursorKind::Multiple ? 3 : 1;
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    for (int i = sheets - 1; i >= 0; --i) {
        const QRect sheet(12 + 3 * i, 14 + 3 * i, 10, 12);
        p.drawRect(sheet);
        p.drawLine(sheet.left() + 2, sheet.top() + 3, sheet.right() - 2, sheet.top() + 3);
        p.drawLine(sheet.left() + 2, sheet.top() + 6, sheet.right() - 2, sheet.top() + 6);
    }
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace orvane
