#include "bandscan/band_picture.h"

#include "common/text.h"
#include "receiver/meter_scale.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>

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
// The meter's raw readings: 0 to 255.
constexpr int kRawReadings = 256;
const QColor kBarColour(40, 90, 170);
const QColor kOnAirColour(0, 130, 0);
const QColor kSilentColour(150, 150, 150);
const QColor kUnknownColour(200, 40, 40);
const QColor kCursorColour(230, 120, 0);
// Pictures and documents are written at the screen's usual resolution, so that the text takes
// the share of them it takes in the window.
constexpr int kExportDpi = 96;
constexpr double kPointsPerInchPdf = 72.0;
constexpr double kInchesPerMetreImage = 39.3700787;
constexpr int kCsvKhzDecimals = 2;
const char kCsvTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// Dark blue for no signal to yellow for the top of the scale.
QColor HeatColour(double share) {
    share = std::clamp(share, 0.0, 1.0);
    return QColor::fromHsvF(0.66 - 0.5 * share, 1.0, 0.25 + 0.75 * share);
}

// The meter's raw reading in S units: "S7", "S9+24".
QString SLevelText(int reading) {
    const int level = MeterLevelOfRaw(reading);
    if (level <= kMeterS9Level) return QStringLiteral("S%1").arg(level);
    return QStringLiteral("S9+%1").arg((level - kMeterS9Level) * kMeterDbPerLevelOverS9);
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

void BandScanPicture::showSweeps(const std::vector<double>& steps,
                                 const std::vector<SweepPass>& sweeps) {
    setSteps(steps);
    for (const SweepPass& pass : sweeps) stack(pass);
    if (!sweeps.empty()) pass_ = sweeps.back();
}

std::vector<BandScanPicture::AxisLabel> BandScanPicture::AxisLabels(const QFontMetrics& metrics,
                                                                    int leftX, int rightX) const {
    std::vector<AxisLabel> labels;
    if (steps_.empty()) return labels;
    const int n = int(steps_.size());
    const double columnWidth = double(rightX + 1 - leftX) / n;
    // The first, middle and last step, each once, to as many decimals as tell them apart.
    std::vector<int> at = {0, n / 2, n - 1};
    at.erase(std::unique(at.begin(), at.end()), at.end());
    int decimals = 0;
    const auto textOf = [&](int step, int d) {
        return QString::number(steps_[std::size_t(step)], 'f', d);
    };
    while (decimals < kCsvKhzDecimals) {
        bool distinct = true;
        for (std::size_t i = 1; i < at.size(); ++i)
            distinct = distinct && textOf(at[i - 1], decimals) != textOf(at[i], decimals);
        if (distinct) break;
        ++decimals;
    }
    int lastEnd = leftX - 1;
    for (std::size_t i = 0; i < at.size(); ++i) {
        AxisLabel label;
        label.text = textOf(at[i], decimals);
        const int w = metrics.horizontalAdvance(label.text);
        // Under the middle of its column, the first and last flush with the picture's edges.
        const int centre = leftX + int((at[i] + 0.5) * columnWidth);
        label.x = i == 0 ? leftX
                  : i + 1 == at.size() && at[i] == n - 1
                      ? rightX + 1 - w
                      : std::clamp(centre - w / 2, leftX, rightX + 1 - w);
        // A middle label with no room between the others is left out; the last always shows.
        if (label.x <= lastEnd) {
            if (i + 1 < at.size() || labels.empty()) continue;
            labels.pop_back();
        }
        lastEnd = label.x + w + kMargin;
        labels.push_back(label);
    }
    return labels;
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
    return SLevelText(reading);
}

QString BandScanPicture::markText(int step) const {
    const StepLabel* l = labelAt(step);
    if (!l) return {};
    switch (l->mark) {
        case StepMark::OnAir:
            return l->stations.join(QStringLiteral(", "));
        case StepMark::ScheduledNotHeard:
            return QStringLiteral("scheduled, not heard: ") +
                   l->stations.join(QStringLiteral(", "));
        case StepMark::HeardNotScheduled:
            return QStringLiteral("heard, not scheduled");
    }
    return {};
}

QString BandScanPicture::describe(int step) const {
    if (step < 0 || step >= int(steps_.size())) return {};
    QString text = QString::number(steps_[std::size_t(step)], 'f', 2) + QStringLiteral(" kHz");
    const int reading = readingAt(pass_, step);
    if (reading >= 0) text += QStringLiteral("  ") + levelText(reading);
    if (const QString mark = markText(step); !mark.isEmpty()) text += QStringLiteral("  ") + mark;
    return text;
}

int BandScanPicture::stepOf(double kHz) const {
    const auto it = std::find_if(steps_.begin(), steps_.end(),
                                 [&](double s) { return std::abs(s - kHz) < kSameStepKhz; });
    return it == steps_.end() ? -1 : int(it - steps_.begin());
}

std::vector<const SweepPass*> BandScanPicture::shownSweeps() const {
    std::vector<const SweepPass*> out;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) out.push_back(&*it);
    return out;
}

const SweepPass* BandScanPicture::newest() const {
    return stack_.empty() ? nullptr : &stack_.front();
}

