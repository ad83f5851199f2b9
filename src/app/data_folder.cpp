/*
 * Decides where the program keeps its data files for a run and moves into that folder.
 * ChooseDataFolder reads the command line into a DataFolder and uses PerUserDataFolder for
 * --desktop. EnterDataFolder then makes that folder the current directory, creating it only in the
 * per-user case. WantsFirstStart checks whether a per-user folder holds neither the settings file
 * nor the schedule file. The working-directory kind has an empty path and leaves the current
 * directory as it is.
 */
#include "app/data_folder.h"

#include "settings/settings.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

namespace {
const QString kDataOption = QStringLiteral("--data");
const QString kDesktopOption = QStringLiteral("--desktop");
// The schedule file's name, checked together with the settings file name to tell whether a
// per-user folder is new.
constexpr char kScheduleFileName[] = "SWBCGIDE.DAT";
}  // namespace

QString PerUserDataFolder(const QString& xdgDataHome, const QString& home) {
    // Only a non-empty absolute XDG_DATA_HOME is used; with a relative value such as "data" and a
    // home of /h the result is /h/.local/share/orvane.
    const QString base = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                             ? xdgDataHome
                             : QDir(home).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("orvane")));
}

bool ChooseDataFolder(const QStringList& arguments, const QString& xdgDataHome, const QString& home,
                      const QString& currentDir, DataFolder& folder, QString& error) {
    // Resetting first means a command line with neither option leaves the working-directory kind
    // with an empty path.
    folder = DataFolder{};
    bool desktop = false;
    QString named;
    bool namedSet = false;
    // Index 0 is the program's name, so the scan starts at 1; when --data is given more than once,
    // the last one wins.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kDesktopOption) {
            desktop = true;
        } else if (a == kDataOption) {
            // A missing next argument and an empty one both fail, so a trailing --data is reported
            // rather than ignored.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                error = QStringLiteral("--data needs the name of a folder.");
                return false;
            }
            // The pre-increment consumes the folder name, so it is not read again as an option.
            named = arguments[++i];
            namedSet = true;
        } else if (a.startsWith(kDataOption + QLatin1Char('='))) {
            // "--data=" followed by nothing gives an empty name, which fails just below.
            named = a.mid(kDataOption.size() + 1);
            namedSet = true;
            if (named.isEmpty()) {
                error = QStringLiteral("--data needs the name of a folder.");
                return false;
            }
        }
    }
    if (namedSet) {
        folder.kind = DataFolder::Kind::Named;
        // A relative name is resolved against currentDir and cleaned, so a currentDir of /a with
        // --data ../b gives /b.
        folder.path = QDir::cleanPath(QDir(currentDir).absoluteFilePath(named));
    } else if (desktop) {
        folder.kind = DataFolder::Kind::PerUser;
        folder.path = PerUserDataFolder(xdgDataHome, home);
    }
    return true;
}

Result EnterDataFolder(const DataFolder& folder) {
    if (folder.kind == DataFolder::Kind::WorkingDirectory) return Result{};
    const QFileInfo info(folder.path);
    // A named folder is never created; it must already be a directory.
    if (folder.kind == DataFolder::Kind::Named && !info.isDir())
        return Result::Failure(
            folder.path, QStringLiteral("The data folder %1 does not exist.").arg(folder.path));
    // mkpath, which also makes missing parents, is tried only when the per-user path is not
    // already a directory.
    if (folder.kind == DataFolder::Kind::PerUser && !info.isDir() && !QDir().mkpath(folder.path))
        return Result::Failure(
            folder.path, QStringLiteral("Cannot create the data folder %1.").arg(folder.path));
    if (!QDir::setCurrent(folder.path))
        return Result::Failure(
            folder.path, QStringLiteral("Cannot work in the data folder %1.").arg(folder.path));
    return Result{};
}

bool WantsFirstStart(const DataFolder& folder) {
    if (folder.kind != DataFolder::Kind::PerUser) return false;
    const QDir dir(folder.path);
    // The two names are looked for directly in the folder; either file being present means the
    // folder is not new.
    return !dir.exists(QString::fromLatin1(kSettingsFileName)) &&
           !dir.exists(QString::fromLatin1(kScheduleFileName));
}

}  // namespace orvane
