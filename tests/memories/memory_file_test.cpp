/*
 * Tests reading and writing memory files: the text of a saved file, byte-exact round trips, how
 * lines are placed or skipped on load, refusal of files of another kind, and the window title.
 * MemoryFiles commands run through FilesFixture with scripted dialogs and scratch directories.
 * Injected file faults check that a failed save leaves the old file on disk and the unsaved
 * changes in the table, and that a later save with real file operations still succeeds.
 */
#include "memories/memory_file.h"
#include "memories/memory_files.h"
#include "platform/profile.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace orvane {
namespace {

using test::ScopedWorkDir;

// The R8 lines carry two channel digits and the R8A lines three, which is how a loaded line's
// channel field is told apart.
const QByteArray kR8Ch05 = "*05 202<:   9.58000*MHz";
const QByteArray kR8Ch17 = "*17 202<:  15.34500*MHz\tBBC";
const QByteArray kR8ACh003 = "*003 202<:   9580.00*KHz\tBBC WS";
const QByteArray kR8ACh439 = "*439 202<: 145.00000*MHz";

// A table and its file commands on a scratch settings file.
struct FilesFixture {
    // Only the radio model is set in settings; files is declared last so every member it is given
    // already exists.
    explicit FilesFixture(ReceiverModel radio = ReceiverModel::R8) { settings.radio = radio; }
    MemoryTable table;
    Settings settings;
    MemoryProfile ini;
    ScriptedDialogs dialogs;
    NoMemoryList list;
    MemoryFiles files{table, settings, ini, dialogs, list};
};

// The comment line comes first, then programmed entries in channel order (5 before 17 even though
// 17 was set first), each ending in CRLF. Channels at or beyond the given count are left out, and
// an empty table still writes ";\r\n".
TEST(MemoryFile, SaveWritesTheCommentLineAndTheProgrammedChannelsOnly) {
    MemoryTable table;
    table.comment = QStringLiteral("Summer list");
    table.setEntry(17, kR8Ch17);
    table.setEntry(5, kR8Ch05);
    EXPECT_EQ(MemoryFileText(table, 100), ";Summer list\r\n" + kR8Ch05 + "\r\n" + kR8Ch17 + "\r\n");
    // Channels beyond the model's count are not written.
    table.setEntry(150, kR8ACh003);
    EXPECT_EQ(MemoryFileText(table, 100).count("\r\n"), 3);
    EXPECT_EQ(MemoryFileText(MemoryTable{}, 100), QByteArray(";\r\n"));
}

// Comment bytes above 0x7F must come back unchanged, as must the R8 and R8A layouts.
TEST(MemoryFile, RoundTripsR8AndR8AFilesByteForByte) {
    ScopedWorkDir dir;
    const struct {
        int channels;
        QByteArray text;
    } cases[] = {
        {100, ";My R8 \xe9t\xe9\r\n" + kR8Ch05 + "\r\n" + kR8Ch17 + "\r\n"},
        {440, ";\r\n" + kR8ACh003 + "\r\n" + kR8ACh439 + "\r\n"},
    };
    for (const auto& c : cases) {
        dir.write(QStringLiteral("IN.MEM"), c.text);
        MemoryTable table;
        ASSERT_TRUE(ReadMemoryFile(dir.file(QStringLiteral("IN.MEM")), table).loaded);
        FileOps ops;
        ASSERT_TRUE(
            WriteMemoryFile(dir.file(QStringLiteral("OUT.MEM")), table, c.channels, ops).ok());
        EXPECT_EQ(dir.read(QStringLiteral("OUT.MEM")), c.text);
    }
}

// Bare LF line ends are read, and a later comment line replaces an earlier one. Loading clears
// entries the file does not set. A 300-byte line with no numeric channel field is stored at
// channel 0, cut to 89 bytes, and is not reported as skipped.
TEST(MemoryFile, ReadKeepsTheLastCommentAndStoresLinesByTheirChannelField) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("A.MEM"),
              ";first\n" + kR8ACh003 + "\n;second\r\n" + kR8Ch05 + "\r\n" + QByteArray(300, 'x'));
    MemoryTable table;
    table.setEntry(7, "*07 stale");
    const MemoryLoadResult r = ReadMemoryFile(dir.file(QStringLiteral("A.MEM")), table);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(table.comment, QStringLiteral("second"));
    EXPECT_EQ(table.entry(3), kR8ACh003);  // column 4 not blank: three channel digits
    EXPECT_EQ(table.entry(5), kR8Ch05);
    EXPECT_EQ(table.entry(7), " ");  // cleared by the load
    // A line that is not a number in its channel field goes to channel 0, cut to 89.
    EXPECT_EQ(table.entry(0), QByteArray(89, 'x'));
    EXPECT_TRUE(r.skipped.isEmpty());
}

