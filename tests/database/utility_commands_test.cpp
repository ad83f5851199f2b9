/*
 * Exercises the database utility commands inside a scoped working folder. The commands rebuild the
 * binary files from the SKEDULE.TXT dump, swap the active and parked file sets, publish an HTML
 * page, and import a season CSV or a dBASE table. Each command takes the folder, and some take a
 * settings profile and optional FileOps. The fault tests pass a FaultyFileOps that makes a chosen
 * write or rename fail. They then check that the whole folder is unchanged and the report names
 * the failing file, and rerun with nullptr ops to show the command then works.
 */
#include "database/utility_commands.h"
#include "database/database_commands.h"
#include "database/dbf_table.h"
#include "database/eibi_import.h"
#include "database/maintenance.h"
#include "platform/profile.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_fixture.h"
#include "schedule/schedule_search.h"
#include "schedule/schedule_text.h"
#include "settings/settings.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane {
namespace {

using namespace test;

// Reads a fixture from the source tree. A file that cannot be opened fails the expectation and
// yields empty data.
QByteArray SourceFile(const QString& relative) {
    QFile file(SourcePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// A database with every kind of record the dump must give back exactly: hourly, 24-hour and
// utility records, a finer frequency than the text shows, all seven days against every day,
// heard marks, a station that no record uses any more and two stations of the same name.
std::unique_ptr<ScheduleDatabase> AwkwardDatabase() {
    // The import fills a local table, which is then swapped into the heap copy that is handed
    // back.
    ScheduleDatabase imported;
    EibiImportSummary summary;
    EXPECT_TRUE(ImportEibi(SourceFile(QStringLiteral("tests/schedule/data/eibi-small.csv")),
                           imported, summary)
                    .ok());
    auto db = std::make_unique<ScheduleDatabase>();
    db->swap(imported);
    // Records are numbered from 1, so n is the last record. 66.66 kHz has more decimals than the
    // text dump shows.
    const int n = db->RecordCount;
    db->records.heard[2] = 'T';
    db->records.days[3] = 0x7F;
    db->records.frequency[n] = 66.66;  // the utility group is last
    // StationCount is raised before each name is set, so both stations are added past the last
    // one, and no record refers to either.
    SetStationName(*db, ++db->StationCount, QStringLiteral("Nobody uses me"));
    SetStationName(*db, ++db->StationCount, QStringLiteral("Radio Australia"));
    return db;
}

// An ASSERT here only returns from this helper, so a failed save does not by itself stop the
// calling test.
void WriteFiles(const ScheduleDatabase& db) {
    NoProgress quiet;
    const Result saved = SaveDatabaseFiles(QStringLiteral("."), db, quiet);
    ASSERT_TRUE(saved) << saved.reason().toStdString();
}

// Rebuilding from the dump must reproduce both binary files byte for byte and report a change. It
// must also store the DOS time stamp of SKEDULE.TXT as the database stamp in the profile.
TEST(Rebuild, DumpThenRebuildGivesIdenticalFiles) {
    ScopedWorkDir dir;
    auto db = AwkwardDatabase();
    WriteFiles(*db);
    const QByteArray schedule = dir.read(QStringLiteral("SWBCGIDE.DAT"));
    const QByteArray stations = dir.read(QStringLiteral("STATIONS.DAT"));
    dir.write(QStringLiteral("SKEDULE.TXT"), ScheduleText(*db));
    FileProfile settings(QStringLiteral("ORVSET.INI"));
    const UtilityReport report = RebuildFromText(QStringLiteral("."), settings);
    ASSERT_TRUE(report.ok) << report.lines.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(report.databaseChanged);
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), schedule);
    EXPECT_EQ(dir.read(QStringLiteral("STATIONS.DAT")), stations);
    EXPECT_EQ(ReadDatabaseStamp(settings), FileDosStamp(QStringLiteral("SKEDULE.TXT")));
}

// With no DAT files in the folder, the rebuild must still write a database whose tables equal
// those of the one the text was dumped from.
TEST(Rebuild, WithoutOldFilesTheTextAloneMakesTheDatabase) {
    ScopedWorkDir dir;
    auto db = ScheduleBuilder()
                  .add(1700, 1800, kMon, "Alpha Radio", 5910, "Eu", true)
                  .add(1700, 1800, kMon, "Alpha Radio", 5920)
                  .utility("CW  ", "Beacon", 4625)
                  .build();
    dir.write(QStringLiteral("SKEDULE.TXT"), ScheduleText(*db));
    FileProfile settings(QStringLiteral("ORVSET.INI"));
    ASSERT_TRUE(RebuildFromText(QStringLiteral("."), settings).ok);
    NoProgress quiet;
    LoadReport load;
    ScheduleDatabase rebuilt;
    ASSERT_TRUE(LoadDatabaseFiles(QStringLiteral("."), rebuilt, quiet, load).ok());
    EXPECT_TRUE(SameTables(rebuilt, *db));
}

// A printed-schedule line: time, the seven day columns, the 25-character name, entries.
QByteArray Line(const char* time, const char* days, const char* name, const char* entries) {
    // Time takes 9 characters, then a space, days 7, a space, and name 25, so entries begin at
    // column 43. That is why a line of 43 blanks carries more entries for the line above.
    return QByteArray(time) + ' ' + QByteArray(days) + ' ' + QByteArray(name).leftJustified(25) +
           entries;
}

// The 0100 line sorts first, giving records 1 to 3. Its * entry counts as heard, and the
// continuation entry 6020 takes the same Saturday. The 1800 line follows as record 4, so hour 18
// indexes record 4, and the 24-hour line comes last.
TEST(Rebuild, EditedTextIsSortedIntoStartGroups) {
    const QByteArray text = Line("1800-1900", " m     ", "Late", "  7300.0Af ") + "\r\n" +
                            Line("0100-0200", "      a", "Early", "  6000.0Eu*  6010.0Eu ") +
                            "\r\n" + QByteArray(43, ' ') +
                            "  6020.0Eu\r\n" +  // an editor dropped the blank mark
                            Line("24hr-    ", "       ", "Always", "  9999.9  ") + "\r\n";
    ScheduleDatabase db;
    ScheduleTextError error;
    ASSERT_TRUE(ParseScheduleText(text, nullptr, db, error)) << error.message().toStdString();
    ASSERT_EQ(db.RecordCount, 5);
    EXPECT_EQ(db.records.start[1], 100);
    EXPECT_EQ(db.records.heard[1], 'T');
    EXPECT_EQ(db.records.frequency[3], 6020.0);
    EXPECT_EQ(db.records.days[3], kSat);
    EXPECT_EQ(db.records.start[4], 1800);
    EXPECT_EQ(db.records.days[4], kMon);
    EXPECT_EQ(db.records.start[5], kAllDayStart);
    EXPECT_EQ(db.hourIndex[18], 4);
    EXPECT_EQ(StationName(db, 4).trimmed(), QStringLiteral("Late"));
}

TEST(Rebuild, BadLineIsReportedWithItsNumberAndTheOldFilesStay) {
    const struct {
        QByteArray line;
        const char* says;
    } cases[] = {
        {"0930-1030  m      Short", "shorter"},
        {Line("930-1030 ", " m     ", "Radio", "  6000.0Eu "), "time"},
        {Line("2500-2600", " m     ", "Radio", "  6000.0Eu "), "time"},
        {Line("0930-1030", " x     ", "Radio", "  6000.0Eu "), "days"},
        {Line("0930-1030", " m     ", "", "  6000.0Eu "), "station name"},
        {Line("0930-1030", " m     ", "Radio", "  6abc.0Eu "), "frequency"},
        {Line("0930-1030", " m     ", "Radio", "  6000.0Eu?"), "heard"},
        {Line("0930-1030", " m     ", "Radio", ""), "no frequency"},
        {Line("0930-1030", " m     ", "Radio", QByteArray(22, ' ').constData()), "frequency"},
        // Frequencies the dump could not write back in its 7 characters.
        {Line("0930-1030", " m     ", "Radio", " 154000.Eu "), "frequency"},
        {Line("0930-1030", " m     ", "Radio", "    0.04Eu "), "frequency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        ScopedWorkDir dir;
        auto db = ScheduleBuilder().add(0, 100, 0, "Kept", 6000).build();
        WriteFiles(*db);
        const QByteArray schedule = dir.read(QStringLiteral("SWBCGIDE.DAT"));
        dir.write(QStringLiteral("SKEDULE.TXT"), ScheduleText(*db) + c.line + "\r\n");
        FileProfile settings(QStringLiteral("ORVSET.INI"));
        const UtilityReport report = RebuildFromText(QStringLiteral("."), settings);
        EXPECT_FALSE(report.ok);
        ASSERT_EQ(report.lines.size(), 1);
        EXPECT_TRUE(report.lines[0].startsWith(QLatin1String("SKEDULE.TXT: Line 2: ")))
            << report.lines[0].toStdString();
        EXPECT_TRUE(report.lines[0].contains(QLatin1String(c.says)))
            << report.lines[0].toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), schedule);
        EXPECT_FALSE(settings.exists());
    }
}

