#include "logbook/print_pages.h"

#include "common/freq_text.h"
#include "common/text.h"
#include "common/text_drawing.h"
#include "logbook/log_line.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace orvane {

namespace {

constexpr double kLeft = 0.25;
constexpr double kRight = 7.75;
constexpr double kCentre = 4.00;
constexpr int kPenWidth = 4;

// The printouts' font: Helvetica 10 point, bold or regular. Where Helvetica is not installed a
// face of the same widths stands in for it: the columns are placed for those widths, and the
// wider default sans serif runs the headings into each other.
void SetPrintFont(QPainter& painter, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    font.setBold(bold);
    painter.setFont(font);
}

// Rules and separators are drawn one pixel wide; the pen's width comes back afterwards.
void Line(QPainter& painter, int x1, int y1, int x2, int y2) {
    QPen pen = painter.pen();
    const qreal width = pen.widthF();
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
    pen.setWidthF(width);
    painter.setPen(pen);
}

void Rule(QPainter& painter, const PageGeometry& g, int y) {
    Line(painter, g.x(kLeft), y, g.x(kRight), y);
}

// Font and pen of a fresh page, the title line; returns the table's top.
int StartPage(QPainter& painter, const PageGeometry& g, const QString& title, int page,
              bool numbered) {
    SetPrintFont(painter, true);
    painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const int y0 = g.top() + g.lineHeight();
    AlignedTextOut(painter, g.x(kCentre), y0, u'C', title);
    if (numbered)
        AlignedTextOut(painter, g.x(kRight), y0, u'R', QStringLiteral("Page %1").arg(page));
    return y0 + 2 * g.lineHeight();
}

// The height of the footer's text (bold print font) on the painter's device.
int FooterTextHeight(QPainter& painter) {
    painter.save();
    SetPrintFont(painter, true);
    const int height = painter.fontMetrics().height();
    painter.restore();
    return height;
}

void Footer(QPainter& painter, const PageGeometry& g, int bottom, const QString& dateText,
            const QString& source) {
    SetPrintFont(painter, true);
    AlignedTextOut(painter, g.x(kLeft), bottom + PageGeometry::kFooterGap, u'L', dateText);
    AlignedTextOut(painter, g.x(kRight), bottom + PageGeometry::kFooterGap, u'R', source);
}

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
constexpr double kLogSeparators[7] = {1.24, 1.74, 2.52, 2.97, 3.72, 4.24, 5.18};
constexpr double kNoteAt = 1.24;

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

PageGeometry::PageGeometry(const QRect& area, int lineHeightExtra)
    : area_(area), line_((area.height() + lineHeightExtra) / 60) {}

void PageGeometry::fitFooter(int bodyLines, int bodyQuarters, int footerHeight) {
    const auto footerBottom = [&](int line) {
        return bodyLines * line + bodyQuarters * Round(line / 4.0) + kFooterGap + footerHeight;
    };
    while (line_ > 1 && footerBottom(line_) > area_.height()) --line_;
}

int PageGeometry::x(double inches) const {
    return area_.left() + Round(inches * area_.width() / 8.0);
}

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
                if (!field.isEmpty()) {
                    AlignedTextOut(painter, g.x(kLogColumns[f].at), y,
                                   QChar(kLogColumns[f].alignment), field);
                }
                from = tab + 1;
                if (from > text.size()) break;
            }
            Rule(painter, g, rowTop);
            for (double at : kLogSeparators) Line(painter, g.x(at), rowTop, g.x(at), rowTop + L);
        } else if (text.startsWith(u'\t')) {
            AlignedTextOut(painter, g.x(kNoteAt), y, u'L', text.mid(2));
        } else {
            AlignedTextOut(painter, g.x(kLeft), y, u'L', text);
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

int MemoryPageCount(ReceiverModel model) {
    return model == ReceiverModel::R8A ? 5 : 1;
}

namespace {

int ChannelCountOf(ReceiverModel model) {
    return model == ReceiverModel::R8A ? Traits(model).channelCount
                                       : Traits(ReceiverModel::R8).channelCount;
}

}  // namespace

MemoryRowTexts MemoryRowTextsOf(int channel, const MemoryPrintRow& row, ReceiverModel model) {
    MemoryRowTexts t;
    const bool r8a = model == ReceiverModel::R8A;
    t.number = r8a ? ThreeDigits(channel) : TwoDigits(channel);
    if (!row.inUse) {
        t.frequency = QStringLiteral("<none>");
        return t;
    }
    if (!r8a) {
        const FreqDisplay shown = MegahertzText(row.frequency);
        t.frequency = shown.text;
        t.unit = UnitName(shown.unit);
    } else if (row.storedInKHz) {
        t.frequency = FixedText(row.frequency, 8, 2);
        t.unit = QStringLiteral("kHz");
    } else {
        t.frequency = FixedText(row.frequency, 8, row.frequency < 30.0 ? 5 : 4);
        t.unit = QStringLiteral("MHz");
    }
    t.notes = row.notes;
    return t;
}

MemoryPageRenderer::MemoryPageRenderer(const MemoryPrintSource& source, ReceiverModel model,
                                       QString dateText)
    : source_(source), model_(model), dateText_(std::move(dateText)) {}

void MemoryPageRenderer::drawPage(QPainter& painter, const QRect& area, int page,
                                  const AbortCheck& aborted) const {
    painter.save();
    const bool r8a = model_ == ReceiverModel::R8A;
    const int count = ChannelCountOf(model_);
    // The body: title (3 lines) and five groups of a heading and ten rows after a quarter line.
    PageGeometry g(area, 1);
    g.fitFooter(58, 5, FooterTextHeight(painter));
    const int L = g.lineHeight();
    const int quarter = Round(L / 4.0);
    const int T = StartPage(painter, g, QStringLiteral("Orvane Memories"), page, r8a);
    const int first = (page - 1) * kChannelsPerPage;
    auto columnX = [&g](int c, double at) { return g.x(kLeft + 3.75 * c + at); };

    int y = T;
    bool stop = false;
    for (int group = 0; group < 5 && !stop; ++group) {
        Rule(painter, g, y);
        y += quarter;
        SetPrintFont(painter, true);
        for (int c = 0; c < 2; ++c) {
            const int head = first + 10 * group + 50 * c;
            if (head >= count) continue;
            AlignedTextOut(painter, columnX(c, 0.20), y, u'C', QStringLiteral("Mem"));
            AlignedTextOut(painter, columnX(c, 0.91), y, u'C', QStringLiteral("Frequency"));
            AlignedTextOut(painter, columnX(c, 1.44), y, u'L', QStringLiteral("Notes"));
            const QString bank = r8a ? ThreeDigits(head).left(2) : QString::number(head / 10 % 10);
            AlignedTextOut(painter, columnX(c, 3.69), y, u'R', QStringLiteral("Bank ") + bank);
        }
        y += L;
        const int groupTop = y;  // the top of the group's first row
        SetPrintFont(painter, false);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 2; ++c) {
                const int channel = first + 10 * group + r + 50 * c;
                if (channel >= count) continue;
                const MemoryRowTexts t =
                    MemoryRowTextsOf(channel, source_.channel(channel), model_);
                AlignedTextOut(painter, columnX(c, 0.20), y, u'C', t.number);
                AlignedTextOut(painter, columnX(c, 1.01), y, u'R', t.frequency);
                if (!t.unit.isEmpty()) AlignedTextOut(painter, columnX(c, 1.07), y, u'L', t.unit);
                if (!t.notes.isEmpty()) AlignedTextOut(painter, columnX(c, 1.44), y, u'L', t.notes);
            }
            y += L;
            if (aborted && aborted()) {
                stop = true;
                break;
            }
        }
        for (double at : {0.65, 1.65, 4.40, 5.40}) Line(painter, g.x(at), groupTop, g.x(at), y);
        Rule(painter, g, groupTop);
    }

    Rule(painter, g, y);
    for (double at : {kLeft, kCentre, kRight}) Line(painter, g.x(at), T, g.x(at), y);
    Footer(painter, g, y, dateText_,
           QStringLiteral("Memory File: ") + UpperText(source_.fileName()));
    painter.restore();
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

