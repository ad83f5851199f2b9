#pragma once

#include "controls/control_look.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <array>

class QPainter;
class QPalette;

namespace orvane {

// State of a push button while the mouse works on it (only up and down occur in use).
enum class ButtonState { Up, Disabled, Down, Exclusive };

// Where the lamp stands relative to the caption.
enum class GlyphLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

// Width of the lamp, and its height when drawn as a lamp or as a label text.
inline constexpr int kLampWidth = 15;
inline constexpr int kLampGlyphHeight = 8;
inline constexpr int kLampLabelHeight = 13;

// Where the lamp and the caption go in a switch button of a given size.
struct SwitchButtonLayout {
    QRect lamp;
    QRect caption;
    Qt::Alignment alignment;
};

SwitchButtonLayout LayOutSwitchButton(QSize size, GlyphLayout layout, bool isGlyph);

// The system colours a switch button is drawn with.
struct SwitchButtonColours {
    QColor face;
    QColor highlight;
    QColor shadow;
    QColor frame;  // window frame, outlines and the dark outer edge of the raised bevel
    QColor text;
};

SwitchButtonColours SwitchButtonColoursOf(const QPalette& palette);

// Everything that decides how a switch button looks.
struct SwitchButtonFace {
    ControlLook look = ControlLook::Windows95;
    QSize size{65, 35};
    std::array<QColor, 2> colours{QColor(0, 128, 0), QColor(0, 255, 0)};  // indexed off 0, on 1
    std::array<QString, 2> labels;                                        // indexed off 0, on 1
    bool isOn = false;
    bool isOutline = false;
    bool isButton = false;
    ButtonState isDown = ButtonState::Up;
    GlyphLayout capLocation = GlyphLayout::GlyphLeft;
    bool isGlyph = false;
    QString caption;
    bool isDefault = false;
    bool enabled = true;
    bool hasFocus = false;
    QFont font;
};

// The lamp rectangle as drawn: the layout's lamp, moved by (1, 1) while a button is held down.
QRect LampRect(const SwitchButtonFace& face);

// Paints the whole button (background, bevel, lamp or label, caption, focus mark) into the
// rectangle 0, 0, width, height of the painter.
void PaintSwitchButton(QPainter& painter, const SwitchButtonFace& face,
                       const SwitchButtonColours& colours);

}  // namespace orvane
