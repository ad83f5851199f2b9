#include "app/display_refresh.h"
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <set>

namespace orvane {
namespace {

using test::PanelOnSimulator;

TEST(FacePlateStepping, StepsJumpOverTheGapsBetweenTheReceiversRanges) {
    struct Case {
        double from;
        bool up;
        bool byButton;  // the tuning button instead of the cursor command
        double to;
        QList<QByteArray> sent;  // before the refresh
    } cases[] = {
        {29995.0, true, false, 35000.0, {"AC\r", "F0350000\r"}},
        {35005.0, false, true, 30000.0, {"A1\r", "F3000000\r"}},
        {54995.0, true, true, 108000.0, {"F1080000\r"}},
        {108005.0, false, false, 55000.0, {"F0550000\r"}},
        {173995.0, true, false, 100.0, {"A1\r", "F0010000\r"}},
        {100.0, false, true, 174000.0, {"AC\r", "F1740000\r"}},
        {15000.0, true, true, 15010.0, {"F1501000\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down") +
                     (c.byButton ? " by button" : " by command"));
        PanelOnSimulator p;
        p.choose("StepLst", 7);
        ASSERT_EQ(qobject_cast<QComboBox*>(p.widget("StepLst"))->currentText(),
                  QStringLiteral("  10.00"));
        p.tune(c.from);
        p.clear();

        if (c.byButton)
            qobject_cast<QPushButton*>(p.widget(c.up ? "UpBtn" : "DownBtn"))->click();
        else
            p.window->Command(c.up ? 1216 : 1217, 0);

        const QList<QByteArray> sent = p.commands();
        EXPECT_EQ(sent.mid(0, c.sent.size()), c.sent);
        EXPECT_EQ(sent.value(c.sent.size()), "RA\r") << "the refresh follows";
        EXPECT_DOUBLE_EQ(p.state->panel.Frequency, c.to) << "as the receiver reports it";
        EXPECT_EQ(p.window->lastTuningDirection(), c.up ? 1 : 0);
    }
}

TEST(FacePlateControls, AEqualsBOnTheR8CopiesTheVfoCommandByCommand) {
    struct Case {
        const char* name;
        bool fm;
        QList<QByteArray> sent;
    } cases[] = {
        // AM with preamplifier, narrow blanker, notch and synchronous detector.
        {"AM",
         false,
         {"VB\r", "A1\r", "G+\r", "M6\r", "BN\r", "NO\r", "F0958000", "VA\r", "SO\r", "RA\r"}},
        // FM has no blanker or notch; no synchronous detector either.
        {"FM", true, {"VB\r", "A1\r", "G+\r", "M5\r", "F0958000", "VA\r", "RA\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelOnSimulator p(1);
        p.tune(9580.0);
        p.choose("RFLst", 2);
        if (c.fm) {
            p.choose("ModeLst", 1);
        } else {
            p.window->NoiseBlanker1Clicked();
            p.window->NotchBtnClick();
            p.window->SyncBtnClick();
        }
        p.clear();

        qobject_cast<QPushButton*>(p.widget("VFOEqBtn"))->click();
        EXPECT_EQ(p.commands(), c.sent);
        const R8Simulator& r8 = p.sim().simulator();
        EXPECT_EQ(r8.currentVfo(), sim::Vfo::A);
        // VFO B holds what A holds; the synchronous detector is switched on again on A after
        // switching back, so it is not part of the copy.
        sim::TuningSettings b = r8.vfo(sim::Vfo::B);
        b.sync = r8.vfo(sim::Vfo::A).sync;
        EXPECT_EQ(b, r8.vfo(sim::Vfo::A));
        EXPECT_EQ(r8.vfo(sim::Vfo::A).sync, !c.fm);
        p.expect({{"VFOEqLite", -1, 1}, {"AB1", 1, 1}});

        p.clear();
        p.window->VFOEqBtnClick();
        EXPECT_EQ(p.commands(), QList<QByteArray>{"RA\r"}) << "already equal: only a refresh";
    }
}

TEST(FacePlateControls, BlankerWidthsAreExclusive) {
    PanelOnSimulator p;
    auto* n = qobject_cast<QCheckBox*>(p.widget("NoiseNCB"));
    auto* w = qobject_cast<QCheckBox*>(p.widget("NoiseWCB"));
    p.clear();

    p.window->NoiseBlanker1Clicked();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BN\r", "RA\r"}));
    p.expect({{"NoiseGrp", -1, -1, 1}, {"NoiseNCB", -1, 1}, {"NoiseWCB", -1, 0}});

    p.clear();
    w->click();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BW\r", "RA\r"}));
    EXPECT_FALSE(n->isChecked());
    EXPECT_TRUE(w->isChecked());
    EXPECT_EQ(p.sim().simulator().current().blanker, sim::Blanker::Wide);

    p.clear();
    w->click();
    EXPECT_TRUE(p.commands().isEmpty()) << "unchecking the only box sends nothing";

    // Off with the button, and on again with the width used last.
    w->setChecked(true);
    auto* button = qobject_cast<QToolButton*>(p.widget("NoiseBtn"));
    p.clear();
    button->click();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BF\r", "RA\r"}));
    p.expect({{"NoiseGrp", -1, -1, 0}, {"NoiseBtn", 1, 0}});
    p.clear();
    button->click();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BW\r", "RA\r"}));
    p.expect({{"NoiseGrp", -1, -1, 1}, {"NoiseWCB", -1, 1}, {"NoiseNCB", -1, 0}});
}

TEST(FacePlateControls, EveryNameARefreshCanSetIsAControlOrMenuItemOfTheWindow) {
    // The refresh over the states that change which controls it names.
    std::set<QString> names;
    for (int bits = 0; bits < (1 << 10); ++bits) {
        const auto on = [bits](int bit) { return (bits >> bit & 1) != 0; };
        PanelState panel;
        panel.PowerOn = on(0);
        panel.RxScan = on(1);
        panel.MemMode = on(2) ? MemoryMode::Channel : MemoryMode::Frequency;
        panel.ModeIndex = on(3) ? 1 : 0;  // FM
        panel.AntIndex = on(4) ? 2 : 0;   // antenna C
        DisplayInputs in;
        in.model = on(5) ? ReceiverModel::R8A : ReceiverModel::R8;
        in.linkDown = on(6);
        in.programScanning = on(7);
        in.timerMode = on(8);
        in.keypadIdle = !on(9);
        const PanelView view = DisplayView(panel, in);
        for (auto it = view.controls().cbegin(); it != view.controls().cend(); ++it)
            names.insert(it.key());
    }
    ASSERT_TRUE(names.count("SyncBtn") && names.count("Synchro1") && names.count("FreqLbl"));

    for (const int radio : {1, 2}) {
        PanelOnSimulator p(radio);
        for (const QString& name : names) {
            EXPECT_TRUE(p.window->control(name) != nullptr || p.window->action(name) != nullptr)
                << "no control or menu item " << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace orvane
