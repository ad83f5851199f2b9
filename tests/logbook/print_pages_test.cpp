// The printed pages' footer on real page sizes: it stays inside the printable area, whole.
#include "logbook/print_pages.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <functional>

namespace orvane {
namespace {

// Every channel empty, in a file whose name has descenders.
class EmptyChannels final : public MemoryPrintSource {
public:
    MemoryPrintRow channel(int) const override { return {}; }
    QString fileName() const override { return QStringLiteral("/home/gary/lists.mem"); }
};

// The bottom of a page drawn at dpi on a printable area of width x height pixels: the last
// `above` rows of the area and `below` rows under it, white where nothing is drawn.
struct PageBottom {
    static constexpr int kAbove = 500;
    static constexpr int kBelow = 200;

    PageBottom(int dpi, int width, int height,
               const std::function<void(QPainter&, const QRect&)>& draw)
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

TEST(PrintedPages, TheFooterEndsInsideThePrintableAreaWithItsDescenders) {
    // Printable areas: Letter and A4 with quarter-inch margins, at printer resolutions.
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
    QStringList lines;
    for (int i = 0; i < kLogRowsPerPage; ++i)
        lines << QStringLiteral(" 9580.00\tkHz\t2115\t12 Dec 26\tAM\t\t35433\t\tStation %1").arg(i);
    const LogPageRenderer log(QStringLiteral("./logs/spring.log"),
                              QStringLiteral("Sunday, January 17, 2027"));
    const EmptyChannels channels;
    const MemoryPageRenderer memories(channels, ReceiverModel::R8A,
                                      QStringLiteral("Sunday, January 17, 2027"));
    const std::function<void(QPainter&, const QRect&)> pages[] = {
        [&](QPainter& p, const QRect& area) { log.drawPage(p, area, 1, lines); },
        [&](QPainter& p, const QRect& area) { memories.drawPage(p, area, 5); },
    };
    for (const auto& paper : papers) {
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(testing::Message() << paper.paper << " at " << paper.dpi << " dpi, "
                                            << (kind == 0 ? "log" : "memories"));
            const PageBottom page(paper.dpi, qRound(paper.widthInches * paper.dpi),
                                  qRound(paper.heightInches * paper.dpi), pages[kind]);
            const int rule = page.closingRule();
            ASSERT_GT(rule, 0);
            const int lowest = page.lowestInk();
            // The footer is drawn below the rule, clear of it, and ends inside the area.
            EXPECT_GT(lowest, rule + PageGeometry::kFooterGap);
            EXPECT_FALSE(page.inkOn(rule + 1, page.image.width() / 8));
            EXPECT_LT(lowest, PageBottom::kAbove)
                << "ink " << lowest - PageBottom::kAbove + 1 << " rows below the printable area";
            // A text as tall as the font's descent fits under the descenders' base line: the
            // footer did not merely lose its descenders to a shorter font.
            EXPECT_GT(lowest - rule, paper.dpi / 10);
        }
    }
}

TEST(PrintedPages, TheLineHeightKeepsSixtyLinesWhereTheFooterFits) {
    // A page with room to spare keeps the height / 60 line; a tight one gives up only what the
    // footer needs.
    PageGeometry roomy(QRect(0, 0, 4800, 6359), 0);
    roomy.fitFooter(59, 1, 93);
    EXPECT_EQ(roomy.lineHeight(), 105);
    PageGeometry tight(QRect(0, 0, 4800, 6300), 0);
    tight.fitFooter(59, 1, 93);
    EXPECT_EQ(tight.lineHeight(), 104);
    EXPECT_LE(59 * 104 + 26 + PageGeometry::kFooterGap + 93, 6300);
}

}  // namespace
}  // namespace orvane
