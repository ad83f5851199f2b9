#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>

namespace orvane {

// Longest text the program keeps in one string; longer results keep their first characters.
inline constexpr int kMaxText = 255;
// Longest run that Blanks and EqualsRule give.
inline constexpr int kMaxBlanks = 89;
inline constexpr int kMaxEqualsRule = 10;

// A fixed-size single-byte text field with a length, as record fields are kept: the bytes beyond
// the length stay in the field (ClearText makes them blanks before the field is filled).
template <int N>
struct TextBuffer {
    static_assert(N > 0);
    std::array<char, N> bytes{};
    int length = 0;

    static constexpr int capacity() { return N; }
    // The text held (the first `length` bytes).
    QByteArray text() const { return QByteArray(bytes.data(), length); }
    // Every byte of the field, the ones beyond the text included.
    QByteArray raw() const { return QByteArray(bytes.data(), N); }
    // Copies the first N bytes of s into the field; bytes beyond s keep what they held.
    void assign(QByteArrayView s) {
        length = static_cast<int>(std::min<qsizetype>(s.size(), N));
        std::copy_n(s.data(), length, bytes.begin());
    }
};

// Fills every byte of the field with blanks and empties it.
template <int N>
void ClearText(TextBuffer<N>& buffer) {
    buffer.bytes.fill(' ');
    buffer.length = 0;
}

// The first n characters of s (the program's "at most n characters" rule; n defaults to the
// longest string the program keeps).
QString CutText(const QString& s, int n = kMaxText);

// s with a..z turned into A..Z; every other character (accented letters included) unchanged.
QString UpperText(const QString& s);

// Removes leading / trailing blanks (character 32 only) in place.
void TrimLeading(QString& s);
void TrimTrailing(QString& s);
// s without leading and trailing blanks; tabs and other characters are kept.
QString TrimText(const QString& s);
// A zero-terminated single-byte text as a string of at most 255 characters, trimmed of blanks.
// A null pointer gives the empty string.
QString TrimCText(const char* text);
// The count characters from the 1-based position start, trimmed of blanks. Positions before the
// first character count from the first; a range past the end gives what is there.
QString TrimCopy(const QString& s, int start, int count);

// min(n, 89) blanks; min(n, 10) equals signs. A negative n gives the empty string.
QString Blanks(int n);
QString EqualsRule(int n);

// The value of a hexadecimal digit: upper-cased, codes below '9' + 1 give code - 48, others code
// - 55. Characters that are not hexadecimal digits give values outside 0..15.
int HexDigitValue(QChar c);
// The four characters of an HHMM time as a number, computed in 16 bits without validation.
// Characters missing from a shorter text count as blanks, as in a blank-filled field.
qint16 HHMMValue(const QString& fourChars);

// n written in a field of 4 (or 2) with every blank turned into "0", at most 4 (2) characters.
QString ZeroPad4(int n);
QString ZeroPad2(unsigned n);
// n in a field of 2 whose first character becomes "0" below 10; at most 2 characters.
QString TwoDigits(int n);
// n in a field of 3; below 100 the first character becomes "0", below 10 also the second.
QString ThreeDigits(int n);

// v as fixed-point text with the given decimals, right-aligned in at least width characters,
// rounded to nearest (exact halves away from zero); a longer text is not cut.
QString FixedText(double v, int width, int decimals);
// One CSV field as RFC 4180 writes it: quoted, with doubled quotes, when it holds a comma, a
// quote or a line break.
QString CsvField(const QString& text);

}  // namespace orvane
