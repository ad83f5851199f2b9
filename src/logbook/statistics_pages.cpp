/*
 * Turns log statistics into bar charts and text lines, and puts both together into a PDF held in
 * memory. PaintStatChart draws one table as a bar chart with any QPainter. LogStatisticsTextLines
 * flattens the totals, years, tables and firsts into lines, WrapToWidth breaks a line into rows
 * that fit a width, and LogStatisticsPdfRows joins the two. LogStatisticsPdf lays out the title,
 * the band, hour and month charts, and then the wrapped rows, starting a new page when the current
 * one is full.
 */
#include "logbook/statistics_pages.h"

#include "common/page_setup.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace orvane {

namespace {

// Page coordinates are in 1/96 inch, so a chart of kChartHeight 220 is about 2.3 inches tall.
constexpr int kPdfDpi = 96;
constexpr int kPageMarginMm = 15;
constexpr int kChartHeight = 220;
constexpr int kChartGap = 24;
constexpr int kTextPoints = 9;
constexpr int kTitlePoints = 13;
const QColor kHeardColour(0x4a, 0x7f, 0xb5);
const QColor kConfirmedColour(0x1f, 0x4e, 0x2b);

QString CountText(const StatRow& row) {
    // The number over a bar is the row's entries only, not its confirmed count.
    return QString::number(row.entries);
}

// The same line serves the whole log and each year.
QString TotalsLine(const StatTotals& t) {
    return QStringLiteral("Entries: ") + QString::number(t.entries) +
           QStringLiteral(" (confirmed ") + QString::number(t.confirmedEntries) +
           QStringLiteral(")  Stations: ") + QString::number(t.stations) +
           QStringLiteral(" (confirmed ") + QString::number(t.stationsConfirmed) +
           QStringLiteral(")  Countries: ") + QString::number(t.countries) +
           QStringLiteral(" (confirmed ") + QString::number(t.countriesConfirmed) +
           QStringLiteral(")  Languages: ") + QString::number(t.languages);
}

}  // namespace

void PaintStatChart(QPainter& painter, const QRect& area, StatTable table,
                    const std::vector<StatRow>& rows, int maxBars) {
    // Every exit, the early one included, pairs this save with a restore, so the caller's pen and
    // font are left unchanged.
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    const QFontMetrics fm(painter.font());
    // One text line's height is reserved for each of the title above, the counts over the bars and
    // the labels below.
    const int line = fm.height();
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft,
                     StatTableTitle(table));
    // A negative maxBars counts as 0, and a table with fewer rows than maxBars shows all of its
    // rows.
    const int bars = std::min<int>(int(rows.size()), std::max(maxBars, 0));
    // With an area 220 high and a line of 15, the plot is 220 - 30 - 12 = 178 high, inset 4 on
    // each side, with the label row below it.
    const QRect plot(area.left() + 4, area.top() + line + 4, area.width() - 8,
                     area.height() - 2 * line - 12);
    // With nothing to draw, or an area too small, only the white background and the title are
    // left.
    if (bars == 0 || plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    // Starting at 1 keeps the divisions below from dividing by zero; a table whose rows are all
    // zero draws bars of zero height.
    int most = 1;
    for (int i = 0; i < bars; ++i) most = std::max(most, rows[size_t(i)].entries);
    // Each bar takes 70% of its slot and is centred in it. With a plot 480 wide and 24 bars, the
    // slot is 20, the bar 14, and the bar starts 3 into its slot.
    const double slot = double(plot.width()) / bars;
    const int barWidth = std::max(1, int(slot * 0.7));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (int i = 0; i < bars; ++i) {
        const StatRow& row = rows[size_t(i)];
        const int x = plot.left() + int(i * slot + (slot - barWidth) / 2);
        const int h = int(double(row.entries) / most * (plot.height() - line));
        const int hc = int(double(row.confirmed) / most * (plot.height() - line));
        painter.fillRect(QRect(x, plot.bottom() - h, barWidth, h), kHeardColour);
        // The confirmed part is painted after the heard bar and covers its lower part.
        painter.fillRect(QRect(x, plot.bottom() - hc, barWidth, hc), kConfirmedColour);
        // A row with no entries gets no count.
        if (row.entries > 0)
            painter.drawText(QRect(x - 10, plot.bottom() - h - line, barWidth + 20, line),
                             Qt::AlignHCenter | Qt::AlignBottom, CountText(row));
        // The label is elided to the width of its slot, so neighbouring labels do not overlap.
        const QString label = fm.elidedText(StatRowLabel(table, row), Qt::ElideRight, int(slot));
        painter.drawText(QRect(plot.left() + int(i * slot), plot.bottom() + 4, int(slot), line),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    painter.restore();
}

QStringList LogStatisticsTextLines(const LogStatistics& stats) {
    // The lines come in this order: the headline, the totals, the undated note (only when some
    // entry is undated), a blank line, the years, each table in kAllStatTables order, each after a
    // blank line, and then the firsts.
    QStringList lines;
    lines << StatisticsHeadline(stats) << TotalsLine(stats.totals);
    if (stats.undated > 0)
        lines << QStringLiteral("Entries without a readable date: ") +
                     QString::number(stats.undated);
    lines << QString() << QStringLiteral("Per year");
    for (const YearRow& y : stats.years)
        lines << QString::number(y.year) + QStringLiteral(": ") + TotalsLine(y.totals) +
                     QStringLiteral("  New stations: ") + QString::number(y.totals.newStations) +
                     QStringLiteral("  New countries: ") + QString::number(y.totals.newCountries);
    for (StatTable table : kAllStatTables) {
        lines << QString()
              << StatTableTitle(table) +
                     QStringLiteral(" (entries, stations, confirmed, first heard)");
        // A row's first-heard date is appended only when it is valid, so such rows have three
        // numbers instead of four.
        for (const StatRow& row : stats.table(table))
            lines << StatRowLabel(table, row) + QStringLiteral(": ") +
                         QString::number(row.entries) + QStringLiteral(", ") +
                         QString::number(row.stations) + QStringLiteral(", ") +
                         QString::number(row.confirmed) +
                         (row.firstHeard.isValid()
                              ? QStringLiteral(", ") + row.firstHeard.toString(Qt::ISODate)
                              : QString());
    }
    lines << QString() << QStringLiteral("First heard, newest first");
    // Each first is either a country or a station, and the word written before its name tells
    // which.
    for (const FirstHeard& first : stats.firsts)
        lines << first.date.toString(Qt::ISODate) +
                     (first.country ? QStringLiteral("  country ") : QStringLiteral("  station ")) +
                     first.name;
    return lines;
}

QStringList WrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList rows;
    QString rest = text;
    while (metrics.horizontalAdvance(rest) > width) {
        // The longest head that fits, ended at its last blank; a word wider than the row is cut.
        qsizetype fits = 1;
        // fits starts at 1 and only grows, so each row takes at least one character even when one
        // character is wider than width, and the loop always moves forward.
        while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= width)
            ++fits;
        // The search looks back from index fits, so a blank right after the head that fits also
        // counts. For "alpha beta" where only "alpha" fits, fits is 5, the blank is at 5, the row
        // is "alpha" and "beta" is left.
        const qsizetype blank = rest.lastIndexOf(u' ', fits);
        // A blank at index 0 is not used, since it would give an empty row.
        const qsizetype cut = blank > 0 ? blank : fits;
        rows << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
        // Stops when trimming leaves nothing, so no empty row follows.
        if (rest.isEmpty()) return rows;
    }
    // A text that fits at once, an empty one included, becomes one row, so the blank lines between
    // sections stay as empty rows.
    rows << rest;
    return rows;
}

