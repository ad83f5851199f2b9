/*
 * Checks that a query list builds its drag from the selected rows. One row uses the single-row
 * cursor and several use the multiple-row cursor, for both copy and move, and the carried text
 * joins the rows. The first assertion makes sure the two cursor pictures differ; otherwise the
 * cursor checks would prove nothing.
 */
#include "database/drag_cursors.h"
#include "database/owner_drawn.h"

#include "common/qstring_printer.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace orvane {
namespace {

QImage CursorImage(DragCursorKind kind) {
    return DragCursorPixmap(kind).toImage();
}

TEST(QueryListDrag, OneRowDragsWithTheSingleCursorSeveralWithTheMultipleOne) {
    ASSERT_NE(CursorImage(DragCursorKind::Single), CursorImage(DragCursorKind::Multiple));
    struct Case {
        QList<int> selected;
        DragCursorKind cursor;
        QString text;  // the rows carried, in list order
    };
    // Rows are carried in list order whatever order they were selected in, joined by CRLF.
    // Selecting 2 then 0 gives row 0 first.
    const Case cases[] = {
        {{1}, DragCursorKind::Single, QStringLiteral("0100  9580.00")},
        {{2, 0}, DragCursorKind::Multiple, QStringLiteral("0000  6000.00\r\n0200  15400.00")},
        {{0, 1, 2},
         DragCursorKind::Multiple,
         QStringLiteral("0000  6000.00\r\n0100  9580.00\r\n0200  15400.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TQueryList list;
        list.setObjectName(QStringLiteral("FreqLst"));
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.setDragEnabled(true);
        list.setRows({QStringLiteral("0000  6000.00"), QStringLiteral("0100  9580.00"),
                      QStringLiteral("0200  15400.00")},
                     {});
        for (int row : c.selected) list.item(row)->setSelected(true);
        std::unique_ptr<QDrag> drag(list.makeDrag());
        ASSERT_NE(drag, nullptr);
        // The same cursor picture is expected whether the drop would copy or move.
        for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction})
            EXPECT_EQ(drag->dragCursor(action).toImage(), CursorImage(c.cursor));
        EXPECT_EQ(drag->mimeData()->text(), c.text);
    }
}

// With no row selected, makeDrag gives nullptr, so no drag can start.
TEST(QueryListDrag, NothingSelectedStartsNoDrag) {
    TQueryList list;
    list.setRows({QStringLiteral("0000  6000.00")}, {});
    list.clearSelection();
    EXPECT_EQ(list.makeDrag(), nullptr);
}

}  // namespace
}  // namespace orvane
