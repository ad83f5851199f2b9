/*
 * Tests the painting layer behind the switch button without a widget. It covers
 * LayOutSwitchButton's placement of lamp and caption, and the pixels PaintSwitchButton draws for
 * the lamp, bevel, outline, pressed offset, labels, disabled emboss and focus marks in both looks.
 * The fixture describes a POWER-like face with a distinct colour for each role and paints it into
 * an image prefilled with magenta. A pixel that matches a role colour therefore tells which part
 * drew it. Every helper paints afresh from the current face, so a test can change a field and read
 * again.
 */
#include "controls/switch_button_paint.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace orvane {
namespace {

TEST(LayOutSwitchButton, PlacesLampAndCaptionByLayout) {
    const struct {
        QSize size;
        GlyphLayout layout;
        bool isGlyph;
        QRect lamp;
        QRect caption;
        Qt::Alignment alignment;
    } cases[] = {
        // The panel's POWER button.
        {{87, 22}, GlyphLayout::GlyphLeft, true, {13, 7, 15, 8}, {34, 1, 53, 21}, Qt::AlignLeft},
        {{65, 35}, GlyphLayout::GlyphLeft, false, {8, 11, 15, 13}, {29, 1, 36, 34}, Qt::AlignLeft},
        {{65, 35}, GlyphLayout::GlyphRight, true, {41, 13, 15, 8}, {0, 1, 35, 34}, Qt::AlignRight},
        {{65, 35}, GlyphLayout::GlyphTop, true, {24, 3, 15, 8}, {0, 17, 65, 18}, Qt::AlignHCenter},
        {{65, 35},
         GlyphLayout::GlyphBottom,
         false,
         {24, 20, 15, 13},
         {0, 0, 65, 17},
         Qt::AlignHCenter},
    };
    // Glyph lamps are 15 x 8 and label lamps 15 x 13, centred across the short side. For the 87 x
    // 22 POWER face, (22 - 8) / 2 gives y = 7. The caption fills the width from x = 34 (34 + 53 =
    // 87) and is aligned toward the lamp's side, or centred when the lamp is above or below.
    for (const auto& c : cases) {
        const SwitchButtonLayout layout = LayOutSwitchButton(c.size, c.layout, c.isGlyph);
        EXPECT_EQ(layout.lamp, c.lamp) << int(c.layout);
        EXPECT_EQ(layout.caption, c.caption) << int(c.layout);
        EXPECT_EQ(layout.alignment, c.alignment) << int(c.layout);
    }
}

// Paints a POWER-like button (87 x 22, lamp left) in colours that tell every part apart.
class SwitchButtonPaintTest : public ::testing::Test {
protected:
    SwitchButtonPaintTest() {
        face.size = QSize(87, 22);
        face.isGlyph = true;
        face.isButton = true;
        face.caption = QStringLiteral("POWER");
        // Off colour first, then on colour; the lamp cases below expect 0,128,0 for off and
        // 0,255,0 for on.
        face.colours = {QColor(0, 128, 0), QColor(0, 255, 0)};
        // Text without antialiasing, so that text pixels have exactly the text colour.
        face.font.setStyleStrategy(QFont::NoAntialias);
    }

