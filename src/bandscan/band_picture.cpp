#include "bandscan/band_picture.h"

#include "receiver/meter_scale.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane {

namespace {

// The share of the height the bars take; the stack fills the rest.
constexpr double kBarShare = 0.6;
constexpr int kMargin = 4;
constexpr int kLabelRows = 4;
// Up to this many stacked sweeps keep rows of full height.
constexpr int kStackRowsAtFullHeight = 10;
// A station's name over its peak is cut to about this many characters.
constexpr int kLabelWidthChars = 14;
constexpr double kSameStepKhz = 0.0005;
const QColor kBarColour(40, 90, 170);
const QColor kOnAirColour(0, 130, 0);
const QColor kSilentColour(150, 150, 150);
const QColor kUnknownColour(200, 40, 40);
const QColor kCursorColour(230, 120, 0);

// Dark blue for no signal to yellow for the top of the scale.
QColor HeatColour(double share) {
    share = std::clamp(share, 0.0, 1.0);
    return QColor::fromHsvF(0.66 - 0.5 * share, 1.0, 0.25 + 0.75 * share);
}

}  // namespace

void BandScanPicture::setSteps(const std::vector<double>& kHz) {
    steps_ = kHz;
    stack_.clear();
    pass_ = {};
    labels_.clear();
    cursor_ = steps_.empty() ? -1 : std::clamp(cursor_, 0, int(steps_.size()) - 1);
}

void BandScanPicture::stack(const SweepPass& pass) {
    stack_.push_front(pass);
    while (int(stack_.size()) > kMaxStackedSweeps) stack_.pop_back();
}

int BandScanPicture::stepAt(int x, const QRect& area) const {
    if (steps_.empty() || x < area.left() || x > area.right()) return -1;
    const int n = int(steps_.size());
    return std::clamp(int(double(x - area.left()) * n / area.width()), 0, n - 1);
}

void BandScanPicture::setCursor(int step) {
    cursor_ = steps_.empty() ? -1 : std::clamp(step, 0, int(steps_.size()) - 1);
}

void BandScanPicture::moveCursor(int by) {
    setCursor(cursor_ < 0 ? 0 : cursor_ + by);
}

int BandScanPicture::readingAt(const SweepPass& pass, int step) const {
    if (step < 0 || step >= int(steps_.size())) return -1;
    const double kHz = steps_[std::size_t(step)];
    // The readings follow the steps, with a gap where a record did not read: a step's reading
    // is at its own index or before it.
    const auto& r = pass.readings;
    for (int i = std::min(step, int(r.size()) - 1); i >= 0; --i) {
        if (std::abs(r[std::size_t(i)].kHz - kHz) < kSameStepKhz) return r[std::size_t(i)].reading;
        if (r[std::size_t(i)].kHz < kHz) break;
    }
    return -1;
}

const StepLabel* BandScanPicture::labelAt(int step) const {
    for (const StepLabel& l : labels_)
        if (step >= 0 && step < int(steps_.size()) &&
            std::abs(l.kHz - steps_[std::size_t(step)]) < kSameStepKhz)
            return &l;
    return nullptr;
}

double BandScanPicture::scaleOf(int reading, bool carrierOnly) const {
    if (reading < 0) return 0.0;
    if (carrierOnly) return reading ? kMeterTopLevel : 0.0;
    return MeterScaleOfRaw(reading);
}

QString BandScanPicture::levelText(int reading) const {
    if (pass_.carrierOnly)
        return reading ? QStringLiteral("carrier") : QStringLiteral("no carrier");
    const int level = MeterLevelOfRaw(reading);
    if (level <= kMeterS9Level) return QStringLiteral("S%1").arg(level);
    return QStringLiteral("S9+%1").arg((level - kMeterS9Level) * kMeterDbPerLevelOverS9);
}

QString BandScanPicture::describe(int step) const {
    if (step < 0 || step >= int(steps_.size())) return {};
    QString text = QString::number(steps_[std::size_t(step)], 'f', 2) + QStringLiteral(" kHz");
    const int reading = readingAt(pass_, step);
    if (reading >= 0) text += QStringLiteral("  ") + levelText(reading);
    if (const StepLabel* l = labelAt(step)) {
        switch (l->mark) {
            case StepMark::OnAir:
                text += QStringLiteral("  ") + l->stations.join(QStringLiteral(", "));
                break;
            case StepMark::ScheduledNotHeard:
                text += QStringLiteral("  scheduled, not heard: ") +
                        l->stations.join(QStringLiteral(", "));
                break;
            case StepMark::HeardNotScheduled:
                text += QStringLiteral("  heard, not scheduled");
                break;
        }
    }
    return text;
}

