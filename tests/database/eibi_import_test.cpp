/*
 * Tests ImportEibi, which reads EiBi schedule CSV text into a ScheduleDatabase, along with the
 * helpers around it. A small sample file checks record order, record fields and the summary
 * counters. Generated lines check the day-field parser, utility codes, the 100 kHz floor, what is
 * left out when the record or station tables fill, refusal of text without entries, and selection
 * options for band, frequency, target, language and country. SearchDatabase is run on imported
 * data to confirm that a broadcast split into hourly records, including one across midnight, is
 * found at each time it is on the air and not outside it.
 */
#include "database/eibi_import.h"
#include "schedule/schedule_fixture.h"
#include "schedule/schedule_search.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace orvane {
namespace {

using namespace test;

// The path is resolved from the source tree. A failed open is a non-fatal failure naming that
// path, and the test goes on with whatever readAll returns.
QByteArray SmallSchedule() {
    QFile file(SourcePath(QStringLiteral("tests/schedule/data/eibi-small.csv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// One expected database record, listed in the order ImportEibi stores them.
struct Expected {
    const char* time;  // RecordTimeText with dash
    quint8 days;
    const char* station;
    double kHz;
    const char* target;
};

TEST(EibiImport, SmallScheduleInDatabaseOrder) {
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(SmallSchedule(), db, summary).ok());
    // Records run by hour, with timed ones first, then the all-day, broadcast-band and utility
    // groups. A days value of 0 means no day list, which daily and irregular forms both give.
    const Expected expected[] = {
        {"0000-0100", kTue | kWed | kThu | kFri | kSat, "Radio Australia", 9580, "Pa"},
        {"0400-0430", kSat, "Voice of Greece", 9420, "Eu"},
        {"0600-0700", kMon | kTue | kThu | kFri, "BBC World Service", 15400, "Af"},
        {"1200-1300", kSat | kSun, "BBC World Service", 11750, "SA"},
        {"1800-1900", 0, "Irregular Station", 9999.5, "Eu"},
        {"2100-2200", kMon | kTue | kWed | kThu | kFri, "Radio Australia", 9580, "Pa"},
        {"2200-2300", kMon | kTue | kWed | kThu | kFri, "Radio Australia", 9580, "Pa"},
        {"2200-2300", kWed | kThu | kFri | kSat | kSun | kMon, "Radio Habana Cuba", 6000, "CA"},
        {"2300-2400", kMon | kTue | kWed | kThu | kFri, "Radio Australia", 9580, "Pa"},
        {"2300-2400", kWed | kThu | kFri | kSat | kSun | kMon, "Radio Habana Cuba", 6000, "CA"},
        {"24hr-    ", 0, "CFRX Toronto", 6070, "NA"},
        {"Util-BCB ", 0, "CFRB Toronto", 1010, "NA"},
        {"Util-CW  ", 0, "UVB-76 The Buzzer", 4625, "Eu"},
        {"Util-TIME", 0, "WWV", 5000, "NA"},
    };
    ASSERT_EQ(db.RecordCount, static_cast<int>(std::size(expected)));
    for (int r = 1; r <= db.RecordCount; ++r) {
        const Expected& e = expected[r - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(RecordTimeText(db, r, true), QLatin1String(e.time));
        EXPECT_EQ(db.records.days[r], e.days);
        EXPECT_EQ(StationName(db, r), QString::fromLatin1(e.station).leftJustified(25));
        EXPECT_NEAR(db.records.frequency[r], e.kHz, 1e-9);
        EXPECT_EQ(QByteArray(db.records.target[r].data(), 2), QByteArray(e.target));
        EXPECT_EQ(db.records.heard[r], 'F');
    }
    // hourIndex[h] holds the first record number of hour h: hour 0 starts at record 1 and hour 4
    // at record 2, while slots 24 and 25 open the untimed groups at records 11 and 12.
    EXPECT_EQ(db.StationCount, 9);
    EXPECT_EQ(db.hourIndex[0], 1);
    EXPECT_EQ(db.hourIndex[4], 2);
    EXPECT_EQ(db.hourIndex[24], 11);
    EXPECT_EQ(db.hourIndex[25], 12);

    EXPECT_EQ(summary.entries, 16);
    EXPECT_EQ(summary.keptEntries, 10);
    EXPECT_EQ(summary.timedRecords, 10);
    EXPECT_EQ(summary.splitEntries, 2);
    EXPECT_EQ(summary.midnightEntries, 1);
    EXPECT_EQ(summary.allDayRecords, 1);
    EXPECT_EQ(summary.broadcastBandRecords, 1);
    EXPECT_EQ(summary.utilityRecords, 2);
    EXPECT_EQ(summary.duplicates, 1);
    EXPECT_EQ(summary.malformed, 2);
    EXPECT_EQ(summary.outOfRange, 1);
    EXPECT_EQ(summary.belowTuning, 1);  // JXN Marine Norway on 16.4 kHz
    EXPECT_EQ(summary.oneOffDates, 1);
}

TEST(EibiImport, MidnightSplitIsFoundOnBothSides) {
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(SmallSchedule(), db, summary).ok());
    SearchResults results;
    SearchTarget target;
    // SearchTime is {hhmm, day}; the comments below place day 2 on Monday, 6 on Friday and 7 on
    // Saturday.
    const auto found = [&](SearchTime now) {
        SearchDatabase(db, results, kSearchPanel, QStringLiteral("9580"), now, target);
        return results.panel.count;
    };
    // The Radio Australia records run 2100-2400 Mon-Fri and 0000-0100 Tue-Sat. So 00:30 Saturday
    // finds the part after Friday's midnight, while 00:30 Monday and 21:30 Saturday find nothing.
    EXPECT_EQ(found({2130, 6}), 1);  // Friday evening
    EXPECT_EQ(found({30, 7}), 1);    // after midnight, Saturday morning
    EXPECT_EQ(found({30, 2}), 0);    // Monday morning follows Sunday, not on the air
    EXPECT_EQ(found({2130, 7}), 0);
}

TEST(EibiImport, DayForms) {
    const struct {
        const char* form;
        // Digits 1 to 7 stand for Monday to Sunday, so 1245 gives Mon, Tue, Thu, Fri. Forms for
        // every day or for irregular days give 0, alternating or nth-weekday forms keep the
        // weekday, and date or ordinal forms give nullopt.
        std::optional<quint8> days;
    } cases[] = {
        {"", 0},
        {"Mo-Fr", kMon | kTue | kWed | kThu | kFri},
        {"We-Mo", kWed | kThu | kFri | kSat | kSun | kMon},
        {"SaSu", kSat | kSun},
        {"Mo,We", kMon | kWed},
        {"Tu,Th-Sa", kTue | kThu | kFri | kSat},
        {"1245", kMon | kTue | kThu | kFri},
        {"67", kSat | kSun},
        {"1234567", 0},
        {"Mo-Su", 0},
        {"altSa", kSat},
        {"1.Sa", kSat},
        {"irr", 0},
        {"Ram", 0},
        {"25Dec", std::nullopt},
        {"1st", std::nullopt},
        {"03rd", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EibiDaySet(QLatin1String(c.form)), c.days) << c.form;
}

TEST(EibiImport, UtilityCodesNeverTakeTheBroadcastCodes) {
    // Codes come back four characters wide, padded with spaces. TY becomes RTTY, unknown codes are
    // upper-cased, and CB or an empty code falls back to UTIL.
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-CW")), QStringLiteral("CW  "));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-TY")), QStringLiteral("RTTY"));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-xy")), QStringLiteral("XY  "));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-CB")), QStringLiteral("UTIL"));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-")), QStringLiteral("UTIL"));
}

