#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace orvane {

class FileOps;

// How a reception report went to the station.
enum class QslSentVia { Post, EMail, WebForm };
// What came back from the station; None is a reply that confirms nothing.
enum class QslReplyKind { Card, Letter, EMail, EQsl, None };

// The words the QSL file and the QSL dialog use for each (e.g. "e-mail", "e-QSL").
QString QslSentViaWord(QslSentVia via);
QString QslReplyKindWord(QslReplyKind kind);
std::optional<QslSentVia> QslSentViaOf(QStringView word);
std::optional<QslReplyKind> QslReplyKindOf(QStringView word);
inline constexpr QslSentVia kAllSentVia[] = {QslSentVia::Post, QslSentVia::EMail,
                                             QslSentVia::WebForm};
inline constexpr QslReplyKind kAllReplyKinds[] = {QslReplyKind::Card, QslReplyKind::Letter,
                                                  QslReplyKind::EMail, QslReplyKind::EQsl,
                                                  QslReplyKind::None};

// The QSL state of one log entry. The entry is known by its identity: date, time, frequency
// (with its unit) and station as they stand in the log, trimmed.
struct QslRecord {
    QString date;
    QString time;
    QString frequency;  // "9580.00 kHz"
    QString station;
    QDate sent;  // the report's date; invalid: no report sent
    QslSentVia sentVia = QslSentVia::Post;
    QDate received;  // the reply's date; invalid: no reply
    QslReplyKind replyKind = QslReplyKind::Card;
    QString note;  // one line

    bool reportSent() const { return sent.isValid(); }
    bool replied() const { return received.isValid(); }
    bool confirmed() const { return replied() && replyKind != QslReplyKind::None; }
    // Nothing is recorded: no report, no reply, no note.
    bool empty() const { return !reportSent() && !replied() && note.isEmpty(); }
    // The identity as one text (the four parts joined by tabs, which no field holds).
    QString key() const;
    bool operator==(const QslRecord&) const = default;
};

// The identity of a log line's entry in the form QslRecord::key() gives; empty for a line that
// is no entry. Bytes 0x80..0x9F of the log stand for their Windows-1252 characters here, as in
// the QSL file.
QString QslKeyOf(QStringView line);
// The same into key (its memory kept for the next line); false for a line that is no entry.
bool QslKeyInto(QStringView line, QString& key);
// A record for the entry of a log line, with its identity filled in and nothing recorded;
// nothing for a line that is no entry.
std::optional<QslRecord> QslRecordFor(const QString& line);

// A line of the QSL file that could not be read: its number (1 = the header line) and why.
struct QslProblem {
    int line = 0;
    QString reason;
    // The identity (as QslRecord::key() gives it) the line names when its first four fields
    // can be read; empty otherwise.
    QString key;
};

// The QSL records of one log, in file order, with the lines that could not be read: those are
// kept as they were and written back where they stood, so that no line is ever lost.
class QslBook {
public:
    const QslRecord* find(const QString& key) const;
    // Stores the record under its identity (replacing the one there); an empty record removes it.
    void set(const QslRecord& record);
    // Makes room for this many records.
    void reserve(qsizetype records);
    // Adds a record of an identity not yet held; false (and nothing added) when it is.
    bool add(QslRecord record);
    // Removes the record of this identity; false when there was none.
    bool remove(const QString& key);
    // The first line kept out that names this identity (its index in keptLines and problems),
    // or -1.
    qsizetype damagedLineOf(const QString& key) const;
    // Drops the kept lines that name this identity (their entry gets a line written anew);
    // how many went.
    qsizetype dropDamagedLines(const QString& key);
    const std::vector<QslRecord>& records() const { return records_; }
    bool isEmpty() const { return records_.empty() && keptLines.isEmpty(); }

    // The lines that could not be read, byte for byte (without their line end).
    QList<QByteArray> keptLines;
    // Why each was kept out, in file order.
    std::vector<QslProblem> problems;

private:
    void reindex();
    std::vector<QslRecord> records_;
    QHash<QString, qsizetype> index_;
};

// Text as Windows-1252 bytes, as the QSL file holds it; a character the code page lacks is "?".
QByteArray Windows1252Bytes(QStringView text);

// The QSL file beside a log: the log's name with the extension ".QSL" ("MY.LOG" -> "MY.QSL").
QString QslSidecarPath(const QString& logPath);

