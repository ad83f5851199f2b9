/*
 * Tests the maintenance commands: the whole-database dump to SKEDULE.TXT with its stored stamp,
 * printing one station's schedule to a file or a paged device, handing work to the orvaux utility
 * with the right switch, choosing the newest season to import, and handing HF prediction to a
 * running tool or to the utility. The tests run inside a ScopedWorkDir, so the fixed file names
 * resolve in the current directory. Most tests build a Services that wires scripted dialogs, a
 * recording starter, ORVSET.INI settings and progress into MaintenanceServices. Results are read
 * back from files on disk, the dialog messages, the starter's recorded arguments and the settings
 * stamp.
 */
#include "database/maintenance.h"
#include "database/database_commands.h"
#include "platform/profile.h"
#include "schedule/fakes.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_fixture.h"
#include "schedule/schedule_text.h"
#include "settings/settings.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace orvane {
namespace {

using namespace test;

// The program around the maintenance commands, in the current directory.
struct Services {
    ScriptedDialogs dialogs;
    RecordingStarter starter;
    // A relative name, so the file lands in the test's working directory; settings.exists() below
    // tells whether a command wrote anything to it.
    FileProfile settings{QStringLiteral("ORVSET.INI")};
    RecordingProgress progress;
    // Built from the four members above, so it must stay declared after them, because members are
    // constructed in declaration order.
    MaintenanceServices services{dialogs, starter, settings, progress};
};

// Six records of "Radio Six" from 1700 to 1800 on the kMon and kFri days, at 5900 + i·100 kHz, so
// 5900 up to 6400. One more record, "Other" from 1800 to 1900 at 7300 kHz for Af, has its last
// argument true, which shows as the "*" mark in the dump.
std::unique_ptr<ScheduleDatabase> SixFrequencies() {
    ScheduleBuilder b;
    for (int i = 0; i < 6; ++i) b.add(1700, 1800, kMon | kFri, "Radio Six", 5900 + i * 100.0);
    return b.add(1800, 1900, 0, "Other", 7300, "Af", true).build();
}

// Printers that cannot be opened.
class NoPrinter final : public PrintDevices {
public:
    // Opens no device. Tests pass it where no printer should be reached, or to turn a print into a
    // failure.
    std::unique_ptr<QPagedPaintDevice> open(const PrintRequest&, const QString&) override {
        return nullptr;
    }
};

// The printer as a PDF file.
class PdfPrinter final : public PrintDevices {
public:
    explicit PdfPrinter(QString path) : path_(std::move(path)) {}
    // Writes a PDF at the fixed path and records each title, so a test can see that the device was
    // opened and with which title.
    std::unique_ptr<QPagedPaintDevice> open(const PrintRequest&, const QString& title) override {
        auto writer = std::make_unique<QPdfWriter>(path_);
        writer->setTitle(title);
        titles << title;
        return writer;
    }
    QStringList titles;

private:
    QString path_;
};

// The ASSERTs return only from this helper on failure; the calling test goes on, with the failure
// recorded.
void SetFileTime(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

TEST(Dump, WritesTheWholeDatabaseAndStoresTheStamp) {
    ScopedWorkDir dir;
    Services s;
    auto db = SixFrequencies();
    ASSERT_EQ(CMAllPrint(*db, s.services), PrintResult::Written);
    const QByteArray text = dir.read(QStringLiteral("SKEDULE.TXT"));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 4);      // three lines and nothing after the last CR LF
    EXPECT_EQ(lines[0].size(), 88);  // 87 characters and CR
    EXPECT_EQ(lines[1].size(), 66);  // 43 blanks and two entries
    // Six frequencies do not fit on one line. 5900 to 6200 go on the first line. The second line
    // is indented by 43 blanks and carries the remaining 6300 and 6400, both with area Eu.
    EXPECT_EQ(lines[1], QByteArray(43, ' ') + "  6300.0Eu   6400.0Eu \r") << text.constData();
    EXPECT_EQ(lines[2], "1800-1900         Other                      7300.0Af*\r");
    // The stored stamp equals the dump file's own DOS time stamp, read back through the settings.
    EXPECT_EQ(ReadDatabaseStamp(s.settings), FileDosStamp(QStringLiteral("SKEDULE.TXT")));
}

TEST(Dump, UnchangedDumpThenRestartLoadsAndTouchedDumpGoesToTheUtility) {
    ScopedWorkDir dir;
    // A script under the utility's name, so the hand-over finds a program to start; starts are
    // read back from s.starter.started.
    dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
    auto db = SixFrequencies();
    NoProgress quiet;
    ASSERT_TRUE(SaveDatabaseFiles(QStringLiteral("."), *db, quiet));
    // Backdating the database file by a minute makes the dump written next newer than it. The load
    // below then depends on the stored stamp matching the dump.
    SetFileTime(QStringLiteral("SWBCGIDE.DAT"), QDateTime::currentDateTime().addSecs(-60));
    {
        // A scope of its own: the next block opens the settings anew, as the program does after a
        // restart.
        Services s;
        ASSERT_EQ(CMAllPrint(*db, s.services), PrintResult::Written);
    }
    {
        Services s;
        DatabaseServices load{s.dialogs, s.starter, s.settings, s.progress};
        ScheduleDatabase loaded;
        EXPECT_EQ(ReadDB(loaded, load), ReadResult::Loaded);
        EXPECT_TRUE(SameTables(loaded, *db));
    }
    // Moving the dump's time forward makes it differ from the stored stamp. ReadDB then starts the
    // utility with /t instead of loading.
    SetFileTime(QStringLiteral("SKEDULE.TXT"), QDateTime::currentDateTime().addSecs(10));
    Services s;
    DatabaseServices load{s.dialogs, s.starter, s.settings, s.progress};
    ScheduleDatabase loaded;
    EXPECT_EQ(ReadDB(loaded, load), ReadResult::HandedToUtility);
    ASSERT_EQ(s.starter.started.size(), 1u);
    EXPECT_EQ(s.starter.started[0].second, QStringList{QStringLiteral("/t")});
}

TEST(Dump, OverwriteIsAskedAndNoKeepsTheFile) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SKEDULE.TXT"), "old\r\n");
    Services s;
    // The scripted No answers the overwrite question.
    s.dialogs.answer(Answer::No);
    auto db = SixFrequencies();
    EXPECT_EQ(CMAllPrint(*db, s.services), PrintResult::Declined);
    EXPECT_EQ(s.dialogs.messages(),
              QStringList{QStringLiteral("SKEDULE.TXT exists.\rOverwrite SKEDULE.TXT ?")});
    EXPECT_EQ(dir.read(QStringLiteral("SKEDULE.TXT")), "old\r\n");
    // No settings file: a declined dump stores no stamp.
    EXPECT_FALSE(s.settings.exists());
}

