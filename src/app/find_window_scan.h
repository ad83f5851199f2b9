#pragma once

#include "app/scan_mode.h"

#include <QObject>

#include <functional>

namespace orvane {

class ChildWindows;
class TFreqList;

// The find window's selected rows as the rows of the program's frequency scan; reports the
// window's closing so that the scan stops with it.
class FindWindowScan final : public QObject, public ScanRowSource {
public:
    FindWindowScan(TFreqList& window, ChildWindows& windows);

    // None while the window is closed.
    int selectedRowCount() const override;
    void tuneNextRow() override;

    // Runs when the find window closes.
    std::function<void()> closed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFreqList& window_;
    ChildWindows& windows_;
};

}  // namespace orvane
