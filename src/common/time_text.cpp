/*
 * Formats dates, days of the week and schedule times as the fixed-width texts the program shows.
 * ShiftedNow does the only arithmetic: it folds the offset into a whole-minute count, splits that
 * count into days and minutes with floor division, and formats the shifted date and time. The
 * Clock overload only reads the clock first.
 */
#include "common/time_text.h"

#include "common/text.h"
#include "platform/clock.h"

#include <cmath>

namespace orvane {

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// Offsets beyond this many hours are taken as this many; keeps the minute count in range.
constexpr double kLargestOffsetHours = 1.0e6;

}  // namespace

QString MonthAbbreviation(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Three blanks keep the field width for an invalid month.
    if (month < 1 || month > 12) return QStringLiteral("   ");
    return QString::fromLatin1(names[month - 1]);
}

QChar DayLetter(int dayOfWeek) {
    if (dayOfWeek < 1 || dayOfWeek > 7) return QLatin1Char(' ');
    return QLatin1Char(kDayLetters[dayOfWeek - 1]);
}

QString DayLetters(quint8 daySet) {
    QString out(7, QLatin1Char(' '));
    for (int i = 0; i < 7; ++i) {
        // 0x41 (bits 0 and 6) gives "s     a".
        if (daySet & (1u << i)) out[i] = QLatin1Char(kDayLetters[i]);
    }
    return out;
}

QString TimeRangeText(int start, int end, bool dash) {
    QString text;
    if (start == 2400) {
        text = QStringLiteral("24hr    ");
    } else if (start > 2400) {
        // The casts keep the low 16 bits; each word contributes its low byte, then its high byte,
        // as characters.
        const auto s = static_cast<quint16>(start);
        const auto e = static_cast<quint16>(end);
        text = QStringLiteral("Util");
        for (quint16 word : {s, e}) {
            text += QChar(word & 0xFF);
            text += QChar(word >> 8);
        }
    } else {
        text = ZeroPad4(start) + ZeroPad4(end);
    }
    text = text.left(9);
    // Every branch gives 8 characters, so the dash makes 9: start 1430 and end 1600 become
    // "1430-1600".
    if (dash) text.insert(4, QLatin1Char('-'));
    return text.left(9);
}

ShiftedTime ShiftedNow(const QDateTime& localNow, double offset, int localSetting) {
    if (!std::isfinite(offset)) offset = 0.0;
    offset = std::clamp(offset, -kLargestOffsetHours, kLargestOffsetHours);

    const QTime time = localNow.time();
    const double hours = offset + time.hour() + time.minute() / 60.0;
    // Whole minutes first, so that a rounded-up minute carries into the hour and the date
    // instead of reading "60".
    const qint64 totalMinutes = std::llround(hours * 60.0);
    const qint64 days = totalMinutes >= 0
                            ? totalMinutes / kMinutesPerDay
                            : -((-totalMinutes + kMinutesPerDay - 1) / kMinutesPerDay);
    const qint64 minuteOfDay = totalMinutes - days * kMinutesPerDay;

    const QDate date = localNow.date().addDays(days);
    int hour = static_cast<int>(minuteOfDay / 60);
    const int minute = static_cast<int>(minuteOfDay % 60);
    // Hours 13..23 become 1..11; hours 0 and 12 are left as they are.
    if (offset == 0.0 && localSetting == 1 && hour > 12) hour -= 12;

    ShiftedTime result;
    result.dateText = ZeroPad2(date.day()) + QLatin1Char(' ') + MonthAbbreviation(date.month()) +
                      QLatin1Char(' ') + ZeroPad2(static_cast<unsigned>(date.year() % 100));
    result.timeText = ZeroPad2(hour) + ZeroPad2(minute);
    // QDate counts Monday as 1 and Sunday as 7; taking modulo 7 and adding 1 turns Sunday into 1
    // and Monday into 2.
    result.dayOfWeek = date.dayOfWeek() % 7 + 1;
    return result;
}

ShiftedTime ShiftedNow(Clock& clock, double offset, int localSetting) {
    return ShiftedNow(clock.now(), offset, localSetting);
}

}  // namespace orvane
