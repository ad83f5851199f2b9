/*
 * Paints the S-meter as a strip of frames. Frame 0 shows the face with the lamp off and no needle,
 * and each later frame shows the lit face with the needle at the level one below the frame number.
 * PaintMeterFrame layers the face, scale, needle, pivot cover and bezel in that order, all in
 * picture pixels. PaintMeterStrip scales each frame onto a whole number of device pixels and lays
 * the frames side by side; MeterPicture cuts one back out using the strip's own pixel ratio.
 */
#include "controls/meter_frames.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace orvane {

namespace {

// Scale geometry in picture pixels: the needle turns about a pivot below the picture, so only
// the upper part of a wide arc shows, as on a panel meter.
constexpr double kPivotX = kMeterFrameWidth / 2.0;
constexpr double kPivotY = 58.0;
constexpr double kScaleRadius = 45.0;
constexpr double kLabelRadius = 51.5;
constexpr double kCoverRadius = 32.0;
constexpr double kNeedleRadius = 49.0;
// The scale spans 25 degrees on either side of straight up, 50 degrees in all.
constexpr double kHalfSweepDegrees = 25.0;

// Positions along the scale (0 rest, 1 full scale): S1 to S9 take the first half.
constexpr double kS1Position = 0.04;
constexpr double kS9Position = 0.50;
// Full scale stands for 60 dB over S9.
constexpr double kOverS9Top = 60.0;

// Colours of the lit face and of the face with the meter lamp off.
struct FacePalette {
    QColor faceTop;
    QColor faceBottom;
    QColor ink;
    QColor red;
    QColor coverTop;
    QColor coverBottom;
};

const FacePalette kLit{QColor(0xff, 0xf4, 0xd4), QColor(0xea, 0xd4, 0x9c),
                       QColor(0x1c, 0x1a, 0x16), QColor(0xc8, 0x1e, 0x14),
                       QColor(0x4a, 0x4a, 0x4a), QColor(0x16, 0x16, 0x16)};
const FacePalette kDark{QColor(0x5c, 0x57, 0x4a), QColor(0x42, 0x3e, 0x34),
                        QColor(0x2a, 0x27, 0x21), QColor(0x6a, 0x2e, 0x26),
                        QColor(0x30, 0x30, 0x30), QColor(0x12, 0x12, 0x12)};

double PositionOfSUnit(int s) {
    // S1 to S9 are evenly spaced: S5 sits at 0.04 + 0.46 * 4 / 8 = 0.27.
    return kS1Position + (kS9Position - kS1Position) * (s - 1) / 8.0;
}

double PositionOfOverS9(double db) {
    // 30 dB over S9 sits at 0.5 + 0.5 * 30 / 60 = 0.75, and 60 dB reaches 1.
    return kS9Position + (1.0 - kS9Position) * db / kOverS9Top;
}

QPointF PointOnScale(double position, double radius) {
    // Position 0 is 25 degrees left of vertical, 0.5 is straight up and 1 is 25 degrees right; the
    // cosine is subtracted because screen y grows downwards.
    const double angle = qDegreesToRadians(-kHalfSweepDegrees + 2 * kHalfSweepDegrees * position);
    return {kPivotX + radius * qSin(angle), kPivotY - radius * qCos(angle)};
}

QFont ScaleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setPixelSize(6);
    // Full hinting keeps the small digits sharp on ordinary screens.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainterPath FaceOutline() {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, kMeterFrameWidth, kMeterFrameHeight), 3, 3);
    return outline;
}

// The face inside its rounded window; the corners outside stay black like the meter panel.
void PaintFace(QPainter& painter, const FacePalette& colours) {
    painter.fillRect(QRectF(0, 0, kMeterFrameWidth, kMeterFrameHeight), Qt::black);
    QLinearGradient gradient(0, 0, 0, kMeterFrameHeight);
    gradient.setColorAt(0, colours.faceTop);
    gradient.setColorAt(1, colours.faceBottom);
    painter.fillPath(FaceOutline(), gradient);
    // The clip keeps the scale, needle and cover inside the rounded window until PaintBezel turns
    // clipping off.
    painter.setClipPath(FaceOutline(), Qt::IntersectClip);
}

