/*
 * Tests what each poll tick does: a tape that follows the carrier while armed, and the comms link
 * when DSR is lost or missing. Each test sets the simulator's carrier or DSR line, runs p.tick,
 * and then checks the commands sent, the link state and the indicator lamps.
 */
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>

namespace orvane {
namespace {

using test::PanelOnSimulator;

TEST(FacePlatePoll, ArmedTapeVoxFollowsTheCarrierWithinOneTick) {
    PanelOnSimulator p(2, "LIVEMETER=0\r\n");  // only the tape commands go out
    // Clearing first leaves only the commands sent by arming the tape in the list.
    p.clear();
    p.window->TapeBtnClick();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"TO\r", "RA\r"})) << "arming starts the tape";
    EXPECT_TRUE(p.sim().simulator().tapeOn());
    p.expect(
        {{PanelItem::TapeBtn, 1, 1}, {PanelItem::TapeVOX1, 1, 1}, {PanelItem::TapeLbl, -1, -1, 1}});

    struct Step {
        bool carrier;
        QList<QByteArray> sent;
        bool tapeOn;
    } steps[] = {
        {true, {}, true},  // already on
        {false, {"TF\r"}, false}, {true, {"TO\r"}, true},
        {true, {}, true},  // no change, nothing sent
        {false, {"TF\r"}, false},
    };
    // On each tick the tape is switched only when the carrier differs from the tape's state. A
    // tick that finds them equal sends nothing.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.carrier ? "carrier on" : "carrier off");
        p.clear();
        p.sim().setCarrier(s.carrier);
        p.tick();
        EXPECT_EQ(p.commands(), s.sent);
        EXPECT_EQ(p.sim().simulator().tapeOn(), s.tapeOn);
    }

    // Disarmed, the tape no longer follows.
    p.window->TapeBtnClick();
    p.clear();
    p.sim().setCarrier(true);
    p.tick();
    EXPECT_TRUE(p.commands().isEmpty());
    p.expect(
        {{PanelItem::TapeBtn, 1, 0}, {PanelItem::TapeVOX1, 1, 0}, {PanelItem::TapeLbl, -1, -1, 0}});
}

TEST(FacePlatePoll, LosingDsrClosesTheLinkForGood) {
    PanelOnSimulator p;
    p.expect({{p.ui().commsLbl, 0}, {PanelItem::CommsBtn, 1, 0}});
    EXPECT_EQ(p.window->panelActions().disconnect->text(), QStringLiteral("Disc&onnect"));

    p.sim().setDsr(false);
    p.tick();
    EXPECT_FALSE(p.state->linkState.isOpen());
    EXPECT_EQ(p.window->panelActions().disconnect->text(), QStringLiteral("C&onnect"));
    p.expect({{p.ui().commsLbl, 1}, {PanelItem::CommsBtn, 1, 1}});

    p.sim().setDsr(true);
    // Three ticks with DSR back turn the indicator off, but they never reopen the link on their
    // own.
    for (int i = 0; i < 3; ++i) p.tick();
    p.expect({{p.ui().commsLbl, 0}});  // the indicator goes out when DSR returns
    EXPECT_FALSE(p.state->linkState.isOpen()) << "the user connects again";
    p.clear();
    // While the link is closed, a display refresh sends no command.
    p.window->UpdateDisplay();
    EXPECT_TRUE(p.commands().isEmpty());

    // The same menu handler now connects. The next tick brings the link up, and the text turns
    // back to Disconnect.
    p.window->Disconnect1Click();
    p.tick();
    EXPECT_TRUE(p.state->linkState.isUp());
    EXPECT_EQ(p.window->panelActions().disconnect->text(), QStringLiteral("Disc&onnect"));
    p.expect({{p.ui().commsLbl, 0}, {PanelItem::CommsBtn, 1, 0}});
}

TEST(FacePlatePoll, NoDsrAtOpeningLightsTheIndicatorUntilDsrComes) {
    PanelOnSimulator p(2, {}, false);
    p.sim().setDsr(false);
    p.formShow();
    // The link opens without DSR, so it counts as open but not up, and the indicator stays lit.
    p.tick();
    EXPECT_TRUE(p.state->linkState.isOpen());
    EXPECT_FALSE(p.state->linkState.isUp());
    p.expect({{p.ui().commsLbl, 1}});

    p.sim().setDsr(true);
    p.tick();
    p.expect({{p.ui().commsLbl, 0}});
    EXPECT_FALSE(p.state->linkState.isUp()) << "the link stays down until reconnected";
}

}  // namespace
}  // namespace orvane
