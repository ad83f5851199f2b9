/*
 * Builds a reception report for one logged entry and turns it into a mail, a text file or a PDF.
 * StationFromSeason and ReadStationDetails look up the station's language, target and country in a
 * semicolon-separated EiBi season schedule by frequency, time and name. ReceptionReportValues
 * gathers the template fields from the log line, the listener's details and those station details,
 * and MakeReceptionReport fills a template with them once the line is known to be an entry.
 * MailOf, MailtoUrl, ReportTextBytes and ReportPdfBytes give the filled text its outputs, and both
 * save functions go through ReplaceFiles.
 */
#include "logbook/reception_report.h"

#include "common/page_setup.h"
#include "common/text.h"
#include "logbook/export_format.h"
#include "logbook/log_file.h"
#include "logbook/log_line.h"
#include "logbook/print_pages.h"
#include "logbook/qsl_sidecar.h"
#include "platform/file_replace.h"
#include "signal/signal_sidecar.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace orvane {

namespace {

// EiBi columns: kHz;Time(UTC);Days;ITU;Station;Lng;Target;Remarks;P;Start;Stop.
enum EibiColumn { kKhz = 0, kTimes = 1, kItu = 3, kStation = 4, kLanguage = 5, kTarget = 6 };
// A schedule line is used only when it has at least these seven fields, up to Target; Remarks and
// the fields after it may be missing.
constexpr int kEibiColumns = 7;
// How far a logged frequency may be from the schedule's and still be the same broadcast.
constexpr double kSameFrequencyKHz = 1.0;
constexpr int kMinutesPerDay = 24 * 60;
// The printed report's resolution (as the printed log's PDF pages).
constexpr int kPdfDotsPerInch = 600;
constexpr double kPdfMarginInch = 0.25;
// A report whose first line starts with this, in any case, supplies the mail's subject.
const QString kSubjectPrefix = QStringLiteral("Subject:");
const QString kLineEnd = QStringLiteral("\r\n");

// "1430" -> 870; -1 when the text holds no HHMM time.
int MinuteOf(QStringView hhmm) {
    // Only the first four characters are read, so "1430-1500" also gives 870 (14*60+30); "2400"
    // passes and gives 1440, while "1260" fails on its minutes.
    if (hhmm.size() < 4) return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        if (!hhmm.at(i).isDigit()) return -1;
        value = value * 10 + hhmm.at(i).digitValue();
    }
    const int hours = value / 100;
    const int minutes = value % 100;
    if (hours > 24 || minutes > 59) return -1;
    return hours * 60 + minutes;
}

// Whether "HHMM-HHMM" covers the minute; an end below the start runs past midnight.
bool OnAirAt(QStringView times, int minute) {
    const qsizetype dash = times.indexOf(u'-');
    if (dash < 0) return false;
    const int start = MinuteOf(times.left(dash).trimmed());
    const int end = MinuteOf(times.mid(dash + 1).trimmed());
    if (start < 0 || end < 0) return false;
    // Equal start and end, e.g. "0000-0000", count as on air all day; otherwise the end minute
    // itself is off air: for "2300-0100", minute 30 is on air and minute 60 is not.
    if (start == end) return true;
    if (start < end) return minute >= start && minute < end;
    return minute >= start || minute < end;
}

// A station name for comparing: lower case letters and digits only.
QString Plain(const QString& name) {
    // "Radio Japan" becomes "radiojapan", so spacing, punctuation and case never keep two names
    // apart.
    QString plain;
    for (QChar c : name)
        if (c.isLetterOrNumber()) plain += c.toLower();
    return plain;
}

bool SameStation(const QString& logged, const QString& scheduled) {
    const QString a = Plain(logged);
    const QString b = Plain(scheduled);
    if (a.isEmpty() || b.isEmpty()) return false;
    // Either name inside the other counts, so "NHK World" matches "NHK"; a name with no letters or
    // digits matches nothing.
    return a.contains(b) || b.contains(a);
}

// The entry's frequency in kHz, or a negative value.
double EntryKHz(const ExportFields& f) {
    bool ok = false;
    const double value = f.freq.trimmed().toDouble(&ok);
    // A frequency that does not read as a finite number gives -1; a unit of "MHz", in any case,
    // multiplies by 1000 ("9.58" MHz -> 9580), and every other unit is taken as kHz.
    if (!ok || !std::isfinite(value)) return -1;
    return f.mult.trimmed().compare(QLatin1String("MHz"), Qt::CaseInsensitive) == 0 ? value * 1000
                                                                                    : value;
}

