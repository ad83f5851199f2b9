#pragma once

// The bottom of printed pages drawn into a picture, and the check that a page's footer ends
// inside the printable area on real paper sizes.
#include "common/printed_page.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <functional>

namespace orvane::test {

// Draws one page on the printable area it is given.
using PageDraw = std::function<void(QPainter&, const QRect&)>;

// The bottom of a page drawn at dpi on a printable area of width x height pixels: the last
// `above` rows of the area and `below` rows under it, white where nothing is drawn.
struct PageBottom {
    static constexpr int kAbove = 500;
    static constexpr int kBelow = 200;

    PageBottom(int dpi, int width, int height, const PageDraw& draw)
        : image(width, kAbove + kBelow, QImage::Format_RGB32) {
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(0, kAbove - height);
        draw(painter, QRect(0, 0, width, height));
    }
    bool inkOn(int row, int fromX = 0) const {
        for (int x = fromX; x < image.width(); ++x)
            if (qGray(image.pixel(x, row)) < 128) return true;
        return false;
    }
    // The lowest row with ink, as a row of the image (-1: none).
    int lowestInk() const {
        for (int row = image.height() - 1; row >= 0; --row)
            if (inkOn(row)) return row;
        return -1;
    }
    // The lowest row inked across most of the width: the closing rule.
    int closingRule() const {
        for (int row = image.height() - 1; row >= 0; --row) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, row)) < 128;
            if (dark > image.width() / 2) return row;
        }
        return -1;
    }

    QImage image;
};

// On Letter and A4 with quarter-inch margins, at printer resolutions, the page's footer is
// drawn below its closing rule, clear of it, and ends inside the printable area, whole.
inline void ExpectTheFooterInsideThePrintableArea(const PageDraw& draw) {
    const struct {
        const char* paper;
        int dpi;
        double widthInches;
        double heightInches;
    } papers[] = {
        {"Letter", 600, 8.0, 10.5},
        {"Letter", 300, 8.0, 10.5},
        {"A4", 600, 7.77, 11.19},
        {"Letter", 1200, 8.0, 10.5},
    };
    for (const auto& paper : papers) {
        SCOPED_TRACE(testing::Message() << paper.paper << " at " << paper.dpi << " dpi");
        const PageBottom page(paper.dpi, qRound(paper.widthInches * paper.dpi),
                              qRound(paper.heightInches * paper.dpi), draw);
        const int rule = page.closingRule();
        ASSERT_GT(rule, 0);
        const int lowest = page.lowestInk();
        EXPECT_GT(lowest, rule + PageGeometry::kFooterGap);
        EXPECT_FALSE(page.inkOn(rule + 1, page.image.width() / 8));
        EXPECT_LT(lowest, PageBottom::kAbove)
            << "ink " << lowest - PageBottom::kAbove + 1 << " rows below the printable area";
        // A text as tall as the font's descent fits under the descenders' base line: the
        // footer did not merely lose its descenders to a shorter font.
        EXPECT_GT(lowest - rule, paper.dpi / 10);
    }
}

}  // namespace orvane::test
