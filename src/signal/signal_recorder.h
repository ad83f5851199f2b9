#pragma once

#include "settings/signal_days.h"
#include "signal/signal_record.h"

#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvane {

class Clock;

// Records the live S-meter: every reading the panel took is kept in memory for the session and
// appended to the day's signal file (one file per UTC day, the oldest removed beyond the days
// kept). It only records what was read; it never asks the receiver for anything.
class SignalRecorder {
public:
    SignalRecorder(Clock& clock, QString folder, int keepDays = kSignalDaysDefault);
    ~SignalRecorder();
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;

    // Records the panel's reading, stamped with the clock's UTC time. Returns a message the
    // first time the day's file cannot be written (the reading is still kept in memory).
    [[nodiscard]] std::optional<QString> record(const PanelState& panel);
    // Records a reading as it stands (the time already set).
    [[nodiscard]] std::optional<QString> record(const SignalReading& reading);

    // The session's readings in the order taken, no older than the days kept.
    const std::vector<SignalReading>& readings() const { return readings_; }
    int keepDays() const { return keepDays_; }
    // Changes the days kept (cut to 1..366) and removes what is now too old.
    void setKeepDays(int days);
    const QString& folder() const { return folder_; }
    // The path of a day's file in the folder.
    QString filePath(QDate day) const;
    // The readings of a UTC day: its file, then the session's readings that the file lacks
    // (when the file could not be written). A damaged file gives its message.
    SignalFileLoad loadDay(QDate day) const;

    // Called after each reading is recorded (the Signal History window follows the panel).
    std::function<void(const SignalReading&)> onRecorded;

private:
    std::optional<QString> openDay(QDate day);
    void prune(QDate today);

    Clock& clock_;
    QString folder_;
    int keepDays_;
    QFile file_;
    QDate fileDay_;
    bool failed_ = false;  // the day's file could not be written; told once per day
    std::vector<SignalReading> readings_;
    QByteArray line_;
};

}  // namespace orvane
