// Reading the log and the safe rewrites of Add, Modify and Delete.
#include "logbook/log_file.h"
#include "common/qstring_printer.h"
#include "logbook/log_line.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Three entries: an older six-tab line, a line with LF only, a current line with a note.
const QByteArray kLog =
    " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tR Aus\r\n"
    " 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t\t3\t\tCFRX\n"
    "15.0000\tMHz\t2200f\t07 Mar 97\tUSB\t\t44333\tW1AW\tHam\xff\t\tnote one\r\n";

class LogFileTest : public testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("ORVSET.LOG")); }
    QStringList read() {
        QStringList lines;
        const Result read = ReadLogFile(path(), lines);
        EXPECT_TRUE(read.ok()) << read.reason().toStdString();
        return lines;
    }
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }

    test::ScopedWorkDir dir;
    FileOps replacer;
};

// Reading turns each older six-tab line into the current layout without touching the file: empty
// fields go in after the mode and after 45444, so "45444" becomes the seventh field and "R Aus"
// the ninth. CRLF and LF-only endings both disappear, and the 0xFF byte comes back as exactly one
// character. The last check proves the file on disk is still byte for byte kLog.
TEST_F(LogFileTest, ReadingConvertsButNeverRewrites) {
    dir.write(QStringLiteral("ORVSET.LOG"), kLog);
    const QStringList lines = read();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus"));
    EXPECT_EQ(lines[1], QStringLiteral(" 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t\t3\t\tCFRX"));
    EXPECT_EQ(lines[2].count(QChar(0xFF)), 1);
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), kLog);
}

// A 300-byte line keeps only its first 255 characters, and the rest does not turn into a line of
// its own, so there are still two lines. The last line, "next", has no line end and is still read.
TEST_F(LogFileTest, LongLinesAreCutOnReading) {
    dir.write(QStringLiteral("ORVSET.LOG"), QByteArray(300, 'x') + "\r\nnext");
    const QStringList lines = read();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 255);
    EXPECT_EQ(lines[1], QStringLiteral("next"));
}

// Each case rewrites or removes one line and expects every other line to keep its own bytes,
// including its ending (CRLF or LF only), while a new line always ends in CRLF. Splitting on '\n'
// leaves any '\r' on its element, so adding '\n' back rebuilds the original exactly. For case {0,
// false} the result is newLine+CRLF, then original[1] (no CR) + LF, then original[2] (which ends
// in CR) + LF.
TEST_F(LogFileTest, ModifyAndDeleteKeepEveryOtherLineByteForByte) {
    const QByteArray newLine = " 7000.00\tkHz\t1200m\t\tCW\t\t\t\tNew";
    const QList<QByteArray> original = kLog.split('\n');  // last element empty
    const struct {
        int index;
        bool remove;
        QByteArray expected;
    } cases[] = {
        {0, false, newLine + "\r\n" + original[1] + '\n' + original[2] + '\n'},
        {2, false, original[0] + '\n' + original[1] + '\n' + newLine + "\r\n"},
        {0, true, original[1] + '\n' + original[2] + '\n'},
        {2, true, original[0] + '\n' + original[1] + '\n'},
        {1, true, original[0] + '\n' + original[2] + '\n'},
    };
    for (const auto& c : cases) {
        // The previous case changed the file, so each case starts again from kLog.
        dir.write(QStringLiteral("ORVSET.LOG"), kLog);
        const QStringList shown = read();
        std::optional<QString> replacement;
        if (!c.remove) replacement = QString::fromLatin1(newLine);
        // shown[c.index] is the line as the display holds it; an empty optional means delete, a
        // value means modify.
        const Result r = RewriteLogLine(path(), c.index, shown[c.index], replacement, replacer);
        EXPECT_TRUE(r.ok()) << r.reason().toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), c.expected)
            << "index " << c.index << (c.remove ? " delete" : " modify");
        // No temporary or backup file may be left next to the log.
        EXPECT_EQ(filesInDir(), QStringList{"ORVSET.LOG"});
    }
}

// Deleting the last remaining entry keeps the file and truncates it to zero bytes; an empty file
// then reads back as no lines.
TEST_F(LogFileTest, DeleteOfTheOnlyEntryLeavesAnEmptyFile) {
    dir.write(QStringLiteral("ORVSET.LOG"), " 9580.00\tkHz\t1430m\t\t\t\t\t\tX\r\n");
    EXPECT_TRUE(RewriteLogLine(path(), 0, read()[0], std::nullopt, replacer).ok());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), QByteArray());
    EXPECT_TRUE(read().isEmpty());
}

// With no file present, Add creates it and writes the line as Latin-1 bytes (é becomes 0xE9)
// followed by CRLF. If the file's last line has no ending, Add puts CRLF after it first, so
// "first" and "second" stay separate lines.
TEST_F(LogFileTest, AddCreatesTheFileAndKeepsALastLineWithoutEnd) {
    const QString line = QStringLiteral(" 9580.00\tkHz\t1430m\t\t\t\t\t\tZ\u00e9");
    EXPECT_TRUE(AddLogLine(path(), line, replacer).ok());
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")),
              QByteArray(" 9580.00\tkHz\t1430m\t\t\t\t\t\tZ\xe9\r\n"));

    dir.write(QStringLiteral("ORVSET.LOG"), "first");
    EXPECT_TRUE(AddLogLine(path(), QStringLiteral("second"), replacer).ok());
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), QByteArray("first\r\nsecond\r\n"));
}

