/*
 * Starts programs detached in three ways: by path and argument list, as this program again with
 * some environment variables removed, or as a companion program found beside this one.
 */
#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace orvane {

bool DetachedProgramStarter::start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool StartAgain(const QStringList& unset) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset) environment.remove(name);
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    // mid(1) drops argv[0], since the program path is set on the line above.
    process.setArguments(QCoreApplication::arguments().mid(1));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QDir::currentPath());
    return process.startDetached();
}

QString CompanionProgram(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath();
    // Tried in order: this program's folder, then a sibling comdeck folder; cleanPath removes the
    // "..".
    const QStringList candidates = {dir + QLatin1Char('/') + name,
                                    dir + QStringLiteral("/../comdeck/") + name};
    for (const QString& path : candidates)
        if (QFileInfo(path).isExecutable()) return QDir::cleanPath(path);
    return name;
}

}  // namespace orvane
