#include "common/banner.h"

#include "common/banner_picture.h"

#include <QPainter>

namespace orvane {

QString ProgramVersion() { return QStringLiteral(ORVANE_VERSION); }

TBanner::TBanner(const QString& version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      version_(version.isEmpty() ? ProgramVersion() : version) {
    setObjectName(QStringLiteral("Banner"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSize);
}

void TBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBanner(painter, rect(), version_);
}

}  // namespace orvane