int TextPageRenderer::linesPerPage(QPainter& painter, const QRect& area) const {
    painter.save();
    setFont(painter);
    const int spacing = std::max(painter.fontMetrics().lineSpacing(), 1);
    painter.restore();
    return std::max(area.height() / spacing, 1);
}

int TextPageRenderer::pageCount(QPainter& painter, const QRect& area) const {
    const int per = linesPerPage(painter, area);
    return std::max(1, static_cast<int>((lines_.size() + per - 1) / per));
}

void TextPageRenderer::drawPage(QPainter& painter, const QRect& area, int page) const {
    const int per = linesPerPage(painter, area);
    painter.save();
    setFont(painter);
    painter.setPen(Qt::black);
    const int spacing = painter.fontMetrics().lineSpacing();
    const int ascent = painter.fontMetrics().ascent();
    const qsizetype first = static_cast<qsizetype>(page - 1) * per;
    for (int i = 0; i < per && first + i < lines_.size(); ++i) {
        // Tabs stop every eight columns, as on a text printer.
        QString text;
        for (QChar c : lines_.at(first + i)) {
            if (c == u'\t')
                text += QString(8 - text.size() % 8, u' ');
            else
                text += c;
        }
        painter.drawText(area.left(), area.top() + i * spacing + ascent, text);
    }
    painter.restore();
}

}  // namespace orvane
