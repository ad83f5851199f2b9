/*
 * Checks the plot helpers against readings built by At, with stamps from Utc. DecimateColumns
 * reduces the readings of one frequency to a low and high value per column, and FrequencyChanges,
 * RecordedFrequencies, the view functions, HourMarks, StationsOnAir and LabelRows are each checked
 * on small worked inputs. Painting goes through a SignalPlot that points at the readings, so the
 * vector must outlive PaintSignalPlot. The tests then probe pixels inside PlotArea for the trace
 * colours. ExportCsv is checked by counting the rows it writes for a view.
 */
#include "signal/signal_plot.h"

#include "common/qstring_printer.h"
#include "receiver/meter_scale.h"
#include "schedule/schedule_fixture.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Stamps are in milliseconds since the epoch, so these give a minute and an hour in the same unit.
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 3'600'000;

// Only the day and time vary, in UTC, so the expected stamps do not depend on the local time zone.
qint64 Utc(int d, int h, int mi = 0) {
    return QDateTime(QDate(2026, 12, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch();
}

// The raw meter value is narrowed to quint8, so callers keep it within 0 to 255.
SignalReading At(qint64 t, double kHz, int raw) {
    SignalReading r;
    r.utcMs = t;
    r.kHz = kHz;
    r.raw = quint8(raw);
    return r;
}

TEST(SignalPlot, ColumnsHoldTheLowestAndHighestOfTheirFrequencyOnly) {
    // Ten minutes on 5975 with a minute on 9410 in the middle, over 10 columns of a minute.
    std::vector<SignalReading> readings;
    const qint64 t0 = Utc(13, 10);
    // A reading every 5 s gives 120 readings; the minute at s 300 to 355 is on 9410 at raw 255,
    // and elsewhere raw is 50 + s/30, so the first minute holds raw 50 (s below 30) and 51 (s 30
    // to 55).
    for (int s = 0; s < 600; s += 5) {
        const bool away = s >= 300 && s < 360;
        readings.push_back(At(t0 + s * 1000, away ? 9410.0 : 5975.0, away ? 255 : 50 + s / 30));
    }
    const PlotView view{t0, t0 + 10 * kMinute};
    const std::vector<PlotColumn> main = DecimateColumns(readings, 5975.0, view, 10);
    // Ten one-minute columns; column 5 (10:05 to 10:06) holds only 9410 readings, so 5975 gets
    // nine columns and the sixth of them has x 6.
    ASSERT_EQ(main.size(), 9u);  // column 5 was spent on the other frequency
    EXPECT_EQ(main[0].x, 0);
    EXPECT_FLOAT_EQ(main[0].low, float(MeterScaleOfRaw(50)));
    EXPECT_FLOAT_EQ(main[0].high, float(MeterScaleOfRaw(51)));
    EXPECT_EQ(main[5].x, 6);
    // The trace runs on from column to column, except over the minute spent elsewhere.
    EXPECT_FALSE(main[0].joined);
    EXPECT_TRUE(main[1].joined);
    EXPECT_TRUE(main[4].joined);
    // The column after the gap starts a new stroke, so the line is not drawn across the minute
    // spent on 9410.
    EXPECT_FALSE(main[5].joined);
    EXPECT_TRUE(main[6].joined);
    const std::vector<PlotColumn> other = DecimateColumns(readings, 9410.0, view, 10);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].x, 5);
    // Every reading on 9410 is raw 255, so its single column reaches the top of the plot scale.
    EXPECT_FLOAT_EQ(other[0].high, float(kPlotScaleTop));
    // Outside the view nothing; a zero width nothing.
    EXPECT_TRUE(DecimateColumns(readings, 5975.0, {t0 + kHour, t0 + 2 * kHour}, 10).empty());
    // A width of zero columns yields no columns at all, rather than a division by zero.
    EXPECT_TRUE(DecimateColumns(readings, 5975.0, view, 0).empty());
    // The frequency changes: to 9410 at 10:05, back at 10:06.
    const std::vector<TimeMark> changes = FrequencyChanges(readings, view);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].utcMs, t0 + 5 * kMinute);
    EXPECT_EQ(changes[0].text, QStringLiteral("9410.00"));
    EXPECT_EQ(changes[1].utcMs, t0 + 6 * kMinute);
    // A view that starts on the other frequency marks only the change back.
    EXPECT_EQ(FrequencyChanges(readings, {t0 + 5 * kMinute + 1000, t0 + 10 * kMinute}).size(), 1u);
    // Each frequency appears once, however many readings carry it.
    EXPECT_EQ(RecordedFrequencies(readings), (std::vector<double>{5975.0, 9410.0}));
}

