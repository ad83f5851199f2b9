#pragma once

#include <QDateTime>
#include <QString>

namespace orvane {

class Clock;

// Letters of the days of the week, Sunday first.
inline constexpr char kDayLetters[] = "smtwhfa";
// Month abbreviations, January first.
QString MonthAbbreviation(int month);

// The letter of a day of week 1 (Sunday) .. 7 (Saturday); a blank for any other number.
QChar DayLetter(int dayOfWeek);
// Seven characters: the letter of "smtwhfa" where bit i (bit 0 = Sunday) of the set is on,
// else a blank.
QString DayLetters(quint8 daySet);

// The on-air time of a schedule record: "24hr" and four blanks for an all-day start (2400),
// "Util" and the four characters packed in the two time words for a utility record (start above
// 2400), else the start and end times as four digits each; with dash a "-" after the fourth
// character (at most 9 characters).
QString TimeRangeText(int start, int end, bool dash);

// Date, time and day of week of the local clock shifted by an offset in hours.
struct ShiftedTime {
    QString dateText;   // "05 Mar 97"
    QString timeText;   // "1430"
    int dayOfWeek = 1;  // 1 = Sunday .. 7 = Saturday
};

// The local time now shifted by offset hours (the UT offset, or 0 for the local clock). With an
// offset of exactly 0 and the 12-hour display (localSetting 1), hours above 12 lose 12.
// Seconds are ignored; the minute is rounded to nearest, carrying into the hour and date.
ShiftedTime ShiftedNow(const QDateTime& localNow, double offset, int localSetting);
ShiftedTime ShiftedNow(Clock& clock, double offset, int localSetting);

}  // namespace orvane