TEST(Dump, AFailedDumpKeepsTheOldFileAndTheStamp) {
    auto db = SixFrequencies();
    // Each fault from RewriteFaults gets a fresh directory and fresh services, and SCOPED_TRACE
    // names the fault in any failure.
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        SCOPED_TRACE(fault.name);
        ScopedWorkDir dir;
        dir.write(QStringLiteral("SKEDULE.TXT"), "old\r\n");
        Services s;
        test::FaultyFileOps ops;
        fault.arrange(ops);
        s.services.fileOps = &ops;
        PrintResult result = PrintResult::Written;
        {
            std::optional<test::FileSizeLimit> limit;
            // A disk-full fault also caps the file size. The block ends the cap before the retry
            // below runs.
            if (fault.diskFull) limit.emplace(16);
            result = CMAllPrint(*db, s.services);
        }
        EXPECT_EQ(result, PrintResult::Failed);
        ASSERT_EQ(s.dialogs.messages().size(), 2);  // the overwrite question, then the error
        EXPECT_TRUE(s.dialogs.messages()[1].startsWith(QStringLiteral("ERROR: SKEDULE.TXT\r")))
            << s.dialogs.messages()[1].toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("SKEDULE.TXT")), "old\r\n");
        // No temporary or partial file is left beside the old dump.
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList{QStringLiteral("SKEDULE.TXT")});
        EXPECT_FALSE(s.settings.exists());  // no stamp for a dump that did not happen
        // The program goes on: once the fault is gone, the dump is written.
        s.services.fileOps = nullptr;
        EXPECT_EQ(CMAllPrint(*db, s.services), PrintResult::Written);
        EXPECT_EQ(ReadDatabaseStamp(s.settings), FileDosStamp(QStringLiteral("SKEDULE.TXT")));
    }
    // The old dump vanishes after the overwrite question: the new one is written whole.
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SKEDULE.TXT"), "old\r\n");
    Services s;
    test::FaultyFileOps ops;
    // Removes the old dump between the overwrite question and the write. The new dump must still
    // come out whole: three CR LF lines.
    ops.beforeWrite = [] { QFile::remove(QStringLiteral("SKEDULE.TXT")); };
    s.services.fileOps = &ops;
    EXPECT_EQ(CMAllPrint(*db, s.services), PrintResult::Written);
    EXPECT_EQ(dir.read(QStringLiteral("SKEDULE.TXT")).count('\n'), 3);
}

