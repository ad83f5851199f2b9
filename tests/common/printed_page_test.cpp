// The printed page's line height against the footer it must hold.
#include "common/printed_page.h"
#include "common/page_setup.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace orvane {
namespace {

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

TEST(PrintedPages, ThePaperIsA4UnlessTheLocaleUsesLetter) {
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {QLocale::English, QLocale::UnitedStates, QPageSize::Letter},
        {QLocale::Spanish, QLocale::UnitedStates, QPageSize::Letter},
        {QLocale::English, QLocale::UnitedKingdom, QPageSize::A4},
        {QLocale::German, QLocale::Germany, QPageSize::A4},
        {QLocale::C, QLocale::AnyTerritory, QPageSize::A4},
    };
    for (const auto& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(DefaultPaperFor(locale), c.paper);
    }
}

}  // namespace
}  // namespace orvane
