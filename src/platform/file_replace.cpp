/*
 * Replaces a set of files in a way that can be undone. ReplaceFiles refuses any read-only target,
 * then Stage writes each new content through FileOps to a temporary file beside its target, and
 * only after all are written renames them into place in order. Each Staged owns one temporary and
 * deletes it, if it was created and not renamed, when it goes out of scope, so every early return
 * cleans up. A failed rename restores the targets already replaced and names any it could not
 * restore. NotifyingFileOps forwards each step and reports each path it put in place.
 */
#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace orvane {

Result FileOps::open(QFile& file) {
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    return Result::Failure(file.fileName(), file.errorString());
}

bool FileOps::write(QFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size() || !file.flush()) return false;
    // flush only empties Qt's buffer; fsync puts the bytes on the disk before any rename can
    // expose them.
    return ::fsync(file.handle()) == 0;
}

Result FileOps::rename(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return Result::Failure(to, QString::fromLocal8Bit(std::strerror(errno)));
}

Result NotifyingFileOps::rename(const QString& from, const QString& to) {
    Result renamed = steps_.rename(from, to);
    // Only a successful rename is reported, and only when a callback is set.
    if (renamed && written_) written_(to);
    return renamed;
}

namespace {

constexpr char kReadOnly[] = "The file is read-only";

// A file without its owner's write permission counts as read-only for every user, root
// included, as the read-only attribute did; so does a file this user may not write.
bool IsReadOnly(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir() &&
           (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

// A temporary file beside its target, removed unless it has been renamed over the target.
class Staged {
public:
    Staged(QString target, std::unique_ptr<QFile> file)
        : target_(std::move(target)), file_(std::move(file)) {}
    Staged(Staged&&) = default;
    ~Staged() {
        // Nothing is removed when the open failed, so a failed open never deletes a file already
        // at a fixed workPath.
        if (file_ && created_ && !renamed_) {
            file_->close();
            QFile::remove(file_->fileName());
        }
    }
    const QString& target() const { return target_; }
    QFile& file() { return *file_; }
    void created() { created_ = true; }
    void renamed() { renamed_ = true; }

private:
    QString target_;
    std::unique_ptr<QFile> file_;
    bool created_ = false;
    bool renamed_ = false;
};

std::unique_ptr<QFile> TemporaryFileFor(const FileContents& contents) {
    if (!contents.workPath.isEmpty()) return std::make_unique<QFile>(contents.workPath);
    const QFileInfo target(contents.path);
    auto file = std::make_unique<QTemporaryFile>(
        target.dir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    // Staged removes it; once renamed, the name belongs to the target.
    file->setAutoRemove(false);
    return file;
}

std::optional<Staged> Stage(const FileContents& contents, FileOps& ops, QString& reason) {
    const QFileInfo target(contents.path);
    Staged staged(contents.path, TemporaryFileFor(contents));
    QFile& file = staged.file();
    if (const Result opened = ops.open(file); !opened) {
        reason = opened.reason();
        return std::nullopt;
    }
    staged.created();
    if (!ops.write(file, contents.bytes)) {
        // When fsync failed, the QFile reports no error and errno holds the reason.
        reason = file.error() != QFileDevice::NoError
                     ? file.errorString()
                     : QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    // Set on the temporary so that the rename carries them over; a new file gets owner read-write,
    // others read.
    if (target.exists())
        file.setPermissions(target.permissions());
    else
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    file.close();
    return staged;
}

}  // namespace

Result ReplaceFiles(const QList<FileContents>& files, FileOps& ops) {
    // A rename would pass over a read-only file: honour the protection first, for every file.
    for (const FileContents& contents : files)
        if (IsReadOnly(contents.path))
            return Result::Failure(contents.path, QString::fromLatin1(kReadOnly));

    std::vector<Staged> staged;
    for (const FileContents& contents : files) {
        if (QFileInfo(contents.path).isDir())
            return Result::Failure(contents.path, QStringLiteral("it is a folder, not a file"));
        QString reason;
        std::optional<Staged> one = Stage(contents, ops, reason);
        // Returning here destroys staged, which removes every temporary made so far.
        if (!one) return Result::Failure(contents.path, reason);
        staged.push_back(std::move(*one));
    }

    // The old contents of every file but the last, to put back when a later rename fails.
    std::vector<std::optional<QByteArray>> old(files.size());
    // The last file is skipped: its rename comes last, so no later failure can require undoing it.
    // With three files, old[0] and old[1] are read.
    for (qsizetype i = 0; i + 1 < files.size(); ++i) {
        QFile file(files[i].path);
        if (file.exists()) {
            // A failed read still returns before any rename, so no target has changed.
            if (!file.open(QIODevice::ReadOnly))
                return Result::Failure(files[i].path, file.errorString());
            old[i] = file.readAll();
        }
    }

    for (size_t i = 0; i < staged.size(); ++i) {
        const Result moved = ops.rename(staged[i].file().fileName(), staged[i].target());
        if (moved) {
            staged[i].renamed();
            continue;
        }
        QString reason = moved.reason();
        // Put back what was replaced before this file.
        for (size_t j = 0; j < i; ++j) {
            bool undone = false;
            QString undoReason;
            if (old[j]) {
                // The restore goes through Stage and a rename too, so a half-written old file
                // never replaces the target.
                std::optional<Staged> undo = Stage({staged[j].target(), *old[j]}, ops, undoReason);
                undone = undo && ops.rename(undo->file().fileName(), staged[j].target()).ok();
                if (undone) undo->renamed();
            } else {
                // A target that did not exist before the call is removed instead.
                undone = QFile::remove(staged[j].target());
            }
            if (!undone)
                reason += QStringLiteral("; %1 could not be put back as it was")
                              .arg(QFileInfo(staged[j].target()).fileName());
        }
        // This temporary and every later one are still unrenamed, so their destructors delete
        // them.
        return Result::Failure(staged[i].target(), reason);
    }
    return {};
}

}  // namespace orvane