void PaintTick(QPainter& painter, double position, double length, const QColor& colour) {
    painter.setPen(QPen(colour, 0.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(PointOnScale(position, kScaleRadius),
                     PointOnScale(position, kScaleRadius + length));
}

void PaintArc(QPainter& painter, double from, double to, double width, const QColor& colour) {
    const QRectF circle(kPivotX - kScaleRadius, kPivotY - kScaleRadius, 2 * kScaleRadius,
                        2 * kScaleRadius);
    // Qt angles run counter-clockwise from three o'clock; the scale runs clockwise from the left.
    const double start = 90.0 + kHalfSweepDegrees - 2 * kHalfSweepDegrees * from;
    // Qt takes angles in sixteenths of a degree, and a negative span runs clockwise: the S1 to S9
    // arc starts at 113 degrees and spans -23 degrees.
    const double span = -2 * kHalfSweepDegrees * (to - from);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(circle, qRound(start * 16), qRound(span * 16));
}

void PaintLabel(QPainter& painter, double position, const QString& text, const QColor& colour) {
    const QPointF centre = PointOnScale(position, kLabelRadius);
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    // Labels near the ends are pulled inside the picture.
    const double left = qBound(1.0, centre.x() - width / 2, kMeterFrameWidth - 1.0 - width);
    painter.setPen(colour);
    painter.drawText(QRectF(qRound(left), qRound(centre.y() - 5), qCeil(width), 10),
                     Qt::AlignCenter, text);
}

void PaintScale(QPainter& painter, const FacePalette& colours) {
    PaintArc(painter, kS1Position, kS9Position, 0.8, colours.ink);
    PaintArc(painter, kS9Position, 1.0, 1.6, colours.red);
    for (int s = 1; s <= 9; ++s) {
        // Odd S units get the longer 3.5-pixel tick and a number; even ones get a 2.2-pixel tick.
        PaintTick(painter, PositionOfSUnit(s), s % 2 == 1 ? 3.5 : 2.2, colours.ink);
    }
    for (int db = 10; db <= 60; db += 10) {
        // A red tick every 10 dB over S9, longer at 20, 40 and 60, the ones that are numbered.
        PaintTick(painter, PositionOfOverS9(db), db % 20 == 0 ? 3.5 : 2.2, colours.red);
    }
    painter.setFont(ScaleFont());
    for (int s = 1; s <= 9; s += 2) {
        PaintLabel(painter, PositionOfSUnit(s), QString::number(s), colours.ink);
    }
    // The decibels over S9 are numbered without their sign, which the "+dB" legend carries.
    for (int db = 20; db <= 60; db += 20) {
        PaintLabel(painter, PositionOfOverS9(db), QString::number(db), colours.red);
    }
    painter.setPen(colours.ink);
    painter.drawText(QRectF(2.5, 20, 10, 8), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("S"));
    painter.setPen(colours.red);
    painter.drawText(QRectF(36.5, 20, 12, 8), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("+dB"));
}

void PaintNeedle(QPainter& painter, double position) {
    const QPointF base = PointOnScale(position, kCoverRadius - 1);
    const QPointF tip = PointOnScale(position, kNeedleRadius);
    // A translucent copy offset by (0.8, 0.6) pixels is drawn first as the needle's shadow.
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(base + QPointF(0.8, 0.6), tip + QPointF(0.8, 0.6));
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(base, tip);
}

void PaintCover(QPainter& painter, const FacePalette& colours) {
    QLinearGradient gradient(0, kPivotY - kCoverRadius, 0, kMeterFrameHeight);
    gradient.setColorAt(0, colours.coverTop);
    gradient.setColorAt(1, colours.coverBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(kPivotX, kPivotY), kCoverRadius, kCoverRadius);
}

void PaintBezel(QPainter& painter) {
    // The face clip is lifted so the bezel reaches the outer edge; the half-pixel offsets put the
    // 1-pixel line on pixel centres.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kMeterFrameWidth - 1, kMeterFrameHeight - 1), 2.5,
                            2.5);
}

}  // namespace