QStringList LogStatisticsPdfRows(const LogStatistics& stats, const QFontMetrics& metrics,
                                 int width) {
    QStringList rows;
    for (const QString& line : LogStatisticsTextLines(stats))
        rows << WrapToWidth(line, metrics, width);
    return rows;
}

QByteArray LogStatisticsPdf(const LogStatistics& stats, const QString& logName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer writes through the buffer into bytes, so the PDF never goes to a file.
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfDpi);
    writer.setPageSize(QPageSize(DefaultPaper()));  // the program's one paper
    writer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Log statistics: ") + logName);
    writer.setCreator(QStringLiteral("Orvane"));
    QPainter painter(&writer);
    // The viewport is the area inside the margins, in units of kPdfDpi, and every position below
    // is measured in it.
    const QRect page = painter.viewport();
    QFont title = painter.font();
    title.setPointSize(kTitlePoints);
    title.setBold(true);
    QFont text = painter.font();
    text.setPointSize(kTextPoints);

    painter.setFont(title);
    int y = page.top();
    const int titleLine = QFontMetrics(title).height();
    painter.drawText(QRect(page.left(), y, page.width(), titleLine), Qt::AlignLeft,
                     QStringLiteral("Log statistics: ") + logName);
    // The title takes two lines: its own and a gap below it.
    y += titleLine * 2;
    painter.setFont(text);
    const int line = QFontMetrics(text).height();
    // Only these three tables get charts, each kChartHeight high with kChartGap below, one after
    // another from y.
    for (const StatTable table : {StatTable::Bands, StatTable::Hours, StatTable::Months}) {
        PaintStatChart(painter, QRect(page.left(), y, page.width(), kChartHeight), table,
                       stats.table(table), kChartBars);
        y += kChartHeight + kChartGap;
    }
    for (const QString& l :
         LogStatisticsPdfRows(stats, QFontMetrics(text, &writer), page.width())) {
        // A new page starts when the next row would go past the bottom, and the next row is drawn
        // at the top of that page.
        if (y + line > page.bottom()) {
            writer.newPage();
            y = page.top();
        }
        painter.drawText(QRect(page.left(), y, page.width(), line), Qt::AlignLeft, l);
        y += line;
    }
    // Ending the painter finishes the PDF, which has to happen before bytes is returned.
    painter.end();
    return bytes;
}

}  // namespace orvane
