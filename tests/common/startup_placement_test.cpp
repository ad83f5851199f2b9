/*
 * Checks where the startup banner and the progress window go. The banner is placed so that the
 * banner and the progress window, stacked, are centred together on the given screen rectangle.
 * This holds for a screen offset from the origin and for a screen smaller than the block, where
 * the position goes negative. The progress window goes one pixel below the banner, or is centred
 * alone when there is no banner.
 */
#include "common/startup_placement.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(StartupPlacement, BannerAndProgressAreCentredAsOneBlock) {
    const QSize banner(520, 317);
    const QSize progress(437, 72);
    const struct {
        QRect screen;
        QPoint banner;
    } cases[] = {
        {{0, 0, 1024, 768}, {252, 188}},             // (768 - 391) / 2 = 188
        {{0, 0, 1023, 767}, {251, 188}},             // 511 - 260; (767 - 391) / 2 = 188
        {{1920, 0, 1280, 1024}, {1920 + 380, 316}},  // a second screen to the right
        {{0, 0, 400, 300}, {-60, -45}},              // (300 - 391) / 2 truncates toward zero
    };
    for (const auto& c : cases) {
        const QPoint at = BannerPosition(c.screen, banner, progress);
        EXPECT_EQ(at, c.banner) << c.screen.width() << "x" << c.screen.height();
        // The progress window opened during the load sits directly below the banner.
        const QPoint below = ProgressPosition(c.screen, progress, QRect(at, banner));
        EXPECT_EQ(below.y(), at.y() + banner.height() + 1);
        // The progress window is centred across the screen whatever the banner's width: 512 - 218
        // = 294 on a screen 1024 wide.
        EXPECT_EQ(below.x(), c.screen.x() + c.screen.width() / 2 - progress.width() / 2);
    }
}

TEST(StartupPlacement, ProgressWithoutBannerIsCentredOnTheScreen) {
    // (1024 / 2 - 437 / 2, 768 / 2 - 72 / 2) = (512 - 218, 384 - 36) = (294, 348). The second
    // screen adds its origin: 100 + 400 - 218 = 282 and 50 + 300 - 36 = 314.
    EXPECT_EQ(ProgressPosition({0, 0, 1024, 768}, {437, 72}, std::nullopt), QPoint(294, 348));
    EXPECT_EQ(ProgressPosition({100, 50, 800, 600}, {437, 72}, std::nullopt), QPoint(282, 314));
}

}  // namespace
}  // namespace orvane
