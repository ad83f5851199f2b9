#pragma once

#include "bandscan/band_sweep.h"
#include "bandscan/sweep_labels.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <deque>
#include <vector>

class QFontMetrics;
class QPainter;

namespace orvane {

struct ScheduleDatabase;

// The most sweeps the picture stacks (the oldest goes first).
inline constexpr int kMaxStackedSweeps = 100;

// The band scan's picture: the signal of the latest sweep against frequency as bars on the
// meter's scale (S units, decibels over S9; the R8's carriers as full bars), the schedule's marks
// over them, and the sweeps before stacked below into a frequency-against-time picture (the
// newest on top). A cursor picks a step for the keyboard. Draws on any QPainter.
class BandScanPicture {
public:
    // A new range: the frequencies of the plan; the stack and the pass are emptied.
    void setSteps(const std::vector<double>& kHz);
    const std::vector<double>& steps() const { return steps_; }
    // The pass being read (drawn as it grows) and its marks.
    void setPass(const SweepPass& pass) { pass_ = pass; }
    void setLabels(std::vector<StepLabel> labels) { labels_ = std::move(labels); }
    // Adds a whole pass to the stack.
    void stack(const SweepPass& pass);
    // Earlier sweeps (oldest first) over steps: the stack holds them, the newest is the pass.
    void showSweeps(const std::vector<double>& steps, const std::vector<SweepPass>& sweeps);
    int stacked() const { return int(stack_.size()); }

    // The step under x in a picture drawn in area, or -1 outside it.
    int stepAt(int x, const QRect& area) const;
    // The keyboard's cursor (-1: none) and its moves (clamped to the steps).
    int cursor() const { return cursor_; }
    void setCursor(int step);
    void moveCursor(int by);

    // What the hover shows for a step: frequency, level, stations or mark.
    QString describe(int step) const;
    // The level text of a reading: "S7", "S9+24", or "carrier" / "no carrier" on the R8.
    QString levelText(int reading) const;

    void paint(QPainter& painter, const QRect& area) const;

    // The sweeps the picture keeps, oldest first: the stacked ones, whole or cut short (a pass
    // still being read is not kept yet).
    std::vector<const SweepPass*> shownSweeps() const;
    // The newest kept sweep, the one the marks were made for, or nothing.
    const SweepPass* newest() const;
    // The readings kept as CSV text: "UTC,kHz,Reading,Level,Stations", one line per reading of
    // each kept sweep, oldest first; the stations (or the mark) are on the newest, the sweep the
    // marks were made for, as the picture draws them.
    QByteArray csv() const;

    // A frequency under the axis: its text and where it starts.
    struct AxisLabel {
        QString text;
        int x = 0;
    };
    // The axis labels of a picture from leftX to rightX: the first, middle and last step, each
    // once, with the decimals that tell them apart, inside the picture and apart from each other.
    std::vector<AxisLabel> AxisLabels(const QFontMetrics& metrics, int leftX, int rightX) const;

private:
    // The mark of a step in words: the stations on the air, "scheduled, not heard: ...",
    // "heard, not scheduled", or nothing.
    QString markText(int step) const;
    int stepOf(double kHz) const;
    int readingAt(const SweepPass& pass, int step) const;
    const StepLabel* labelAt(int step) const;
    double scaleOf(int reading, bool carrierOnly) const;

    std::vector<double> steps_;
    SweepPass pass_;
    std::vector<StepLabel> labels_;
    std::deque<SweepPass> stack_;
    int cursor_ = -1;
};

// The picture drawn at size (the same painting as the window's) as a PNG picture or a PDF
// document of one page that size.
QByteArray BandPictureFile(const BandScanPicture& picture, QSize size, bool pdf);

}  // namespace orvane
