/*
 * Draws and drives the query list and the query grid. PaintQueryItem paints one row or cell:
 * background by selection, pen by the marked flag, text centred, left-aligned or at tab stops,
 * then an optional divider. ListDelegate and GridDelegate send every item there with their
 * widget's layout rule, scale, palette and colours, in 8-point bold (list: "MS Sans Serif", grid:
 * its fontFamily). TQueryList keeps each row's marked flag and record number in item data roles,
 * and its drags carry the text and, when tuningOf is set, the rows' tunings. In both widgets "."
 * becomes keypadKey, and an unmodified Enter or Return or a double click becomes a choice signal.
 */
#include "database/owner_drawn.h"

#include "common/text_drawing.h"
#include "database/drag_cursors.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

namespace orvane {

void PaintQueryItem(QPainter& painter, const QRect& rect, const QString& text, bool selected,
                    bool marked, const RowLayout& layout, const ScreenScale& scale,
                    const QPalette& palette, const MarkColours& colours, const QFont& font) {
    // save and restore keep this item's font and pen from reaching the next item painted.
    painter.save();
    painter.setFont(font);
    painter.fillRect(rect,
                     selected ? palette.brush(QPalette::Highlight) : palette.brush(QPalette::Base));
    if (marked)
        painter.setPen(selected ? colours.high : colours.mark);
    else
        painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    if (layout.stops.isEmpty()) {
        // A text wider than its column starts at the column's left edge instead of running
        // off it on both sides.
        const bool centre =
            layout.centre && painter.fontMetrics().horizontalAdvance(text) <= rect.width();
        // Example: a column at left 100, width 80: a text 60 wide is centred at x 140; a text 90
        // wide starts at x 100, left-aligned.
        const int x = centre ? rect.left() + rect.width() / 2 : rect.left();
        AlignedTextOut(painter, x, rect.top(), centre ? QLatin1Char('C') : QLatin1Char('L'), text);
    } else {
        QList<int> stops;
        // Stops are given unscaled and relative to the column; stop 40 becomes rect.left() +
        // scale.scaledX(40).
        for (int stop : layout.stops) stops << rect.left() + scale.scaledX(stop);
        TabbedTextOut(painter, rect, text, stops, layout.alignments);
    }
    // The divider is drawn in the text colour on the column's right edge, after the text, so it is
    // never covered.
    if (layout.divider) {
        painter.setPen(palette.color(QPalette::Text));
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    }
    painter.restore();
}

namespace {

QFont QueryFont(const QString& family) {
    QFont font(family);
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

class ListDelegate final : public QStyledItemDelegate {
public:
    explicit ListDelegate(TQueryList* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintQueryItem(*painter, option.rect, index.data().toString(),
                       option.state & QStyle::State_Selected, index.data(kMarkedRole).toBool(),
                       list_->layoutRule(), list_->scale(), list_->palette(), list_->colours(),
                       QueryFont(QStringLiteral("MS Sans Serif")));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Every row is 16 pixels high; with setUniformItemSizes the list takes this one size for
        // all rows.
        return {option.rect.width(), 16};
    }

private:
    TQueryList* list_;
};

class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(TQueryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // An empty grid still shows one blank row (setCells keeps at least one), and that row is
        // never painted as selected.
        const bool selected = grid_->filledRows() > 0 && (option.state & QStyle::State_Selected);
        PaintQueryItem(*painter, option.rect, index.data().toString(), selected,
                       index.data(kMarkedRole).toBool(), grid_->columnRule(index.column()),
                       grid_->scale(), grid_->palette(), grid_->colours(),
                       QueryFont(grid_->fontFamily()));
    }

private:
    TQueryGrid* grid_;
};

}  // namespace

TQueryList::TQueryList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ListDelegate(this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// When marked or records is shorter than rows, the remaining rows get false and record 0.
void TQueryList::setRows(const QStringList& rows, const std::vector<bool>& marked,
                         const std::vector<int>& records) {
    clear();
    for (int i = 0; i < rows.size(); ++i) {
        auto* item = new QListWidgetItem(rows.at(i), this);
        item->setData(kMarkedRole, i < static_cast<int>(marked.size()) && marked[i]);
        item->setData(kRecordRole, i < static_cast<int>(records.size()) ? records[i] : 0);
    }
}

// A row out of range gives record 0.
int TQueryList::recordOf(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(kRecordRole).toInt() : 0;
}

QStringList TQueryList::rows() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

// Walks the list rather than items so that text and tunings come in list order, not in the order
// the rows were selected; texts are joined with CR LF.
QMimeData* TQueryList::mimeData(const QList<QListWidgetItem*>& items) const {
    QMimeData* data = QListWidget::mimeData(items);
    if (!data) return data;
    QStringList texts;
    QList<RowTuning> records;
    for (int i = 0; i < count(); ++i) {
        if (!items.contains(item(i))) continue;  // in list order
        texts << item(i)->text();
        if (tuningOf) records << tuningOf(recordOf(i));
    }
    data->setText(texts.join(QStringLiteral("\r\n")));
    if (tuningOf) data->setData(QString::fromLatin1(kRowTuningsMimeType), RowTuningsData(records));
    return data;
}

// Without tuningOf the list is empty; otherwise it holds one tuning per selected row, in list
// order.
QList<RowTuning> TQueryList::selectedTunings() const {
    QList<RowTuning> records;
    if (!tuningOf) return records;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) records << tuningOf(recordOf(i));
    return records;
}

// Without a selection there is no drag (nullptr). The cursor depends on how many rows are dragged
// and is the same for copy, move and link.
QDrag* TQueryList::makeDrag() {
    const QList<QListWidgetItem*> items = selectedItems();
    if (items.isEmpty()) return nullptr;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData(items));
    const QPixmap cursor = DragCursorPixmap(DragCursorFor(items.size()));
    for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        drag->setDragCursor(cursor, action);
    return drag;
}

