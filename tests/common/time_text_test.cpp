#include "common/time_text.h"

#include "platform/clock.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(TimeText, DayLetters) {
    EXPECT_EQ(DayLetters(0), "       ");
    EXPECT_EQ(DayLetters(127), "smtwhfa");
    EXPECT_EQ(DayLetters(0x3E), " mtwhf ");  // Monday to Friday
    EXPECT_EQ(DayLetters(0x81), "s      ");  // bit 7 is not a day
    EXPECT_EQ(DayLetter(1), QLatin1Char('s'));
    EXPECT_EQ(DayLetter(7), QLatin1Char('a'));
    EXPECT_EQ(DayLetter(0), QLatin1Char(' '));
    EXPECT_EQ(DayLetter(8), QLatin1Char(' '));
}

// Two characters packed in one 16-bit time word, low byte first.
int Packed(char low, char high) {
    return static_cast<unsigned char>(low) | (high << 8);
}

TEST(TimeText, TimeRangeText) {
    struct Case {
        int start, end;
        bool dash;
        QString expected;
    };
    const std::vector<Case> cases = {
        {30, 130, false, "00300130"},
        {30, 130, true, "0030-0130"},
        {0, 2359, true, "0000-2359"},
        {2400, 0, false, "24hr    "},
        {2400, 1234, true, "24hr-    "},
        {Packed('U', 'S'), Packed('B', ' '), false, "UtilUSB "},
        {Packed('U', 'S'), Packed('B', ' '), true, "Util-USB "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeRangeText(c.start, c.end, c.dash), c.expected) << c.start << '-' << c.end;
}

QDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(TimeText, ShiftedNow) {
    struct Case {
        QDateTime local;
        double offset;
        int localSetting;
        QString date, time;
        int dayOfWeek;
    };
    const std::vector<Case> cases = {
        // Saturday 31 Dec into Sunday 1 Jan of the next year.
        {At(2022, 12, 31, 23, 30), 1.0, 2, "01 Jan 23", "0030", 1},
        // Friday 1 Mar of a leap year back to Thursday 29 Feb.
        {At(2024, 3, 1, 0, 15), -1.0, 2, "29 Feb 24", "2315", 5},
        {At(2023, 3, 1, 0, 15), -1.0, 2, "28 Feb 23", "2315", 3},
        {At(1997, 3, 5, 14, 30), 0.0, 2, "05 Mar 97", "1430", 4},
        {At(2024, 6, 10, 10, 20), -5.5, 2, "10 Jun 24", "0450", 2},
        {At(2024, 6, 10, 10, 20, 59), 0.0, 2, "10 Jun 24", "1020", 2},  // seconds ignored
        // The 12-hour display applies to the unshifted clock only.
        {At(2024, 6, 10, 13, 5), 0.0, 1, "10 Jun 24", "0105", 2},
        {At(2024, 6, 10, 12, 30), 0.0, 1, "10 Jun 24", "1230", 2},
        {At(2024, 6, 10, 0, 20), 0.0, 1, "10 Jun 24", "0020", 2},
        {At(2024, 6, 10, 13, 5), 0.25, 1, "10 Jun 24", "1320", 2},
        // A minute that rounds up carries into the hour, never "60".
        {At(2024, 6, 10, 10, 0), 0.999, 2, "10 Jun 24", "1100", 2},
        {At(2024, 6, 10, 23, 59), 0.01, 2, "11 Jun 24", "0000", 3},
        // Offsets of a day and more move the date as far as they reach.
        {At(2024, 1, 1, 0, 0), 50.0, 2, "03 Jan 24", "0200", 4},
        {At(2024, 1, 1, 1, 0), -26.0, 2, "30 Dec 23", "2300", 7},
    };
    for (const Case& c : cases) {
        const ShiftedTime shifted = ShiftedNow(c.local, c.offset, c.localSetting);
        const std::string where =
            c.local.toString(Qt::ISODate).toStdString() + " offset " + std::to_string(c.offset);
        EXPECT_EQ(shifted.dateText, c.date) << where;
        EXPECT_EQ(shifted.timeText, c.time) << where;
        EXPECT_EQ(shifted.dayOfWeek, c.dayOfWeek) << where;
    }
}

TEST(TimeText, ShiftedNowReadsTheClock) {
    FakeClock clock(At(2022, 12, 31, 23, 30));
    clock.advance(20 * 60 * 1000);
    const ShiftedTime shifted = ShiftedNow(clock, 1.0, 2);
    EXPECT_EQ(shifted.dateText, "01 Jan 23");
    EXPECT_EQ(shifted.timeText, "0050");
}

TEST(TimeText, ShiftedNowTakesANonNumberOffsetAsZero) {
    const ShiftedTime shifted = ShiftedNow(At(2024, 6, 10, 10, 20), std::nan(""), 2);
    EXPECT_EQ(shifted.timeText, "1020");
    EXPECT_EQ(shifted.dateText, "10 Jun 24");
}

}  // namespace
}  // namespace orvane
