/*
 * Tests the scheduled-tuning check. Timer entries, each with an HHMM time, a frequency with a unit
 * flag and a days mask, are compared with the clock's UTC minute, and each matching set entry
 * tunes the simulated receiver. Check returns the indices that fired, in index order. A second
 * call within the same minute on the same TimerMode fires nothing.
 */
#include "app/timer_mode.h"

#include "scan_fixture.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// Builds an entry marked set, with the time as an HHMM Latin-1 string.
TimerEntry Entry(const char* time, double frequency, int units, quint8 days) {
    TimerEntry t;
    t.set = true;
    t.time = QString::fromLatin1(time);
    t.frequency = frequency;
    t.units = units;
    t.days = days;
    return t;
}

TEST(TimerMode, DaysAreUtcDays) {
    // 23:30 local on Saturday 3 Jan 2026 with TIME +1.00 is 00:30 UTC on Sunday.
    ScanFixture f("TIME= 1.00\r\n");
    // The 10 seconds still fall inside the 0030 minute: UtcNow with offset 1.0 turns 23:30:10 into
    // 00:30:10 of the next day.
    f.clock.setNow(QDateTime(QDate(2026, 1, 3), QTime(23, 30, 10)));
    TimerList timers{};
    timers[0] = Entry("0030", 9580, 0, kTimerSunday);
    TimerMode mode;
    EXPECT_EQ(mode.Check(f.state->receiver, timers, TimerMode::UtcNow(f.clock, 1.0)),
              QList<int>{0});
    EXPECT_EQ(f.simKHz(), 9580.0);

    // The same local time one day later is Monday in UTC: no Sunday entry fires.
    f.clock.setNow(QDateTime(QDate(2026, 1, 4), QTime(23, 30, 10)));
    EXPECT_TRUE(mode.Check(f.state->receiver, timers, TimerMode::UtcNow(f.clock, 1.0)).isEmpty());
    // With the daily mask the entry fires on any UTC day, here Tuesday 6 Jan at 00:30.
    timers[0].days = kTimerDaily;
    f.clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(23, 30, 10)));
    EXPECT_EQ(mode.Check(f.state->receiver, timers, TimerMode::UtcNow(f.clock, 1.0)).size(), 1);
}

TEST(TimerMode, EveryEntryOfTheMinuteFiresOnceInOrder) {
    ScanFixture f;
    f.clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(14, 29, 50)));  // a Tuesday
    TimerList timers{};
    timers[3] = Entry("1430", 6.07, 1, kTimerDaily);
    timers[7] = Entry("1430", 9580, 0, 0x10);   // Tuesday
    timers[9] = Entry("1430", 11000, 0, 0x20);  // Monday only
    timers[12] = Entry("1430", 7000, 0, kTimerDaily);
    timers[12].set = false;
    f.state->settings.timers = timers;
    f.state->settings.local = 1;  // the 12-hour display does not matter to the timers
    TimerMode mode;
    QList<QByteArray> sent;
    // Collects only command bytes that start with 'F', so the count below is one per fired entry.
    f.sim().setTranscriptHook([&](const sim::TranscriptEntry& e) {
        if (e.kind == sim::TranscriptEntry::Kind::Command && e.bytes.startsWith('F'))
            sent << e.bytes;
    });
    // At 14:29:50 no entry's minute has come; this overload takes the timers from the settings.
    EXPECT_TRUE(mode.Check(f.state->receiver, f.state->settings, f.clock).isEmpty());
    f.clock.advance(15'000);  // 14:30:05
    // Entry 9 is Monday only and entry 12 is not set, so only 3 and 7 fire, 3 first.
    EXPECT_EQ(mode.Check(f.state->receiver, f.state->settings, f.clock), (QList<int>{3, 7}));
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(f.simKHz(), 9580.0) << "the last entry stays tuned";
    f.clock.advance(20'000);
    EXPECT_TRUE(mode.Check(f.state->receiver, f.state->settings, f.clock).isEmpty())
        << "once in its minute";
    EXPECT_EQ(sent.size(), 2);
}

TEST(TimerMode, FrequencyUnitsAndRange) {
    // Units 1 multiplies by 1000 (9.58 gives 9580 kHz); units 0 keeps the value as kHz.
    EXPECT_EQ(TimerFrequencyKHz(Entry("0000", 9.58, 1, 0)), 9580.0);
    EXPECT_EQ(TimerFrequencyKHz(Entry("0000", 9580, 0, 0)), 9580.0);
    ScanFixture f;
    f.clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(8, 0)));
    TimerList timers{};
    timers[0] = Entry("0800", 9580, -1, kTimerDaily);  // no units: 9580 MHz, out of range
    TimerMode mode;
    EXPECT_TRUE(mode.Check(f.state->receiver, timers, TimerMode::UtcNow(f.clock, 0.0)).isEmpty());
}

TEST(TimerMode, DayBits) {
    EXPECT_EQ(TimerDayBit(1), 0x40);
    // The bits run from 0x40 for 1 down to 0x01 for 7, and 0 gives no bit.
    EXPECT_EQ(TimerDayBit(7), 0x01);
    EXPECT_EQ(TimerDayBit(0), 0);
}

}  // namespace
}  // namespace orvane::test