TEST(MemoryFile, LinesOutsideTheTableOrTooShortAreSkippedAndListed) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("B.MEM"),
              ";c\r\n*999 2010>   9580.00*KHz\r\n\r\n*1\r\n" + kR8Ch05 + "\r\n");
    MemoryTable table;
    const MemoryLoadResult r = ReadMemoryFile(dir.file(QStringLiteral("B.MEM")), table);
    ASSERT_TRUE(r.loaded);
    ASSERT_EQ(r.skipped.size(), 3);
    EXPECT_EQ(r.skipped[0].lineNumber, 2);
    EXPECT_EQ(r.skipped[0].channel, 999);
    EXPECT_EQ(r.skipped[1].lineNumber, 3);
    EXPECT_EQ(r.skipped[1].channel, -1);
    EXPECT_EQ(r.skipped[2].lineNumber, 4);
    EXPECT_EQ(table.entry(5), kR8Ch05);
    const QString text = SkippedLinesText(dir.file(QStringLiteral("B.MEM")), r.skipped);
    EXPECT_TRUE(text.contains(QStringLiteral("B.MEM")));
    EXPECT_TRUE(text.contains(QStringLiteral("line 2: channel 999")));
    EXPECT_TRUE(text.contains(QStringLiteral("line 3: too short")));
    EXPECT_TRUE(text.contains(QStringLiteral("line 4: too short")));
}

