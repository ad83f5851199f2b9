/*
 * Turns panel texts into numbers and copies 1-based substrings; NumberOrZero falls back to 0
 * wherever NumberOfText finds nothing finite.
 */
#include "tuning/tuning_text.h"

#include "common/text.h"

#include <cmath>

namespace orvane {

std::optional<double> NumberOfText(const QString& text) {
    const QString trimmed = TrimText(text);
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double NumberOrZero(const QString& text) {
    return NumberOfText(text).value_or(0.0);
}

QString CopyText(const QString& s, int start, int count) {
    if (count <= 0) return {};
    // A start of 0 or below reads from the first character; start 3, count 2 on "abcde" gives
    // "cd".
    const int from = start < 1 ? 0 : start - 1;
    if (from >= s.size()) return {};
    return s.mid(from, count);
}

}  // namespace orvane
