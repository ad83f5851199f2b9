/*
 * Tests the default sizes of the list windows, which scale from a base at 96 pixels per inch. It
 * also tests how ReadWindowSize and WriteWindowSize use the [WINDOWS] keys, formed from each
 * window's key prefix followed by X or Y. Reading falls back to the default one coordinate at a
 * time, and for some windows it depends on whether the file exists.
 */
#include "settings/window_sizes.h"

#include "common/qstring_printer.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Ini;

TEST(WindowSizes, DefaultsFollowThePixelsPerInch) {
    struct Case {
        ListWindow window;
        WindowSize at96;
    };
    const std::vector<Case> cases = {
        {ListWindow::LogList, {643, 202}},   {ListWindow::SkedList, {355, 202}},
        {ListWindow::FreqList, {211, 480}},  {ListWindow::BandPlan, {211, 202}},
        {ListWindow::StatList2, {643, 202}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultWindowSize(c.window, 96), c.at96)
            << WindowKeyPrefix(c.window).toStdString();
    // At 120 pixels per inch, the base of 643 by 202 scales by 120/96 to 804 by 252.
    EXPECT_EQ(DefaultWindowSize(ListWindow::MemList, 120), (WindowSize{804, 252}));
}

TEST(WindowSizes, ReadRules) {
    const QByteArray file =
        Ini({"[WINDOWS]", "LOGLISTX=500", "LOGLISTY=150", "BANDPLANX=900", "BANDPLANY=300",
             "FREQLISTX=900", "FREQLISTY=400", "STATLIST1X=700", "STATLIST1Y=250", "DXLISTX=0",
             "DXLISTY=-20", "MEMLISTX=abc", "MEMLISTY=99999"});
    struct Case {
        ListWindow window;
        WindowSize expected;
    };
    // BandPlan and FreqList keep their default width whatever the file says. A value below 1 or
    // not a number falls back to the default for that coordinate, and a value that is too large is
    // held at 32767.
    const std::vector<Case> cases = {
        {ListWindow::LogList, {500, 150}},
        {ListWindow::BandPlan, {211, 300}},  // only the height is read back
        {ListWindow::FreqList, {211, 400}},
        {ListWindow::StatList1, {700, 250}},
        {ListWindow::DxList, {643, 202}},  // sizes below 1 are ignored
        {ListWindow::MemList, {643, 32767}},
        {ListWindow::FullList, {643, 202}},
    };
    const MemoryProfile profile(file);
    for (const Case& c : cases)
        EXPECT_EQ(ReadWindowSize(profile, c.window, 96), c.expected)
            << WindowKeyPrefix(c.window).toStdString();
}

TEST(WindowSizes, StationListsReadTheirKeysOnlyWhenTheFileExists) {
    const QByteArray keys = Ini({"[WINDOWS]", "STATLIST3Y=99", "FULLLISTY=99"});
    const test::KeysWithoutFile noFile(keys);
    // Without a file, StatList3 ignores its key, while FullList still reads its height.
    EXPECT_EQ(ReadWindowSize(noFile, ListWindow::StatList3, 96), (WindowSize{643, 202}));
    EXPECT_EQ(ReadWindowSize(noFile, ListWindow::FullList, 96), (WindowSize{643, 99}));

    const MemoryProfile withFile(keys);
    EXPECT_EQ(ReadWindowSize(withFile, ListWindow::StatList3, 96), (WindowSize{643, 99}));
}

TEST(WindowSizes, WriteBothKeysWithWidth3) {
    MemoryProfile profile;
    EXPECT_TRUE(WriteWindowSize(profile, ListWindow::FreqList, {21, 480}));
    EXPECT_TRUE(WriteWindowSize(profile, ListWindow::StatList2, {1024, 5}));
    // Values shorter than 3 characters are padded with blanks on the left, and 1024 takes 4
    // columns rather than being cut.
    EXPECT_EQ(profile.contents(), Ini({"[WINDOWS]", "FREQLISTX= 21", "FREQLISTY=480",
                                       "STATLIST2X=1024", "STATLIST2Y=  5"}));
}

}  // namespace
}  // namespace orvane
