#include "database/startup_banner.h"

#include "common/banner.h"
#include "common/startup_placement.h"
#include "database/progress_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace orvane {

namespace {

// Closes the banner and forgets it on every way out of the load.
class BannerUp {
public:
    BannerUp(TProgBar& progress, TBanner* banner) : progress_(progress), banner_(banner) {
        progress_.setBannerWindow(banner);
    }
    ~BannerUp() {
        progress_.setBannerWindow(nullptr);
        if (banner_) banner_->close();
    }
    BannerUp(const BannerUp&) = delete;
    BannerUp& operator=(const BannerUp&) = delete;

private:
    TProgBar& progress_;
    QPointer<TBanner> banner_;
};

}  // namespace

void LoadUnderBanner(TProgBar& progress, const std::function<void()>& load,
                     const QWidget* screenOf) {
    auto* banner = new TBanner();
    const QScreen* screen = screenOf ? screenOf->screen() : QGuiApplication::primaryScreen();
    if (screen) banner->move(BannerPosition(screen->geometry(), banner->size(), progress.size()));
    banner->show();
    banner->raise();
    // Let the banner appear and paint before the load keeps the event loop busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    banner->repaint();
    BannerUp up(progress, banner);
    load();
}

}  // namespace orvane
