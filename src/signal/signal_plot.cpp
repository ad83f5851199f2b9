/*
 * Computes and paints the signal plot. Free functions turn the time-ordered readings, a PlotView
 * and the schedule database into pixel columns, time marks, frequency-change marks and station
 * spans. PaintSignalPlot lays these out inside the area that PlotArea leaves after the scale, the
 * hour row and the station row. FullView, ZoomView and PanView return new views and leave the one
 * passed in unchanged. FirstAt uses a binary search, so every function that uses it needs readings
 * sorted by utcMs. PlotPicture paints the same plot into a PNG image or a one-page PDF of the same
 * pixel size.
 */
#include "signal/signal_plot.h"

#include "receiver/meter_scale.h"
#include "schedule/schedule_tables.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace orvane {

namespace {

// Zooming never narrows the view below one second.
constexpr qint64 kMinViewMs = 1'000;
// Even a single reading gets a whole-day view one minute wide rather than an empty one.
constexpr qint64 kMinFullViewMs = kMsPerMinute;
// Candidate grid steps in rising order; HourMarks takes the first that fits.
constexpr std::array<qint64, 14> kMarkSteps = {
    kMsPerMinute,      2 * kMsPerMinute, 5 * kMsPerMinute, 10 * kMsPerMinute, 15 * kMsPerMinute,
    30 * kMsPerMinute, kMsPerHour,       2 * kMsPerHour,   3 * kMsPerHour,    6 * kMsPerHour,
    12 * kMsPerHour,   kMsPerDay,        2 * kMsPerDay,    7 * kMsPerDay};
// Schedule times are stored as hours times 100 plus minutes.
constexpr int kHhmmPerHour = 100;
constexpr int kDaysPerWeek = 7;
// Room for the scale at the left, the hours below and the stations above, in pixels.
constexpr int kScaleWidth = 48;
constexpr int kHourHeight = 18;
constexpr int kStationHeight = 18;
constexpr int kMargin = 6;
// A picture is drawn as on a screen of this resolution; the PDF page takes the same size.
constexpr int kPictureDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr double kInchesPerMetre = 1.0 / 0.0254;
// Room between two frequency-change labels of one row, and the rows they may take.
constexpr int kLabelGap = 4;
constexpr int kLabelRows = 3;

// Returns the first reading at or after t, or end() when there is none.
std::vector<SignalReading>::const_iterator FirstAt(const std::vector<SignalReading>& readings,
                                                   qint64 t) {
    return std::lower_bound(readings.begin(), readings.end(), t,
                            [](const SignalReading& r, qint64 at) { return r.utcMs < at; });
}

qint64 HhmmMs(int hhmm) {
    // Example: 1830 gives 18 × 3,600,000 + 30 × 60,000 = 66,600,000 ms.
    return (hhmm / kHhmmPerHour) * kMsPerHour + (hhmm % kHhmmPerHour) * kMsPerMinute;
}

QString TimeText(qint64 utcMs, bool withDate) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
    return t.toString(withDate ? QStringLiteral("dd MMM HH:mm") : QStringLiteral("HH:mm"));
}

}  // namespace

PlotView FullView(const std::vector<SignalReading>& readings, qint64 nowMs) {
    PlotView v;
    // With no readings, the view is the hour up to now.
    if (readings.empty()) {
        v.t0 = nowMs - kMsPerHour;
        v.t1 = nowMs;
        return v;
    }
    v.t0 = readings.front().utcMs;
    v.t1 = std::max(readings.back().utcMs, v.t0 + kMinFullViewMs);
    return v;
}

// Divides each side of at by factor, so at keeps its place on the screen. Example: view 0..60,000
// at 15,000 with factor 2 gives 7,500..37,500. A factor of zero or less returns the view
// unchanged.
PlotView ZoomView(const PlotView& view, qint64 at, double factor) {
    if (factor <= 0.0) return view;
    PlotView v = view;
    const double left = double(at - view.t0) / factor;
    const double right = double(view.t1 - at) / factor;
    v.t0 = at - qint64(left);
    v.t1 = at + qint64(right);
    // A result narrower than a second is re-centred on at: 0..1,500 at 300 with factor 2 gives 750
    // ms, so the view becomes -200..800.
    if (v.t1 - v.t0 < kMinViewMs) {
        v.t0 = at - kMinViewMs / 2;
        v.t1 = v.t0 + kMinViewMs;
    }
    return v;
}