// After a swap, the parked set sits under the DAT names and the old active set under the SRC
// names, the SKD files are gone, and the caption shows SKD. A second swap restores the first
// layout, leaving four files.
TEST(Swap, ParkedSetBecomesActiveAndBackAgain) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"), "active schedule");
    dir.write(QStringLiteral("STATIONS.DAT"), "active stations");
    dir.write(QStringLiteral("SWBCGIDE.SKD"), "parked schedule");
    dir.write(QStringLiteral("STATIONS.SKD"), "parked stations");
    EXPECT_EQ(MainCaption(), QStringLiteral("Orvane - [SRC]"));
    UtilityReport report = SwapDatabaseSets(QStringLiteral("."));
    ASSERT_TRUE(report.ok) << report.lines.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), "parked schedule");
    EXPECT_EQ(dir.read(QStringLiteral("STATIONS.DAT")), "parked stations");
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.SRC")), "active schedule");
    EXPECT_EQ(dir.read(QStringLiteral("STATIONS.SRC")), "active stations");
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("SWBCGIDE.SKD")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("STATIONS.SKD")));
    EXPECT_EQ(MainCaption(), QStringLiteral("Orvane - [SKD]"));
    ASSERT_TRUE(SwapDatabaseSets(QStringLiteral(".")).ok);
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), "active schedule");
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.SKD")), "parked schedule");
    EXPECT_EQ(QDir().entryList(QDir::Files).size(), 4);
}