void BandScanPicture::paint(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, Qt::white);
    if (steps_.empty()) return;
    const int n = int(steps_.size());
    const double columnWidth = double(area.width()) / n;
    const auto left = [&](int step) { return area.left() + int(std::floor(step * columnWidth)); };
    const auto width = [&](int step) { return std::max(1, left(step + 1) - left(step)); };
    const int lineHeight = painter.fontMetrics().height();
    const int barTop = area.top() + kLabelRows * lineHeight;
    const int barBottom = area.top() + int(area.height() * kBarShare);
    const int barHeight = std::max(1, barBottom - barTop);

    // The bars of the pass and the marks over them.
    for (int step = 0; step < n; ++step) {
        // Steps the pass has not reached yet show the last whole pass.
        int reading = readingAt(pass_, step);
        if (reading < 0 && !stack_.empty()) reading = readingAt(stack_.front(), step);
        const double share = scaleOf(reading, pass_.carrierOnly) / kMeterTopLevel;
        const int h = int(share * barHeight);
        if (h > 0) painter.fillRect(left(step), barBottom - h, width(step), h, kBarColour);
    }
    // The S9 line and the range's edges and middle under the bars.
    painter.setPen(QPen(kSilentColour, 1, Qt::DashLine));
    const int s9 = barBottom - int(double(kMeterS9Level) / kMeterTopLevel * barHeight);
    painter.drawLine(area.left(), s9, area.right(), s9);
    painter.drawText(area.left() + 2, s9 - 2, QStringLiteral("S9"));
    painter.setPen(Qt::black);
    painter.drawLine(area.left(), barBottom, area.right(), barBottom);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const int step : {0, n / 2, n - 1}) {
        const QString text = QString::number(steps_[std::size_t(step)], 'f', 0);
        const int w = metrics.horizontalAdvance(text);
        const int x = std::clamp(left(step) - w / 2, area.left(), area.right() - w);
        painter.drawText(x, barBottom + metrics.ascent() + 1, text);
    }

    // The marks: a station's name over a heard step (green), "?" over a peak the schedule has
    // nobody for (red), a grey box on a scheduled step with no signal (its stations in the
    // hover). A name goes on the first of the label rows where it does not run into the one
    // before; where none has room only its line shows.
    std::array<int, kLabelRows> rowEnd;
    rowEnd.fill(area.left() - 1);
    for (const StepLabel& l : labels_) {
        const auto it = std::find_if(steps_.begin(), steps_.end(), [&](double kHz) {
            return std::abs(kHz - l.kHz) < kSameStepKhz;
        });
        if (it == steps_.end()) continue;
        const int step = int(it - steps_.begin());
        const int x = left(step) + width(step) / 2;
        if (l.mark == StepMark::ScheduledNotHeard) {
            painter.setPen(kSilentColour);
            painter.drawRect(left(step), barBottom - barHeight / 4, width(step), barHeight / 4);
            continue;
        }
        const bool known = l.mark == StepMark::OnAir;
        painter.setPen(known ? kOnAirColour : kUnknownColour);
        const QString text = known
                                 ? metrics.elidedText(l.stations.value(0), Qt::ElideRight,
                                                      kLabelWidthChars * metrics.averageCharWidth())
                                 : QStringLiteral("?");
        const int textWidth = metrics.horizontalAdvance(text);
        int y = barTop;
        for (int row = 0; row < kLabelRows; ++row) {
            if (rowEnd[std::size_t(row)] < x) {
                y = area.top() + (row + 1) * lineHeight - 2;
                painter.drawText(x + 2, y, text);
                rowEnd[std::size_t(row)] = x + 2 + textWidth + kMargin;
                break;
            }
        }
        painter.drawLine(x, y + 2, x, barBottom);
    }

    // The stack below: a row per sweep, the newest on top.
    const int stackTop = barBottom + lineHeight + kMargin;
    const int rows = int(stack_.size());
    if (rows > 0 && area.bottom() > stackTop) {
        // The first sweeps get rows of a tenth of the space; more share it.
        const double rowHeight =
            double(area.bottom() + 1 - stackTop) / std::max(rows, kStackRowsAtFullHeight);
        for (int r = 0; r < rows; ++r) {
            const SweepPass& pass = stack_[std::size_t(r)];
            const int y = stackTop + int(r * rowHeight);
            const int h = std::max(1, int((r + 1) * rowHeight) - int(r * rowHeight));
            for (int step = 0; step < n; ++step)
                painter.fillRect(
                    left(step), y, width(step), h,
                    HeatColour(scaleOf(readingAt(pass, step), pass.carrierOnly) / kMeterTopLevel));
        }
    }

    if (cursor_ >= 0) {
        painter.setPen(kCursorColour);
        const int x = left(cursor_) + width(cursor_) / 2;
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

}  // namespace orvane
