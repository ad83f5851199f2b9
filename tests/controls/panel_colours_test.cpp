/*
 * Tests the colour helpers that adapt the panel to the desktop palette. IsHighContrast must pick
 * out only palettes built from near black and white. PanelColoursFor must keep the panel's own
 * colours in an ordinary palette. In a high-contrast palette, every ink must stand at least 3:1
 * from its ground while lit and unlit states stay apart. The Desktop helper builds a palette from
 * five colours and reuses window and window text for the button roles, so the switch button
 * colours derived from it follow the same desktop.
 */
#include "controls/panel_colours.h"
#include "controls/switch_button_paint.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Button and ButtonText copy Window and WindowText, so every case has a button face that matches
// its window.
QPalette Desktop(QColor window, QColor windowText, QColor base, QColor text, QColor highlight) {
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, windowText);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, windowText);
    p.setColor(QPalette::Highlight, highlight);
    return p;
}

const QColor kBlack(0, 0, 0), kWhite(255, 255, 255);

// High-contrast themes as desktops ship them: white on black with a yellow or cyan highlight,
// black on white with a blue one.
const QPalette kHighContrast[] = {
    Desktop(kBlack, kWhite, kBlack, kWhite, QColor(255, 255, 0)),
    Desktop(kBlack, QColor(255, 255, 0), kBlack, QColor(255, 255, 0), QColor(0, 255, 255)),
    Desktop(kWhite, kBlack, kWhite, kBlack, QColor(0, 0, 160)),
};

TEST(PanelColours, OnlyANearBlackAndWhitePaletteIsHighContrast) {
    const struct {
        const char* name;
        QPalette palette;
        bool high;
    } cases[] = {
        {"Fusion",
         Desktop(QColor(0xef, 0xef, 0xef), kBlack, kWhite, kBlack, QColor(0x30, 0x8c, 0xc6)),
         false},
        {"Breeze",
         Desktop(QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x29), kWhite,
                 QColor(0x23, 0x26, 0x29), QColor(0x3d, 0xae, 0xe9)),
         false},
        {"Breeze dark",
         Desktop(QColor(0x31, 0x36, 0x3b), QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x29),
                 QColor(0xef, 0xf0, 0xf1), QColor(0x3d, 0xae, 0xe9)),
         false},
        {"white on black", kHighContrast[0], true},
        {"yellow on black", kHighContrast[1], true},
        {"black on white", kHighContrast[2], true},
    };
    // The two ContrastRatio checks fix its scale: black on white gives 21, the top of the range,
    // and a colour against itself gives 1, the bottom.
    for (const auto& c : cases) EXPECT_EQ(IsHighContrast(c.palette), c.high) << c.name;
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 0.01);
}

TEST(PanelColours, AnOrdinaryPaletteKeepsThePanelsOwnColours) {
    const PanelColours c = PanelColoursFor(
        Desktop(QColor(0xef, 0xef, 0xef), kBlack, kWhite, kBlack, QColor(0x30, 0x8c, 0xc6)));
    // In an ordinary palette the panel ignores the desktop colours: the display stays black, with
    // green figures on it and a grey face.
    EXPECT_EQ(c.displayBack, kBlack);
    EXPECT_EQ(c.lit, QColor(0, 255, 0));
    EXPECT_EQ(c.unlit, QColor(0, 96, 0));
    EXPECT_EQ(c.rowBack, QColor(128, 128, 128));
    EXPECT_EQ(c.face, QColor(192, 192, 192));
    EXPECT_EQ(c.alert, QColor(160, 0, 0));
}

TEST(PanelColours, InAHighContrastPaletteNothingVanishesAndOnStaysApartFromOff) {
    // The least ratio accepted between any ink and the ground it is drawn on.
    constexpr double kReadable = 3.0;
    int index = 0;
    for (const QPalette& desktop : kHighContrast) {
        const PanelColours c = PanelColoursFor(desktop);
        const struct {
            const char* what;
            QColor ink;
            QColor ground;
        } pairs[] = {
            {"lit figure", c.lit, c.displayBack},
            {"unlit figure", c.unlit, c.displayBack},
            {"lamp off", c.lampOff, c.face},
            {"lamp on", c.lit, c.face},
            {"indicator lit", c.alert, c.face},
            {"indicator off", c.alertOff, c.face},
            {"glyph", c.glyphLamp, desktop.color(QPalette::Button)},
            {"glyph tool", c.glyphTool, desktop.color(QPalette::Button)},
        };
        for (const auto& p : pairs)
            EXPECT_GE(ContrastRatio(p.ink, p.ground), kReadable)
                << "palette " << index << ", " << p.what;
        // Lit against unlit, and alert against alertOff, need only 1.5. That is weaker than the
        // bound for ink on ground but keeps an on state from reading as off.
        EXPECT_GE(ContrastRatio(c.lit, c.unlit), 1.5) << "palette " << index << ": on as off";
        EXPECT_GE(ContrastRatio(c.alert, c.alertOff), 1.5) << "palette " << index;
        // The switch buttons' frame is no longer black on a black button.
        const SwitchButtonColours button = SwitchButtonColoursOf(desktop);
        EXPECT_GE(ContrastRatio(button.frame, button.face), kReadable) << "palette " << index;
        ++index;
    }
}

}  // namespace
}  // namespace orvane
