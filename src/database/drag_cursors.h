#pragma once

#include <QPixmap>

namespace orvane {

// The two drag cursors of the frequency list's rows: one row, or several at once.
enum class DragCursorKind { Single, Multiple };

// The cursor for a drag of that many selected rows.
DragCursorKind DragCursorFor(int selectedRows);

// The cursor's picture: the arrow with one sheet below it, or with a stack of three. The hot
// spot is the arrow's tip, the top-left pixel.
QPixmap DragCursorPixmap(DragCursorKind kind);

}  // namespace orvane