// The header line of the QSL file.
QString QslSidecarHeader();
// The QSL file's bytes: the header, one line per record, each kept line at the line number it
// was read from (when too few records are left before it, right after them); Windows-1252,
// CR LF line ends, fields quoted as RFC 4180 does when they hold a comma or a quote. Dates are
// YYYY-MM-DD.
QByteArray QslSidecarBytes(const QslBook& book);
// Reads a QSL file's bytes (CR LF or LF). A line that cannot be read (wrong field count, a bad
// date, an unknown word, an empty identity, an identity already given) is named in problems
// and kept out of the records; the others load.
QslBook ParseQslSidecar(const QByteArray& bytes);

// Reads the QSL file of a log; a missing file is an empty book. Fails only when the file is
// there and cannot be read.
Result ReadQslSidecar(const QString& logPath, QslBook& book);
// Writes the QSL file of a log through the safe replacement: on failure the old file stays.
[[nodiscard]] Result WriteQslSidecar(const QString& logPath, const QslBook& book, FileOps& ops);

// The text of the problems of a QSL file for a message, at most `shown` of them named.
QString QslProblemsText(const QString& sidecarPath, const std::vector<QslProblem>& problems,
                        int shown = 10);

// Replaces (newLine set) or removes (newLine empty) log line index, as RewriteLogLine does, and
// keeps the entry's QSL record with it: an edit that changes the entry's identity moves the
// record to the new identity (unless that one has a record of its own, then both stay), a
// delete drops it; while another entry of the log still has the old identity the record stays.
// The log and its QSL file are replaced in one step: when either cannot be written, both are
// left as they were.
[[nodiscard]] Result RewriteLogEntry(const QString& logPath, int index, const QString& expectedLine,
                                     const std::optional<QString>& newLine, FileOps& ops);

// The Log Display's QSL filters.
enum class QslFilter {
    All,
    SentNoReply,   // report sent, no reply yet
    NoReplyAfter,  // report sent at least N days ago, no reply yet
    Confirmed      // a reply that confirms the reception
};
// Whether an entry with this record (null: none) passes the filter on the day today.
bool QslPasses(const QslRecord* record, QslFilter filter, QDate today, int days);
// For each log line the index of its entry's record in book.records(), or -1: worked out once
// when the log or the book changes, so that a filter needs no pass over the lines' text.
std::vector<int> QslRecordOfLines(const QStringList& lines, const QslBook& book);
// The indexes of the log lines whose entries pass the filter.
std::vector<int> QslFilterRows(const std::vector<int>& recordOfLine, const QslBook& book,
                               QslFilter filter, QDate today, int days);
std::vector<int> QslFilterRows(const QStringList& lines, const QslBook& book, QslFilter filter,
                               QDate today, int days);
// The records whose entry is not in the log (e.g. the log was edited by another program).
std::vector<const QslRecord*> QslOrphans(const std::vector<int>& recordOfLine, const QslBook& book);
std::vector<const QslRecord*> QslOrphans(const QStringList& lines, const QslBook& book);

// What is impossible in a record's dates, for a message naming the date; empty when they can
// be: a report sent before the entry's date (entryDate invalid: not known), a reply received
// before the report was sent or before the entry's date.
QString QslDatesProblem(const QslRecord& record, QDate entryDate);

// The one-character mark of the Log Display: "S" report sent, "C" confirmed, "R" a reply that
// confirms nothing, "N" only a note; empty without a record.
QString QslMark(const QslRecord* record);
// The state in words, e.g. "Report sent 2026-03-02 by post; no reply after 12 days".
QString QslStateText(const QslRecord& record, QDate today);

// The record in ADIF's QSL fields: QSL_SENT Y (or N without a report), QSL_SENT_VIA D (post)
// or E (e-mail, web form), QSLSDATE; QSL_RCVD Y (confirmed), R (report sent, awaited), I (a
// reply that confirms nothing) or N, QSL_RCVD_VIA D (card, letter) or E (e-mail, e-QSL),
// QSLRDATE. Dates YYYYMMDD; fields that do not apply are empty.
struct QslAdifFields {
    QString sent, sentVia, sentDate, received, receivedVia, receivedDate;
};
QslAdifFields QslAdif(const QslRecord& record);

}  // namespace orvane
