/*
 * Tests reading and writing the schedule database: SWBCGIDE.DAT holds 16-byte frequency records
 * and STATIONS.DAT holds 25-byte station names. The tests cover layout detection, the hour index,
 * error handling that keeps the loaded database and the old files, the edited-dump hand-off in
 * ReadDB, DOS time stamps, CMFileOpen's question before losing changes, Reindex and the main
 * caption. The helpers Word, NumericRecord, TextRecord and Names build file bytes by hand, so the
 * tests can compare exact bytes. FileServices wires scripted dialogs, a recording starter, an ini
 * profile and recording progress into the DatabaseServices that ReadDB, CMFileSave and CMFileOpen
 * take. Each test works in its own ScopedWorkDir, since the file functions use the current
 * directory.
 */
#include "database/database_commands.h"
#include "fakes.h"
#include "platform/profile.h"
#include "schedule/real48.h"
#include "schedule/schedule_file.h"
#include "schedule_fixture.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace orvane {
namespace {

using test::kMon;
using test::kSat;
using test::kSun;
using test::ScheduleBuilder;
using test::ScopedWorkDir;

// Builds a 16-bit little-endian word. Negative values wrap through quint16: -7 becomes 0xFFF9,
// written as the bytes F9 FF.
QByteArray Word(int v) {
    const auto u = static_cast<quint16>(v);
    return QByteArray(1, static_cast<char>(u & 0xFF)) + QByteArray(1, static_cast<char>(u >> 8));
}

// One numeric-layout record, written field by field from the layout table.
QByteArray NumericRecord(int start, int end, quint8 days, int station, double kHz,
                         const char* target = "Eu", char heard = 'F') {
    // The frequency is stored as a 6-byte Real48, so values such as 9580.2 are kept only to that
    // format's precision.
    const Real48 real = ToReal48(kHz);
    // Field order: start word, end word, days byte, station word, 6-byte real, 2-character target,
    // heard byte. That gives 2 + 2 + 1 + 2 + 6 + 2 + 1 = 16 bytes.
    QByteArray r = Word(start) + Word(end) + QByteArray(1, static_cast<char>(days)) +
                   Word(station) + QByteArray(reinterpret_cast<const char*>(real.data()), 6) +
                   QByteArray(target, 2) + QByteArray(1, heard);
    EXPECT_EQ(r.size(), 16);
    return r;
}

// One text-time record: four time characters, four more, days, station, whole kHz, target, heard.
QByteArray TextRecord(const char* first4, const char* next4, quint8 days, int station, int kHz,
                      const char* target = "Af", char heard = 'T') {
    // Field sizes: 4 + 4 time characters, 1 days byte, 2 station bytes, 2 bytes of whole kHz, 2
    // target characters and 1 heard byte, 16 in all. Here the frequency is a word, not a real.
    QByteArray r = QByteArray(first4, 4) + QByteArray(next4, 4) +
                   QByteArray(1, static_cast<char>(days)) + Word(station) + Word(kHz) +
                   QByteArray(target, 2) + QByteArray(1, heard);
    EXPECT_EQ(r.size(), 16);
    return r;
}

QByteArray Names(const QStringList& names) {
    QByteArray out;
    // With truncation on, leftJustified both pads and cuts, so each name takes exactly 25 bytes:
    // "BBC" gets 22 trailing spaces.
    for (const QString& n : names) out += n.toLatin1().leftJustified(25, ' ', true);
    return out;
}

// The database services with scripted answers, on the current directory.
struct FileServices {
    ScriptedDialogs dialogs;
    test::RecordingStarter starter;
    // A relative path, so the profile is read from whichever ScopedWorkDir is current.
    FileProfile settings{QStringLiteral("./ORVSET.INI")};
    test::RecordingProgress progress;
    // Declared last because members are built in declaration order and services is given
    // references to all four members above it.
    DatabaseServices services{dialogs, starter, settings, progress};
};

// Only the first record decides the layout. A text-layout record begins with four time characters
// or a word such as "Util" or "24hr". "12a4" and the upper-case "UTIL" still count as numeric, so
// the text check accepts only those exact forms.
TEST(ScheduleLayout, DetectedByTheFirstRecord) {
    const struct {
        QByteArray first;
        ScheduleLayout layout;
    } cases[] = {
        {NumericRecord(0, 100, 0, 1, 9580), ScheduleLayout::Numeric},
        // A numeric file whose first record does not start at 0000 is still numeric.
        {NumericRecord(130, 200, 0, 1, 9580), ScheduleLayout::Numeric},
        {NumericRecord(2400, 0, 0, 1, 9580), ScheduleLayout::Numeric},
        {NumericRecord(2359, 30, 0, 1, 9580), ScheduleLayout::Numeric},
        {TextRecord("0000", "0100", 0, 1, 9580), ScheduleLayout::TextTime},
        {TextRecord("1230", "1300", 0, 1, 9580), ScheduleLayout::TextTime},
        {TextRecord("Util", "BCB ", 0, 1, 1010), ScheduleLayout::TextTime},
        {TextRecord("24hr", "    ", 0, 1, 6070), ScheduleLayout::TextTime},
        {QByteArray("12a4") + QByteArray(12, ' '), ScheduleLayout::Numeric},
        {QByteArray("UTIL") + QByteArray(12, ' '), ScheduleLayout::Numeric},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectLayout(c.first), c.layout) << c.first.toHex().constData();
}

TEST(HourIndex, EmptyGroupsGetEmptyBlocks) {
    // Records in hours 0, 0, 5, then 24-hour, no utility records.
    auto db = ScheduleBuilder()
                  .add(0, 100, 0, "A", 100)
                  .add(30, 100, 0, "B", 200)
                  .add(530, 600, 0, "C", 300)
                  .allDay("D", 400)
                  .build();
    // Group 0 begins at record 1, since A (0000) and B (0030) both start in hour 0.
    EXPECT_EQ(db->hourIndex[0], 1);
    EXPECT_EQ(db->hourIndex[1], 3);  // groups 1..4 empty: 3 .. 2
    EXPECT_EQ(db->hourIndex[4], 3);
    EXPECT_EQ(db->hourIndex[5], 3);  // group 5 is record 3
    // Hours 6 to 23 hold no records, so each points at record 4, the first record after them,
    // which is the all-day record D.
    EXPECT_EQ(db->hourIndex[6], 4);
    EXPECT_EQ(db->hourIndex[23], 4);
    EXPECT_EQ(db->hourIndex[24], 4);  // the 24-hour record
    EXPECT_EQ(db->hourIndex[25], 5);  // no utility records: 5 .. RecordCount (4)
    // Every block lies inside 1..RecordCount + 1 and blocks never go backwards.
    for (int g = 0; g + 1 < kGroupCount; ++g) EXPECT_LE(db->hourIndex[g], db->hourIndex[g + 1]);

    // A database without a 0 o'clock record (and without 24-hour records).
    auto late = ScheduleBuilder().add(2300, 2330, 0, "E", 100).utility("CW  ", "F", 200).build();
    // Even without a 0 o'clock record, group 0 begins at record 1, and the empty hours before 23
    // share that value.
    EXPECT_EQ(late->hourIndex[0], 1);
    EXPECT_EQ(late->hourIndex[23], 1);
    // There is no all-day record, so group 24 is empty and points at record 2, the utility record
    // that begins group 25.
    EXPECT_EQ(late->hourIndex[24], 2);
    EXPECT_EQ(late->hourIndex[25], 2);
}

TEST(ScheduleFiles, NumericRoundTripKeepsEveryField) {
    ScopedWorkDir dir;
    auto db = ScheduleBuilder()
                  .add(0, 30, kSun | kSat, "Radio One", 9580.2, "As", true)
                  .add(0, 30, kSun | kSat, "Radio One", 30000.01, "As")
                  .add(1215, 1300, 0, "Voice", 0.01, "Eu")
                  .allDay("Clock", 6070)
                  .utility("BCB ", "Local AM", 1010)
                  .build();
    // Five records use five names; raising the count to 6 checks that a name no record uses is
    // still written, which the 25 × 6 file size below confirms.
    db->StationCount = 6;  // one unused name is kept too
    SetStationName(*db, 6, QStringLiteral("Spare"));
    NoProgress progress;
    const Result saved = SaveDatabaseFiles(QStringLiteral("."), *db, progress);
    ASSERT_TRUE(saved) << saved.reason().toStdString();
    // 5 records × 16 bytes = 80 bytes.
    EXPECT_EQ(QFileInfo(QStringLiteral("SWBCGIDE.DAT")).size(), 16 * 5);
    EXPECT_EQ(QFileInfo(QStringLiteral("STATIONS.DAT")).size(), 25 * 6);
    // The first record must match the hand-built bytes; the heard flag true is written as 'T' and
    // Radio One is station 1.
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")).left(16),
              NumericRecord(0, 30, kSun | kSat, 1, 9580.2, "As", 'T'));

