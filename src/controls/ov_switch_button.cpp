/*
 * Each setter stores its value and schedules a repaint only when the value changes. On paint,
 * face() gathers all the widget state, which is handed with the palette's colours to
 * PaintSwitchButton. A left press starts tracking, moves raise or lower the face, and a release
 * inside calls click(). Enter, Return or Space on a default button, and the caption's accelerator,
 * also call click(). For a push button, click() inverts the lamp and announces it to accessibility
 * before clicked() is emitted.
 */
#include "controls/ov_switch_button.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace orvane {

namespace {

// Longest caption label the control keeps.
constexpr int kMaxLabel = 255;

}  // namespace

TOvSwitchButton::TOvSwitchButton(QWidget* parent, double platformVersion)
    : QWidget(parent), look_(LookForVersion(platformVersion)) {
    // A plain lamp takes no keyboard focus; setIsButton switches to StrongFocus.
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void TOvSwitchButton::setOnColor(const QColor& colour) {
    // Index 1 holds the on colour and 0 the off colour; PaintLamp picks colours_[isOn ? 1 : 0].
    colours_[1] = colour;
    update();
}

void TOvSwitchButton::setOffColor(const QColor& colour) {
    colours_[0] = colour;
    update();
}

void TOvSwitchButton::setIsOn(bool on) {
    // The early return keeps the screen reader from hearing an unchanged state.
    if (on == isOn_) return;
    setFlag(isOn_, on);
    announceChecked();
}

void TOvSwitchButton::setIsOutline(bool outline) {
    setFlag(isOutline_, outline);
}

void TOvSwitchButton::setIsButton(bool button) {
    setFocusPolicy(button ? Qt::StrongFocus : Qt::NoFocus);
    setFlag(isButton_, button);
}

void TOvSwitchButton::setIsDown(ButtonState state) {
    if (state == isDown_) return;
    isDown_ = state;
    update();
}

void TOvSwitchButton::setCapLocation(GlyphLayout location) {
    if (location == capLocation_) return;
    capLocation_ = location;
    update();
}

void TOvSwitchButton::setCapLabel1(const QString& label) {
    // A label longer than kMaxLabel keeps only its first 255 characters.
    labels_[0] = label.left(kMaxLabel);
    update();
}

void TOvSwitchButton::setCapLabel2(const QString& label) {
    labels_[1] = label.left(kMaxLabel);
    update();
}

void TOvSwitchButton::setIsGlyph(bool glyph) {
    setFlag(isGlyph_, glyph);
}

void TOvSwitchButton::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    // The shortcut is registered again so that only the new caption's accelerator clicks the
    // control.
    grabAccelerator();
    update();
}

void TOvSwitchButton::setDefault(bool isDefault) {
    setFlag(isDefault_, isDefault);
}

void TOvSwitchButton::setPlatformVersion(double platformVersion) {
    const ControlLook look = LookForVersion(platformVersion);
    if (look == look_) return;
    look_ = look;
    update();
}

void TOvSwitchButton::click() {
    if (isButton_) {
        // The lamp is inverted here directly, and repaint() draws it at once, so the new state is
        // on screen before clicked() handlers run.
        isOn_ = !isOn_;
        repaint();
        announceChecked();
    }
    emit clicked();
}

QSize TOvSwitchButton::sizeHint() const {
    return QSize(65, 35);
}

void TOvSwitchButton::setFlag(bool& flag, bool value) {
    // This is the shared body of the bool setters: nothing is repainted when the value is already
    // set.
    if (flag == value) return;
    flag = value;
    update();
}

// A screen reader hears the lamp go on or off.
void TOvSwitchButton::announceChecked() {
    QAccessible::State changed;
    // Only the checked flag is marked as changed; the screen reader then asks for the new state.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// The caption's accelerator (Alt and the character after "&") clicks the control.
void TOvSwitchButton::grabAccelerator() {
    // An id of 0 means no shortcut is held. A caption without "&" gives an empty mnemonic, so the
    // id stays 0.
    if (acceleratorId_ != 0) releaseShortcut(acceleratorId_);
    acceleratorId_ = 0;
    const QKeySequence accelerator = QKeySequence::mnemonic(caption_);
    if (!accelerator.isEmpty()) acceleratorId_ = grabShortcut(accelerator);
}

SwitchButtonFace TOvSwitchButton::face() const {
    SwitchButtonFace face;
    face.look = look_;
    face.size = size();
    face.colours = colours_;
    face.labels = labels_;
    face.isOn = isOn_;
    face.isOutline = isOutline_;
    face.isButton = isButton_;
    face.isDown = isDown_;
    face.capLocation = capLocation_;
    face.isGlyph = isGlyph_;
    face.caption = caption_;
    face.isDefault = isDefault_;
    face.enabled = isEnabled();
    face.hasFocus = hasFocus();
    face.font = font();
    return face;
}

void TOvSwitchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSwitchButton(painter, face(), SwitchButtonColoursOf(palette()));
}

void TOvSwitchButton::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and presses on a disabled control, go to QWidget and start no tracking.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (isButton_) {
        // A pressed push button becomes the default and takes focus, so Enter and Space click it
        // afterwards.
        setDefault(true);
        setFocus(Qt::MouseFocusReason);
    }
    setIsDown(ButtonState::Down);
    // Tracking lets the move and release handlers act only on a press that began on this control.
    tracking_ = true;
}

void TOvSwitchButton::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // Dragging outside raises the face, and dragging back lowers it again, while the button stays
    // held.
    setIsDown(inside ? ButtonState::Down : ButtonState::Up);
}

void TOvSwitchButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !tracking_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    tracking_ = false;
    setIsDown(ButtonState::Up);
    // A release outside the control cancels the click.
    if (rect().contains(event->position().toPoint())) click();
}

void TOvSwitchButton::focusInEvent(QFocusEvent* event) {
    if (isButton_) setDefault(true);
    QWidget::focusInEvent(event);
    update();
}

void TOvSwitchButton::focusOutEvent(QFocusEvent* event) {
    if (isButton_) setDefault(false);
    QWidget::focusOutEvent(event);
    update();
}

void TOvSwitchButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool clickKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Auto-repeat is ignored, so holding Space clicks only once.
    if (clickKey && isDefault_ && isEnabled() && !event->isAutoRepeat()) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOvSwitchButton::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

bool TOvSwitchButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // The zero check keeps a shortcut with id 0 from matching. A disabled control still takes
        // its own accelerator but does not click.
        if (shortcut->shortcutId() == acceleratorId_ && acceleratorId_ != 0) {
            if (isEnabled()) click();
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace orvane