PlotView PanView(const PlotView& view, qint64 deltaMs) {
    PlotView v = view;
    // Both ends move by the same amount, so the span stays the same; a negative delta shows
    // earlier times.
    v.t0 += deltaMs;
    v.t1 += deltaMs;
    return v;
}

// Makes one column per pixel from the readings on kHz inside the view, each holding the lowest and
// highest meter-scale value. Columns come out in rising x because the readings are in time order.
std::vector<PlotColumn> DecimateColumns(const std::vector<SignalReading>& readings, double kHz,
                                        const PlotView& view, int width) {
    std::vector<PlotColumn> columns;
    if (width <= 0 || !view.valid()) return columns;
    const double span = double(view.t1 - view.t0);
    PlotColumn current;
    bool open = false;
    qint64 last = 0;  // time of the last reading taken into a column
    for (auto it = FirstAt(readings, view.t0); it != readings.end() && it->utcMs <= view.t1; ++it) {
        if (!OnFrequency(*it, kHz)) continue;
        // The share of the span sets the column. With width 600 and span 3,600,000, t0 + 1,800,000
        // falls in column 300. A reading exactly at t1 is clamped into the last column.
        const int x = std::min(width - 1, int(double(it->utcMs - view.t0) * width / span));
        const float value = float(MeterScaleOfRaw(it->raw));
        if (open && current.x == x) {
            current.low = std::min(current.low, value);
            current.high = std::max(current.high, value);
            last = it->utcMs;
            continue;
        }
        if (open) columns.push_back(current);
        // A new column joins the previous one only when the gap since the last on-frequency
        // reading is within kJoinGapMs. The first column is never joined.
        current = {x, value, value, open && it->utcMs - last <= kJoinGapMs};
        open = true;
        last = it->utcMs;
    }
    if (open) columns.push_back(current);
    return columns;
}

std::vector<TimeMark> HourMarks(const PlotView& view, int maxMarks) {
    std::vector<TimeMark> marks;
    if (!view.valid() || maxMarks <= 0) return marks;
    const qint64 span = view.t1 - view.t0;
    // The shortest step that gives at most maxMarks marks.
    qint64 step = kMarkSteps.back();
    for (qint64 s : kMarkSteps) {
        if (span / s <= maxMarks) {
            step = s;
            break;
        }
    }
    // Dates appear only on marks that fall at UTC midnight, and only for steps of a day or longer
    // or spans longer than a day.
    const bool withDate = step >= kMsPerDay || span > kMsPerDay;
    // Rounds t0 up to a multiple of the step. For negative times, division already truncates
    // toward zero, which rounds up. Example: 10:07 with a 30-minute step gives a first mark at
    // 10:30.
    qint64 t = view.t0 >= 0 ? (view.t0 + step - 1) / step * step : view.t0 / step * step;
    for (; t <= view.t1; t += step)
        marks.push_back({t, TimeText(t, withDate && t % kMsPerDay == 0)});
    return marks;
}

std::vector<TimeMark> FrequencyChanges(const std::vector<SignalReading>& readings,
                                       const PlotView& view) {
    std::vector<TimeMark> marks;
    auto it = FirstAt(readings, view.t0);
    if (it == readings.end()) return marks;
    // Compares with the reading just before the view, so a change exactly at the view's start is
    // marked. Returns no marks when there is no reading at or after t0.
    double last = it == readings.begin() ? it->kHz : std::prev(it)->kHz;
    for (; it != readings.end() && it->utcMs <= view.t1; ++it) {
        if (OnFrequency(*it, last)) continue;
        last = it->kHz;
        marks.push_back({it->utcMs, QString::number(it->kHz, 'f', 2)});
    }
    return marks;
}

