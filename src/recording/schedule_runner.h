#pragma once

#include "recording/recording_desk.h"
#include "recording/recording_schedule.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace orvane {

class Clock;

// Runs the recording schedule: at an entry's start it asks the desk to tune and record, at its
// end to stop. One timer waits for the next start or end (never a poll), woken at least every
// kLongestWaitMs so that a machine that slept or a clock that was set catches up.
//
// A start more than kLateStartMs late is not recorded: it is reported as missed, and so is
// every start that passed while Orvane was not running (the schedule file keeps when it last
// checked), a program started in the middle of an entry too: a recording that misses its
// beginning is not what the entry asked for, and tuning the receiver away unasked just as the
// listener starts the program would be a surprise; the message lets the listener record the
// rest by hand.
class ScheduleRunner final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLateStartMs = 60 * 1000;
    static constexpr qint64 kLongestWaitMs = 60 * 1000;
    // A long absence lists the starts of its last four weeks.
    static constexpr int kMissedLookBackDays = 28;
    // How many missed starts a message names one by one.
    static constexpr int kMissedListed = 20;

    ScheduleRunner(RecordingSchedule& schedule, Clock& clock, QObject* parent = nullptr);

    // The desk the recordings go to. Without one the runner waits and does nothing.
    void setDesk(RecordingDesk* desk) { desk_ = desk; }
    // Messages for the listener: missed starts, a start or stop the desk refused.
    void setReport(std::function<void(const QString&)> report) { report_ = std::move(report); }
    // Told after each check, its starts and stops made: what comes next may have changed.
    void setChecked(std::function<void()> checked) { checked_ = std::move(checked); }

    // At the program's start, once the receiver's link is open: reports the starts missed
    // since the schedule was last checked (those of a minute ago too) and waits for the next
    // event.
    void begin();
    // The schedule changed: waits for its next event (a running recording ends at its time).
    void rearm();
    // The timer ran out: ends a recording that is due to end, starts one that is due, and waits
    // for the next event. Tests call it after moving their clock.
    void check();

    // When the timer is set to run out next (UTC); null when it is not set.
    QDateTime nextWakeUtc() const { return timer_.isActive() ? nextWake_ : QDateTime(); }
    bool recording() const { return runningEnd_.isValid(); }
    const QTimer& timer() const { return timer_; }

private:
    QDateTime nowUtc() const;
    // Ends what is due to end, starts what is due, tells what was missed, waits for the next
    // event; atProgramStart: the missed starts passed while Orvane was not running.
    void run(const QDateTime& now, bool atProgramStart);
    void reportMissed(const std::vector<RecordingOccurrence>& missed, bool notRunning);
    void startRecording(const RecordingOccurrence& occurrence);
    void stopRecording();
    void arm(const QDateTime& now);
    void keepChecked(const QDateTime& now);
    void tell(const QString& text);
    // Shows what was kept to tell. Called last: a message box's wait must not hold back a
    // start or stop, and the timer is set by then.
    void flushReports();

    RecordingSchedule& schedule_;
    Clock& clock_;
    RecordingDesk* desk_ = nullptr;
    std::function<void(const QString&)> report_;
    std::function<void()> checked_;
    QTimer timer_;
    QDateTime nextWake_;
    QDateTime lastCheck_;
    QDateTime runningEnd_;  // the end of the recording the runner started; null when none
    QStringList pending_;   // messages kept until the starts and stops are done
};

}  // namespace orvane