TEST(Dump, SavePromptCancelEndsTheDump) {
    ScopedWorkDir dir;
    Services s;
    s.dialogs.answer(Answer::Cancel);
    auto db = SixFrequencies();
    // A changed database makes the dump ask about saving first, and Cancel there ends the whole
    // command.
    db->DatabaseChanged = true;
    EXPECT_EQ(CMAllPrint(*db, s.services), PrintResult::Declined);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("SKEDULE.TXT")));
}

TEST(StationPrint, AllStationsIntoAnotherFileLeavesTheStampAlone) {
    // An edited SKEDULE.TXT must still reach the utility after "*" was printed elsewhere.
    ScopedWorkDir dir;
    dir.write(QStringLiteral("SKEDULE.TXT"), "edited\r\n");
    Services s;
    // The file dialog answers with ALL.TXT, so "*" goes there instead of to SKEDULE.TXT.
    s.dialogs.chooseFile(dir.file(QStringLiteral("ALL.TXT")));
    NoPrinter printers;
    auto db = SixFrequencies();
    EXPECT_EQ(CMWhenPrint(*db, s.services, QStringLiteral("*"), true, printers),
              PrintResult::Written);
    // Printing "*" to another file stores no stamp, so ReadDatabaseStamp still gives 0 here.
    EXPECT_EQ(ReadDatabaseStamp(s.settings), 0);
    // Printing "*" to a file writes exactly the text ScheduleText gives for the whole database.
    EXPECT_EQ(dir.read(QStringLiteral("ALL.TXT")), ScheduleText(*db));
}

TEST(StationPrint, ToThePrinterDrawsTheStationsLines) {
    ScopedWorkDir dir;
    Services s;
    s.dialogs.print(PrintRequest{});
    PdfPrinter printer(dir.file(QStringLiteral("radio.pdf")));
    auto db = SixFrequencies();
    // The blanks around " six " are dropped for the title, and lower-case "six" still selects
    // Radio Six.
    EXPECT_EQ(CMWhenPrint(*db, s.services, QStringLiteral(" six "), false, printer),
              PrintResult::Written);
    EXPECT_EQ(printer.titles, QStringList{QStringLiteral("six")});
    // A size above 500 bytes is taken as a sign that lines were drawn, not only an empty document
    // written.
    EXPECT_GT(QFileInfo(dir.file(QStringLiteral("radio.pdf"))).size(), 500);
}

TEST(StationPrint, PagesFollowTheLinesAndStarPrintsNothing) {
    ScopedWorkDir dir;
    ScheduleBuilder b;
    // 400 stations, "Long 0" to "Long 399", with start times cycling from 1000 to 1009, all at
    // 6000 kHz.
    for (int i = 0; i < 400; ++i)
        b.add(1000 + i % 10, 1100, 0, QStringLiteral("Long %1").arg(i), 6000);
    auto db = b.build();
    QPdfWriter one(dir.file(QStringLiteral("one.pdf")));
    // PrintScheduleLines returns a page count: one for "Long 12", at least five for "long", whose
    // matches run over many pages, and none for "*".
    EXPECT_EQ(PrintScheduleLines(*db, QStringLiteral("Long 12"), one), 1);
    QPdfWriter many(dir.file(QStringLiteral("many.pdf")));
    EXPECT_GE(PrintScheduleLines(*db, QStringLiteral("long"), many), 5);
    QPdfWriter none(dir.file(QStringLiteral("none.pdf")));
    EXPECT_EQ(PrintScheduleLines(*db, QStringLiteral("*"), none), 0);
}