std::vector<StationSpan> StationsOnAir(const ScheduleDatabase& db, double kHz,
                                       const PlotView& view) {
    std::vector<StationSpan> spans;
    if (!view.valid()) return spans;
    // Floor division, so negative times land on the day before the epoch rather than on day 0.
    const qint64 firstDay = (view.t0 >= 0 ? view.t0 : view.t0 - kMsPerDay + 1) / kMsPerDay;
    const qint64 lastDay = view.t1 / kMsPerDay;
    const ScheduleTable& t = db.records;
    // Records are numbered from 1 to RecordCount.
    for (int n = 1; n <= db.RecordCount; ++n) {
        const double f = t.frequency[std::size_t(n)];
        // Keeps records strictly within kSameReadingFrequencyKHz of kHz. Utility records are
        // skipped.
        if (f <= kHz - kSameReadingFrequencyKHz || f >= kHz + kSameReadingFrequencyKHz) continue;
        if (IsUtilityRecord(db, n)) continue;
        const bool allDay = IsAllDayRecord(db, n);
        const qint64 start = allDay ? 0 : HhmmMs(t.start[std::size_t(n)]);
        qint64 end = allDay ? kMsPerDay : HhmmMs(t.end[std::size_t(n)]);
        // Example: 2200 to 0200 becomes 79,200,000 to 93,600,000, which runs into the next day.
        if (end <= start) end += kMsPerDay;  // runs past midnight
        const quint8 days = t.days[std::size_t(n)];
        const QString name = StationName(db, n).trimmed();
        // A span that started the day before may reach into the view.
        for (qint64 day = firstDay - 1; day <= lastDay; ++day) {
            // 1970-01-01 was a Thursday; bit 0 is Sunday.
            const int weekday = int(((day % kDaysPerWeek) + kDaysPerWeek + 4) % kDaysPerWeek);
            // A days mask of zero means every day.
            if (days != 0 && !(days & (1u << weekday))) continue;
            const qint64 from = std::max(day * kMsPerDay + start, view.t0);
            const qint64 to = std::min(day * kMsPerDay + end, view.t1);
            if (from < to) spans.push_back({from, to, name});
        }
    }
    // Sorted by start time, then by name, so spans with the same hours sit next to each other for
    // the painter to merge.
    std::sort(spans.begin(), spans.end(), [](const StationSpan& a, const StationSpan& b) {
        return a.from != b.from ? a.from < b.from : a.station < b.station;
    });
    return spans;
}

std::vector<double> RecordedFrequencies(const std::vector<SignalReading>& readings) {
    std::map<qint64, std::pair<double, int>> counts;  // by frequency in Hz
    for (const SignalReading& r : readings) {
        // Keyed by rounded Hz, so tiny floating differences count as one frequency. The kHz kept
        // is the last one seen under that key.
        auto& c = counts[qRound64(r.kHz * 1000.0)];
        c.first = r.kHz;
        ++c.second;
    }
    std::vector<std::pair<double, int>> list;
    for (const auto& [hz, c] : counts) list.push_back(c);
    // Most recorded first. Ties keep the map's rising frequency order: 5 readings at 6070 and 3 at
    // 9410 give 6070, 9410.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<double> out;
    for (const auto& c : list) out.push_back(c.first);
    return out;
}

QByteArray ExportCsv(const std::vector<SignalReading>& readings, const PlotView& view, double kHz,
                     double overlayKHz) {
    QByteArray out = SignalFileHeader();
    for (auto it = FirstAt(readings, view.t0); it != readings.end() && it->utcMs <= view.t1; ++it)
        if (OnFrequency(*it, kHz) || (overlayKHz > 0.0 && OnFrequency(*it, overlayKHz)))
            AppendSignalLine(*it, out);
    return out;
}

QRect PlotArea(const QRect& rect) {
    // Leaves the scale on the left, the station row and a margin at the top, a margin on the right
    // and the hour row at the bottom.
    return rect.adjusted(kScaleWidth, kStationHeight + kMargin, -kMargin, -kHourHeight);
}