    auto loaded = std::make_unique<ScheduleDatabase>();
    LoadReport report;
    ASSERT_TRUE(LoadDatabaseFiles(QStringLiteral("."), *loaded, progress, report).ok());
    EXPECT_EQ(report.layout, ScheduleLayout::Numeric);
    // A file just loaded in the numeric layout counts as unchanged.
    EXPECT_FALSE(loaded->DatabaseChanged);
    // Values such as 9580.2 come back as the nearest Real48 rather than the exact double, hence
    // the tolerance.
    for (int r = 1; r <= db->RecordCount; ++r)
        EXPECT_NEAR(loaded->records.frequency[r], db->records.frequency[r], 1e-8);
    // Copies the frequencies that were read, so SameTables can compare every other field exactly.
    db->records.frequency = loaded->records.frequency;  // the values the file holds
    EXPECT_TRUE(SameTables(*db, *loaded));

    // Saving what was loaded writes the same bytes, and they load to equal tables.
    const QByteArray first = dir.read(QStringLiteral("SWBCGIDE.DAT"));
    ASSERT_TRUE(SaveDatabaseFiles(QStringLiteral("."), *loaded, progress));
    // The reals read from the file encode back to the same bytes, so a second save is
    // byte-identical.
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), first);
    auto again = std::make_unique<ScheduleDatabase>();
    ASSERT_TRUE(LoadDatabaseFiles(QStringLiteral("."), *again, progress, report).ok());
    EXPECT_TRUE(SameTables(*loaded, *again));
    EXPECT_EQ(UtilityCode(*loaded, 5), QStringLiteral("BCB "));
    // A utility record's time text is "Util" followed by its 4-character code.
    EXPECT_EQ(RecordTimeText(*loaded, 5, false), QStringLiteral("UtilBCB "));
    // The start field of a utility record places it in kUtilityGroup, not in an hour group.
    EXPECT_EQ(StartGroup(loaded->records.start[5]), kUtilityGroup);
}

