#include "controls/panel_colours.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

double Channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

// Half way between two colours: a figure that is off, between the lit figure and its ground.
QColor Between(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Text that still reads against its ground at the lowest ratio the guidelines allow for large
// text.
constexpr double kReadableRatio = 3.0;

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsHighContrast(const QPalette& palette) {
    return ContrastRatio(palette.color(QPalette::Active, QPalette::WindowText),
                         palette.color(QPalette::Active, QPalette::Window)) >= kHighContrastRatio;
}

PanelColours PanelColoursFor(const QPalette& desktop) {
    if (!IsHighContrast(desktop)) {
        const QColor lime(0, 255, 0);
        const QColor red(160, 0, 0);
        return {QColor(128, 128, 128),
                QColor(192, 192, 192),
                QColor(0, 0, 0),
                lime,
                QColor(0, 96, 0),
                QColor(0, 128, 0),
                red,
                QColor(128, 128, 128),
                QColor(0, 0, 0),
                QColor(0, 96, 0),
                QColor(0, 0, 128),
                QColor(128, 0, 0)};
    }
    const auto colour = [&desktop](QPalette::ColorRole role) {
        return desktop.color(QPalette::Active, role);
    };
    const QColor base = colour(QPalette::Base);
    const QColor text = colour(QPalette::Text);
    const QColor window = colour(QPalette::Window);
    const QColor windowText = colour(QPalette::WindowText);
    // The desktop's own colour for a lit indicator when it reads on the window, else its text.
    const QColor highlight = colour(QPalette::Highlight);
    const QColor alert =
        ContrastRatio(highlight, window) >= kReadableRatio ? highlight : windowText;
    const QColor unlit = Between(text, base);
    const QColor buttonText = colour(QPalette::ButtonText);
    return {window, colour(QPalette::Button),    base,       text,       unlit,      unlit,
            alert,  Between(windowText, window), buttonText, buttonText, buttonText, buttonText};
}

}  // namespace orvane
