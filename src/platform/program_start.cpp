#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace orvane {

bool DetachedProgramStarter::start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString CompanionProgram(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {dir + QLatin1Char('/') + name,
                                    dir + QStringLiteral("/../comdeck/") + name};
    for (const QString& path : candidates)
        if (QFileInfo(path).isExecutable()) return QDir::cleanPath(path);
    return name;
}

}  // namespace orvane
