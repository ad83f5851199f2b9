/*
 * Runs the orvaux utility as a child process in a temporary working directory and checks its exit
 * codes, its messages and the files it leaves behind. Orvaux() starts it with the given switches
 * and collects the exit code and both outputs. WriteSmallDatabase builds the starting database
 * files and SKEDULE.TXT from a small CSV in the source tree. The tests cover a rebuild from text,
 * a broken text line, a full disk, a season import with and without the listener's edits, shown
 * station text, and an unknown switch.
 */
#include "database/eibi_import.h"
#include "platform/local_channel.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_text.h"
#include "shell/command_bus.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace orvane {
namespace {

using namespace test;

// exitCode is -1 in a default result, before any run fills it.
struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits at most 20 seconds for the exit; both outputs are decoded with the local 8-bit encoding.
ProcessResult Orvaux(const QString& dir, const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral(ORVAUX_PATH), args);
    process.waitForFinished(20000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// An ASSERT in a void helper leaves only the helper; the calling test records the failure and
// carries on.
void WriteSmallDatabase(const ScopedWorkDir& dir) {
    QFile csv(SourcePath(QStringLiteral("tests/schedule/data/eibi-small.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    auto db = std::make_unique<ScheduleDatabase>();
    EibiImportSummary summary;
    ASSERT_TRUE(ImportEibi(csv.readAll(), *db, summary).ok());
    NoProgress quiet;
    ASSERT_TRUE(SaveDatabaseFiles(dir.path(), *db, quiet));
    // The text form that the /t runs below read back.
    dir.write(QStringLiteral("SKEDULE.TXT"), ScheduleText(*db));
}

// /t rebuilds the data files from SKEDULE.TXT. They must match, byte for byte, the files saved
// from the database, and a listener registered as Orvane must receive Cmd::UpdateAll.
TEST(Orvaux, RebuildGivesIdenticalFilesAndTellsTheProgram) {
    ScopedWorkDir dir;
    WriteSmallDatabase(dir);
    const QByteArray schedule = dir.read(QStringLiteral("SWBCGIDE.DAT"));
    const QByteArray stations = dir.read(QStringLiteral("STATIONS.DAT"));
    QFile::remove(dir.file(QStringLiteral("SWBCGIDE.DAT")));  // even without the old files

    // Stands in for Orvane when no real one runs for this user.
    LocalChannel program(QStringLiteral("Orvane"), {Cmd::UpdateAll});
    // A real Orvane of this user would be told to reload: leave it alone.
    if (!program.listen()) GTEST_SKIP() << "Orvane runs for this user";
    // The handler runs on this thread, so events must be processed before a number can arrive.
    std::vector<int> received;
    program.setHandler([&](int number) { received.push_back(number); });

    const ProcessResult run = Orvaux(dir.path(), {QStringLiteral("/t")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), schedule);
    EXPECT_EQ(dir.read(QStringLiteral("STATIONS.DAT")), stations);
    // The settings file starts with its [DATABASE] section and FD key, with CR LF line ends.
    EXPECT_TRUE(dir.read(QStringLiteral("ORVSET.INI")).startsWith("[DATABASE]\r\nFD="));
    // Handles events in 50 ms slices for up to 5 seconds, until a number arrives.
    const QDeadlineTimer deadline(5000);
    while (received.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, std::vector<int>{Cmd::UpdateAll});
}

TEST(Orvaux, UnreadableLineKeepsTheFiles) {
    ScopedWorkDir dir;
    WriteSmallDatabase(dir);
    const QByteArray schedule = dir.read(QStringLiteral("SWBCGIDE.DAT"));
    const QByteArray dump = dir.read(QStringLiteral("SKEDULE.TXT"));
    dir.write(QStringLiteral("SKEDULE.TXT"), dump + "9999-0000 broken\r\n");
    const QString line = QStringLiteral("Line %1:").arg(dump.count('\n') + 1);
    const ProcessResult run = Orvaux(dir.path(), {QStringLiteral("/t")});
    // The rejected text leaves the old SWBCGIDE.DAT unchanged.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(line)) << run.err.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("SWBCGIDE.DAT")), schedule);
}

// For each switch, every file the command could replace is made first; the run under the size
// limit must then exit with 1, name its first written file on standard error, and leave the
// folder's contents as they were.
TEST(Orvaux, AFullDiskChangesNoFileAndSaysWhichFailed) {
    const struct {
        const char* command;
        const char* named;  // the first file the command writes
    } cases[] = {
        {"/t", "SWBCGIDE.DAT"},
        {"/i", "SWBCGIDE.BAK"},
        {"/u", "SWBCGIDE.SRC"},
        {"/r", "SWBCGIDE.HTM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ScopedWorkDir dir;
        WriteSmallDatabase(dir);
        dir.write(QStringLiteral("SWBCGIDE.HTM"), "<html>old page</html>");
        QFile::copy(SourcePath(QStringLiteral("tests/schedule/data/eibi-small.csv")),
                    dir.file(QStringLiteral("sked-a22.csv")));
        dir.write(QStringLiteral("SWBCGIDE.SKD"), "parked schedule");
        dir.write(QStringLiteral("STATIONS.SKD"), "parked stations");
        // A snapshot of the folder, compared after the run.
        const auto before = FolderContents(dir.path());
        ProcessResult run;
        {
            // The utility inherits the limit: every file it writes finds the disk full.
            const FileSizeLimit diskFull(8);
            // The braces end the limit before the checks below.
            run = Orvaux(dir.path(), {QString::fromLatin1(c.command)});
        }
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.named))) << run.err.toStdString();
        EXPECT_EQ(FolderContents(dir.path()), before);
    }
}

// The next season over an edited database: the heard mark goes to the new season's record
// and the report says so; --no-keep imports the season clean.
TEST(Orvaux, ImportKeepsTheListenersEditsUnlessToldNotTo) {
    // Each pass imports season A, marks every record at 5910.0 as heard, saves, then imports
    // season B. Keeping edits must leave one heard record and report 1 changed; --no-keep must
    // leave none and say so.
    const QString data = QStringLiteral("tests/schedule/data/");
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        ScopedWorkDir dir;
        QFile::copy(SourcePath(data + QStringLiteral("season-a.csv")),
                    dir.file(QStringLiteral("sked-a22.csv")));
        ASSERT_EQ(Orvaux(dir.path(), {QStringLiteral("/i")}).exitCode, 0);
        NoProgress quiet;
        LoadReport load;
        auto db = std::make_unique<ScheduleDatabase>();
        ASSERT_TRUE(LoadDatabaseFiles(dir.path(), *db, quiet, load).ok());
        // Records are numbered from 1 to RecordCount inclusive.
        for (int r = 1; r <= db->RecordCount; ++r)
            if (db->records.frequency[r] == 5910.0) db->records.heard[r] = 'T';
        ASSERT_TRUE(SaveDatabaseFiles(dir.path(), *db, quiet));
        QFile::copy(SourcePath(data + QStringLiteral("season-b.csv")),
                    dir.file(QStringLiteral("sked-b22.csv")));
        QStringList args = {QStringLiteral("/i")};
        if (!keep) args << QStringLiteral("--no-keep");
        const ProcessResult run = Orvaux(dir.path(), args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String("sked-b22.csv")));
        EXPECT_EQ(run.out.contains(QLatin1String("Your edits: 1 changed")), keep)
            << run.out.toStdString();
        EXPECT_EQ(run.out.contains(QLatin1String("Imported clean (--no-keep)")), !keep);
        ASSERT_TRUE(LoadDatabaseFiles(dir.path(), *db, quiet, load).ok());
        int heard = 0;
        for (int r = 1; r <= db->RecordCount; ++r)
            if (db->records.heard[r] == 'T') ++heard;
        EXPECT_EQ(heard, keep ? 1 : 0);
    }
}

TEST(Orvaux, StationTextIsOnlyShown) {
    ScopedWorkDir dir;
    // Quotes, a semicolon, $( ) and backticks: if any of this reached a shell, a file named
    // hacked, hacked2 or h3 would appear.
    const QString station = QStringLiteral("Radio \"X\"; touch hacked $(touch hacked2) `touch h3`");
    const ProcessResult run = Orvaux(dir.path(), {QStringLiteral("/p"), station});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(station)) << run.out.toStdString();
    // The directory must still hold no files.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// An unknown switch exits with 2 and prints the usage on standard error.
TEST(Orvaux, UnknownSwitchShowsTheUsage) {
    ScopedWorkDir dir;
    const ProcessResult run = Orvaux(dir.path(), {QStringLiteral("/x")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QLatin1String("usage: orvaux")));
}

}  // namespace
}  // namespace orvane
