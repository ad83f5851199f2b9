/*
 * Checks the panel's controls against the simulator and its own layout: steps that jump the gaps
 * between receiver ranges, the R8's A=B copy, the geometry of the speed bar, status row, frequency
 * panel and receiver lists, the exclusive blanker widths, and the refresh's mapping from PanelItem
 * to controls. The last test calls DisplayView directly over ten inputs to show each item is set
 * in some state.
 */
#include "app/display_refresh.h"
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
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
    // With a 10 kHz step, 29995 up gives 30005, past the range that ends at 30000, so the receiver
    // goes to 35000, where the next range starts; 173995 up leaves the top and wraps to 100, and
    // 100 down wraps to 174000. The last case stays inside one range.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down") +
                     (c.byButton ? " by button" : " by command"));
        PanelOnSimulator p;
        // Index 7 of the step list is the 10 kHz step, checked on the next line so a reordered
        // list fails here.
        p.choose(PanelItem::StepLst, 7);
        ASSERT_EQ(qobject_cast<QComboBox*>(p.widget(PanelItem::StepLst))->currentText(),
                  QStringLiteral("  10.00"));
        p.tune(c.from);
        p.clear();

        if (c.byButton)
            qobject_cast<QPushButton*>(p.widget(c.up ? PanelItem::UpBtn : PanelItem::DownBtn))
                ->click();
        else
            p.window->Command(c.up ? 1216 : 1217, 0);

        const QList<QByteArray> sent = p.commands();
        EXPECT_EQ(sent.mid(0, c.sent.size()), c.sent);
        // The refresh comes directly after the step commands, which is why Frequency below shows
        // the receiver's reply.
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
        // Each case starts from 9580 kHz with RF list item 2; AM adds the narrow blanker, notch
        // and synchronous detector so each shows up as its own command in the copy.
        p.tune(9580.0);
        p.choose(PanelItem::RFLst, 2);
        if (c.fm) {
            p.choose(PanelItem::ModeLst, 1);
        } else {
            p.window->NoiseBlanker1Clicked();
            p.window->NotchBtnClick();
            p.window->SyncBtnClick();
        }
        p.clear();

        // A=B switches to B, sends each setting, switches back to A and, outside FM, turns the
        // synchronous detector on again before the refresh.
        qobject_cast<QPushButton*>(p.widget(PanelItem::VFOEqBtn))->click();
        EXPECT_EQ(p.commands(), c.sent);
        const R8Simulator& r8 = p.sim().simulator();
        EXPECT_EQ(r8.currentVfo(), sim::Vfo::A);
        // VFO B holds what A holds; the synchronous detector is switched on again on A after
        // switching back, so it is not part of the copy.
        sim::TuningSettings b = r8.vfo(sim::Vfo::B);
        // Sync is copied from A into the read B before comparing, since the copy leaves it out.
        b.sync = r8.vfo(sim::Vfo::A).sync;
        EXPECT_EQ(b, r8.vfo(sim::Vfo::A));
        EXPECT_EQ(r8.vfo(sim::Vfo::A).sync, !c.fm);
        p.expect({{PanelItem::VFOEqLite, -1, 1}, {PanelItem::AB1, 1, 1}});

        p.clear();
        p.window->VFOEqBtnClick();
        EXPECT_EQ(p.commands(), QList<QByteArray>{"RA\r"}) << "already equal: only a refresh";
    }
}

// The speed bar and the status row keep every button whole inside the panel, the Close Windows
// button included, and the signal history button covers nothing of its row.
TEST(FacePlateControls, SpeedBarAndStatusRowButtonsStayWholeInsideThePanel) {
    test::PanelOnSimulator p;
    // Each direct child of the speed bar and of the status row must lie wholly inside its row's
    // rectangle.
    for (QWidget* row : {p.ui().openBtn->parentWidget(), p.ui().signalBtn->parentWidget()}) {
        const QList<QWidget*> items = row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* item : items)
            EXPECT_TRUE(row->rect().contains(item->geometry())) << item->objectName().toStdString();
    }
    // The speed buttons share their borders; the status row's items stand apart.
    const QWidget* signal = p.ui().signalBtn;
    // The signal button's rectangle may touch no other child of the status row.
    for (QWidget* item :
         signal->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (item == signal) continue;
        EXPECT_FALSE(item->geometry().intersects(signal->geometry()))
            << item->objectName().toStdString();
    }
}

TEST(FacePlateControls, TheFrequencyPanelsItemsDoNotOverlap) {
    test::PanelOnSimulator p;
    const QList<QWidget*> items =
        p.ui().freqPnl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // At least ten children, so a panel that lost its items cannot pass by having nothing to
    // compare.
    ASSERT_GE(items.size(), 10);
    for (int i = 0; i < items.size(); ++i)
        for (int j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(items[i]->geometry().intersects(items[j]->geometry()))
                << items[i]->objectName().toStdString() << " and "
                << items[j]->objectName().toStdString();
}

// Every item of the panel's receiver lists shows whole in its narrow box ("Slow", never "S...w").
TEST(FacePlateControls, TheReceiverListsShowTheirItemsWhole) {
    test::PanelOnSimulator p;
    for (QComboBox* box : p.ui().receiverLists) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        option.editable = box->isEditable();
        // The edit field is the part of the box that shows the current text, as the style computes
        // it from the same options the box paints with.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        // Each item's text width in the box's font must fit in that field.
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width())
                << box->objectName().toStdString() << ": " << box->itemText(i).toStdString()
                << " in " << field.width();
    }
}