TEST(SignalPlot, RangesZoomAndPan) {
    // With no readings the full view is the hour before the given now.
    EXPECT_EQ(FullView({}, Utc(13, 12)).t0, Utc(13, 11));
    const std::vector<SignalReading> one = {At(Utc(13, 10), 5975.0, 1)};
    const PlotView full = FullView(one, 0);
    EXPECT_EQ(full.t0, Utc(13, 10));
    // A single reading would give a zero-width view, so the span is widened to one minute.
    EXPECT_EQ(full.t1, Utc(13, 10, 1));  // a minute at least
    const PlotView day{Utc(13, 0), Utc(14, 0)};
    // Zoom by 4 about 06:00 keeps the anchor at the same fraction of the view: 06:00 is 1/4 into
    // the day, the new width is 6 h, so t0 = 06:00 - 1.5 h = 04:30 and t1 = 10:30.
    const PlotView zoomed = ZoomView(day, Utc(13, 6), 4.0);
    EXPECT_EQ(zoomed.t0, Utc(13, 4, 30));
    EXPECT_EQ(zoomed.t1, Utc(13, 10, 30));
    // A factor of 0.25 reverses the zoom exactly, to the millisecond.
    const PlotView back = ZoomView(zoomed, Utc(13, 6), 0.25);
    EXPECT_EQ(back.t0, day.t0);
    EXPECT_EQ(back.t1, day.t1);
    // Zooming in without limit stops at a view of 1000 ms.
    EXPECT_EQ(ZoomView(day, Utc(13, 6), 1e12).t1 - ZoomView(day, Utc(13, 6), 1e12).t0, 1000);
    // Panning shifts both ends by the same amount, here back across midnight into the previous
    // day.
    EXPECT_EQ(PanView(day, -kHour).t0, Utc(12, 23));
}

TEST(SignalPlot, TimeMarksFitTheWidth) {
    struct Case {
        qint64 t0, t1;
        int maxMarks;
        int count;
        const char* first;
    };
    // maxMarks bounds the intervals between marks, and both ends count, so hourly marks over a day
    // give 25. Over two days from 13:00 the first 12-hour boundary is the next midnight, giving
    // four marks, with midnights shown dated. 10:05 to 11:05 in 10-minute steps gives 10:10 to
    // 11:00, six marks.
    const Case cases[] = {
        {Utc(13, 0), Utc(14, 0), 24, 25, "00:00"},         // every hour of the day
        {Utc(13, 0), Utc(14, 0), 8, 9, "00:00"},           // every 3 hours
        {Utc(12, 13), Utc(14, 13), 4, 4, "13 Dec 00:00"},  // two days: 12-hourly, dated midnights
        {Utc(13, 10, 5), Utc(13, 11, 5), 6, 6, "10:10"},   // every 10 minutes
        {Utc(13, 10, 5), Utc(13, 13, 5), 4, 3, "11:00"},   // every hour, from the first whole one
    };
    for (const Case& c : cases) {
        const std::vector<TimeMark> marks = HourMarks({c.t0, c.t1}, c.maxMarks);
        // The expected first label is streamed with a failure to say which case broke.
        ASSERT_EQ(int(marks.size()), c.count) << c.first;
        EXPECT_EQ(marks.front().text, QString::fromLatin1(c.first));
        EXPECT_LE(int(marks.size()) - 1, c.maxMarks);
    }
}

