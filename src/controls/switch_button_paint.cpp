#include "controls/switch_button_paint.h"

#include "controls/panel_colours.h"

#include <QPainter>
#include <QPalette>

namespace orvane {

namespace {

constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;

// A rectangle given by its left, top and exclusive right and bottom edges.
QRect EdgeRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// A one-pixel horizontal or vertical line from (x1, y1) up to, not including, (x2, y2). Lines are
// filled pixel rectangles so that they stay sharp at any device pixel ratio.
void Line(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour) {
    if (y1 == y2 && x1 != x2) {
        painter.fillRect(
            x2 > x1 ? EdgeRect(x1, y1, x2, y1 + 1) : EdgeRect(x2 + 1, y1, x1 + 1, y1 + 1), colour);
    } else if (x1 == x2 && y1 != y2) {
        painter.fillRect(
            y2 > y1 ? EdgeRect(x1, y1, x1 + 1, y2) : EdgeRect(x1, y2 + 1, x1 + 1, y1 + 1), colour);
    }
}

// A rectangle with a one-pixel border in `pen` and its inside filled with `brush`.
void Rectangle(QPainter& painter, const QRect& rect, const QColor& pen, const QColor& brush) {
    if (rect.isEmpty()) return;
    painter.fillRect(rect, pen);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), brush);
}

// The border of a rectangle, one pixel wide.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty()) return;
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    Line(painter, rect.x(), rect.y(), right, rect.y(), colour);
    Line(painter, rect.x(), bottom - 1, right, bottom - 1, colour);
    Line(painter, rect.x(), rect.y(), rect.x(), bottom, colour);
    Line(painter, right - 1, rect.y(), right - 1, bottom, colour);
}

// The dotted keyboard-focus border: every other pixel of the rectangle's edge.
void DottedFocusRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty()) return;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y : {rect.top(), rect.bottom()}) {
            if ((x + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), colour);
        }
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        for (int x : {rect.left(), rect.right()}) {
            if ((x + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), colour);
        }
    }
}

bool IsPressed(const SwitchButtonFace& face) {
    return face.isButton && face.isDown == ButtonState::Down;
}

// The thin outline of the Windows 3.1 look, without its corner pixels; doubled for the default
// button.
void PaintOutline(QPainter& painter, const SwitchButtonFace& face, const SwitchButtonColours& c) {
    const int w = face.size.width();
    const int h = face.size.height();
    const QColor pen = face.isOutline ? c.frame : c.face;
    Line(painter, 1, 0, w - 1, 0, pen);
    Line(painter, w - 1, 1, w - 1, h - 1, pen);
    Line(painter, 1, h - 1, w - 1, h - 1, pen);
    Line(painter, 0, 1, 0, h - 1, pen);
    if (face.isDefault) Rectangle(painter, EdgeRect(1, 1, w - 1, h - 1), pen, c.face);
}

// The raised or sunken bevel of a push button, inset by i pixels.
void PaintBevel(QPainter& painter, const SwitchButtonFace& face, const SwitchButtonColours& c,
                int i) {
    const int w = face.size.width();
    const int h = face.size.height();
    const bool win95 = face.look == ControlLook::Windows95;
    const bool down = face.isDown == ButtonState::Down;
    const QColor lit = down ? c.shadow : c.highlight;
    if (!win95 || !down) {
        Line(painter, i + 1, i + 1, w - i - 1, i + 1, lit);
        Line(painter, i + 1, i + 1, i + 1, h - i - 1, lit);
    } else {
        Line(painter, i, i, w - i - 1, i, lit);
        Line(painter, i, i, i, h - i - 1, lit);
    }
    if (!win95 && !down) {
        Line(painter, i + 2, i + 2, w - i - 2, i + 2, c.highlight);
        Line(painter, i + 2, i + 2, i + 2, h - i - 2, c.highlight);
        Line(painter, i + 1, h - i - 2, w - i - 1, h - i - 2, c.shadow);
        Line(painter, i + 2, h - i - 3, w - i - 1, h - i - 3, c.shadow);
        Line(painter, w - i - 2, i + 1, w - i - 2, h - 2, c.shadow);
        Line(painter, w - i - 3, i + 2, w - i - 3, h - 2, c.shadow);
    }
    if (win95) {
        const QColor edge = down ? c.shadow : c.frame;
        Line(painter, i, h - i - 1, w - i, h - i - 1, edge);
        Line(painter, w - i - 1, i, w - i - 1, h - i, edge);
        if (!down) {
            Line(painter, i + 1, h - i - 2, w - i - 1, h - i - 2, c.shadow);
            Line(painter, w - i - 2, i + 1, w - i - 2, h - i - 1, c.shadow);
        }
    }
}

// Text drawn in the normal colour, or embossed (highlight below right, shadow on top) when the
// control is disabled. Returns the rectangle the text took.
QRect PaintText(QPainter& painter, const QRect& rect, int flags, const QString& text, bool enabled,
                const SwitchButtonColours& c) {
    QRect used;
    if (enabled) {
        painter.setPen(c.text);
        painter.drawText(rect, flags, text, &used);
    } else {
        painter.setPen(c.highlight);
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(c.shadow);
        painter.drawText(rect, flags, text, &used);
    }
    return used;
}

