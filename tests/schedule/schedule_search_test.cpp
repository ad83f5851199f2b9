/*
 * Exercises the schedule search in each of its modes against small databases made with
 * ScheduleBuilder: panel, find-current, frequency usage, who-else, station lists, full schedule,
 * print and DX programs, plus the frequency text and the hour index. Search wraps SearchDatabase
 * with a list and a grid target and keeps the SearchResults, so a test can check both the text
 * rows and the 1-based result entries behind them (record number, marked flag). Expected rows show
 * the layout: tab-separated time, a seven-character day column, a 25-character name and a
 * two-character target.
 */
#include "schedule/schedule_search.h"
#include "common/text.h"
#include "fakes.h"
#include "schedule/real48.h"
#include "schedule_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace orvane {
namespace {

using test::kFri;
using test::kMon;
using test::kSat;
using test::kSun;
using test::ScheduleBuilder;

// Searches with a list (or grid) target and returns the rows.
struct Search {
    explicit Search(const ScheduleDatabase& database) : db(database) {}

    // Held by reference, so the database must outlive the Search.
    const ScheduleDatabase& db;
    // Kept across runs so a test can inspect the entries of the last search.
    SearchResults results;
    QStringList list;
    QList<QStringList> grid;

    // The default time is 12:30 on day 2; the day tests below show day 1 is Sunday, so day 2 is
    // Monday.
    QStringList run(int mode, const QString& text, SearchTime now = {1230, 2},
                    StationListWindow window = StationListWindow::Swbc) {
        // Only the list is cleared here; the grid is left for the search itself to replace, which
        // WhoElse checks with a stale grid.
        list.clear();
        SearchTarget target;
        target.list = &list;
        target.grid = &grid;
        target.window = window;
        SearchDatabase(db, results, mode, text, now, target);
        return list;
    }
    // The station names of the listed rows (column 3 of a station row).
    QStringList names() const {
        QStringList out;
        // Section 2 is the third tab-separated field, the padded name.
        for (const QString& row : list) out << row.section(QLatin1Char('\t'), 2, 2).trimmed();
        return out;
    }
};

// The fast frequency text agrees with the general fixed-point text, halves and near-halves
// included.
TEST(RowTexts, FrequencyTextMatchesFixedText) {
    // Fixed cases cover exact tenths, halves of a tenth, negatives and a value far wider than
    // seven characters.
    std::vector<double> values{0.0,     0.05,     0.25,      9580.0,      9580.05, 9580.15, 9580.25,
                               9999.95, 29999.95, 123456.75, 99999999.95, -5.0,    -0.05,   1e12};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> kHz(0.0, 30000.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = kHz(random);
        values.push_back(v);
        // Multiplying by 20 and rounding puts v on a multiple of 0.05, e.g. 9580.05, where
        // rounding to one decimal is a tie.
        values.push_back(std::round(v * 20.0) / 20.0);                        // on a half tenth
        values.push_back(FromReal48(ToReal48(std::round(v * 20.0) / 20.0)));  // as a file holds it
        // The nearest double below the tie checks that a value just short of a half rounds the
        // same way in both texts.
        values.push_back(std::nextafter(std::round(v * 20.0) / 20.0, 0.0));
    }
    // Width 7 with one decimal, which is the width of " 9580.0".
    for (double v : values) ASSERT_EQ(SearchFrequencyText(v), FixedText(v, 7, 1)) << v;
    EXPECT_EQ(SearchFrequencyText(9580.0), QStringLiteral(" 9580.0"));
}

TEST(PanelSearch, FrequencyWindowIsInclusive) {
    auto db = ScheduleBuilder()
                  .add(1200, 1300, 0, "At 9579.795", 9579.795)
                  .add(1200, 1300, 0, "At 9579.79", 9579.79)
                  .add(1200, 1300, 0, "At 9580.2", 9580.2)
                  .add(1200, 1300, 0, "At 9580.205", 9580.205)
                  .add(1200, 1300, 0, "At 9580.3", 9580.3)
                  .build();
    Search s{*db};
    // The text is trimmed before it is read as a frequency. Records 0.205 kHz away on either side
    // are found while those 0.21 and 0.3 away are not, so both edges of the window count.
    s.run(kSearchPanel, QStringLiteral("  9580.00 "));
    EXPECT_EQ(s.names(), (QStringList{QStringLiteral("At 9579.795"), QStringLiteral("At 9580.2"),
                                      QStringLiteral("At 9580.205")}));
    // Text that is not a number lists nothing.
    EXPECT_TRUE(s.run(kSearchPanel, QStringLiteral("abc")).isEmpty());
}

TEST(PanelSearch, TimeAndDayTests) {
    auto db = ScheduleBuilder()
                  .add(1200, 1400, 0, "Noon to two", 9580)
                  .add(1300, 1400, 0, "One to two", 9580)
                  .add(1300, 1400, kSun, "Sundays", 9580)
                  .add(1300, 1400, kMon | kFri, "Mon Fri", 9580)
                  .add(1300, 1400, 0x80, "No day", 9580)
                  .build();
    // kSun matches day 1 and kMon | kFri days 2 and 6, so day 7 is Saturday. Days 0 means every
    // day, while 0x80 sets none of the seven day bits and never matches. At 12:59 only the noon
    // record is found, and at 14:00 nothing is.
    const struct {
        SearchTime now;
        QStringList names;
    } cases[] = {
        // The 12 o'clock record is not in the 13 o'clock block.
        {{1300, 1}, {"One to two", "Sundays"}}, {{1359, 2}, {"One to two", "Mon Fri"}},
        {{1330, 6}, {"One to two", "Mon Fri"}}, {{1400, 1}, {}},
        {{1259, 1}, {"Noon to two"}},           {{1330, 7}, {"One to two"}},
    };
    Search s{*db};
    for (const auto& c : cases) {
        s.run(kSearchPanel, QStringLiteral("9580"), c.now);
        EXPECT_EQ(s.names(), c.names) << c.now.hhmm << " day " << c.now.dayOfWeek;
    }
}

TEST(PanelSearch, AllDayAndUtilityRecordsAtAnyTime) {
    auto db = ScheduleBuilder()
                  .add(500, 600, kSun, "Timed", 6070, "Eu", true)
                  .allDay("All day", 6070.1)
                  .utility("CW  ", "Beacon", 6069.9)
                  .utility("BCB ", "Elsewhere", 1010)
                  .build();
    Search s{*db};
    // All-day and utility records near 6070 are found at every hour and day, the Sunday 05:00
    // record only at 05:30 on day 1, and the 1010 kHz utility never.
    for (SearchTime now : {SearchTime{0, 2}, SearchTime{530, 1}, SearchTime{2359, 7}}) {
        s.run(kSearchPanel, QStringLiteral("6070"), now);
        QStringList expected{QStringLiteral("All day"), QStringLiteral("Beacon")};
        if (now.hhmm == 530) expected.prepend(QStringLiteral("Timed"));
        EXPECT_EQ(s.names(), expected) << now.hhmm;
    }
    s.run(kSearchPanel, QStringLiteral("6070"), {530, 1});
    // Sunday's letter fills the first place of the day column; all-day rows show 24hr- and utility
    // rows Util- with their code, with the blank days and target the builder gave them.
    EXPECT_EQ(s.list[0], QStringLiteral("0500-0600\ts      \tTimed                    \tEu"));
    EXPECT_EQ(s.list[1], QStringLiteral("24hr-    \t       \tAll day                  \tEu"));
    EXPECT_EQ(s.list[2], QStringLiteral("Util-CW  \t       \tBeacon                   \t  "));
    ASSERT_EQ(s.results.panel.count, 3);
    // Entries are numbered from 1 in row order; each holds its record number and that record's
    // heard flag as marked.
    EXPECT_EQ(s.results.panel.at(1).record, 1);
    EXPECT_TRUE(s.results.panel.at(1).marked);
    EXPECT_EQ(s.results.panel.at(3).record, 3);
    EXPECT_FALSE(s.results.panel.at(3).marked);
}

TEST(PanelSearch, TenRowsAtMost) {
    ScheduleBuilder b;
    for (int i = 0; i < 8; ++i) b.add(1200, 1300, 0, QStringLiteral("Timed %1").arg(i), 9580);
    for (int i = 0; i < 5; ++i) b.allDay(QStringLiteral("All day %1").arg(i), 9580);
    auto db = b.build();
    Search s{*db};
    // Eight timed and five all-day records match, but the panel keeps ten: all eight timed rows,
    // then all-day 0 and 1.
    s.run(kSearchPanel, QStringLiteral("9580"));
    EXPECT_EQ(s.list.size(), 10);
    EXPECT_EQ(s.results.panel.count, 10);
    EXPECT_EQ(s.names().last(), QStringLiteral("All day 1"));
}

TEST(PanelSearch, EmptyDatabaseLeavesTheListAlone) {
    ScheduleDatabase db;
    SearchResults results;
    results.panel.count = 3;
    QStringList list{QStringLiteral("kept")};
    SearchTarget target;
    target.list = &list;
    // With no records the search returns before touching the list or the panel count.
    SearchDatabase(db, results, kSearchPanel, QStringLiteral("9580"), {1200, 1}, target);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(results.panel.count, 3);
}

TEST(FindCurrent, CaseSensitiveNameOnTheAirNow) {
    auto db = ScheduleBuilder()
                  .add(1200, 1300, 0, "BBC World Service", 9410, "Eu", true)
                  .add(1200, 1300, kSat, "BBC World Service", 9740, "As")
                  .add(1245, 1300, 0, "BBC World Service", 12095)
                  .allDay("BBC Relay", 6195.5)
                  .build();
    Search s{*db};
    // The trimmed text is matched case-sensitively in the name. At 12:30 Monday, record 2
    // (Saturdays) and record 3 (from 12:45) are not on the air; rows show the frequency where the
    // panel shows the name.
    EXPECT_EQ(s.run(kSearchFindCurrent, QStringLiteral(" BBC ")),
              (QStringList{QStringLiteral("1200-1300\t       \t 9410.0\tEu"),
                           QStringLiteral("24hr-    \t       \t 6195.5\tEu")}));
    EXPECT_TRUE(s.results.find.at(1).marked);
    EXPECT_EQ(s.results.find.at(2).record, 4);
    // Lower-case text misses, and text that is only spaces lists nothing.
    EXPECT_TRUE(s.run(kSearchFindCurrent, QStringLiteral("bbc")).isEmpty());
    EXPECT_TRUE(s.run(kSearchFindCurrent, QStringLiteral("   ")).isEmpty());
}

TEST(FrequencyUsage, DistinctSortedFrequenciesMergingMarks) {
    auto db = ScheduleBuilder()
                  .add(100, 200, 0, "BBC World Service", 9410)
                  .add(300, 400, 0, "Radio Nederland", 5000)
                  .add(500, 600, 0, "The BBC", 6195)
                  .add(700, 800, 0, "BBC World Service", 9410, "Eu", true)
                  .allDay("bbc lowercase", 15400)
                  .build();
    Search s{*db};
    // Time is ignored and the name match ignores case, so Radio Nederland alone is left out. Each
    // frequency appears once, in ascending order, with a blank name and target.
    EXPECT_EQ(s.run(kSearchFrequencyUsage, QStringLiteral("bbc")),
              (QStringList{QStringLiteral(" Various \t       \t 6195.0\t  "),
                           QStringLiteral(" Various \t       \t 9410.0\t  "),
                           QStringLiteral(" Various \t       \t15400.0\t  ")}));
    ASSERT_EQ(s.results.find.count, 3);
    // Each entry keeps the first record on its frequency (record 1 for 9410) but is marked if any
    // of them is heard, here record 4.
    EXPECT_EQ(s.results.find.at(1).record, 3);
    EXPECT_EQ(s.results.find.at(2).record, 1);
    EXPECT_TRUE(s.results.find.at(2).marked);
    EXPECT_FALSE(s.results.find.at(1).marked);
}

TEST(FrequencyUsage, StopsAtThreeHundredRows) {
    ScheduleBuilder b;
    for (int i = 0; i < 310; ++i) b.add(100, 200, 0, QStringLiteral("Many"), 20000 - i);
    auto db = b.build();
    Search s{*db};
    // Collecting stops after 300 matches in record order, i.e. 20000 down to 19701 kHz, which are
    // then listed ascending.
    s.run(kSearchFrequencyUsage, QStringLiteral("MANY"));
    EXPECT_EQ(s.results.find.count, 300);
    EXPECT_EQ(s.list.size(), 300);
    EXPECT_TRUE(s.list.first().contains(QLatin1String("19701.0")));
    EXPECT_TRUE(s.list.last().contains(QLatin1String("20000.0")));
}

TEST(WhoElse, EveryRecordOnTheFrequencyIntoTwoCells) {
    ScheduleBuilder b;
    b.add(0, 100, kSun, "Early", 9580, "Eu", true).add(1200, 1300, 0, "Noon", 9580.2);
    b.add(1300, 1400, 0, "Elsewhere", 9590).allDay("Always", 9580);
    auto db = b.build();
    Search s{*db};
    // Five stale rows are replaced by one row per match.
    s.grid = {QStringList{QStringLiteral("old")}, {}, {}, {}, {}};
    // Any time matches; 9580 and 9580.2 fall in the window, 9590 does not.
    s.run(kSearchWhoElse, QStringLiteral("9580"));
    ASSERT_EQ(s.grid.size(), 3);
    // Each row has two cells: time with days, and name with target.
    EXPECT_EQ(s.grid[0], (QStringList{QStringLiteral("0000-0100\ts      "),
                                      QStringLiteral("Early                    \tEu")}));
    EXPECT_EQ(s.grid[2][1], QStringLiteral("Always                   \tEu"));
    EXPECT_EQ(s.results.who.count, 3);
    EXPECT_TRUE(s.results.who.at(1).marked);

    ScheduleBuilder many;
    for (int i = 0; i < 120; ++i) many.add(100, 200, 0, QStringLiteral("S%1").arg(i), 6000);
    auto full = many.build();
    Search t{*full};
    t.run(kSearchWhoElse, QStringLiteral("6000"));
    // 120 records share the frequency but only 100 rows are kept.
    EXPECT_EQ(t.results.who.count, 100);
    EXPECT_EQ(t.grid.size(), 100);
}

TEST(StationLists, HeadersNamesAndMarks) {
    auto db = ScheduleBuilder()
                  .add(1200, 1300, 0, "Alpha", 6000)
                  .add(1200, 1300, kSun, "Alpha", 7000, "Eu", true)
                  .add(1200, 1300, 0, "Beta", 6100)
                  .add(1200, 1300, kSun, "Gamma", 6200)
                  .add(1230, 1330, 0, "Delta", 6300)
                  .add(1230, 1330, kMon, "Epsilon", 6400, "Eu", true)
                  .add(1240, 1250, 0, "Over", 6500)
                  .allDay("Allday", 5000)
                  .allDay("Allday", 5100)
                  .utility("BCB ", "AM One", 1010)
                  .utility("BCB ", "AM One", 1020)
                  .utility("CB  ", "CB Net", 27000)
                  .utility("CW  ", "Beacon", 5500, true)
                  .utility("TIME", "Clock", 5000)
                  .build();
    Search s{*db};
    // On Monday at 12:35 the broadcast window groups stations on the air under a header per
    // start-end pair, all-day ones last. Gamma (Sundays) and Over (from 12:40) are left out,
    // Allday is listed once for its two records, and utility records go to other windows.
    EXPECT_EQ(s.run(kSearchStationList, QString(), {1235, 2}),
              (QStringList{QStringLiteral("=======[1200-1300]======="), QStringLiteral("Alpha"),
                           QStringLiteral("Beta"), QStringLiteral("=======[1230-1330]======="),
                           QStringLiteral("Delta"), QStringLiteral("Epsilon"),
                           QStringLiteral("=========[24hr]=========="), QStringLiteral("Allday")}));
    const WhatRows& what = s.results.whatOf(StationListWindow::Swbc);
    ASSERT_EQ(what.count, 8);
    // Header rows carry flag 1; station rows carry 1 only if a heard record of that station is on
    // the air now.
    EXPECT_EQ(what.at(1).flag, 1);  // header
    EXPECT_EQ(what.at(2).record, 1);
    EXPECT_EQ(what.at(2).flag, 0);  // Alpha's marked record is on the air on Sundays only
    EXPECT_EQ(what.at(3).flag, 0);
    EXPECT_EQ(what.at(6).record, 6);
    EXPECT_EQ(what.at(6).flag, 1);  // Epsilon, marked, on a Monday
    // On Sunday Gamma joins the first group and Alpha's heard Sunday record is on the air, so its
    // flag turns to 1.
    EXPECT_EQ(s.run(kSearchStationList, QString(), {1235, 1}).mid(0, 4),
              (QStringList{QStringLiteral("=======[1200-1300]======="), QStringLiteral("Alpha"),
                           QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    EXPECT_EQ(s.results.whatOf(StationListWindow::Swbc).at(2).flag, 1);

    // Utility stations are grouped under their code; BCB and CB codes belong to the
    // broadcast-and-CB list instead, where AM One appears once for two records.
    EXPECT_EQ(s.run(kSearchStationList, QString(), {1235, 2}, StationListWindow::Utility),
              (QStringList{QStringLiteral("=========[CW  ]=========="), QStringLiteral("Beacon"),
                           QStringLiteral("=========[TIME]=========="), QStringLiteral("Clock")}));
    EXPECT_EQ(s.results.whatOf(StationListWindow::Utility).at(2).flag, 1);
    EXPECT_EQ(s.run(kSearchBroadcastAndCb, QString(), {1235, 2}),
              (QStringList{QStringLiteral("=========[BCB ]=========="), QStringLiteral("AM One"),
                           QStringLiteral("=========[CB  ]=========="), QStringLiteral("CB Net")}));
    // Each window keeps its own rows.
    EXPECT_EQ(s.results.whatOf(StationListWindow::Swbc).count, 8);
}

TEST(StationLists, FourHundredRowsIncludingHeaders) {
    ScheduleBuilder b;
    for (int i = 0; i < 450; ++i)
        b.allDay(QStringLiteral("Station %1").arg(i, 3, 10, QLatin1Char('0')), 6000);
    auto db = b.build();
    Search s{*db};
    // 450 all-day stations would need 451 rows with the header, but the list stops at 400: the
    // header and stations 000 to 398.
    s.run(kSearchStationList, QString());
    EXPECT_EQ(s.list.size(), 400);
    EXPECT_EQ(s.results.whatOf(StationListWindow::Swbc).count, 400);
    EXPECT_EQ(s.list.last(), QStringLiteral("Station 398"));
}

TEST(FullSchedule, GroupsOfUpToFourFrequenciesPerRow) {
    ScheduleBuilder b;
    for (double f : {5000.0, 6000.0, 7000.0, 8000.0, 9000.0, 10000.0})
        b.add(100, 200, kSun, "Big Station", f);
    b.add(100, 200, 0, "Other", 4000);
    b.add(300, 400, 0, "Big Station", 11000, "As", true);
    auto db = b.build();
    Search s{*db};
    test::RecordingProgress progress;
    SearchTarget target;
    target.grid = &s.grid;
    target.progress = &progress;
    // The full schedule fills only the grid and reports progress; the name match ignores case and
    // the time is not used.
    SearchDatabase(*db, s.results, kSearchFullSchedule, QStringLiteral("big"), {0, 1}, target);
    ASSERT_EQ(s.grid.size(), 3);
    // One row holds the time, days and name, then up to four frequency cells; the six Sunday
    // frequencies spill onto a continuation row.
    EXPECT_EQ(s.grid[0],
              (QStringList{QStringLiteral("0100-0200\ts      \tBig Station              "),
                           QStringLiteral("\t 5000.0\tEu"), QStringLiteral("\t 6000.0\tEu"),
                           QStringLiteral("\t 7000.0\tEu"), QStringLiteral("\t 8000.0\tEu")}));
    // The continuation row blanks the time, day and name cells at their widths, and unused
    // frequency cells stay empty with a blank target.
    EXPECT_EQ(s.grid[1],
              (QStringList{QString(9, QLatin1Char(' ')) + QLatin1Char('\t') +
                               QString(7, QLatin1Char(' ')) + QLatin1Char('\t') +
                               QString(25, QLatin1Char(' ')),
                           QStringLiteral("\t 9000.0\tEu"), QStringLiteral("\t10000.0\tEu"),
                           QStringLiteral("\t       \t  "), QStringLiteral("\t       \t  ")}));
    EXPECT_TRUE(s.grid[2][0].startsWith(QLatin1String("0300-0400")));
    const WhenRows& when = s.results.when;
    ASSERT_EQ(when.count, 3);
    EXPECT_TRUE(when.at(1).groupStart);
    EXPECT_FALSE(when.at(2).groupStart);
    // Row 2 holds two frequencies, records 5 and 6; row 3 starts with record 8, the separate 03:00
    // group.
    EXPECT_EQ(when.at(2).frequencies, 2);
    EXPECT_EQ(when.at(2).records[1], 6);
    EXPECT_EQ(when.at(3).records[0], 8);
    // One caption and one message are shown, and the progress window is closed again by the end.
    EXPECT_EQ(progress.captions, QStringList{QStringLiteral("Searching Database")});
    EXPECT_EQ(progress.messages, QStringList{QStringLiteral("Searching...")});
    EXPECT_FALSE(progress.open);
}

// Collects the printed lines so the test can compare them.
class Lines final : public LineWriter {
public:
    void writeLine(const QString& line) override { lines << line; }
    QStringList lines;
};

TEST(PrintSchedule, LinesOfFourFrequencies) {
    ScheduleBuilder b;
    for (int i = 0; i < 5; ++i) b.add(100, 200, 0, "Five", 5000 + i, "Eu", i == 0);
    for (int i = 0; i < 6; ++i) b.add(300, 400, 0, "Six", 6000 + i);
    for (int i = 0; i < 4; ++i) b.add(500, 600, 0, "Four", 7000 + i);
    auto db = b.build();
    // Runs a print search for the name with a fresh result set and returns the lines written.
    const auto print = [&](const QString& name, bool printer) {
        Lines out;
        SearchResults results;
        SearchTarget target;
        target.print = &out;
        target.printToPrinter = printer;
        SearchDatabase(*db, results, kSearchPrint, name, {0, 1}, target);
        return out.lines;
    };
    const QStringList five = print(QStringLiteral("five"), false);
    ASSERT_EQ(five.size(), 2);
    // A heard frequency gets '*' after its target. Each frequency cell takes 11 characters, so the
    // 43-character lead plus four cells is 87, and a continuation line of 43 spaces and one cell
    // is 54.
    EXPECT_EQ(five[0], QStringLiteral("0100-0200         Five                      "
                                      " 5000.0Eu*  5001.0Eu   5002.0Eu   5003.0Eu "));
    EXPECT_EQ(five[0].size(), 87);
    EXPECT_EQ(five[1], QString(43, QLatin1Char(' ')) + QStringLiteral("  5004.0Eu "));
    EXPECT_EQ(five[1].size(), 54);

    const QStringList six = print(QStringLiteral("SIX"), true);
    ASSERT_EQ(six.size(), 2);
    // To the printer, Six's second line holds two cells: 43 + 2 × 11 = 65.
    EXPECT_EQ(six[1].size(), 65);

    const QStringList four = print(QStringLiteral("Four"), false);
    EXPECT_EQ(four.size(), 2);  // a full line, then the empty line under construction
    EXPECT_EQ(four[1], QString());

    // An asterisk matches every name, giving two lines for each of the three groups.
    const QStringList all = print(QStringLiteral("*"), false);
    EXPECT_EQ(all.size(), 2 + 2 + 2);  // 5 + 6 + 4 frequencies in three groups, last line empty
    // Printing everything to the printer writes no lines.
    EXPECT_TRUE(print(QStringLiteral("*"), true).isEmpty());
}

TEST(DxPrograms, NamesOnTheAirNow) {
    auto db = ScheduleBuilder()
                  .add(1200, 1300, 0, "Alpha", 6000)
                  .add(1200, 1300, 0, "Alpha", 7000)
                  .add(1200, 1300, kSun, "Alpha", 8000)
                  .add(1210, 1300, 0, "Beta", 6100)
                  .add(1250, 1300, 0, "Later", 6100)
                  .allDay("Always", 5000)
                  .allDay("Always", 5100)
                  .utility("CW  ", "Beacon", 4000)
                  .build();
    Search s{*db};
    // The DX list ignores the text; at 12:20 on Sunday Later has not started, and utility names
    // are included alongside broadcast and all-day ones.
    s.run(kSearchDxPrograms, QString(), {1220, 1});
    QStringList names;
    for (int n = 1; n <= s.results.dx.count; ++n) names << s.results.dx.at(n);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("Beta"),
                           QStringLiteral("Always"), QStringLiteral("Beacon")}));
}

TEST(SearchBlocks, EmptyHourGroupsAndIndexOutsideTheTable) {
    auto db = ScheduleBuilder().add(300, 400, 0, "Three", 6000).allDay("Always", 6000).build();
    Search s{*db};
    for (int hour = 0; hour < 24; ++hour) {
        // The all-day record is found at every hour, the 03:00 record only inside hour 3's block.
        s.run(kSearchPanel, QStringLiteral("6000"), {hour * 100 + 30, 1});
        EXPECT_EQ(s.list.size(), hour == 3 ? 2 : 1) << hour;
    }
    // An index pointing past the table (a damaged index) reads nothing outside it.
    db->hourIndex[3] = -50;
    db->hourIndex[4] = 90000;
    db->hourIndex[24] = 90000;
    // With hour 3's block starting before the table and hour 4's and the end entry far past it,
    // the search still lists only the all-day row.
    s.run(kSearchPanel, QStringLiteral("6000"), {330, 1});
    EXPECT_EQ(s.list.size(), 1);
}

}  // namespace
}  // namespace orvane
