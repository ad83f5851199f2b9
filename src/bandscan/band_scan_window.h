#pragma once

#include "bandscan/band_picture.h"
#include "bandscan/band_sweep.h"
#include "shell/child_windows.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace orvane {

class Clock;
class Dialogs;
class FileOps;
class Profile;
struct MemoryTable;
struct ScheduleDatabase;
struct Settings;

// The help topic of the Band Scan window.
inline constexpr int kBandScanHelp = 646;

// Paints the band scan picture; hover shows a step, a click or Enter chooses it.
class BandPictureWidget final : public QWidget {
public:
    explicit BandPictureWidget(QWidget* parent = nullptr);
    BandScanPicture picture;
    // A step chosen by a click or by Enter at the cursor.
    std::function<void(int step)> chosen;

protected:
    // Claims the cursor keys and Enter while it has the keyboard, before any shortcut of the
    // program (the main window's cursor keys step the receiver).
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// What the Band Scan window works with.
struct BandScanParts {
    BandSweep& sweep;
    const PanelState& panel;
    const ScheduleDatabase& db;
    const MemoryTable& memories;
    const Settings& settings;
    Clock& clock;
    Dialogs& dialogs;
    FileOps& files;
    // The folder of the day files.
    QString folder;
    // Shows the receiver's new state on the panel.
    std::function<void()> refreshPanel;
    // The two VFOs' frequencies, read from the receiver (false when it did not answer).
    std::function<bool(double&, double&)> readVfos;
    // The settings file, where the window keeps its range, limits, dwell and passes (none: not
    // kept).
    Profile* ini = nullptr;
};

// The Band Scan window: chooses the range (a band, the VFOs, the memory scan banks, typed
// limits), the step, the dwell and the passes; sweeps; shows the picture with the schedule's
// marks; keeps each pass in the day's file; a click or Enter tunes the receiver there.
class TBandScan final : public QWidget, public ChildWindow {
public:
    explicit TBandScan(BandScanParts parts, QWidget* parent = nullptr);
    ~TBandScan() override;

    QWidget* frame() override { return this; }
    bool keepsOwnSize() const override { return true; }

    // The range rows after the bands.
    int vfoRow() const;
    int banksRow() const;
    int limitsRow() const;
    // Chooses the band row that holds kHz.
    void chooseBandOf(double kHz);
    // Before the window is shown (unless a sweep runs): the band of the tuned frequency, unless
    // the range kept from before is not a band (the VFOs, the memory banks, typed limits), and
    // the dwell kept from before, or without one the dwell of the receiver's AGC.
    void Opening();

    // Start (the default button) and Stop.
    void StartSweep();
    void StopSweep();
    // Tunes the receiver to a step of the picture (stops the sweep).
    void TuneToStep(int step);
    // Writes the picture to a file the listener names: its readings as CSV, or the picture as
    // PNG or PDF, by the name's suffix.
    void ExportPicture();
    // Shows the sweeps of a day's file in the picture (not while a sweep runs); damaged lines
    // are left out and named.
    void LoadDay(QDate day);
    // The days with a file in the data folder, the newest first, as the chooser lists them.
    QComboBox& dayList() { return *days_; }

    BandPictureWidget& pictureWidget() { return *picture_; }
    QComboBox& rangeList() { return *range_; }
    QDoubleSpinBox& fromBox() { return *low_; }
    QDoubleSpinBox& toBox() { return *high_; }
    QDoubleSpinBox& stepBox() { return *step_; }
    QSpinBox& dwellBox() { return *dwell_; }
    QSpinBox& passesBox() { return *passes_; }
    QLabel& statusLine() { return *status_; }
    std::function<void(int)> help;

protected:
    // Claims Tab and Shift+Tab, which move between the window's fields, before any shortcut of
    // the program (the main window's Tab goes to the next window).
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rangeChosen();
    void showTyped();
    void restoreChoices();
    void keepChoices();
    QString rangeWord() const;
    void tick();
    void schedule();
    // Keeps a pass in the day file, marks it and stacks it: a whole one, or one cut short.
    void keepPass(const SweepPass& pass);
    void keepCutShort();
    void showStatus();
    void refreshDays();

    BandScanParts p_;
    QComboBox* range_ = nullptr;
    QDoubleSpinBox* low_ = nullptr;
    QDoubleSpinBox* high_ = nullptr;
    QDoubleSpinBox* step_ = nullptr;
    QSpinBox* dwell_ = nullptr;
    QSpinBox* passes_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* export_ = nullptr;
    QComboBox* days_ = nullptr;
    QPushButton* showDay_ = nullptr;
    QLabel* status_ = nullptr;
    BandPictureWidget* picture_ = nullptr;
    QTimer* timer_ = nullptr;
    double matchKhz_ = 2.5;
    bool keptRange_ = false;  // the range kept from before is not a band
    bool keptDwell_ = false;
    bool restoring_ = false;  // the kept choices are being put back
    QString loaded_;          // what the picture shows when it came from a day file
    // The limits typed on the Typed limits row, apart from what the other rows show.
    SweepLimits typed_;
    bool typedSet_ = false;
    int shownRow_ = -1;  // the range row the boxes show
};

}  // namespace orvane
