#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace orvane {

// Asked between rows: true when the user pressed Abort.
using AbortCheck = std::function<bool()>;

// The positions of a printed page: inches across an 8-inch width of the printable area, and the
// line height of a 60-line page.
class PageGeometry {
public:
    // Pixels between the body's closing rule and the footer's text.
    static constexpr int kFooterGap = 2;

    // lineHeightExtra: the memory page counts one more pixel of height than the log page.
    PageGeometry(const QRect& area, int lineHeightExtra);
    // Shortens the line height, where it must, so that the footer's text (footerHeight pixels
    // high, below a body of bodyLines lines and bodyQuarters quarter lines) ends inside the
    // printable area: a printer clips what lies outside it, the descenders of the footer first.
    void fitFooter(int bodyLines, int bodyQuarters, int footerHeight);
    [[nodiscard]] int x(double inches) const;
    [[nodiscard]] int lineHeight() const { return line_; }
    [[nodiscard]] int top() const { return area_.top(); }

private:
    QRect area_;
    int line_;
};

// The drawing steps the ruled printouts (the log, the memory list) share: their font, their
// thin rules, the title line and the footer.
namespace printed {

// The table's left and right edges and the page's centre, in inches.
inline constexpr double kLeft = 0.25;
inline constexpr double kRight = 7.75;
inline constexpr double kCentre = 4.00;

// Rounds a pixel position to the nearest whole pixel.
[[nodiscard]] int Round(double v);

// The printouts' font: Helvetica 10 point, bold or regular.
void SetPrintFont(QPainter& painter, bool bold);
// A line one pixel wide; the pen's width comes back afterwards.
void Line(QPainter& painter, int x1, int y1, int x2, int y2);
// A rule across the table at y.
void Rule(QPainter& painter, const PageGeometry& g, int y);
// Font and pen of a fresh page and the title line (with "Page n" when numbered); returns the
// table's top.
[[nodiscard]] int StartPage(QPainter& painter, const PageGeometry& g, const QString& title,
                            int page, bool numbered);
// The height of the footer's text (bold print font) on the painter's device.
[[nodiscard]] int FooterTextHeight(QPainter& painter);
// The footer under the table's bottom: the date on the left, the source file on the right.
void Footer(QPainter& painter, const PageGeometry& g, int bottom, const QString& dateText,
            const QString& source);

}  // namespace printed

}  // namespace orvane