// With no parked set, or with both an SKD and an SRC file present, the swap is refused and the
// active file stays as it was.
TEST(Swap, RefusedWithoutAClearParkedSet) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SWBCGIDE.DAT"), "active");
    EXPECT_FALSE(SwapDatabaseSets(QStringLiteral(".")).ok);
    dir.write(QStringLiteral("SWBCGIDE.SKD"), "parked");
    dir.write(QStringLiteral("SWBCGIDE.SRC"), "other");
    EXPECT_FALSE(SwapDatabaseSets(QStringLiteral(".")).ok);
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), "active");
}

// The page must hold one table row per record, escape HTML characters in names, show the days
// column and frequencies to one decimal, and load nothing through src.
TEST(Publish, OnePageWithEveryRecordAndEscapedNames) {
    ScopedWorkDir dir;
    auto db = ScheduleBuilder()
                  .add(1700, 1800, kMon, "Radio <b>&\"Co\"", 5910)
                  .allDay("All Day", 6070)
                  .build();
    WriteFiles(*db);
    const UtilityReport report = PublishSchedule(QStringLiteral("."));
    ASSERT_TRUE(report.ok);
    const QByteArray html = dir.read(QString::fromLatin1(kPublishFileName));
    EXPECT_EQ(html.count("<tr><td>"), 2);
    EXPECT_TRUE(html.contains("Radio &lt;b&gt;&amp;&quot;Co&quot;"));
    EXPECT_TRUE(html.contains("<td>1700-1800</td><td> m     </td>"));
    EXPECT_TRUE(html.contains("<td class=\"f\">5910.0</td>"));
    EXPECT_FALSE(html.contains("src="));  // nothing loaded from elsewhere
}

// The season CSV is found in the folder without being named. The replaced DAT files must be kept
// under the BAK names, and the report must name the file imported.
TEST(Import, SeasonFileWithSelectionReplacesTheDatabase) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("sked-a22.csv"),
              SourceFile(QStringLiteral("tests/schedule/data/eibi-small.csv")));
    dir.write(QStringLiteral("SWBCGIDE.DAT"), "old schedule");
    dir.write(QStringLiteral("STATIONS.DAT"), "old stations");
    EibiSelection selection;
    selection.targets << QStringLiteral("Am");
    const UtilityReport report = ImportUpdate(QStringLiteral("."), selection);
    ASSERT_TRUE(report.ok) << report.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.lines.join(QLatin1Char('\n')).contains(QLatin1String("sked-a22.csv")));
    NoProgress quiet;
    LoadReport load;
    ScheduleDatabase db;
    ASSERT_TRUE(LoadDatabaseFiles(QStringLiteral("."), db, quiet, load).ok());
    for (int r = 1; r <= db.RecordCount; ++r)
        EXPECT_EQ(db.records.target[r][1], 'A') << r;  // NA, CA: the American targets only
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.BAK")), "old schedule");
    EXPECT_EQ(dir.read(QStringLiteral("STATIONS.BAK")), "old stations");
}