TEST(ScheduleFiles, TextTimeLayoutLoadsAndSavesAsNumeric) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"),
              TextRecord("0000", "0130", kMon, 1, 9580) + TextRecord("2330", "2400", 0, 2, 11750) +
                  TextRecord("24hr", "9999", 0, 2, 6070, "Eu", 'F') +
                  TextRecord("Util", "BCB ", 0, 1, 1010, "  ", 'F'));
    dir.write(QStringLiteral("STATIONS.DAT"),
              Names({QStringLiteral("Radio Australia"), QStringLiteral("BBC")}));
    FileServices s;
    ScheduleDatabase db;
    ASSERT_EQ(ReadDB(db, s.services), ReadResult::Loaded);
    // A file in the text layout loads but is marked changed, so that the next save rewrites it in
    // the numeric layout.
    EXPECT_TRUE(db.DatabaseChanged);
    EXPECT_EQ(db.RecordCount, 4);
    EXPECT_EQ(db.records.start[1], 0);
    EXPECT_EQ(db.records.end[1], 130);
    EXPECT_EQ(db.records.start[2], 2330);
    // "24hr" reads as start 2400 and end 0, whatever its second four characters hold.
    EXPECT_EQ(db.records.start[3], 2400);
    EXPECT_EQ(db.records.end[3], 0);
    EXPECT_EQ(UtilityCode(db, 4), QStringLiteral("BCB "));
    EXPECT_EQ(db.records.frequency[2], 11750.0);
    EXPECT_EQ(db.records.heard[1], 'T');
    EXPECT_EQ(StationName(db, 2), QStringLiteral("BBC").leftJustified(25));
    EXPECT_EQ(s.progress.captions, QStringList{QStringLiteral("Loading Database")});
    // Counts are right-aligned in four places, so 4 is written as "   4".
    EXPECT_EQ(s.progress.messages,
              (QStringList{QStringLiteral("Wait....  Reading Database :    4 Records to read."),
                           QStringLiteral("Wait....  Reading Stations :    2 Records to read."),
                           QStringLiteral("Wait....  Indexing Database.")}));
    // The progress window is closed again once loading ends.
    EXPECT_FALSE(s.progress.open);

    // CMFileSave writes the numeric layout and clears DatabaseChanged.
    ASSERT_TRUE(CMFileSave(db, s.services));
    EXPECT_FALSE(db.DatabaseChanged);
    // The times "0000" and "0130" become the words 0 and 130; the target and heard flag carry
    // over.
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")).left(16),
              NumericRecord(0, 130, kMon, 1, 9580, "Af", 'T'));
    ScheduleDatabase again;
    ASSERT_EQ(ReadDB(again, s.services), ReadResult::Loaded);
    // Read back from a numeric file, the database is no longer marked changed.
    EXPECT_FALSE(again.DatabaseChanged);
    EXPECT_TRUE(SameTables(db, again));
}

