#pragma once

#include <QString>

#include <optional>

namespace orvane {

// The number a text holds, read the way the panel reads its texts: blanks at both ends are
// dropped and the rest must be one decimal number (an exponent is allowed). Anything else,
// and values that are not finite, give no number.
std::optional<double> NumberOfText(const QString& text);
// As NumberOfText, with 0 for a text that holds no number.
double NumberOrZero(const QString& text);

// The count characters from the 1-based position start (positions before the first count
// from the first; a range past the end gives what is there), not trimmed.
QString CopyText(const QString& s, int start, int count);

}  // namespace orvane
