/*
 * Tests the S-meter's pictures. MeterFrameOf maps level -1 (off) to frame 0 and levels 0 to 14 to
 * frames 1 to 15, with no frame for any other level. MeterScalePosition must rise strictly from 0
 * at rest to 1 at full scale. PaintMeterStrip lays kMeterFrameCount frames side by side, and
 * MeterPicture cuts one out at MeterFrameRect, with sizes scaled by the screen's pixel ratio.
 */
#include "controls/meter_frames.h"

#include <gtest/gtest.h>

#include <climits>

namespace orvane {
namespace {

TEST(MeterFrameOf, LevelsFromOffToFullScaleHaveFramesAndOthersNone) {
    const struct {
        int level;
        std::optional<int> frame;
    } cases[] = {
        {INT_MIN, std::nullopt}, {-2, std::nullopt},     {-1, 0}, {0, 1}, {1, 2}, {9, 10}, {14, 15},
        {15, std::nullopt},      {INT_MAX, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(MeterFrameOf(c.level), c.frame) << c.level;
    }
}

TEST(MeterScalePosition, NeedleRisesWithEveryLevelFromRestToFullScale) {
    EXPECT_EQ(MeterScalePosition(0), 0.0);
    EXPECT_EQ(MeterScalePosition(kMeterLevelMax), 1.0);
    for (int level = 1; level <= kMeterLevelMax; ++level) {
        EXPECT_GT(MeterScalePosition(level), MeterScalePosition(level - 1)) << level;
    }
}

// The average grey level over every pixel measures how brightly a frame is lit.
double MeanBrightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
    }
    return sum / (image.width() * image.height());
}

TEST(MeterStrip, HoldsSixteenDistinctFramesSideBySide) {
    const QImage strip = PaintMeterStrip(1.0);
    // At ratio 1.0 the strip is 16 frames of 51 pixels each, 816 pixels wide.
    ASSERT_EQ(strip.size(), QSize(816, 30));
    std::vector<QImage> frames;
    for (int frame = 0; frame < kMeterFrameCount; ++frame) {
        const QImage picture = MeterPicture(strip, frame);
        EXPECT_EQ(picture.size(), QSize(51, 30)) << frame;
        EXPECT_EQ(MeterFrameRect(frame), QRect(51 * frame, 0, 51, 30)) << frame;
        EXPECT_EQ(picture, strip.copy(MeterFrameRect(frame))) << frame;
        frames.push_back(picture);
    }
    for (int a = 0; a < kMeterFrameCount; ++a) {
        for (int b = a + 1; b < kMeterFrameCount; ++b) {
            // Every pair of frames must differ, so no two levels show the same picture.
            EXPECT_NE(frames[a], frames[b]) << a << " and " << b;
        }
    }
    // The off frame shows an unlit meter.
    EXPECT_LT(MeanBrightness(frames[0]), MeanBrightness(frames[1]) * 0.6);
}

TEST(MeterStrip, IsRenderedAtTheScreensPixelDensity) {
    const struct {
        qreal ratio;
        QSize frame;
    } cases[] = {{1.0, {51, 30}}, {1.5, {77, 45}}, {2.0, {102, 60}}, {3.0, {153, 90}}};
    for (const auto& c : cases) {
        const QImage strip = PaintMeterStrip(c.ratio);
        EXPECT_EQ(strip.devicePixelRatio(), c.ratio);
        EXPECT_EQ(MeterFrameDeviceSize(c.ratio), c.frame) << c.ratio;
        EXPECT_EQ(strip.size(), QSize(c.frame.width() * kMeterFrameCount, c.frame.height()));
        const QImage picture = MeterPicture(strip, 5);
        EXPECT_EQ(picture.size(), c.frame) << c.ratio;
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
    }
}

}  // namespace
}  // namespace orvane
