/*
 * Converts the twenty timer entries to and from fixed-column text lines kept under keys TIMER0 to
 * TIMER19. TimerLine builds each column with a helper that forces its width, and ParseTimerLine
 * reads the columns back at fixed offsets, so a change to one column's width must change both.
 * LoadTimers overwrites every entry, and a missing key becomes a cleared timer.
 */
#include "settings/timers.h"

#include "common/text.h"
#include "platform/profile.h"
#include "settings/profile_keys.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr int kTimeWidth = 4;
constexpr int kFreqWidth = 8;
constexpr int kTimerTextSize = 255;  // at most 254 characters read
// The largest and smallest whole numbers that fit the frequency columns.
constexpr double kLargestFreq = 99999999.0;
constexpr double kSmallestFreq = -9999999.0;
constexpr char kSetMark[] = "xTrue";
constexpr char kClearMark[] = "False";

QString TimerKey(int index) {
    return QStringLiteral("TIMER") + QString::number(index);
}

QString TimerTime(const QString& time) {
    // Cut to four characters, then padded on the left: "930" becomes " 930".
    return time.left(kTimeWidth).rightJustified(kTimeWidth, QLatin1Char(' '));
}

QString TimerFrequency(double frequency, int units) {
    // NaN or infinity is written as 0, so the column always holds a number.
    if (!std::isfinite(frequency)) frequency = 0.0;
    // MHz starts at five decimals and kHz or unset units at two; each pass drops one decimal until
    // the text fits in eight characters.
    for (int decimals = units == 1 ? 5 : 2; decimals >= 0; --decimals) {
        const QString text = FixedText(frequency, kFreqWidth, decimals);
        if (text.size() <= kFreqWidth) return text;
    }
    // Even with no decimals the number is too wide, so it is held to the range the eight columns
    // can show.
    return FixedText(std::clamp(frequency, kSmallestFreq, kLargestFreq), kFreqWidth, 0);
}

QString TimerUnits(int units) {
    // A units value that would not fit in two columns, such as 100 or -10, is written as -1 (not
    // set).
    if (units < -9 || units > 99) units = -1;
    return QString::number(units).rightJustified(2, QLatin1Char(' '));
}

QString TimerNotes(const QString& notes) {
    QString text = notes.left(kTimerNotesLength);
    for (QChar& c : text) {
        // A line break in the notes would end the stored value, so it becomes a space.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace

QString TimerLine(const TimerEntry& timer) {
    const QChar comma = QLatin1Char(',');
    return QLatin1String(timer.set ? kSetMark : kClearMark) + comma + TimerTime(timer.time) +
           comma + TimerFrequency(timer.frequency, timer.units) + comma + TimerUnits(timer.units) +
           comma + QString::number(timer.days).rightJustified(3, QLatin1Char(' ')) + comma +
           TimerNotes(timer.notes);
}

TimerEntry ParseTimerLine(const QString& line) {
    TimerEntry timer;
    if (line.isEmpty()) return timer;
    // "xTrue" and "False" both take five characters, so the later columns start at fixed offsets;
    // 6, 11, 20, 23 and 27 skip the comma after each column.
    timer.set = line.left(5) == QLatin1String(kSetMark);
    timer.time = TimerTime(line.mid(6, kTimeWidth));
    timer.frequency = TextToFloat(line.mid(11, kFreqWidth));
    // Clamped before narrowing: units to the 16-bit range, and days to 0..255, so 300 becomes 255
    // instead of wrapping.
    timer.units = std::clamp<qint32>(TextToLong(line.mid(20, 2)), -32768, 32767);
    timer.days = static_cast<quint8>(std::clamp<qint32>(TextToLong(line.mid(23, 3)), 0, 255));
    timer.notes = line.mid(27, kTimerNotesLength);
    return timer;
}

void LoadTimers(const Profile& profile, TimerList& timers) {
    for (int i = 0; i < kTimerCount; ++i)
        timers[i] = ParseTimerLine(
            profile.readString(kTimersSection, TimerKey(i), QString(), kTimerTextSize));
}

Result SaveTimers(Profile& profile, const TimerList& timers) {
    Result written;
    for (int i = 0; i < kTimerCount; ++i)
        written &= profile.writeString(kTimersSection, TimerKey(i), TimerLine(timers[i]));
    return written;
}

}  // namespace orvane
