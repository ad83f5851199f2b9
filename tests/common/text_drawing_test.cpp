/*
 * Tests the two text placement helpers, AlignedTextOut and TabbedTextOut, in two ways. First they
 * run against RecordingCanvas, which gives every character a width of 7 pixels and records each
 * draw call, so positions can be checked exactly. Then they run through a real QPainter on a white
 * image, where only the columns and rows that received ink are checked, because real font widths
 * vary. The last test checks that ClearItemRect fills with the painter's current brush and what it
 * returns for different item flags.
 */
#include "common/text_drawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A canvas whose characters are all 7 pixels wide and which records what is drawn where.
class RecordingCanvas final : public TextCanvas {
public:
    // Drawn uses the defaulted ==, so a test passes only when every draw call matches in x, y and
    // text, in order.
    struct Drawn {
        int x, y;
        QString text;
        bool operator==(const Drawn&) const = default;
    };
    // The widths are easy to predict: "abc" is 21 and "abcd" is 28.
    int textWidth(const QString& text) const override { return 7 * static_cast<int>(text.size()); }
    void textOut(int x, int y, const QString& text) override { drawn.push_back({x, y, text}); }
    std::vector<Drawn> drawn;
};

// GoogleTest finds this PrintTo by argument lookup, so a mismatch prints each call as
// (x,y,"text").
void PrintTo(const RecordingCanvas::Drawn& d, std::ostream* os) {
    *os << '(' << d.x << ',' << d.y << ",\"" << d.text.toStdString() << "\")";
}

TEST(TextDrawing, AlignedTextOut) {
    struct Case {
        QChar alignment;
        QString text;
        int expectedX;
    };
    // 'L' draws at x. 'C' draws at x - width / 2, so "abc" goes to 100 - 10 = 90 and "abcd" to 100
    // - 14 = 86. 'R' draws at x - width, which is 100 - 21 = 79. Any other letter draws as 'L'
    // does.
    const std::vector<Case> cases = {
        {'L', "abc", 100}, {'C', "abc", 90},                     // 21 / 2 = 10 (integer division)
        {'C', "abcd", 86}, {'R', "abc", 79}, {'c', "abc", 100},  // only the capital letters align
        {'X', "abc", 100},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        AlignedTextOut(canvas, 100, 12, c.alignment, c.text);
        const std::vector<RecordingCanvas::Drawn> expected = {{c.expectedX, 12, c.text}};
        EXPECT_EQ(canvas.drawn, expected) << c.alignment.toLatin1() << ' ' << c.text.toStdString();
    }
}

