#include "database/season_merge.h"

#include "database/utility_commands.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_fixture.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <memory>
#include <tuple>

namespace orvane {
namespace {

using test::kMon;
using test::ScopedWorkDir;

const QString here = QStringLiteral(".");

QByteArray SeasonSourceFile(const QString& relative) {
    QFile file(test::SourcePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

QByteArray Season(const char* name) {
    return SeasonSourceFile(QStringLiteral("tests/schedule/data/") + QLatin1String(name));
}

std::unique_ptr<ScheduleDatabase> Load(const char* schedule = kScheduleFileName,
                                       const char* stations = kStationsFileName) {
    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress quiet;
    LoadReport load;
    const Result loaded = LoadDatabaseFilePair(here, schedule, stations, *db, quiet, load);
    EXPECT_TRUE(loaded.ok()) << loaded.reason().toStdString();
    return db;
}

void Save(const ScheduleDatabase& db) {
    NoProgress quiet;
    ASSERT_TRUE(SaveDatabaseFiles(here, db, quiet).ok());
}

UtilityReport Import(const QByteArray& csv, bool keep = true) {
    UtilityReport report =
        ImportSeasonFile(here, csv, QStringLiteral("sked.csv"), EibiSelection{}, keep, true);
    EXPECT_TRUE(report.ok) << report.lines.join(QLatin1Char('\n')).toStdString();
    return report;
}

// The records of a database with their station names, in one fixed order, so that two
// databases compare by content whatever their record and station numbers.
std::vector<SeasonRecord> Contents(const ScheduleDatabase& db) {
    std::vector<SeasonRecord> records;
    for (int r = 1; r <= db.RecordCount; ++r) records.push_back(SeasonRecordOf(db, r));
    std::sort(records.begin(), records.end(), [](const SeasonRecord& a, const SeasonRecord& b) {
        return std::tie(a.station, a.kHz, a.start, a.end, a.days, a.heard) <
               std::tie(b.station, b.kHz, b.start, b.end, b.days, b.heard);
    });
    return records;
}

int RecordOf(const ScheduleDatabase& db, const QString& station, double kHz) {
    for (int r = 1; r <= db.RecordCount; ++r)
        if (StationName(db, r).trimmed() == station &&
            std::abs(db.records.frequency[r] - kHz) < 1e-6)
            return r;
    return 0;
}

// Appends a record the way the listener's Insert does: the station is found or appended.
void AddRecord(ScheduleDatabase& db, int start, int end, const QString& station, double kHz,
               char heard) {
    int s = 0;
    for (int i = 1; i <= db.StationCount; ++i)
        if (StationNameText(db, i).trimmed() == station) s = i;
    if (s == 0) SetStationName(db, s = ++db.StationCount, station);
    const int n = ++db.RecordCount;
    auto& t = db.records;
    t.start[n] = static_cast<qint16>(start);
    t.end[n] = static_cast<qint16>(end);
    t.days[n] = 0;
    t.station[n] = static_cast<qint16>(s);
    t.frequency[n] = kHz;
    t.target[n] = {'E', 'u'};
    t.heard[n] = heard;
    BuildHourIndex(db);
}

void Remove(ScheduleDatabase& db, int r) {
    auto& t = db.records;
    for (int i = r; i < db.RecordCount; ++i) {
        t.start[i] = t.start[i + 1];
        t.end[i] = t.end[i + 1];
        t.days[i] = t.days[i + 1];
        t.station[i] = t.station[i + 1];
        t.frequency[i] = t.frequency[i + 1];
        t.target[i] = t.target[i + 1];
        t.heard[i] = t.heard[i + 1];
    }
    --db.RecordCount;
    BuildHourIndex(db);
}

// What the listener does to the first small season: one of every kind of edit.
void EditFirstSeason() {
    auto db = Load();
    db->records.heard[RecordOf(*db, QStringLiteral("Radio Romania"), 5910)] = 'T';
    Remove(*db, RecordOf(*db, QStringLiteral("Radio Habana Cuba"), 6000));
    db->records.days[RecordOf(*db, QStringLiteral("Vatican Radio"), 7250)] = kMon;
    const int australia = RecordOf(*db, QStringLiteral("Radio Australia"), 9580);
    SetStationName(*db, db->records.station[australia], QStringLiteral("ABC Radio Australia"));
    AddRecord(*db, 1900, 2000, QStringLiteral("Radio Exterior"), 9690, 'T');
    AddRecord(*db, 1300, 1400, QStringLiteral("Deutsche Welle"), 13650, 'T');
    Save(*db);
}

TEST(SeasonMerge, TheNextSeasonKeepsEveryEditThatFindsItsBroadcastAndListsTheRest) {
    ScopedWorkDir dir;
    Import(Season("season-a.csv"));
    EditFirstSeason();
    const UtilityReport report = Import(Season("season-b.csv"));
    const QString text = report.lines.join(QLatin1Char('\n'));

    auto db = Load();
    // The heard mark moved to the new frequency 0.05 kHz away.
    const int romania = RecordOf(*db, QStringLiteral("Radio Romania"), 5910.05);
    ASSERT_GT(romania, 0);
    EXPECT_EQ(db->records.heard[romania], 'T');
    // Still deleted though the season still has it.
    EXPECT_EQ(RecordOf(*db, QStringLiteral("Radio Habana Cuba"), 6000), 0);
    // The season's new record is there untouched; the change found no record within 0.1 kHz.
    const int vatican = RecordOf(*db, QStringLiteral("Vatican Radio"), 7255);
    ASSERT_GT(vatican, 0);
    EXPECT_EQ(db->records.days[vatican], 0);
    EXPECT_TRUE(
        text.contains(QLatin1String("changed 7250.00 kHz 0600-0700 Vatican Radio: the new "
                                    "season has no broadcast")))
        << text.toStdString();
    // The fixed name, on the new season's record.
    EXPECT_GT(RecordOf(*db, QStringLiteral("ABC Radio Australia"), 9580), 0);
    for (int s = 1; s <= db->StationCount; ++s)
        EXPECT_NE(StationNameText(*db, s).trimmed(), QLatin1String("Radio Australia"));
    // The listener's own record stays; the one the season now has is there once, with the mark.
    EXPECT_EQ(db->records.heard[RecordOf(*db, QStringLiteral("Radio Exterior"), 9690)], 'T');
    int welle = 0;
    for (int r = 1; r <= db->RecordCount; ++r)
        if (StationName(*db, r).trimmed() == QLatin1String("Deutsche Welle")) welle = r;
    ASSERT_GT(welle, 0);
    EXPECT_EQ(db->records.heard[welle], 'T');
    EXPECT_EQ(db->RecordCount, 6);
    for (int r = 2; r <= db->RecordCount; ++r)
        EXPECT_LE(StartGroup(db->records.start[r - 1]), StartGroup(db->records.start[r]));

    for (const char* line :
         {"New season: 2 records added and 1 removed",
          "Your edits: 1 changed (heard marks included) carried over, 1 of your own records kept "
          "(1 more the new season has itself), 1 deleted records kept deleted (0 more no longer in "
          "the schedule), 1 station names kept.",
          "Unplaced: 1 edits found no place"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();

    // The snapshot is the season as imported, without the edits; --no-keep gives just that.
    auto snapshot = Load(kScheduleSnapshotName, kStationsSnapshotName);
    auto clean = std::make_unique<ScheduleDatabase>();
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(Season("season-b.csv"), *clean, summary).ok());
    EXPECT_TRUE(SameTables(*snapshot, *clean));
    Import(Season("season-b.csv"), false);
    EXPECT_TRUE(SameTables(*Load(), *clean));
}

TEST(SeasonMerge, TheSameSeasonAgainChangesNothingButTheBookkeeping) {
    ScopedWorkDir dir;
    Import(Season("season-a.csv"));
    EditFirstSeason();
    const auto edited = Contents(*Load());
    const UtilityReport first = Import(Season("season-a.csv"));
    EXPECT_EQ(Contents(*Load()), edited);
    const auto merged = Load();
    const UtilityReport second = Import(Season("season-a.csv"));
    EXPECT_TRUE(SameTables(*Load(), *merged));
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_TRUE(
        first.lines.contains(QStringLiteral("New season: 0 records added and 0 removed "
                                            "since the last import (by station, "
                                            "frequency and start time).")));
}

// The listener's edits on the bundled season, which fills the database to its last record:
// heard marks, a renamed station, a deleted record and one of their own in its place.
SeasonRecord EditFullDatabase(int deleteRecord) {
    auto db = Load();
    EXPECT_EQ(db->RecordCount, kMaxRecords);
    for (int r = 1; r <= db->RecordCount; r += 500) db->records.heard[r] = 'T';
    SetStationName(*db, db->records.station[2000], QStringLiteral("Renamed by the listener"));
    const SeasonRecord deleted = SeasonRecordOf(*db, deleteRecord);
    Remove(*db, deleteRecord);
    AddRecord(*db, 1900, 2000, QStringLiteral("My own find"), 25905, 'T');
    Save(*db);
    return deleted;
}

const QString kBundled = QStringLiteral("data/eibi-sked-a22.csv");

TEST(SeasonMerge, TheBundledSeasonAgainOverAnEditedDatabaseKeepsItAsItWas) {
    ScopedWorkDir dir;
    const QByteArray season = SeasonSourceFile(kBundled);
    Import(season);
    EditFullDatabase(77);
    const auto edited = Contents(*Load());
    const UtilityReport second = Import(season);
    EXPECT_EQ(Contents(*Load()), edited);
    EXPECT_TRUE(second.lines.contains(QStringLiteral("Unplaced: none.")));
    EXPECT_TRUE(
        second.lines.join(QLatin1Char('\n')).contains(QLatin1String("1 station names kept")));
    const auto merged = Load();
    Import(season);
    EXPECT_TRUE(SameTables(*Load(), *merged));
}

// The next season no longer has the broadcast the listener deleted and fills its room with
// another: the listener's own record comes first and the season gives up an entry for it.
TEST(SeasonMerge, TheListenersOwnRecordsComeFirstInAFullDatabase) {
    ScopedWorkDir dir;
    const QByteArray season = SeasonSourceFile(kBundled);
    Import(season);
    const SeasonRecord gone = EditFullDatabase(1000);
    QByteArray next;
    const QByteArray start = QByteArray::number(gone.kHz) + ';';
    int dropped = 0;
    for (const QByteArray& line : season.split('\n')) {
        if (line.startsWith(start) && line.contains(';' + gone.station.trimmed() + ';')) {
            ++dropped;
            continue;
        }
        next += line + '\n';
    }
    ASSERT_GT(dropped, 0);

    const UtilityReport report = Import(next);
    const QString text = report.lines.join(QLatin1Char('\n'));
    const auto merged = Load();
    EXPECT_LE(merged->RecordCount, kMaxRecords);
    const int own = RecordOf(*merged, QStringLiteral("My own find"), 25905);
    ASSERT_GT(own, 0) << text.toStdString();
    EXPECT_EQ(merged->records.heard[own], 'T');
    EXPECT_TRUE(text.contains(QLatin1String("1 of your own records kept"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("(1 more no longer in the schedule)")));
    // The room it takes is the season's: the clean import left out one entry more.
    auto snapshot = Load(kScheduleSnapshotName, kStationsSnapshotName);
    EXPECT_LT(snapshot->RecordCount, kMaxRecords);
    Import(next);
    EXPECT_TRUE(SameTables(*Load(), *merged));
}

// The matching rule: same station, same start, frequencies within 0.1 kHz.
TEST(SeasonMerge, SameBroadcast) {
    SeasonRecord a;
    a.station = QByteArray("Radio One").leftJustified(kStationNameLength, ' ');
    a.kHz = 5910;
    a.start = 1700;
    a.end = 1800;
    const struct {
        const char* name;
        double kHz;
        int start;
        int end;
        const char* station;
        bool same;
    } cases[] = {
        {"identical", 5910, 1700, 1800, "Radio One", true},
        {"0.1 kHz up", 5910.1, 1700, 1800, "Radio One", true},
        {"0.1 kHz down", 5909.9, 1700, 1800, "Radio One", true},
        {"0.11 kHz away", 5910.11, 1700, 1800, "Radio One", false},
        {"other end", 5910, 1700, 1830, "Radio One", true},
        {"other start", 5910, 1730, 1800, "Radio One", false},
        {"other station", 5910, 1700, 1800, "Radio Two", false},
    };
    for (const auto& c : cases) {
        SeasonRecord b = a;
        b.kHz = c.kHz;
        b.start = static_cast<qint16>(c.start);
        b.end = static_cast<qint16>(c.end);
        b.station = QByteArray(c.station).leftJustified(kStationNameLength, ' ');
        EXPECT_EQ(a.sameBroadcast(b), c.same) << c.name;
        EXPECT_EQ(b.sameBroadcast(a), c.same) << c.name;
    }
}

// Without a snapshot nothing tells the edits apart: the season replaces the database, says so,
// and leaves the snapshot for the next time.
TEST(SeasonMerge, AnOlderDatabaseWithoutSnapshotIsReplacedAndSaysSo) {
    ScopedWorkDir dir;
    Save(*test::ScheduleBuilder().add(1700, 1800, kMon, "Radio One", 5910).build());
    const UtilityReport report = Import(Season("season-a.csv"));
    EXPECT_TRUE(report.lines.join(QLatin1Char('\n')).contains(QLatin1String("No snapshot")));
    EXPECT_EQ(Load()->RecordCount, 5);
    EXPECT_EQ(Load(kScheduleSnapshotName, kStationsSnapshotName)->RecordCount, 5);
}

}  // namespace
}  // namespace orvane
