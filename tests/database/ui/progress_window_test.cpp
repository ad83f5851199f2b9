/*
 * Drives the progress window. It covers how CheckPct decides when the gauge is redrawn, where the
 * window sits with and without a startup banner, and when it holds the busy cursor. It also checks
 * that LoadUnderBanner keeps a banner up during a load and takes it down before any box opens or
 * when the load throws. The banner tests find the banner among the top-level widgets, not through
 * the bar, so they see what is really on screen.
 */
#include "database/progress_window.h"
#include "database/startup_banner.h"

#include "common/banner.h"
#include "common/qstring_printer.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane {
namespace {

// CheckPct redraws when the rounded percentage is 0 or has moved at least step points from last.
// It writes the shown value back to last only when it redraws. For example, 2 of 3 rounds 66.7 to
// 67, which is 7 past 60 and so redraws.
TEST(ProgressWindow, CheckPctMovesTheGaugeAtZeroAndInSteps) {
    const struct {
        int gauge;  // what the gauge shows before
        int value, total, last, step;
        bool redrawn;
        int shown;  // the gauge afterwards
    } cases[] = {
        {95, 100, 100, 95, 5, true, 100}, {96, 100, 100, 96, 5, false, 96},
        {50, 0, 100, 50, 5, true, 0},   // 0 always redraws
        {40, 2, 3, 60, 5, true, 67},    // 66.7 taken to the nearest
        {40, 3, 100, 0, 5, false, 40},  // 3 % is less than a step
        {40, 5, 0, 40, 5, true, 0},     // no total: 0
        {10, 12, 100, 10, 2, true, 12},
    };
    // One bar serves every case, so setPercent first puts the gauge back to the case's starting
    // value.
    TProgBar bar;
    for (const auto& c : cases) {
        bar.setPercent(c.gauge);
        int last = c.last;
        EXPECT_EQ(bar.CheckPct(c.value, c.total, last, c.step), c.redrawn)
            << c.value << "/" << c.total << " last " << c.last;
        EXPECT_EQ(bar.percent(), c.shown);
        EXPECT_EQ(last, c.redrawn ? c.shown : c.last);
    }
}

// With the default step, 1234 records give seven redraws at 0 %, then twenty more at least 5
// points apart, ending at 100.
TEST(ProgressWindow, ARunOfRecordsMovesTheGaugeInFivePercentSteps) {
    TProgBar bar;
    int last = 0;
    QList<int> shown;
    for (int record = 0; record <= 1234; ++record)
        if (bar.CheckPct(record, 1234, last)) shown << bar.percent();
    // The first records round to 0 %, which always redraws; after that, every 5 % or more.
    const qsizetype zeros = shown.lastIndexOf(0) + 1;
    EXPECT_EQ(zeros, 7);  // records 0..6 of 1234 are below 0.5 %
    EXPECT_EQ(shown.size() - zeros, 20);
    EXPECT_EQ(shown.back(), 100);
    // Each redraw after the zeros must be at least five points above the one before it.
    for (qsizetype i = zeros; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1] + 5);
}

// The bar's top is expected 318 pixels under the banner's frame top, while its x stays centred
// across the screen for a fixed window width.
TEST(ProgressWindow, ShowsBelowTheBannerWhileOneIsUpElseCentred) {
    TProgBar bar;
    QPointer<TBanner> banner = new TBanner();
    banner->move(200, 100);
    banner->show();
    bar.setBannerWindow(banner);

    bar.show(QStringLiteral("Loading Database"));
    bar.message(QStringLiteral("Wait....  Reading Database : 1234 Records to read."));
    bar.setPercent(35);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("Loading Database"));
    EXPECT_EQ(bar.pos().y(), banner->frameGeometry().top() + 317 + 1);
    const QRect screen = bar.screen()->geometry();
    EXPECT_EQ(bar.pos().x(), screen.width() / 2 - 437 / 2);
    bar.close();
    EXPECT_FALSE(bar.isVisible());

    // The banner is closed and the bar is told to forget it, so the next show must place the bar
    // by the screen alone.
    banner->close();
    bar.setBannerWindow(nullptr);
    // A new run starts empty and sits in the middle of the screen.
    bar.show(QStringLiteral("Saving Database"));
    EXPECT_EQ(bar.messageText(), QString());
    EXPECT_EQ(bar.percent(), 0);
    EXPECT_EQ(bar.pos(), QPoint(screen.width() / 2 - 437 / 2, (screen.height() - 72) / 2));
    bar.close();
}

