#pragma once

#include "platform/result.h"

#include <QString>

#include <array>

namespace orvane {

class Profile;

inline constexpr int kTimerCount = 20;
inline constexpr int kTimerNotesLength = 25;
// Day bits of a timer.
inline constexpr quint8 kTimerDaily = 0x80;
inline constexpr quint8 kTimerSunday = 0x40;  // down to Saturday 0x01

// One timer-mode entry: at Time (HHMM UT) on the given days, tune to Frequency.
struct TimerEntry {
    bool set = false;
    QString time = QStringLiteral("    ");  // 4 characters, right-aligned
    double frequency = 0.0;
    int units = -1;  // -1 = not set, 0 = kHz, 1 = MHz
    quint8 days = 0;
    QString notes;  // at most 25 characters
    bool operator==(const TimerEntry&) const = default;
};

using TimerList = std::array<TimerEntry, kTimerCount>;

// The stored line of a timer, fixed columns separated by commas:
// "xTrue"/"False", time (4), frequency (8), units (2), days (3), notes.
// A frequency whose text would not fit in its 8 columns loses decimals until it does (and is
// held at the largest value that fits when even the whole number does not), so the columns
// never shift.
QString TimerLine(const TimerEntry& timer);
// The timer of a stored line; an empty line is a cleared timer. Only "xTrue" in columns 1-5
// sets it.
TimerEntry ParseTimerLine(const QString& line);

// Section TIMERS, keys TIMER0..TIMER19.
void LoadTimers(const Profile& profile, TimerList& timers);
Result SaveTimers(Profile& profile, const TimerList& timers);

}  // namespace orvane
