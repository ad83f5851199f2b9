#pragma once

#include <QString>

namespace orvane {

// The suffix a file dialog's filter stands for: the extension of its first pattern ("CSV files
// (*.csv *.CSV)" gives "csv"); empty when that pattern names no plain extension ("*.*", "*").
QString FilterSuffix(const QString& filter);

// path with "." and the filter's suffix added when its file name has no suffix of its own; else
// path as it is.
QString WithFilterSuffix(const QString& path, const QString& filter);

}  // namespace orvane
