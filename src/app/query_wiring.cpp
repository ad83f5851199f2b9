/*
 * Connects the database windows to the main window: it builds the query data and those windows
 * from the program state, wires menu items, toolbar buttons and navigation keys to them, and
 * answers their calls back into the main window. wireScan must follow the constructor, since it
 * reads the find window from the database windows. Clicks on the frequency and band labels are
 * caught by this object's event filter.
 */
#include "app/query_wiring.h"

#include "app/faceplate.h"
#include "app/find_window_scan.h"
#include "database/station_list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace orvane {

QueryWiring::QueryWiring(TFacePlate& face, Dialogs& dialogs) : QObject(&face), face_(face) {
    ProgramState& s = face.state();
    data_ = std::make_unique<QueryData>(QueryData{s.db, s.results, s.clock, s.settings, s.panel,
                                                  s.QueryText, s.QueryFreqText,
                                                  face.databaseServices().progress});
    windows_ = std::make_unique<DatabaseWindows>(*data_, *this, face, s.receiver, dialogs, s.ini,
                                                 s.settings, face.logicalDpiX());
    DatabaseWindows& w = *windows_;
    const PanelActions& items = face.panelActions();
    const PanelControls& c = face.panelControls();
    // Each menu item and its toolbar button run the same call; items given no button are reached
    // only from the menu.
    connectItem(items.swbcStations, c.swbcBtn, [&w] { w.WhatWindow(StationListWindow::Swbc); });
    connectItem(items.utilityStations, c.uteBtn,
                [&w] { w.WhatWindow(StationListWindow::Utility); });
    connectItem(items.amBcbStations, c.bcbBtn,
                [&w] { w.WhatWindow(StationListWindow::BroadcastAndCb); });
    connectItem(items.findCurrentFreqs, c.findBtn, [&w] { w.CMFindFreq(false); });
    connectItem(items.findFreqUsage, c.usageBtn, [&w] { w.CMFindFreq(true); });
    connectItem(items.fullStationSked, c.whenBtn, [&w] { w.CMWhen(); });
    connectItem(items.whoElseUses, nullptr, [&w] { w.CMWho(); });
    connectItem(items.bandPlan, nullptr, [&w] { w.BandBtnClick(); });
    connectItem(items.closeWindows, c.closeBtn, [&w] { w.windows().CMToolsClose(); });
    w.windows().showHelp = [&face](int context) { face.ShowHelp(context); };

    // Edit menu and pop-up of the panel's station list: Mark/Unmark and Delete of its row.
    const auto panelRow = [list = c.stationLst, &s]() -> std::pair<int, bool> {
        // The row counts only when the list has a selection; with none it is -1.
        const int row = !list->selectedItems().isEmpty() ? list->currentRow() : -1;
        // A row outside the panel's results, such as -1, gives record 0, which the Mark and Delete
        // handlers below take as no row; row 2 of five gives rows[2].record and its mark.
        if (row < 0 || row >= s.results.panel.count) return {0, false};
        return {s.results.panel.rows[row].record, PanelRowMarked(s.results.panel, row)};
    };
    for (QAction* mark : {items.mark, items.popupMark})
        connectItem(mark, nullptr, [&w, panelRow] {
            const auto [record, marked] = panelRow();
            if (record) w.editor().Mark(record, marked, SyncType::MainWindow);
        });
    for (QAction* erase : {items.erase, items.popupErase})
        connectItem(erase, nullptr, [&w, panelRow] {
            if (const int record = panelRow().first)
                w.editor().Delete(record, SyncType::MainWindow);
        });

    // Tab and Shift+Tab cycle through the windows; the cursor keys go to the active list. From
    // the other windows they come here through the main window's key router.
    const auto key = [this](QAction* a, std::function<void()> run) {
        // With the panel's other keys: off while an editable box has the focus.
        if (QAction* left = face_.panelActions().leftKey; left != a)
            if (QActionGroup* keys = left->actionGroup()) keys->addAction(a);
        // Drops every slot the window had on this action's triggered signal, so the key runs only
        // the handler connected on the next line.
        QObject::disconnect(a, &QAction::triggered, &face_, nullptr);
        connect(a, &QAction::triggered, this, [run] { run(); });
    };
    ChildWindows& cw = w.windows();
    key(items.tabKey, [&cw] { cw.CMTabWindow(); });
    key(items.shiftTabKey, [&cw] { cw.CMShTabWindow(); });
    // The left key is not added to its own group: it is the action whose group the other keys
    // join.
    key(items.leftKey, [&cw] { cw.CursorKey(false, false); });
    key(items.rightKey, [&cw] { cw.CursorKey(true, false); });
    key(items.ctrlLeftKey, [&cw] { cw.CursorKey(false, true); });
    key(items.ctrlRightKey, [&cw] { cw.CursorKey(true, true); });

    // The filter below takes left-button releases on these two labels; the cursor shows that they
    // can be clicked.
    for (QLabel* label : {c.freqLbl, c.bandLbl}) {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    c.bandLbl->setToolTip(QStringLiteral("Band Plan"));
}

QueryWiring::~QueryWiring() = default;

// Needs windows_ from the constructor and dereferences its find window, so it must not run before
// that.
void QueryWiring::wireScan() {
    // The frequency scan steps through the find window's selected rows and stops when it closes.
    findScan_ = std::make_unique<FindWindowScan>(*windows_->findWindow(), windows_->windows());
    // Closing the find window stops a scan only when it is a frequency scan; other scan modes keep
    // running.
    findScan_->closed = [&face = face_] {
        if (face.scan().scanning() && face.scan().mode() == ScanMode::Freq) face.StopScan();
    };
    face_.scan().setRowSource(findScan_.get());
}

// Each connection holds its own copy of run; a null button connects the menu item alone.
void QueryWiring::connectItem(QAction* item, QToolButton* button, std::function<void()> run) {
    connect(item, &QAction::triggered, this, [run] { run(); });
    if (button) connect(button, &QToolButton::clicked, this, [run] { run(); });
}

bool QueryWiring::Command(int number, qint64 param) {
    return windows_->Command(number, param);
}

QWidget* QueryWiring::mainWindow() {
    return &face_;
}

void QueryWiring::setCloseWindowsEnabled(bool on) {
    face_.panelActions().closeWindows->setEnabled(on);
    face_.panelControls().closeBtn->setEnabled(on);
}

// Walks the focus chain from the focused widget, forward or back, to the first visible, enabled
// widget in this window that takes Tab focus. If the walk comes back round to the start, focus is
// set on the start again; a null link ends it with no change.
void QueryWiring::focusNextControl(bool next) {
    QWidget* at = face_.focusWidget();
    if (!at) return;
    QWidget* to = next ? at->nextInFocusChain() : at->previousInFocusChain();
    while (to && to != at &&
           !(to->isVisible() && to->isEnabled() && (to->focusPolicy() & Qt::TabFocus) &&
             to->window() == &face_))
        to = next ? to->nextInFocusChain() : to->previousInFocusChain();
    if (to) to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The point key's enabled state is read as that of all the panel keys.
bool QueryWiring::panelKeysEnabled() const {
    return face_.panelActions().pointKey->isEnabled();
}

// Returns true only for a left-button release on either label, which stops the event there; every
// other event goes on.
bool QueryWiring::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Taken here, so that the panel around the label does not refresh on the same click.
        if (watched == face_.panelControls().freqLbl) {
            windows_->FreqLblClick();
            return true;
        }
        if (watched == face_.panelControls().bandLbl) {
            windows_->BandBtnClick();
            return true;
        }
    }
    return false;
}

}  // namespace orvane
