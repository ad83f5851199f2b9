/*
 * Draws the program's pictures with QPainter: the antenna motif, the receiver panel, the frame,
 * and the banner, logo and icon built from them. Every function saves and restores the painter, so
 * the caller's pen, brush, font and hints are unchanged afterwards. Sizes are derived from the
 * area given, except in the banner, whose layout uses fixed offsets laid out for the banner's
 * fixed size.
 */
#include "common/banner_picture.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace orvane {

namespace {

// If the named family is missing, the sans-serif style hint chooses a substitute.
QFont PictureFont(int pixelSize, bool bold, const char* family = "DejaVu Sans") {
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A receiver front panel: a frequency window, an S-meter bar and a tuning knob.
void PaintReceiverPanel(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setPen(QPen(kPictureLime, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 6, 6);

    // For the banner's 276×78 box, the window is 276 × 0.58 = 160.08 wide and 78 - 24 = 54 high.
    const QRectF window(box.left() + 12, box.top() + 12, box.width() * 0.58, box.height() - 24);
    painter.setPen(QPen(kPictureDimGreen, 1));
    painter.setBrush(QColor(0, 40, 0));
    painter.drawRect(window);

    // The digits' pixel size follows the window: qRound(54 × 0.42) = 23 in the banner.
    QFont digits = PictureFont(qRound(window.height() * 0.42), true, "DejaVu Sans Mono");
    painter.setFont(digits);
    painter.setPen(kPictureLime);
    const QRectF digitsRow(window.left() + 8, window.top() + 2, window.width() - 16,
                           window.height() * 0.58);
    painter.drawText(digitsRow, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("9580.00"));
    painter.setFont(PictureFont(10, true));
    painter.drawText(QRectF(window.left() + 8, window.top() + 4, 40, 14),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("kHz"));

    // S-meter: a row of segments, the first ones lit.
    const int segments = 14;
    const qreal gap = 2;
    // The 13 gaps are taken out first. In the banner, (160.08 - 16 - 26) / 14 ≈ 8.43 px per
    // segment.
    const qreal segmentWidth = (window.width() - 16 - gap * (segments - 1)) / segments;
    const qreal meterTop = window.top() + window.height() * 0.68;
    for (int i = 0; i < segments; ++i) {
        const QRectF seg(window.left() + 8 + i * (segmentWidth + gap), meterTop, segmentWidth,
                         window.height() * 0.18);
        painter.fillRect(seg, i < 9 ? kPictureLime : QColor(0, 70, 0));
    }

    // Tuning knob with its grip marks and pointer.
    const qreal knobSpace = box.right() - window.right();
    const qreal radius = std::min(knobSpace, box.height()) * 0.32;
    const QPointF centre(window.right() + knobSpace / 2, box.center().y());
    painter.setPen(QPen(kPictureLime, 2));
    painter.setBrush(QColor(0, 30, 0));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kPictureDimGreen, 1));
    painter.drawEllipse(centre, radius * 0.7, radius * 0.7);
    painter.setPen(QPen(kPictureLime, 3, Qt::SolidLine, Qt::RoundCap));
    // Screen y grows downwards, so a negative y offset points the pointer up and to the right.
    painter.drawLine(centre, centre + QPointF(radius * 0.45, -radius * 0.45));
    painter.restore();
}

// Thin rules framing the picture, like the bevels of the panel.
void PaintFrame(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kPictureLime, 2));
    painter.drawRoundedRect(QRectF(area).adjusted(5, 5, -5, -5), 10, 10);
    painter.setPen(QPen(kPictureDimGreen, 1));
    // Insetting by half pixels centres the 1 px pen on a pixel row, so the inner rule stays sharp.
    painter.drawRoundedRect(QRectF(area).adjusted(10.5, 10.5, -10.5, -10.5), 7, 7);
    painter.restore();
}

}  // namespace

