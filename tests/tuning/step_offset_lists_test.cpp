/*
 * Tests the handlers behind the panel's step and offset combo boxes. A ComboList holds the item
 * texts, the selected index and the box text. CBNSelChange handles a chosen index, ComboDropEdit
 * turns typed text into a formatted item inserted in order, and ComboDropDelete removes the item
 * matching the text. Each returns a ComboOutcome telling the window what to redraw. For the offset
 * list, the chosen value is written to PanelState::Offset.
 */
#include "tuning/step_offset_lists.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Steps are right-aligned in seven characters with two decimals and led by a blank item. With this
// fixed width, string order equals numeric order: " 100.00" sorts before "1000.00" because a space
// is lower than a digit.
ComboList Steps(int selected = 5) {
    return {{"       ", "   0.02", "   0.10", "   0.50", "   1.00", "   5.00", "   9.00", "  10.00",
             " 100.00", "1000.00"},
            selected,
            {}};
}

// Offsets are five characters wide after an empty first item and run in numeric rather than string
// order, so "-2.21" comes before "-1.78". The default selection 3 is " 0.00".
ComboList Offsets(int selected = 3) {
    return {{"", "-2.21", "-1.78", " 0.00", " 1.78", " 2.21"}, selected, {}};
}

// Only PowerOn is set; Offset keeps its default, which InvalidValuesOnlyCloseTheList expects to be
// 0.
PanelState PoweredPanel() {
    PanelState panel;
    panel.PowerOn = true;
    return panel;
}

TEST(StepOffsetLists, ChoosingAnItem) {
    PanelState panel = PoweredPanel();
    ComboList offsets = Offsets();

    offsets.text = QStringLiteral(" 1.78");
    // The text already matches item 4, so the offset is set and the display updates.
    ComboOutcome r = CBNSelChange(PanelListKind::Offset, offsets, 4, panel);
    EXPECT_EQ(offsets.selected, 4);
    EXPECT_DOUBLE_EQ(panel.Offset, 1.78);
    EXPECT_TRUE(r.updateDisplay);

    // While the box's text is not yet the item, the offset changes but the display waits.
    offsets.text = QStringLiteral(" 1.78");
    r = CBNSelChange(PanelListKind::Offset, offsets, 1, panel);
    EXPECT_DOUBLE_EQ(panel.Offset, -2.21);
    EXPECT_FALSE(r.updateDisplay);

    // The blank entry is refused and the previous item shown again.
    offsets.text.clear();
    r = CBNSelChange(PanelListKind::Offset, offsets, 0, panel);
    EXPECT_EQ(offsets.selected, 1);
    // The refused pick restores the previous selection and its text, and showSelected asks the
    // window to show it.
    EXPECT_EQ(offsets.text, QStringLiteral("-2.21"));
    EXPECT_TRUE(r.showSelected);
    EXPECT_DOUBLE_EQ(panel.Offset, -2.21);

    // Typed text that matches no item keeps the index and offset.
    r = CBNSelChange(PanelListKind::Offset, offsets, -1, panel);
    EXPECT_EQ(offsets.selected, 1);
    EXPECT_DOUBLE_EQ(panel.Offset, -2.21);

    ComboList steps = Steps();
    steps.text = QStringLiteral("  10.00");
    // Choosing a step changes only the selection: the display is not updated and the offset is
    // untouched.
    r = CBNSelChange(PanelListKind::Step, steps, 7, panel);
    EXPECT_EQ(steps.selected, 7);
    EXPECT_FALSE(r.updateDisplay);
    EXPECT_DOUBLE_EQ(panel.Offset, -2.21);

    panel.PowerOn = false;
    // With power off the selection change is ignored, so 7 stays selected.
    CBNSelChange(PanelListKind::Step, steps, 2, panel);
    EXPECT_EQ(steps.selected, 7);
}