TEST(ScheduleFiles, MalformedFilesAreRefusedAndTheLoadedDatabaseKept) {
    const QByteArray good = NumericRecord(0, 100, 0, 1, 9580);
    const QByteArray names = Names({QStringLiteral("Radio")});
    const struct {
        const char* what;
        std::optional<QByteArray> schedule;  // nothing: the file is missing
        std::optional<QByteArray> stations;
        const char* message;
    } cases[] = {
        {"schedule missing", std::nullopt, names, "ERROR: SWBCGIDE.DAT\rFile not found"},
        {"stations missing", good, std::nullopt, "ERROR: STATIONS.DAT\rFile not found"},
        {"schedule empty", QByteArray(), names, "SWBCGIDE.DAT is empty."},
        {"partial record", good + QByteArray(5, 'x'), names, "SWBCGIDE.DAT is damaged"},
        {"too many records", good.repeated(kMaxRecords + 1), names,
         "SWBCGIDE.DAT holds 10000 frequency records; the database has room for 9999."},
        {"partial name", good, names + "abc", "STATIONS.DAT is damaged"},
        {"too many names", good, names.repeated(kMaxStations + 1),
         "STATIONS.DAT holds 1000 station names; the database has room for 999."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir dir;
        FileServices s;
        // A database already holding one record, marked changed, is used to show that a failed
        // read leaves both its contents and its flag untouched.
        auto db = ScheduleBuilder().add(100, 200, 0, "Loaded before", 5000).build();
        db->DatabaseChanged = true;
        if (c.schedule) dir.write(QStringLiteral("SWBCGIDE.DAT"), *c.schedule);
        if (c.stations) dir.write(QStringLiteral("STATIONS.DAT"), *c.stations);
        EXPECT_EQ(ReadDB(*db, s.services), ReadResult::Failed);
        // Each fault gives exactly one error box.
        ASSERT_EQ(s.dialogs.asked().size(), 1);
        EXPECT_EQ(s.dialogs.asked()[0].kind, BoxKind::Error);
        // Only the start of each message is fixed, so the check uses startsWith.
        EXPECT_TRUE(s.dialogs.asked()[0].text.startsWith(QLatin1String(c.message)))
            << s.dialogs.asked()[0].text.toStdString();
        EXPECT_FALSE(s.progress.open);
        EXPECT_EQ(db->RecordCount, 1);
        EXPECT_EQ(StationName(*db, 1).trimmed(), QStringLiteral("Loaded before"));
        EXPECT_TRUE(db->DatabaseChanged);
    }
}

// kMaxRecords records and kMaxStations names is the most that loads, with no dialog at all.
// Station 999 names the last slot.
TEST(ScheduleFiles, FullCapacityLoads) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"),
              NumericRecord(0, 100, 0, 999, 9580).repeated(kMaxRecords));
    dir.write(QStringLiteral("STATIONS.DAT"),
              Names({QStringLiteral("Radio")}).repeated(kMaxStations));
    FileServices s;
    ScheduleDatabase db;
    ASSERT_EQ(ReadDB(db, s.services), ReadResult::Loaded);
    EXPECT_EQ(db.RecordCount, kMaxRecords);
    EXPECT_EQ(db.StationCount, kMaxStations);
    // Every record starts in hour 0, so hour 1's block begins one past the last record, at
    // kMaxRecords + 1.
    EXPECT_EQ(db.hourIndex[1], kMaxRecords + 1);
    EXPECT_TRUE(s.dialogs.asked().isEmpty());
}

// With two names, stations 0, 3 and -7 lie outside 1..2: that makes three records, the first of
// them record 2, as the expected message says.
TEST(ScheduleFiles, StationNumbersOutsideTheTableReadAsBlanks) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"),
              NumericRecord(0, 100, 0, 1, 9580) + NumericRecord(0, 100, 0, 0, 9590) +
                  NumericRecord(0, 100, 0, 3, 9600) + NumericRecord(0, 100, 0, -7, 9610));
    dir.write(QStringLiteral("STATIONS.DAT"),
              Names({QStringLiteral("Radio"), QStringLiteral("Two")}));
    const QString finding = QStringLiteral(
        "SWBCGIDE.DAT: 3 record(s) name a station that STATIONS.DAT does not hold (the first is "
        "record 2); their station names show as blanks.");
    FileServices s;
    ScheduleDatabase db;
    ASSERT_EQ(ReadDB(db, s.services), ReadResult::Loaded);
    EXPECT_EQ(StationName(db, 1).trimmed(), QStringLiteral("Radio"));
    // A station number that fits no name reads as a blank of 25 spaces, the same width as a real
    // name.
    for (int r : {2, 3, 4}) EXPECT_EQ(StationName(db, r), QString(25, QLatin1Char(' '))) << r;
    // Record 0 and record 5, past RecordCount, also give blanks rather than failing.
    EXPECT_EQ(StationName(db, 0), QString(25, QLatin1Char(' ')));
    EXPECT_EQ(StationName(db, 5), QString(25, QLatin1Char(' ')));
    // The finding is a single message box, and the load still succeeds.
    EXPECT_EQ(s.dialogs.messages(), QStringList{finding});
    EXPECT_EQ(db.records.station[4], -7);  // kept as it was, so a save writes it back unchanged
}

