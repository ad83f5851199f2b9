/*
 * Builds the program's icon and the start-up banner window, both drawn by the shared picture
 * functions.
 */
#include "common/banner.h"

#include "common/banner_picture.h"

#include <QPainter>
#include <QPixmap>

namespace orvane {

QIcon ProgramIcon() {
    QIcon icon;
    // Each size is painted at its own pixel grid rather than scaled from one picture. QIcon then
    // picks the nearest size.
    for (const int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        PaintProgramIcon(painter, pixmap.rect());
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

TBanner::TBanner(const QString& version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      version_(version.isEmpty() ? ProgramVersion() : version) {
    setObjectName(QStringLiteral("Banner"));
    setAttribute(Qt::WA_DeleteOnClose);
    // PaintBanner fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSize);
}

void TBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBanner(painter, rect(), version_);
}

}  // namespace orvane
