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
    // Installed beside the program, or, for the program run from its build tree
    // (BUILD/src/app/orvane), in that tree's tools folder.
    const QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty()) return {};
    QStringList places{dir + QStringLiteral("/orvaux")};
    if (dir.endsWith(QStringLiteral("/src/app")))
        places << dir + QStringLiteral("/../../tools/orvaux/orvaux");
    for (const QString& path : places)
        if (QFileInfo(path).isExecutable()) return QDir::cleanPath(path);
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
