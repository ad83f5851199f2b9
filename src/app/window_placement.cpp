#include "app/window_placement.h"

#include <algorithm>

namespace orvane {

QPoint PlaceOnScreen(QPoint saved, QSize client, QMargins frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) return saved;
    const QRect outer = QRect(saved, client).marginsAdded(frame);
    QRect screen = screens.first();
    qint64 best = 0;
    for (const QRect& s : screens) {
        const QRect shared = s.intersected(outer);
        const qint64 area = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
        if (area > best) {
            best = area;
            screen = s;
        }
    }
    // The right and bottom edges first, so that a window larger than the screen keeps its
    // title bar and left edge in view.
    int left = std::min(outer.left(), screen.left() + screen.width() - outer.width());
    int top = std::min(outer.top(), screen.top() + screen.height() - outer.height());
    left = std::max(left, screen.left());
    top = std::max(top, screen.top());
    return {left + frame.left(), top + frame.top()};
}

}  // namespace orvane