// One command of the utility on a folder that holds what every command needs: a database, its
// dump, an older published page, an update file, old backups and a parked set.
struct UtilityCase {
    const char* name;
    // Runs the command. Passing nullptr for ops runs it with no injected faults, as the reruns
    // below do.
    std::function<UtilityReport(FileOps*, Profile&)> run;
    const char* firstFile;  // the file a failing write or full disk names
    const char* lastFile;   // the file renamed last
    // RewriteFaults takes this index so that the command's last rename can be made to fail.
    int lastRename;         // its index among the renames
};

// The DAT files come from a one-record database while SKEDULE.TXT holds the awkward dump, so a
// rebuild really changes the folder. The BAK and SKD files give import and swap old files to move
// aside.
void WriteEveryInput(const ScopedWorkDir& dir) {
    auto db = ScheduleBuilder().add(1700, 1800, kMon, "Radio One", 5910).build();
    WriteFiles(*db);
    dir.write(QStringLiteral("SKEDULE.TXT"), ScheduleText(*AwkwardDatabase()));
    dir.write(QString::fromLatin1(kPublishFileName), "<html>old page</html>");
    dir.write(QStringLiteral("sked-a22.csv"),
              SourceFile(QStringLiteral("tests/schedule/data/eibi-small.csv")));
    dir.write(QStringLiteral("SWBCGIDE.BAK"), "older schedule");
    dir.write(QStringLiteral("STATIONS.BAK"), "older stations");
    dir.write(QStringLiteral("SWBCGIDE.SKD"), "parked schedule");
    dir.write(QStringLiteral("STATIONS.SKD"), "parked stations");
}

// The lambdas capture nothing, so the folder name they use must be static. The table is built once
// and shared by both fault tests.
const std::vector<UtilityCase>& UtilityCases() {
    static const QString here = QStringLiteral(".");
    static const std::vector<UtilityCase> cases = {
        {"rebuild", [](FileOps* ops, Profile& ini) { return RebuildFromText(here, ini, ops); },
         "SWBCGIDE.DAT", "STATIONS.DAT", 1},
        // The backups and the snapshot are renamed first, then the new set.
        {"import", [](FileOps* ops, Profile&) { return ImportUpdate(here, EibiSelection{}, ops); },
         "SWBCGIDE.BAK", "STATIONS.DAT", 5},
        // The active set under the parked names first, then the parked set over it.
        {"swap", [](FileOps* ops, Profile&) { return SwapDatabaseSets(here, ops); }, "SWBCGIDE.SRC",
         "STATIONS.DAT", 3},
        {"publish", [](FileOps* ops, Profile&) { return PublishSchedule(here, ops); },
         kPublishFileName, kPublishFileName, 0},
    };
    return cases;
}

// For every command and every fault from RewriteFaults, the failed run must leave the folder
// byte-identical and report no change. It must also name the failing file and write nothing to the
// settings.
TEST(UtilityFaults, AFailedCommandChangesNoFileAndNamesTheOneThatFailed) {
    for (const UtilityCase& command : UtilityCases()) {
        // The last rename fails: every file renamed before it must be put back.
        for (const test::InjectedFault& fault : test::RewriteFaults(command.lastRename)) {
            SCOPED_TRACE(std::string(command.name) + ", " + fault.name);
            ScopedWorkDir dir;
            WriteEveryInput(dir);
            const auto before = test::FolderContents(dir.path());
            MemoryProfile settings;
            test::FaultyFileOps ops;
            fault.arrange(ops);
            UtilityReport report;
            {
                // The disk-full limit lives only in this block, so the rerun below writes with no
                // size limit.
                std::optional<test::FileSizeLimit> limit;
                if (fault.diskFull) limit.emplace(8);
                report = command.run(&ops, settings);
            }
            EXPECT_FALSE(report.ok);
            EXPECT_FALSE(report.databaseChanged);
            // A failed rename must be reported against the file renamed last; any other fault
            // against the first file the command writes.
            const QString named =
                QString::fromLatin1(ops.failRename >= 0 ? command.lastFile : command.firstFile);
            const QString lines = report.lines.join(QLatin1Char('\n'));
            EXPECT_TRUE(lines.contains(named)) << lines.toStdString();
            EXPECT_FALSE(lines.contains(QLatin1String("put back"))) << lines.toStdString();
            EXPECT_EQ(test::FolderContents(dir.path()), before);
            EXPECT_FALSE(settings.exists());  // no stamp for a rebuild that did not happen
            // The command works once the fault is gone.
            EXPECT_TRUE(command.run(nullptr, settings).ok);
            EXPECT_NE(test::FolderContents(dir.path()), before);
        }
    }
}