namespace {

int XOf(const QRect& area, const PlotView& v, qint64 t) {
    // Expects a valid view with a nonzero span; PaintSignalPlot checks this first. Times outside
    // the view map outside the area.
    return area.left() + int(double(t - v.t0) * area.width() / double(v.t1 - v.t0));
}

int YOf(const QRect& area, const PlotView& v, double scale) {
    // Scale y0 sits at the bottom edge and values grow upward.
    return area.bottom() - int((scale - v.y0) * area.height() / (v.y1 - v.y0));
}

void PaintTrace(QPainter& p, const QRect& area, const SignalPlot& plot, double kHz,
                const QColor& colour) {
    // One column per pixel of the area, each drawn as a vertical stroke from its low to its high
    // value.
    const std::vector<PlotColumn> columns =
        DecimateColumns(*plot.readings, kHz, plot.view, area.width());
    p.setPen(QPen(colour, 1));
    const PlotColumn* previous = nullptr;
    for (const PlotColumn& c : columns) {
        const int x = area.left() + c.x;
        const int yLow = YOf(area, plot.view, c.low), yHigh = YOf(area, plot.view, c.high);
        p.drawLine(x, yLow, x, yHigh);
        // A column whose readings follow on from the previous column's joins it.
        if (previous && c.joined)
            p.drawLine(area.left() + previous->x,
                       YOf(area, plot.view, (previous->low + previous->high) / 2), x,
                       YOf(area, plot.view, (c.low + c.high) / 2));
        previous = &c;
    }
}

}  // namespace

