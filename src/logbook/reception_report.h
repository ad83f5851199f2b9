#pragma once

#include "logbook/qsl_sidecar.h"
#include "platform/result.h"
#include "settings/listener_settings.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

class FileOps;

// What the season schedule says of a broadcast; empty texts where it says nothing.
struct StationDetails {
    QString language;  // EiBi language code, e.g. "E"
    QString target;    // target area, e.g. "SEA"
    QString country;   // ITU code of the station, e.g. "AUS"
    bool known() const { return !language.isEmpty() || !target.isEmpty() || !country.isEmpty(); }
};

// The broadcast of a season schedule (EiBi CSV) heard at kHz (within 1 kHz) at minuteOfDay (UTC):
// the one whose station name matches the logged station, else the only one on the air then, else
// nothing.
StationDetails StationFromSeason(const QByteArray& csv, double kHz, const QString& station,
                                 int minuteOfDay);
// The same for a log entry from the season file at seasonPath (none: nothing known). Fails only
// when the file is there and cannot be read.
Result ReadStationDetails(const QString& seasonPath, const QString& logLine, StationDetails& out);

// Everything a reception report is made from.
struct ReceptionReportInput {
    QString logLine;  // the log entry
    ListenerDetails listener;
    QString conditions;  // the log's conditions ([LOG] CONDX)
    StationDetails station;
    QDate today;
};

// The values of the template fields for one report (keys as TemplateFields names them).
QHash<QString, QString> ReceptionReportValues(const ReceptionReportInput& input);
// The notes of an entry for a report, joined by blanks: without the note lines that name an
// attached record (a signal record, a recording), which AttachedRecordsOf names.
QString ReportNotesOf(const QString& logLine);
// The signal record or recording an entry's notes name (plain file names only), joined by ", ".
QString AttachedRecordsOf(const QString& logLine);
// The report: the template filled from the input. A template with an unknown field fails with
// the message that names it; a line that is no log entry fails as well.
Result MakeReceptionReport(const QStringList& templateLines, const ReceptionReportInput& input,
                           QStringList& report);

// A report as an e-mail: a first line "Subject: ..." gives the subject (and is left out of the
// body); otherwise the subject is made from the entry.
struct ReportMail {
    QString subject;
    QString body;
};
ReportMail MailOf(const QString& reportText, const QString& logLine);
// The question after a report went out: whether to mark it sent today by via. An entry with a
// report already recorded has its date and way named (No keeps it), and a reply received is
// said to stay.
QString MarkSentQuestion(const QString& station, QslSentVia via, const QslRecord* known);

// Whether text looks like one e-mail address (name@host.domain, no blanks).
bool IsMailAddress(const QString& text);
// The mailto: URL that opens the mail program with the address, subject and body: every part
// percent-encoded (RFC 6068), line ends as CR LF.
QString MailtoUrl(const QString& to, const QString& subject, const QString& body);

// The report as a text file: Windows-1252 where it can (others as "?"), CR LF line ends.
QByteArray ReportTextBytes(const QString& text);
// The report as PDF pages (the default paper, Courier 10 point, lines wrapped to the page, as
// the printed report).
QByteArray ReportPdfBytes(const QString& text, const QString& title);
// Writes the report through the safe replacement: on failure the old file stays.
[[nodiscard]] Result SaveReportText(const QString& path, const QString& text, FileOps& ops);
[[nodiscard]] Result SaveReportPdf(const QString& path, const QString& text, const QString& title,
                                   FileOps& ops);

// The reception report templates shipped with the program (beside the bundled season).
inline constexpr const char* kShippedReportTemplates[] = {"RXLETTER.FMR", "RXEMAIL.FMR"};

// A reception report template: a report format file (*.FMR) without a "[logE]" line.
struct ReportTemplate {
    QString name;  // the file name
    QString path;
};
// The templates of the folders in order; a name found in an earlier folder hides the same name
// in a later one (the listener's own copy in the data folder before the shipped one).
QList<ReportTemplate> ReportTemplatesIn(const QStringList& folders);
// Why a report format that is a reception report template (no "[logE]" line) cannot make a
// report: the message naming its first unknown field with line and column; empty when it can.
QString ReportTemplateProblem(const QStringList& lines);
// The lines of a template file; fails with a message when it cannot be read.
Result ReadReportTemplate(const QString& path, QStringList& lines);

}  // namespace orvane
