#include "logbook/print_pages.h"

#include "common/text_drawing.h"
#include "logbook/log_line.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace orvane {

using namespace printed;

namespace {

// Columns of an entry row: where each of the nine fields is drawn.
struct Column {
    double at;
    char alignment;
};
constexpr Column kLogColumns[9] = {{0.90, 'R'},  {0.94, 'L'}, {1.49, 'C'}, {2.15, 'C'}, {2.76, 'C'},
                                   {3.345, 'C'}, {3.98, 'C'}, {4.71, 'C'}, {5.25, 'L'}};
constexpr Column kLogHeadings[8] = {{0.76, 'C'},  {1.49, 'C'}, {2.15, 'C'}, {2.76, 'C'},
                                    {3.345, 'C'}, {3.98, 'C'}, {4.71, 'C'}, {5.25, 'L'}};
constexpr const char* kLogHeadingTexts[8] = {"Frequency",  "Time",  "Date", "Mode",
                                             "Rate/Shift", "SINPO", "Call", "Station Name"};
// The Station field: the rest of the line after the eighth tab, the one that can run long.
constexpr int kStationField = 8;
constexpr double kLogSeparators[7] = {1.24, 1.74, 2.52, 2.97, 3.72, 4.24, 5.18};
constexpr double kNoteAt = 1.24;
// The room kept free between the end of a text and the right border (inches).
constexpr double kBorderGap = 0.03;

// Text drawn left-aligned from x, cut at its end so that it stays inside the right border: a
// row is one line of the page, so a long station name or note is cut, never run off the paper.
QString WithinBorder(const QPainter& painter, const PageGeometry& g, int x, const QString& text) {
    const int room = g.x(kRight - kBorderGap) - x;
    const QFontMetrics metrics = painter.fontMetrics();
    if (metrics.horizontalAdvance(text) <= room) return text;
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {  // the longest beginning that fits
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low);
}

// Left-aligned text that ends inside the right border.
void TextInsideBorder(QPainter& painter, const PageGeometry& g, double at, int y,
                      const QString& text) {
    AlignedTextOut(painter, g.x(at), y, u'L', WithinBorder(painter, g, g.x(at), text));
}

}  // namespace

QStringList PrintLinesOf(const QStringList& logLines) {
    QStringList out;
    out.reserve(logLines.size());
    for (const QString& line : logLines) out += SplitAtNoteMarks(line);
    return out;
}

int LogPageCount(qsizetype lines) {
    return static_cast<int>((lines + kLogRowsPerPage - 1) / kLogRowsPerPage);
}

LogPageRenderer::LogPageRenderer(QString logPath, QString dateText)
    : logPath_(std::move(logPath)), dateText_(std::move(dateText)) {}

void LogPageRenderer::drawPage(QPainter& painter, const QRect& area, int page,
                               const QStringList& lines, const AbortCheck& aborted) const {
    painter.save();
    // The body: title, heading and 55 rows (59 lines) and the quarter line above the headings.
    PageGeometry g(area, 0);
    g.fitFooter(59, 1, FooterTextHeight(painter));
    const int L = g.lineHeight();
    const int quarter = Round(L / 4.0);
    const int T = StartPage(painter, g, QStringLiteral("Orvane Radio Log"), page, true);

    Rule(painter, g, T);
    int y = T + quarter;
    for (int i = 0; i < 8; ++i) {
        AlignedTextOut(painter, g.x(kLogHeadings[i].at), y, QChar(kLogHeadings[i].alignment),
                       QString::fromLatin1(kLogHeadingTexts[i]));
    }
    y += L;
    SetPrintFont(painter, false);

    for (int i = 0; i < kLogRowsPerPage; ++i) {
        if (aborted && aborted()) break;
        const QString text = i < lines.size() ? lines.at(i) : QStringLiteral(" ");
        const int rowTop = y;
        if (IsEntryLine(text)) {
            qsizetype from = 0;
            for (int f = 0; f < 9; ++f) {
                qsizetype tab = f < 8 ? text.indexOf(u'\t', from) : -1;
                if (tab < 0) tab = text.size();
                const QString field = text.mid(from, tab - from);
                if (f == kStationField && !field.isEmpty()) {
                    TextInsideBorder(painter, g, kLogColumns[f].at, y, field);
                } else if (!field.isEmpty()) {
                    AlignedTextOut(painter, g.x(kLogColumns[f].at), y,
                                   QChar(kLogColumns[f].alignment), field);
                }
                from = tab + 1;
                if (from > text.size()) break;
            }
            Rule(painter, g, rowTop);
            for (double at : kLogSeparators) Line(painter, g.x(at), rowTop, g.x(at), rowTop + L);
        } else if (text.startsWith(u'\t')) {
            TextInsideBorder(painter, g, kNoteAt, y, text.mid(2));
        } else {
            TextInsideBorder(painter, g, kLeft, y, text);
            Rule(painter, g, rowTop);
        }
        y += L;
    }

    Rule(painter, g, y);
    Line(painter, g.x(kLeft), T, g.x(kLeft), y);
    Line(painter, g.x(kRight), T, g.x(kRight), y);
    Footer(painter, g, y, dateText_, QStringLiteral("Log File: ") + logPath_);
    painter.restore();
}

