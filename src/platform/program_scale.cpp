#include "platform/program_scale.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orvane {

namespace {

// Qt warns that a factor is meant to be set before the first window; the windows are placed
// again below, so the warning is no news.
QtMessageHandler gPreviousHandler = nullptr;

void QuietAboutOpenWindows(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("QHighDpiScaling::setFactor"))) return;
    if (gPreviousHandler) gPreviousHandler(type, context, message);
}

// The window's place on its screen at the new scale: the same size, moved in where it would
// stand out of the screen's free area.
QRect KeptOnScreen(const QRect& frame, const QRect& screen) {
    QRect placed = frame;
    placed.moveLeft(std::clamp(frame.left(), screen.left(),
                               std::max(screen.left(), screen.right() - frame.width() + 1)));
    placed.moveTop(std::clamp(frame.top(), screen.top(),
                              std::max(screen.top(), screen.bottom() - frame.height() + 1)));
    return placed;
}

}  // namespace

void SetProgramScale(int percent) {
    const qreal factor = percent / 100.0;
    gPreviousHandler = qInstallMessageHandler(QuietAboutOpenWindows);
    QHighDpiScaling::setGlobalFactor(factor);
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    if (percent == 100)
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    // The native windows keep their pixel size until told theirs again in the new units.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QWindow* window = top->windowHandle();
        if (!window || !top->isVisible()) continue;
        const QRect geometry = top->geometry();
        window->setGeometry(geometry);
        if (const QScreen* screen = window->screen()) {
            const QRect placed = KeptOnScreen(top->frameGeometry(), screen->availableGeometry());
            if (placed.topLeft() != top->frameGeometry().topLeft()) top->move(placed.topLeft());
        }
    }
}

}  // namespace orvane
