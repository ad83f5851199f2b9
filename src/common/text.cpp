/*
 * Text helpers for the program's fixed-width fields: number padding, blank trimming, length
 * cut-offs, HHMM and hexadecimal digit arithmetic, and CSV quoting. The padded-number routines all
 * start from IntInField's right-aligned field, then replace or overwrite its blanks and cut the
 * result to the field width.
 */
#include "common/text.h"

#include <cstring>

namespace orvane {

namespace {

constexpr QChar kBlank = QLatin1Char(' ');

// n written right-aligned in a field of width (Pascal's Str(n:width)): never cut.
QString IntInField(qint64 n, int width) {
    // rightJustified is called without truncation, so a number wider than the field keeps every
    // digit; 7 in width 3 gives "  7".
    return QString::number(n).rightJustified(width, kBlank);
}

QString BlanksToZeros(QString s) {
    s.replace(kBlank, QLatin1Char('0'));
    return s;
}

}  // namespace

QString CutText(const QString& s, int n) {
    return s.left(std::max(n, 0));
}

QString UpperText(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    }
    return out;
}

void TrimLeading(QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == kBlank) ++i;
    s.remove(0, i);
}

void TrimTrailing(QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == kBlank) --n;
    s.truncate(n);
}

QString TrimText(const QString& s) {
    QString out = s;
    TrimLeading(out);
    TrimTrailing(out);
    return out;
}

QString TrimCText(const char* text) {
    if (text == nullptr) return {};
    // strnlen stops at kMaxText, so an unterminated or longer buffer yields at most 255
    // characters.
    const size_t length = strnlen(text, kMaxText);
    return TrimText(QString::fromLatin1(text, static_cast<qsizetype>(length)));
}

QString TrimCopy(const QString& s, int start, int count) {
    // A start of 0 or below counts as 1; TrimCopy("ab cd", 3, 5) takes mid(2, 5) = " cd" and
    // returns "cd".
    const qsizetype from = std::max(start, 1) - 1;
    if (count <= 0 || from >= s.size()) return {};
    return TrimText(s.mid(from, count));
}

QString Blanks(int n) {
    return QString(std::clamp(n, 0, kMaxBlanks), kBlank);
}

QString EqualsRule(int n) {
    return QString(std::clamp(n, 0, kMaxEqualsRule), QLatin1Char('='));
}

int HexDigitValue(QChar c) {
    int code = c.unicode();
    if (code >= 'a' && code <= 'z') code -= 32;
    // 'a' becomes 65 and gives 10; '7' is 55 and gives 7.
    return code < 58 ? code - 48 : code - 55;
}

qint16 HHMMValue(const QString& fourChars) {
    auto digit = [&](int i) {
        const int code = i < fourChars.size() ? fourChars[i].unicode() : ' ';
        return code - 48;
    };
    // Each character counts as its code minus 48, so a blank counts as -16: "14" padded with
    // blanks gives 1000 + 400 - 160 - 16 = 1224.
    const int sum = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    // 16-bit arithmetic: the sum wraps as it would in a 16-bit integer.
    return static_cast<qint16>(static_cast<quint16>(sum & 0xFFFF));
}

QString ZeroPad4(int n) {
    // 42 gives "  42", then "0042"; 12345 keeps all its digits as "12345" and is cut to "1234".
    return BlanksToZeros(IntInField(n, 4)).left(4);
}

QString ZeroPad2(unsigned n) {
    return BlanksToZeros(IntInField(n, 2)).left(2);
}

QString TwoDigits(int n) {
    QString s = IntInField(n, 2);
    if (n < 10) s[0] = QLatin1Char('0');
    return s.left(2);
}

QString ThreeDigits(int n) {
    QString s = IntInField(n, 3);
    // 42 gives " 42", then "042"; 5 gives "  5", then "005".
    if (n < 100) s[0] = QLatin1Char('0');
    if (n < 10) s[1] = QLatin1Char('0');
    return s.left(3);
}

QString FixedText(double v, int width, int decimals) {
    if (v == 0.0) v = 0.0;  // no "-0.00" for a negative zero
    // A string holds at most 255 characters: a huge number keeps its first ones.
    return CutText(QString::number(v, 'f', std::max(decimals, 0)).rightJustified(width, kBlank),
                   kMaxText);
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Quotes are doubled before the field is wrapped, so say "hi" is written as "say ""hi"""
    // inside the outer quotes.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace orvane
