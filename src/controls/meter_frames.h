#pragma once

#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

namespace orvane {

// Size of one meter picture and of the strip that holds all of them side by side.
inline constexpr int kMeterFrameWidth = 51;
inline constexpr int kMeterFrameHeight = 30;
inline constexpr int kMeterFrameCount = 16;
inline constexpr int kMeterStripWidth = kMeterFrameWidth * kMeterFrameCount;

// Meter levels: -1 is the meter switched off (no needle), 0 the needle at rest, 1..9 S1..S9 and
// 10..14 the decibels over S9 up to +60.
inline constexpr int kMeterLevelOff = -1;
inline constexpr int kMeterLevelMax = 14;

// The strip frame that shows a level (frame 0 for the off level, frame k + 1 for level k), or
// nothing for a level outside -1..14.
std::optional<int> MeterFrameOf(int level);

// Where a frame lies in the strip, in strip pixels at a device pixel ratio of 1.
QRect MeterFrameRect(int frame);

// Where the needle of a level points on the scale: 0 at rest, 1 at the end of the scale (+60).
double MeterScalePosition(int level);

// Paints the meter picture of one frame into the rectangle 0, 0, 51, 30 of the painter.
void PaintMeterFrame(QPainter& painter, int frame);

// The size in device pixels of one frame of a strip rendered for a device pixel ratio.
QSize MeterFrameDeviceSize(qreal devicePixelRatio);

// The strip of all 16 frames side by side, rendered for a screen with the given device pixel
// ratio: 816 x 30 pixels at ratio 1, each frame a whole number of device pixels wide otherwise.
QImage PaintMeterStrip(qreal devicePixelRatio = 1.0);

// The picture of one frame copied out of a strip, with the strip's device pixel ratio; a frame
// outside 0..15 is taken as the nearest one.
QImage MeterPicture(const QImage& strip, int frame);

}  // namespace orvane
