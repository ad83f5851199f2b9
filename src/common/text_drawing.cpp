/*
 * Draws text through the small TextCanvas interface, so alignment and tab layout can be tested
 * without a real painter. The QPainter overloads only wrap the painter in a PainterCanvas and
 * forward to it. AlignedLeft resolves the alignment for both the single-text routine and the
 * tabbed one.
 */
#include "common/text_drawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace orvane {

int PainterCanvas::textWidth(const QString& text) const {
    return painter_.fontMetrics().horizontalAdvance(text);
}

void PainterCanvas::textOut(int x, int y, const QString& text) {
    // drawText takes a baseline, so the font's ascent is added to turn y into the top of the text.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}

namespace {

// The left edge of a text aligned at x.
int AlignedLeft(const TextCanvas& canvas, int x, QChar alignment, const QString& text) {
    // A 41-pixel text centred on x = 100 starts at 100 - 20 = 80.
    if (alignment == QLatin1Char('C')) return x - canvas.textWidth(text) / 2;
    if (alignment == QLatin1Char('R')) return x - canvas.textWidth(text);
    return x;
}

}  // namespace

void AlignedTextOut(TextCanvas& canvas, int x, int y, QChar alignment, const QString& text) {
    canvas.textOut(AlignedLeft(canvas, x, alignment, text), y, text);
}

void AlignedTextOut(QPainter& painter, int x, int y, QChar alignment, const QString& text) {
    PainterCanvas canvas(painter);
    AlignedTextOut(canvas, x, y, alignment, text);
}

void TabbedTextOut(TextCanvas& canvas, const QRect& item, const QString& text,
                   const QList<int>& tabStops, const QString& alignments) {
    const QChar tab = QLatin1Char('\t');
    int stop = 0;
    int afterPrevious = item.left();
    qsizetype i = 0;
    // A tab only advances the stop counter, so consecutive tabs skip stops and empty segments are
    // never drawn.
    while (i < text.size()) {
        if (text[i] == tab) {
            ++i;
            ++stop;
            continue;
        }
        qsizetype end = text.indexOf(tab, i);
        if (end < 0) end = text.size();
        const QString segment = text.mid(i, end - i);
        i = end;

        int left = item.left();
        // With stops {100, 200}, "a\tb\t\tc" draws a at the item's left edge, b aligned on 100,
        // and c (stop 3) directly after the end of b.
        if (stop > tabStops.size()) {
            left = afterPrevious;
        } else if (stop > 0) {
            const QChar alignment =
                stop <= alignments.size() ? alignments[stop - 1] : QLatin1Char('L');
            left = AlignedLeft(canvas, tabStops[stop - 1], alignment, segment);
        }
        canvas.textOut(left, item.top(), segment);
        // The right edge of the last drawn segment, used when the tabs run past the last stop.
        afterPrevious = left + canvas.textWidth(segment);
    }
}

void TabbedTextOut(QPainter& painter, const QRect& item, const QString& text,
                   const QList<int>& tabStops, const QString& alignments) {
    PainterCanvas canvas(painter);
    TabbedTextOut(canvas, item, text, tabStops, alignments);
}

bool ClearItemRect(QPainter& painter, const QRect& item, unsigned state) {
    painter.fillRect(item, painter.brush());
    // Only the selected bit is tested; the disabled and focused bits do not change the result.
    return (state & kItemSelected) != 0;
}

int CaptionWidth(const QString& caption, QFont font) {
    // The icon, the minimise, maximise and close buttons and the title bar's own margins.
    constexpr int kTitleBarExtra = 112;
    // font is a copy, so making it bold leaves the caller's font unchanged.
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarExtra;
}

}  // namespace orvane