// The file loses its first line after it is read, so index 0 of the file no longer holds shown[0].
// The rewrite is refused and the file stays as it was. The reason begins with the file name and
// then a CR. Index 7, past the three lines, is refused as well.
TEST_F(LogFileTest, ALogChangedOnDiskIsNotOverwritten) {
    dir.write(QStringLiteral("ORVSET.LOG"), kLog);
    const QStringList shown = read();
    dir.write(QStringLiteral("ORVSET.LOG"), kLog.mid(kLog.indexOf('\n') + 1));
    const Result r = RewriteLogLine(path(), 0, shown[0], std::nullopt, replacer);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.reason().startsWith(QStringLiteral("ERROR: ORVSET.LOG\r")));
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), kLog.mid(kLog.indexOf('\n') + 1));
    EXPECT_FALSE(RewriteLogLine(path(), 7, shown[0], std::nullopt, replacer).ok());
}

// For every injected fault and each of the three edits, the edit must fail with a reason that
// names ORVSET.LOG and says "unchanged". The log must still be kLog, and it must be the only file
// in the folder.
TEST_F(LogFileTest, AFailedRewriteLeavesTheLogWholeAndSaysSo) {
    using Edit = std::function<Result(const QStringList& shown, FileOps& ops)>;
    const struct {
        const char* name;
        Edit edit;
    } edits[] = {
        {"modify",
         [this](const QStringList& shown, FileOps& ops) {
             return RewriteLogLine(path(), 1, shown[1], QStringLiteral("changed"), ops);
         }},
        {"delete",
         [this](const QStringList& shown, FileOps& ops) {
             return RewriteLogLine(path(), 0, shown[0], std::nullopt, ops);
         }},
        {"add", [this](const QStringList&,
                       FileOps& ops) { return AddLogLine(path(), QStringLiteral("added"), ops); }},
    };
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(fault.name) + ", " + e.name);
            dir.write(QStringLiteral("ORVSET.LOG"), kLog);
            const QStringList shown = read();
            // ops carries the injected fault, while replacer, used for the retry below, has none.
            test::FaultyFileOps ops;
            fault.arrange(ops);
            Result r;
            {
                std::optional<test::FileSizeLimit> limit;
                if (fault.diskFull) limit.emplace(16);
                r = e.edit(shown, ops);
            }
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.reason().startsWith(QStringLiteral("ERROR: ORVSET.LOG\r")))
                << r.reason().toStdString();
            EXPECT_TRUE(r.reason().contains(QStringLiteral("unchanged")));
            EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), kLog);
            EXPECT_EQ(filesInDir(), QStringList{"ORVSET.LOG"});
            // The display's lines still match the file: the same edit works once the fault is
            // gone.
            EXPECT_TRUE(e.edit(shown, replacer).ok());
            EXPECT_NE(dir.read(QStringLiteral("ORVSET.LOG")), kLog);
        }
    }
}

TEST_F(LogFileTest, ALogThatVanishesBeforeTheWriteComesBackWhole) {
    dir.write(QStringLiteral("ORVSET.LOG"), kLog);
    const QStringList shown = read();
    test::FaultyFileOps ops;
    ops.beforeWrite = [this] { QFile::remove(path()); };
    EXPECT_TRUE(RewriteLogLine(path(), 1, shown[1], QStringLiteral("changed"), ops).ok());
    const QList<QByteArray> original = kLog.split('\n');
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")),
              original[0] + "\nchanged\r\n" + original[2] + '\n');
    EXPECT_EQ(filesInDir(), QStringList{"ORVSET.LOG"});
}

TEST_F(LogFileTest, AReadOnlyLogIsNotReplaced) {
    // Refused for every user: root could write the file, but its protection says no.
    dir.write(QStringLiteral("ORVSET.LOG"), kLog);
    // Only the owner's read bit is left, so the file's protection refuses the write.
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    const Result r = AddLogLine(path(), QStringLiteral("x"), replacer);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.reason().startsWith(QStringLiteral("ERROR: ORVSET.LOG\r")));
    EXPECT_TRUE(r.reason().contains(QStringLiteral("read-only"))) << r.reason().toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("ORVSET.LOG")), kLog);
    EXPECT_EQ(filesInDir(), QStringList{"ORVSET.LOG"});
    // Once write permission is back, the same Add succeeds, so the refusal came from the
    // protection alone.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(AddLogLine(path(), QStringLiteral("x"), replacer).ok());
}

// A missing log is a failure rather than an empty list. subject() holds the full path, and the
// reason starts with just the file name.
TEST_F(LogFileTest, AMissingLogIsAnErrorNamingTheFile) {
    QStringList lines;
    const Result read = ReadLogFile(path(), lines);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.subject(), path());
    EXPECT_TRUE(read.reason().startsWith(QStringLiteral("ERROR: ORVSET.LOG\r")));
}

}  // namespace
}  // namespace orvane
