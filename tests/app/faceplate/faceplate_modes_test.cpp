/*
 * Tests for the panel's scan, timer, link hint and live meter modes, each driving one
 * PanelOnSimulator: a panel window bound to a simulated receiver. The tests call the window's
 * timer and click handlers directly instead of waiting for real timers, so each step happens at a
 * known point. They then read the simulator's frequency or the panel's labels to see what that
 * step changed.
 */
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace orvane {
namespace {

using test::PanelOnSimulator;

const QByteArray kAbSeek = "SCANMODE=3\r\nSCANTYPE=1\r\nSCANDELAY=3\r\n";

// Reads the simulator's frequency in Hz and converts it to kHz, so 9 510 000 Hz becomes 9510.0.
// The bytesAvailable call comes first, so whatever it does to the simulated port happens before
// the read.
double SimKHz(PanelOnSimulator& p) {
    p.sim().bytesAvailable();
    return p.sim().simulator().frequencyHz() / 1000.0;
}

// Clicks the tool button itself, not a slot, so that the button's own click wiring is what the
// test exercises.
void Press(PanelOnSimulator& p, PanelItem tool) {
    qobject_cast<QToolButton*>(p.widget(tool))->click();
}

TEST(FacePlateModes, ScanButtonStepsUntilEscOrAKeypadEntryStopsIt) {
    // The scan parameters come from kAbSeek. The two VFO clicks store 9500 and 9600 before the
    // scan starts, and the scan begins from 9500.
    PanelOnSimulator p(2, kAbSeek);
    p.tune(9500);
    p.window->VFOBtnClick();
    p.tune(9600);
    p.window->VFOBtnClick();
    Press(p, PanelItem::ScanBtn);
    ASSERT_TRUE(p.window->programScanning());
    p.expect({{PanelItem::ScanBtn, 1, 1},
              {PanelItem::ScanLbl, -1, -1, 1},
              {PanelItem::Scanpause1, 1, 0}});
    // Scan steps are driven by calling the timer handler by hand. Two calls give two steps from
    // 9500.
    p.window->Timer3Timer();
    p.window->Timer3Timer();
    EXPECT_EQ(SimKHz(p), 9510.0);  // two steps of the 5 kHz step

    // A first click on the scan label pauses the scan, so a further timer tick leaves the
    // frequency at 9510. A second click resumes it.
    p.window->ScanLblClick();
    EXPECT_EQ(p.label(PanelItem::ScanLbl), QStringLiteral("PAUS"));
    p.window->Timer3Timer();
    EXPECT_EQ(SimKHz(p), 9510.0) << "paused";
    p.window->ScanLblClick();

    // While a scan runs, the power action acts as Esc: it ends the scan and leaves the receiver
    // on.
    p.window->panelActions().power->trigger();  // Esc
    EXPECT_FALSE(p.window->programScanning());
    EXPECT_TRUE(p.state->panel.PowerOn) << "Esc ended the scan, not the power";
    p.expect({{PanelItem::ScanBtn, 1, 0}, {PanelItem::ScanLbl, -1, -1, 0}});

    Press(p, PanelItem::ScanBtn);
    ASSERT_TRUE(p.window->programScanning());
    p.clickKeys("7");
    EXPECT_FALSE(p.window->programScanning()) << "a keypad entry stops the scan";

    // A new scan starts, and a carrier seen on the next timer tick ends it.
    Press(p, PanelItem::ScanBtn);
    p.sim().setCarrier(true);
    p.window->Timer3Timer();
    EXPECT_FALSE(p.window->programScanning()) << "seek stopped on the carrier";
}

TEST(FacePlateModes, MissingScanParametersOpenTheScanPage) {
    PanelOnSimulator p;
    QList<int> pages;
    p.window->setOptionsDialog([&](int page) {
        pages << page;
        return false;
    });
    Press(p, PanelItem::ScanBtn);
    EXPECT_EQ(pages, QList<int>{4});
    EXPECT_FALSE(p.window->programScanning());
    p.window->panelActions().timerParameters->trigger();
    p.window->panelActions().options->trigger();
    EXPECT_EQ(pages, (QList<int>{4, 2, 0}));
}

TEST(FacePlateModes, TimerModeTunesAtTheEntrysMinute) {
    PanelOnSimulator p;
    // The clock starts ten seconds before the entry's 1430 minute. The first UpdateClock must not
    // tune yet.
    p.clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(14, 29, 50)));
    TimerEntry& t = p.state->settings.timers[0];
    t.set = true;
    t.time = QStringLiteral("1430");
    t.frequency = 15400;
    t.units = 0;
    t.days = kTimerDaily;
    Press(p, PanelItem::TimerBtn);
    EXPECT_EQ(p.state->settings.timer, 1);
    p.expect({{PanelItem::TimerBtn, 1, 1}, {PanelItem::TimerLbl, -1, -1, 1}});
    p.window->UpdateClock();
    EXPECT_NE(SimKHz(p), 15400.0);
    // Advancing 15 000 ms moves 14:29:50 to 14:30:05, which lands in the entry's minute, so the
    // next UpdateClock tunes 15400 kHz.
    p.clock.advance(15'000);
    p.window->UpdateClock();
    EXPECT_EQ(SimKHz(p), 15400.0);
    EXPECT_EQ(p.state->panel.Frequency, 15400.0);
}

TEST(FacePlateModes, TheCommsHintSaysWhyTheLinkIsDown) {
    test::CustomSettings custom{test::SettingsFileText(2, "/dev/ttyNOSUCH9"), "sim:r8a"};
    // The panel is built without being shown. The settings file is then replaced, and the state
    // and window are rebuilt so that they read the bad device.
    PanelOnSimulator p(2, {}, false);
    p.dir.write(QStringLiteral("ORVSET.INI"), custom.text);
    p.window.reset();  // the window uses the state it was made with: it goes first
    p.state = std::make_unique<ProgramState>(p.clock);
    p.window = std::make_unique<TFacePlate>(*p.state, p.dialogs);
    p.window->FormShow();
    // The poll timer is stopped so that no background tick sends a second message before the
    // counts are checked.
    p.window->pollTimer()->stop();
    const QString hint = p.ui().commsLbl->property("hint").toString();
    EXPECT_TRUE(hint.contains(QStringLiteral("/dev/ttyNOSUCH9 does not exist")))
        << hint.toStdString();
    const QStringList told = p.dialogs.messages().filter(QStringLiteral("/dev/ttyNOSUCH9"));
    EXPECT_EQ(told.size(), 1);
    // A later link check must not repeat the message: it is given once per start.
    p.window->CheckLink();
    EXPECT_EQ(p.dialogs.messages().filter(QStringLiteral("/dev/ttyNOSUCH9")).size(), 1)
        << "told once after a start";
}

TEST(FacePlateModes, TheLiveMeterFollowsTheSignalWhileIdle) {
    PanelOnSimulator p;
    p.sim().setSignal(40);
    // After six ticks each at signals 40 and 220, the meter must read higher. With LIVEMETER=0,
    // clear drops the commands recorded so far, and twelve idle ticks then send nothing at all.
    for (int i = 0; i < 6; ++i) p.tick();
    const int before = p.window->meterLevel();
    p.sim().setSignal(220);
    for (int i = 0; i < 6; ++i) p.tick();
    EXPECT_GT(p.window->meterLevel(), before);

    PanelOnSimulator off(2, "LIVEMETER=0\r\n");
    off.clear();
    for (int i = 0; i < 12; ++i) off.tick();
    EXPECT_TRUE(off.commands().isEmpty());
}

}  // namespace
}  // namespace orvane