// Refused files leave the table as it was and give a message that starts with the file's base
// name. Empty, blank and comment-only files are accepted, and so is a file with one unreadable
// line among valid ones.
TEST(MemoryFile, AFileOfAnotherKindIsRefusedAndLeavesTheTable) {
    // Bytes no memory file holds (a sound file's start, a log line, binary noise) against an
    // empty file and a file of one comment, which are memory files.
    QByteArray noise;
    for (int i = 0; i < 100; ++i)
        noise += char(0x80 + (i * 73 + 11) % 0x80);  // high bytes: no line breaks or marks
    const struct {
        QByteArray text;
        bool refused;
    } cases[] = {
        {noise, true},
        {"fLaC\0\0\0\x22\x10\x00", true},
        {"2024-05-01,2200,9580,BBC\r\n", true},
        {"", false},
        {"\r\n", false},
        {";only a comment", false},
        {"garbage\r\n" + kR8Ch05 + "\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toHex().toStdString());
        ScopedWorkDir dir;
        dir.write(QStringLiteral("X.MEM"), c.text);
        MemoryTable table;
        table.setEntry(5, kR8Ch05);
        const MemoryLoadResult r = ReadMemoryFile(dir.file(QStringLiteral("X.MEM")), table);
        EXPECT_EQ(r.loaded, !c.refused);
        EXPECT_EQ(!r.refused.isEmpty(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(r.refused.startsWith(QStringLiteral("X.MEM is not a memory file")));
            EXPECT_EQ(table.entry(5), kR8Ch05);
        }
    }
}

// The base name is shown, or "<Untitled>" without one. A "*" follows when the table has changed,
// and " - comment" is added only when the comment is not empty.
TEST(MemoryFile, TitleRule) {
    MemoryTable table;
    EXPECT_EQ(MemTitle(table), QStringLiteral("Memories - [<Untitled>]"));
    table.fileName = QStringLiteral("/home/me/radio/BANDS.MEM");
    table.changed = true;
    table.comment = QStringLiteral("Summer list");
    EXPECT_EQ(MemTitle(table), QStringLiteral("Memories - [BANDS.MEM]* - Summer list"));
    table.changed = false;
    table.comment.clear();
    EXPECT_EQ(MemTitle(table), QStringLiteral("Memories - [BANDS.MEM]"));
}

// Setting an entry alone does not make MemorySave write. Save As writes regardless, adopts the new
// name, copies it to settings.memFile and clears the changed flag.
TEST(MemoryFiles, SaveWritesOnlyWhenChangedAndSaveAsAlways) {
    ScopedWorkDir dir;
    FilesFixture f;
    f.table.fileName = dir.file(QStringLiteral("X.MEM"));
    f.table.setEntry(5, kR8Ch05);
    EXPECT_FALSE(f.files.MemorySave());
    EXPECT_FALSE(QFile::exists(f.table.fileName));

    f.dialogs.chooseFile(dir.file(QStringLiteral("Y.MEM")));
    f.files.CMMemorySaveAs();
    EXPECT_EQ(dir.read(QStringLiteral("Y.MEM")), ";\r\n" + kR8Ch05 + "\r\n");
    EXPECT_EQ(f.table.fileName, dir.file(QStringLiteral("Y.MEM")));
    EXPECT_EQ(f.settings.memFile, f.table.fileName);
    EXPECT_FALSE(f.table.changed);
    // Opening or saving does not write MEMFILE.
    EXPECT_FALSE(f.ini.exists());
}

// After declining to save, New leaves an empty untitled table. Saving it then asks for a file
// name, and with none chosen the save fails and the changes stay marked.
TEST(MemoryFiles, NewGivesAnUntitledTableAndSaveThenAsksForAName) {
    ScopedWorkDir dir;
    FilesFixture f;
    f.table.fileName = dir.file(QStringLiteral("OLD.MEM"));
    f.table.setEntry(5, kR8Ch05);
    f.table.changed = true;
    f.dialogs.answer(Answer::No);  // do not save the changes
    f.files.CMMemoryNew();
    EXPECT_EQ(MemTitle(f.table), QStringLiteral("Memories - [<Untitled>]"));
    EXPECT_FALSE(f.table.programmed(5));

    f.table.changed = true;
    EXPECT_FALSE(f.files.MemorySave());  // the name dialog was cancelled
    ASSERT_FALSE(f.dialogs.asked().isEmpty());
    EXPECT_EQ(f.dialogs.asked().last().what, ScriptedDialogs::Asked::What::File);
    EXPECT_TRUE(f.table.changed);
}

// A file that cannot be opened gives an error naming it and keeps both the table and its old file
// name.
TEST(MemoryFiles, AFileThatCannotBeReadIsReportedAndLeavesTheTable) {
    ScopedWorkDir dir;
    FilesFixture f;
    f.table.fileName = dir.file(QStringLiteral("KEEP.MEM"));
    f.table.setEntry(5, kR8Ch05);
    f.dialogs.chooseFile(dir.file(QStringLiteral("GONE.MEM")));
    EXPECT_FALSE(f.files.MemoryOpen(true));
    EXPECT_EQ(f.table.entry(5), kR8Ch05);
    EXPECT_EQ(f.table.fileName, dir.file(QStringLiteral("KEEP.MEM")));
    ASSERT_FALSE(f.dialogs.messages().isEmpty());
    EXPECT_TRUE(f.dialogs.messages().last().startsWith(QStringLiteral("ERROR: GONE.MEM")));
}

// Exactly one message is shown: the refusal, with no second read error after it.
TEST(MemoryFiles, OpeningAFileOfAnotherKindSaysSoAndKeepsTheMemories) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("NOISE.MEM"), QByteArray(100, '\x9c'));
    FilesFixture f;
    f.table.fileName = dir.file(QStringLiteral("KEEP.MEM"));
    f.table.setEntry(5, kR8Ch05);
    f.dialogs.chooseFile(dir.file(QStringLiteral("NOISE.MEM")));
    EXPECT_FALSE(f.files.MemoryOpen(true));
    EXPECT_EQ(f.table.entry(5), kR8Ch05);
    EXPECT_EQ(f.table.fileName, dir.file(QStringLiteral("KEEP.MEM")));
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(
        f.dialogs.messages().last().contains(QStringLiteral("NOISE.MEM is not a memory file")));
}