// Builds one CSV line with CRLF ending: kHz, time, empty days, country XX, station, language E,
// target Eu, and persistence in the ninth field.
QByteArray Line(double kHz, const QString& time, const QString& station, int persistence) {
    return QStringLiteral("%1;%2;;XX;%3;E;Eu;;%4;;\r\n")
        .arg(kHz)
        .arg(time, station)
        .arg(persistence)
        .toLatin1();
}

// The receivers tune from 100 kHz: an entry below it takes no room and is counted in the
// report; 100 kHz itself is kept.
TEST(EibiImport, EntriesBelow100KilohertzAreLeftOutAndCounted) {
    const struct {
        double kHz;
        bool kept;
    } cases[] = {{16.4, false}, {99.9, false}, {100.0, true}, {153.0, true}};
    // Each line runs 0000-2400, and the check shows each kept entry gives one record, so the
    // stored frequencies can be compared directly with the kept cases.
    QByteArray csv;
    for (const auto& c : cases)
        csv += Line(c.kHz, QStringLiteral("0000-2400"), QStringLiteral("Station %1").arg(c.kHz), 1);
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(csv, db, summary).ok());
    QList<double> kept;
    for (int r = 1; r <= db.RecordCount; ++r) kept << db.records.frequency[r];
    std::sort(kept.begin(), kept.end());
    QList<double> expected;
    for (const auto& c : cases)
        if (c.kept) expected << c.kHz;
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(summary.belowTuning, 2);
    EXPECT_EQ(summary.keptEntries, 2);
    EXPECT_TRUE(EibiSummaryText(summary).contains(QLatin1String("2 below 100 kHz")))
        << EibiSummaryText(summary).toStdString();
}