// A plain file name of a sound recording in a note word.
bool IsRecordingName(const QString& word) {
    // A bare file name with one of these four extensions, in any case: "take.WAV" matches,
    // "rec/take.wav" does not.
    static const QRegularExpression kSound(QStringLiteral("^[^/\\\\]+\\.(flac|opus|ogg|wav)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return kSound.match(word).hasMatch();
}

Result SaveBytes(const QString& path, const QByteArray& bytes, FileOps& ops) {
    // The single file is replaced through ReplaceFiles; on failure the message names the path and
    // says nothing was saved.
    const Result written = ReplaceFiles({{path, bytes}}, ops);
    if (written) return {};
    return Result::Failure(
        path, LogErrorText(path, written.reason() + QStringLiteral(". Nothing was saved.")));
}

}  // namespace

// Returns the first on-air line whose station name matches; without such a line, the details of
// the only line on the frequency and time; otherwise empty details, so that two or more candidates
// give no guess.
StationDetails StationFromSeason(const QByteArray& csv, double kHz, const QString& station,
                                 int minuteOfDay) {
    QList<StationDetails> onAir;
    std::optional<StationDetails> named;
    qsizetype start = 0;
    while (start < csv.size() && !named) {
        qsizetype end = csv.indexOf('\n', start);
        if (end < 0) end = csv.size();
        // Read as Latin-1 and trimmed, so a CR before the LF is dropped.
        const QString line = QString::fromLatin1(csv.mid(start, end - start)).trimmed();
        // After the last line this steps past the end and the loop stops.
        start = end + 1;
        const QStringList f = line.split(u';');
        if (f.size() < kEibiColumns) continue;
        bool ok = false;
        const double khz = f[kKhz].trimmed().toDouble(&ok);
        if (!ok || std::abs(khz - kHz) >= kSameFrequencyKHz) continue;
        // A negative minute (the log's time unreadable) skips the time check, leaving frequency
        // and name to decide.
        if (minuteOfDay >= 0 && !OnAirAt(f[kTimes], minuteOfDay)) continue;
        const StationDetails details{f[kLanguage].trimmed(), f[kTarget].trimmed(),
                                     f[kItu].trimmed()};
        // Finding a named line ends the loop at once, so later lines are not read.
        if (SameStation(station, f[kStation])) named = details;
        onAir << details;
    }
    if (named) return *named;
    return onAir.size() == 1 ? onAir.first() : StationDetails{};
}

Result ReadStationDetails(const QString& seasonPath, const QString& logLine, StationDetails& out) {
    // Cleared first, so every path, failure included, leaves empty details unless a line is found.
    out = {};
    // No schedule path or no file there is not an error: the result is success with empty details.
    if (seasonPath.isEmpty() || !QFileInfo::exists(seasonPath)) return {};
    QFile file(seasonPath);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(seasonPath, LogErrorText(seasonPath, file.errorString()));
    const ExportFields f = SplitForExport(logLine);
    out = StationFromSeason(file.readAll(), EntryKHz(f), f.stat.trimmed(),
                            MinuteOf(QStringView(f.time).trimmed()));
    return {};
}

// Whether a note line names an attached record: a signal record or a sound recording.
bool NamesAttachment(const QString& note) {
    if (!SignalSidecarOf(note).isEmpty()) return true;
    QString words = note;
    words.replace(u'\t', u' ');
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts))
        if (IsRecordingName(word)) return true;
    return false;
}

// Takes the notes after the first kNoteMark, one per mark; a note naming an attachment is dropped
// whole, the others are trimmed and joined by single spaces.
QString ReportNotesOf(const QString& logLine) {
    const qsizetype mark = logLine.indexOf(QChar(kNoteMark));
    if (mark < 0) return {};
    QStringList kept;
    for (QString note : logLine.mid(mark + 1).split(QChar(kNoteMark))) {
        if (note.startsWith(QLatin1String(kNoteTabs))) note.remove(0, 2);
        if (NamesAttachment(note)) continue;
        note = note.trimmed();
        if (!note.isEmpty()) kept << note;
    }
    return kept.join(u' ');
}

// The signal record's name comes first, then recording names in note order, each only once; a
// repeat is compared with case.
QString AttachedRecordsOf(const QString& logLine) {
    QStringList names;
    if (const QString signal = SignalSidecarOf(logLine); !signal.isEmpty()) names << signal;
    const qsizetype mark = logLine.indexOf(QChar(kNoteMark));
    if (mark >= 0) {
        QString notes = logLine.mid(mark + 1);
        notes.replace(QChar(kNoteMark), u' ').replace(u'\t', u' ');
        for (const QString& word : notes.split(u' ', Qt::SkipEmptyParts))
            if (IsRecordingName(word) && !names.contains(word)) names << word;
    }
    return names.join(QStringLiteral(", "));
}