// The view runs from 10:30 to 00:30 the next day on 5975. Spans are clipped to it: Radio Nederland
// starts at 10:30, BBC ends at 00:30 and All Day is split at midnight. Monday Only, the 6000 kHz
// entry and the utility entry give nothing. The expected string runs in order of start time.
TEST(SignalPlot, StationsFromTheScheduleOverTheirHours) {
    using test::kMon;
    using test::kSun;
    // 13 December 2026 is a Sunday.
    const auto db = test::ScheduleBuilder()
                        .add(1000, 1100, 0, "Radio Nederland", 5975.0)
                        .add(2300, 100, 0, "BBC", 5975.0)  // past midnight
                        .add(1200, 1300, kMon, "Monday Only", 5975.0)
                        .add(1400, 1500, kSun, "Sunday Only", 5975.0)
                        .add(1000, 1100, 0, "Elsewhere", 6000.0)
                        .allDay("All Day", 5975.0)
                        .utility("USB ", "Utility", 5975.0)
                        .build();
    const PlotView view{Utc(13, 10, 30), Utc(14, 0, 30)};
    const std::vector<StationSpan> spans = StationsOnAir(*db, 5975.0, view);
    QStringList got;
    for (const StationSpan& s : spans)
        got << QStringLiteral("%1 %2-%3")
                   .arg(s.station, QDateTime::fromMSecsSinceEpoch(s.from, Qt::UTC).toString("HHmm"),
                        QDateTime::fromMSecsSinceEpoch(s.to, Qt::UTC).toString("HHmm"));
    EXPECT_EQ(got.join(QStringLiteral(", ")),
              QStringLiteral("All Day 1030-0000, Radio Nederland 1030-1100, Sunday Only 1400-1500, "
                             "BBC 2300-0030, All Day 0000-0030"));
}

TEST(SignalPlot, MinutesTunedElsewhereLeaveAGapInTheTrace) {
    // 5975 kHz from 10:00, 9410 kHz from 10:20 to 10:25, then 5975 again, a reading a second.
    std::vector<SignalReading> readings;
    const qint64 t0 = Utc(13, 10);
    // One reading a second for an hour, on 9410 from 10:20 to 10:25.
    for (int s = 0; s < 3600; ++s) {
        const bool away = s >= 20 * 60 && s < 25 * 60;
        readings.push_back(At(t0 + s * 1000, away ? 9410.0 : 5975.0, 200));
    }
    SignalPlot plot;
    plot.readings = &readings;
    plot.kHz = 5975.0;
    plot.view = {t0, t0 + kHour};
    QImage image = PlotImage(QSize(700, 200));
    QPainter painter(&image);
    PaintSignalPlot(painter, image.rect(), plot);
    painter.end();
    const QRect area = PlotArea(image.rect());
    // Maps a time linearly to an x in the plot area and scans the rows between its top and bottom
    // edges for the main trace colour.
    const auto traced = [&](qint64 t) {
        const int x = area.left() + int(double(t - t0) * area.width() / double(kHour));
        for (int y = area.top() + 1; y < area.bottom(); ++y)
            if (image.pixelColor(x, y) == kMainTraceColour) return true;
        return false;
    };
    EXPECT_TRUE(traced(t0 + 10 * kMinute));
    // Only minutes well inside the gap are probed, away from the columns at its edges.
    for (int minute : {21, 22, 23}) EXPECT_FALSE(traced(t0 + minute * kMinute)) << "10:" << minute;
    EXPECT_TRUE(traced(t0 + 30 * kMinute));
}