TEST(EibiImport, RegularEntriesFirstWhenTheRecordsDoNotFit) {
    QByteArray csv;
    for (int i = 0; i < 5; ++i)
        csv += Line(5000 + i, QStringLiteral("1000-1100"), QStringLiteral("Rare"), 5);
    // Five rare one-hour entries plus kMaxRecords - 2 regular ones need kMaxRecords + 3 records.
    // The regular ones are all taken first, which leaves room for two rare ones, so 3 are left
    // out.
    for (int i = 0; i < kMaxRecords - 2; ++i)
        csv += Line(6000 + i * 0.5, QStringLiteral("1200-1300"), QStringLiteral("Regular"), 1);
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(csv, db, summary).ok());
    EXPECT_EQ(db.RecordCount, kMaxRecords);
    EXPECT_EQ(summary.leftOutForRecords, 3);
    // The two irregular records that fit are the first two of the file, in hour 10.
    EXPECT_EQ(db.records.frequency[1], 5000.0);
    EXPECT_EQ(db.records.frequency[2], 5001.0);
    // Record 3 is the first regular one, at 1200, because records are ordered by hour and the two
    // kept rare ones are in hour 10.
    EXPECT_EQ(db.records.start[3], 1200);
    EXPECT_TRUE(EibiSummaryText(summary).contains(QLatin1String("3 for lack of record room")));
}

TEST(EibiImport, StationsBeyondTheTableAreLeftOut) {
    QByteArray csv;
    // Each line names a different station at the same time and frequency, so the station table
    // fills first, and the 2 stations beyond kMaxStations are dropped with their records.
    for (int i = 0; i < kMaxStations + 2; ++i)
        csv += Line(6000, QStringLiteral("1200-1300"), QStringLiteral("Station %1").arg(i), 1);
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(csv, db, summary).ok());
    EXPECT_EQ(db.StationCount, kMaxStations);
    EXPECT_EQ(db.RecordCount, kMaxStations);
    EXPECT_EQ(summary.leftOutForStations, 2);
    for (int r = 1; r <= db.RecordCount; ++r) ASSERT_NE(StationName(db, r).trimmed(), QString());
}

TEST(EibiImport, TextWithoutEntriesIsRefused) {
    // The database already holds one station, so the refusal can be seen to leave its content
    // untouched.
    auto db = ScheduleBuilder().add(0, 100, 0, "Kept", 6000).build();
    EibiImportSummary summary;
    const Result imported = ImportEibi("kHz:75;Time(UTC):93;\r\n", *db, summary);
    EXPECT_FALSE(imported.ok());
    EXPECT_EQ(imported.reason(), QStringLiteral("The file holds no EiBi schedule entries."));
    EXPECT_EQ(StationName(*db, 1).trimmed(), QStringLiteral("Kept"));
}

TEST(EibiImport, BroadcastIsFoundInEveryHourItIsOnTheAir) {
    ScheduleDatabase db;
    EibiImportSummary summary;
    // 1700-1900 gives one record for each of hours 17 and 18, and 1730-1815 gives one for each of
    // the same hours, hence four records and two split entries.
    ASSERT_TRUE(ImportEibi(Line(9580, QStringLiteral("1700-1900"), QStringLiteral("Two Hours"), 1) +
                               Line(6000, QStringLiteral("1730-1815"), QStringLiteral("Half"), 1),
                           db, summary)
                    .ok());
    EXPECT_EQ(db.RecordCount, 4);
    EXPECT_EQ(summary.splitEntries, 2);
    SearchResults results;
    SearchTarget target;
    const auto found = [&](const char* kHz, int hhmm) {
        SearchDatabase(db, results, kSearchPanel, QLatin1String(kHz), {hhmm, 3}, target);
        return results.panel.count;
    };
    // End times are exclusive. The two-hour broadcast is found at 1859 but not at 1900, and the
    // short one is found at 1805 but not at 1815.
    EXPECT_EQ(found("9580", 1710), 1);
    EXPECT_EQ(found("9580", 1830), 1);
    EXPECT_EQ(found("9580", 1859), 1);
    EXPECT_EQ(found("9580", 1900), 0);
    EXPECT_EQ(found("9580", 1659), 0);
    EXPECT_EQ(found("6000", 1729), 0);
    EXPECT_EQ(found("6000", 1805), 1);
    EXPECT_EQ(found("6000", 1815), 0);
}

