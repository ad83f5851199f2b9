/*
 * Derives the save suffix that a file dialog's filter stands for, and adds it to a path whose file
 * name has none.
 */
#include "platform/file_filters.h"

#include <QFileInfo>

namespace orvane {

QString FilterSuffix(const QString& filter) {
    const qsizetype open = filter.indexOf(QLatin1Char('('));
    // With no '(' open is -1, so the search starts at 0 and the whole filter counts as its
    // patterns.
    const qsizetype close = filter.indexOf(QLatin1Char(')'), open + 1);
    const QString patterns =
        open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    const QString first = patterns.trimmed().section(QLatin1Char(' '), 0, 0);
    if (!first.startsWith(QLatin1String("*."))) return {};
    const QString suffix = first.mid(2);
    // Only letters and digits pass: "*.tar.gz" and "*.*" both give no suffix.
    for (const QChar c : suffix)
        if (!c.isLetterOrNumber()) return {};
    return suffix;
}

QString WithFilterSuffix(const QString& path, const QString& filter) {
    const QString suffix = FilterSuffix(filter);
    if (suffix.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + suffix;
}

}  // namespace orvane
