/*
 * Checks that TOvMeter starts switched off at level -1, accepts levels -1 to 14 and ignores any
 * others, and that what it shows on screen is the reference strip's frame for its level plus one.
 * The fixture paints the strip at the meter's own device pixel ratio and cuts frames from it. The
 * last test checks that only a left click emits clicked.
 */
#include "controls/ov_meter.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace orvane {
namespace {

class OvMeterTest : public ::testing::Test {
protected:
    // What the meter shows on screen, in the strip's pixel format.
    QImage shown() { return meter.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage frame(int index) const { return MeterPicture(strip, index); }

    TOvMeter meter;
    // Declared after meter, so the meter already exists when its device pixel ratio is read, and
    // grabbed pixels match frame pixels one for one.
    const QImage strip = PaintMeterStrip(meter.devicePixelRatioF());
};

TEST_F(OvMeterTest, StartsSwitchedOffShowingTheOffFrame) {
    EXPECT_EQ(meter.level(), -1);
    EXPECT_EQ(meter.size(), QSize(51, 30));
    EXPECT_EQ(shown(), frame(0));
}

TEST_F(OvMeterTest, ShowsTheFrameOfEachLevelAndIgnoresLevelsOutOfRange) {
    const struct {
        int set;
        int level;
    } steps[] = {{5, 5}, {15, 5}, {-2, 5}, {14, 14}, {1000, 14}, {0, 0}, {-1, -1}, {9, 9}};
    for (const auto& step : steps) {
        meter.setLevel(step.set);
        EXPECT_EQ(meter.level(), step.level) << step.set;
        // The frame index is level + 1, so the off level -1 maps to frame 0 and level 14 to frame
        // 15.
        EXPECT_EQ(meter.picture(), frame(step.level + 1)) << step.set;
        EXPECT_EQ(shown(), frame(step.level + 1)) << step.set;
    }
}

TEST_F(OvMeterTest, ClickOnTheMeterIsReported) {
    QSignalSpy clicks(&meter, &TOvMeter::clicked);
    QTest::mouseClick(&meter, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
    // The right click must not count; only the left click above adds to the spy.
    QTest::mouseClick(&meter, Qt::RightButton, Qt::NoModifier, QPoint(25, 15));
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace orvane