// The bar may set the wait cursor only while a window of the program is active and not minimised.
// After close, the override cursor stack must be empty, so a second show must not push a second
// cursor.
TEST(ProgressWindow, BusyCursorOnlyWhileTheProgramIsActiveAndNotMinimised) {
    QMainWindow main;
    TProgBar bar(&main);

    // No window of the program is active: the user's cursor stays as it is.
    bar.show(QStringLiteral("Reindexing Database"));
    EXPECT_FALSE(bar.holdsCursor());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    bar.close();

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    bar.show(QStringLiteral("Reindexing Database"));
    EXPECT_TRUE(bar.holdsCursor());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    bar.show(QStringLiteral("Reindexing Database"));  // shown again: still one busy cursor
    bar.close();
    EXPECT_FALSE(bar.holdsCursor());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    main.showMinimized();
    bar.show(QStringLiteral("Searching Database"));
    EXPECT_FALSE(bar.holdsCursor());
    bar.close();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Returns the first visible banner among the top-level widgets, or nullptr when none is up.
TBanner* ShownBanner() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* banner = qobject_cast<TBanner*>(w); banner && banner->isVisible()) return banner;
    return nullptr;
}

// Inside the load the banner must be visible and centred from fixed sizes, with the bar's top 318
// pixels below the banner's. After the load the banner must be hidden and must delete itself
// later.
TEST(ProgressWindow, LoadUnderBannerPutsTheProgressBelowTheBannerAndClosesIt) {
    TProgBar bar;
    QPointer<TBanner> seen;
    int progressTop = 0;
    ScriptedDialogs dialogs;
    LoadUnderBanner(bar, dialogs, [&](Dialogs&) {
        seen = ShownBanner();
        bar.show(QStringLiteral("Loading Database"));
        progressTop = bar.pos().y();
        bar.close();
    });
    ASSERT_FALSE(seen.isNull());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(seen->pos(), QPoint(screen.width() / 2 - 260, (screen.height() - 391) / 2));
    EXPECT_EQ(progressTop, seen->pos().y() + 318);
    EXPECT_FALSE(seen->isVisible());
    // Deferred deletes only run from the event loop, so they are delivered by hand before checking
    // that the QPointer became null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());  // the banner freed itself

    // A load that fails by throwing still takes the banner down.
    EXPECT_THROW(
        LoadUnderBanner(bar, dialogs, [](Dialogs&) { throw std::runtime_error("read error"); }),
        std::runtime_error);
    // The throw must pass through LoadUnderBanner to the caller without leaving any banner
    // visible.
    EXPECT_EQ(ShownBanner(), nullptr);
    bar.show(QStringLiteral("Loading Database"));  // no banner any more: centred
    EXPECT_EQ(bar.pos().y(), (screen.height() - 72) / 2);
    bar.close();
}

// Records whether a banner was up when a box was asked.
class BannerWatchingDialogs final : public Dialogs {
public:
    Answer messageBox(BoxKind, const QString&, const QString&) override {
        bannerShown << (ShownBanner() != nullptr);
        return Answer::Ok;
    }
    std::optional<QString> fileDialog(const FileDialogRequest&) override {
        bannerShown << (ShownBanner() != nullptr);
        return std::nullopt;
    }
    bool printDialog(PrintRequest&) override { return false; }
    QList<bool> bannerShown;
};

// The load sees the banner up on entry, but both boxes it opens must find it already closed, so
// the banner cannot cover them.
TEST(ProgressWindow, TheBannerClosesBeforeABoxOfTheLoad) {
    TProgBar bar;
    BannerWatchingDialogs dialogs;
    bool upBefore = false;
    LoadUnderBanner(bar, dialogs, [&](Dialogs& boxes) {
        upBefore = ShownBanner() != nullptr;
        boxes.messageBox(BoxKind::Error, QStringLiteral("ERROR: SWBCGIDE.DAT"));
        boxes.fileDialog({});
    });
    EXPECT_TRUE(upBefore);
    EXPECT_EQ(dialogs.bannerShown, (QList<bool>{false, false}));
    bar.show(QStringLiteral("Loading Database"));  // the banner is gone: centred
    EXPECT_EQ(bar.pos().y(), (QGuiApplication::primaryScreen()->geometry().height() - 72) / 2);
    bar.close();
}

}  // namespace
}  // namespace orvane
