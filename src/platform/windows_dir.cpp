/*
 * Picks the folder that stands for the Windows directory from the environment, then the Wine
 * prefix layout.
 */
#include "platform/windows_dir.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

QString WindowsDirectory() {
    const QByteArray windir = qgetenv("WINDIR");
    if (!windir.isEmpty()) return QString::fromLocal8Bit(windir);
    QString prefix = QString::fromLocal8Bit(qgetenv("WINEPREFIX"));
    // An unset WINEPREFIX and an empty one both fall back to ~/.wine.
    if (prefix.isEmpty()) prefix = QDir::homePath() + QStringLiteral("/.wine");
    const QString wineWindows = prefix + QStringLiteral("/drive_c/windows");
    if (QFileInfo(wineWindows).isDir()) return wineWindows;
    return QDir::currentPath();
}

}  // namespace orvane
