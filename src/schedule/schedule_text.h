#pragma once

#include "schedule/schedule_tables.h"

#include <QByteArray>
#include <QString>

namespace orvane {

inline constexpr char kScheduleTextFileName[] = "SKEDULE.TXT";

// The whole database as the text dump writes it: the printed-schedule lines of every record,
// Latin-1, each ended by CR LF (the last one being the line under construction).
QByteArray ScheduleText(const ScheduleDatabase& db);

// Where reading a schedule text stopped.
struct ScheduleTextError {
    int line = 0;  // 1-based; 0 when the error is not one line's (capacity)
    QString reason;
    QString message() const;
};

// Reads a schedule text (the dump's layout) into out, the exact inverse of ScheduleText.
// The text holds frequencies to 0.1 kHz and names rather than station numbers: where a record
// of previous prints exactly as the text's record does, its frequency, heard byte and station
// number are taken over, so that an unchanged dump gives back byte-identical files; other
// names keep the number they have in previous (first of equal names) or are added after them
// in alphabetical order (the importer's order, so that an imported database comes back
// identical even without its old files).
// Every station name of previous is kept. Records are put in start-group order (stable).
// False with error set when a line cannot be read or the tables would overflow; out is then
// to be thrown away.
bool ParseScheduleText(const QByteArray& text, const ScheduleDatabase* previous,
                       ScheduleDatabase& out, ScheduleTextError& error);

}  // namespace orvane
