#include "common/printed_page.h"

#include "common/text_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace orvane {

namespace {

// The pen the page's text and rules start with.
constexpr int kPenWidth = 4;
// Lines of the printed page's height.
constexpr int kLinesPerPage = 60;
// Inches of the printable width that x() spreads across.
constexpr double kPageWidthInches = 8.0;
// The printouts' point size.
constexpr int kPrintPointSize = 10;

}  // namespace

namespace printed {

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// Where Helvetica is not installed a face of the same widths stands in for it: the columns are
// placed for those widths, and the wider default sans serif runs the headings into each other.
void SetPrintFont(QPainter& painter, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kPrintPointSize);
    font.setBold(bold);
    painter.setFont(font);
}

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

}  // namespace printed

PageGeometry::PageGeometry(const QRect& area, int lineHeightExtra)
    : area_(area), line_((area.height() + lineHeightExtra) / kLinesPerPage) {}

void PageGeometry::fitFooter(int bodyLines, int bodyQuarters, int footerHeight) {
    const auto footerBottom = [&](int line) {
        return bodyLines * line + bodyQuarters * printed::Round(line / 4.0) + kFooterGap +
               footerHeight;
    };
    while (line_ > 1 && footerBottom(line_) > area_.height()) --line_;
}

int PageGeometry::x(double inches) const {
    return area_.left() + printed::Round(inches * area_.width() / kPageWidthInches);
}

}  // namespace orvane
