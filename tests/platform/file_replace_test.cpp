#include "platform/file_replace.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

namespace orvane {
namespace {

using test::FaultyFileOps;

const QByteArray kOldA = "old contents of A\r\n";
const QByteArray kOldB = "old contents of B\r\n";

// Two files replaced together; every fault leaves both old files byte for byte, names the
// file that failed and leaves no temporary file behind.
TEST(ReplaceFiles, EveryFaultLeavesTheOldFilesWhole) {
    struct Case {
        const char* name;
        std::function<void(FaultyFileOps&)> arrange;
        bool diskFull;
        const char* failedFile;
    };
    const std::vector<Case> cases = {
        {"disk full (file size limit)", [](FaultyFileOps&) {}, true, "A.DAT"},
        {"write fails", [](FaultyFileOps& ops) { ops.failWrites = true; }, false, "A.DAT"},
        {"first rename fails", [](FaultyFileOps& ops) { ops.failRename = 0; }, false, "A.DAT"},
        // A is already replaced when B fails: A gets its old contents back.
        {"second rename fails", [](FaultyFileOps& ops) { ops.failRename = 1; }, false, "B.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedWorkDir dir;
        dir.write("A.DAT", kOldA);
        dir.write("B.DAT", kOldB);
        FaultyFileOps ops;
        c.arrange(ops);
        Result result;
        {
            std::optional<test::FileSizeLimit> limit;
            if (c.diskFull) limit.emplace(8);
            result = ReplaceFiles({{dir.file("A.DAT"), QByteArray(4096, 'a')},
                                   {dir.file("B.DAT"), QByteArray(4096, 'b')}},
                                  ops);
        }
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(QFileInfo(result.subject()).fileName(), QString(c.failedFile));
        EXPECT_FALSE(result.reason().isEmpty());
        EXPECT_FALSE(result.reason().contains("put back")) << result.reason().toStdString();
        EXPECT_EQ(dir.read("A.DAT"), kOldA);
        EXPECT_EQ(dir.read("B.DAT"), kOldB);
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList({"A.DAT", "B.DAT"}));
    }
}

TEST(ReplaceFiles, AReadOnlyFolderIsRefused) {
    // The folder refuses the temporary file. The injected refusal runs for every user; the
    // real read-only folder only where it stops the user (root writes into one anyway).
    struct Case {
        const char* name;
        bool injected;
    };
    for (const Case& c : {Case{"injected", true}, Case{"chmod", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.injected && geteuid() == 0) continue;
        test::ScopedWorkDir dir;
        dir.write("A.DAT", kOldA);
        dir.write("B.DAT", kOldB);
        FaultyFileOps ops;
        ops.failOpens = c.injected;
        if (!c.injected)
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const Result result =
            ReplaceFiles({{dir.file("A.DAT"), "new A"}, {dir.file("B.DAT"), "new B"}}, ops);
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.subject(), dir.file("A.DAT"));
        EXPECT_TRUE(result.reason().contains("Permission denied")) << result.reason().toStdString();
        EXPECT_EQ(ops.renames, 0);
        EXPECT_EQ(dir.read("A.DAT"), kOldA);
        EXPECT_EQ(dir.read("B.DAT"), kOldB);
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList({"A.DAT", "B.DAT"}));
    }
}

TEST(ReplaceFiles, FilesThatVanishOnTheWay) {
    // The file is deleted between the program's look at it and the write: the new contents
    // still arrive whole.
    {
        test::ScopedWorkDir dir;
        dir.write("A.DAT", kOldA);
        FaultyFileOps ops;
        ops.beforeWrite = [&] { QFile::remove(dir.file("A.DAT")); };
        EXPECT_TRUE(ReplaceFiles({{dir.file("A.DAT"), "new"}}, ops).ok());
        EXPECT_EQ(dir.read("A.DAT"), QByteArray("new"));
    }
    // Its whole folder goes: a failure naming the file, not a crash.
    {
        test::ScopedWorkDir dir;
        QDir(dir.path()).mkdir("sub");
        const QString file = dir.file("sub/A.DAT");
        FaultyFileOps ops;
        ops.beforeWrite = [&] { QDir(dir.file("sub")).removeRecursively(); };
        const Result result = ReplaceFiles({{file, "new"}}, ops);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.subject(), file);
    }
    // A folder stands where the file should be.
    {
        test::ScopedWorkDir dir;
        QDir(dir.path()).mkdir("A.DAT");
        FileOps ops;
        const Result result = ReplaceFiles({{dir.file("A.DAT"), "new"}}, ops);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(QFileInfo(dir.file("A.DAT")).isDir());
    }
}

TEST(ReplaceFiles, AFixedWorkingFileCarriesTheContentsAndNeverStays) {
    struct Case {
        const char* name;
        std::function<void(FaultyFileOps&)> arrange;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"no fault", [](FaultyFileOps&) {}, true},
        {"write fails", [](FaultyFileOps& ops) { ops.failWrites = true; }, false},
        {"rename fails", [](FaultyFileOps& ops) { ops.failRename = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedWorkDir dir;
        dir.write("A.DAT", kOldA);
        dir.write("WORK.TMP", "left over from an earlier run");
        FaultyFileOps ops;
        c.arrange(ops);
        const Result result = ReplaceFiles({{dir.file("A.DAT"), "new", dir.file("WORK.TMP")}}, ops);
        EXPECT_EQ(result.ok(), c.ok);
        EXPECT_EQ(dir.read("A.DAT"), c.ok ? QByteArray("new") : kOldA);
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList({"A.DAT"}));
    }
}

// A file without its owner's write bit is refused before anything is written, for root too
// (the bit is checked, not whether this user could write it). Its writable partner stays.
TEST(ReplaceFiles, AReadOnlyFileIsRefusedForEveryUser) {
    for (const int readOnly : {0, 1}) {
        SCOPED_TRACE(readOnly);
        test::ScopedWorkDir dir;
        dir.write("A.DAT", kOldA);
        dir.write("B.DAT", kOldB);
        const QString target = dir.file(readOnly == 0 ? "A.DAT" : "B.DAT");
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        FaultyFileOps ops;
        const Result result =
            ReplaceFiles({{dir.file("A.DAT"), "new A"}, {dir.file("B.DAT"), "new B"}}, ops);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.subject(), target);
        EXPECT_EQ(result.reason(), QStringLiteral("The file is read-only"));
        EXPECT_EQ(ops.renames, 0);
        EXPECT_EQ(dir.read("A.DAT"), kOldA);
        EXPECT_EQ(dir.read("B.DAT"), kOldB);
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList({"A.DAT", "B.DAT"}));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST(ReplaceFiles, KeepsThePermissionsOfTheFileItReplaces) {
    test::ScopedWorkDir dir;
    dir.write("A.DAT", kOldA);
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(dir.file("A.DAT"), mode);
    FileOps ops;
    ASSERT_TRUE(ReplaceFiles({{dir.file("A.DAT"), "new"}}, ops).ok());
    EXPECT_EQ(dir.read("A.DAT"), QByteArray("new"));
    EXPECT_EQ(QFileInfo(dir.file("A.DAT")).permissions() & 0x7077, mode & 0x7077);
}

}  // namespace
}  // namespace orvane
