/*
 * Moves the process's current directory into a temporary directory for a ScopedWorkDir's life and
 * reads and writes files there; SourcePath finds project files.
 */
#include "support/test_dir.h"

#include <QDir>
#include <QFile>

namespace orvane::test {

// previous_ is read in the initialiser, before the change, so the destructor can restore it.
ScopedWorkDir::ScopedWorkDir() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
}

ScopedWorkDir::~ScopedWorkDir() {
    QDir::setCurrent(previous_);
}

void ScopedWorkDir::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    // A failed open writes nothing and reports nothing.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray ScopedWorkDir::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString SourcePath(const QString& relative) {
    QString root = qEnvironmentVariable("ORVANE_SOURCE_DIR");
    if (root.isEmpty()) root = QStringLiteral(ORVANE_SOURCE_DIR_FALLBACK);
    return root + QLatin1Char('/') + relative;
}

}  // namespace orvane::test
