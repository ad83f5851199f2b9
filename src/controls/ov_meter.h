#pragma once

#include "controls/meter_frames.h"

#include <QImage>
#include <QWidget>

namespace orvane {

// The S-meter of the front panel: shows the pre-drawn meter picture of its level.
class TOvMeter : public QWidget {
    Q_OBJECT

public:
    explicit TOvMeter(QWidget* parent = nullptr);

    int level() const { return level_; }
    // Shows the picture of a level from -1 (off) to 14; any other value, or the current one,
    // changes nothing.
    void setLevel(int level);

    // The picture shown now: the current level's frame, at the screen's device pixel ratio.
    const QImage& picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Left button pressed and released on the meter.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renderStripFor(qreal devicePixelRatio);
    void copyFrame();

    int level_ = kMeterLevelOff;
    QImage strip_;
    QImage picture_;
    bool pressed_ = false;
};

}  // namespace orvane
