/*
 * Shares a pseudo-terminal's modem status lines between processes through small files in a
 * per-user folder under the temporary directory. PtyLinesFile names the file for a /dev/pts/N
 * device, and PublishPtyLines writes one "PID DSR CTS DCD" line to a temporary file that it
 * renames over the old one. ReadPtyLines gives the lines back only while the folder is private and
 * the writing process still exists.
 */
#include "platform/pty_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <limits>

namespace orvane {

namespace {

QString LinesFolder() {
    return QDir::tempPath() + QStringLiteral("/orvane-lines-%1").arg(::getuid());
}

// The folder belongs to this user and nobody else can write into it.
bool FolderIsOwn(const QString& folder) {
    struct stat st {};
    // lstat does not follow links, so a link standing in for the folder fails S_ISDIR; 0077 covers
    // every group and other permission bit.
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
}

bool ProcessLives(qint64 pid) {
    // kill() with 0 or a negative number signals whole process groups: only a plain pid counts.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // EPERM means the process exists but belongs to another user, so it still counts as alive.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

QString PtyLinesFile(const QString& device) {
    // A link to a pts device resolves to its target; a path that does not exist canonicalizes to
    // empty and is used as given.
    const QString target = QFileInfo(device).canonicalFilePath();
    const QString path = target.isEmpty() ? device : target;
    const QString prefix = QStringLiteral("/dev/pts/");
    if (!path.startsWith(prefix)) return {};
    const QString number = path.mid(prefix.size());
    bool isNumber = false;
    // Only a plain number passes: "/dev/pts/3" gives ".../pts-3", while "/dev/pts/ptmx" gives an
    // empty name.
    number.toUInt(&isNumber);
    if (!isNumber) return {};
    return LinesFolder() + QStringLiteral("/pts-") + number;
}

bool PublishPtyLines(const QString& file, const ModemLines& lines, qint64 pid, QString* error) {
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    if (::mkdir(folderName.constData(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // mkdir tolerates an existing folder, so its owner and mode are checked here.
    if (!FolderIsOwn(folder)) {
        if (error) *error = QStringLiteral("%1 is not a private folder of this user").arg(folder);
        return false;
    }
    const QByteArray text = QStringLiteral("PID=%1 DSR=%2 CTS=%3 DCD=%4\n")
                                .arg(pid)
                                .arg(lines.dsr ? 1 : 0)
                                .arg(lines.cts ? 1 : 0)
                                .arg(lines.dcd ? 1 : 0)
                                .toLatin1();
    // Writing beside the file and renaming over it means a reader sees the old line or the new
    // one, never half of one.
    const QString temp = file + QStringLiteral(".new");
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        if (error) *error = out.errorString();
        out.remove();
        return false;
    }
    out.close();
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return false;
    }
    return true;
}

std::optional<ModemLines> ReadPtyLines(const QString& file) {
    if (file.isEmpty() || !FolderIsOwn(QFileInfo(file).absolutePath())) return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> fields = in.read(128).trimmed().split(' ');
    qint64 pid = -1;
    int dsr = -1, cts = -1, dcd = -1;
    for (const QByteArray& f : fields) {
        const int eq = f.indexOf('=');
        // Any field without '=' rejects the file, an empty file included; unknown keys are skipped
        // and a repeated key keeps its last value.
        if (eq < 0) return std::nullopt;
        const QByteArray key = f.left(eq);
        bool ok = false;
        const qint64 value = f.mid(eq + 1).toLongLong(&ok);
        if (!ok) return std::nullopt;
        const int bit = value == 0 ? 0 : value == 1 ? 1 : -1;
        if (key == "PID") {
            pid = value;
        } else if (key == "DSR") {
            dsr = bit;
        } else if (key == "CTS") {
            cts = bit;
        } else if (key == "DCD") {
            dcd = bit;
        }
    }
    // A missing PID stays -1, which ProcessLives refuses, so a file without a live writer is
    // ignored.
    if (dsr < 0 || cts < 0 || dcd < 0 || !ProcessLives(pid)) return std::nullopt;
    return ModemLines{dsr == 1, cts == 1, dcd == 1};
}

void RemovePtyLines(const QString& file) {
    if (!file.isEmpty()) QFile::remove(file);
}

}  // namespace orvane
