#include "database/progress_window.h"

#include "common/startup_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr int kClientWidth = 437;
constexpr int kClientHeight = 72;

}  // namespace

TProgBar::TProgBar(QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("ProgBar"));
    setWindowTitle(QStringLiteral("Loading Database..."));
    setFixedSize(kClientWidth, kClientHeight);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(6, 6, kClientWidth - 12, kClientHeight - 12);

    BarLbl_ = new QLabel(frame);
    BarLbl_->setObjectName(QStringLiteral("BarLbl"));
    BarLbl_->setGeometry(10, 6, frame->width() - 20, 18);

    Bar_ = new QProgressBar(frame);
    Bar_->setObjectName(QStringLiteral("Bar"));
    Bar_->setRange(0, 100);
    Bar_->setValue(0);
    Bar_->setTextVisible(true);
    Bar_->setAlignment(Qt::AlignCenter);
    Bar_->setGeometry(10, 28, frame->width() - 20, 22);
}

TProgBar::~TProgBar() {
    releaseCursor();
}

void TProgBar::show(const QString& caption) {
    setWindowTitle(caption);
    BarLbl_->clear();
    Bar_->setValue(0);
    placeOnScreen();
    QDialog::show();
    raise();
    if (!holdsCursor_ && programIsActive()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        grabMouse();
        holdsCursor_ = true;
    }
    // The run that follows keeps the event loop busy: let the window appear before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    paintNow();
}

void TProgBar::message(const QString& text) {
    BarLbl_->setText(text);
    paintNow();
}

void TProgBar::setPercent(int percent) {
    Bar_->setValue(std::clamp(percent, 0, 100));
    paintNow();
}

void TProgBar::close() {
    releaseCursor();
    QDialog::hide();
}

bool TProgBar::CheckPct(int value, int total, int& last, int step) {
    const int percent = total != 0 ? static_cast<int>(std::lround(value * 100.0 / total)) : 0;
    if (percent != 0 && percent < last + step) return false;
    setPercent(percent);
    last = percent;
    return true;
}

QString TProgBar::messageText() const {
    return BarLbl_->text();
}
int TProgBar::percent() const {
    return Bar_->value();
}

// The window belongs to the run that opened it: the window manager cannot close it.
void TProgBar::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) event->ignore();
}

void TProgBar::placeOnScreen() {
    const QWidget* anchor = banner_ ? banner_.data() : mainWindow_.data();
    const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    std::optional<QRect> banner;
    if (banner_ && banner_->isVisible()) banner = banner_->frameGeometry();
    move(ProgressPosition(screen->geometry(), size(), banner));
}

// The busy cursor is shown only while the program has the active window and its main window
// is not minimised; a run in the background leaves the user's cursor alone.
bool TProgBar::programIsActive() const {
    if (!QApplication::activeWindow()) return false;
    return !mainWindow_ || !mainWindow_->isMinimized();
}

// Undoes exactly what show did, so the cursor stack stays balanced whatever changed meanwhile.
void TProgBar::releaseCursor() {
    if (!holdsCursor_) return;
    releaseMouse();
    QApplication::restoreOverrideCursor();
    holdsCursor_ = false;
}

void TProgBar::paintNow() {
    if (isVisible()) repaint();
}

}  // namespace orvane
