#include "app/find_window_scan.h"

#include "database/query_windows.h"
#include "shell/child_windows.h"

#include <QEvent>
#include <QItemSelectionModel>

namespace orvane {

FindWindowScan::FindWindowScan(TFreqList& window, ChildWindows& windows)
    : window_(window), windows_(windows) {
    window_.installEventFilter(this);
}

int FindWindowScan::selectedRowCount() const {
    if (!windows_.isOpen(WindowType::Find)) return 0;
    return int(window_.list()->selectedItems().size());
}

void FindWindowScan::tuneNextRow() {
    TQueryList* list = window_.list();
    const int count = list->count();
    if (count == 0) return;
    // The next selected row after the current one; after the last row comes row 0.
    int row = list->currentRow();
    for (int i = 0; i < count; ++i) {
        row = row + 1 >= count ? 0 : row + 1;
        if (list->item(row)->isSelected()) break;
    }
    if (!list->item(row)->isSelected()) return;
    // Moves the focus only: the selection is what the scan steps through.
    list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    window_.TuneToRow(row);
}

bool FindWindowScan::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close && closed) closed();
    return false;
}

}  // namespace orvane