// Start times run 0000, 1200, 0300, 2400; only 0300, which follows 1200, is out of order, so one
// record is reported.
TEST(ScheduleFiles, RecordsOutOfOrderAreReported) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"),
              NumericRecord(0, 100, 0, 1, 9580) + NumericRecord(1200, 1300, 0, 1, 9590) +
                  NumericRecord(300, 400, 0, 1, 9600) + NumericRecord(2400, 0, 0, 1, 9610));
    dir.write(QStringLiteral("STATIONS.DAT"), Names({QStringLiteral("Radio")}));
    FileServices s;
    ScheduleDatabase db;
    ASSERT_EQ(ReadDB(db, s.services), ReadResult::Loaded);
    EXPECT_EQ(s.dialogs.messages(),
              QStringList{QStringLiteral("SWBCGIDE.DAT: 1 record(s) are out of start-time order; "
                                         "searches by time may miss them.")});
    // The index still keeps every block inside the table.
    EXPECT_EQ(db.hourIndex[3], 2);
    // Hour 13 holds no record, so it points at record 4, the 2400 record in the all-day group.
    EXPECT_EQ(db.hourIndex[13], 4);
    // Group 25 has no utility records and points one past RecordCount.
    EXPECT_EQ(db.hourIndex[25], 5);
}

TEST(ScheduleFiles, FailedSaveLeavesTheOldFilesWhole) {
    ScopedWorkDir dir;
    const QByteArray oldSchedule = NumericRecord(0, 100, 0, 1, 9580);
    dir.write(QStringLiteral("SWBCGIDE.DAT"), oldSchedule);
    // STATIONS.DAT cannot be replaced: a directory stands in its place.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("STATIONS.DAT")));
    FileServices s;
    auto db = ScheduleBuilder().add(0, 200, 0, "New", 6000).add(100, 200, 0, "Newer", 7000).build();
    db->DatabaseChanged = true;
    // The save fails, and DatabaseChanged stays set so the edits are not taken as saved.
    EXPECT_FALSE(CMFileSave(*db, s.services));
    EXPECT_TRUE(db->DatabaseChanged);
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), oldSchedule);
    ASSERT_EQ(s.dialogs.asked().size(), 1);
    EXPECT_EQ(s.dialogs.asked()[0].kind, BoxKind::Error);
    // Only regular files are listed: just the old schedule remains, and no partly written file is
    // left behind.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{QStringLiteral("SWBCGIDE.DAT")});
}

TEST(ScheduleFiles, InjectedFaultsLeaveBothOldFilesByteForByte) {
    struct Case {
        const char* name;
        // Sets up the fault on the FaultyFileOps before the save runs.
        std::function<void(test::FaultyFileOps&)> arrange;
        bool diskFull;
        // The file the error reason must name.
        const char* namedFile;
    };
    const std::vector<Case> cases = {
        {"disk full", [](test::FaultyFileOps&) {}, true, "SWBCGIDE.DAT"},
        {"read-only folder", [](test::FaultyFileOps& ops) { ops.failOpens = true; }, false,
         "SWBCGIDE.DAT"},
        {"write fails", [](test::FaultyFileOps& ops) { ops.failWrites = true; }, false,
         "SWBCGIDE.DAT"},
        {"rename of the schedule fails", [](test::FaultyFileOps& ops) { ops.failRename = 0; },
         false, "SWBCGIDE.DAT"},
        // SWBCGIDE.DAT is already replaced when STATIONS.DAT fails; it gets its old bytes back.
        {"rename of the stations fails", [](test::FaultyFileOps& ops) { ops.failRename = 1; },
         false, "STATIONS.DAT"},
    };
    const QByteArray oldSchedule = NumericRecord(0, 100, 0, 1, 9580);
    const QByteArray oldStations = QByteArray("Old Radio").leftJustified(25, ' ');
    auto db = ScheduleBuilder().add(0, 200, 0, "New", 6000).add(100, 200, 0, "Newer", 7000).build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        dir.write(QStringLiteral("SWBCGIDE.DAT"), oldSchedule);
        dir.write(QStringLiteral("STATIONS.DAT"), oldStations);
        test::FaultyFileOps ops;
        c.arrange(ops);
        NoProgress progress;
        Result saved;
        {
            std::optional<test::FileSizeLimit> limit;
            // A limit of 20 bytes is below the 32 bytes of the new two-record schedule. It lives
            // only inside this block, so it is lifted before the retry below.
            if (c.diskFull) limit.emplace(20);
            // Passing ops sends the file operations through the faulty version; the retry below
            // passes none and uses real file operations.
            saved = SaveDatabaseFiles(QStringLiteral("."), *db, progress, &ops);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(saved.reason().startsWith(QStringLiteral("ERROR: ") + c.namedFile))
            << saved.reason().toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), oldSchedule);
        EXPECT_EQ(dir.read(QStringLiteral("STATIONS.DAT")), oldStations);
        // Only the two original files remain, so no partial file is left behind by any of the
        // faults.
        EXPECT_EQ(test::FilesIn(QStringLiteral(".")),
                  (QStringList{QStringLiteral("STATIONS.DAT"), QStringLiteral("SWBCGIDE.DAT")}));
        // The program goes on: once the fault is gone, the save works.
        EXPECT_TRUE(SaveDatabaseFiles(QStringLiteral("."), *db, progress));
    }
}

