/*
 * Checks that SetProgramScale makes an open window's native size follow the percentage while its
 * logical size stays 200 by 100. The window must stay inside the screen's available area, and the
 * device pixel ratio and QT_SCALE_FACTOR must track each step.
 */
#include "platform/program_scale.h"

#include <gtest/gtest.h>
#include <qpa/qplatformwindow.h>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orvane {
namespace {

// Takes the size from the platform window, in device pixels, where QWidget::size stays in logical
// pixels.
QSize NativeSize(QWidget& w) {
    return w.windowHandle()->handle()->geometry().size();
}

TEST(ProgramScale, OpenWindowsGrowToTwiceTheirPixelsAndBackWhileTheyStayOnTheScreen) {
    // Sets the scale back to 100 percent even when an assertion ends the test early, so later
    // tests start unscaled.
    const auto restore = qScopeGuard([] { SetProgramScale(100); });
    QWidget panel;
    panel.setFixedSize(200, 100);
    const QRect screen = panel.screen()->availableGeometry();
    // Puts the panel 20 px in from the bottom-right corner, so growing to 400 by 200 would leave
    // the screen unless the window is moved back onto it.
    panel.move(screen.right() - 220, screen.bottom() - 120);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_EQ(NativeSize(panel), QSize(200, 100));

    const struct {
        int percent;
        QSize native;
    } steps[] = {{150, {300, 150}}, {200, {400, 200}}, {125, {250, 125}}, {100, {200, 100}}};
    for (const auto& step : steps) {
        SetProgramScale(step.percent);
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.size(), QSize(200, 100)) << step.percent;
        EXPECT_EQ(NativeSize(panel), step.native) << step.percent;
        EXPECT_DOUBLE_EQ(panel.devicePixelRatioF(), step.percent / 100.0);
        EXPECT_TRUE(panel.screen()->availableGeometry().contains(panel.frameGeometry()))
            << step.percent << ": the window left the screen";
        // At 100 percent the variable must be unset; otherwise it holds the factor, for example
        // 125 gives "1.25".
        EXPECT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"),
                  step.percent == 100 ? QString() : QString::number(step.percent / 100.0));
    }
}

}  // namespace
}  // namespace orvane
