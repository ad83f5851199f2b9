/*
 * Tests how the custom controls present themselves to screen readers once
 * InstallControlAccessibility has run. The S-meter appears as an indicator whose value is a spoken
 * reading. Switch buttons appear either as pressable buttons or as read-only lamps. A painted
 * picture appears as a named graphic, and an editable combo box takes its name from its label.
 * MeterReading, the text the meter speaks, is checked first on its own, without the fixture.
 */
#include "controls/control_accessibility.h"
#include "controls/meter_reading.h"
#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "platform/screen_reader_names.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orvane {
namespace {

class ControlAccessibilityTest : public ::testing::Test {
protected:
    // Installing before each test makes queryAccessibleInterface return the custom interfaces for
    // these controls.
    void SetUp() override { InstallControlAccessibility(); }
};

TEST(MeterReading, SpeaksSUnitsAndDecibelsOverS9) {
    const struct {
        int level;
        const char* reading;
    } cases[] = {{-2, ""},
                 {-1, "off"},
                 {0, "S0"},
                 {1, "S1"},
                 {7, "S7"},
                 {9, "S9"},
                 {10, "S9 plus 12 dB"},
                 {11, "S9 plus 24 dB"},
                 {14, "S9 plus 60 dB"},
                 {15, ""}};
    // -1 reads "off", and 0 to 9 read as S-units. Each level above 9 adds 12 dB, so 14 reads (14 -
    // 9) * 12 = 60. Any level outside -1 to 14 gives an empty string.
    for (const auto& c : cases) EXPECT_EQ(MeterReading(c.level), QString(c.reading)) << c.level;
}

TEST_F(ControlAccessibilityTest, TheMeterIsAnIndicatorWhoseValueIsItsReading) {
    TOvMeter meter;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&meter);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Indicator);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("S-meter"));
    // A new meter reads "off", the same reading MeterReading gives for level -1.
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("off"));
    ASSERT_NE(face->valueInterface(), nullptr);

    meter.setLevel(12);
    // (12 - 9) * 12 = 36 dB. The value interface reports the raw level 12, not the decibels.
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("S9 plus 36 dB"));
    EXPECT_EQ(face->valueInterface()->currentValue(), QVariant(12));
    EXPECT_EQ(face->valueInterface()->maximumValue(), QVariant(kMeterLevelMax));
    // A level the meter refuses leaves the reading.
    meter.setLevel(99);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("S9 plus 36 dB"));
}

TEST_F(ControlAccessibilityTest, SwitchButtonsAreButtonsOrLampsWithTheirState) {
    const struct {
        bool button;
        bool glyph;
        bool on;
        QAccessible::Role role;
        bool readOnly;
        const char* value;
    } cases[] = {
        {true, true, false, QAccessible::Button, false, ""},
        {true, true, true, QAccessible::Button, false, ""},
        {false, true, true, QAccessible::CheckBox, true, ""},
        {true, false, true, QAccessible::Button, false, "ON"},
        {false, false, false, QAccessible::CheckBox, true, "OFF"},
    };
    // A button gets the Button role, can take focus and can be changed. A lamp gets the CheckBox
    // role, is read-only and cannot take focus. A glyph control has no value text; otherwise the
    // value is the cap label for the current state. In every case checked follows isOn.
    for (const auto& c : cases) {
        TOvSwitchButton control;
        control.setCaption(QStringLiteral("P&OWER"));
        control.setIsButton(c.button);
        control.setIsGlyph(c.glyph);
        control.setCapLabel1(QStringLiteral("OFF"));
        control.setCapLabel2(QStringLiteral("ON"));
        control.setIsOn(c.on);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
        ASSERT_NE(face, nullptr);
        const QString what =
            QStringLiteral("button %1 glyph %2 on %3").arg(c.button).arg(c.glyph).arg(c.on);
        EXPECT_EQ(face->role(), c.role) << qPrintable(what);
        // The & mnemonic marker is dropped from the caption: "P&OWER" becomes "POWER".
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("POWER")) << qPrintable(what);
        EXPECT_EQ(face->text(QAccessible::Value), QString(c.value)) << qPrintable(what);
        EXPECT_TRUE(face->state().checkable) << qPrintable(what);
        EXPECT_EQ(bool(face->state().checked), c.on) << qPrintable(what);
        EXPECT_EQ(bool(face->state().readOnly), c.readOnly) << qPrintable(what);
        EXPECT_EQ(bool(face->state().focusable), c.button) << qPrintable(what);
    }
}

TEST_F(ControlAccessibilityTest, TheNameSetByTheProgramWinsOverTheCaption) {
    TOvSwitchButton lamp;
    lamp.setAccessibleName(QStringLiteral("Synchro lamp"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&lamp)->text(QAccessible::Name),
              QStringLiteral("Synchro lamp"));
}

TEST_F(ControlAccessibilityTest, PressingTheButtonByItsActionTogglesIt) {
    TOvSwitchButton button;
    button.setIsButton(true);
    int clicks = 0;
    QObject::connect(&button, &TOvSwitchButton::clicked, [&] { ++clicks; });
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(face->actionInterface(), nullptr);
    // The press action toggles the button on and emits clicked exactly once, and the accessible
    // state follows.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(button.isOn());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(face->state().checked);

    // A lamp is not pressed by a screen reader: only the program switches it.
    TOvSwitchButton lamp;
    QAccessibleInterface* lampFace = QAccessible::queryAccessibleInterface(&lamp);
    lampFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(lamp.isOn());
    EXPECT_TRUE(lampFace->actionInterface()->actionNames().isEmpty());
}

TEST_F(ControlAccessibilityTest, APaintedPictureIsANamedGraphic) {
    QWidget plain;
    QWidget picture;
    NamePicture(&picture, QStringLiteral("Signal plot"), QStringLiteral("Readings by hour"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&picture);
    EXPECT_EQ(face->role(), QAccessible::Graphic);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Signal plot"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Readings by hour"));
    // Only a widget given to NamePicture becomes a graphic.
    EXPECT_NE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Graphic);
}

TEST_F(ControlAccessibilityTest, ATypingFieldCarriesItsListBoxsName) {
    const struct {
        const char* label;
        const char* name;
    } cases[] = {{"&Rate", "Rate"}, {"Flow Control:", "Flow Control"}, {"R&&D", "R&D"}};
    for (const auto& c : cases) {
        QWidget window;
        auto* label = new QLabel(QLatin1String(c.label), &window);
        auto* box = new QComboBox(&window);
        box->setEditable(true);
        NameAfterLabel(box, label);
        EXPECT_EQ(box->accessibleName(), QLatin1String(c.name)) << c.label;
        // The combo's line edit gets the same name as the box. The label's buddy is also set to
        // the box, so the label's mnemonic moves focus to it.
        EXPECT_EQ(box->lineEdit()->accessibleName(), QLatin1String(c.name)) << c.label;
        EXPECT_EQ(label->buddy(), box) << c.label;
    }
}

}  // namespace
}  // namespace orvane