TEST(ScheduleFiles, AFirstRecordThatWouldReadBackAsTextLayoutIsNotSaved) {
    // A database of utility records only, the first with a code of four digits: its numeric
    // record would begin with those digits and load back in the text layout.
    for (const char* code : {"0100", "Util", "24hr"}) {
        SCOPED_TRACE(code);
        ScopedWorkDir dir;
        const QByteArray oldSchedule = NumericRecord(0, 100, 0, 1, 9580);
        // The old file must survive the refused save unchanged.
        dir.write(QStringLiteral("SWBCGIDE.DAT"), oldSchedule);
        auto db =
            ScheduleBuilder().utility(code, "Beacon", 4000).utility("CW  ", "Ship", 500).build();
        NoProgress progress;
        const Result saved = SaveDatabaseFiles(QStringLiteral("."), *db, progress);
        EXPECT_FALSE(saved);
        // The reason names the schedule file and quotes the code that caused the refusal.
        EXPECT_TRUE(saved.reason().startsWith(QStringLiteral("ERROR: SWBCGIDE.DAT\r")));
        EXPECT_TRUE(saved.reason().contains(QLatin1String(code))) << saved.reason().toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), oldSchedule);
    }
    // Any other first record saves and loads back as it was.
    ScopedWorkDir dir;
    // The same "0100" code in the second record is fine, because only the first record decides the
    // layout.
    auto db =
        ScheduleBuilder().utility("CW  ", "Ship", 500).utility("0100", "Beacon", 4000).build();
    NoProgress progress;
    ASSERT_TRUE(SaveDatabaseFiles(QStringLiteral("."), *db, progress));
    auto loaded = std::make_unique<ScheduleDatabase>();
    LoadReport report;
    ASSERT_TRUE(LoadDatabaseFiles(QStringLiteral("."), *loaded, progress, report).ok());
    EXPECT_EQ(report.layout, ScheduleLayout::Numeric);
    // The 4-digit code survives the save and load unchanged.
    EXPECT_EQ(UtilityCode(*loaded, 2), QStringLiteral("0100"));
}

TEST(ScheduleFiles, FullDiskGivesTheUserAMessageAndKeepsTheChanges) {
    ScopedWorkDir dir;
    const QByteArray oldSchedule = NumericRecord(0, 100, 0, 1, 9580);
    dir.write(QStringLiteral("SWBCGIDE.DAT"), oldSchedule);
    FileServices s;
    auto db = ScheduleBuilder().add(0, 200, 0, "New", 6000).add(100, 200, 0, "Newer", 7000).build();
    db->DatabaseChanged = true;
    {
        // 16 bytes holds exactly one record, so the two-record save cannot complete.
        const test::FileSizeLimit diskFull(16);
        EXPECT_FALSE(CMFileSave(*db, s.services));
    }
    // The failed save keeps the edits marked as unsaved.
    EXPECT_TRUE(db->DatabaseChanged);
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), oldSchedule);
    ASSERT_EQ(s.dialogs.asked().size(), 1);
    EXPECT_EQ(s.dialogs.asked()[0].kind, BoxKind::Error);
    EXPECT_TRUE(s.dialogs.asked()[0].text.contains(QStringLiteral("SWBCGIDE.DAT")));
}

