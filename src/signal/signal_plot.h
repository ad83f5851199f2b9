#pragma once

#include "signal/signal_record.h"

#include <QColor>
#include <QString>

#include <vector>

class QImage;
class QPainter;
class QPdfWriter;
class QRect;
class QSize;

namespace orvane {

struct ScheduleDatabase;

// Two readings belong to one frequency when they differ by less than this many kHz.
inline constexpr double kSameReadingFrequencyKHz = 0.0005;
// The meter scale shown: 0 (no signal) to 14 (S9+60).
inline constexpr double kPlotScaleTop = 14.0;

// The part of the record a plot shows: UTC times in ms and the meter scale.
struct PlotView {
    qint64 t0 = 0;
    qint64 t1 = 0;
    double y0 = 0.0;
    double y1 = kPlotScaleTop;
    bool valid() const { return t1 > t0 && y1 > y0; }
};

// The lowest and highest meter value of the readings that fall in one pixel column.
struct PlotColumn {
    int x = 0;
    float low = 0.0f;
    float high = 0.0f;
    // The column's first reading followed the previous column's last within kJoinGapMs: the
    // trace runs on from that column; otherwise a gap in the record shows as a gap.
    bool joined = false;
};

// Readings further apart than this on one frequency leave a gap in its trace.
inline constexpr qint64 kJoinGapMs = 10'000;

// A time marked on the plot with its text (an hour "14:00", a frequency "5975.00").
struct TimeMark {
    qint64 utcMs = 0;
    QString text;
};

// A station of the schedule on the air on the plotted frequency, over [from, to).
struct StationSpan {
    qint64 from = 0;
    qint64 to = 0;
    QString station;
};

// True when a reading was taken on the frequency kHz.
inline bool OnFrequency(const SignalReading& r, double kHz) {
    return r.kHz > kHz - kSameReadingFrequencyKHz && r.kHz < kHz + kSameReadingFrequencyKHz;
}

// The readings' time span (the readings in time order), a minute at least, over the whole
// meter scale; an empty record gives the hour before now.
PlotView FullView(const std::vector<SignalReading>& readings, qint64 nowMs);
// The view zoomed by factor (> 1 in) around the time at, kept at least a second wide.
PlotView ZoomView(const PlotView& view, qint64 at, double factor);
// The view moved by deltaMs.
PlotView PanView(const PlotView& view, qint64 deltaMs);

// The readings of frequency kHz within the view, one column per pixel of width: each column
// holds the lowest and highest meter value of its readings; columns without readings are left
// out (the plot leaves a gap there). The readings are in time order.
std::vector<PlotColumn> DecimateColumns(const std::vector<SignalReading>& readings, double kHz,
                                        const PlotView& view, int width);
// The time marks in the view ("14:00", with the date at midnight over more than a day): the
// shortest of 1, 2, 5, 10, 15, 30 minutes, 1, 2, 3, 6, 12 hours, 1, 2, 7 days that gives at most
// maxMarks marks.
std::vector<TimeMark> HourMarks(const PlotView& view, int maxMarks);
// Where the tuned frequency changed within the view, with the new frequency in kHz.
std::vector<TimeMark> FrequencyChanges(const std::vector<SignalReading>& readings,
                                       const PlotView& view);
// The stations of the schedule on kHz within the view, each span cut to the view: a record's
// hours on each UTC day of the view when its days hold that day (24-hour records all day,
// utility records not at all).
std::vector<StationSpan> StationsOnAir(const ScheduleDatabase& db, double kHz,
                                       const PlotView& view);
// The frequencies recorded in the readings, most readings first.
std::vector<double> RecordedFrequencies(const std::vector<SignalReading>& readings);
// The readings of the view as the lines of a signal file (with its header).
QByteArray ExportCsv(const std::vector<SignalReading>& readings, const PlotView& view, double kHz,
                     double overlayKHz);

// Everything a plot is drawn from.
struct SignalPlot {
    const std::vector<SignalReading>* readings = nullptr;
    const ScheduleDatabase* db = nullptr;  // stations shown when set and loaded
    double kHz = 0.0;                      // the tuned (main) frequency
    double overlayKHz = 0.0;               // a second frequency, 0 for none
    PlotView view;
};

// The colours of the two traces.
inline const QColor kMainTraceColour{0, 0, 160};
inline const QColor kOverlayTraceColour{200, 80, 0};

// Draws the plot into rect: the meter scale (S units and dB over S9) at the left, the hours
// below, the stations along the top, the frequency changes as dashed lines, and the traces.
void PaintSignalPlot(QPainter& painter, const QRect& rect, const SignalPlot& plot);
// The bytes of the plot drawn at size (pixels) as a PNG picture or a one-page PDF document.
QByteArray PlotPicture(const SignalPlot& plot, QSize size, bool pdf);
// The picture PlotPicture draws a PNG on, and the page it draws a PDF on: the same size and
// resolution, so that the PDF looks as the PNG does.
QImage PlotImage(QSize size);
void SetUpPlotPdf(QPdfWriter& writer, QSize size);

// A label along the top of the plot: where it starts and how wide it is, in pixels.
struct LabelSpan {
    int x = 0;
    int width = 0;
};
// The row each label (left to right) takes: the first of rows where it clears the label before
// it, or -1 when none is free there (the label is left out).
std::vector<int> LabelRows(const std::vector<LabelSpan>& labels, int rows);
// The area of rect that the traces take (inside the scale and the labels).
QRect PlotArea(const QRect& rect);

}  // namespace orvane
