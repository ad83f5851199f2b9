#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

namespace orvane {

// What the text drawing routines need of a canvas: the width of a text and drawing a text with
// its top at y. Lists and printouts draw on a QPainter; tests record the calls.
class TextCanvas {
public:
    virtual ~TextCanvas() = default;
    virtual int textWidth(const QString& text) const = 0;
    virtual void textOut(int x, int y, const QString& text) = 0;
};

// A TextCanvas on a QPainter, with the painter's current font and pen.
class PainterCanvas final : public TextCanvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
    int textWidth(const QString& text) const override;
    void textOut(int x, int y, const QString& text) override;

private:
    QPainter& painter_;
};

// Draws text with its top at y: alignment 'C' centres it on x (half the width, integer
// division), 'R' ends it at x, any other letter starts it at x.
void AlignedTextOut(TextCanvas& canvas, int x, int y, QChar alignment, const QString& text);
void AlignedTextOut(QPainter& painter, int x, int y, QChar alignment, const QString& text);

// Draws the tab-separated segments of text on the item's top line: the segment before the first
// tab at the item's left edge, each later one at the tab stop reached by counting tabs (stop
// positions are x coordinates on the canvas, the first entry is stop 1), aligned by that stop's
// letter in alignments ('C', 'R', else left; a stop without a letter is left-aligned). Tabs past
// the last stop leave the text running on after the previous segment.
void TabbedTextOut(TextCanvas& canvas, const QRect& item, const QString& text,
                   const QList<int>& tabStops, const QString& alignments);
void TabbedTextOut(QPainter& painter, const QRect& item, const QString& text,
                   const QList<int>& tabStops, const QString& alignments);

// Owner-drawn item state bits.
inline constexpr unsigned kItemSelected = 0x1;
inline constexpr unsigned kItemDisabled = 0x4;
inline constexpr unsigned kItemFocused = 0x10;

// Fills the item rectangle with the painter's current brush; true when state marks the item
// as selected.
bool ClearItemRect(QPainter& painter, const QRect& item, unsigned state);

// The width a window needs for the window manager to show its whole caption in the title bar:
// the caption in the bold face of font, with room for the window's icon and its three buttons.
[[nodiscard]] int CaptionWidth(const QString& caption, QFont font);

}  // namespace orvane
