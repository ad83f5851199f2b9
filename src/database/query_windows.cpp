/*
 * Builds the query windows (station lists, find, full schedule and who else) on the owner-drawn
 * list and grid widgets. Fill and Refill call the query_lists fill functions, show the result,
 * restore scroll and selection on a refill, and report the filled state to the child-window
 * manager in QueryEnv. EditItems places each edit action on its window for the shortcut, in an
 * optional Edit menu and in the pop-up. Before either menu opens, it runs an update hook that sets
 * enabled states. Double clicks either hand a name to QueryText and send a bus command, or tune
 * the receiver.
 */
#include "database/query_windows.h"

#include "common/text_drawing.h"

#include "common/text.h"
#include "database/record_dialog.h"
#include "database/station_recording.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "tuning/row_tuning.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Every query window uses one vertical layout with the same margin on all four sides and no
// spacing between the caption row and the list.
QVBoxLayout* MarginLayout(QWidget* window, int margin) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return layout;
}

// A row of column captions placed at fixed x positions (scaled) above a list or grid.
QWidget* CaptionRow(QWidget* parent, const QList<std::pair<int, QString>>& captions,
                    const ScreenScale& scale) {
    // The row is a fixed 18 pixels high; each label is moved by hand to its scaled x position, one
    // pixel from the top, with no layout.
    auto* row = new QWidget(parent);
    row->setFixedHeight(18);
    for (const auto& [x, text] : captions) {
        auto* label = new QLabel(text, row);
        label->move(scale.scaledX(x), 1);
    }
    return row;
}

// F1 in a query window shows the window's help topic.
void AddHelpKey(QWidget* window, ChildWindows& windows) {
    // The topic is read from the window's helpContext property when F1 is pressed, not when the
    // key is added, so the property may be set before or after this call. windows is captured by
    // reference and must outlive the window.
    auto* help = new QAction(window);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    window->addAction(help);
    QObject::connect(help, &QAction::triggered, window,
                     [window, &windows] { windows.Help(window->property("helpContext").toInt()); });
}

QString MarkCaption(bool marked) {
    return marked ? QStringLiteral("&Unmark") : QStringLiteral("&Mark");
}

}  // namespace

EditItems::EditItems(QWidget* window, QWidget* list, bool withMenu)
    : QObject(window), window_(window) {
    if (withMenu) {
        auto* bar = new QMenuBar(window);
        menu_ = bar->addMenu(QStringLiteral("&Edit"));
        window->layout()->setMenuBar(bar);
        // The update hook runs just before the Edit menu or the pop-up opens, so enabled states
        // and captions follow the current selection.
        QObject::connect(menu_, &QMenu::aboutToShow, window, [this] {
            if (update) update();
        });
    }
    popup_ = new QMenu(list);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [this, list](QPoint at) {
        if (update) update();
        // The pop-up opens at the clicked point mapped to screen coordinates; exec does not return
        // until the menu closes.
        popup_->exec(list->mapToGlobal(at));
    });
}

// The action goes on the window with a window-wide shortcut, so its key works without opening a
// menu, and the same action object is shared by the menu bar and the pop-up. A shortcut can fire
// without update having run, so each handler re-checks its own condition.
QAction* EditItems::add(const QString& caption, const QKeySequence& key, int help) {
    auto* a = new QAction(caption, window_);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setProperty("helpContext", help);
    window_->addAction(a);
    if (menu_) menu_->addAction(a);
    popup_->addAction(a);
    return a;
}

// --- station lists

