/*
 * Exercises TOvSwitchButton as a live widget: its defaults, how the platform version picks the
 * drawn look, lamp colours in each state, toggling on click, press-and-drag tracking, keyboard and
 * accelerator clicks, focus as default, and the old look's bevel. Most tests use PowerButtonTest,
 * which sets the button up like the panel's POWER button: a glyph, push-button behaviour and a
 * size of 87 x 22. It rebuilds a SwitchButtonFace from the widget so that LampRect finds the lamp
 * where the painter put it. Pixel checks read a grab of the widget, so they test what is actually
 * painted.
 */
#include "controls/ov_switch_button.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace orvane {
namespace {

TEST(OvSwitchButton, StartsAsAnUnlitGreenLampInTheLookOfThePlatform) {
    TOvSwitchButton button;
    EXPECT_EQ(button.size(), QSize(65, 35));
    EXPECT_EQ(button.onColor(), QColor(0, 255, 0));
    EXPECT_EQ(button.offColor(), QColor(0, 128, 0));
    EXPECT_FALSE(button.isOn());
    EXPECT_FALSE(button.isButton());
    EXPECT_FALSE(button.isGlyph());
    EXPECT_EQ(button.isDown(), ButtonState::Up);
    EXPECT_EQ(button.capLocation(), GlyphLayout::GlyphLeft);
    EXPECT_EQ(button.look(), ControlLook::Windows95);

    // Versions below 3.8 give the old look and 3.8 or above give the new one; 3.79 and 3.8 pin
    // that boundary from both sides.
    const struct {
        double version;
        ControlLook look;
    } versions[] = {{3.1, ControlLook::Windows31},
                    {3.79, ControlLook::Windows31},
                    {3.8, ControlLook::Windows95},
                    {3.95, ControlLook::Windows95},
                    {4.0, ControlLook::Windows95}};
    for (const auto& v : versions) {
        EXPECT_EQ(TOvSwitchButton(nullptr, v.version).look(), v.look) << v.version;
    }
}

// The panel's POWER button: a push button with a lamp left of its caption.
class PowerButtonTest : public ::testing::Test {
protected:
    // The version defaults to kPlatformVersion; OldPowerButtonTest passes 3.1 to get the old look.
    // The button starts off and up, at the 87 x 22 size that the POWER case of LayOutSwitchButton
    // uses.
    explicit PowerButtonTest(double version = kPlatformVersion) : button(nullptr, version) {
        button.setCaption(QStringLiteral("POWER"));
        button.setIsGlyph(true);
        button.setIsButton(true);
        button.resize(87, 22);
    }

    QRgb pixel(int x, int y) { return button.grab().toImage().pixel(x, y); }
    // Row 11 is the middle of the 22-pixel-high button. The column comes from LampRect for the
    // current face, so it follows the lamp when a pressed button shifts it.
    QRgb lampCentre() { return pixel(LampRect(faceNow()).center().x(), 11); }
    // Copies only the fields that place the lamp; every other field keeps its default.
    SwitchButtonFace faceNow() {
        SwitchButtonFace face;
        face.size = button.size();
        face.isGlyph = button.isGlyph();
        face.isButton = button.isButton();
        face.isDown = button.isDown();
        return face;
    }
    QRgb faceColour() const {
        return button.palette().color(QPalette::Active, QPalette::Button).rgb();
    }

    TOvSwitchButton button;
};

TEST_F(PowerButtonTest, LampShowsOnOffAndDisabledStates) {
    button.setIsOn(true);
    EXPECT_EQ(lampCentre(), qRgb(0, 255, 0));
    button.setIsOn(false);
    EXPECT_EQ(lampCentre(), qRgb(0, 128, 0));
    button.setOffColor(Qt::red);
    EXPECT_EQ(lampCentre(), qRgb(255, 0, 0));
    // Once disabled, the lamp takes the button face colour whatever its on state, so both on and
    // off must read as faceColour.
    button.setEnabled(false);
    EXPECT_EQ(lampCentre(), faceColour());
    button.setIsOn(true);
    EXPECT_EQ(lampCentre(), faceColour());
}

TEST_F(PowerButtonTest, ClickInvertsTheLampBeforeTheClickHandlerRuns) {
    std::vector<bool> seen;
    QObject::connect(&button, &TOvSwitchButton::clicked,
                     [this, &seen] { seen.push_back(button.isOn()); });
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 11));
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 11));
    // The handler records true on the first click and false on the second, which proves isOn is
    // inverted before clicked is emitted. After two clicks the lamp is back to the off colour.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(lampCentre(), qRgb(0, 128, 0));
}

TEST_F(PowerButtonTest, DraggingOutShowsItUpAndBackInDown) {
    QSignalSpy clicks(&button, &TOvSwitchButton::clicked);
    const QPoint inside(40, 11);
    const QPoint outside(120, 11);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(button.isDown(), ButtonState::Down);
    // Pressing the button also makes it the default button.
    EXPECT_TRUE(button.isDefault());
    QTest::mouseMove(&button, outside);
    EXPECT_EQ(button.isDown(), ButtonState::Up);
    QTest::mouseMove(&button, inside);
    EXPECT_EQ(button.isDown(), ButtonState::Down);
    QTest::mouseMove(&button, outside);
    // A release outside the button emits no click and leaves the lamp off. Only a press and a
    // release both inside count as a click and turn it on.
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(button.isDown(), ButtonState::Up);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.isOn());

    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(button.isDown(), ButtonState::Up);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(button.isOn());
}

