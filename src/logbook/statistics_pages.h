#pragma once

#include "logbook/log_statistics.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <vector>

class QFontMetrics;
class QPainter;

namespace orvane {

// Draws a bar chart of a table's rows in area: one bar per row (at most maxBars, the first of
// them), its height the row's entries, the confirmed part darker, the row's label under it
// and the table's title above. Used by the window and the PDF alike.
void PaintStatChart(QPainter& painter, const QRect& area, StatTable table,
                    const std::vector<StatRow>& rows, int maxBars);

// Most bars a chart shows (the rows after them are in the table only).
inline constexpr int kChartBars = 24;

// The statistics as a PDF document on A4 pages: the headline, the totals and the years, the
// charts of the bands, hours and months, then every table as text lines wrapped to the page's
// width (pages as they fill), titled with the log's name.
QByteArray LogStatisticsPdf(const LogStatistics& stats, const QString& logName);

// The text lines the PDF writes after its charts: the headline, the totals, the years, every
// table and the firsts.
QStringList LogStatisticsTextLines(const LogStatistics& stats);

// A text as rows no wider than width: each row ends at the last blank that fits (the blank
// dropped); a word wider than a row is cut at the width.
QStringList WrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

// The rows the PDF writes after its charts: every text line wrapped to width.
QStringList LogStatisticsPdfRows(const LogStatistics& stats, const QFontMetrics& metrics,
                                 int width);

}  // namespace orvane