TStatList::TStatList(QueryEnv& env, StationListWindow which, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(env), which_(which) {
    auto* layout = MarginLayout(this, 1);
    list_ = new TQueryList(this);
    list_->setObjectName(QStringLiteral("StatLst"));
    list_->setAccessibleName(QStringLiteral("Stations"));
    // Rows are centred except in the BCB/CB list, which is left-aligned; there are no tab stops
    // and no divider.
    list_->setLayoutRule({{}, {}, which != StationListWindow::BroadcastAndCb, false});
    list_->setColours(env.colours);
    list_->setScale(env.scale);
    // Rows run top to bottom and wrap into columns 2 x ppi wide and 16 pixels high; Adjust re-lays
    // the columns when the window is resized.
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setGridSize(QSize(qRound(2 * env.ppi), 16));
    layout->addWidget(list_);
    // Help topics: 521 for the SWBC list, 522 for the utility list and 523 for the BCB/CB list.
    const int help = which == StationListWindow::Swbc      ? 521
                     : which == StationListWindow::Utility ? 522
                                                           : 523;
    setProperty("helpContext", help);
    setObjectName(QStringLiteral("StatList%1").arg(static_cast<int>(which)));
    AddHelpKey(this, env.windows);
    connect(list_, &TQueryList::rowChosen, this, &TStatList::StatLstDblClick);
    connect(list_, &TQueryList::keypadKey, this,
            [this](QChar key) { env_.windows.KeypadKey(key); });
    // The SWBC list is read-only: no Edit menu, no pop-up.
    if (which == StationListWindow::Swbc) return;
    // The modify and insert actions are created only for the utility and BCB/CB lists.
    auto* edit = new EditItems(this, list_, true);
    modify_ = edit->add(QStringLiteral("&Modify"), QKeySequence(Qt::Key_Insert), 220);
    insertAbove_ =
        edit->add(QStringLiteral("Insert &above"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), 230);
    insertBelow_ =
        edit->add(QStringLiteral("Insert &below"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), 230);
    // Enabled states come from StationEditEnabled through editItems, which also needs the window
    // to be filled.
    edit->update = [this] {
        const StationEditItems items = editItems();
        modify_->setEnabled(items.modify);
        insertAbove_->setEnabled(items.insertAbove);
        insertBelow_->setEnabled(items.insertBelow);
    };
    connect(modify_, &QAction::triggered, this, &TStatList::CMEditModify);
    connect(insertAbove_, &QAction::triggered, this, [this] { CMEditInsert(false); });
    connect(insertBelow_, &QAction::triggered, this, [this] { CMEditInsert(true); });
}

QAbstractItemView* TStatList::listBox() {
    return list_;
}

WindowType TStatList::type() const {
    // The utility and BCB/CB lists map to their own types; SWBC breaks out of the switch to the
    // final return.
    switch (which_) {
        case StationListWindow::Utility:
            return WindowType::UtilityList;
        case StationListWindow::BroadcastAndCb:
            return WindowType::BroadcastCbList;
        case StationListWindow::Swbc:
            break;
    }
    return WindowType::SwbcList;
}

SyncType TStatList::syncType() const {
    switch (which_) {
        case StationListWindow::Utility:
            return SyncType::UtilityList;
        case StationListWindow::BroadcastAndCb:
            return SyncType::BroadcastCbList;
        case StationListWindow::Swbc:
            break;
    }
    return SyncType::SwbcList;
}

void TStatList::Fill() {
    // The list is emptied before the search so no old rows show while it runs. Unlike Refill, Fill
    // also dispatches the window; both mark it as filled, which the edit items require.
    list_->clear();
    const ListFill fill = FillStationList(env_.data, which_);
    setWindowTitle(fill.caption);
    list_->setRows(fill.rows, fill.marked);
    env_.windows.DispatchWindow(type(), 0);
    env_.windows.setFilled(type());
}

void TStatList::Refill() {
    // The top row is the item at point (1, 1) of the viewport. A row counts as selected only when
    // there is a selection, else -1, which KeptPlace turns into the last row.
    const QModelIndex topIndex = list_->indexAt(QPoint(1, 1));
    const int top = topIndex.isValid() ? topIndex.row() : 0;
    const int selected = list_->selectedItems().isEmpty() ? -1 : list_->currentRow();
    const ListFill fill = FillStationList(env_.data, which_);
    setWindowTitle(fill.caption);
    list_->setRows(fill.rows, fill.marked);
    const ListPlace place = KeptPlace(top, selected, list_->count());
    if (place.top >= 0 && place.top < list_->count())
        list_->scrollToItem(list_->item(place.top), QAbstractItemView::PositionAtTop);
    if (place.selected >= 0) list_->setCurrentRow(place.selected);
    env_.windows.setFilled(type());
}

StationEditItems TStatList::editItems() const {
    // The current row counts only while something is selected; otherwise -1 disables every item.
    const int selected = list_->selectedItems().isEmpty() ? -1 : list_->currentRow();
    return StationEditEnabled(list_->rows(), selected, which_ == StationListWindow::Utility,
                              env_.windows.filled(type()));
}

// A header row (flag 1, text starting with "=") stands for the station row right after it. A
// header in the last row, or a row outside the result table, gives 0.
int TStatList::referenceRecord(int row) const {
    const WhatRows& rows = env_.data.results.whatOf(which_);
    if (row < 0 || row >= rows.count) return 0;
    if (rows.rows[row].flag == 1 && list_->item(row)->text().startsWith(QLatin1Char('=')))
        return row + 1 < rows.count ? rows.rows[row + 1].record : 0;
    return rows.rows[row].record;
}

void TStatList::CMEditModify() {
    // Re-checked because the Insert shortcut can fire while the item would be disabled.
    if (!editItems().modify) return;
    env_.editor.Rename(referenceRecord(list_->currentRow()), syncType());
}

void TStatList::CMEditInsert(bool below) {
    const StationEditItems items = editItems();
    if (!(below ? items.insertBelow : items.insertAbove)) return;
    const int row = list_->currentRow();
    int record = referenceRecord(row);
    if (record == 0) return;
    // Inserting below goes after the record that RunEnd returns for the reference record. The edit
    // type comes from StationListInsertType, given the rows, the row, the direction and whether
    // this is the utility list.
    if (below) record = RunEnd(env_.data.db, record);
    const EditType type =
        StationListInsertType(list_->rows(), row, below, which_ == StationListWindow::Utility);
    env_.editor.InsertUtility(record, below, type, syncType());
}

void TStatList::StatLstDblClick(int row) {
    if (row < 0 || row >= list_->count()) return;
    // Header and empty rows ask for nothing. Otherwise the station name goes to QueryText for the
    // find command, whose fill clears it again.
    const auto name = StationRowQuery(list_->item(row)->text());
    if (!name) return;
    env_.data.QueryText = *name;
    env_.bus.Command(Cmd::FindFrequencies, 0);
}

void TStatList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Closed();
}

