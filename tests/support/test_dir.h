#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orvane::test {

// A temporary directory made current for the life of the object; the old current directory
// comes back afterwards. Data files of the program are addressed relative to it.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A file of the project's source tree (tests/data, data/...).
QString SourcePath(const QString& relative);

}  // namespace orvane::test
