/*
 * Tests the fixed-column text form of a timer entry. TimerLine writes the set flag, time,
 * frequency, units, day set and notes between commas at fixed columns, and ParseTimerLine reads
 * them back leniently. SaveTimers and LoadTimers move a whole TimerList through the [TIMERS]
 * section. The cases show how overlong or out-of-range fields are cut or clamped so that the
 * commas never move.
 */
#include "settings/timers.h"

#include "common/qstring_printer.h"
#include "platform/profile.h"
#include "settings/test_profiles.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::Ini;

TEST(Timers, LinesHaveFixedColumns) {
    struct Case {
        TimerEntry timer;
        QString line;
    };
    // The fields are 5, 4, 8, 2 and 3 columns wide, and notes take at most 25. Units 0 gives two
    // decimals and units 1 gives five, as 9580.00 and 9.58000 show. The day set is written in
    // decimal, so 0x41 becomes 65. An out-of-range units value such as 500 is written as -1.
    const std::vector<Case> cases = {
        {{true, "1200", 9580.0, 0, 0x80, "Radio Australia"},
         "xTrue,1200, 9580.00, 0,128,Radio Australia"},
        {{true, "0930", 9.58, 1, 0x41, "weekend"}, "xTrue,0930, 9.58000, 1, 65,weekend"},
        {TimerEntry{}, "False,    ,    0.00,-1,  0,"},
        // Over-long fields are cut to their columns; line breaks in notes become blanks.
        {{false, "930", 6000.0, 0, 2, QString(30, 'n')},
         "False, 930, 6000.00, 0,  2," + QString(25, 'n')},
        {{true, "12345", 100.0, 0, 0, "a\r\nb"}, "xTrue,1234,  100.00, 0,  0,a  b"},
        // A frequency too wide for 8 columns loses decimals instead of shifting the columns.
        {{true, "1200", 150.0, 1, 0x80, ""}, "xTrue,1200,150.0000, 1,128,"},
        {{true, "1200", 100000.0, 0, 0x80, ""}, "xTrue,1200,100000.0, 0,128,"},
        {{true, "1200", 12345678.9, 0, 0x80, ""}, "xTrue,1200,12345679, 0,128,"},
        {{true, "1200", 1e12, 0, 0x80, ""}, "xTrue,1200,99999999, 0,128,"},
        {{true, "1200", -1e12, 7, 0x80, ""}, "xTrue,1200,-9999999, 7,128,"},
        {{true, "1200", 5.0, 500, 0x80, ""}, "xTrue,1200,    5.00,-1,128,"},
    };
    for (const Case& c : cases) {
        const QString line = TimerLine(c.timer);
        EXPECT_EQ(line, c.line);
        ASSERT_GE(line.size(), 27);
        // These are 1-based column numbers, and the commas must sit there whatever the field
        // values are.
        for (int column : {6, 11, 20, 23, 27})
            EXPECT_EQ(line[column - 1], ',') << line.toStdString();
    }
}

TEST(Timers, OnlyAnExactxTrueSetsTheTimer) {
    struct Case {
        const char* line;
        bool set;
    };
    // Only the exact prefix xTrue, with a lowercase x, marks a set timer. A change of case, a
    // blank or a cut-off xTru does not.
    const std::vector<Case> cases = {
        {"xTrue,1200, 9580.00, 0,128,", true},
        {"XTrue,1200, 9580.00, 0,128,", false},
        {"True ,1200, 9580.00, 0,128,", false},
        {"xtrue,1200, 9580.00, 0,128,", false},
        {"xTru", false},
        {"False,1200, 9580.00, 0,128,", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTimerLine(c.line).set, c.set) << c.line;
    // An empty line parses to a cleared entry.
    EXPECT_EQ(ParseTimerLine(""), TimerEntry{});
}

TEST(Timers, ParseReadsTheColumns) {
    const TimerEntry timer =
        ParseTimerLine("xTrue, 930,   15.5x,-1,300,Notes that run on past 25 chars");
    EXPECT_EQ(timer.time, " 930");
    EXPECT_DOUBLE_EQ(timer.frequency, 15.5);
    EXPECT_EQ(timer.units, -1);
    EXPECT_EQ(timer.days, 255);  // held within the 8-bit set
    EXPECT_EQ(timer.notes, "Notes that run on past 25");

    // A line that ends early keeps the fields it has. Its time 12 is right-justified to 4 columns,
    // and the missing fields read 0 or empty.
    const TimerEntry shortLine = ParseTimerLine("xTrue,12");
    EXPECT_TRUE(shortLine.set);
    EXPECT_EQ(shortLine.time, "  12");
    EXPECT_DOUBLE_EQ(shortLine.frequency, 0.0);
    EXPECT_EQ(shortLine.units, 0);
    EXPECT_EQ(shortLine.notes, "");
}

TEST(Timers, SaveAndLoadRoundTripThroughTheFile) {
    test::ScopedWorkDir dir;
    TimerList timers{};
    timers[0] = {true, "0930", 9.58, 1, 0x81, "BBC"};
    timers[7] = {false, "2300", 15400.0, 0, 0x3E, "weekdays"};
    timers[19] = {true, "  15", 145.0, 1, 0x80, "VHF"};
    FileProfile profile("ORVSET.INI");
    EXPECT_TRUE(SaveTimers(profile, timers));

    const QByteArray bytes = dir.read("ORVSET.INI");
    // Each key is TIMER followed by the index, and its value is the TimerLine text, so 0x81 is
    // written as 129.
    EXPECT_TRUE(bytes.startsWith("[TIMERS]\r\nTIMER0=xTrue,0930, 9.58000, 1,129,BBC\r\n"))
        << bytes.constData();
    EXPECT_TRUE(bytes.contains("\r\nTIMER19=xTrue,  15,145.0000, 1,128,VHF\r\n"));

    TimerList back{};
    // Entry 3 is set here but cleared in the saved list, so equality proves that loading replaces
    // every entry instead of merging into it.
    back[3].set = true;
    LoadTimers(FileProfile("ORVSET.INI"), back);
    EXPECT_EQ(back, timers);
}

TEST(Timers, MissingOrEmptyKeysLeaveTheTimerCleared) {
    TimerList timers{};
    timers[1].set = true;
    // An empty value and a missing key both leave a cleared entry, even for an entry that was set
    // beforehand.
    LoadTimers(MemoryProfile(Ini({"[TIMERS]", "TIMER0=", "TIMER2=xTrue,1200, 9580.00, 0,128,X"})),
               timers);
    EXPECT_EQ(timers[0], TimerEntry{});
    EXPECT_EQ(timers[1], TimerEntry{});
    EXPECT_EQ(timers[2], (TimerEntry{true, "1200", 9580.0, 0, 0x80, "X"}));
}

}  // namespace
}  // namespace orvane
