#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QFile;

namespace orvane {

// The file-system steps of a file replacement, each of which a test can make fail. The base
// class does them on the real file system.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates and opens for writing the temporary file beside the target; fails with the
    // system's reason (e.g. "Permission denied" in a read-only folder).
    virtual Result open(QFile& file);
    // Writes bytes to an open file and flushes them to the disk; false when any was not written
    // (the reason is then in errno or the file's error).
    virtual bool write(QFile& file, const QByteArray& bytes);
    // Renames from over to, replacing it; fails with the system's reason.
    virtual Result rename(const QString& from, const QString& to);
};

// A file and the contents it is to hold.
struct FileContents {
    FileContents(QString path, QByteArray bytes, QString workPath = {})
        : path(std::move(path)), bytes(std::move(bytes)), workPath(std::move(workPath)) {}
    QString path;
    QByteArray bytes;
    // The working file the contents are written to before the rename, when the program has a
    // fixed name for it (it must be in the same folder as path); empty: a unique name beside
    // path.
    QString workPath;
};

// Replaces files with new contents so that a failure leaves every old file whole: each file is
// first written in full to a temporary file in its own folder; only when all are written are
// they renamed over the old files, in order. When a rename fails, the files already replaced
// get their old contents back. Temporary files never outlive the call. A new file gets the
// permissions of the file it replaces. A file without its owner's write permission is read-only
// for every user, root included, and is refused before anything is written. On failure the
// result names the path given for the file that failed and the reason in the system's words
// (e.g. "File too large").
Result ReplaceFiles(const QList<FileContents>& files, FileOps& ops);

// The steps of another FileOps that tells, after each file it has put in place, the file's path
// (so that windows showing what a file holds can read it anew).
class NotifyingFileOps final : public FileOps {
public:
    explicit NotifyingFileOps(FileOps& steps) : steps_(steps) {}
    void setWritten(std::function<void(const QString& path)> written) {
        written_ = std::move(written);
    }
    Result open(QFile& file) override { return steps_.open(file); }
    bool write(QFile& file, const QByteArray& bytes) override { return steps_.write(file, bytes); }
    Result rename(const QString& from, const QString& to) override;

private:
    FileOps& steps_;
    std::function<void(const QString& path)> written_;
};

}  // namespace orvane