// Saving into a missing folder fails with one error and keeps the changes. A Save As that fails
// keeps the old name and adds a second message.
TEST(MemoryFiles, AFailedSaveIsReportedAndKeepsTheChanges) {
    ScopedWorkDir dir;
    FilesFixture f;
    f.table.fileName = dir.file(QStringLiteral("gone/OLD.MEM"));
    f.table.setEntry(5, kR8Ch05);
    f.table.changed = true;
    EXPECT_FALSE(f.files.MemorySave());
    EXPECT_TRUE(f.table.changed);
    EXPECT_EQ(f.table.entry(5), kR8Ch05);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages().last().startsWith(QStringLiteral("ERROR: OLD.MEM")));

    // Save as into a folder that is not there: the table keeps its old name.
    f.table.fileName = dir.file(QStringLiteral("OLD.MEM"));
    f.dialogs.chooseFile(dir.file(QStringLiteral("gone/NEW.MEM")));
    f.files.CMMemorySaveAs();
    EXPECT_EQ(f.table.fileName, dir.file(QStringLiteral("OLD.MEM")));
    EXPECT_EQ(f.dialogs.messages().size(), 2);
}

// Every rewrite fault, plus the folder disappearing just before the write, must end the same way.
// The save fails with exactly one error naming the file, the table keeps its change, and while the
// folder still exists the old file is intact with no stray files beside it.
TEST(MemoryFiles, InjectedFaultsKeepTheOldFileAndTheChanges) {
    const QByteArray old = ";old\r\n" + kR8Ch05 + "\r\n";
    std::vector<test::InjectedFault> faults = test::RewriteFaults();
    // The folder vanishes between the look at the file and the write.
    faults.push_back({"folder vanishes", [](test::FaultyFileOps& ops) {
                          ops.beforeWrite = [] { QDir(QStringLiteral("sub")).removeRecursively(); };
                      }});
    for (const test::InjectedFault& c : faults) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
        dir.write(QStringLiteral("sub/KEEP.MEM"), old);
        FilesFixture f;
        test::FaultyFileOps ops;
        c.arrange(ops);
        f.files.setFileOps(ops);
        f.table.fileName = dir.file(QStringLiteral("sub/KEEP.MEM"));
        ASSERT_TRUE(ReadMemoryFile(f.table.fileName, f.table).loaded);
        f.table.setEntry(17, kR8Ch17);
        f.table.changed = true;
        {
            std::optional<test::FileSizeLimit> limit;
            // The size limit lives only inside this block, so it is gone before the retry below.
            if (c.diskFull) limit.emplace(8);
            EXPECT_FALSE(f.files.MemorySave());
        }
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.dialogs.messages()[0].startsWith(QStringLiteral("ERROR: KEEP.MEM\r")))
            << f.dialogs.messages()[0].toStdString();
        EXPECT_TRUE(f.table.changed);
        EXPECT_EQ(f.table.entry(17), kR8Ch17);
        if (QDir(QStringLiteral("sub")).exists()) {
            EXPECT_EQ(dir.read(QStringLiteral("sub/KEEP.MEM")), old);
            EXPECT_EQ(test::FilesIn(QStringLiteral("sub")),
                      QStringList{QStringLiteral("KEEP.MEM")});
        }
        // Once the fault is gone, the changes are still there to save.
        QDir().mkpath(QStringLiteral("sub"));
        FileOps real;
        f.files.setFileOps(real);
        EXPECT_TRUE(f.files.MemorySave());
        EXPECT_EQ(dir.read(QStringLiteral("sub/KEEP.MEM")), old + kR8Ch17 + "\r\n");
    }
}

// OpenLastFile loads settings.memFile without asking anything and leaves the table unchanged. A
// missing last file leaves an untitled table and one message.
TEST(MemoryFiles, TheLastFileReopensAtStartAndAMissingOneIsReported) {
    ScopedWorkDir dir;
    dir.write(QStringLiteral("LAST.MEM"), ";kept\r\n" + kR8Ch05 + "\r\n");
    FilesFixture f;
    f.settings.memFile = dir.file(QStringLiteral("LAST.MEM"));
    f.files.OpenLastFile();
    EXPECT_EQ(f.table.comment, QStringLiteral("kept"));
    EXPECT_EQ(f.table.entry(5), kR8Ch05);
    EXPECT_FALSE(f.table.changed);
    EXPECT_TRUE(f.dialogs.asked().isEmpty());

    FilesFixture g;
    g.settings.memFile = dir.file(QStringLiteral("NONE.MEM"));
    g.files.OpenLastFile();
    EXPECT_EQ(g.table.fileName, QStringLiteral("<Untitled>"));
    EXPECT_EQ(g.dialogs.messages().size(), 1);
}

}  // namespace
}  // namespace orvane