// For each command, the file renamed last is deleted just before a write. The command must still
// succeed and leave the same folder as a clean run.
TEST(UtilityFaults, ATargetThatVanishesBeforeTheWriteIsWrittenWhole) {
    for (const UtilityCase& command : UtilityCases()) {
        SCOPED_TRACE(command.name);
        // What the command writes when nothing goes wrong.
        QMap<QString, QByteArray> good;
        {
            ScopedWorkDir dir;
            WriteEveryInput(dir);
            MemoryProfile settings;
            ASSERT_TRUE(command.run(nullptr, settings).ok);
            good = test::FolderContents(dir.path());
        }
        ScopedWorkDir dir;
        WriteEveryInput(dir);
        MemoryProfile settings;
        test::FaultyFileOps ops;
        bool gone = false;
        // gone stops the hook after the first successful removal, so later writes run undisturbed.
        ops.beforeWrite = [&] {
            if (!gone) gone = QFile::remove(QString::fromLatin1(command.lastFile));
        };
        const UtilityReport report = command.run(&ops, settings);
        EXPECT_TRUE(report.ok) << report.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(gone);
        EXPECT_EQ(test::FolderContents(dir.path()), good);
    }
}

// In an empty folder the import fails and creates no backups or other files.
TEST(Import, NothingToImportLeavesTheFiles) {
    ScopedWorkDir dir;
    const UtilityReport report = ImportUpdate(QStringLiteral("."), EibiSelection{});
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(QDir().entryList(QDir::Files).isEmpty());
}

// A dBASE III table with the given character columns and rows.
QByteArray Dbf(const std::vector<std::pair<QByteArray, int>>& columns,
               const std::vector<std::vector<QByteArray>>& rows, bool deleteFirst = false) {
    // Each record starts with a one-byte deletion flag, so its length is 1 plus the column widths.
    int recordLength = 1;
    for (const auto& c : columns) recordLength += c.second;
    // The header is 32 bytes, plus 32 for each column descriptor, plus one 0x0D terminator.
    const int headerLength = 32 + 32 * static_cast<int>(columns.size()) + 1;
    QByteArray b(32, '\0');
    b[0] = 3;
    // The row count and record length each take a single byte here, so a table built by this
    // helper must keep both under 256.
    b[4] = static_cast<char>(rows.size());
    b[8] = static_cast<char>(headerLength & 0xFF);
    b[9] = static_cast<char>(headerLength >> 8);
    b[10] = static_cast<char>(recordLength);
    for (const auto& c : columns) {
        QByteArray d(32, '\0');
        // Each descriptor holds the column name from byte 0, type C at byte 11 and the width at
        // byte 16.
        d.replace(0, c.first.size(), c.first);
        d[11] = 'C';
        d[16] = static_cast<char>(c.second);
        b += d;
    }
    b += '\x0D';
    for (size_t r = 0; r < rows.size(); ++r) {
        // A * flag marks the first row deleted. Every cell is padded or cut to its column width.
        b += (deleteFirst && r == 0) ? '*' : ' ';
        for (size_t i = 0; i < columns.size(); ++i)
            b += rows[r][i].leftJustified(columns[i].second, ' ', true);
    }
    return b;
}

// The one live row, 1700-1900, is expected to give two records, the second at 1800-1900. A table
// cut short, one without the needed columns, and bytes that are no table at all must each fail.
TEST(Import, DbfTableIsReadByColumnNames) {
    const QByteArray dbf = Dbf(
        {{"FREQ", 8}, {"START", 4}, {"END", 4}, {"STATION", 25}, {"TARGET", 3}},
        {{"9999", "0000", "0100", "Deleted", "Eu"}, {"6000", "1700", "1900", "Radio Dbf", "Eu"}},
        true);
    QByteArray csv;
    const Result read = DbfToEibiCsv(dbf, csv);
    ASSERT_TRUE(read.ok()) << read.reason().toStdString();
    ScheduleDatabase db;
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(csv, db, summary).ok());
    ASSERT_EQ(db.RecordCount, 2);
    EXPECT_EQ(RecordTimeText(db, 2, true), QStringLiteral("1800-1900"));
    EXPECT_EQ(StationName(db, 1).trimmed(), QStringLiteral("Radio Dbf"));

    EXPECT_FALSE(DbfToEibiCsv(dbf.left(dbf.size() - 10), csv).ok());  // cut short
    EXPECT_FALSE(DbfToEibiCsv(Dbf({{"NOTES", 8}}, {{"x"}}), csv).ok());
    EXPECT_FALSE(DbfToEibiCsv("not a table", csv).ok());
}

}  // namespace
}  // namespace orvane
