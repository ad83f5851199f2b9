/*
 * Shows the start-up banner for as long as a load runs and makes sure it is taken down.
 * LoadUnderBanner places, shows and paints the banner, then gives the load a Dialogs wrapper that
 * closes the banner before passing each box on to the real dialogs. BannerUp ties the banner's
 * lifetime to a scope: it registers the banner with the progress window and closes it in its
 * destructor, so the banner comes down whether load returns or throws. Later calls to close are
 * harmless because the pointer is cleared the first time.
 */
#include "database/startup_banner.h"

#include "common/banner.h"
#include "common/startup_placement.h"
#include "database/progress_window.h"
#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace orvane {

namespace {

// Closes the banner and forgets it on every way out of the load, or earlier on request.
class BannerUp {
public:
    BannerUp(TProgBar& progress, TBanner* banner) : progress_(progress), banner_(banner) {
        progress_.setBannerWindow(banner);
    }
    ~BannerUp() { close(); }
    BannerUp(const BannerUp&) = delete;
    BannerUp& operator=(const BannerUp&) = delete;

    void close() {
        progress_.setBannerWindow(nullptr);
        if (banner_) banner_->close();
        banner_ = nullptr;
    }

private:
    TProgBar& progress_;
    // A QPointer becomes null if the banner is destroyed elsewhere, so close() never touches a
    // deleted widget.
    QPointer<TBanner> banner_;
};

// The load's door to the dialogs: takes the banner down before each box.
class BannerClosingDialogs final : public Dialogs {
public:
    BannerClosingDialogs(Dialogs& boxes, BannerUp& banner) : boxes_(boxes), banner_(banner) {}
    Answer messageBox(BoxKind kind, const QString& text, const QString& caption) override {
        banner_.close();
        return boxes_.messageBox(kind, text, caption);
    }
    std::optional<QString> fileDialog(const FileDialogRequest& request) override {
        banner_.close();
        return boxes_.fileDialog(request);
    }
    bool printDialog(PrintRequest& request) override {
        banner_.close();
        return boxes_.printDialog(request);
    }
    bool pageSetupDialog(PageSetup& setup) override {
        banner_.close();
        return boxes_.pageSetupDialog(setup);
    }
    ErrorChoice abortRetryIgnore(const QString& text, const QString& caption) override {
        banner_.close();
        return boxes_.abortRetryIgnore(text, caption);
    }
    Answer placedBox(BoxKind kind, const QString& text, BoxPlace place) override {
        banner_.close();
        return boxes_.placedBox(kind, text, place);
    }
    using Dialogs::messageBox;

private:
    Dialogs& boxes_;
    BannerUp& banner_;
};

}  // namespace

void LoadUnderBanner(TProgBar& progress, Dialogs& dialogs,
                     const std::function<void(Dialogs& boxes)>& load, const QWidget* screenOf) {
    auto* banner = new TBanner();
    const QScreen* screen = screenOf ? screenOf->screen() : QGuiApplication::primaryScreen();
    // The position takes the progress window's size into account so that both fit. Without a
    // screen, the banner keeps its default position.
    if (screen) banner->move(BannerPosition(screen->geometry(), banner->size(), progress.size()));
    banner->show();
    banner->raise();
    // Let the banner appear and paint before the load keeps the event loop busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    banner->repaint();
    // Created only after the banner is up, so its destructor covers a throw from load. Declared
    // before boxes, which holds a reference to it, so boxes is destroyed first.
    BannerUp up(progress, banner);
    BannerClosingDialogs boxes(dialogs, up);
    load(boxes);
}

}  // namespace orvane
