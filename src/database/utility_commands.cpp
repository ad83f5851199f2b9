#include "database/utility_commands.h"

#include "common/text.h"
#include "common/time_text.h"
#include "database/database_commands.h"
#include "database/dbf_table.h"
#include "database/maintenance.h"
#include "database/progress.h"
#include "database/schedule_file.h"
#include "database/schedule_search.h"
#include "database/schedule_text.h"
#include "platform/profile.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>

namespace orvane {

namespace {

QString PathIn(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

UtilityReport Failure(const QString& line) {
    UtilityReport report;
    report.lines << line;
    return report;
}

// Writes a new database set; the report says how it went.
bool WriteDatabase(const QString& dir, const ScheduleDatabase& db, UtilityReport& report) {
    NoProgress progress;
    QString error;
    if (!SaveDatabaseFiles(dir, db, progress, error)) {
        report.lines << error.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return false;
    }
    report.databaseChanged = true;
    report.lines << QStringLiteral(
                        "SWBCGIDE.DAT and STATIONS.DAT written: %1 records, %2 "
                        "stations.")
                        .arg(db.RecordCount)
                        .arg(db.StationCount);
    return true;
}

// A hard link of from under the name to (no file is replaced); a copy where the file system
// has no hard links.
bool LinkOrCopy(const QString& from, const QString& to) {
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

bool RenameOver(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString HtmlEscaped(const QString& text) {
    return text.trimmed().toHtmlEscaped();
}

}  // namespace

UtilityReport RebuildFromText(const QString& dir, Profile& settings) {
    const QString textPath = PathIn(dir, QString::fromLatin1(kScheduleTextFileName));
    QFile file(textPath);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("SKEDULE.TXT cannot be read: ") + file.errorString());
    const QByteArray text = file.readAll();
    file.close();

    // The files being replaced lend the text their exact frequencies and station numbers.
    auto previous = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport loadReport;
    QString loadError;
    const bool havePrevious = LoadDatabaseFiles(dir, *previous, progress, loadReport, loadError);

    auto rebuilt = std::make_unique<ScheduleDatabase>();
    ScheduleTextError error;
    if (!ParseScheduleText(text, havePrevious ? previous.get() : nullptr, *rebuilt, error))
        return Failure(QStringLiteral("SKEDULE.TXT: ") + error.message() +
                       QStringLiteral(" SWBCGIDE.DAT and STATIONS.DAT were not changed."));
    UtilityReport report;
    if (rebuilt->RecordCount == 0) {
        report.lines << QStringLiteral(
            "SKEDULE.TXT holds no schedule line; SWBCGIDE.DAT and "
            "STATIONS.DAT were not changed.");
        return report;
    }
    if (!WriteDatabase(dir, *rebuilt, report)) return report;
    // The database now matches the text: the next load takes the files instead of handing the
    // text over again.
    if (!WriteDatabaseStamp(settings, FileDosStamp(textPath)))
        report.lines << QStringLiteral(
            "ORVSET.INI could not be written: the next start will "
            "rebuild the database again.");
    report.ok = true;
    return report;
}

UtilityReport ImportUpdate(const QString& dir, const EibiSelection& selection) {
    const QString source = FindImportSource(dir);
    if (source.isEmpty())
        return Failure(QStringLiteral("Nothing to import: neither SW_UPD.DBF nor an EiBi "
                                      "schedule sked-*.csv is in ") +
                       QDir(dir).absolutePath() + QLatin1Char('.'));
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QFileInfo(source).fileName() + QStringLiteral(" cannot be read: ") +
                       file.errorString());
    QByteArray csv = file.readAll();
    if (source.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive)) {
        QString error;
        if (!DbfToEibiCsv(csv, csv, error))
            return Failure(QStringLiteral("SW_UPD.DBF: ") + error +
                           QStringLiteral(" Nothing was imported."));
    }
    auto db = std::make_unique<ScheduleDatabase>();
    EibiImportSummary summary;
    QString error;
    if (!ImportEibi(csv, selection, *db, summary, error))
        return Failure(QFileInfo(source).fileName() + QStringLiteral(": ") + error);
    UtilityReport report;
    report.lines << QStringLiteral("Imported from ") + QFileInfo(source).fileName() +
                        QLatin1Char('.');
    report.lines << selection.describe();
    report.lines << EibiSummaryText(summary).split(QLatin1Char('\n'));
    if (!summary.leftOut.empty()) {
        report.lines << EibiPriorityText().split(QLatin1Char('\n'));
        report.lines << EibiLeftOutLines(summary);
    }
    if (db->RecordCount == 0) {
        report.lines << QStringLiteral(
            "The selection holds no entry; the database was not "
            "changed.");
        return report;
    }
    // The database being replaced stays as SWBCGIDE.BAK and STATIONS.BAK.
    for (const char* name : {"SWBCGIDE", "STATIONS"}) {
        const QString active = PathIn(dir, QString::fromLatin1(name) + QStringLiteral(".DAT"));
        const QString backup = PathIn(dir, QString::fromLatin1(name) + QStringLiteral(".BAK"));
        if (!QFileInfo::exists(active)) continue;
        QFile::remove(backup);
        if (!LinkOrCopy(active, backup)) {
            report.lines << QFileInfo(backup).fileName() +
                                QStringLiteral(" could not be made; the database was not changed.");
            return report;
        }
    }
    report.ok = WriteDatabase(dir, *db, report);
    if (report.ok)
        report.lines << QStringLiteral(
            "The database it replaced is kept as SWBCGIDE.BAK and "
            "STATIONS.BAK.");
    return report;
}

bool SelectionFromSettings(const Profile& settings, EibiSelection& selection, QString& error) {
    const QString section = QStringLiteral("IMPORT");
    QStringList arguments;
    const struct {
        const char* key;
        const char* option;
    } keys[] = {{"BANDS", "--band"},
                {"KHZ", "--khz"},
                {"TARGETS", "--target"},
                {"LANGUAGES", "--language"},
                {"COUNTRIES", "--country"}};
    for (const auto& k : keys) {
        const QString value =
            settings.readString(section, QString::fromLatin1(k.key), QString()).trimmed();
        if (!value.isEmpty()) arguments << QString::fromLatin1(k.option) + QLatin1Char('=') + value;
    }
    QStringList rest;
    if (!ParseSelectionOptions(arguments, selection, rest, error)) {
        error = QStringLiteral("ORVSET.INI [IMPORT]: ") + error;
        return false;
    }
    return true;
}

UtilityReport SwapDatabaseSets(const QString& dir) {
    const auto path = [&](const char* name) { return PathIn(dir, QString::fromLatin1(name)); };
    const bool skd = QFileInfo::exists(path("SWBCGIDE.SKD"));
    const bool src = QFileInfo::exists(path("SWBCGIDE.SRC"));
    if (!QFileInfo::exists(path("SWBCGIDE.DAT")) || (!skd && !src))
        return Failure(
            QStringLiteral("Nothing to swap: SWBCGIDE.DAT and a parked set "
                           "(SWBCGIDE.SRC or SWBCGIDE.SKD) are needed."));
    if (skd && src)
        return Failure(
            QStringLiteral("Both SWBCGIDE.SRC and SWBCGIDE.SKD exist, so it is not "
                           "clear which set is parked. Remove or rename one of them."));
    const QString parked = skd ? QStringLiteral("SKD") : QStringLiteral("SRC");
    const QString goesTo = skd ? QStringLiteral("SRC") : QStringLiteral("SKD");
    const QString scheduleParked = PathIn(dir, QStringLiteral("SWBCGIDE.") + parked);
    const QString stationsParked = PathIn(dir, QStringLiteral("STATIONS.") + parked);
    const QString scheduleNew = PathIn(dir, QStringLiteral("SWBCGIDE.") + goesTo);
    const QString stationsNew = PathIn(dir, QStringLiteral("STATIONS.") + goesTo);
    const QString scheduleActive = path("SWBCGIDE.DAT");
    const QString stationsActive = path("STATIONS.DAT");
    const bool ownStations = QFileInfo::exists(stationsParked);
    if (QFileInfo::exists(stationsNew))
        return Failure(QStringLiteral("STATIONS.") + goesTo +
                       QStringLiteral(" is in the way of the swap. Remove or rename it."));
    if (ownStations && !QFileInfo::exists(stationsActive))
        return Failure(QStringLiteral("STATIONS.DAT is missing: the active set is not whole."));

    // 1. The active set also under its parked names (links, nothing replaced).
    if (!LinkOrCopy(scheduleActive, scheduleNew))
        return Failure(QStringLiteral("SWBCGIDE.") + goesTo +
                       QStringLiteral(" could not be made: ") +
                       QString::fromLocal8Bit(std::strerror(errno)));
    if (ownStations && !LinkOrCopy(stationsActive, stationsNew)) {
        QFile::remove(scheduleNew);
        return Failure(QStringLiteral("STATIONS.") + goesTo +
                       QStringLiteral(" could not be made; nothing was swapped."));
    }
    // 2. The parked set takes the active names, each file replaced in one step.
    if (!RenameOver(scheduleParked, scheduleActive)) {
        QFile::remove(scheduleNew);
        if (ownStations) QFile::remove(stationsNew);
        return Failure(QStringLiteral("SWBCGIDE.DAT could not be replaced; nothing was swapped."));
    }
    if (ownStations && !RenameOver(stationsParked, stationsActive)) {
        // Put the parked schedule back where it was; the old active set is whole under .DAT
        // again through its link.
        RenameOver(scheduleActive, scheduleParked);
        LinkOrCopy(scheduleNew, scheduleActive);
        QFile::remove(scheduleNew);
        QFile::remove(stationsNew);
        return Failure(QStringLiteral("STATIONS.DAT could not be replaced; nothing was swapped."));
    }
    UtilityReport report;
    report.ok = true;
    report.databaseChanged = true;
    report.lines << QStringLiteral(
                        "The parked database set is now active; the set that was "
                        "active is parked as SWBCGIDE.") +
                        goesTo +
                        (ownStations ? QStringLiteral(" and STATIONS.") + goesTo : QString()) +
                        QLatin1Char('.');
    return report;
}

QByteArray ScheduleHtml(const ScheduleDatabase& db) {
    QString html;
    html.reserve(db.RecordCount * 120 + 2048);
    html += QStringLiteral(
                "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
                "<title>Shortwave broadcast schedule</title>\n<style>\n"
                "body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}\n"
                "th,td{padding:2px 8px;text-align:left}td.f{text-align:right}\n"
                "tr:nth-child(even){background:#eef}th{background:#ccd;position:sticky;top:0}\n"
                "</style></head><body>\n<h1>Shortwave broadcast schedule</h1>\n"
                "<p>%1 frequency records of %2 stations. Times are UTC.</p>\n"
                "<p><label>Search: <input id=\"q\" type=\"search\" autofocus></label> "
                "<span id=\"n\"></span></p>\n"
                "<table id=\"t\"><thead><tr><th>Time</th><th>Days</th><th>Station</th>"
                "<th>kHz</th><th>Target</th></tr></thead><tbody>\n")
                .arg(db.RecordCount)
                .arg(db.StationCount);
    for (int r = 1; r <= db.RecordCount; ++r) {
        html += QStringLiteral("<tr><td>") + HtmlEscaped(RecordTimeText(db, r, true)) +
                QStringLiteral("</td><td>") + DayLetters(db.records.days[r]) +
                QStringLiteral("</td><td>") + HtmlEscaped(StationName(db, r)) +
                QStringLiteral("</td><td class=\"f\">") +
                SearchFrequencyText(db.records.frequency[r]).trimmed() +
                QStringLiteral("</td><td>") +
                HtmlEscaped(QString::fromLatin1(db.records.target[r].data(), 2)) +
                QStringLiteral("</td></tr>\n");
    }
    html += QStringLiteral(
        "</tbody></table>\n<script>\n"
        "const q=document.getElementById('q'),rows=[...document.querySelectorAll('#t tbody tr')],"
        "n=document.getElementById('n');\n"
        "function f(){const w=q.value.toLowerCase().split(/\\s+/).filter(x=>x);let c=0;"
        "for(const r of rows){const t=r.textContent.toLowerCase();"
        "const s=w.every(x=>t.includes(x));r.style.display=s?'':'none';if(s)c++;}"
        "n.textContent=c+' shown';}\n"
        "q.addEventListener('input',f);f();\n</script>\n</body></html>\n");
    return html.toUtf8();
}

UtilityReport PublishSchedule(const QString& dir) {
    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport loadReport;
    QString error;
    if (!LoadDatabaseFiles(dir, *db, progress, loadReport, error))
        return Failure(error.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    const QString path = PathIn(dir, QString::fromLatin1(kPublishFileName));
    const QByteArray html = ScheduleHtml(*db);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit())
        return Failure(QString::fromLatin1(kPublishFileName) +
                       QStringLiteral(" could not be written: ") + file.errorString());
    UtilityReport report;
    report.ok = true;
    report.lines << QStringLiteral("The schedule (%1 records) is published in %2.")
                        .arg(db->RecordCount)
                        .arg(QFileInfo(path).absoluteFilePath());
    return report;
}

UtilityReport PredictionUnavailable(const QString& station) {
    UtilityReport report;
    report.lines << QStringLiteral(
                        "No HF propagation prediction tool is installed, so no "
                        "prediction can be made") +
                        (station.trimmed().isEmpty()
                             ? QStringLiteral(".")
                             : QStringLiteral(" for \"") + station + QStringLiteral("\"."));
    return report;
}

}  // namespace orvane
