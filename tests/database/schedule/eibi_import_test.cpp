/*
 * Tests the EiBi CSV import. A small checked-in schedule is imported into a fresh
 * ScheduleDatabase, and the test checks record order, day sets, padded station names, the hour
 * index and every summary counter. Other tests check the day-form and utility-code parsers
 * directly, which entries are kept when the record or station tables overflow, a search across the
 * midnight split, and that text without entries is refused while the existing database stays as it
 * was.
 */
#include "database/eibi_import.h"
#include "database/schedule_search.h"
#include "schedule_fixture.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QFile>

namespace orvane {
namespace {

using namespace test;

// If the fixture cannot be opened, the EXPECT reports it and an empty array is returned, so the
// import's ASSERT fails next.
QByteArray SmallSchedule() {
    QFile file(SourcePath(QStringLiteral("tests/database/schedule/data/eibi-small.csv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// One row per imported record. The day value is a bit set of kMon..kSun, and 0 is what the parser
// gives for forms such as empty, Mo-Su or irr, as DayForms shows.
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
    QString error;
    ASSERT_TRUE(ImportEibi(SmallSchedule(), db, summary, error));
    // The two Radio Australia 9580 rows are the two halves of one entry that crossed midnight
    // (splitEntries is 1). The 2100-2400 half keeps Mo-Fr, and the 0000-0100 half moves each day
    // forward one, to Tu-Sa.
    const Expected expected[] = {
        {"0000-0100", kTue | kWed | kThu | kFri | kSat, "Radio Australia", 9580, "Pa"},
        {"0400-0430", kSat, "Voice of Greece", 9420, "Eu"},
        {"0600-0700", kMon | kTue | kThu | kFri, "BBC World Service", 15400, "Af"},
        {"1200-1300", kSat | kSun, "BBC World Service", 11750, "SA"},
        {"1800-1900", 0, "Irregular Station", 9999.5, "Eu"},
        {"2100-2400", kMon | kTue | kWed | kThu | kFri, "Radio Australia", 9580, "Pa"},
        {"2200-2400", kWed | kThu | kFri | kSat | kSun | kMon, "Radio Habana Cuba", 6000, "CA"},
        {"24hr-    ", 0, "CFRX Toronto", 6070, "NA"},
        {"Util-BCB ", 0, "CFRB Toronto", 1010, "NA"},
        {"Util-CW  ", 0, "UVB-76 The Buzzer", 4625, "Eu"},
        {"Util-TIME", 0, "WWV", 5000, "NA"},
        {"Util-VLF ", 0, "JXN Marine Norway", 16.4, "NE"},
    };
    // The 12 records are 7 timed, 1 all-day, 1 broadcast-band and 3 utility records, matching the
    // summary counters below.
    ASSERT_EQ(db.RecordCount, static_cast<int>(std::size(expected)));
    // Records are numbered from 1, so record r is checked against expected[r - 1].
    for (int r = 1; r <= db.RecordCount; ++r) {
        const Expected& e = expected[r - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(RecordTimeText(db, r, true), QLatin1String(e.time));
        EXPECT_EQ(db.records.days[r], e.days);
        // Station names come back padded to 25 characters.
        EXPECT_EQ(StationName(db, r), QString::fromLatin1(e.station).leftJustified(25));
        EXPECT_NEAR(db.records.frequency[r], e.kHz, 1e-9);
        EXPECT_EQ(QByteArray(db.records.target[r].data(), 2), QByteArray(e.target));
        // Every imported record starts with heard set to 'F'.
        EXPECT_EQ(db.records.heard[r], 'F');
    }
    EXPECT_EQ(db.StationCount, 10);
    // Each hour slot holds the first record of its start group. Hour 0 is record 1 and hour 4 is
    // record 2. Slot 24 points at the 24hr record 8, and slot 25 at the first utility record 9.
    EXPECT_EQ(db.hourIndex[0], 1);
    EXPECT_EQ(db.hourIndex[4], 2);
    EXPECT_EQ(db.hourIndex[24], 8);
    EXPECT_EQ(db.hourIndex[25], 9);

    EXPECT_EQ(summary.entries, 16);
    EXPECT_EQ(summary.timedRecords, 7);
    EXPECT_EQ(summary.splitEntries, 1);
    EXPECT_EQ(summary.allDayRecords, 1);
    EXPECT_EQ(summary.broadcastBandRecords, 1);
    EXPECT_EQ(summary.utilityRecords, 3);
    EXPECT_EQ(summary.duplicates, 1);
    EXPECT_EQ(summary.malformed, 2);
    EXPECT_EQ(summary.outOfRange, 1);
    EXPECT_EQ(summary.oneOffDates, 1);
}

TEST(EibiImport, MidnightSplitIsFoundOnBothSides) {
    ScheduleDatabase db;
    EibiImportSummary summary;
    QString error;
    ASSERT_TRUE(ImportEibi(SmallSchedule(), db, summary, error));
    SearchResults results;
    SearchTarget target;
    // SearchTime is {HHMM, day number}; the comments below show 6 as Friday, 7 as Saturday and 2
    // as Monday.
    const auto found = [&](SearchTime now) {
        SearchDatabase(db, results, kSearchPanel, QStringLiteral("9580"), now, target);
        return results.panel.count;
    };
    EXPECT_EQ(found({2130, 6}), 1);  // Friday evening
    EXPECT_EQ(found({30, 7}), 1);    // after midnight, Saturday morning
    // 0030 on Monday belongs to the half that follows Sunday evening, and Sunday is outside Mo-Fr.
    EXPECT_EQ(found({30, 2}), 0);    // Monday morning follows Sunday, not on the air
    // Saturday evening is outside the Mo-Fr days of the 2100-2400 half.
    EXPECT_EQ(found({2130, 7}), 0);
}

TEST(EibiImport, DayForms) {
    const struct {
        const char* form;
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
    // Date forms give nullopt. Forms meaning every day or no fixed day give 0.
    for (const auto& c : cases) EXPECT_EQ(EibiDaySet(QLatin1String(c.form)), c.days) << c.form;
}

TEST(EibiImport, UtilityCodesNeverTakeTheBroadcastCodes) {
    // Codes come back padded to four characters, and -TY becomes RTTY. -CB and a bare dash both
    // fall back to UTIL.
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-CW")), QStringLiteral("CW  "));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-TY")), QStringLiteral("RTTY"));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-xy")), QStringLiteral("XY  "));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-CB")), QStringLiteral("UTIL"));
    EXPECT_EQ(EibiUtilityCode(QStringLiteral("-")), QStringLiteral("UTIL"));
}

// Builds one semicolon-separated line with a fixed target of Eu. Persistence goes in the ninth
// field, which the overflow test uses to mark entries as irregular.
QByteArray Line(double kHz, const QString& time, const QString& station, int persistence) {
    return QStringLiteral("%1;%2;;XX;%3;E;Eu;;%4;;\r\n")
        .arg(kHz)
        .arg(time, station)
        .arg(persistence)
        .toLatin1();
}

// The file holds kMaxRecords + 3 entries, so 3 must go, and all 3 come from the five persistence-5
// entries. The two that are kept are the first two in the file, and they sort first because hour
// 10 comes before hour 12.
TEST(EibiImport, RegularEntriesFirstWhenTheRecordsDoNotFit) {
    QByteArray csv;
    for (int i = 0; i < 5; ++i)
        csv += Line(5000 + i, QStringLiteral("1000-1100"), QStringLiteral("Rare"), 5);
    for (int i = 0; i < kMaxRecords - 2; ++i)
        csv += Line(6000 + i * 0.5, QStringLiteral("1200-1300"), QStringLiteral("Regular"), 1);
    ScheduleDatabase db;
    EibiImportSummary summary;
    QString error;
    ASSERT_TRUE(ImportEibi(csv, db, summary, error));
    EXPECT_EQ(db.RecordCount, kMaxRecords);
    EXPECT_EQ(summary.leftOutForRecords, 3);
    // The two irregular records that fit are the first two of the file, in hour 10.
    EXPECT_EQ(db.records.frequency[1], 5000.0);
    EXPECT_EQ(db.records.frequency[2], 5001.0);
    EXPECT_EQ(db.records.start[3], 1200);
    EXPECT_TRUE(EibiSummaryText(summary).contains(QLatin1String("3 for lack of record room")));
}

// Each line names a new station, so two more than the table holds leaves the last 2 out. Every
// record that is kept still has a non-blank name.
TEST(EibiImport, StationsBeyondTheTableAreLeftOut) {
    QByteArray csv;
    for (int i = 0; i < kMaxStations + 2; ++i)
        csv += Line(6000, QStringLiteral("1200-1300"), QStringLiteral("Station %1").arg(i), 1);
    ScheduleDatabase db;
    EibiImportSummary summary;
    QString error;
    ASSERT_TRUE(ImportEibi(csv, db, summary, error));
    EXPECT_EQ(db.StationCount, kMaxStations);
    EXPECT_EQ(db.RecordCount, kMaxStations);
    EXPECT_EQ(summary.leftOutForStations, 2);
    for (int r = 1; r <= db.RecordCount; ++r) ASSERT_NE(StationName(db, r).trimmed(), QString());
}

TEST(EibiImport, TextWithoutEntriesIsRefused) {
    // A header line with no entries must fail and leave the pre-built record's station untouched.
    auto db = ScheduleBuilder().add(0, 100, 0, "Kept", 6000).build();
    EibiImportSummary summary;
    QString error;
    EXPECT_FALSE(ImportEibi("kHz:75;Time(UTC):93;\r\n", *db, summary, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(StationName(*db, 1).trimmed(), QStringLiteral("Kept"));
}

}  // namespace
}  // namespace orvane