// The sunken lamp in its state's colour, or the state's label text.
void PaintLamp(QPainter& painter, const SwitchButtonFace& face, const SwitchButtonColours& c,
               Qt::Alignment alignment) {
    const QRect lamp = LampRect(face);
    const int state = face.isOn ? 1 : 0;
    if (face.isGlyph) {
        const int left = lamp.x();
        const int top = lamp.y();
        const int right = left + lamp.width();
        const int bottom = top + lamp.height();
        Line(painter, left, bottom, left, top, c.shadow);
        Line(painter, left, top, right + 1, top, c.shadow);
        Line(painter, left + 1, bottom, right, bottom, c.highlight);
        Line(painter, right, bottom, right, top - 1, c.highlight);
        painter.fillRect(EdgeRect(left + 1, top + 1, right, bottom),
                         face.enabled ? face.colours[state] : c.face);
    } else {
        const QRect rect = IsPressed(face) ? lamp.translated(1, 1) : lamp;
        PaintText(painter, rect, kTextFlags | alignment, face.labels[state], face.enabled, c);
    }
}

void PaintFocusMark(QPainter& painter, const SwitchButtonFace& face, const SwitchButtonColours& c,
                    const QRect& captionText) {
    const int w = face.size.width();
    const int h = face.size.height();
    if (face.look == ControlLook::Windows31) {
        DottedFocusRect(painter, captionText.adjusted(-1, 1, 1, -1), c.text);
    } else {
        const QRect mark = EdgeRect(4, 4, w - 4, h - 4);
        FrameRect(painter, mark, c.face);
        DottedFocusRect(painter, mark, c.text);
    }
}

}  // namespace

SwitchButtonLayout LayOutSwitchButton(QSize size, GlyphLayout layout, bool isGlyph) {
    const int w = size.width();
    const int h = size.height();
    const int g = isGlyph ? kLampGlyphHeight : kLampLabelHeight;
    switch (layout) {
        case GlyphLayout::GlyphRight: {
            const int lampLeft = w - w / 4 - 8;
            return {QRect(lampLeft, h / 2 - g / 2, kLampWidth, g), EdgeRect(0, 1, lampLeft - 6, h),
                    Qt::AlignRight};
        }
        case GlyphLayout::GlyphTop:
            return {QRect(w / 2 - 8, h / 4 - g / 2 - 1, kLampWidth, g), EdgeRect(0, h / 2, w, h),
                    Qt::AlignHCenter};
        case GlyphLayout::GlyphBottom:
            return {QRect(w / 2 - 8, h - h / 4 - g / 2 - 1, kLampWidth, g),
                    EdgeRect(0, 0, w, h / 2), Qt::AlignHCenter};
        case GlyphLayout::GlyphLeft:
            break;
    }
    return {QRect(w / 4 - 8, h / 2 - g / 2, kLampWidth, g), EdgeRect(w / 4 + 13, 1, w, h),
            Qt::AlignLeft};
}

SwitchButtonColours SwitchButtonColoursOf(const QPalette& palette) {
    // The active colours serve every state: a disabled control shows itself by the embossed
    // caption and the unlit lamp, drawn in these same colours. Frames and the outer bevel edge
    // are black, as the raised bevel needs a darker edge than the shadow in every colour scheme.
    const auto colour = [&palette](QPalette::ColorRole role) {
        return palette.color(QPalette::Active, role);
    };
    // In a high-contrast palette the frame takes the text's colour: black would vanish on a
    // black button.
    const QColor frame = IsHighContrast(palette) ? colour(QPalette::ButtonText) : QColor(Qt::black);
    return {colour(QPalette::Button), colour(QPalette::Light), colour(QPalette::Dark), frame,
            colour(QPalette::ButtonText)};
}

QRect LampRect(const SwitchButtonFace& face) {
    const QRect lamp = LayOutSwitchButton(face.size, face.capLocation, face.isGlyph).lamp;
    return IsPressed(face) ? lamp.translated(1, 1) : lamp;
}

void PaintSwitchButton(QPainter& painter, const SwitchButtonFace& face,
                       const SwitchButtonColours& colours) {
    const int w = face.size.width();
    const int h = face.size.height();
    const bool win95 = face.look == ControlLook::Windows95;
    const SwitchButtonLayout layout = LayOutSwitchButton(face.size, face.capLocation, face.isGlyph);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(face.font);
    painter.fillRect(QRect(0, 0, w, h), colours.face);
    int inset = 0;
    if (face.isDefault) {
        if (win95) Rectangle(painter, EdgeRect(0, 0, w, h), colours.frame, colours.face);
        inset = 1;
    }
    if (!win95) PaintOutline(painter, face, colours);
    if (face.isButton) PaintBevel(painter, face, colours, inset);
    PaintLamp(painter, face, colours, layout.alignment);

    const QRect caption = IsPressed(face) ? layout.caption.translated(1, 1) : layout.caption;
    const QRect captionText = PaintText(painter, caption, kTextFlags | layout.alignment,
                                        face.caption, face.enabled, colours);
    if (face.enabled && face.hasFocus) PaintFocusMark(painter, face, colours, captionText);
    painter.restore();
}

}  // namespace orvane