// A name that matches no station is said so; no dialog is opened and no file written, to a
// file or to the printer.
TEST(StationPrint, NoMatchingStationIsSaidAndNothingIsWritten) {
    // Both destinations are tried: to a file (true) and to the printer (false).
    for (const bool toFile : {true, false}) {
        SCOPED_TRACE(toFile);
        ScopedWorkDir dir;
        Services s;
        s.dialogs.chooseFile(dir.file(QStringLiteral("NONE.TXT")));
        s.dialogs.print(PrintRequest{});
        PdfPrinter printer(dir.file(QStringLiteral("none.pdf")));
        auto db = SixFrequencies();
        EXPECT_EQ(CMWhenPrint(*db, s.services, QStringLiteral(" Nowhere "), toFile, printer),
                  PrintResult::Declined);
        // Exactly one box is shown, and it is an Information box with the exact text below.
        ASSERT_EQ(s.dialogs.asked().size(), 1);
        EXPECT_EQ(s.dialogs.asked()[0].kind, BoxKind::Information);
        EXPECT_EQ(s.dialogs.asked()[0].text,
                  QStringLiteral("No station named \"Nowhere\" was found.\rNothing was printed."));
        EXPECT_TRUE(printer.titles.isEmpty());
        // Not even an empty NONE.TXT or none.pdf is created.
        EXPECT_TRUE(test::FilesIn(dir.path()).isEmpty());
    }
}

TEST(StationPrint, CancelledDialogsPrintNothing) {
    ScopedWorkDir dir;
    Services s;
    NoPrinter printers;
    auto db = SixFrequencies();
    // No file choice or print request is scripted, so both dialogs come back cancelled and the
    // command is Declined.
    EXPECT_EQ(CMWhenPrint(*db, s.services, QStringLiteral("Six"), true, printers),
              PrintResult::Declined);
    EXPECT_EQ(CMWhenPrint(*db, s.services, QStringLiteral("Six"), false, printers),
              PrintResult::Declined);
    // With a print request scripted, NoPrinter's null device makes the print Failed rather than
    // Declined.
    s.dialogs.print(PrintRequest{});
    EXPECT_EQ(CMWhenPrint(*db, s.services, QStringLiteral("Six"), false, printers),
              PrintResult::Failed);
}

TEST(HandOver, NothingToSwapNothingToImport) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
    Services s;
    auto db = SixFrequencies();
    // With no database files there is nothing to swap or import. Each command shows a message
    // instead of starting orvaux.
    EXPECT_FALSE(CMSwapDatabase(*db, s.services));
    EXPECT_FALSE(CMFileImport(*db, s.services));
    // SWBCGIDE.DAT alone still leaves nothing to swap.
    dir.write(QStringLiteral("SWBCGIDE.DAT"), "x");
    EXPECT_FALSE(CMSwapDatabase(*db, s.services));
    EXPECT_EQ(s.dialogs.messages(),
              (QStringList{QStringLiteral("Nothing to swap!"), QStringLiteral("Nothing to import!"),
                           QStringLiteral("Nothing to swap!")}));
    EXPECT_TRUE(s.starter.started.empty());
}

TEST(HandOver, UtilitySwitches) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
    dir.write(QStringLiteral("SWBCGIDE.DAT"), "x");
    dir.write(QStringLiteral("SWBCGIDE.SKD"), "x");
    dir.write(QStringLiteral("sked-a22.csv"), "x");
    dir.write(QStringLiteral("sked-b22.csv"), "x");
    Services s;
    auto db = SixFrequencies();
    // Each command starts orvaux once, with its own switch: /u for swap, /r for publish and /i for
    // import.
    EXPECT_TRUE(CMSwapDatabase(*db, s.services));
    EXPECT_TRUE(CMFilePublish(*db, s.services));
    // Answers the import confirmation with Yes.
    s.dialogs.answer(Answer::Yes);
    EXPECT_TRUE(CMFileImport(*db, s.services));
    ASSERT_EQ(s.starter.started.size(), 3u);
    EXPECT_EQ(s.starter.started[0].second, QStringList{QStringLiteral("/u")});
    EXPECT_EQ(s.starter.started[1].second, QStringList{QStringLiteral("/r")});
    EXPECT_EQ(s.starter.started[2].second, QStringList{QStringLiteral("/i")});
    // The confirmation names the newest season file (then comes the question about the edits
    // this database without a snapshot cannot keep).
    const QStringList asked = s.dialogs.messages();
    ASSERT_GE(asked.size(), 2);
    // The confirmation is the second-to-last message, and it names b22, which is newer than a22.
    EXPECT_TRUE(asked[asked.size() - 2].contains(QLatin1String("sked-b22.csv")));
    EXPECT_TRUE(asked[asked.size() - 2].startsWith(
        QLatin1String("About to import the SWBC Schedules database.\r")));
    // The update DBF comes first; No to the confirmation starts nothing.
    dir.write(QStringLiteral("SW_UPD.DBF"), "x");
    // With SW_UPD.DBF present the confirmation names it. Answering No returns false, and the start
    // count stays at 3.
    s.dialogs.answer(Answer::No);
    EXPECT_FALSE(CMFileImport(*db, s.services));
    EXPECT_TRUE(s.dialogs.messages().last().contains(QLatin1String("SW_UPD.DBF")));
    EXPECT_EQ(s.starter.started.size(), 3u);
}

