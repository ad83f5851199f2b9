#pragma once

#include "common/screen_scale.h"
#include "tuning/row_tuning.h"

#include <QColor>
#include <QListWidget>
#include <QTableWidget>

#include <functional>

class QDrag;

namespace orvane {

// Colours of the owner-drawn query lists: marked rows in the MARK and HIGH settings' colours.
struct MarkColours {
    QColor mark;
    QColor high;
};

// The data role that tells whether a row or cell shows a marked record.
inline constexpr int kMarkedRole = Qt::UserRole + 1;
// The record behind a list row (an int, 0 for none).
inline constexpr int kRecordRole = Qt::UserRole + 2;

// How one row or cell is drawn: its text between the tab stops (x positions from the item's
// left edge at scale 1) with their alignments ('C', 'R', else left); with no stops the whole
// text is centred (centre) or left-aligned.
struct RowLayout {
    QList<int> stops;
    QString alignments;
    bool centre = false;
    bool divider = false;  // a 1-pixel line along the item's right edge
};

// Paints a list row or grid cell in the query windows' font and colours.
void PaintQueryItem(QPainter& painter, const QRect& rect, const QString& text, bool selected,
                    bool marked, const RowLayout& layout, const ScreenScale& scale,
                    const QPalette& palette, const MarkColours& colours, const QFont& font);

// The owner-drawn list of the station lists and the find window. "." typed goes to the
// keypad, Enter and a double click activate the current row.
class TQueryList final : public QListWidget {
    Q_OBJECT
public:
    explicit TQueryList(QWidget* parent = nullptr);
    void setLayoutRule(RowLayout layout) { layout_ = std::move(layout); }
    void setColours(const MarkColours& colours) {
        colours_ = colours;
        viewport()->update();
    }
    void setScale(const ScreenScale& scale) { scale_ = scale; }
    // Replaces the rows; marked[i] says whether row i shows a marked record, records[i] which
    // record it shows (none when records is shorter).
    void setRows(const QStringList& rows, const std::vector<bool>& marked,
                 const std::vector<int>& records = {});
    // The record behind row `row`, 0 for none.
    int recordOf(int row) const;
    QStringList rows() const;
    const RowLayout& layoutRule() const { return layout_; }
    const MarkColours& colours() const { return colours_; }
    const ScreenScale& scale() const { return scale_; }
    // The drag of the selected rows as startDrag runs it (nullptr when none is selected).
    QDrag* makeDrag();
    // What a drag of the selected rows carries for the memory list: their records as tuning
    // reads them, in list order (empty without tuningOf).
    QList<RowTuning> selectedTunings() const;
    // What tuning reads from the record behind a row; when set, a drag carries these records
    // of the dragged rows (the frequency list's drop on the memory list reads them).
    std::function<RowTuning(int record)> tuningOf;

signals:
    void rowChosen(int row);
    void keypadKey(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A drag carries the selected rows' texts, one per line, and their records (tuningOf),
    // besides the list's own format.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    // Drags the selected rows with the single or the multiple-items drag cursor.
    void startDrag(Qt::DropActions actions) override;

private:
    RowLayout layout_;
    MarkColours colours_;
    ScreenScale scale_;
};

// The owner-drawn grid of the full schedule, the who-else window and the band plan.
class TQueryGrid final : public QTableWidget {
    Q_OBJECT
public:
    TQueryGrid(int columns, QWidget* parent = nullptr);
    void setColumnRule(int column, RowLayout layout);
    void setColours(const MarkColours& colours) {
        colours_ = colours;
        viewport()->update();
    }
    void setScale(const ScreenScale& scale) { scale_ = scale; }
    // Replaces the cells; marked(row, column) says which cells show a marked record. An empty
    // fill leaves one empty row.
    void setCells(const QList<QStringList>& cells, const std::function<bool(int, int)>& marked);
    QString cellText(int row, int column) const;
    const RowLayout& columnRule(int column) const { return rules_[column]; }
    const MarkColours& colours() const { return colours_; }
    const ScreenScale& scale() const { return scale_; }
    // Filled rows (0 after a fill that found nothing).
    int filledRows() const { return filled_; }
    void setFontFamily(const QString& family) { family_ = family; }
    const QString& fontFamily() const { return family_; }
    // Right and Left keys are offered here first; true when the handler moved the cell.
    std::function<bool(int key)> arrowHandler;

signals:
    void cellChosen(int row, int column);
    void keypadKey(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<RowLayout> rules_;
    MarkColours colours_;
    ScreenScale scale_;
    int filled_ = 0;
    QString family_ = QStringLiteral("MS Sans Serif");
};

}  // namespace orvane
