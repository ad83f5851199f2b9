/*
 * Shows today's DX programmes in one list window. build() searches the database for DX programmes
 * at the current time and gives the results and times to programs_, which forms the rows;
 * showRows() turns them into list items carrying header, marked and on-air flags that the row
 * delegate paints. Edits run the record dialog and then programs_.edit or programs_.startFile, and
 * the rows are shown again; updateMenu enables the edit actions only on rows programs_ calls
 * editable. Enter or a double click puts the row's station into the query text and sends the
 * find-frequencies command. The window size is read from the profile on construction and written
 * back on close and destruction.
 */
#include "dxprograms/dx_list_window.h"

#include "common/text.h"
#include "dxprograms/dx_recording.h"
#include "platform/dialogs.h"
#include "schedule/schedule_search.h"
#include "schedule/station_row_painter.h"
#include "settings/settings.h"
#include "settings/window_sizes.h"
#include "shell/command_bus.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <utility>

namespace orvane {

namespace {

// Both the main Return key and the keypad Enter count as Enter.
bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Item data roles above Qt::UserRole carry the row flags from showRows to the delegate.
constexpr int kHeaderRole = Qt::UserRole + 1;
constexpr int kMarkedRole = Qt::UserRole + 2;
constexpr int kOnAirRole = Qt::UserRole + 3;
// Unscaled x positions of the second, third and fourth tab-separated columns; the first column
// starts at the row's left edge, and the delegate scales these with the window's scale.
constexpr int kTabStops[] = {36, 167, 345};

// Draws a row: a header in the mark colour; a programme's time and notes in the normal colour,
// its name in the mark colour when heard, its station in the mark colour when on the air.
class DxRowDelegate final : public QStyledItemDelegate {
public:
    explicit DxRowDelegate(TDXList* window) : QStyledItemDelegate(window), window_(window) {}

    // A header row is drawn whole in the mark colour; any other row is split at tabs, its second
    // part taking the mark colour when marked and its third when on the air, all other parts the
    // normal colour.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.brush(QPalette::Highlight)
                                                : option.palette.brush(QPalette::Base));
        QFont font(QStringLiteral("MS Sans Serif"), 8);
        font.setBold(true);
        painter->setFont(font);
        const QColor normal = window_->normalColour(selected);
        const QColor mark = window_->markColour(selected);
        const QRect r = option.rect;
        // The baseline centres ascent and descent in the row: for height 16, ascent 11 and descent
        // 3 it lies (16 + 11 - 3) / 2 = 12 below the top.
        const int baseline =
            r.top() +
            (r.height() + painter->fontMetrics().ascent() - painter->fontMetrics().descent()) / 2;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.data(kHeaderRole).toBool()) {
            painter->setPen(mark);
            painter->drawText(r.left(), baseline, text);
            painter->restore();
            return;
        }
        const QStringList parts = text.split(QLatin1Char('\t'));
        const bool colours[] = {false, index.data(kMarkedRole).toBool(),
                                index.data(kOnAirRole).toBool(), false};
        // Parts beyond the fourth are not drawn.
        for (int i = 0; i < parts.size() && i < 4; ++i) {
            const int x = r.left() + (i == 0 ? 0 : window_->scale().scaledX(kTabStops[i - 1]));
            painter->setPen(colours[i] ? mark : normal);
            painter->drawText(x, baseline, parts[i]);
        }
        painter->restore();
    }

    // Every row has the fixed height kRowHeight, which fits the uniform item sizes set on the
    // list.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), TDXList::kRowHeight};
    }

private:
    TDXList* window_;
};

// Falls back to 96 dots per inch when there is no primary screen; the value goes to
// ReadWindowSize.
double PixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