// The typed value is formatted like the items, inserted where it keeps order, then selected and
// shown. A value already present selects that item without adding, so 10 and 0.1 leave ten items.
TEST(StepOffsetLists, AddingAStepKeepsTheListSorted) {
    struct Case {
        const char* typed;
        QString item;
        int at;
        bool added;
    } cases[] = {
        {"2.5", QStringLiteral("   2.50"), 5, true},
        {"  2.5   xyz", QStringLiteral("   2.50"), 5, true},  // only the first 8 characters
        {"0.01", QStringLiteral("   0.01"), 1, true},
        {"9999.99", QStringLiteral("9999.99"), 10, true},
        {"250", QStringLiteral(" 250.00"), 9, true},
        {"10", QStringLiteral("  10.00"), 7, false},
        {"0.1", QStringLiteral("   0.10"), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PanelState panel = PoweredPanel();
        ComboList steps = Steps();
        steps.text = QString::fromLatin1(c.typed);
        const ComboOutcome r = ComboDropEdit(PanelListKind::Step, steps, panel);
        EXPECT_EQ(steps.items.size(), c.added ? 11 : 10);
        EXPECT_EQ(r.itemsChanged, c.added);
        EXPECT_EQ(steps.items.value(c.at), c.item);
        EXPECT_EQ(steps.selected, c.at);
        EXPECT_EQ(steps.text, c.item);
        EXPECT_TRUE(r.showSelected);
        EXPECT_TRUE(r.closeDropDown);
        // A plain string sort checks the order, which works because of the fixed width and the
        // blank item's leading spaces.
        QStringList sorted = steps.items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(steps.items, sorted);
    }
}

// Offsets go in by value: "-9.99" lands at 1 after the empty item and " 9.99" at the end. The
// offset becomes the value of the inserted or found item.
TEST(StepOffsetLists, AddingAnOffsetKeepsAscendingOrder) {
    struct Case {
        const char* typed;
        QString item;
        int at;
        bool added;
    } cases[] = {
        {"1", QStringLiteral(" 1.00"), 4, true},       {"-9.99", QStringLiteral("-9.99"), 1, true},
        {"9.99", QStringLiteral(" 9.99"), 6, true},    {"-0", QStringLiteral(" 0.00"), 3, false},
        {"-0.001", QStringLiteral(" 0.00"), 3, false},  // no "-0.00" beside " 0.00"
        {"1.78", QStringLiteral(" 1.78"), 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PanelState panel = PoweredPanel();
        ComboList offsets = Offsets();
        offsets.text = QString::fromLatin1(c.typed);
        const ComboOutcome r = ComboDropEdit(PanelListKind::Offset, offsets, panel);
        EXPECT_EQ(offsets.items.size(), c.added ? 7 : 6);
        EXPECT_EQ(offsets.items.value(c.at), c.item);
        EXPECT_EQ(offsets.selected, c.at);
        EXPECT_DOUBLE_EQ(panel.Offset, c.item.toDouble());
        EXPECT_TRUE(r.updateDisplay);
    }
}

// Refused steps are 0, -1, 10000, 9999.995, 0.004 (which would show as 0.00), text that is no
// number, empty text and inf. Refused offsets are 10, -9.995, x and empty text. Each only closes
// the list, leaving items, selection and offset as they were.
TEST(StepOffsetLists, InvalidValuesOnlyCloseTheList) {
    struct Case {
        PanelListKind kind;
        const char* typed;
    } cases[] = {
        {PanelListKind::Step, "0"},     {PanelListKind::Step, "-1"},
        {PanelListKind::Step, "10000"}, {PanelListKind::Step, "9999.995"},
        {PanelListKind::Step, "0.004"}, {PanelListKind::Step, "abc"},
        {PanelListKind::Step, ""},      {PanelListKind::Step, "inf"},
        {PanelListKind::Offset, "10"},  {PanelListKind::Offset, "-9.995"},
        {PanelListKind::Offset, "x"},   {PanelListKind::Offset, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PanelState panel = PoweredPanel();
        ComboList list = c.kind == PanelListKind::Step ? Steps() : Offsets();
        const ComboList before = list;
        list.text = QString::fromLatin1(c.typed);
        const ComboOutcome r = ComboDropEdit(c.kind, list, panel);
        EXPECT_TRUE(r.closeDropDown);
        EXPECT_FALSE(r.itemsChanged);
        EXPECT_FALSE(r.updateDisplay);
        EXPECT_EQ(list.items, before.items);
        EXPECT_EQ(list.selected, before.selected);
        EXPECT_EQ(panel.Offset, 0.0);
    }
}

TEST(StepOffsetLists, InsertingBeforeTheSelectionKeepsItsItem) {
    PanelState panel;  // power off: the selection handler does nothing
    ComboList offsets = Offsets(4);
    offsets.text = QStringLiteral("-5");
    ComboDropEdit(PanelListKind::Offset, offsets, panel);
    // "-5.00" goes in before index 4, and the selection moves to 5 so it still points at " 1.78".
    EXPECT_EQ(offsets.items[offsets.selected], QStringLiteral(" 1.78"));
}

// Deleting removes the item equal to the text and selects the item now in its place, or the one
// before when the last item is removed. The zero offset and the blank item are refused, and a
// blank text selects item 1 instead.
TEST(StepOffsetLists, Deleting) {
    struct Case {
        const char* name;
        PanelListKind kind;
        const char* text;
        QStringList items;  // afterwards
        int selected;
        QString shown;
    } cases[] = {
        {"last offset",
         PanelListKind::Offset,
         " 2.21",
         {"", "-2.21", "-1.78", " 0.00", " 1.78"},
         4,
         QStringLiteral(" 1.78")},
        {"first offset",
         PanelListKind::Offset,
         "-2.21",
         {"", "-1.78", " 0.00", " 1.78", " 2.21"},
         1,
         QStringLiteral("-1.78")},
        {"zero offset refused",
         PanelListKind::Offset,
         " 0.00",
         {"", "-2.21", "-1.78", " 0.00", " 1.78", " 2.21"},
         3,
         QStringLiteral(" 0.00")},
        {"blank offset refused",
         PanelListKind::Offset,
         "",
         {"", "-2.21", "-1.78", " 0.00", " 1.78", " 2.21"},
         1,
         QStringLiteral("-2.21")},
        {"middle step",
         PanelListKind::Step,
         "   5.00",
         {"       ", "   0.02", "   0.10", "   0.50", "   1.00", "   9.00", "  10.00", " 100.00",
          "1000.00"},
         5,
         QStringLiteral("   9.00")},
        {"blank step refused",
         PanelListKind::Step,
         "       ",
         {"       ", "   0.02", "   0.10", "   0.50", "   1.00", "   5.00", "   9.00", "  10.00",
          " 100.00", "1000.00"},
         1,
         QStringLiteral("   0.02")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelState panel = PoweredPanel();
        ComboList list = c.kind == PanelListKind::Step ? Steps() : Offsets();
        list.text = QString::fromLatin1(c.text);
        const ComboOutcome r = ComboDropDelete(c.kind, list, panel);
        EXPECT_EQ(list.items, c.items);
        EXPECT_EQ(list.selected, c.selected);
        EXPECT_EQ(list.text, c.shown);
        EXPECT_TRUE(r.showSelected);
        // Only the offset list drives panel.Offset, which follows the item now shown.
        if (c.kind == PanelListKind::Offset) {
            EXPECT_DOUBLE_EQ(panel.Offset, c.shown.toDouble());
            EXPECT_TRUE(r.updateDisplay);
        }
    }
}

TEST(StepOffsetLists, DeletingNeverLeavesTheList) {
    PanelState panel = PoweredPanel();

    // A text that is no item deletes and selects nothing.
    ComboList offsets = Offsets();
    offsets.text = QStringLiteral("3.33");
    ComboOutcome r = ComboDropDelete(PanelListKind::Offset, offsets, panel);
    EXPECT_FALSE(r.showSelected);
    EXPECT_EQ(offsets.items.size(), 6);
    EXPECT_EQ(offsets.selected, 3);

    // The last entry besides the blank one stays.
    ComboList single{{"", " 1.50"}, 1, QStringLiteral(" 1.50")};
    // The lone non-blank item is kept, so the list never holds only the blank one.
    ComboDropDelete(PanelListKind::Offset, single, panel);
    EXPECT_EQ(single.items, QStringList({"", " 1.50"}));
    EXPECT_EQ(single.selected, 1);

    ComboList blankOnly{{""}, 0, QString()};
    // A list of only the blank item has nothing to delete and nothing to show.
    r = ComboDropDelete(PanelListKind::Offset, blankOnly, panel);
    EXPECT_FALSE(r.showSelected);
    EXPECT_EQ(blankOnly.items.size(), 1);

    // Deleting below the stored selection keeps it on its item even without power.
    panel.PowerOn = false;
    ComboList steps = Steps(7);
    steps.text = QStringLiteral("   0.10");
    // Removing index 2, below selection 7, shifts the selection to 6, which is still "  10.00".
    ComboDropDelete(PanelListKind::Step, steps, panel);
    EXPECT_EQ(steps.items[steps.selected], QStringLiteral("  10.00"));
}

}  // namespace
}  // namespace orvane
