#pragma once

#include "database/owner_drawn.h"
#include "shell/child_windows.h"

#include <QWidget>

namespace orvane {

class Receiver;

// The band plan: the sixteen broadcast bands with their edges; a double click tunes to an edge,
// or on a band's name sets VFO A to its lower and VFO B to its upper edge.
class TBandPlan final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    TBandPlan(Receiver& receiver, CommandBus& bus, ChildWindows& windows, ScreenScale scale = {},
              double ppi = 96.0, QWidget* parent = nullptr);

    QWidget* frame() override { return this; }
    QAbstractItemView* gridBox() override;
    TQueryGrid* grid() const { return grid_; }
    // Shown through BandBtnClick: the current cell goes to the first band's name.
    void start();
    void BandLstDblClick(int row, int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Receiver& receiver_;
    CommandBus& bus_;
    ChildWindows& windows_;
    TQueryGrid* grid_;
    int width_;
};

}  // namespace orvane
