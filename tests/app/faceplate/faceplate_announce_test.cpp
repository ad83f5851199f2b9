#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QFrame>

namespace orvane {
namespace {

using test::PanelOnSimulator;

// What the screen reader was told since the last call (the carrier's description), forgotten.
QString Heard(PanelOnSimulator& p) {
    const QString heard = p.ui().freqPnl->accessibleDescription();
    p.ui().freqPnl->setAccessibleDescription(QString());
    return heard;
}

TEST(FacePlateAnnouncements, TuningByTheKeypadIsSaidAtOnceWithTheNewFrequency) {
    PanelOnSimulator p;
    p.tick();
    Heard(p);
    p.clickKeys("7250\r");
    const QString heard = Heard(p);
    EXPECT_TRUE(heard.startsWith(QStringLiteral("7250.00 kHz"))) << qPrintable(heard);
    EXPECT_EQ(p.window->announcer().lastSaid(), heard);
    // The frequency is not said again while it stays.
    for (int i = 0; i < 20; ++i) p.tick();
    EXPECT_FALSE(Heard(p).contains(QStringLiteral("7250.00"))) << "said twice";

    // Shown in MHz, the frequency is said in MHz.
    p.window->FreqLbl2BtnClick();
    ASSERT_EQ(p.label(PanelItem::FreqLbl2), QStringLiteral("MHz"));
    p.clickKeys("9.58\r");
    const QString inMegahertz = Heard(p);
    EXPECT_TRUE(inMegahertz.startsWith(p.freqText().simplified() + QStringLiteral(" MHz")))
        << qPrintable(inMegahertz);
}

TEST(FacePlateAnnouncements, ASteadySignalIsSaidOnceAndAChangeAtMostOnceASecond) {
    PanelOnSimulator p;
    p.sim().setSignal(120);
    for (int i = 0; i < 20; ++i) p.tick();
    Heard(p);
    // Two seconds of polling a steady signal: nothing more is said.
    for (int i = 0; i < 20; ++i) p.tick();
    EXPECT_EQ(Heard(p), QString());

    // The signal rises and falls every half second for four seconds: the meter follows each
    // change, the screen reader hears one reading a second at most.
    int said = 0;
    int readings = 0;
    int level = p.window->meterLevel();
    for (int i = 0; i < 40; ++i) {
        p.sim().setSignal((i / 5) % 2 ? 40 : 220);
        p.tick();
        if (p.window->meterLevel() != level) ++readings;
        level = p.window->meterLevel();
        if (Heard(p).startsWith(QLatin1Char('S'))) ++said;
    }
    EXPECT_GE(readings, 6);
    EXPECT_GE(said, 2);
    EXPECT_LE(said, 4);
}

TEST(FacePlateAnnouncements, TheTimerModesStartAndEndAreSaid) {
    PanelOnSimulator p;
    p.tick();
    Heard(p);
    p.window->panelActions().timer->trigger();
    ASSERT_EQ(p.state->settings.timer, 1);
    EXPECT_TRUE(Heard(p).contains(QStringLiteral("Timer mode on")));
    for (int i = 0; i < 20; ++i) p.tick();
    EXPECT_FALSE(Heard(p).contains(QStringLiteral("Timer"))) << "said again while it runs";
    p.window->panelActions().timer->trigger();
    EXPECT_TRUE(Heard(p).contains(QStringLiteral("Timer mode off")));
}

TEST(FacePlateAnnouncements, AScanSaysItsStartAndEndButItsStepsAtMostOnceASecond) {
    PanelOnSimulator p(2, "SCANMODE=3\r\nSCANTYPE=1\r\nSCANDELAY=3\r\n");  // A-B, seek
    p.tune(9500);
    p.window->VFOBtnClick();
    p.tune(9600);
    p.window->VFOBtnClick();
    Heard(p);
    p.window->ScanBtnClick();
    ASSERT_TRUE(p.window->programScanning());
    EXPECT_TRUE(Heard(p).contains(QStringLiteral("Scan started")));
    const qint64 start = p.clock.ticks();
    int said = 0;
    for (int i = 0; i < 15; ++i) {
        p.window->Timer3Timer();
        if (Heard(p).contains(QStringLiteral(" kHz"))) ++said;
    }
    ASSERT_GT(p.state->panel.Frequency, 9550.0) << "the scan stepped";
    // Each step is the scan's own news, not the listener's: a screen reader is not flooded.
    EXPECT_LE(said, (p.clock.ticks() - start) / AnnouncementThrottle::kPollingGapMs + 1);
    p.window->ScanBtnClick();
    EXPECT_TRUE(Heard(p).contains(QStringLiteral("Scan stopped")));
}

TEST(FacePlateAnnouncements, NothingIsSaidWhileTheReceiverIsOff) {
    PanelOnSimulator p;
    p.tick();
    p.window->PowerBtnClick();
    for (int i = 0; i < 3; ++i) p.tick();
    Heard(p);
    p.sim().setSignal(200);
    for (int i = 0; i < 20; ++i) p.tick();
    EXPECT_EQ(Heard(p), QString());
}

}  // namespace
}  // namespace orvane