TEST(SignalPlot, CloseFrequencyLabelsTakeTheNextRowOrAreLeftOut) {
    // Labels 40 wide: the second and third start within the first, the fourth clears it.
    const std::vector<LabelSpan> labels = {{10, 40}, {30, 40}, {45, 40}, {60, 40}, {200, 40}};
    // Each label is 40 wide: 10 takes row 0 (10 to 50), 30 overlaps it and takes row 1, 45
    // overlaps both rows and is dropped (-1), 60 clears row 0 and returns to it, and so does 200.
    // With three rows, 45 takes row 2.
    EXPECT_EQ(LabelRows(labels, 2), (std::vector<int>{0, 1, -1, 0, 0}));
    EXPECT_EQ(LabelRows(labels, 3), (std::vector<int>{0, 1, 2, 0, 0}));
    EXPECT_EQ(LabelRows({}, 2), std::vector<int>{});
}

TEST(SignalPlot, ThePdfPageDrawsTextAtThePicturesScale) {
    // Text takes the same share of the PDF page as of the PNG picture.
    const QSize size(720, 340);
    QImage image = PlotImage(size);
    QPainter onImage(&image);
    // Text height as a share of the picture height, the measure the PDF page must match.
    const double imageShare = double(onImage.fontMetrics().height()) / size.height();
    onImage.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    SetUpPlotPdf(writer, size);
    QPainter onPage(&writer);
    const double pageShare =
        onPage.fontMetrics().height() * onPage.transform().m22() / writer.height();
    onPage.end();
    EXPECT_NEAR(pageShare / imageShare, 1.0, 0.15);
    // The PDF page is set up in the same units as the picture's pixels.
    EXPECT_EQ(writer.width(), size.width());
    EXPECT_EQ(writer.height(), size.height());
}

TEST(SignalPlot, DrawsBothTracesAndExportsTheVisibleRange) {
    std::vector<SignalReading> readings;
    const qint64 t0 = Utc(13, 10);
    // Pairs every 2 s: 5975 at raw 200 on even seconds and 6000 at raw 60 on odd seconds.
    for (int s = 0; s < 3600; s += 2) {
        readings.push_back(At(t0 + s * 1000, 5975.0, 200));
        readings.push_back(At(t0 + s * 1000 + 1000, 6000.0, 60));
    }
    SignalPlot plot;
    plot.readings = &readings;
    plot.kHz = 5975.0;
    plot.overlayKHz = 6000.0;
    plot.view = {t0, t0 + kHour};
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintSignalPlot(painter, image.rect(), plot);
    painter.end();
    const QRect area = PlotArea(image.rect());
    // Converts a scale value to a row of the plot area, counting from the bottom up to
    // kPlotScaleTop, and counts the interior pixels of that colour; a flat trace fills more than
    // half the row.
    const auto rowHas = [&](double scale, const QColor& colour) {
        const int y = area.bottom() - int(scale * area.height() / kPlotScaleTop);
        int hits = 0;
        for (int x = area.left() + 1; x < area.right(); ++x)
            hits += image.pixelColor(x, y) == colour ? 1 : 0;
        return hits;
    };
    EXPECT_GT(rowHas(MeterScaleOfRaw(200), kMainTraceColour), area.width() / 2);
    EXPECT_GT(rowHas(MeterScaleOfRaw(60), kOverlayTraceColour), area.width() / 2);

    // An overlay of 0 exports one frequency only. 10:10:00 to 10:11:00 holds 31 even-second
    // readings, so both ends are included.
    const QByteArray csv = ExportCsv(readings, {t0 + 10 * kMinute, t0 + 11 * kMinute}, 5975.0, 0);
    EXPECT_EQ(csv.count('\n'), 1 + 31);  // header, then 10:10:00 .. 10:11:00 every 2 s
    EXPECT_FALSE(csv.contains(",6000.000,"));
    const QByteArray both =
        ExportCsv(readings, {t0 + 10 * kMinute, t0 + 11 * kMinute}, 5975.0, 6000.0);
    // With the overlay, the 30 odd-second 6000 readings from 10:10:01 to 10:10:59 are added.
    EXPECT_EQ(both.count('\n'), 1 + 31 + 30);
}

}  // namespace
}  // namespace orvane