std::optional<int> MeterFrameOf(int level) {
    // Each level in range maps to level + 1, the inverse of the frame - 1 that PaintMeterFrame
    // uses for the needle.
    if (level < kMeterLevelOff || level > kMeterLevelMax) return std::nullopt;
    return level + 1;
}

QRect MeterFrameRect(int frame) {
    return QRect(kMeterFrameWidth * frame, 0, kMeterFrameWidth, kMeterFrameHeight);
}

double MeterScalePosition(int level) {
    // Levels above 9 are 12 dB steps over S9, capped at kMeterLevelMax: level 11 gives 24 dB and
    // position 0.5 + 0.5 * 24 / 60 = 0.7.
    if (level <= 0) return 0.0;
    if (level <= 9) return PositionOfSUnit(level);
    return PositionOfOverS9(kOverS9Top / 5 * (qMin(level, kMeterLevelMax) - 9));
}

void PaintMeterFrame(QPainter& painter, int frame) {
    const bool lit = frame > 0;
    const FacePalette& colours = lit ? kLit : kDark;
    // save and restore keep the clip, hints, pen and brush set here from carrying over into the
    // next frame.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(QRect(0, 0, kMeterFrameWidth, kMeterFrameHeight));
    PaintFace(painter, colours);
    PaintScale(painter, colours);
    // The needle is drawn before the cover, and its base starts just inside the cover's radius, so
    // the cover hides the pivot end.
    if (lit) PaintNeedle(painter, MeterScalePosition(frame - 1));
    PaintCover(painter, colours);
    PaintBezel(painter);
    painter.restore();
}

QSize MeterFrameDeviceSize(qreal devicePixelRatio) {
    // A ratio of zero or below is taken as 1.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The 0.01 allowance stops floating-point error from rounding a product that should be whole
    // up to an extra pixel.
    return QSize(qCeil(kMeterFrameWidth * ratio - 0.01), qCeil(kMeterFrameHeight * ratio - 0.01));
}

QImage PaintMeterStrip(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize frameSize = MeterFrameDeviceSize(ratio);
    // RGB32 has no alpha; the black fill shows wherever a scaled frame leaves a pixel unpainted.
    QImage strip(frameSize.width() * kMeterFrameCount, frameSize.height(), QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    for (int frame = 0; frame < kMeterFrameCount; ++frame) {
        // Each frame fills a whole number of device pixels, so that frames never share a pixel
        // column whatever the ratio.
        painter.save();
        painter.translate(frame * frameSize.width(), 0);
        // Scaling to the rounded device size, not by the ratio itself, makes each frame fill its
        // slot exactly.
        painter.scale(frameSize.width() / double(kMeterFrameWidth),
                      frameSize.height() / double(kMeterFrameHeight));
        PaintMeterFrame(painter, frame);
        painter.restore();
    }
    painter.end();
    // The ratio is set after painting so that the strip reports its logical size to whatever draws
    // it.
    strip.setDevicePixelRatio(ratio);
    return strip;
}

QImage MeterPicture(const QImage& strip, int frame) {
    const qreal ratio = strip.devicePixelRatio();
    // The frame size is recomputed from the strip's ratio, so the slots line up only for a strip
    // made by PaintMeterStrip.
    const QSize frameSize = MeterFrameDeviceSize(ratio);
    // A frame out of range is clamped to the first or the last frame.
    const int clamped = qBound(0, frame, kMeterFrameCount - 1);
    QImage picture = strip.copy(QRect(QPoint(clamped * frameSize.width(), 0), frameSize));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace orvane