TDXList::TDXList(DxListContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), c_(std::move(context)), programs_(c_.dir) {
    setObjectName(QStringLiteral("DXList"));
    setWindowTitle(QStringLiteral("Today's SWBC Programs"));

    DXLst = new QListWidget(this);
    DXLst->setObjectName(QStringLiteral("DXLst"));
    DXLst->setAccessibleName(QStringLiteral("Programs"));
    DXLst->setItemDelegate(new DxRowDelegate(this));
    DXLst->setUniformItemSizes(true);
    DXLst->setFrameShape(QFrame::NoFrame);
    DXLst->setSelectionMode(QAbstractItemView::SingleSelection);
    DXLst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DXLst->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* menuBar = new QMenuBar(this);
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    auto* popup = new QMenu(this);
    // Each action is shared by the Edit menu, the context menu and the window; adding it to the
    // window keeps its shortcut working while neither menu is open.
    const auto add = [&](const QString& text, const QKeySequence& key, std::function<void()> run) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, std::move(run));
        edit->addAction(action);
        popup->addAction(action);
        addAction(action);
        return action;
    };
    Mark1 = add(QStringLiteral("&Mark"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                [this] { CMEditMark(); });
    Modify1 =
        add(QStringLiteral("M&odify"), QKeySequence(Qt::Key_Insert), [this] { CMEditModify(); });
    InsertBefore1 = add(QStringLiteral("Insert &before"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                        [this] { CMEditInsert(false); });
    InsertAfter1 = add(QStringLiteral("Insert &after"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                       [this] { CMEditInsert(true); });
    Delete1 =
        add(QStringLiteral("D&elete"), QKeySequence(Qt::Key_Delete), [this] { CMEditDelete(); });
    edit->addSeparator();
    popup->addSeparator();
    RecordProgramme1 = add(QStringLiteral("&Record this programme"), QKeySequence(),
                           [this] { CMRecordProgramme(); });
    // Both menus refresh the enabled states just before they open, as does each change of current
    // row.
    connect(edit, &QMenu::aboutToShow, this, &TDXList::updateMenu);
    connect(popup, &QMenu::aboutToShow, this, &TDXList::updateMenu);
    connect(DXLst, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(DXLst->viewport()->mapToGlobal(at)); });
    connect(DXLst, &QListWidget::currentRowChanged, this, &TDXList::updateMenu);
    connect(DXLst, &QListWidget::itemDoubleClicked, this, &TDXList::DXLstDblClick);

    auto* headings = new QWidget(this);
    // Heading x positions in the same unscaled units as the delegate's tab stops, scaled the same
    // way.
    for (const auto& [text, x] : {std::pair{"Time", 1}, std::pair{"Show", 37},
                                  std::pair{"Station Name", 167}, std::pair{"Notes", 346}}) {
        auto* label = new QLabel(QString::fromLatin1(text), headings);
        label->move(scale_.scaledX(x), 0);
    }
    headings->setFixedHeight(18);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(headings);
    layout->addWidget(DXLst, 1);

    const WindowSize size = ReadWindowSize(c_.profile, ListWindow::DxList, PixelsPerInch());
    // A stored width or height of zero or less falls back to 639 by 164.
    resize(size.width > 0 ? size.width : 639, size.height > 0 ? size.height : 164);
    updateMenu();
}

TDXList::~TDXList() {
    saveSize();
}

QColor TDXList::normalColour(bool selected) const {
    return selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);
}

QColor TDXList::markColour(bool selected) const {
    // The mark colour comes from the settings, high for a selected row and mark otherwise,
    // converted from the Windows RGB form.
    return ColourFromWindowsRgb(selected ? c_.settings.high : c_.settings.mark);
}

void TDXList::SettingsChanged() {
    // Only a repaint is needed: the delegate reads both colours from the settings at each paint.
    DXLst->viewport()->update();
}

