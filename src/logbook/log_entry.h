#pragma once

#include "logbook/log_line.h"
#include "receiver/receiver_model.h"

#include <QString>
#include <QStringList>

namespace orvane {

struct PanelState;
struct ShiftedTime;

// What the Log Entry dialog was opened for.
enum class LogEntryMode { Add = 1, Modify = 2, Delete = 3 };

// The unit chosen in the dialog's kHz/MHz group.
enum class UnitChoice { None, KHz, MHz };

// The Log Entry dialog's fields as the user sees them.
struct LogEntryForm {
    QString date;
    QString time;
    QString freq;
    UnitChoice unit = UnitChoice::None;
    QString call;
    QString station;
    QString sinpo;
    QString mode;
    QString rate;
    QStringList notes;  // memo lines
    bool operator==(const LogEntryForm&) const = default;
};

// The dialog's title: "Add Log Entry - [ORVSET.LOG]" and likewise for Modify and Delete.
QString LogEntryTitle(LogEntryMode mode, const QString& logPath);

// A new entry as the dialog opens in Add mode: date and time (with the day letter) from the
// shifted clock; with the receiver on, its frequency, unit and mode and the handed-over station
// (else "UnID"); with it off, no frequency, mode or unit.
LogEntryForm NewEntryForm(const PanelState& panel, ReceiverModel model, const ShiftedTime& now,
                          const QString& queryText);

// The dialog filled from a log line for Modify or Delete.
LogEntryForm FormFromLine(const QString& line);

// The Frequency and Unit fields written for a typed frequency (the unit rules of OK): on an
// R8A the chosen unit stands, on an R8 (and with no unit chosen) the value picks it.
struct FreqField {
    QString text;
    QString unit;
    bool operator==(const FreqField&) const = default;
};
FreqField FrequencyField(const QString& typed, UnitChoice unit, ReceiverModel model);

// The log line that OK writes (cut at 255 characters).
QString LineFromForm(const LogEntryForm& form, ReceiverModel model);

// The memo lines of a notes memo's plain text: an empty memo has none, a final line break
// adds no empty line.
QStringList MemoLines(const QString& plainText);

}  // namespace orvane