TEST(ScheduleFiles, SaveOnlyWhenChanged) {
    ScopedWorkDir dir;
    FileServices s;
    auto db = ScheduleBuilder().add(0, 100, 0, "Radio", 9580).build();
    // With DatabaseChanged false, CMFileSave returns false and writes no file.
    EXPECT_FALSE(CMFileSave(*db, s.services));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("SWBCGIDE.DAT")));
    db->DatabaseChanged = true;
    EXPECT_TRUE(CMFileSave(*db, s.services));
    EXPECT_EQ(s.progress.captions, QStringList{QStringLiteral("Saving Database")});
    // Both save steps report counts right-aligned in four places.
    EXPECT_EQ(s.progress.messages,
              (QStringList{QStringLiteral("Wait....  Saving Frequencies :    1 Records to write."),
                           QStringLiteral("Wait....  Saving Stations :    1 Records to write.")}));
}

// Writes the dump and the settings with an FD stamp relative to the dump's own stamp.
void WriteDumpAndStamp(const ScopedWorkDir& dir, int stampDelta) {
    dir.write(QStringLiteral("SKEDULE.TXT"), "0000-0100 text dump\r\n");
    // FD in ORVSET.INI is compared with this stamp; stampDelta sets it one below, equal to or one
    // above the dump's stamp.
    const qint32 stamp = FileDosStamp(QStringLiteral("./SKEDULE.TXT"));
    dir.write(QStringLiteral("ORVSET.INI"),
              QByteArray("[DATABASE]\r\nFD=") + QByteArray::number(stamp + stampDelta) + "\r\n");
}

// Only an FD older than the dump (delta -1) means the dump was edited since. In that case ReadDB
// starts the utility with "/t" and loads nothing; an equal or newer FD loads the database
// normally.
TEST(ReadDB, EditedDumpIsHandedToTheUtility) {
    const struct {
        int stampDelta;  // FD minus the stamp of SKEDULE.TXT
        bool utility;
    } cases[] = {{-1, true}, {0, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stampDelta);
        ScopedWorkDir dir;
        dir.write(QStringLiteral("SWBCGIDE.DAT"), NumericRecord(0, 100, 0, 1, 9580));
        dir.write(QStringLiteral("STATIONS.DAT"), Names({QStringLiteral("Radio")}));
        // The utility must exist in the folder for the hand-off case to start it.
        dir.write(QStringLiteral("ORVAUX.EXE"), "#!/bin/sh\n");
        WriteDumpAndStamp(dir, c.stampDelta);
        FileServices s;
        ScheduleDatabase db;
        const ReadResult result = ReadDB(db, s.services);
        if (c.utility) {
            EXPECT_EQ(result, ReadResult::HandedToUtility);
            EXPECT_EQ(db.RecordCount, 0);
            ASSERT_EQ(s.starter.started.size(), 1u);
            // The utility is started by a path relative to the working folder.
            EXPECT_EQ(s.starter.started[0].first, QStringLiteral("./ORVAUX.EXE"));
            EXPECT_EQ(s.starter.started[0].second, QStringList{QStringLiteral("/t")});
        } else {
            EXPECT_EQ(result, ReadResult::Loaded);
            EXPECT_EQ(db.RecordCount, 1);
            EXPECT_TRUE(s.starter.started.empty());
        }
    }
}

TEST(ReadDB, DumpShortcutNeedsBothFilesAndTheUtility) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"), NumericRecord(0, 100, 0, 1, 9580));
    dir.write(QStringLiteral("STATIONS.DAT"), Names({QStringLiteral("Radio")}));
    dir.write(QStringLiteral("SKEDULE.TXT"), "dump\r\n");
    {
        // No ORVSET.INI: the database loads.
        FileServices s;
        ScheduleDatabase db;
        EXPECT_EQ(ReadDB(db, s.services), ReadResult::Loaded);
    }
    WriteDumpAndStamp(dir, -1);
    FileServices s;
    ScheduleDatabase db;
    // Even when ORVAUX.EXE is missing, ReadDB reports the hand-off, shows an error and loads
    // nothing.
    EXPECT_EQ(ReadDB(db, s.services), ReadResult::HandedToUtility);
    EXPECT_EQ(s.dialogs.messages(),
              QStringList{QStringLiteral("ERROR: ORVAUX.EXE\rFile not found or other error.")});
    EXPECT_EQ(db.RecordCount, 0);
}