void TDXList::CMDXPrograms() {
    // Clearing failureTold_ lets a build failure be reported once per opening of the window, not
    // again on later rebuilds from reloads or edits.
    failureTold_ = false;
    build();
    // showWindow_, when set, takes over how the window is shown; otherwise it is shown, raised and
    // activated.
    if (showWindow_) {
        showWindow_(*this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void TDXList::DatabaseReloaded() {
    // The built programme list is dropped; it is rebuilt at once only when the window is visible,
    // otherwise at the next CMDXPrograms.
    programs_.invalidate();
    if (isVisible()) build();
    updateMenu();
}

void TDXList::build() {
    const DxTimes times = DxTimesNow(c_.clock, c_.settings.time, c_.settings.local);
    setWindowTitle(DxCaption(times));
    SearchTarget target;
    // The search fills c_.results.dx with the DX programmes for the current search time.
    SearchDatabase(c_.db, c_.results, kSearchDxPrograms, QString(),
                   SearchTimeNow(c_.clock, c_.settings.time), target);
    // With no records in the database, whatever the DX results held is cleared before the rows are
    // built.
    if (c_.db.RecordCount <= 0) c_.results.dx.clear();
    const Result built = programs_.build(c_.results.dx, times);
    if (!built.ok() && !failureTold_) {
        failureTold_ = true;
        c_.dialogs.messageBox(BoxKind::Error, built.reason());
    }
    // The row programs_ remembered becomes current again.
    showRows(programs_.list().remembered);
}

void TDXList::showRows(int current) {
    DXLst->clear();
    for (const DxRow& row : programs_.list().rows) {
        auto* item = new QListWidgetItem(row.text, DXLst);
        item->setData(kHeaderRole, row.header);
        item->setData(kMarkedRole, row.marked);
        item->setData(kOnAirRole, row.onAir);
    }
    // An out-of-range row, including -1, leaves no row current; otherwise the list scrolls so
    // that, for example, current row 10 puts row 6 at the top and row 2 puts row 0 there.
    if (current >= 0 && current < DXLst->count()) {
        setCurrentRow(current);
        // Up to four rows stand above the current one.
        DXLst->scrollToItem(DXLst->item(std::max(0, current - 4)),
                            QAbstractItemView::PositionAtTop);
    }
    updateMenu();
}

int TDXList::currentRow() const {
    return DXLst->currentRow();
}

void TDXList::setCurrentRow(int row) {
    DXLst->setCurrentRow(row);
}

void TDXList::updateMenu() {
    const int row = currentRow();
    const bool editable = programs_.editable(row);
    for (QAction* action : {Mark1, Modify1, InsertBefore1, InsertAfter1, Delete1})
        action->setEnabled(editable);
    // With no DXSHOWS.TXT the list is empty; Insert starts the file with its first programme.
    if (programs_.fileMissing()) {
        InsertBefore1->setEnabled(true);
        InsertAfter1->setEnabled(true);
    }
    // Recording needs both an editable row and a recordProgramme_ callback.
    RecordProgramme1->setEnabled(editable && recordProgramme_ != nullptr);
    // rows[row] is read only when editable is true, so the index is valid there; the label toggles
    // between Mark and Unmark.
    Mark1->setText(editable && programs_.list().rows[row].marked ? QStringLiteral("&Unmark")
                                                                 : QStringLiteral("&Mark"));
}

void TDXList::CMEditMark() {
    const int row = currentRow();
    if (!programs_.editable(row)) return;
    const Result marked = programs_.mark(row);
    if (!marked.ok()) {
        c_.dialogs.messageBox(BoxKind::Error, marked.reason());
        return;
    }
    // Only this item's marked flag is updated instead of rebuilding every row, so the current row
    // and scroll position stay.
    DXLst->item(row)->setData(kMarkedRole, programs_.list().rows[row].marked);
    updateMenu();
}

void TDXList::CMEditModify() {
    editRow(DxDialogMode::Modify, DxEdit::Modify);
}

void TDXList::CMEditInsert(bool after) {
    editRow(DxDialogMode::Insert, after ? DxEdit::InsertAfter : DxEdit::InsertBefore);
}

void TDXList::CMEditDelete() {
    editRow(DxDialogMode::Delete, DxEdit::Delete);
}

bool TDXList::runDialog(DxDialogMode mode, DxEditRecord& record) {
    // editDialog_, when set, replaces the dialog; otherwise stations 1 to StationCount are offered
    // and the record is overwritten only on OK.
    if (editDialog_) return editDialog_(mode, record);
    QStringList names;
    for (int s = 1; s <= c_.db.StationCount; ++s) names << StationNameText(c_.db, s).trimmed();
    TDXEditDlg dialog(mode, record, names, c_.dialogs, c_.help, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    record = dialog.record();
    return true;
}

void TDXList::startFile() {
    DxEditRecord record;
    // A new programme starts out as heard.
    record.heard = true;
    if (!runDialog(DxDialogMode::Insert, record)) return;
    const Result started = programs_.startFile(record);
    if (!started.ok()) {
        c_.dialogs.messageBox(BoxKind::Error, started.reason());
        return;
    }
    build();
}

void TDXList::editRow(DxDialogMode mode, DxEdit edit) {
    const int row = currentRow();
    // Insert with no DXSHOWS.TXT skips the editable check, since the empty list has no editable
    // row.
    if (mode == DxDialogMode::Insert && programs_.fileMissing()) {
        startFile();
        return;
    }
    if (!programs_.editable(row)) return;
    DxEditRecord record;
    if (mode == DxDialogMode::Insert)
        record.heard = true;
    else
        record = DxRecordOfRow(programs_.list().rows[row]);
    if (!runDialog(mode, record)) return;
    int current = row;
    // programs_.edit may move current to the row to show afterwards; a failure with an empty
    // reason is a quiet refusal with no box.
    const Result edited = programs_.edit(row, edit, record, current);
    if (!edited.ok()) {
        if (!edited.reason().isEmpty()) c_.dialogs.messageBox(BoxKind::Error, edited.reason());
        return;
    }
    showRows(current);
}

void TDXList::CMRecordProgramme() {
    const int row = currentRow();
    if (!programs_.editable(row) || !recordProgramme_) return;
    recordProgramme_(DxRecordingEntry(programs_.list().rows[std::size_t(row)], c_.db));
}

void TDXList::DXLstDblClick() {
    const int row = currentRow();
    if (!programs_.editable(row)) return;
    // The station is read from characters 24 onward of the row text, kDxStationLength long and
    // trimmed, so the row text must keep the station at that offset.
    c_.queryText = TrimText(programs_.list().rows[row].text.mid(24, kDxStationLength));
    c_.commands.Command(Cmd::FindFrequencies, 0);
}

void TDXList::keyPressEvent(QKeyEvent* event) {
    // A dot goes to the command bus as a keypad key when editFocus reports it should, instead of
    // reaching the list.
    if (event->text() == QLatin1String(".") && c_.editFocus && c_.editFocus()) {
        c_.commands.KeypadKey('.');
        return;
    }
    if (event->key() == Qt::Key_F1) {
        if (c_.help) c_.help(kHelpContext);
        return;
    }
    // Enter acts on release; the press, ignoring auto-repeat, only records whether it was a plain
    // Enter, so Ctrl+Enter (Mark) never finds frequencies.
    if (IsEnter(*event)) {
        if (!event->isAutoRepeat()) enterDown_ = !(event->modifiers() & Qt::ControlModifier);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TDXList::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnter(*event) && !event->isAutoRepeat()) {
        // exchange clears the pressed flag, so a release with no plain press before it does
        // nothing.
        const bool find =
            std::exchange(enterDown_, false) && !(event->modifiers() & Qt::ControlModifier);
        if (find) DXLstDblClick();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TDXList::closeEvent(QCloseEvent* event) {
    // The size is saved before the close goes on, and Closed() is raised after it.
    saveSize();
    QWidget::closeEvent(event);
    Closed();
}

void TDXList::saveSize() {
    // A size that cannot be kept only leaves the next opening at the old size; a settings file
    // that refuses writes is reported when the main window closes and writes its own keys.
    WriteWindowSize(c_.profile, ListWindow::DxList, {width(), height()}).ignore();
}

}  // namespace orvane