QHash<QString, QString> ReceptionReportValues(const ReceptionReportInput& in) {
    const ExportFields f = SplitForExport(in.logLine);
    const QString time = QString(f.time).trimmed();
    QHash<QString, QString> v;
    v.insert(QStringLiteral("date"), f.date.trimmed());
    // A time starting with a readable HHMM is cut to those four digits, e.g. "1430z" -> "1430";
    // any other time is kept as logged.
    v.insert(QStringLiteral("time"), MinuteOf(time) >= 0 ? time.left(4) : time);
    v.insert(QStringLiteral("freq"), f.freq.trimmed());
    v.insert(QStringLiteral("mult"), f.mult.trimmed());
    v.insert(QStringLiteral("call"), f.call.trimmed());
    v.insert(QStringLiteral("stat"), f.stat.trimmed());
    v.insert(QStringLiteral("mode"), f.mode.trimmed());
    v.insert(QStringLiteral("rate"), f.rate.trimmed());
    v.insert(QStringLiteral("SINP"), f.sinp.trimmed());
    // The records attached are named by [reco], not among the programme details.
    const QString notes = ReportNotesOf(in.logLine);
    v.insert(QStringLiteral("note"), notes);
    // The one-line log entry: date, time, "UTC", frequency, unit and station, with the SINP code
    // appended only when there is one.
    QString entry = f.date.trimmed() + u' ' + v.value(QStringLiteral("time")) +
                    QStringLiteral(" UTC ") + f.freq.trimmed() + u' ' + f.mult.trimmed() + u' ' +
                    f.stat.trimmed();
    if (!f.sinp.trimmed().isEmpty()) entry += u' ' + f.sinp.trimmed();
    v.insert(QStringLiteral("logE"), entry);
    v.insert(QStringLiteral("dxer"), in.listener.name.trimmed());
    v.insert(QStringLiteral("add1"), in.listener.address1.trimmed());
    v.insert(QStringLiteral("add2"), in.listener.address2.trimmed());
    v.insert(QStringLiteral("rcvr"), in.listener.receiver.trimmed());
    v.insert(QStringLiteral("ant"), in.listener.antenna.trimmed());
    v.insert(QStringLiteral("cndx"), in.conditions.trimmed());
    v.insert(QStringLiteral("tday"),
             in.today.isValid() ? in.today.toString(QStringLiteral("d MMMM yyyy")) : QString());
    v.insert(QStringLiteral("loca"), in.listener.location.trimmed());
    v.insert(QStringLiteral("mail"), in.listener.email.trimmed());
    // The station details go in as given, untrimmed; they are empty when no schedule line was
    // found.
    v.insert(QStringLiteral("lang"), in.station.language);
    v.insert(QStringLiteral("targ"), in.station.target);
    v.insert(QStringLiteral("ctry"), in.station.country);
    v.insert(QStringLiteral("reco"), AttachedRecordsOf(in.logLine));
    // "dtls" holds the same notes as "note", without attachments.
    v.insert(QStringLiteral("dtls"), notes);
    v.insert(QStringLiteral("fkhz"), f.kHz);
    v.insert(QStringLiteral("init"), in.listener.initials.trimmed());
    return v;
}

Result MakeReceptionReport(const QStringList& templateLines, const ReceptionReportInput& input,
                           QStringList& report) {
    // A line with no QSL identity is no entry and is refused before any field is filled; report is
    // left unchanged on every failure.
    if (QslKeyOf(input.logLine).isEmpty())
        return Result::Failure(
            {}, QStringLiteral("Only a log entry (with date, time and frequency) can be "
                               "reported."));
    UnknownField unknown;
    const std::optional<QStringList> filled =
        FillTemplate(templateLines, ReceptionReportValues(input), unknown);
    // FillTemplate gives nothing when the template names a field it does not know; the message
    // names that field.
    if (!filled) return Result::Failure({}, UnknownFieldText(unknown));
    report = *filled;
    return {};
}

ReportMail MailOf(const QString& reportText, const QString& logLine) {
    QStringList lines = TextLines(reportText);
    ReportMail mail;
    // The subject line is taken out of the body with the blank lines that follow it; without it
    // the subject is built from the entry's station, frequency and date.
    if (!lines.isEmpty() && lines.first().startsWith(kSubjectPrefix, Qt::CaseInsensitive)) {
        mail.subject = lines.takeFirst().mid(kSubjectPrefix.size()).trimmed();
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
    } else {
        const ExportFields f = SplitForExport(logLine);
        mail.subject = QStringLiteral("Reception report: ") + f.stat.trimmed() +
                       QStringLiteral(", ") + f.freq.trimmed() + u' ' + f.mult.trimmed() +
                       QStringLiteral(", ") + f.date.trimmed();
    }
    mail.body = lines.join(kLineEnd);
    return mail;
}