void TStatList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The column size is set again after every resize and is kept at least 1 pixel wide.
    list_->setGridSize(QSize(std::max(1, qRound(2 * env_.ppi)), 16));
}

void TStatList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activating a station list makes it the current station list for the child-window manager.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        env_.windows.setCurrentStationList(type());
}

// --- find window

TFreqList::TFreqList(QueryEnv& env, QWidget* parent) : QWidget(parent, Qt::Window), env_(env) {
    auto* layout = MarginLayout(this, 0);
    layout->addWidget(CaptionRow(this,
                                 {{0, QStringLiteral("Time(UTC)")},
                                  {70, QStringLiteral("Days")},
                                  {112, QStringLiteral("Frequency")}},
                                 env.scale));
    list_ = new TQueryList(this);
    list_->setObjectName(QStringLiteral("FreqLst"));
    list_->setAccessibleName(QStringLiteral("Broadcasts on the frequency"));
    // Stops at 86, 161 and 163 split each row into a centred, a right-aligned and a left-aligned
    // part.
    list_->setLayoutRule({{86, 161, 163}, QStringLiteral("CRL"), false, false});
    list_->setColours(env.colours);
    list_->setScale(env.scale);
    // Several rows may be selected and dragged out; the list accepts no drops.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setDragEnabled(true);
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    // A drag carries the records behind the rows, read as tuning reads them.
    list_->tuningOf = [this](int record) {
        // While the window shows the usage view (findShowsCurrent false), rows are read as usage
        // rows, so a drag or a tune from them leaves the mode alone.
        return RecordTuning(env_.data.db, record, !env_.windows.findShowsCurrent());
    };
    layout->addWidget(list_);
    setProperty("helpContext", 531);
    setObjectName(QStringLiteral("FreqList"));
    AddHelpKey(this, env.windows);
    connect(list_, &TQueryList::rowChosen, this, [this](int) { FreqLstDblClick(); });
    connect(list_, &TQueryList::keypadKey, this,
            [this](QChar key) { env_.windows.KeypadKey(key); });

    auto* edit = new EditItems(this, list_, true);
    mark_ = edit->add(QStringLiteral("&Mark"), QKeySequence(Qt::CTRL | Qt::Key_Return), 210);
    // edits_ holds Mark, Modify, Insert above, Insert below and Delete, in that order; the
    // connects below index it by that order.
    edits_ << mark_ << edit->add(QStringLiteral("M&odify"), QKeySequence(Qt::Key_Insert), 220)
           << edit->add(QStringLiteral("Insert &above"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                        230)
           << edit->add(QStringLiteral("Insert &below"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                        230)
           << edit->add(QStringLiteral("D&elete"), QKeySequence(Qt::Key_Delete), 240);
    QAction* all = edit->add(QStringLiteral("Select &all"), QKeySequence(Qt::ALT | Qt::Key_A), 250);
    QAction* marked =
        edit->add(QStringLiteral("Select mar&ked"), QKeySequence(Qt::ALT | Qt::Key_B), 260);
    recordHours1_ =
        edit->add(QStringLiteral("&Record these hours"), QKeySequence(), kRecordingScheduleHelp);
    // What a drag onto the memory list does, for a listener without a mouse.
    QAction* toMemories = edit->add(QStringLiteral("Copy to memor&ies"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), 531);
    edit->update = [this, toMemories] {
        // Copy to memories needs any selection. The five edits need exactly one selected row in
        // the current-frequency view, and Record these hours also needs the recordHours_ hook.
        // Mark reads Unmark when the single selected row is marked.
        toMemories->setEnabled(!list_->selectedItems().isEmpty());
        const bool on = editEnabled();
        for (QAction* a : edits_) a->setEnabled(on);
        recordHours1_->setEnabled(on && recordHours_ != nullptr);
        const int row = singleSelection();
        mark_->setText(MarkCaption(row >= 0 && list_->item(row)->data(kMarkedRole).toBool()));
    };
    connect(edits_[0], &QAction::triggered, this, &TFreqList::CMEditMark);
    connect(edits_[1], &QAction::triggered, this, &TFreqList::CMEditModify);
    connect(edits_[2], &QAction::triggered, this, [this] { CMEditInsert(false); });
    connect(edits_[3], &QAction::triggered, this, [this] { CMEditInsert(true); });
    connect(edits_[4], &QAction::triggered, this, &TFreqList::CMEditDelete);
    connect(all, &QAction::triggered, this, &TFreqList::SelectAll);
    connect(marked, &QAction::triggered, this, &TFreqList::SelectMarked);
    connect(recordHours1_, &QAction::triggered, this, &TFreqList::CMRecordHours);
    connect(toMemories, &QAction::triggered, this, &TFreqList::CMEditToMemories);
}

void TFreqList::CMEditToMemories() {
    const QList<RowTuning> rows = list_->selectedTunings();
    // The selected rows' tunings go out with the window title, which names the station; nothing is
    // sent when selectedTunings is empty.
    if (!rows.isEmpty()) emit rowsToMemories(rows, windowTitle());
}

QAbstractItemView* TFreqList::listBox() {
    return list_;
}

void TFreqList::Fill(const QString& name, bool usage) {
    list_->clear();
    const ListFill fill = FillFind(env_.data, name, usage);
    setWindowTitle(fill.caption);
    // The caption is the only place that names the station: the window is kept wide enough to
    // show it whole (a least width, which the window manager holds to as well).
    setMinimumWidth(CaptionWidth(fill.caption, font()));
    list_->setRows(fill.rows, fill.marked, fill.records);
    env_.windows.DispatchWindow(WindowType::Find, 0);
    // Records which view the window now shows; editing, refilling and how rows are tuned all
    // depend on it.
    env_.windows.setFindShowsCurrent(!usage);
}

void TFreqList::Refill() {
    // Only a current-frequency view with rows is refilled. The station name is taken back from the
    // caption, so the search uses at most its first 26 characters.
    if (!FindRefillable(list_->rows())) return;
    const QModelIndex topIndex = list_->indexAt(QPoint(1, 1));
    const int top = topIndex.isValid() ? topIndex.row() : 0;
    const int selected = list_->selectedItems().isEmpty() ? -1 : list_->currentRow();
    const ListFill fill = FillFind(env_.data, windowTitle(), false);
    list_->setRows(fill.rows, fill.marked, fill.records);
    const int count = list_->count();
    // Example: with row 8 selected and 5 rows after the refill, row 4 is selected and the top is
    // limited to row 4. With nothing selected (-1) or an empty list, neither scroll nor selection
    // is restored.
    const int row = std::min(selected, count - 1);
    if (row >= 0) {
        list_->clearSelection();
        list_->scrollToItem(list_->item(std::min(top, count - 1)),
                            QAbstractItemView::PositionAtTop);
        list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        list_->setFocus();
    }
    env_.windows.setFindShowsCurrent(true);
}

int TFreqList::singleSelection() const {
    const auto selected = list_->selectedItems();
    // -1 unless exactly one row is selected, so a multiple selection disables the edits.
    return selected.size() == 1 ? list_->row(selected.first()) : -1;
}

bool TFreqList::editEnabled() const {
    // Edits apply only to a single row of the current-frequency view; usage rows cannot be edited.
    return singleSelection() >= 0 && env_.windows.findShowsCurrent();
}

int TFreqList::selectedRecord() const {
    return list_->recordOf(singleSelection());
}

bool TFreqList::TuneToRow(int row) {
    // Tunes through tuningOf, so the usage-row rule for drags applies here too.
    return orvane::TuneToRow(RowWindow::FrequencyList, list_->tuningOf(list_->recordOf(row)), true,
                             env_.receiver, env_.bus);
}

void TFreqList::SelectAll() {
    list_->selectAll();
}

void TFreqList::SelectMarked() {
    list_->clearSelection();
    // A row is selected when its kMarkedRole data is true; every other row is deselected first.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(kMarkedRole).toBool()) list_->item(i)->setSelected(true);
}

void TFreqList::CMEditMark() {
    if (!editEnabled()) return;
    const int row = singleSelection();
    // The editor receives the record together with the row's present marked state.
    env_.editor.Mark(selectedRecord(), list_->item(row)->data(kMarkedRole).toBool(),
                     SyncType::Find);
}

void TFreqList::CMEditModify() {
    if (editEnabled()) env_.editor.Modify(selectedRecord(), SyncType::Find);
}

void TFreqList::CMEditInsert(bool below) {
    if (editEnabled()) env_.editor.InsertFrequency(selectedRecord(), below, SyncType::Find, false);
}

void TFreqList::CMEditDelete() {
    if (editEnabled()) env_.editor.Delete(selectedRecord(), SyncType::Find);
}

void TFreqList::CMRecordHours() {
    if (!editEnabled() || !recordHours_) return;
    // The hook receives the entry that RecordingEntryOfRecord builds from the selected row's
    // record.
    recordHours_(RecordingEntryOfRecord(env_.data.db, selectedRecord()));
}

void TFreqList::FreqLstDblClick() {
    // Needs the radio on and a selection, and tunes only the current row, not every selected one.
    if (!env_.receiver.panel().PowerOn || list_->selectedItems().isEmpty()) return;
    if (!list_->item(list_->currentRow())) return;
    TuneToRow(list_->currentRow());
}

void TFreqList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Closed();
}

// --- full schedule

TFullList::TFullList(QueryEnv& env, QWidget* parent) : QWidget(parent, Qt::Window), env_(env) {
    auto* layout = MarginLayout(this, 0);
    layout->addWidget(CaptionRow(this,
                                 {{0, QStringLiteral("Time(UTC)")},
                                  {72, QStringLiteral("Days")},
                                  {115, QStringLiteral("Station Name")},
                                  {300, QStringLiteral("Frequencies (kHz)")}},
                                 env.scale));
    grid_ = new TQueryGrid(5, this);
    grid_->setObjectName(QStringLiteral("FullLst"));
    grid_->setAccessibleName(QStringLiteral("Full station schedule"));
    // Column 0 (time, days and station) is 288 wide and each of the four frequency columns is 75,
    // before scaling.
    grid_->setColumnWidth(0, env.scale.scaledX(288));
    for (int c = 1; c <= 4; ++c) {
        grid_->setColumnWidth(c, env.scale.scaledX(75));
        // Frequency cells split at 56 and 58 into a right-aligned part and a left-aligned part.
        grid_->setColumnRule(c, {{56, 58}, QStringLiteral("RL"), false, false});
    }
    grid_->setColumnRule(0, {{86, 115}, QStringLiteral("CL"), false, false});
    grid_->setColours(env.colours);
    grid_->setScale(env.scale);
    // Right and Left reach arrowKey first, which moves the cursor between rows at the row ends.
    grid_->arrowHandler = [this](int key) { return arrowKey(key); };
    layout->addWidget(grid_);
    setProperty("helpContext", 532);
    setObjectName(QStringLiteral("FullList"));
    AddHelpKey(this, env.windows);
    connect(grid_, &TQueryGrid::cellChosen, this, &TFullList::FullLstDblClick);
    connect(grid_, &TQueryGrid::keypadKey, this,
            [this](QChar key) { env_.windows.KeypadKey(key); });

    auto* edit = new EditItems(this, grid_, true);
    mark_ = edit->add(QStringLiteral("&Mark"), QKeySequence(Qt::CTRL | Qt::Key_Return), 210);
    edits_ << mark_ << edit->add(QStringLiteral("M&odify"), QKeySequence(Qt::Key_Insert), 220)
           << edit->add(QStringLiteral("Insert &before"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                        230)
           << edit->add(QStringLiteral("Insert &after"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                        230)
           << edit->add(QStringLiteral("D&elete"), QKeySequence(Qt::Key_Delete), 240);
    edit->update = [this] {
        // All five edits need a record under the current cell, and only the filled frequency cells
        // of a filled grid have one. The caption follows the record's heard flag 'T'.
        const int record = currentRecord();
        for (QAction* a : edits_) a->setEnabled(record != 0);
        mark_->setText(MarkCaption(record != 0 && env_.data.db.records.heard[record] == 'T'));
    };
    connect(edits_[0], &QAction::triggered, this, &TFullList::CMEditMark);
    connect(edits_[1], &QAction::triggered, this, &TFullList::CMEditModify);
    connect(edits_[2], &QAction::triggered, this, [this] { CMEditInsert(false); });
    connect(edits_[3], &QAction::triggered, this, [this] { CMEditInsert(true); });
    connect(edits_[4], &QAction::triggered, this, &TFullList::CMEditDelete);
}

QAbstractItemView* TFullList::gridBox() {
    return grid_;
}

void TFullList::showFill(const GridFill& fill) {
    setWindowTitle(fill.caption);
    const ScheduleDatabase& db = env_.data.db;
    const WhenRows& rows = env_.data.results.when;
    // The mark test reads the when table, which FillFullSchedule has refilled before showFill
    // runs. A cell is marked when its record's heard flag is 'T'.
    grid_->setCells(fill.cells, [&](int row, int column) {
        const int record = FullCellRecord(rows, row, column);
        return record != 0 && db.records.heard[record] == 'T';
    });
}

void TFullList::Fill(const QString& name) {
    // Emptying the grid first leaves one empty row while the search runs; the cursor then starts
    // at cell 0, 0.
    grid_->setCells({}, {});
    showFill(FillFullSchedule(env_.data, name));
    grid_->setCurrentCell(0, 0);
    env_.windows.setFilled(WindowType::FullSchedule);
}

void TFullList::Refill() {
    // A grid with no rows has never been filled and is left alone; the station name comes back
    // from the caption.
    if (grid_->rowCount() == 0) return;
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    const int top = grid_->rowAt(0);
    showFill(FillFullSchedule(env_.data, FullScheduleCaptionName(windowTitle())));
    // The old top row is restored only when it was on screen, limited to the new row count.
    if (top >= 0)
        grid_->scrollToItem(grid_->item(std::min(top, grid_->rowCount() - 1), 0),
                            QAbstractItemView::PositionAtTop);
    // The current cell is restored only when rows were found, with the row clamped to the grid and
    // the column at least 0.
    if (grid_->filledRows() > 0)
        grid_->setCurrentCell(std::clamp(row, 0, grid_->rowCount() - 1), std::max(0, column));
    env_.windows.setFilled(WindowType::FullSchedule);
}

bool TFullList::arrowKey(int key) {
    const WhenRows& rows = env_.data.results.when;
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    const auto to = key == Qt::Key_Right ? FullScheduleRightKey(rows, row, column)
                                         : FullScheduleLeftKey(rows, row, column);
    // Returning false lets the grid move the cell itself within the row.
    if (!to) return false;
    grid_->setCurrentCell(to->y(), to->x());
    return true;
}

int TFullList::currentRecord() const {
    // 0 until the window is filled, for a grid with no filled rows, and for column 0 or empty
    // frequency cells.
    if (!env_.windows.filled(WindowType::FullSchedule) || grid_->filledRows() == 0) return 0;
    return FullCellRecord(env_.data.results.when, grid_->currentRow(), grid_->currentColumn());
}

void TFullList::CMEditMark() {
    const int record = currentRecord();
    if (record)
        env_.editor.Mark(record, env_.data.db.records.heard[record] == 'T', SyncType::FullSchedule);
}

void TFullList::CMEditModify() {
    if (const int record = currentRecord()) env_.editor.Modify(record, SyncType::FullSchedule);
}

void TFullList::CMEditInsert(bool below) {
    if (const int record = currentRecord())
        env_.editor.InsertFrequency(record, below, SyncType::FullSchedule, true);
}

void TFullList::CMEditDelete() {
    if (const int record = currentRecord()) env_.editor.Delete(record, SyncType::FullSchedule);
}

void TFullList::FullLstDblClick(int row, int column) {
    if (row < 0 || row >= grid_->filledRows()) return;
    const QString cell = grid_->cellText(row, column);
    // On column 0 the cell's station is handed to the frequency usage query, and an empty name
    // does nothing. On a frequency cell, the record is tuned while the radio is on and not
    // scanning.
    if (column == 0) {
        const QString name = FullCellStation(cell);
        if (name.isEmpty()) return;
        env_.data.QueryText = name;
        env_.bus.Command(Cmd::FrequencyUsage, 0);
        return;
    }
    const PanelState& panel = env_.receiver.panel();
    if (!panel.PowerOn || panel.RxScan) return;
    const int record = FullCellRecord(env_.data.results.when, row, column);
    TuneToRow(RowWindow::FrequencyList, RecordTuning(env_.data.db, record), true, env_.receiver,
              env_.bus);
}

void TFullList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Closed();
}

// --- who else

TSkedList::TSkedList(QueryEnv& env, QWidget* parent) : QWidget(parent, Qt::Window), env_(env) {
    auto* layout = MarginLayout(this, 0);
    layout->addWidget(CaptionRow(this,
                                 {{0, QStringLiteral("Time(UTC)")},
                                  {72, QStringLiteral("Days")},
                                  {115, QStringLiteral("Station Name")},
                                  {294, QStringLiteral("Tgt")}},
                                 env.scale));
    grid_ = new TQueryGrid(2, this);
    grid_->setObjectName(QStringLiteral("SkedLst"));
    grid_->setAccessibleName(QStringLiteral("Station schedule"));
    // Column 0 holds the time and days, and column 1 the station and its target, before scaling.
    grid_->setColumnWidth(0, env.scale.scaledX(115));
    grid_->setColumnWidth(1, env.scale.scaledX(198));
    grid_->setColumnRule(0, {{86}, QStringLiteral("C"), false, false});
    grid_->setColumnRule(1, {{179}, QStringLiteral("L"), false, false});
    grid_->setColours(env.colours);
    grid_->setScale(env.scale);
    layout->addWidget(grid_);
    setProperty("helpContext", 533);
    setObjectName(QStringLiteral("SkedList"));
    AddHelpKey(this, env.windows);
    connect(grid_, &TQueryGrid::cellChosen, this, &TSkedList::SkedLstDblClick);
    connect(grid_, &TQueryGrid::keypadKey, this,
            [this](QChar key) { env_.windows.KeypadKey(key); });

    auto* edit = new EditItems(this, grid_, true);
    mark_ = edit->add(QStringLiteral("&Mark"), QKeySequence(Qt::CTRL | Qt::Key_Return), 210);
    delete_ = edit->add(QStringLiteral("D&elete"), QKeySequence(Qt::Key_Delete), 240);
    edit->update = [this] {
        const int record = currentRecord();
        mark_->setEnabled(record != 0);
        delete_->setEnabled(record != 0);
        mark_->setText(MarkCaption(record != 0 && env_.data.db.records.heard[record] == 'T'));
    };
    connect(mark_, &QAction::triggered, this, &TSkedList::CMEditMark);
    connect(delete_, &QAction::triggered, this, &TSkedList::CMEditDelete);
}

QAbstractItemView* TSkedList::gridBox() {
    return grid_;
}

void TSkedList::showFill(const GridFill& fill) {
    setWindowTitle(fill.caption);
    const WhoRows& rows = env_.data.results.who;
    // A who-else row is marked as a whole: both cells take the row's marked flag, and rows past
    // the result table are unmarked.
    grid_->setCells(fill.cells,
                    [&](int row, int) { return row < rows.count && rows.rows[row].marked; });
}

void TSkedList::Fill(const QString& frequencyText) {
    grid_->setCells({}, {});
    showFill(FillWhoElse(env_.data, frequencyText));
    grid_->setCurrentCell(0, 0);
    env_.windows.setFilled(WindowType::WhoElse);
}

void TSkedList::Refill() {
    if (grid_->rowCount() == 0) return;
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    const int top = grid_->rowAt(0);
    showFill(FillWhoElse(env_.data, WhoElseCaptionFrequency(windowTitle())));
    // The caption is rebuilt from the fixed text and the trimmed frequency taken back from it.
    setWindowTitle(QStringLiteral("Other Stations on ") + WhoElseCaptionFrequency(windowTitle()));
    if (top >= 0)
        grid_->scrollToItem(grid_->item(std::min(top, grid_->rowCount() - 1), 0),
                            QAbstractItemView::PositionAtTop);
    if (grid_->filledRows() > 0)
        grid_->setCurrentCell(std::clamp(row, 0, grid_->rowCount() - 1), std::max(0, column));
    env_.windows.setFilled(WindowType::WhoElse);
}

int TSkedList::currentRecord() const {
    const int row = grid_->currentRow();
    const WhoRows& rows = env_.data.results.who;
    if (!env_.windows.filled(WindowType::WhoElse) || grid_->filledRows() == 0) return 0;
    // The record of the current row; 0 when the window is unfilled, has no filled rows, or the row
    // lies outside the who table.
    return row >= 0 && row < rows.count ? rows.rows[row].record : 0;
}

void TSkedList::CMEditMark() {
    const int row = grid_->currentRow();
    // A non-zero record means row lies inside the who table, so its marked flag can be read.
    if (const int record = currentRecord())
        env_.editor.Mark(record, env_.data.results.who.rows[row].marked, SyncType::WhoElse);
}

void TSkedList::CMEditDelete() {
    if (const int record = currentRecord()) env_.editor.Delete(record, SyncType::WhoElse);
}

void TSkedList::SkedLstDblClick(int row, int column) {
    // Needs the radio on and a filled row. The station is the first kStationNameLength characters
    // of column 1, trimmed; column 0 opens its full schedule, and the other column opens a log
    // entry.
    if (!env_.receiver.panel().PowerOn || row < 0 || row >= grid_->filledRows()) return;
    env_.data.QueryText = TrimText(grid_->cellText(row, 1).left(kStationNameLength));
    env_.bus.Command(column == 0 ? Cmd::FullSchedule : Cmd::LogEntry, 0);
}

void TSkedList::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Closed();
}

}  // namespace orvane