TEST(TextDrawing, TabbedTextOut) {
    using Drawn = RecordingCanvas::Drawn;
    struct Case {
        QString text;
        QList<int> stops;
        QString alignments;
        std::vector<Drawn> expected;
    };
    const QList<int> stops = {50, 120};
    // Stops are absolute x values, and y is the rectangle's top. In the first case "a" starts at
    // the left edge 10, "bb" goes left-aligned at 50, and "ccc" goes right-aligned at 120, so it
    // starts at 99. A centred "x" at 120 starts at 120 - 3 = 117. Past the last stop, "c" follows
    // "bb" at 50 + 14 = 64 and "d" follows it at 71. Empty segments are never drawn.
    const std::vector<Case> cases = {
        {"a\tbb\tccc", stops, "LR", {{10, 4, "a"}, {50, 4, "bb"}, {99, 4, "ccc"}}},
        // Two tabs first: the first segment goes to stop 2 with stop 2's alignment.
        {"\t\tx", stops, "LC", {{117, 4, "x"}}},
        {"\t\tx", stops, "CR", {{113, 4, "x"}}},
        {"a\t\tb", stops, "LL", {{10, 4, "a"}, {120, 4, "b"}}},
        {"a\t", stops, "LL", {{10, 4, "a"}}},
        {"", stops, "LL", {}},
        // A stop without a letter is left-aligned.
        {"a\tb\tc", stops, "R", {{10, 4, "a"}, {43, 4, "b"}, {120, 4, "c"}}},
        // Tabs past the last stop: the text runs on after the previous segment.
        {"a\tbb\tc\td", {50}, "L", {{10, 4, "a"}, {50, 4, "bb"}, {64, 4, "c"}, {71, 4, "d"}}},
        {"\tx", {}, "", {{10, 4, "x"}}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        TabbedTextOut(canvas, QRect(10, 4, 300, 16), c.text, c.stops, c.alignments);
        // Tabs show as <T> in the failure message, so the cases can be told apart.
        EXPECT_EQ(canvas.drawn, c.expected) << QString(c.text).replace('\t', "<T>").toStdString();
    }
}

// A white image with black text drawn by the test, and where its ink landed.
class PainterFixture : public ::testing::Test {
protected:
    // Each test paints onto this 300 by 60 white image and then scans it for ink.
    PainterFixture() : image_(300, 60, QImage::Format_RGB32) { image_.fill(Qt::white); }

    // Columns and rows holding non-white pixels, as [first, last]; {-1, -1} when none.
    std::pair<int, int> inkColumns(int fromX = 0, int toX = -1) const {
        // A negative toX means the scan runs to the last column.
        if (toX < 0) toX = image_.width() - 1;
        std::pair<int, int> span{-1, -1};
        // A column counts as inked at its first non-white pixel, so the inner scan stops there.
        // span records the first and last inked columns.
        for (int x = fromX; x <= toX; ++x)
            for (int y = 0; y < image_.height(); ++y)
                if (image_.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (span.first < 0) span.first = x;
                    span.second = x;
                    break;
                }
        return span;
    }
    std::pair<int, int> inkRows() const {
        std::pair<int, int> span{-1, -1};
        // Rows are scanned the same way, with the loops swapped.
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if (image_.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (span.first < 0) span.first = y;
                    span.second = y;
                    break;
                }
        return span;
    }

    QImage image_;
};

TEST_F(PainterFixture, AlignedTextOutPutsTheTextTopAtYAndItsEndAtX) {
    int ascent = 0;
    {
        QPainter painter(&image_);
        painter.setPen(Qt::black);
        // The ascent comes from the painter's own font, so the bound on the rows follows whatever
        // default font the platform supplies.
        ascent = painter.fontMetrics().ascent();
        // With 'R', the text ends at x = 150. With a real painter, y is the top of the text, not
        // its baseline.
        AlignedTextOut(painter, 150, 20, 'R', "HHH");
    }
    const auto columns = inkColumns();
    const auto rows = inkRows();
    ASSERT_GE(columns.first, 0) << "no text drawn";
    EXPECT_LT(columns.second, 150);
    // The last inked column must fall within 10 pixels to the left of 150, so the text ends at x
    // rather than starting there.
    EXPECT_GE(columns.second, 140);
    EXPECT_GE(rows.first, 20);
    EXPECT_LE(rows.second, 20 + ascent);
}

TEST_F(PainterFixture, TabbedTextOutDrawsEachSegmentAtItsStop) {
    {
        QPainter painter(&image_);
        painter.setPen(Qt::black);
        // The rectangle starts at x 5 and the stops are at 100 and 200. The first "H" goes at 5,
        // the second left-aligned at 100, and the third centred on 200. The scan windows below
        // split the image between these places.
        TabbedTextOut(painter, QRect(5, 10, 290, 20), "H\tH\tH", {100, 200}, "LC");
    }
    const auto first = inkColumns(0, 90);
    const auto second = inkColumns(91, 190);
    const auto third = inkColumns(191, 299);
    ASSERT_GE(first.first, 0);
    EXPECT_GE(first.first, 5);
    EXPECT_LT(first.second, 20);
    ASSERT_GE(second.first, 0);
    EXPECT_GE(second.first, 100);
    EXPECT_LT(second.second, 115);
    ASSERT_GE(third.first, 0) << "centred segment missing";
    EXPECT_LT(third.first, 200);  // centred on 200: starts left of the stop, ends right of it
    EXPECT_GT(third.second, 200);
}

TEST_F(PainterFixture, ClearItemRectFillsWithTheCurrentBrush) {
    QPainter painter(&image_);
    painter.setBrush(QColor(Qt::red));
    // Both calls fill their rectangles, as the pixel checks show. Only the call whose flags
    // include kItemSelected returns true.
    EXPECT_TRUE(ClearItemRect(painter, QRect(10, 10, 50, 16), kItemSelected | kItemFocused));
    EXPECT_FALSE(ClearItemRect(painter, QRect(100, 10, 50, 16), kItemFocused));
    painter.end();
    EXPECT_EQ(image_.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image_.pixel(59, 25), qRgb(255, 0, 0));
    // The filled rectangle covers columns 10 to 59 and rows 10 to 25, so 60 and 9 fall just
    // outside it.
    EXPECT_EQ(image_.pixel(60, 25), qRgb(255, 255, 255));
    EXPECT_EQ(image_.pixel(9, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image_.pixel(120, 20), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace orvane