TEST_F(PowerButtonTest, PressedButtonShowsItsLampMovedDownRight) {
    button.setIsOn(true);
    const QImage up = button.grab().toImage();
    // setIsDown forces the pressed look without mouse input, so the painted offset is the only
    // difference between the two grabs.
    button.setIsDown(ButtonState::Down);
    const QImage down = button.grab().toImage();
    // The lamp inside runs from 14, 8 when up and from 15, 9 when down.
    EXPECT_EQ(up.pixel(14, 8), qRgb(0, 255, 0));
    EXPECT_NE(down.pixel(14, 8), qRgb(0, 255, 0));
    EXPECT_EQ(down.pixel(28, 15), qRgb(0, 255, 0));
    EXPECT_NE(up.pixel(28, 15), qRgb(0, 255, 0));
}

TEST_F(PowerButtonTest, LampWithoutButtonBehaviourKeepsItsStateOnClicks) {
    // Without button behaviour a click still emits clicked but leaves isOn unchanged, click()
    // keeps a state set before it, and the widget takes no focus.
    button.setIsButton(false);
    QSignalSpy clicks(&button, &TOvSwitchButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 11));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.isOn());
    button.setIsOn(true);
    button.click();
    EXPECT_TRUE(button.isOn());
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

TEST_F(PowerButtonTest, DisabledButtonIgnoresMouseAndKeys) {
    QSignalSpy clicks(&button, &TOvSwitchButton::clicked);
    button.setDefault(true);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 11));
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.isOn());
}

TEST_F(PowerButtonTest, EnterAndSpaceClickOnlyTheDefaultButton) {
    QSignalSpy clicks(&button, &TOvSwitchButton::clicked);
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A};
    for (Qt::Key key : keys) QTest::keyClick(&button, key);
    EXPECT_EQ(clicks.count(), 0);
    button.setDefault(true);
    for (Qt::Key key : keys) QTest::keyClick(&button, key);
    // Three clicks, because Space, Return and Enter each click the default button and A does not.
    // With an odd count the lamp ends on.
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(button.isOn());
}

TEST_F(PowerButtonTest, FocusMakesTheButtonTheDefault) {
    button.show();
    QApplication::setActiveWindow(&button);
    // Focus only takes effect in an active window, so the test waits for activation before it sets
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    EXPECT_TRUE(button.hasFocus());
    EXPECT_TRUE(button.isDefault());
    button.clearFocus();
    EXPECT_FALSE(button.isDefault());
}

TEST_F(PowerButtonTest, CaptionAcceleratorClicksTheButton) {
    QSignalSpy clicks(&button, &TOvSwitchButton::clicked);
    button.setCaption(QStringLiteral("&Power"));
    button.show();
    QApplication::setActiveWindow(&button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
    QTest::keyClick(&button, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    // With the ampersand moved to O, Alt+P no longer clicks and Alt+O does, so the count rises by
    // only one.
    button.setCaption(QStringLiteral("P&OWER"));
    QTest::keyClick(&button, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(&button, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
}

// The same button as the program draws it on the old platform.
class OldPowerButtonTest : public PowerButtonTest {
protected:
    OldPowerButtonTest() : PowerButtonTest(3.1) {}
};

TEST_F(OldPowerButtonTest, DrawsTheDoubleBevelOfTheOldLook) {
    // newButton gets the default version, and so the new look, with no caption or glyph, so column
    // 43 shows only bevel and face pixels.
    TOvSwitchButton newButton;
    newButton.setIsButton(true);
    newButton.resize(87, 22);
    const QImage oldLook = button.grab().toImage();
    const QImage newLook = newButton.grab().toImage();
    const QRgb highlight = button.palette().color(QPalette::Active, QPalette::Light).rgb();
    const QRgb shadow = button.palette().color(QPalette::Active, QPalette::Dark).rgb();
    // Old look: two highlight rows at the top, two shadow rows at the bottom, no black edge.
    EXPECT_EQ(oldLook.pixel(43, 2), highlight);
    EXPECT_EQ(oldLook.pixel(43, 19), shadow);
    EXPECT_EQ(oldLook.pixel(43, 21), faceColour());
    // New look: one highlight row, one shadow row and a black outer edge.
    EXPECT_EQ(newLook.pixel(43, 2), faceColour());
    EXPECT_EQ(newLook.pixel(43, 19), faceColour());
    EXPECT_EQ(newLook.pixel(43, 21), qRgb(0, 0, 0));

    // Changing the version on a live button switches its look and repaints it with the black outer
    // edge.
    button.setPlatformVersion(3.95);
    EXPECT_EQ(button.look(), ControlLook::Windows95);
    EXPECT_EQ(pixel(43, 21), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace orvane
