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

}  // namespace
}  // namespace orvane