TEST(FacePlateControls, BlankerWidthsAreExclusive) {
    PanelOnSimulator p;
    auto* n = qobject_cast<QCheckBox*>(p.widget(PanelItem::NoiseNCB));
    auto* w = qobject_cast<QCheckBox*>(p.widget(PanelItem::NoiseWCB));
    p.clear();

    // Turning the blanker on through its handler starts with the narrow width and sends BN
    // followed by the refresh.
    p.window->NoiseBlanker1Clicked();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BN\r", "RA\r"}));
    p.expect({{PanelItem::NoiseGrp, -1, -1, 1},
              {PanelItem::NoiseNCB, -1, 1},
              {PanelItem::NoiseWCB, -1, 0}});

    p.clear();
    w->click();
    // Clicking the wide box sends BW and unchecks the narrow one; the simulator confirms the wide
    // blanker.
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BW\r", "RA\r"}));
    EXPECT_FALSE(n->isChecked());
    EXPECT_TRUE(w->isChecked());
    EXPECT_EQ(p.sim().simulator().current().blanker, sim::Blanker::Wide);

    p.clear();
    w->click();
    EXPECT_TRUE(p.commands().isEmpty()) << "unchecking the only box sends nothing";

    // Off with the button, and on again with the width used last.
    w->setChecked(true);
    auto* button = qobject_cast<QToolButton*>(p.widget(PanelItem::NoiseBtn));
    p.clear();
    button->click();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BF\r", "RA\r"}));
    p.expect({{PanelItem::NoiseGrp, -1, -1, 0}, {PanelItem::NoiseBtn, 1, 0}});
    p.clear();
    button->click();
    EXPECT_EQ(p.commands(), (QList<QByteArray>{"BW\r", "RA\r"}));
    p.expect({{PanelItem::NoiseGrp, -1, -1, 1},
              {PanelItem::NoiseWCB, -1, 1},
              {PanelItem::NoiseNCB, -1, 0}});
}

TEST(FacePlateControls, EveryItemARefreshCanSetIsOneControlOrMenuItemOfTheWindow) {
    for (const int radio : {1, 2}) {
        SCOPED_TRACE(radio);
        PanelOnSimulator p(radio);
        std::set<const QObject*> seen;
        for (int i = 0; i < kPanelItemCount; ++i) {
            SCOPED_TRACE(i);
            const PanelTarget target = p.window->panelTarget(static_cast<PanelItem>(i));
            // Exactly one of widget and item is null for each target, so the inequality of the two
            // null tests checks it.
            ASSERT_NE(target.widget == nullptr, target.item == nullptr)
                << "exactly one of a control and a menu item";
            if (target.widget) {
                EXPECT_EQ(target.widget->window(), p.window.get());
                seen.insert(target.widget);
            } else {
                EXPECT_EQ(target.item->parent(), p.window.get());
                seen.insert(target.item);
            }
        }
        // The set collects distinct targets; its size matches the item count only when no two
        // items share one.
        EXPECT_EQ(seen.size(), std::size_t(kPanelItemCount)) << "two items share a target";
    }
}

TEST(FacePlateControls, TheRefreshSetsEveryItemInSomePanelState) {
    // The refresh over the states that change which controls it sets.
    std::set<int> set;
    // Each of the ten bits switches one input, 1024 states in all; bits = 5 (binary 101) powers on
    // with channel memory, an R8, the keypad idle and everything else off.
    for (int bits = 0; bits < (1 << 10); ++bits) {
        const auto on = [bits](int bit) { return (bits >> bit & 1) != 0; };
        PanelState panel;
        panel.PowerOn = on(0);
        panel.RxScan = on(1);
        panel.MemMode = on(2) ? MemoryMode::Channel : MemoryMode::Frequency;
        panel.ModeIndex = on(3) ? ReceiverMode::FM : ReceiverMode::AM;
        panel.AntIndex = on(4) ? 2 : 0;  // antenna C
        DisplayInputs in;
        in.model = on(5) ? ReceiverModel::R8A : ReceiverModel::R8;
        in.linkDown = on(6);
        in.programScanning = on(7);
        in.timerMode = on(8);
        in.keypadIdle = !on(9);
        const PanelView view = DisplayView(panel, in);
        for (int i = 0; i < kPanelItemCount; ++i)
            if (view.has(static_cast<PanelItem>(i))) set.insert(i);
    }
    for (int i = 0; i < kPanelItemCount; ++i) EXPECT_TRUE(set.count(i)) << "never set: " << i;
}

}  // namespace
}  // namespace orvane
