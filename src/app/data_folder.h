#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace orvane {

// Where the program keeps its data files for this run.
struct DataFolder {
    enum class Kind {
        WorkingDirectory,  // no option: the current directory, as always
        Named,             // --data DIR: that folder, used as it is
        PerUser,           // --desktop: $XDG_DATA_HOME/orvane, made on the first start
    };
    Kind kind = Kind::WorkingDirectory;
    QString path;  // absolute; empty for the working directory
};

// The per-user data folder: $XDG_DATA_HOME/orvane; an unset, empty or relative XDG_DATA_HOME
// counts as HOME/.local/share, as the XDG base directory rules say.
QString PerUserDataFolder(const QString& xdgDataHome, const QString& home);

// Reads --data DIR (or --data=DIR) and --desktop from a command line (the program's name
// first); --data wins over --desktop. A relative DIR is taken from currentDir. False with a
// message when --data names no folder.
bool ChooseDataFolder(const QStringList& arguments, const QString& xdgDataHome, const QString& home,
                      const QString& currentDir, DataFolder& folder, QString& error);

// Makes the folder the current directory. A per-user folder is created with its parents; a
// named folder must exist already (a mistyped name makes no stray folder).
[[nodiscard]] Result EnterDataFolder(const DataFolder& folder);

// Whether the folder is new to the program: a per-user folder that holds neither ORVSET.INI
// nor SWBCGIDE.DAT. A named folder and the working directory are used as they are.
bool WantsFirstStart(const DataFolder& folder);

}  // namespace orvane
