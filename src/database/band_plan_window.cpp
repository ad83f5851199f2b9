/*
 * Builds the band plan child window: a fixed-width, three-column grid filled once from the band
 * table, with F1 help and keypad keys passed to the child-window manager. A chosen cell goes to
 * BandLstDblClick, which asks BandPlanDoubleClick what to tune and drives the receiver and the
 * command bus. start places the cursor, and resizeEvent holds the width.
 */
#include "database/band_plan_window.h"

#include "common/text_drawing.h"

#include "database/band_plan.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "schedule/band_table.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

// At the default 96 ppi the starting width is qRound(211.2) = 211 pixels; the caption check below
// may widen it.
TBandPlan::TBandPlan(Receiver& receiver, CommandBus& bus, ChildWindows& windows, ScreenScale scale,
                     double ppi, QWidget* parent)
    : QWidget(parent, Qt::Window),
      receiver_(receiver),
      bus_(bus),
      windows_(windows),
      width_(qRound(2.2 * ppi)) {
    setWindowTitle(QStringLiteral("SWBC Band Plan"));
    // The fixed width, or the width the whole caption needs when that is more.
    width_ = std::max(width_, CaptionWidth(windowTitle(), font()));
    setProperty("helpContext", 615);
    setObjectName(QStringLiteral("BandPlan"));
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { windows_.Help(615); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* captions = new QWidget(this);
    captions->setFixedHeight(18);
    (new QLabel(QStringLiteral("Band"), captions))->move(scale.scaledX(6), 1);
    (new QLabel(QStringLiteral("Frequency Range"), captions))->move(scale.scaledX(62), 1);
    layout->addWidget(captions);
    grid_ = new TQueryGrid(3, this);
    grid_->setObjectName(QStringLiteral("BandGrd"));
    grid_->setAccessibleName(QStringLiteral("Band plan"));
    grid_->setFontFamily(QStringLiteral("Helv"));
    grid_->setScale(scale);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setColumnRule(0, {{20}, QStringLiteral("C"), false, true});
    grid_->setColumnRule(1, {{54}, QStringLiteral("R"), false, false});
    grid_->setColumnRule(2, {{54}, QStringLiteral("R"), false, false});
    grid_->setColumnWidth(0, scale.scaledX(46));
    grid_->setColumnWidth(1, scale.scaledX(63));
    grid_->setColumnWidth(2, scale.scaledX(63));
    QList<QStringList> cells;
    // The cells are read from the band table once, when the window is built, one grid row per
    // band.
    for (int row = 0; row < kBandCount; ++row) cells << BandPlanCells(row);
    grid_->setCells(cells, {});
    layout->addWidget(grid_);
    connect(grid_, &TQueryGrid::cellChosen, this, &TBandPlan::BandLstDblClick);
    connect(grid_, &TQueryGrid::keypadKey, this, [this](QChar key) { windows_.KeypadKey(key); });
}

QAbstractItemView* TBandPlan::gridBox() {
    return grid_;
}

void TBandPlan::start() {
    grid_->setCurrentCell(0, 0);
}

void TBandPlan::BandLstDblClick(int row, int column) {
    PanelState& panel = receiver_.panel();
    // The click is dropped, not queued, while the receiver is off or scanning.
    if (!panel.PowerOn || panel.RxScan) return;
    const BandPlanTuning tuning = BandPlanDoubleClick(row, column);
    // For a name-column click this tunes the lower edge and presses the VFO button, then does the
    // same for the upper edge; the panel is refreshed only once, after every step.
    for (double kHz : tuning.frequencies) {
        receiver_.Tune(kHz);
        if (tuning.withVfo) bus_.Command(Cmd::VfoButton, 0);
    }
    bus_.RefreshPanel();
}

void TBandPlan::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Closed();
}

void TBandPlan::resizeEvent(QResizeEvent* event) {
    // Resizing here raises one more resize event, but its width then equals width_, so it goes no
    // further.
    QWidget::resizeEvent(event);
    // The width stays fixed; only the height follows the user.
    if (width() != width_) resize(width_, height());
}

}  // namespace orvane
