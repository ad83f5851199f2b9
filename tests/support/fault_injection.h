#pragma once

#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <sys/resource.h>
#include <cerrno>
#include <csignal>
#include <functional>
#include <vector>

namespace orvane::test {

// File-system steps that fail where a test says: a temporary file that cannot be created (a
// read-only folder, even for root), a write that finds the disk full, the n-th rename, or
// something done to the folder just before a file is written.
class FaultyFileOps final : public FileOps {
public:
    bool failOpens = false;
    bool failWrites = false;
    int failRename = -1;                // index of the rename that fails, counting from 0
    std::function<void()> beforeWrite;  // e.g. the file or its folder vanishing
    int renames = 0;

    Result open(QFile& file) override {
        if (failOpens) {
            errno = EACCES;
            return Result::Failure(file.fileName(), QStringLiteral("Permission denied"));
        }
        return FileOps::open(file);
    }
    bool write(QFile& file, const QByteArray& bytes) override {
        if (beforeWrite) beforeWrite();
        if (failWrites) {
            errno = ENOSPC;
            return false;
        }
        return FileOps::write(file, bytes);
    }
    Result rename(const QString& from, const QString& to) override {
        if (renames++ == failRename)
            return Result::Failure(to, QStringLiteral("Simulated rename failure"));
        return FileOps::rename(from, to);
    }
};

// Limits the size of the files this process writes to bytes while it lives, as a full disk
// does: a write past the limit fails ("File too large") instead of stopping the process.
// Works for root as well, unlike a read-only folder.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// One failure a rewrite must survive: arrange sets up the file-system steps; diskFull asks
// the test to hold a FileSizeLimit smaller than the new contents around the call.
struct InjectedFault {
    const char* name;
    std::function<void(FaultyFileOps&)> arrange;
    bool diskFull = false;
};

// The failures every rewrite path is tried with: a read-only folder, a full disk, a failing
// write and a failing rename; failingRename is the rename that fails (for a set of files, the
// last one, so that the files already renamed must be put back).
inline std::vector<InjectedFault> RewriteFaults(int failingRename = 0) {
    return {
        {"read-only folder", [](FaultyFileOps& ops) { ops.failOpens = true; }},
        {"disk full", [](FaultyFileOps&) {}, true},
        {"write fails", [](FaultyFileOps& ops) { ops.failWrites = true; }},
        {"rename fails", [failingRename](FaultyFileOps& ops) { ops.failRename = failingRename; }},
    };
}

// The names in a folder, to show that no temporary file was left behind.
inline QStringList FilesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every file of a folder with its bytes, to show that a failed command changed nothing there:
// no file replaced, removed or left behind.
inline QMap<QString, QByteArray> FolderContents(const QString& dir) {
    QMap<QString, QByteArray> contents;
    for (const QString& name : FilesIn(dir)) {
        QFile file(QDir(dir).filePath(name));
        contents[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return contents;
}

}  // namespace orvane::test
