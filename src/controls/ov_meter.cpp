#include "controls/ov_meter.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvane {

TOvMeter::TOvMeter(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
    renderStripFor(devicePixelRatioF());
}

void TOvMeter::setLevel(int level) {
    if (level == level_ || !MeterFrameOf(level)) return;
    level_ = level;
    copyFrame();
    update();
    // A screen reader on the meter reads the new level.
    QAccessibleValueChangeEvent changed(this, level_);
    QAccessible::updateAccessibility(&changed);
}

QSize TOvMeter::sizeHint() const {
    return QSize(kMeterFrameWidth, kMeterFrameHeight);
}

void TOvMeter::renderStripFor(qreal devicePixelRatio) {
    strip_ = PaintMeterStrip(devicePixelRatio);
    copyFrame();
}

void TOvMeter::copyFrame() {
    picture_ = MeterPicture(strip_, *MeterFrameOf(level_));
}

void TOvMeter::paintEvent(QPaintEvent*) {
    // The strip is drawn for the screen the meter is on; a move to a screen of another pixel
    // density draws it again so that it stays sharp.
    if (!qFuzzyCompare(strip_.devicePixelRatio(), devicePixelRatioF())) {
        renderStripFor(devicePixelRatioF());
    }
    QPainter painter(this);
    const QSize shown = picture_.deviceIndependentSize().toSize();
    const QPoint topLeft((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    painter.drawImage(topLeft, picture_);
}

void TOvMeter::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TOvMeter::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void TOvMeter::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

}  // namespace orvane