    QRgb at(int x, int y) const { return paint().pixel(x, y); }
    QImage paint() const {
        // RGB32 so that pixel() returns exact colours; the magenta fill stands apart from every
        // role colour.
        QImage image(face.size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        PaintSwitchButton(painter, face, colours);
        return image;
    }
    // Counts pixels of exactly this colour inside area, both edges included, in a fresh paint on
    // each call.
    int count(QRgb colour, const QRect& area) const {
        const QImage image = paint();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    }

    const QRgb faceColour = qRgb(192, 192, 192);
    const QRgb highlight = qRgb(255, 255, 255);
    const QRgb shadow = qRgb(128, 128, 128);
    const QRgb frame = qRgb(0, 0, 0);
    const QRgb text = qRgb(0, 0, 128);
    const SwitchButtonColours colours{QColor(faceColour), QColor(highlight), QColor(shadow),
                                      QColor(frame), QColor(text)};
    SwitchButtonFace face;
};

TEST_F(SwitchButtonPaintTest, LampShowsItsStateColourAndButtonFaceWhenDisabled) {
    const struct {
        ControlLook look;
        bool isOn;
        bool enabled;
        QRgb lamp;
    } cases[] = {
        {ControlLook::Windows95, true, true, qRgb(0, 255, 0)},
        {ControlLook::Windows95, false, true, qRgb(0, 128, 0)},
        {ControlLook::Windows95, true, false, faceColour},
        {ControlLook::Windows95, false, false, faceColour},
        {ControlLook::Windows31, true, true, qRgb(0, 255, 0)},
        {ControlLook::Windows31, false, true, qRgb(0, 128, 0)},
        {ControlLook::Windows31, true, false, faceColour},
    };
    // LampRect here is x 13..27, y 7..14. Its shadow takes column 13 and row 7, and its highlight
    // lies just outside at column 28 and row 15, which leaves 14 x 7 pixels of lamp inside.
    for (const auto& c : cases) {
        face.look = c.look;
        face.isOn = c.isOn;
        face.enabled = c.enabled;
        // The whole inside of the lamp (columns 14..27, rows 8..14) has the one colour.
        EXPECT_EQ(count(c.lamp, QRect(14, 8, 14, 7)), 14 * 7) << c.isOn << c.enabled;
        // The sunken frame: shadow above and left, highlight below and right.
        EXPECT_EQ(at(13, 10), shadow);
        EXPECT_EQ(at(20, 7), shadow);
        EXPECT_EQ(at(20, 15), highlight);
        EXPECT_EQ(at(28, 10), highlight);
    }
}

TEST_F(SwitchButtonPaintTest, BevelDiffersBetweenTheLooksAndWhenPressed) {
    // Pixels down the middle column: the top edge (rows 0..2) and the bottom edge (rows 19..21).
    const struct {
        ControlLook look;
        ButtonState down;
        bool isDefault;
        bool isOutline;
        QRgb rows[6];
    } cases[] = {
        {ControlLook::Windows95,
         ButtonState::Up,
         false,
         false,
         {faceColour, highlight, faceColour, faceColour, shadow, frame}},
        {ControlLook::Windows95,
         ButtonState::Down,
         false,
         false,
         {shadow, faceColour, faceColour, faceColour, faceColour, shadow}},
        {ControlLook::Windows95,
         ButtonState::Up,
         true,
         false,
         {frame, faceColour, highlight, shadow, frame, frame}},
        {ControlLook::Windows31,
         ButtonState::Up,
         false,
         false,
         {faceColour, highlight, highlight, shadow, shadow, faceColour}},
        {ControlLook::Windows31,
         ButtonState::Down,
         false,
         false,
         {faceColour, shadow, faceColour, faceColour, faceColour, faceColour}},
        {ControlLook::Windows31,
         ButtonState::Up,
         false,
         true,
         {frame, highlight, highlight, shadow, shadow, frame}},
        {ControlLook::Windows31,
         ButtonState::Up,
         true,
         true,
         {frame, frame, highlight, shadow, frame, frame}},
    };
    // The new look's up button reads face, highlight, face at the top and face, shadow, frame at
    // the bottom. Default adds frame rows on both sides. The old look uses two highlight and two
    // shadow rows, and its outline adds frame only at rows 0 and 21. A pressed button shows no
    // highlight in either look.
    for (const auto& c : cases) {
        face.look = c.look;
        face.isDown = c.down;
        face.isDefault = c.isDefault;
        face.isOutline = c.isOutline;
        const QImage image = paint();
        const int rows[6] = {0, 1, 2, 19, 20, 21};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(image.pixel(43, rows[k]), c.rows[k])
                << "look " << int(c.look) << " down " << int(c.down) << " default " << c.isDefault
                << " outline " << c.isOutline << " row " << rows[k];
        }
    }
}

// The old-look outline frames all four edges but leaves the four corner pixels in face colour,
// while the new look draws no frame pixel at all for a plain lamp.
TEST_F(SwitchButtonPaintTest, OutlineOfTheOldLookLeavesTheCornersOut) {
    face.look = ControlLook::Windows31;
    face.isOutline = true;
    face.isButton = false;
    const QImage image = paint();
    for (QPoint corner : {QPoint(0, 0), QPoint(86, 0), QPoint(0, 21), QPoint(86, 21)}) {
        EXPECT_EQ(image.pixel(corner), faceColour) << corner.x() << "," << corner.y();
    }
    for (QPoint edge : {QPoint(1, 0), QPoint(85, 21), QPoint(0, 1), QPoint(86, 20)}) {
        EXPECT_EQ(image.pixel(edge), frame) << edge.x() << "," << edge.y();
    }
    face.look = ControlLook::Windows95;
    EXPECT_EQ(count(frame, QRect(0, 0, 87, 22)), 0);
}

TEST_F(SwitchButtonPaintTest, PressingMovesLampAndCaptionOnlyForButtons) {
    face.isOn = true;
    face.isDown = ButtonState::Down;
    // Pressing moves the lamp one pixel right and down, so 14,8 now falls on its shadow edge and
    // the lit inside spans x 15..28 and y 9..15.
    EXPECT_EQ(LampRect(face), QRect(14, 8, 15, 8));
    EXPECT_EQ(at(14, 8), shadow);
    EXPECT_EQ(count(qRgb(0, 255, 0), QRect(15, 9, 14, 7)), 14 * 7);
    const QImage pressed = paint();

    // Without button behaviour, isDown no longer shifts anything: LampRect returns to 13,7
    // although isDown is still Down.
    face.isButton = false;
    EXPECT_EQ(LampRect(face), QRect(13, 7, 15, 8));
    EXPECT_EQ(at(14, 8), qRgb(0, 255, 0));
    // The caption of a plain lamp stays where it is: compare the caption area against the
    // pressed button's, shifted by one pixel.
    const QImage lamp = paint();
    // The plain lamp's caption from 34,2 equals the pressed button's from 35,3, so only the
    // pressed button moved its caption.
    EXPECT_EQ(lamp.copy(34, 2, 50, 18), pressed.copy(35, 3, 50, 18));
}

TEST_F(SwitchButtonPaintTest, LabelsReplaceTheLampWhenNotAGlyph) {
    face.isGlyph = false;
    // labels holds the off text, then the on text. The empty off label leaves no text in the lamp
    // area, and neither lamp colour appears anywhere once labels replace the glyph.
    face.labels = {QString(), QStringLiteral("ON")};
    const QRect lampArea = LampRect(face);
    face.isOn = false;
    EXPECT_EQ(count(text, lampArea), 0);
    EXPECT_EQ(count(qRgb(0, 128, 0), QRect(0, 0, 87, 22)), 0);
    face.isOn = true;
    EXPECT_GT(count(text, lampArea), 0);
    EXPECT_EQ(count(qRgb(0, 255, 0), QRect(0, 0, 87, 22)), 0);
}

TEST_F(SwitchButtonPaintTest, DisabledCaptionIsEmbossedAndHasNoFocusMark) {
    // The caption area right of the lamp, where enabled text is painted in the text colour.
    const QRect captionArea(34, 3, 50, 16);
    EXPECT_GT(count(text, captionArea), 0);
    face.enabled = false;
    // hasFocus is set to show that a disabled button draws no focus mark. No text-colour pixel
    // remains anywhere, and the caption turns into highlight and shadow pixels.
    face.hasFocus = true;
    EXPECT_EQ(count(text, QRect(0, 0, 87, 22)), 0);
    EXPECT_GT(count(highlight, captionArea), 0);
    EXPECT_GT(count(shadow, captionArea), 0);
}

TEST_F(SwitchButtonPaintTest, FocusMarkFollowsTheLook) {
    face.look = ControlLook::Windows95;
    face.hasFocus = true;
    // A dotted frame on the rectangle 4, 4, W - 4, H - 4: every other pixel of its edge.
    const QImage image = paint();
    for (int x = 4; x <= 82; ++x) {
        EXPECT_EQ(image.pixel(x, 4), x % 2 == 0 ? text : faceColour) << x;
    }
    for (int y = 4; y <= 17; ++y) {
        EXPECT_EQ(image.pixel(4, y), y % 2 == 0 ? text : faceColour) << y;
    }
    // On the bottom edge the dots fall on odd columns, so the corner 82,17 stays face colour while
    // 81,17 carries a dot.
    EXPECT_EQ(image.pixel(82, 17), faceColour);
    EXPECT_EQ(image.pixel(81, 17), text);

    face.look = ControlLook::Windows31;
    face.hasFocus = false;
    // The old look paints its caption in the text colour either way, so the count without focus is
    // the base. Focus must add to it only from column 33 on, right of the lamp.
    const int oldWithoutFocus = count(text, QRect(0, 0, 87, 22));
    face.hasFocus = true;
    // The old look marks the caption text instead.
    EXPECT_EQ(at(4, 4), faceColour);
    EXPECT_GT(count(text, QRect(0, 0, 87, 22)), oldWithoutFocus);
    EXPECT_EQ(count(text, QRect(0, 0, 33, 22)), 0);
}

}  // namespace
}  // namespace orvane
