// The printed log's footer on real page sizes: it stays inside the printable area, whole.
#include "logbook/print_pages.h"
#include "support/page_bottom.h"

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

}  // namespace
}  // namespace orvane
