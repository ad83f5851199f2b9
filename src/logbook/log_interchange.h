#pragma once

#include "platform/file_replace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

class QslBook;

// The files other loggers read: ADIF as ADI and as ADX (its XML form), and CSV.
enum class LogInterchange { Adif, Adx, Csv };

// One log entry in the terms other loggers use. Its texts are the log's Windows-1252 text as
// Unicode (a log byte 0x80 is the euro sign).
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
    int entries = 0;         // entries written
    int skipped = 0;         // lines that are no entry
    int withoutDate = 0;     // entries whose date or time could not be read (written without)
    int transliterated = 0;  // ADI: entries whose text beyond ASCII went as its nearest ASCII
};

// The text as ADI may hold it: ASCII, each letter beyond it as its nearest ASCII letters
// ("P\u00f6t" gives "Pot", "\u00df" "ss", "\u20ac" "EUR"), any other character as "?".
QString AsciiTransliteration(const QString& text);

// The text of a log line (read byte for byte as Latin-1) as the Windows-1252 text it is.
QString Windows1252Text(const QString& latin1);

// An ADIF 3.1 file (.adi): a header naming the program, then one record per entry with SWL Y,
// FREQ in MHz, MODE (and SUBMODE), QSO_DATE, TIME_ON, CALL when there is one, NAME the station,
// RST_SENT the SINPO report, NOTES the notes, APP_ORVANE_RATE the rate/shift. ADIF keeps ADI to
// ASCII (and other loggers read it as Latin-1): text beyond ASCII is written transliterated
// (AsciiTransliteration) and counted in counts.transliterated. With a QSL book, an entry that has
// a QSL record carries it in ADIF's QSL fields (QSL_SENT, QSL_SENT_VIA, QSLSDATE, QSL_RCVD,
// QSL_RCVD_VIA, QSLRDATE).
QByteArray AdifExport(const QStringList& lines, const QString& created, InterchangeCounts& counts,
                      const QslBook* qslBook = nullptr);

// The same records as an ADX file (ADIF's XML form, UTF-8): the fields above as elements, the
// rate as <APP PROGRAMID="ORVANE" FIELDNAME="RATE" TYPE="S">, and where the station or the
// notes hold text beyond ASCII, NAME and NOTES transliterated with NAME_INTL and NOTES_INTL
// holding the text as logged; with a QSL book, the QSL fields as ADI has them.
QByteArray AdxExport(const QStringList& lines, const QString& created, InterchangeCounts& counts,
                     const QslBook* qslBook = nullptr);

// The same entries as CSV (RFC 4180: CR LF line ends, fields with a comma, quote or line break
// quoted, quotes doubled), UTF-8, a header row first.
QByteArray CsvExport(const QStringList& lines, InterchangeCounts& counts);

// The header row of the CSV export.
QString CsvExportHeader();

// Writes an export file through the safe replacement (ops makes the file steps in tests).
Result WriteInterchangeFile(const QString& path, const QByteArray& bytes, FileOps& ops);

}  // namespace orvane
