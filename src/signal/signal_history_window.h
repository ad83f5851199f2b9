#pragma once

#include "shell/child_windows.h"
#include "signal/signal_plot.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

namespace orvane {

class Clock;
class Dialogs;
class FileOps;
class SignalRecorder;
struct PanelState;
struct ScheduleDatabase;

// The help topic of the Signal History window.
inline constexpr int kSignalHistoryHelp = 645;

// Paints a signal plot and turns the mouse into zoom (wheel, at the pointer) and pan (drag).
class SignalPlotWidget final : public QWidget {
public:
    explicit SignalPlotWidget(QWidget* parent = nullptr);
    SignalPlot plot;
    // Called when the mouse changed the view.
    std::function<void()> viewChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qint64 timeAt(int x) const;
    int dragX_ = -1;
    PlotView dragStart_;
};

// What the Signal History window reads.
struct SignalHistoryParts {
    SignalRecorder& recorder;
    const PanelState& panel;
    const ScheduleDatabase& db;
    Clock& clock;
    Dialogs& dialogs;
    FileOps& files;
    // False while the receiver reports no meter reading (the R8): the window says so.
    std::function<bool()> meterInRecord = {};
};

// The Signal History window: the day's S-meter record of the tuned frequency as a plot, a
// second frequency overlaid, the schedule's stations over their hours; it follows the panel's
// readings live and exports the visible range as CSV, PNG or PDF.
class TSignalHistory final : public QWidget, public ChildWindow {
public:
    explicit TSignalHistory(SignalHistoryParts parts, QWidget* parent = nullptr);
    ~TSignalHistory() override;

    QWidget* frame() override { return this; }
    bool keepsOwnSize() const override { return true; }
    // Loads the UTC day's record again and shows the whole of it.
    void Refill() override;
    // Takes a reading the recorder just recorded.
    void Follow(const SignalReading& reading);

    // Zoom by factor around the middle, pan by a part of the width, the whole day.
    void Zoom(double factor);
    void Pan(double widths);
    void WholeDay();
    // Writes the visible range to a file the user chooses.
    void ExportCsv();
    void ExportPicture();

    SignalPlotWidget& plotWidget() { return *plot_; }
    const std::vector<SignalReading>& readings() const { return readings_; }
    QComboBox& overlayList() { return *overlay_; }
    // Shows the help topic of a context number.
    std::function<void(int)> help;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillOverlayList();
    // Follow stays ticked only while the view shows the newest reading.
    void followView();
    void updatePlot();
    void showCaption();

    SignalHistoryParts p_;
    std::vector<SignalReading> readings_;
    QDate day_;
    SignalPlotWidget* plot_ = nullptr;
    QComboBox* overlay_ = nullptr;
    QCheckBox* follow_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* redraw_ = nullptr;
};

}  // namespace orvane
