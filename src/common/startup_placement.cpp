/*
 * Computes where the start-up banner and the progress window go on a screen rectangle.
 */
#include "common/startup_placement.h"

namespace orvane {

namespace {

int CentredLeft(const QRect& screen, int width) {
    return screen.x() + screen.width() / 2 - width / 2;
}

}  // namespace

QPoint BannerPosition(const QRect& screen, const QSize& banner, const QSize& progress) {
    // For example, a banner 200 high and progress 60 high on a 1000-pixel screen at y 0 give a
    // block of 262 and a top of (1000-262)/2 = 369.
    const int block = banner.height() + progress.height() + 2;
    return {CentredLeft(screen, banner.width()), screen.y() + (screen.height() - block) / 2};
}

QPoint ProgressPosition(const QRect& screen, const QSize& progress,
                        const std::optional<QRect>& banner) {
    const int top = banner ? banner->y() + banner->height() + 1
                           : screen.y() + (screen.height() - progress.height()) / 2;
    return {CentredLeft(screen, progress.width()), top};
}

}  // namespace orvane
