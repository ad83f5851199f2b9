#include "database/program_starter.h"

#include "common/file_prompts.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace orvane {

QString UtilityProgramPath() {
    for (const char* name : {"./ORVAUX.EXE", "./orvaux"}) {
        const QString path = QString::fromLatin1(name);
        if (QFileInfo(path).isFile()) return path;
    }
    // Installed beside the program, or in the build tree's tools folder.
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& path :
         {dir + QStringLiteral("/orvaux"), dir + QStringLiteral("/../../tools/orvaux/orvaux")})
        if (!dir.isEmpty() && QFileInfo(path).isExecutable()) return QDir::cleanPath(path);
    return {};
}

bool RunUtility(ProgramStarter& starter, Dialogs& dialogs, const QString& switches) {
    const QString program = UtilityProgramPath();
    if (program.isEmpty()) {
        FileErrorBox(dialogs, QStringLiteral("ORVAUX.EXE"));
        return false;
    }
    // " /p Radio Station" is the switch "/p" and the station text as one argument.
    const QString trimmed = switches.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    QStringList arguments;
    if (blank < 0) {
        if (!trimmed.isEmpty()) arguments << trimmed;
    } else {
        arguments << trimmed.left(blank) << switches.mid(switches.indexOf(trimmed) + blank + 1);
    }
    starter.start(program, arguments);
    return true;
}

}  // namespace orvane
