#pragma once

#include "platform/file_replace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

class QslBook;

// The two files other loggers read.
enum class LogInterchange { Adif, Csv };

// One log entry in the terms other loggers use.
struct InterchangeEntry {
    QString date;      // YYYYMMDD, empty when the logged date cannot be read
    QString time;      // HHMM, empty when the logged time cannot be read
    double MHz = 0.0;  // 0 when the logged frequency cannot be read
    QString mode;      // the ADIF mode (AM, SSB, CW, FM, RTTY); empty when unknown
    QString submode;   // USB or LSB for SSB
    QString call;
    QString station;
    QString sinpo;
    QString rate;
    QString notes;  // the note lines joined by CR LF
    // The fields as logged, for the CSV.
    QString loggedDate;
    QString loggedTime;
    QString loggedMode;
};

// An entry line of the log in those terms; nothing for a line that is no entry (free text).
// The logged date "05 Mar 97" (or with a four-digit year) is read with two-digit years 70..99
// as 1970..1999 and 00..69 as 2000..2069; the time is the first four digits (the day letter
// after them is left); the frequency is converted to MHz from its unit.
std::optional<InterchangeEntry> InterchangeEntryOf(const QString& line);

// The ADIF mode and submode of a logged mode text ("USB " gives SSB and USB); empty when ADIF
// has no such mode.
std::pair<QString, QString> AdifMode(const QString& logged);

// What an export wrote.
struct InterchangeCounts {
    int entries = 0;      // entries written
    int skipped = 0;      // lines that are no entry
    int withoutDate = 0;  // entries whose date or time could not be read (written without)
};

// An ADIF 3.1 file (.adi): a header naming the program, then one record per entry with SWL Y,
// FREQ in MHz, MODE (and SUBMODE), QSO_DATE, TIME_ON, CALL when there is one, NAME the station,
// RST_SENT the SINPO report, NOTES the notes, APP_ORVANE_RATE the rate/shift. Text is UTF-8 and
// each field's length counts its bytes. With a QSL book, an entry that has a QSL record carries
// it in ADIF's QSL fields (QSL_SENT, QSL_SENT_VIA, QSLSDATE, QSL_RCVD, QSL_RCVD_VIA, QSLRDATE).
QByteArray AdifExport(const QStringList& lines, const QString& created, InterchangeCounts& counts,
                      const QslBook* qslBook = nullptr);

// The same entries as CSV (RFC 4180: CR LF line ends, fields with a comma, quote or line break
// quoted, quotes doubled), UTF-8, a header row first.
QByteArray CsvExport(const QStringList& lines, InterchangeCounts& counts);

// The header row of the CSV export.
QString CsvExportHeader();

// Writes an export file through the safe replacement (ops makes the file steps in tests).
Result WriteInterchangeFile(const QString& path, const QByteArray& bytes, FileOps& ops);

}  // namespace orvane
