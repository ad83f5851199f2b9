#include "app/query_wiring.h"

#include "app/faceplate.h"
#include "app/find_window_scan.h"
#include "database/station_list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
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
    connectItem("SWBCstations1", "SWBCBtn", [&w] { w.WhatWindow(StationListWindow::Swbc); });
    connectItem("Utilitystations1", "UteBtn", [&w] { w.WhatWindow(StationListWindow::Utility); });
    connectItem("AMBCB1", "BCBBtn", [&w] { w.WhatWindow(StationListWindow::BroadcastAndCb); });
    connectItem("Findcurrentfrequencies1", "FindBtn", [&w] { w.CMFindFreq(false); });
    connectItem("FindfUsage", "UsageBtn", [&w] { w.CMFindFreq(true); });
    connectItem("Fullstationsked1", "WhenBtn", [&w] { w.CMWhen(); });
    connectItem("Whoelseuses1", nullptr, [&w] { w.CMWho(); });
    connectItem("Bandplan1", nullptr, [&w] { w.BandBtnClick(); });
    connectItem("Closewindows1", "CloseBtn", [&w] { w.windows().CMToolsClose(); });
    w.windows().showHelp = [&face](int context) { face.ShowHelp(context); };

    // Edit menu and pop-up of the panel's station list: Mark/Unmark and Delete of its row.
    const auto panelRow = [&face, &s]() -> std::pair<int, bool> {
        auto* list = face.findChild<StationListView*>(QStringLiteral("StationLst"));
        const int row = list && !list->selectedItems().isEmpty() ? list->currentRow() : -1;
        if (row < 0 || row >= s.results.panel.count) return {0, false};
        return {s.results.panel.rows[row].record, PanelRowMarked(s.results.panel, row)};
    };
    for (const char* mark : {"UnMark2", "Unmark1"})
        connectItem(mark, nullptr, [&w, panelRow] {
            const auto [record, marked] = panelRow();
            if (record) w.editor().Mark(record, marked, SyncType::MainWindow);
        });
    for (const char* erase : {"Delete2", "Delete1"})
        connectItem(erase, nullptr, [&w, panelRow] {
            if (const int record = panelRow().first)
                w.editor().Delete(record, SyncType::MainWindow);
        });

    // Tab and Shift+Tab cycle through the windows; the cursor keys go to the active list. From
    // the other windows they come here through the main window's key router.
    const auto key = [this](const char* name, const QKeySequence& sequence,
                            std::function<void()> run) {
        QAction* a = face_.action(QLatin1String(name));
        if (!a) {
            a = new QAction(&face_);
            a->setObjectName(QLatin1String(name));
            a->setShortcut(sequence);
            face_.addAction(a);
        }
        // With the panel's other keys: off while an editable box has the focus.
        if (QAction* left = face_.action(QStringLiteral("Left1")); left && left != a)
            if (QActionGroup* keys = left->actionGroup()) keys->addAction(a);
        QObject::disconnect(a, &QAction::triggered, &face_, nullptr);
        connect(a, &QAction::triggered, this, [run] { run(); });
    };
    ChildWindows& cw = w.windows();
    key("Tab1", QKeySequence(Qt::Key_Tab), [&cw] { cw.CMTabWindow(); });
    key("ShTab1", QKeySequence(Qt::SHIFT | Qt::Key_Backtab), [&cw] { cw.CMShTabWindow(); });
    key("Left1", QKeySequence(Qt::Key_Left), [&cw] { cw.CursorKey(false, false); });
    key("Right1", QKeySequence(Qt::Key_Right), [&cw] { cw.CursorKey(true, false); });
    key("CLeft1", QKeySequence(Qt::CTRL | Qt::Key_Left), [&cw] { cw.CursorKey(false, true); });
    key("CRight1", QKeySequence(Qt::CTRL | Qt::Key_Right), [&cw] { cw.CursorKey(true, true); });

    for (const char* label : {"FreqLbl", "BandLbl"})
        if (auto* l = face.findChild<QWidget*>(QLatin1String(label))) {
            l->installEventFilter(this);
            l->setCursor(Qt::PointingHandCursor);
        }
    if (auto* band = face.findChild<QWidget*>(QStringLiteral("BandLbl")))
        band->setToolTip(QStringLiteral("Band Plan"));
}

QueryWiring::~QueryWiring() = default;

void QueryWiring::wireScan() {
    // The frequency scan steps through the find window's selected rows and stops when it closes.
    findScan_ = std::make_unique<FindWindowScan>(*windows_->findWindow(), windows_->windows(),
                                                 face_.state().receiver, face_);
    findScan_->closed = [&face = face_] {
        if (face.scan().scanning() && face.scan().mode() == ScanMode::Freq) face.StopScan();
    };
    face_.scan().setRowSource(findScan_.get());
}

void QueryWiring::connectItem(const char* action, const char* button, std::function<void()> run) {
    if (QAction* a = face_.action(QLatin1String(action)))
        connect(a, &QAction::triggered, this, [run] { run(); });
    if (!button) return;
    if (auto* b = qobject_cast<QToolButton*>(face_.control(QLatin1String(button))))
        connect(b, &QToolButton::clicked, this, [run] { run(); });
}

bool QueryWiring::Command(int number, qint64 param) {
    return windows_->Command(number, param);
}

QWidget* QueryWiring::mainWindow() {
    return &face_;
}

void QueryWiring::setCloseWindowsEnabled(bool on) {
    if (QAction* a = face_.action(QStringLiteral("Closewindows1"))) a->setEnabled(on);
    if (QObject* b = face_.control(QStringLiteral("CloseBtn"))) b->setProperty("enabled", on);
}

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

bool QueryWiring::panelKeysEnabled() const {
    const QAction* dot = face_.action(QStringLiteral("NumDec"));
    return dot && dot->isEnabled();
}

bool QueryWiring::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Taken here, so that the panel around the label does not refresh on the same click.
        if (watched->objectName() == QLatin1String("FreqLbl")) {
            windows_->FreqLblClick();
            return true;
        }
        if (watched->objectName() == QLatin1String("BandLbl")) {
            windows_->BandBtnClick();
            return true;
        }
    }
    return false;
}

}  // namespace orvane