void PaintAntennaMotif(QPainter& painter, const QRectF& area, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = area.width();
    const qreal h = area.height();
    const QPointF top(area.left() + w * 0.35, area.top() + h * 0.22);
    const QPointF baseLeft(area.left() + w * 0.12, area.bottom() - h * 0.04);
    const QPointF baseRight(area.left() + w * 0.58, area.bottom() - h * 0.04);
    // The stroke width scales with the area but is at least 1. For the banner's 190 px motif it is
    // about 3.17. For a 16 px icon, whose motif is 13.76 wide, it is 1.
    const qreal thick = std::max<qreal>(1.0, w / 60);

    // Lattice mast: two legs and zig-zag bracing between them.
    painter.setPen(QPen(colour, thick * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(top, baseLeft);
    painter.drawLine(top, baseRight);
    painter.setPen(QPen(colour, thick * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const int braces = 6;
    QPointF previous = top;
    // t runs 1/6 … 6/6 down the legs. Each step draws a rung across the legs and a diagonal from
    // the previous point to the other leg, which gives the zig-zag.
    for (int i = 1; i <= braces; ++i) {
        const qreal t = static_cast<qreal>(i) / braces;
        const QPointF left = top + (baseLeft - top) * t;
        const QPointF right = top + (baseRight - top) * t;
        const QPointF next = (i % 2) ? left : right;
        painter.drawLine(previous, next);
        painter.drawLine(left, right);
        previous = next;
    }
    // Ground line.
    painter.setPen(QPen(colour, thick, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(area.left() + w * 0.02, baseLeft.y()),
                     QPointF(area.left() + w * 0.68, baseLeft.y()));

    // Radiator on top, with its tip.
    const QPointF tip(top.x(), area.top() + h * 0.08);
    painter.setPen(QPen(colour, thick * 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(top, tip);
    painter.setBrush(colour);
    painter.drawEllipse(tip, thick * 1.8, thick * 1.8);

    // Waves spreading to the right of the tip.
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = w * 0.12 * i;
        QColor c = colour;
        // The three arcs fade: alpha 1.0, 0.78, 0.56 at radii 0.12, 0.24 and 0.36 of the width.
        c.setAlphaF(1.0 - 0.22 * (i - 1));
        painter.setPen(QPen(c, thick * 1.2, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arc angles in sixteenths of a degree, so this draws 90° centred on three
        // o'clock, to the right of the tip.
        painter.drawArc(QRectF(tip.x() - r, tip.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    painter.restore();
}

void PaintBanner(QPainter& painter, const QRect& area, const QString& version) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(area, kPictureBlack);

    // A faint glow behind the mast.
    QRadialGradient glow(area.left() + 110, area.top() + 150, 160);
    glow.setColorAt(0, QColor(0, 70, 0));
    glow.setColorAt(1, kPictureBlack);
    // The glow is inset 12 px so it stays inside the frame's rules.
    painter.fillRect(area.adjusted(12, 12, -12, -12), glow);
    PaintFrame(painter, area);

    const int x = area.left();
    const int y = area.top();
    // The motif spans x 26–216. The text column starts at 216–218, just beside it.
    PaintAntennaMotif(painter, QRectF(x + 26, y + 44, 190, 244), kPictureLime);

    painter.setPen(kPictureLime);
    painter.setFont(PictureFont(64, true));
    painter.drawText(QRect(x + 216, y + 32, 280, 90), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Orvane"));

    painter.setPen(kPictureDimGreen);
    painter.drawLine(x + 218, y + 124, x + 494, y + 124);

    painter.setPen(kPictureLime);
    painter.setFont(PictureFont(14, true));
    painter.drawText(QRect(x + 218, y + 130, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Drake R8 / R8A Receiver Control"));
    painter.setPen(kPictureDimGreen);
    painter.setFont(PictureFont(12, false));
    painter.drawText(QRect(x + 218, y + 150, 280, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("and Shortwave Broadcast Schedule"));

    PaintReceiverPanel(painter, QRectF(x + 218, y + 182, 276, 78));

    painter.setPen(kPictureDimGreen);
    painter.setFont(PictureFont(11, false));
    painter.drawText(QRect(x + 218, y + 272, 276, 20), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Version ") + version);
    painter.restore();
}

void PaintLogo(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(area, kPictureBlack);
    // The motif is a square as wide as the area is high. For the About box logo (209×56) that is
    // 56 wide and 52 high, with a 31 px font.
    const int motif = area.height();
    PaintAntennaMotif(painter, QRectF(area.left() + 4, area.top() + 2, motif, motif - 4),
                      kPictureLime);
    painter.setPen(kPictureLime);
    painter.setFont(PictureFont(qRound(area.height() * 0.55), true));
    // The name is centred in the space to the right of the motif.
    painter.drawText(area.adjusted(motif + 4, 0, -6, 0), Qt::AlignCenter, QStringLiteral("Orvane"));
    painter.restore();
}

void PaintProgramIcon(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kPictureDimGreen, 1));
    painter.setBrush(kPictureBlack);
    const qreal corner = area.width() * 0.18;
    // The half-pixel inset keeps the 1 px outline inside the area and sharp. The corner radius is
    // 18% of the width.
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    // Insets of 12% left, 6% top, 2% right and 10% bottom leave the mast clear of the rounded
    // border.
    PaintAntennaMotif(painter,
                      QRectF(area).adjusted(area.width() * 0.12, area.height() * 0.06,
                                            -area.width() * 0.02, -area.height() * 0.1),
                      kPictureLime);
    painter.restore();
}

}  // namespace orvane