void PaintSignalPlot(QPainter& p, const QRect& rect, const SignalPlot& plot) {
    p.save();
    // The background is filled even when there is nothing else to draw. The early return calls
    // restore to match the save above.
    p.fillRect(rect, Qt::white);
    const QRect area = PlotArea(rect);
    if (!plot.view.valid() || area.width() <= 0 || area.height() <= 0 || !plot.readings) {
        p.restore();
        return;
    }
    const PlotView& v = plot.view;
    const QFontMetrics metrics = p.fontMetrics();
    // The meter scale: S1..S9, then dB over S9.
    for (int level = 1; level <= int(kPlotScaleTop); ++level) {
        // Levels outside the view's vertical range are skipped. Every level gets a grid line;
        // below S9 only odd levels get a label.
        if (level < v.y0 || level > v.y1) continue;
        const int y = YOf(area, v, level);
        p.setPen(QColor(225, 225, 225));
        p.drawLine(area.left(), y, area.right(), y);
        if (level < kMeterS9Level && level % 2 == 0) continue;
        const QString text =
            level <= kMeterS9Level
                ? QStringLiteral("S%1").arg(level)
                : QStringLiteral("+%1").arg((level - kMeterS9Level) * kMeterDbPerLevelOverS9);
        p.setPen(Qt::black);
        p.drawText(
            QRect(rect.left(), y - metrics.height() / 2, kScaleWidth - kMargin, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // The hours.
    const int maxMarks = std::max(
        1, area.width() / (metrics.horizontalAdvance(QStringLiteral("00 MMM 00:00")) + kMargin));
    for (const TimeMark& m : HourMarks(v, maxMarks)) {
        const int x = XOf(area, v, m.utcMs);
        p.setPen(QColor(200, 200, 200));
        p.drawLine(x, area.top(), x, area.bottom());
        p.setPen(Qt::black);
        p.drawText(QRect(x - kScaleWidth, area.bottom() + 2, 2 * kScaleWidth, kHourHeight),
                   Qt::AlignHCenter | Qt::AlignTop, m.text);
    }
    // The stations on the air, along the top.
    if (plot.db && plot.db->loaded()) {
        // Stations on the air over the same hours share one label.
        std::vector<StationSpan> spans;
        for (const StationSpan& s : StationsOnAir(*plot.db, plot.kHz, v)) {
            // Only spans next to each other after sorting, with the same from and to, are merged.
            if (!spans.empty() && spans.back().from == s.from && spans.back().to == s.to)
                spans.back().station += QStringLiteral(", ") + s.station;
            else
                spans.push_back(s);
        }
        int row = 0;
        for (const StationSpan& s : spans) {
            const int x0 = XOf(area, v, s.from), x1 = XOf(area, v, s.to);
            // The band shifts down 2 px on every other row, so neighbouring bands can be told
            // apart.
            const QRect band(x0, rect.top() + kMargin / 2 + (row % 2) * 2, std::max(1, x1 - x0),
                             kStationHeight - 2);
            p.fillRect(band, QColor(230, 240, 255));
            p.setPen(QColor(80, 100, 160));
            p.drawRect(band.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            p.drawText(
                band.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(s.station, Qt::ElideRight, std::max(0, band.width() - 6)));
            ++row;
        }
    }
    // The frequency changes; a label that would run into the one before it goes a row lower,
    // or is left out when every row is taken there.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    const std::vector<TimeMark> changes = FrequencyChanges(*plot.readings, v);
    std::vector<LabelSpan> labels;
    labels.reserve(changes.size());
    for (const TimeMark& m : changes)
        labels.push_back({XOf(area, v, m.utcMs) + 2, metrics.horizontalAdvance(m.text)});
    // As many text rows as fit in the area, but at least 1 and at most kLabelRows.
    const int rows = std::clamp(area.height() / std::max(1, metrics.height()), 1, kLabelRows);
    const std::vector<int> row = LabelRows(labels, rows);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const int x = XOf(area, v, changes[i].utcMs);
        p.drawLine(x, area.top(), x, area.bottom());
        // A label without a row (-1) still gets its line.
        if (row[i] >= 0)
            p.drawText(labels[i].x, area.top() + metrics.ascent() + row[i] * metrics.height(),
                       changes[i].text);
    }
    // Clipped one pixel past the area so strokes on its right and bottom edges still show.
    p.setClipRect(area.adjusted(0, 0, 1, 1));
    // The overlay is painted first so the main trace lies on top.
    if (plot.overlayKHz > 0.0) PaintTrace(p, area, plot, plot.overlayKHz, kOverlayTraceColour);
    PaintTrace(p, area, plot, plot.kHz, kMainTraceColour);
    p.setClipping(false);
    p.setPen(Qt::black);
    p.drawRect(area);
    p.restore();
}

// Greedy assignment: each label takes the first row whose previous label, plus the gap, ends at or
// before its x, or -1 when no row is free. Labels must come in rising x. Example with 2 rows,
// labels at x 0, 20 and 30, each 40 wide: row 0, row 1, then -1. With rows of zero or less, every
// label gets -1.
std::vector<int> LabelRows(const std::vector<LabelSpan>& labels, int rows) {
    std::vector<int> out(labels.size(), -1);
    std::vector<int> rowEnd(std::size_t(std::max(rows, 0)), std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t r = 0; r < rowEnd.size(); ++r) {
            if (labels[i].x < rowEnd[r]) continue;
            out[i] = int(r);
            rowEnd[r] = labels[i].x + labels[i].width + kLabelGap;
            break;
        }
    }
    return out;
}

void SetUpPlotPdf(QPdfWriter& writer, QSize size) {
    // The page is the picture's size at the picture's resolution, and the writer draws at that
    // resolution: a pixel of the picture is a unit of the page, and text takes the same share
    // of it as on the picture.
    writer.setResolution(kPictureDpi);
    // Example: a 720 × 340 picture gives a page of 540 × 255 points.
    writer.setPageSize(QPageSize(QSizeF(size) * kPointsPerInch / kPictureDpi, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
}

QImage PlotImage(QSize size) {
    // Has no alpha channel; PaintSignalPlot fills every pixel white before drawing.
    QImage image(size, QImage::Format_RGB32);
    // 96 × 39.37 ≈ 3779.5, which rounds to 3780 dots per metre.
    const int dotsPerMetre = qRound(kPictureDpi * kInchesPerMetre);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QByteArray PlotPicture(const SignalPlot& plot, QSize size, bool pdf) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer and painter are scoped to this branch, so painting ends and the PDF is finished
    // before bytes are returned.
    if (pdf) {
        QPdfWriter writer(&buffer);
        SetUpPlotPdf(writer, size);
        QPainter painter(&writer);
        PaintSignalPlot(painter, QRect(QPoint(0, 0), size), plot);
    } else {
        QImage image = PlotImage(size);
        QPainter painter(&image);
        PaintSignalPlot(painter, image.rect(), plot);
        // The painter must end before the image is saved, so that all painting is in the PNG.
        painter.end();
        image.save(&buffer, "PNG");
    }
    return bytes;
}

}  // namespace orvane