// The date field counts years from 1980, so 1997 gives 17, and the time field stores seconds
// halved, so 59 gives 29.
TEST(DosStamp, PacksDateAndTime) {
    // 12 Mar 1997 14:35:59: date (17 << 9 | 3 << 5 | 12), time (14 << 11 | 35 << 5 | 29).
    EXPECT_EQ(DosDateTimeStamp(QDateTime(QDate(1997, 3, 12), QTime(14, 35, 59))),
              static_cast<qint32>((((17u << 9) | (3u << 5) | 12u) << 16) |
                                  ((14u << 11) | (35u << 5) | 29u)));
    // From 2044 on the stamp's top bit is set and it compares as negative.
    EXPECT_LT(DosDateTimeStamp(QDateTime(QDate(2044, 1, 1), QTime(0, 0))), 0);
}

TEST(CMFileOpen, AsksBeforeLosingChanges) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"), NumericRecord(0, 100, 0, 1, 9580));
    dir.write(QStringLiteral("STATIONS.DAT"), Names({QStringLiteral("On disk")}));
    const QString question =
        QStringLiteral("Database has been changed.\r\rSave Database before re-opening?");

    FileServices s;
    auto db = ScheduleBuilder().add(0, 100, 0, "Edited", 9580).build();
    db->DatabaseChanged = true;
    s.dialogs.answer(Answer::Cancel);
    // Cancel leaves the edited database as it was.
    EXPECT_EQ(CMFileOpen(*db, s.services), OpenResult::Cancelled);
    EXPECT_EQ(s.dialogs.messages(), QStringList{question});
    EXPECT_EQ(StationName(*db, 1).trimmed(), QStringLiteral("Edited"));

    s.dialogs.answer(Answer::No);
    // No discards the edits and loads the files on disk.
    EXPECT_EQ(CMFileOpen(*db, s.services), OpenResult::Loaded);
    EXPECT_EQ(StationName(*db, 1).trimmed(), QStringLiteral("On disk"));

    auto edited = ScheduleBuilder().add(0, 100, 0, "Saved first", 9580).build();
    edited->DatabaseChanged = true;
    s.dialogs.answer(Answer::Yes);
    // Yes saves the edits first, so the reload reads back "Saved first" and the database is then
    // unchanged.
    EXPECT_EQ(CMFileOpen(*edited, s.services), OpenResult::Loaded);
    EXPECT_EQ(StationName(*edited, 1).trimmed(), QStringLiteral("Saved first"));
    EXPECT_FALSE(edited->DatabaseChanged);

    // Unchanged: no question.
    s.dialogs.clear();
    EXPECT_EQ(CMFileOpen(*edited, s.services), OpenResult::Loaded);
    EXPECT_TRUE(s.dialogs.asked().isEmpty());
}

// Reindex rebuilds only the hour index and does not reorder the records.
TEST(Reindex, RebuildsTheIndexUnderProgress) {
    auto db = ScheduleBuilder().add(100, 200, 0, "A", 1).add(200, 300, 0, "B", 2).build();
    db->records.start[1] = 200;  // an edit moved record 1 into hour 2
    test::RecordingProgress progress;
    Reindex(*db, progress);
    // With record 1 moved to 0200, both records are in hour 2. Hour 1 is empty and points at 1,
    // hour 2 begins at 1, and hour 3 points one past both, at 3.
    EXPECT_EQ(db->hourIndex[1], 1);
    EXPECT_EQ(db->hourIndex[2], 1);
    EXPECT_EQ(db->hourIndex[3], 3);
    EXPECT_EQ(progress.captions, QStringList{QStringLiteral("Reindexing Database")});
    EXPECT_EQ(progress.messages, QStringList{QStringLiteral("Reindexing...")});
    EXPECT_FALSE(progress.open);
}

// The caption depends only on which files exist in the current folder. A suffix appears only when
// SWBCGIDE.DAT is present: .SKD alone gives [SRC], .SRC alone gives [SKD], and both together give
// [SRC].
TEST(MainCaption, NamesTheActiveDatabaseSet) {
    const struct {
        QStringList files;
        const char* caption;
    } cases[] = {
        {{}, "Orvane"},
        {{"SWBCGIDE.DAT"}, "Orvane"},
        {{"SWBCGIDE.DAT", "SWBCGIDE.SKD"}, "Orvane - [SRC]"},
        {{"SWBCGIDE.DAT", "SWBCGIDE.SRC"}, "Orvane - [SKD]"},
        {{"SWBCGIDE.DAT", "SWBCGIDE.SRC", "SWBCGIDE.SKD"}, "Orvane - [SRC]"},
        {{"SWBCGIDE.SKD"}, "Orvane"},
    };
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        for (const QString& f : c.files) dir.write(f, "x");
        EXPECT_EQ(MainCaption(), QLatin1String(c.caption))
            << c.files.join(QLatin1Char(',')).toStdString();
    }
}

}  // namespace
}  // namespace orvane
