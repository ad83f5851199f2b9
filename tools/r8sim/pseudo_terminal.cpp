/*
 * Opens a pseudo-terminal pair, puts the slave in raw mode at 9600 baud, and makes the master
 * non-blocking. It can also point a symbolic link at the slave device. open must succeed before
 * makeLink, because makeLink links to the slave path that open stores. The destructor removes the
 * link, then closes both descriptors.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orvane {

namespace {
// Reads errno, so it must be called straight after the failing call.
QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}
}  // namespace

PseudoTerminal::~PseudoTerminal() {
    removeLink();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

// On failure, any descriptor already opened stays in its member and is closed by the destructor.
bool PseudoTerminal::open(QString* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        *error = SystemError("posix_openpt");
        return false;
    }
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        *error = SystemError("grantpt/unlockpt");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        *error = SystemError("ptsname");
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        *error = SystemError("open slave");
        return false;
    }
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0) {
        *error = SystemError("tcgetattr");
        return false;
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) {
        *error = SystemError("tcsetattr");
        return false;
    }
    // Makes the master non-blocking, so a read with nothing pending fails with EAGAIN instead of
    // waiting.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    return true;
}

bool PseudoTerminal::makeLink(const QByteArray& linkPath, QString* error) {
    struct stat st {};
    // lstat does not follow links, so an existing link is seen as a link even when its target is
    // gone.
    if (::lstat(linkPath.constData(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a symbolic link; not replacing it")
                         .arg(QString::fromLocal8Bit(linkPath));
            return false;
        }
        ::unlink(linkPath.constData());
    }
    if (::symlink(slavePath_.constData(), linkPath.constData()) != 0) {
        *error = SystemError("symlink");
        return false;
    }
    linkPath_ = linkPath;
    return true;
}

void PseudoTerminal::removeLink() {
    if (linkPath_.isEmpty()) return;
    char target[4096];
    // Reads at most 4095 bytes of the target. readlink adds no terminator, so the length n bounds
    // the comparison.
    const ssize_t n = ::readlink(linkPath_.constData(), target, sizeof target - 1);
    // A link that now points elsewhere is kept, but the stored path is forgotten either way.
    if (n >= 0 && QByteArray(target, static_cast<int>(n)) == slavePath_)
        ::unlink(linkPath_.constData());
    linkPath_.clear();
}

}  // namespace orvane