void TQueryList::startDrag(Qt::DropActions actions) {
    if (QDrag* drag = makeDrag()) drag->exec(actions, Qt::CopyAction);
}

// Any key whose text is "." becomes keypadKey. Enter or Return with a modifier goes to QListWidget
// unchanged.
void TQueryList::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QLatin1String(".")) {
        emit keypadKey(QLatin1Char('.'));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        emit rowChosen(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TQueryList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first so that the clicked row is current when rowChosen reports it.
    QListWidget::mouseDoubleClickEvent(event);
    emit rowChosen(currentRow());
}

// Starts with one row and one layout rule per column; rows are 16 pixels high with both headers
// hidden.
TQueryGrid::TQueryGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent) {
    rules_.resize(columns);
    setItemDelegate(new GridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setMinimumSectionSize(8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
}

void TQueryGrid::setColumnRule(int column, RowLayout layout) {
    // A column outside the grid is ignored.
    if (column >= 0 && column < rules_.size()) rules_[column] = std::move(layout);
}

// Keeps at least one row, so an empty result still shows a blank row. Missing cells of a short row
// get empty text, and without a marked function nothing is marked.
void TQueryGrid::setCells(const QList<QStringList>& cells,
                          const std::function<bool(int, int)>& marked) {
    filled_ = static_cast<int>(cells.size());
    clearContents();
    setRowCount(std::max<int>(1, filled_));
    for (int r = 0; r < filled_; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            auto* item = new QTableWidgetItem(c < cells[r].size() ? cells[r][c] : QString());
            item->setData(kMarkedRole, marked && marked(r, c));
            setItem(r, c, item);
        }
    viewport()->update();
}

QString TQueryGrid::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void TQueryGrid::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QLatin1String(".")) {
        emit keypadKey(QLatin1Char('.'));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        emit cellChosen(currentRow(), currentColumn());
        return;
    }
    // Left and Right go to arrowHandler first; only when it returns false does the grid move its
    // current cell.
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && arrowHandler &&
        arrowHandler(event->key()))
        return;
    QTableWidget::keyPressEvent(event);
}

void TQueryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // As in the list, the base handler runs first so the cell reported is the one double-clicked.
    QTableWidget::mouseDoubleClickEvent(event);
    emit cellChosen(currentRow(), currentColumn());
}

}  // namespace orvane