// An import that cannot tell the listener's edits apart says so and asks before the database
// is replaced; one that can, or one with no database yet, asks nothing more.
TEST(HandOver, AnImportThatCannotKeepEditsAsksFirst) {
    const QString noSnapshot = QStringLiteral(
        "No snapshot of an earlier import (SWBCGIDE.IMP) is there, so edits cannot be told "
        "apart: the new season replaces the database.\r\rEvery heard mark, renamed station and "
        "other change you made to the database is lost.\rImport anyway?");
    // answer is the reply to the question about edits; asked is whether that question is expected;
    // started is whether orvaux should start.
    const struct {
        const char* name;
        bool database;
        bool snapshot;
        bool unreadableSnapshot;
        Answer answer;  // to the question about the edits
        bool asked;
        bool started;
    } cases[] = {
        {"no snapshot, import anyway", true, false, false, Answer::Yes, true, true},
        {"no snapshot, keep the database", true, false, false, Answer::No, true, false},
        {"unreadable snapshot", true, true, true, Answer::No, true, false},
        {"snapshot of the last import", true, true, false, Answer::No, false, true},
        {"no database yet", false, false, false, Answer::No, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
        dir.write(QStringLiteral("SW_UPD.DBF"), "x");
        Services s;
        auto db = SixFrequencies();
        // Real database files give the import a database whose edits could be lost.
        if (c.database) {
            NoProgress quiet;
            ASSERT_TRUE(SaveDatabaseFiles(QStringLiteral("."), *db, quiet).ok());
        }
        // The snapshot is a pair of copies, SWBCGIDE.DAT and STATIONS.DAT, under .IMP names.
        if (c.snapshot) {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral("SWBCGIDE.DAT"), QStringLiteral("SWBCGIDE.IMP")));
            ASSERT_TRUE(
                QFile::copy(QStringLiteral("STATIONS.DAT"), QStringLiteral("STATIONS.IMP")));
        }
        // Overwriting the snapshot with one byte makes it unreadable.
        if (c.unreadableSnapshot) dir.write(QStringLiteral("SWBCGIDE.IMP"), "x");
        // The answers come in order: Yes to the confirmation, then the case's answer to the edits
        // question. Where that question is not asked, the second answer goes unused.
        s.dialogs.answer(Answer::Yes);  // About to import ...
        s.dialogs.answer(c.answer);
        EXPECT_EQ(CMFileImport(*db, s.services), c.started);
        EXPECT_EQ(s.starter.started.size(), c.started ? 1u : 0u);
        const QStringList asked = s.dialogs.messages();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked[0].startsWith(QLatin1String("About to import")));
        // The edits question, when asked, is the second message and ends with "Import anyway?".
        const bool askedEdits =
            asked.size() > 1 && asked[1].endsWith(QLatin1String("Import anyway?"));
        EXPECT_EQ(askedEdits, c.asked);
        // Without a snapshot the whole text is compared. An unreadable snapshot gets its own text,
        // which is checked below by its prefix.
        if (c.asked && !c.snapshot) {
            EXPECT_EQ(asked[1], noSnapshot);
        }
        if (c.unreadableSnapshot) {
            EXPECT_TRUE(asked[1].startsWith(QLatin1String("Your edits cannot be carried over (")))
                << asked[1].toStdString();
        }
    }
}

