#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace orvane {

// Where the start-up banner goes: centred horizontally on the screen, and centred vertically
// together with the progress window that appears 2 pixels below it while the database loads.
QPoint BannerPosition(const QRect& screen, const QSize& banner, const QSize& progress);

// Where the progress window goes: centred horizontally; directly below the banner (banner top +
// banner height + 1) while the banner is up, else centred vertically.
QPoint ProgressPosition(const QRect& screen, const QSize& progress,
                        const std::optional<QRect>& banner);

}  // namespace orvane
