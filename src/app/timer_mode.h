#pragma once

#include "common/time_text.h"
#include "settings/timers.h"

#include <QList>
#include <QString>

namespace orvane {

class Clock;
class Receiver;
struct Settings;

// The day bit of a timer entry for a day of week 1 (Sunday, 0x40) .. 7 (Saturday, 0x01).
quint8 TimerDayBit(int dayOfWeek);
// The entries (0-based, in order) due at the UTC minute: set, their time equal to the
// 24-hour HHMM text, and daily or on that UTC day.
QList<int> DueTimerEntries(const TimerList& timers, const ShiftedTime& utc);
// The frequency an entry tunes to, kHz: MHz entries (any units but kHz) are multiplied by 1000.
double TimerFrequencyKHz(const TimerEntry& entry);

// Timer mode: at each new UTC minute, tunes the receiver to every entry due in it, in entry
// order (the last one stays tuned). Each minute is checked once however often the clock ticks.
class TimerMode {
public:
    // The UTC time now for the TIME setting (20.0, not set, counts as no offset), in 24 hours.
    static ShiftedTime UtcNow(Clock& clock, double utOffset);

    // Checks the minute of utc unless it was already checked; returns the entries sent.
    QList<int> Check(Receiver& receiver, const TimerList& timers, const ShiftedTime& utc);
    // The same on the clock and settings as they stand (timer mode on is the caller's test).
    QList<int> Check(Receiver& receiver, const Settings& settings, Clock& clock);

private:
    QString lastMinute_;
};

}  // namespace orvane
