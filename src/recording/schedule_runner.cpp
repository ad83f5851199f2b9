/*
 * Runs a recording schedule from a single-shot timer. begin (at program start), rearm (after the
 * schedule changes) and check (when the timer runs out) each go through run. run stops a recording
 * whose end has passed, starts the one due start found since the last check, and collects every
 * other start as missed. Then it stamps the last check, sets the timer for the next start or end
 * and only then shows the collected messages. The last check time, the running recording's end and
 * the pending messages are kept between calls.
 */
#include "recording/schedule_runner.h"

#include "platform/clock.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace orvane {

namespace {

// The C locale keeps the day and month names the same whatever the system's language is.
QString OccurrenceText(const RecordingEntry& entry, const RecordingOccurrence& o) {
    const QLocale c = QLocale::c();
    return entry.name + QStringLiteral(", ") +
           c.toString(o.startUtc.date(), QStringLiteral("ddd dd MMM yyyy ")) +
           c.toString(o.startUtc.time(), QStringLiteral("HH:mm")) + QLatin1Char('-') +
           c.toString(o.endUtc.time(), QStringLiteral("HH:mm")) + QStringLiteral(" UTC");
}

}  // namespace

ScheduleRunner::ScheduleRunner(RecordingSchedule& schedule, Clock& clock, QObject* parent)
    : QObject(parent), schedule_(schedule), clock_(clock) {
    // One shot per wait: arm sets a new interval after every check. A precise timer keeps a start
    // close to its minute.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScheduleRunner::check);
}

QDateTime ScheduleRunner::nowUtc() const {
    return clock_.now().toUTC();
}

void ScheduleRunner::begin() {
    const QDateTime now = nowUtc();
    // Missed starts are counted from the check time that the schedule keeps.
    lastCheck_ = schedule_.lastCheckUtc();
    // The first run of a schedule has missed nothing; a clock set back finds nothing due.
    if (!lastCheck_.isValid() || lastCheck_ > now) lastCheck_ = now;
    // A check 40 days old becomes 28 days ago, so only the last four weeks of starts are listed.
    lastCheck_ = std::max(lastCheck_, now.addDays(-kMissedLookBackDays));
    run(now, true);
}

void ScheduleRunner::rearm() {
    check();
}

void ScheduleRunner::check() {
    const QDateTime now = nowUtc();
    // A clock set back since the last check makes the range start at now, so nothing is found due.
    if (!lastCheck_.isValid() || lastCheck_ > now) lastCheck_ = now;
    run(now, false);
}

void ScheduleRunner::run(const QDateTime& now, bool atProgramStart) {
    // At program start, a schedule with entries is stamped even when nothing was due.
    bool happened = atProgramStart && !schedule_.entries().empty();
    if (runningEnd_.isValid() && now >= runningEnd_) {
        stopRecording();
        happened = true;
    }
    const auto due = RecordingStarts(schedule_.entries(), lastCheck_, now);
    std::vector<RecordingOccurrence> missed;
    const RecordingOccurrence* start = nullptr;
    for (const RecordingOccurrence& o : due) {
        // At the program's start every start already passed was passed while it was not
        // running; later a start is made up to kLateStartMs late.
        const bool onTime =
            atProgramStart ? o.startUtc >= now : o.startUtc.msecsTo(now) <= kLateStartMs;
        // When more than one start is on time, only the last one found is recorded, and each
        // earlier one is moved to missed. For example, a start at 10:00:00 checked at 10:00:45 is
        // 45000 ms late and still recorded; checked at 10:01:30 it is missed.
        if (onTime && now < o.endUtc) {
            if (start) missed.push_back(*start);
            start = &o;
        } else {
            missed.push_back(o);
        }
    }
    if (start) {
        // A recording still running is stopped before the new one starts.
        if (runningEnd_.isValid()) stopRecording();
        startRecording(*start);
    }
    reportMissed(missed, atProgramStart);
    happened = happened || !due.empty();
    lastCheck_ = now;
    if (happened) keepChecked(now);
    // The timer is set before checked_ and the reports run, so a message box that waits for the
    // listener cannot delay the next wake.
    arm(now);
    if (checked_) checked_();
    flushReports();
}

void ScheduleRunner::reportMissed(const std::vector<RecordingOccurrence>& missed, bool notRunning) {
    if (missed.empty()) return;
    QStringList lines;
    lines << (notRunning ? QStringLiteral("Scheduled recordings missed while Orvane was not "
                                          "running:")
                         : QStringLiteral("Scheduled recordings missed because Orvane could not "
                                          "start them on time (the computer slept or was busy):"));
    const auto& entries = schedule_.entries();
    // With 23 missed starts, 20 are named and the message ends with "and 3 more."
    for (std::size_t i = 0; i < missed.size() && i < std::size_t(kMissedListed); ++i)
        lines << OccurrenceText(entries[std::size_t(missed[i].entry)], missed[i]);
    if (missed.size() > std::size_t(kMissedListed))
        lines << QStringLiteral("and %1 more.").arg(missed.size() - std::size_t(kMissedListed));
    tell(lines.join(u'\n'));
}

void ScheduleRunner::startRecording(const RecordingOccurrence& occurrence) {
    const RecordingEntry& entry = schedule_.entries()[std::size_t(occurrence.entry)];
    RecordingRequest request;
    request.kHz = entry.kHz;
    request.mode = entry.mode;
    request.passband = entry.passband;
    request.name = entry.name;
    const Result started = desk_ ? desk_->startScheduled(request)
                                 : Result::Failure(entry.name, QStringLiteral("Recording is not "
                                                                              "available."));
    if (started) {
        runningEnd_ = occurrence.endUtc;
        return;
    }
    // Not tried again: the next start of the entry is its next day.
    tell(QStringLiteral("The scheduled recording \"%1\" could not start: %2")
             .arg(entry.name, started.reason()));
}

void ScheduleRunner::stopRecording() {
    // The end is cleared even when there is no desk or the stop fails, so recording() turns false
    // and arm no longer waits for that end.
    runningEnd_ = {};
    if (!desk_) return;
    const Result stopped = desk_->stopScheduled();
    if (!stopped)
        tell(QStringLiteral("The scheduled recording could not stop: ") + stopped.reason());
}

void ScheduleRunner::arm(const QDateTime& now) {
    QDateTime next = now.addMSecs(kLongestWaitMs);
    // The wait is the earliest of the next start, the running recording's end and kLongestWaitMs.
    if (const auto start = NextRecordingStart(schedule_.entries(), now))
        next = std::min(next, *start);
    if (runningEnd_.isValid()) next = std::min(next, runningEnd_);
    nextWake_ = next;
    // A start 20 s away gives 20000 ms. A start at now, or one already passed, gives 0, which is
    // raised to 1 ms.
    timer_.start(int(std::clamp<qint64>(now.msecsTo(next), 1, kLongestWaitMs)));
}

void ScheduleRunner::tell(const QString& text) {
    pending_ << text;
}

void ScheduleRunner::flushReports() {
    // Taken out first: a box's own event loop may run the timer, and so this, again.
    const QStringList reports = std::exchange(pending_, {});
    if (!report_) return;
    for (const QString& text : reports) report_(text);
}

void ScheduleRunner::keepChecked(const QDateTime& now) {
    // A stamp the disk refused only makes the next start list these starts once more; the
    // entries themselves are not touched.
    schedule_.stampLastCheck(now).ignore();
}

}  // namespace orvane