QString MarkSentQuestion(const QString& station, QslSentVia via, const QslRecord* known) {
    QString question;
    // The question depends on whether a report is already recorded; a recorded reply is mentioned
    // in both wordings.
    if (known && known->reportSent()) {
        question = QStringLiteral("A report to ") + station +
                   QStringLiteral(" is already recorded as sent on ") +
                   known->sent.toString(Qt::ISODate) + QStringLiteral(" by ") +
                   QslSentViaWord(known->sentVia) +
                   QStringLiteral(". Record it as sent today by ") + QslSentViaWord(via) +
                   QStringLiteral(" instead? No keeps the earlier report.");
    } else {
        question = QStringLiteral("Mark the report to ") + station +
                   QStringLiteral(" as sent today by ") + QslSentViaWord(via) + QStringLiteral("?");
    }
    if (known && known->replied())
        question += QStringLiteral(" The reply received on ") +
                    known->received.toString(Qt::ISODate) + QStringLiteral(" stays recorded.");
    return question;
}

bool IsMailAddress(const QString& text) {
    static const QRegularExpression kAddress(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s.]+$"));
    return kAddress.match(text).hasMatch();
}

QString MailtoUrl(const QString& to, const QString& subject, const QString& body) {
    // The line ends of a mail are CR LF (RFC 6068 asks for %0D%0A).
    QString crlf = body;
    // CR LF is first made LF so that it is not doubled, then each LF becomes CR LF: "a\r\nb\nc" ->
    // "a\r\nb\r\nc".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', kLineEnd);
    // "@" is left as is in the address; every other reserved character in address, subject and
    // body is percent-encoded.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(to, "@")) +
           QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
           QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(crlf));
}

QByteArray ReportTextBytes(const QString& text) {
    QByteArray bytes;
    for (const QString& line : TextLines(text)) {
        bytes += Windows1252Bytes(line);
        // Every line, the last included, ends with CR LF.
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray ReportPdfBytes(const QString& text, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(DefaultPaper()));
        writer.setResolution(kPdfDotsPerInch);
        writer.setPageMargins(
            QMarginsF(kPdfMarginInch, kPdfMarginInch, kPdfMarginInch, kPdfMarginInch),
            QPageLayout::Inch);
        writer.setTitle(title);
        QPainter painter(&writer);
        const QRect area(0, 0, writer.width(), writer.height());
        const TextPageRenderer pages(TextLines(text));
        // At least one page, so an empty text still gives a one-page PDF.
        const int count = std::max(pages.pageCount(painter, area), 1);
        for (int page = 1; page <= count; ++page) {
            pages.drawPage(painter, area, page);
            // A new page only between pages, so no blank page follows the last.
            if (page < count) writer.newPage();
        }
    }
    return bytes;
}

Result SaveReportText(const QString& path, const QString& text, FileOps& ops) {
    return SaveBytes(path, ReportTextBytes(text), ops);
}

Result SaveReportPdf(const QString& path, const QString& text, const QString& title, FileOps& ops) {
    return SaveBytes(path, ReportPdfBytes(text, title), ops);
}

// Folders are searched in order and a name found earlier, compared without case, hides the same
// name in later folders; empty folder entries, unreadable files and files containing "[logE]" are
// left out.
QList<ReportTemplate> ReportTemplatesIn(const QStringList& folders) {
    QList<ReportTemplate> found;
    QStringList names;
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.FMR"), QStringLiteral("*.fmr")},
                                                 QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            if (names.contains(name, Qt::CaseInsensitive)) continue;
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly) || file.readAll().contains("[logE]")) continue;
            names << name;
            found.append({name, dir.filePath(name)});
        }
    }
    return found;
}

QString ReportTemplateProblem(const QStringList& lines) {
    // A template containing "[logE]" is reported as having no problem.
    if (lines.join(u'\n').contains(QLatin1String("[logE]"))) return {};
    UnknownField unknown;
    // Filling with no values finds any field name the template uses that is unknown; success means
    // an empty result.
    if (FillTemplate(lines, {}, unknown)) return {};
    return UnknownFieldText(unknown);
}

Result ReadReportTemplate(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(path, LogErrorText(path, file.errorString()));
    // The bytes are read as Latin-1 and split into lines by TextLines.
    lines = TextLines(QString::fromLatin1(file.readAll()));
    return {};
}

}  // namespace orvane
