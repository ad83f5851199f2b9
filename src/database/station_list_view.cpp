/*
 * Implements the panel's station list as a QListWidget whose rows are all painted by a private
 * delegate. setRows stores each row's text, plus a marked flag under a custom role. The delegate
 * reads both back, together with the view's power state, colours and scale, and passes them to
 * PaintStationRow. The power, colour and scale setters only store the value and repaint the
 * viewport, because nothing is cached per item. A double click is handled by QListWidget first, so
 * the selection moves, and then the selected row's station name is reported with the action chosen
 * from the click's x position.
 */
#include "database/station_list_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace orvane {

namespace {

// Item data role holding whether a row is marked; it is read by the delegate and by rowMarked.
constexpr int kStationMarkedRole = Qt::UserRole + 1;

// Draws each row with the panel's station-row painter.
class StationRowDelegate final : public QStyledItemDelegate {
public:
    explicit StationRowDelegate(StationListView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // While the power is off nothing is drawn at all, not even the background, so the rows
        // appear blank.
        if (!view_->powerOn()) return;
        const bool selected = option.state & QStyle::State_Selected;
        PaintStationRow(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                        index.data(kStationMarkedRole).toBool(), selected,
                        view_->rowColours(selected), view_->scale());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Every row gets the same fixed height whatever its text, which matches the uniform item
        // sizes set in the constructor.
        return {option.rect.width(), StationListView::kRowHeight};
    }

private:
    StationListView* view_;
};

}  // namespace

StationListView::StationListView(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("StationLst"));
    setItemDelegate(new StationRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMarkColours(8388608, 16776960);  // the settings' defaults: navy and aqua
}

void StationListView::setRows(const QStringList& texts, const PanelRows& rows) {
    clear();
    // Texts beyond what PanelRows can hold are dropped, so the list never shows more rows than it
    // has marks for.
    const int n = std::min<int>(static_cast<int>(texts.size()), PanelRows::capacity());
    for (int i = 0; i < n; ++i) {
        auto* item = new QListWidgetItem(texts.at(i), this);
        item->setData(kStationMarkedRole, PanelRowMarked(rows, i));
        item->setData(Qt::AccessibleTextRole, PanelRowSpoken(texts.at(i)));
    }
}

void StationListView::setPowerOn(bool on) {
    // Setting the same state again returns early and skips a needless repaint.
    if (powerOn_ == on) return;
    powerOn_ = on;
    viewport()->update();
}

void StationListView::setMarkColours(qint32 mark, qint32 high) {
    mark_ = ColourFromWindowsRgb(mark);
    high_ = ColourFromWindowsRgb(high);
    viewport()->update();
}

void StationListView::setScale(const ScreenScale& scale) {
    scale_ = scale;
    viewport()->update();
}

bool StationListView::rowMarked(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->data(kStationMarkedRole).toBool();
}

StationRowColours StationListView::rowColours(bool selected) const {
    StationRowColours colours;
    colours.windowText = palette().color(QPalette::Text);
    colours.highlightText = palette().color(QPalette::HighlightedText);
    colours.mark = mark_;
    colours.high = high_;
    // Selected rows get the palette's highlight brush and all others its base brush; the delegate
    // passes this in.
    colours.background =
        selected ? palette().brush(QPalette::Highlight) : palette().brush(QPalette::Base);
    return colours;
}

// The selected row counts, wherever in the list the double click lands; x decides the column.
void StationListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    const QListWidgetItem* selected = currentItem();
    // A double click can leave no current item, or a current item that is not selected; nothing is
    // emitted then.
    if (!selected || !selected->isSelected()) return;
    const int x = qRound(event->position().x());
    emit stationDoubleClicked(PanelClickActionAt(x, scale_), PanelRowStationName(selected->text()));
}

}  // namespace orvane