QStringList WrapTextLines(const QStringList& lines, int columns) {
    columns = std::max(columns, 1);
    QStringList out;
    for (const QString& line : lines) {
        QString text;
        for (QChar c : line) {
            if (c == u'\t')
                text += QString(kPrintedTabStop - text.size() % kPrintedTabStop, u' ');
            else
                text += c;
        }
        bool wrapped = false;
        while (text.size() > columns) {
            // Break after the last blank that fits; a word longer than the line is cut.
            qsizetype cut = text.lastIndexOf(u' ', columns);
            // Blanks alone before the break (an indent): the word is cut instead.
            cut = cut <= 0 || text.left(cut).trimmed().isEmpty() ? columns : cut + 1;
            QString head = text.left(cut);
            while (head.endsWith(u' ')) head.chop(1);
            out << head;
            // The blanks at the break belong to neither line.
            qsizetype lead = cut;
            while (lead < text.size() && text.at(lead) == u' ') ++lead;
            text = text.mid(lead);
            wrapped = true;
        }
        if (!wrapped || !text.isEmpty()) out << text;
    }
    return out;
}

TextPageRenderer::TextPageRenderer(QStringList lines) : lines_(std::move(lines)) {}

void TextPageRenderer::setFont(QPainter& painter) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier"), QStringLiteral("Courier New"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                      QStringLiteral("Cousine")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    painter.setFont(font);
}

QStringList TextPageRenderer::laidOut(QPainter& painter, const QRect& area) const {
    painter.save();
    setFont(painter);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal advance = std::max(metrics.horizontalAdvance(QStringLiteral("MWmw0")) / 5, 1.0);
    painter.restore();
    // One column to spare for a glyph that reaches past its cell.
    return WrapTextLines(lines_, static_cast<int>(area.width() / advance) - 1);
}

int TextPageRenderer::linesPerPage(QPainter& painter, const QRect& area) const {
    painter.save();
    setFont(painter);
    const int spacing = std::max(painter.fontMetrics().lineSpacing(), 1);
    painter.restore();
    return std::max(area.height() / spacing, 1);
}

int TextPageRenderer::pageCount(QPainter& painter, const QRect& area) const {
    const int per = linesPerPage(painter, area);
    const qsizetype lines = laidOut(painter, area).size();
    return std::max(1, static_cast<int>((lines + per - 1) / per));
}

void TextPageRenderer::drawPage(QPainter& painter, const QRect& area, int page) const {
    const int per = linesPerPage(painter, area);
    const QStringList lines = laidOut(painter, area);
    painter.save();
    setFont(painter);
    painter.setPen(Qt::black);
    const int spacing = painter.fontMetrics().lineSpacing();
    const int ascent = painter.fontMetrics().ascent();
    const qsizetype first = static_cast<qsizetype>(page - 1) * per;
    for (int i = 0; i < per && first + i < lines.size(); ++i)
        painter.drawText(area.left(), area.top() + i * spacing + ascent, lines.at(first + i));
    painter.restore();
}

}  // namespace orvane