TEST(EibiImport, SelectionTakesWhatTheListenerAskedFor) {
    // Five one-hour entries that differ in frequency, country, language and target, so each option
    // below selects a different subset.
    const QByteArray csv = QByteArray("6000;1200-1300;;G;In 49m;E;WEu;;1;;\r\n") +
                           "9500;1200-1300;;G;In 31m;E;WEu;;1;;\r\n" +
                           "6010;1200-1300;;USA;To America;E;NAm;;1;;\r\n" +
                           "6020;1200-1300;;F;French;F,E;Eu;;1;;\r\n" +
                           "6030;1200-1300;;D;German;G;Eu;;1;;\r\n";
    const struct {
        QStringList options;
        QStringList stations;
    } cases[] = {
        {{}, {"French", "German", "In 31m", "In 49m", "To America"}},
        {{"--band", "49m"}, {"French", "German", "In 49m", "To America"}},
        {{"--khz=9000-10000,6025-6035"}, {"German", "In 31m"}},
        {{"--band", "49", "--target", "Eu"}, {"French", "German", "In 49m"}},
        {{"--language", "E"}, {"French", "In 31m", "In 49m", "To America"}},
        {{"--country=usa,D"}, {"German", "To America"}},
    };
    // Station names come out sorted, not in file order. Band 49m drops the 9500 kHz entry, --khz
    // takes two ranges, target Eu also takes WEu, language E also takes F,E, and country usa
    // matches USA.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        EibiSelection selection;
        QStringList rest;
        const Result parsed = ParseSelectionOptions(c.options, selection, rest);
        ASSERT_TRUE(parsed.ok()) << parsed.reason().toStdString();
        EXPECT_TRUE(rest.isEmpty());
        ScheduleDatabase db;
        EibiImportSummary summary;
        ASSERT_TRUE(ImportEibi(csv, selection, db, summary).ok());
        QStringList stations;
        for (int s = 1; s <= db.StationCount; ++s) stations << StationNameText(db, s).trimmed();
        EXPECT_EQ(stations, c.stations);
    }
    EibiSelection selection;
    QStringList rest;
    // An unknown band is refused with the value as the subject, and an option given without a
    // value is refused with a reason that names the option.
    const Result band =
        ParseSelectionOptions({QStringLiteral("--band"), QStringLiteral("42m")}, selection, rest);
    EXPECT_FALSE(band.ok());
    EXPECT_EQ(band.subject(), QStringLiteral("42m"));
    const Result target = ParseSelectionOptions({QStringLiteral("--target")}, selection, rest);
    EXPECT_FALSE(target.ok());
    EXPECT_EQ(target.reason(), QStringLiteral("--target needs a value"));
}

TEST(EibiImport, WhatDoesNotFitIsListedByPriority) {
    // A 24-hour-long timed broadcast needs 24 records: 416 of them fill 9984 records.
    QByteArray csv;
    for (int i = 0; i < 416; ++i)
        csv += Line(6000 + i, QStringLiteral("0100-0059"), QStringLiteral("Long %1").arg(i), 1);
    csv += Line(7000, QStringLiteral("1000-1200"), QStringLiteral("Rare"), 5);      // 2 records
    csv += Line(7100, QStringLiteral("1000-1200"), QStringLiteral("Seasonal"), 2);  // 2 records
    // The 23-record entry is regular, yet it is left out while the two-record rare and seasonal
    // entries are kept, so an entry that cannot fit whole is skipped and smaller ones after it
    // still get room.
    csv += Line(7200, QStringLiteral("0000-2300"), QStringLiteral("Too long"), 1);  // 23 records
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(csv, db, summary).ok());
    EXPECT_EQ(db.RecordCount, 416 * 24 + 2 + 2);
    ASSERT_EQ(summary.leftOut.size(), 1u);
    EXPECT_EQ(summary.leftOut[0].line, 419);
    EXPECT_EQ(summary.leftOut[0].records, 23);
    const QStringList lines = EibiLeftOutLines(summary);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].startsWith(QLatin1String("line 419: 7200 kHz 0000-2300 daily Too long - "
                                          "no room for its 23 hourly record(s)")))
        << lines[0].toStdString();
    EXPECT_TRUE(EibiSummaryText(summary).contains(QLatin1String("1 for lack of record room")));
}

}  // namespace
}  // namespace orvane
