#pragma once

#include "controls/control_look.h"
#include "controls/switch_button_paint.h"

#include <QWidget>

#include <array>

namespace orvane {

// A caption with a small coloured lamp (or a short state label) beside it; as a push button a
// click toggles the lamp, as a plain lamp only the program switches it.
class TOvSwitchButton : public QWidget {
    Q_OBJECT

public:
    explicit TOvSwitchButton(QWidget* parent = nullptr, double platformVersion = kPlatformVersion);

    // Lamp colour while on (lime at first) and while off (green at first).
    QColor onColor() const { return colours_[1]; }
    void setOnColor(const QColor& colour);
    QColor offColor() const { return colours_[0]; }
    void setOffColor(const QColor& colour);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Dark outline around the control (drawn in the Windows 3.1 look only).
    bool isOutline() const { return isOutline_; }
    void setIsOutline(bool outline);
    // Push button behaviour: bevel, pressing, keyboard focus, a click toggles the lamp.
    bool isButton() const { return isButton_; }
    void setIsButton(bool button);
    // Up, or down while the mouse holds the button pressed.
    ButtonState isDown() const { return isDown_; }
    void setIsDown(ButtonState state);
    GlyphLayout capLocation() const { return capLocation_; }
    void setCapLocation(GlyphLayout location);
    // Texts shown instead of the lamp when isGlyph is false: capLabel1 while off, capLabel2
    // while on (at most 255 characters).
    QString capLabel1() const { return labels_[0]; }
    void setCapLabel1(const QString& label);
    QString capLabel2() const { return labels_[1]; }
    void setCapLabel2(const QString& label);
    // Draw the lamp (true) or the state label (false).
    bool isGlyph() const { return isGlyph_; }
    void setIsGlyph(bool glyph);
    // The caption; "&" marks the accelerator character.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Thick frame of the default or focused button; Enter and Space click a default button.
    bool isDefault() const { return isDefault_; }
    void setDefault(bool isDefault);

    // The look follows the platform version: below 3.8 Windows 3.1, otherwise Windows 95.
    ControlLook look() const { return look_; }
    void setPlatformVersion(double platformVersion);

    // A click as by the mouse or the keyboard: a push button inverts its lamp first, then
    // clicked() is emitted.
    void click();

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    SwitchButtonFace face() const;
    void setFlag(bool& flag, bool value);
    void grabAccelerator();
    void announceChecked();

    ControlLook look_;
    std::array<QColor, 2> colours_{QColor(0, 128, 0), QColor(0, 255, 0)};
    std::array<QString, 2> labels_;
    bool isOn_ = false;
    bool isOutline_ = false;
    bool isButton_ = false;
    ButtonState isDown_ = ButtonState::Up;
    GlyphLayout capLocation_ = GlyphLayout::GlyphLeft;
    bool isGlyph_ = false;
    QString caption_;
    bool isDefault_ = false;
    bool tracking_ = false;
    int acceleratorId_ = 0;
};

}  // namespace orvane