TEST(HandOver, NewestSeasonCountsTheYearBeforeTheLetter) {
    const struct {
        QStringList names;
        QString newest;
    } cases[] = {
        {{"sked-a22.csv", "sked-b22.csv"}, "sked-b22.csv"},
        {{"sked-b22.csv", "sked-a23.csv"}, "sked-a23.csv"},
        {{"sked-a23.csv", "sked-b22.csv", "sked-a22.csv"}, "sked-a23.csv"},
        {{"eibi-sked-a22.csv", "sked-B21.csv"}, "eibi-sked-a22.csv"},
        {{}, ""},
    };
    // NewestSeason ranks by the two-digit year first, then by the letter. So b22 beats a22, a23
    // beats b22, and upper-case B21 loses to a22. A prefix before "sked-" stays in the result, and
    // an empty list gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(NewestSeason(c.names), c.newest) << c.names.join(' ').toStdString();
    // File > Import database hands the newest season over, not the last name.
    ScopedWorkDir dir;
    dir.write(QStringLiteral("sked-b22.csv"), "x");
    dir.write(QStringLiteral("sked-a23.csv"), "x");
    // FindImportSource returns a23, although b22 comes later by name.
    EXPECT_TRUE(FindImportSource(dir.path()).endsWith(QLatin1String("sked-a23.csv")));
}

TEST(HandOver, SeasonImportAsksTheTargetAreasFirst) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
    dir.write(QStringLiteral("sked-a22.csv"), "x");
    Services s;
    auto db = SixFrequencies();
    int asked = 0;
    bool choose = false;
    // Counts the target-area prompts and checks that the prompt gets the services' own settings.
    // Its return value decides whether the import goes on.
    s.services.chooseImportSelection = [&](Profile& settings) {
        ++asked;
        EXPECT_EQ(&settings, &s.services.settings);
        return choose;
    };
    // Cancelled: the utility is not started.
    s.dialogs.answer(Answer::Yes);
    // Yes to the confirmation, then false from the prompt: nothing is started.
    EXPECT_FALSE(CMFileImport(*db, s.services));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(s.starter.started.empty());
    // Chosen: the import runs with the selection written.
    choose = true;
    s.dialogs.answer(Answer::Yes);
    EXPECT_TRUE(CMFileImport(*db, s.services));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(s.starter.started.size(), 1u);
    // No to the confirmation asks nothing; an update DBF takes no target areas.
    s.dialogs.answer(Answer::No);
    // No to the confirmation returns before the prompt, so asked stays at 2.
    EXPECT_FALSE(CMFileImport(*db, s.services));
    dir.write(QStringLiteral("SW_UPD.DBF"), "x");
    s.dialogs.answer(Answer::Yes);
    // With SW_UPD.DBF present the prompt is skipped: asked stays at 2 while a second start is
    // recorded.
    EXPECT_TRUE(CMFileImport(*db, s.services));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s.starter.started.size(), 2u);
}

// A propagation tool that records what it is sent.
class FakeTool final : public PropagationTool {
public:
    // running() reports the value fixed here; each send is appended to sent.
    explicit FakeTool(bool runs) : runs_(runs) {}
    bool running() override { return runs_; }
    void send(int command, const QString& text) override { sent.emplace_back(command, text); }
    std::vector<std::pair<int, QString>> sent;

private:
    bool runs_;
};

// Each text, the shell characters and the empty string included, must reach the utility unchanged
// as one argument after /p. The empty text adds no argument.
TEST(HfPrediction, StationTextReachesTheUtilityUnchanged) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("orvaux"), "#!/bin/sh\n");
    const QString texts[] = {QStringLiteral("Radio \"X\"; rm -rf ~ $(reboot)"),
                             QStringLiteral("`id` & 'quoted' | x"), QString()};
    for (const QString& text : texts) {
        Services s;
        FakeTool tool(false);
        // A tool that is not running gets nothing sent; the utility is started instead.
        CMToolsHF(s.services, text, tool);
        ASSERT_EQ(s.starter.started.size(), 1u);
        QStringList expected{QStringLiteral("/p")};
        if (!text.isEmpty()) expected << text;
        EXPECT_EQ(s.starter.started[0].second, expected);
        EXPECT_TRUE(tool.sent.empty());
    }
}

// A running tool gets kPropagationActivate, then kPropagationStation with the first 33 characters
// of the name. No utility is started.
TEST(HfPrediction, RunningToolGetsBothCommandsWithTheStationCut) {
    ScopedWorkDir dir;
    Services s;
    FakeTool tool(true);
    const QString station = QStringLiteral("A station name that is much longer than 33");
    CMToolsHF(s.services, station, tool);
    ASSERT_EQ(tool.sent.size(), 2u);
    EXPECT_EQ(tool.sent[0].first, kPropagationActivate);
    EXPECT_EQ(tool.sent[1], std::make_pair(kPropagationStation, station.left(33)));
    EXPECT_TRUE(s.starter.started.empty());
}

}  // namespace
}  // namespace orvane