QByteArray BandScanPicture::csv() const {
    QByteArray out = "UTC,kHz,Reading,Level,Stations\r\n";
    // The marks were made for the newest kept sweep, the one they are drawn over.
    const SweepPass* marked = newest();
    for (const SweepPass* pass : shownSweeps()) {
        for (const SweepReading& r : pass->readings) {
            const QString level = pass->carrierOnly ? (r.reading ? QStringLiteral("carrier")
                                                                 : QStringLiteral("no carrier"))
                                                    : SLevelText(r.reading);
            const QString mark = pass == marked ? markText(stepOf(r.kHz)) : QString();
            out += QDateTime::fromMSecsSinceEpoch(r.utcMs, Qt::UTC)
                       .toString(QLatin1String(kCsvTimeFormat))
                       .toLatin1() +
                   ',' + QByteArray::number(r.kHz, 'f', kCsvKhzDecimals) + ',' +
                   QByteArray::number(r.reading) + ',' + CsvField(level).toUtf8() + ',' +
                   CsvField(mark).toUtf8() + "\r\n";
        }
    }
    return out;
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
        // Steps the pass has not reached (or a pass cut short never read) show the newest
        // sweep that read them.
        int reading = readingAt(pass_, step);
        bool carrierOnly = pass_.carrierOnly;
        for (auto it = stack_.begin(); reading < 0 && it != stack_.end(); ++it) {
            reading = readingAt(*it, step);
            carrierOnly = it->carrierOnly;
        }
        const double share = scaleOf(reading, carrierOnly) / kMeterTopLevel;
        const int h = int(share * barHeight);
        if (h > 0) painter.fillRect(left(step), barBottom - h, width(step), h, kBarColour);
    }
    // The S9 line (not on the R8's carriers, which have no level) and the range's edges and
    // middle under the bars.
    if (!pass_.carrierOnly) {
        painter.setPen(QPen(kSilentColour, 1, Qt::DashLine));
        const int s9 = barBottom - int(double(kMeterS9Level) / kMeterTopLevel * barHeight);
        painter.drawLine(area.left(), s9, area.right(), s9);
        painter.drawText(area.left() + 2, s9 - 2, QStringLiteral("S9"));
    }
    painter.setPen(Qt::black);
    painter.drawLine(area.left(), barBottom, area.right(), barBottom);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const AxisLabel& label : AxisLabels(metrics, area.left(), area.right()))
        painter.drawText(label.x, barBottom + metrics.ascent() + 1, label.text);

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
        // Right of its line, or left of it where the picture ends.
        const int textX = std::max(area.left(), std::min(x + 2, area.right() - textWidth));
        int y = barTop;
        for (int row = 0; row < kLabelRows; ++row) {
            if (rowEnd[std::size_t(row)] < textX) {
                y = area.top() + (row + 1) * lineHeight - 2;
                painter.drawText(textX, y, text);
                rowEnd[std::size_t(row)] = textX + textWidth + kMargin;
                break;
            }
        }
        painter.drawLine(x, y + 2, x, barBottom);
    }

    // The stack below: a row per sweep, the newest on top, a pixel per step and sweep, stretched
    // over the area (without smoothing, so each step stays a sharp column).
    const int stackTop = barBottom + lineHeight + kMargin;
    const int rows = int(stack_.size());
    if (rows > 0 && area.bottom() > stackTop) {
        // The first sweeps get rows of a tenth of the space; more share it.
        const double rowHeight =
            double(area.bottom() + 1 - stackTop) / std::max(rows, kStackRowsAtFullHeight);
        // The colour of each reading, worked out once per picture.
        std::array<QRgb, kRawReadings> meterColours;
        for (int raw = 0; raw < kRawReadings; ++raw)
            meterColours[std::size_t(raw)] = HeatColour(scaleOf(raw, false) / kMeterTopLevel).rgb();
        const QRgb none = HeatColour(0.0).rgb();
        const QRgb carrier = HeatColour(1.0).rgb();
        // A step the sweep did not read (cut short there, or a record that did not read).
        const QRgb unread = kSilentColour.rgb();
        QImage heat(n, rows, QImage::Format_RGB32);
        for (int r = 0; r < rows; ++r) {
            const SweepPass& pass = stack_[std::size_t(r)];
            auto* line = reinterpret_cast<QRgb*>(heat.scanLine(r));
            for (int step = 0; step < n; ++step) {
                const int reading = readingAt(pass, step);
                line[step] = reading < 0 ? unread
                             : pass.carrierOnly
                                 ? (reading ? carrier : none)
                                 : meterColours[std::size_t(std::min(reading, kRawReadings - 1))];
            }
        }
        painter.drawImage(
            QRect(area.left(), stackTop, area.width(), std::max(1, int(rows * rowHeight))), heat);
    }

    if (cursor_ >= 0) {
        painter.setPen(kCursorColour);
        const int x = left(cursor_) + width(cursor_) / 2;
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

QByteArray BandPictureFile(const BandScanPicture& picture, QSize size, bool pdf) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (pdf) {
        // One page the picture's size, drawn at the picture's resolution: a pixel of the window
        // is a unit of the page.
        QPdfWriter writer(&buffer);
        writer.setResolution(kExportDpi);
        writer.setPageSize(
            QPageSize(QSizeF(size) * kPointsPerInchPdf / kExportDpi, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        picture.paint(painter, QRect(QPoint(0, 0), size));
    } else {
        QImage image(size, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(kExportDpi * kInchesPerMetreImage);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        QPainter painter(&image);
        picture.paint(painter, image.rect());
        painter.end();
        image.save(&buffer, "PNG");
    }
    return bytes;
}

}  // namespace orvane
