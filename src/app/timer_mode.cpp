/*
 * Finds the timer entries due at a UTC minute and tunes the receiver to each in turn. Check runs
 * once per date and minute, skips frequencies outside the receiver's range and returns the entries
 * it tuned.
 */
#include "app/timer_mode.h"

#include "receiver/receiver_commands.h"
#include "settings/settings.h"

namespace orvane {

namespace {

// This TIME value means no offset is set.
constexpr double kNoOffset = 20.0;
// The receiver tunes 100 kHz .. 174 MHz; a timer frequency outside it is not sent.
constexpr double kLowestKHz = 100.0;
constexpr double kHighestKHz = 174000.0;

}  // namespace

quint8 TimerDayBit(int dayOfWeek) {
    if (dayOfWeek < 1 || dayOfWeek > 7) return 0;
    // Day 3 gives 0x40 >> 2 = 0x10; a day out of range gives 0, so only daily entries match.
    return quint8(kTimerSunday >> (dayOfWeek - 1));
}

QList<int> DueTimerEntries(const TimerList& timers, const ShiftedTime& utc) {
    QList<int> due;
    const quint8 today = TimerDayBit(utc.dayOfWeek);
    for (int i = 0; i < kTimerCount; ++i) {
        const TimerEntry& t = timers[i];
        if (t.set && t.time == utc.timeText && (t.days & (kTimerDaily | today))) due << i;
    }
    return due;
}

double TimerFrequencyKHz(const TimerEntry& entry) {
    // Units 0 means kHz; for example, 9.65 in other units gives 9650 kHz.
    return entry.units == 0 ? entry.frequency : entry.frequency * 1000.0;
}

ShiftedTime TimerMode::UtcNow(Clock& clock, double utOffset) {
    // The 24-hour form: timer times are compared in 24 hours whatever the display shows.
    return ShiftedNow(clock, utOffset == kNoOffset ? 0.0 : utOffset, 2);
}

QList<int> TimerMode::Check(Receiver& receiver, const TimerList& timers, const ShiftedTime& utc) {
    // The key holds both date and time, so the same HHMM on the next day is checked again.
    const QString minute = utc.dateText + utc.timeText;
    if (minute == lastMinute_) return {};
    lastMinute_ = minute;
    QList<int> sent;
    for (int i : DueTimerEntries(timers, utc)) {
        const double kHz = TimerFrequencyKHz(timers[i]);
        if (kHz < kLowestKHz || kHz > kHighestKHz) continue;
        receiver.Tune(kHz);
        sent << i;
    }
    return sent;
}

QList<int> TimerMode::Check(Receiver& receiver, const Settings& settings, Clock& clock) {
    return Check(receiver, settings.timers, UtcNow(clock, settings.time));
}

}  // namespace orvane
