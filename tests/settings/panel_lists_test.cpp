/*
 * Tests the step-size and offset panel lists kept in sections STEPSIZE and OFFSET. A load reads
 * COUNT, a selection key and numbered entries into a PanelList: a blank entry at index 0, then the
 * stored entries, with selected as an index into them. A missing or unusable count gives the
 * built-in list. Step entries are sorted and padded to seven characters, offsets keep their order
 * at five, and a saved list loads back equal.
 */
#include "settings/panel_lists.h"

#include "common/qstring_printer.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Ini;

TEST(PanelLists, CountZeroOrMissingKeepsTheBuiltInList) {
    // An empty file, a zero count, a negative count and a count that is no number all give the
    // built-in list; the DSTEP and STEP1 keys beside them are then not used.
    const std::vector<QByteArray> files = {
        {},
        Ini({"[STEPSIZE]", "COUNT=   0", "DSTEP=   2", "STEP1=0.5"}),
        Ini({"[STEPSIZE]", "COUNT=  -3", "DSTEP=   2"}),
        Ini({"[STEPSIZE]", "COUNT=none"}),
    };
    for (const QByteArray& file : files) {
        const PanelList steps = LoadStepList(MemoryProfile(file));
        EXPECT_EQ(steps, BuiltInStepList()) << file.constData();
        EXPECT_EQ(steps.entries[steps.selected], "   5.00");
    }
    const PanelList offsets = LoadOffsetList(MemoryProfile(Ini({"[OFFSET]", "DOFST=1"})));
    EXPECT_EQ(offsets, BuiltInOffsetList());
    EXPECT_EQ(offsets.entries[offsets.selected], " 0.00");
}

TEST(PanelLists, StoredStepsArePaddedAndSorted) {
    const MemoryProfile profile(Ini({"[STEPSIZE]", "COUNT=   4", "DSTEP=   2", "STEP1=  5.00",
                                     "STEP2=0.5", "STEP3=25.00", "STEP4=1234.567"}));
    const PanelList steps = LoadStepList(profile);
    // Steps are sorted and right-aligned to seven characters as written, not reformatted: '0.5'
    // keeps one decimal and '1234.567' is cut to '1234.56'. DSTEP 2 then selects index 2 of the
    // sorted list, '5.00'.
    EXPECT_EQ(steps.entries, QStringList({"       ", "    0.5", "   5.00", "  25.00", "1234.56"}));
    EXPECT_EQ(steps.selected, 2);
}

TEST(PanelLists, StoredOffsetsKeepTheirOrderAndWidth) {
    const MemoryProfile profile(Ini({"[OFFSET]", "COUNT=   3", "DOFST=   1", "OFST1= 1.5",
                                     "OFST2=-2.215", "OFST3=", "OFST9=7"}));
    const PanelList offsets = LoadOffsetList(profile);
    // Offsets keep the stored order in five characters. An empty value gives a blank entry, and
    // OFST9, past COUNT, is not read.
    EXPECT_EQ(offsets.entries, QStringList({"     ", "  1.5", "-2.21", "     "}));
    EXPECT_EQ(offsets.selected, 1);
}

TEST(PanelLists, MissingEntriesAndSelectionsGetTheirDefaults) {
    struct Case {
        QByteArray file;
        QStringList entries;
        int selected;
    };
    // In the first case the missing STEP2 sorts as '0.00' ahead of '9.00' and the missing DSTEP
    // keeps 2. In the second, -4 is held to 0. In the third, 1 fits the single entry and stays.
    const std::vector<Case> cases = {
        // A missing entry reads "0.00"; a missing selection is the built-in one, held in range.
        {Ini({"[STEPSIZE]", "COUNT=2", "STEP1=9.00"}), {"       ", "   0.00", "   9.00"}, 2},
        {Ini({"[STEPSIZE]", "COUNT=2", "DSTEP=-4", "STEP1=1", "STEP2=2"}),
         {"       ", "      1", "      2"},
         0},
        {Ini({"[STEPSIZE]", "COUNT=1", "DSTEP=1", "STEP1=2"}), {"       ", "      2"}, 1},
    };
    for (const Case& c : cases) {
        const PanelList steps = LoadStepList(MemoryProfile(c.file));
        EXPECT_EQ(steps.entries, c.entries) << c.file.constData();
        EXPECT_EQ(steps.selected, c.selected) << c.file.constData();
    }
}

TEST(PanelLists, AnOversizedCountIsCapped) {
    const PanelList steps = LoadStepList(MemoryProfile(Ini({"[STEPSIZE]", "COUNT=30000"})));
    // The count is cut to kMaxPanelListEntries; the one extra entry is the blank at index 0.
    EXPECT_EQ(steps.entries.size(), kMaxPanelListEntries + 1);
}

TEST(PanelLists, SaveWritesCountSelectionAndEntries) {
    MemoryProfile profile;
    PanelList offsets = BuiltInOffsetList();
    EXPECT_TRUE(SaveOffsetList(profile, offsets));
    // COUNT and the selection are right-aligned in four characters, and the entries are saved as
    // shown, without the blank.
    EXPECT_EQ(profile.contents(),
              Ini({"[OFFSET]", "COUNT=   5", "DOFST=   3", "OFST1=-2.21", "OFST2=-1.78",
                   "OFST3= 0.00", "OFST4= 1.78", "OFST5= 2.21"}));

    PanelList steps = BuiltInStepList();
    steps.selected = AddSortedEntry(steps.entries, "   2.50");
    EXPECT_EQ(steps.selected, 5);
    EXPECT_TRUE(SaveStepList(profile, steps));
    EXPECT_EQ(LoadStepList(profile), steps);
    // After the blank entry the file holds what the user sees; its own load pads it back.
    EXPECT_EQ(LoadOffsetList(profile).entries.mid(1), offsets.entries.mid(1));
    EXPECT_EQ(LoadOffsetList(profile).entries.first(), "     ");
}

TEST(PanelLists, AddSortedEntryGoesAfterEqualEntries) {
    QStringList entries = {"       ", "   1.00", "   5.00"};
    // The new '5.00' goes after the existing one at 3. '0.02' then goes to 1 and shifts the rest,
    // and '1000.00' lands last at 5.
    EXPECT_EQ(AddSortedEntry(entries, "   5.00"), 3);
    EXPECT_EQ(AddSortedEntry(entries, "   0.02"), 1);
    EXPECT_EQ(AddSortedEntry(entries, "1000.00"), 5);
    EXPECT_EQ(entries,
              QStringList({"       ", "   0.02", "   1.00", "   5.00", "   5.00", "1000.00"}));
}

}  // namespace
}  // namespace orvane
