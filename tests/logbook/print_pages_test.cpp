// The printed log's footer on real page sizes: it stays inside the printable area, whole.
#include "logbook/print_pages.h"
#include "common/qstring_printer.h"
#include "support/page_bottom.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(PrintedPages, TheLogFooterEndsInsideThePrintableAreaWithItsDescenders) {
    QStringList lines;
    for (int i = 0; i < kLogRowsPerPage; ++i)
        lines << QStringLiteral(" 9580.00\tkHz\t2115\t12 Dec 26\tAM\t\t35433\t\tStation %1").arg(i);
    const LogPageRenderer log(QStringLiteral("./logs/spring.log"),
                              QStringLiteral("Sunday, January 17, 2027"));
    test::ExpectTheFooterInsideThePrintableArea(
        [&](QPainter& p, const QRect& area) { log.drawPage(p, area, 1, lines); });
}

// A long station name, a long note and a long line of other text are cut inside the table's
// right border (7.75 inches): nothing is drawn right of it, nothing runs off the paper.
TEST(PrintedPages, LongLinesAndNotesStayInsideTheRightBorder) {
    const QString longText = QStringLiteral("Radio Long Name With Many Words ").repeated(8);
    const QStringList lines = {
        QStringLiteral(" 9580.00\tkHz\t2115\t12 Dec 26\tAM\t\t35433\t\t") + longText,
        QStringLiteral("\t\t") + longText,
        longText,
    };
    const LogPageRenderer log(QStringLiteral("./ORVSET.LOG"), QStringLiteral("Sunday"));
    for (const int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        QImage page(8 * dpi, 10 * dpi, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            log.drawPage(painter, page.rect(), 1, lines);
        }
        // Right of the border's line, the rows of the three lines hold no ink.
        const PageGeometry g(page.rect(), 0);
        const int border = g.x(printed::kRight);
        int inkRight = 0;
        int inkLeft = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = border + 3; x < page.width(); ++x)
                inkRight += qGray(page.pixel(x, y)) < 128;
            for (int x = border - dpi / 2; x < border - 2; ++x)
                inkLeft += qGray(page.pixel(x, y)) < 128;
        }
        EXPECT_EQ(inkRight, 0);
        EXPECT_GT(inkLeft, 0);  // the texts do reach the border
    }
}

TEST(PrintedText, LongLinesGoOnInLinesOfTheirOwnAndNothingIsLost) {
    const struct {
        const char* line;
        int columns;
        QStringList expected;
    } cases[] = {
        {"short line", 20, {QStringLiteral("short line")}},
        {"", 20, {QString()}},
        {"one two three four",
         9,
         {QStringLiteral("one two"), QStringLiteral("three"), QStringLiteral("four")}},
        // The blank at the width: the first line is full.
        {"abcde fgh", 5, {QStringLiteral("abcde"), QStringLiteral("fgh")}},
        // A word longer than the line is cut at the width.
        {"abcdefghijkl",
         5,
         {QStringLiteral("abcde"), QStringLiteral("fghij"), QStringLiteral("kl")}},
        // An indented line keeps its indent; tabs stop every eight columns.
        {"  indented words", 12, {QStringLiteral("  indented"), QStringLiteral("words")}},
        {"a\tb", 20, {QStringLiteral("a       b")}},
        // Trailing blanks past the width make no empty line.
        {"abc    ", 4, {QStringLiteral("abc")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WrapTextLines({QString::fromLatin1(c.line)}, c.columns), c.expected);
    }
}

// A report line longer than the page is drawn whole: in lines inside the page's width.
TEST(PrintedText, ALineLongerThanThePageIsDrawnWholeInsideIt) {
    const QString longLine =
        QStringLiteral("We heard your programme about the history of the station, ").repeated(4) +
        QStringLiteral("END");
    const TextPageRenderer pages({QStringLiteral("Dear friends,"), longLine});
    constexpr int kDpi = 300;
    QImage page(8 * kDpi, 3 * kDpi, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / 0.0254));
    page.setDotsPerMeterY(qRound(kDpi / 0.0254));
    page.fill(Qt::white);
    const QRect area(0, 0, 4 * kDpi, page.height());
    {
        QPainter painter(&page);
        const QStringList laid = pages.laidOut(painter, area);
        ASSERT_GT(laid.size(), 2);
        EXPECT_EQ(laid.last().right(3), QStringLiteral("END"));
        EXPECT_EQ(QString(laid.mid(1).join(u' ')), longLine.trimmed());
        pages.drawPage(painter, area, 1);
    }
    int inkRight = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = area.right() + 1; x < page.width(); ++x)
            inkRight += qGray(page.pixel(x, y)) < 128;
    EXPECT_EQ(inkRight, 0);
}

}  // namespace
}  // namespace orvane
