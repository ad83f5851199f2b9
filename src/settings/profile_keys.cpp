/*
 * Turns settings-file text into numbers and numbers back into settings-file text. The 16-bit
 * readers go through ProfileIntValue, which hands prefixed values to profile_text::leadingInt and
 * reads decimal ones with LeadingDecimal, clamping at each step so a large value settles at a
 * limit instead of wrapping. The 32-bit and floating readers fetch a string with a text default,
 * trim it and parse only its leading number, so trailing units or words are ignored. The writers
 * right-align the value and return the Profile's Result as it comes.
 */
#include "settings/profile_keys.h"

#include "common/text.h"
#include "platform/profile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvane {

namespace {

constexpr int kLongTextSize = 255;   // 32-bit and floating keys: at most 254 characters
constexpr int kShortTextSize = 256;  // integer keys: the whole value

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Returns the first position at or after i that is neither a space nor a tab, or text.size() when
// only blanks remain.
qsizetype SkipBlanks(const QString& text, qsizetype i = 0) {
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    return i;
}

// The leading signed decimal integer of text from position i, held within the 64-bit range;
// false when no digit follows the optional sign.
bool LeadingDecimal(const QString& text, qsizetype i, qint64* value) {
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    const qsizetype digitsStart = i;
    // Once magnitude reaches this bound, further digits are skipped instead of added. The largest
    // step, (kLimit - 1) * 10 + 9, stays below the 64-bit maximum, and a magnitude this large is
    // already far outside 32 bits, so the callers' clamps give the same limit.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 10 - 9;
    qint64 magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (magnitude < kLimit) magnitude = magnitude * 10 + (text[i].unicode() - '0');
    }
    *value = negative ? -magnitude : magnitude;
    // True only when at least one digit was consumed; a lone sign counts as no number.
    return i > digitsStart;
}

// GetPrivateProfileInt's reading of a value, with decimal values beyond 32 bits held at the
// nearest 32-bit limit instead of wrapping. A value with no number reads 0.
int ProfileIntValue(const QString& text) {
    const qsizetype i = SkipBlanks(text);
    qsizetype digits = i;
    if (digits < text.size() &&
        (text[digits] == QLatin1Char('-') || text[digits] == QLatin1Char('+')))
        ++digits;
    // Only a lowercase x, o or b after a 0 counts as a prefix; "0X1F" goes the decimal way and
    // reads 0.
    const bool otherBase =
        digits + 1 < text.size() && text[digits] == QLatin1Char('0') &&
        (text[digits + 1] == QLatin1Char('x') || text[digits + 1] == QLatin1Char('o') ||
         text[digits + 1] == QLatin1Char('b'));
    if (otherBase) return profile_text::leadingInt(text.toLatin1());
    qint64 value = 0;
    if (!LeadingDecimal(text, i, &value)) return 0;
    // Example: "  5000000000" reads 2147483647 and "-7abc" reads -7.
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

int ReadClampedKey(const Profile& profile, const QString& section, const QString& key, int def,
                   int lowest, int highest) {
    // An empty or blank value gives the default, as a missing key does.
    const auto text = profile.readValue(section, key, kShortTextSize);
    // def is clamped too, so a default outside the range is brought in like a stored value; with
    // ReadShortKey, a stored "40000" gives 32767.
    return std::clamp(text && !text->isEmpty() ? ProfileIntValue(*text) : def, lowest, highest);
}

}  // namespace

qint32 TextToLong(const QString& text) {
    qint64 value = 0;
    // Unlike ProfileIntValue, no 0x/0o/0b prefix is read here: "0x10" gives 0.
    if (!LeadingDecimal(text, SkipBlanks(text), &value)) return 0;
    return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

double TextToFloat(const QString& text) {
    qsizetype i = SkipBlanks(text);
    bool negative = false;
    // The sign is taken off here so from_chars, which refuses a leading '+', sees only unsigned
    // text.
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');

    // The longest prefix of the form digits[.digits][e[sign]digits].
    const qsizetype start = i;
    // Counts digits on both sides of the point, so "." or "-." alone gives 0.
    qsizetype digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent is kept only when a digit follows the e and its optional sign; "5e" and "5e+"
    // read as 5.
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            i = j;
            while (i < text.size() && IsDigit(text[i])) ++i;
        }
    }

    const QByteArray number = text.mid(start, i - start).toLatin1();
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.constData(), number.constData() + number.size(), value);
    (void)end;
    // An exponent such as "1e999" is out of range for from_chars, so the result is 0, not
    // infinity.
    if (error != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

int ReadShortKey(const Profile& profile, const QString& section, const QString& key, int def) {
    return ReadClampedKey(profile, section, key, def, std::numeric_limits<qint16>::min(),
                          std::numeric_limits<qint16>::max());
}

int ReadWordKey(const Profile& profile, const QString& section, const QString& key, int def) {
    return ReadClampedKey(profile, section, key, def, 0, std::numeric_limits<quint16>::max());
}

qint32 ReadLongKey(const Profile& profile, const QString& section, const QString& key,
                   const QString& defText) {
    // defText goes through the same trimming and TextToLong as a stored value, so a default is
    // parsed, not returned as is.
    return TextToLong(TrimText(profile.readString(section, key, defText, kLongTextSize)));
}

double ReadFloatKey(const Profile& profile, const QString& section, const QString& key,
                    const QString& defText) {
    return TextToFloat(TrimText(profile.readString(section, key, defText, kLongTextSize)));
}

Result WriteIntKey(Profile& profile, const QString& section, const QString& key, int value,
                   int width) {
    // rightJustified never truncates: 42 in width 5 gives "   42", while 123456 in width 3 stays
    // "123456".
    return profile.writeString(section, key,
                               QString::number(value).rightJustified(width, QLatin1Char(' ')));
}

Result WriteLongKey(Profile& profile, const QString& section, const QString& key, qint32 value) {
    return WriteIntKey(profile, section, key, value, kLongWidth);
}

Result WriteFloatKey(Profile& profile, const QString& section, const QString& key, double value,
                     int width, int decimals) {
    return profile.writeString(section, key, FixedText(value, width, decimals));
}

}  // namespace orvane
