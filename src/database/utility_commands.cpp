/*
 * Carries out the database utilities that work on the files in one directory: rebuilding from
 * SKEDULE.TXT, importing a new season with the listener's edits carried over, swapping the active
 * and parked database sets, publishing the schedule as a searchable HTML page, and the prediction
 * notice. Each utility returns a UtilityReport whose lines tell the user what happened. ok and
 * databaseChanged are set only once the files have been written. Writes go through
 * SaveDatabaseFiles or ReplaceFiles, with the given FileOps or the real one. Files that must stay
 * in step with a new set, such as backups, the snapshot or swapped files, are passed in the same
 * call.
 */
#include "database/utility_commands.h"

#include "common/text.h"
#include "common/time_text.h"
#include "database/database_commands.h"
#include "database/dbf_table.h"
#include "database/maintenance.h"
#include "database/season_merge.h"
#include "platform/file_replace.h"
#include "platform/profile.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_search.h"
#include "schedule/schedule_text.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace orvane {

namespace {

QString PathIn(const QString& dir, const QString& name) {
    return QDir(dir).filePath(name);
}

// A report holding only this line; ok and databaseChanged keep the report's defaults.
UtilityReport Failure(const QString& line) {
    UtilityReport report;
    report.lines << line;
    return report;
}

// Writes a new database set (with the files of alongside in the same step); the report says
// how it went.
bool WriteDatabase(const QString& dir, const ScheduleDatabase& db, UtilityReport& report,
                   FileOps* ops, const QList<FileContents>& alongside = {}) {
    NoProgress progress;
    const Result saved = SaveDatabaseFiles(dir, db, progress, ops, alongside);
    if (!saved) {
        // Reasons can contain carriage returns; they are replaced by spaces so the reason stays on
        // one report line.
        report.lines << QString(saved.reason()).replace(QLatin1Char('\r'), QLatin1Char(' '));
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

// The whole contents of a file; false with the system's reason when it cannot be read.
bool ReadWhole(const QString& path, QByteArray& bytes, QString& reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    bytes = file.readAll();
    // readAll gives no failure of its own, so the device's error is checked after it.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

QString HtmlEscaped(const QString& text) {
    // Trims first, so blanks from padded fixed-width fields do not end up in the table cells.
    return text.trimmed().toHtmlEscaped();
}

}  // namespace

// Parses SKEDULE.TXT into a new database and writes it over the active set. The text file itself
// is only read. Every failure before the write leaves SWBCGIDE.DAT and STATIONS.DAT untouched.
UtilityReport RebuildFromText(const QString& dir, Profile& settings, FileOps* ops) {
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
    // Without readable files the text is rebuilt from itself alone.
    const bool havePrevious = LoadDatabaseFiles(dir, *previous, progress, loadReport).ok();

    auto rebuilt = std::make_unique<ScheduleDatabase>();
    ScheduleTextError error;
    if (!ParseScheduleText(text, havePrevious ? previous.get() : nullptr, *rebuilt, error))
        return Failure(QStringLiteral("SKEDULE.TXT: ") + error.message() +
                       QStringLiteral(" SWBCGIDE.DAT and STATIONS.DAT were not changed."));
    UtilityReport report;
    // An empty parse is reported but never written, and ok stays unset.
    if (rebuilt->RecordCount == 0) {
        report.lines << QStringLiteral(
            "SKEDULE.TXT holds no schedule line; SWBCGIDE.DAT and "
            "STATIONS.DAT were not changed.");
        return report;
    }
    if (!WriteDatabase(dir, *rebuilt, report, ops)) return report;
    // The database now matches the text: the next load takes the files instead of handing the
    // text over again.
    if (!WriteDatabaseStamp(settings, FileDosStamp(textPath)))
        report.lines << QStringLiteral(
            "ORVSET.INI could not be written: the next start will "
            "rebuild the database again.");
    report.ok = true;
    return report;
}

UtilityReport ImportUpdate(const QString& dir, const EibiSelection& selection, FileOps* ops,
                           bool keepEdits) {
    // An empty result means neither kind of source was found in dir.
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
        // The DBF bytes are converted into EiBi CSV in place: csv is both the input and the
        // output.
        if (const Result read = DbfToEibiCsv(csv, csv); !read)
            return Failure(QStringLiteral("SW_UPD.DBF: ") + read.reason() +
                           QStringLiteral(" Nothing was imported."));
    }
    // Imports started here always keep the replaced database as a backup.
    return ImportSeasonFile(dir, csv, QFileInfo(source).fileName(), selection, keepEdits, true,
                            ops);
}

namespace {

// The listener's edits are the difference between the database of dir and the snapshot of the
// import it came from: loads both, or says why the edits cannot be told apart.
QString LoadDatabaseAndSnapshot(const QString& dir, ScheduleDatabase& current,
                                ScheduleDatabase& snapshot) {
    NoProgress quiet;
    LoadReport load;
    // The snapshot's existence is checked before either database is loaded, so a missing snapshot
    // gets its own message.
    if (!QFileInfo::exists(PathIn(dir, QString::fromLatin1(kScheduleSnapshotName))))
        return QStringLiteral(
            "No snapshot of an earlier import (SWBCGIDE.IMP) is there, so edits cannot be told "
            "apart: the new season replaces the database.");
    Result loaded = LoadDatabaseFiles(dir, current, quiet, load);
    // The snapshot is loaded only when the database loaded. Either failure gives the same note,
    // naming the reason.
    if (loaded)
        loaded = LoadDatabaseFilePair(dir, kScheduleSnapshotName, kStationsSnapshotName, snapshot,
                                      quiet, load);
    if (!loaded)
        return QStringLiteral("Your edits cannot be carried over (") +
               QString(loaded.reason()).replace(QLatin1Char('\r'), QLatin1Char(' ')) +
               QStringLiteral("): the new season replaces the database.");
    // An empty note means both are loaded and the edits can be merged.
    return {};
}

}  // namespace

QString EditsCannotBeKept(const QString& dir) {
    // Without an active database there are no edits to lose, so there is nothing to warn about.
    if (!QFileInfo::exists(PathIn(dir, QString::fromLatin1(kScheduleFileName)))) return {};
    auto current = std::make_unique<ScheduleDatabase>();
    auto snapshot = std::make_unique<ScheduleDatabase>();
    return LoadDatabaseAndSnapshot(dir, *current, *snapshot);
}

UtilityReport ImportSeasonFile(const QString& dir, const QByteArray& csv, const QString& sourceName,
                               const EibiSelection& selection, bool keepEdits, bool backup,
                               FileOps* ops) {
    auto current = std::make_unique<ScheduleDatabase>();
    auto snapshot = std::make_unique<ScheduleDatabase>();
    bool merge = false;
    QString mergeNote;
    // There are three cases. With keepEdits and an existing database, a merge is tried, and a
    // failed load turns it into a plain import with a note. With keepEdits and no database, there
    // is a plain import without a note. Without keepEdits, there is a plain import with the note
    // below.
    if (keepEdits && QFileInfo::exists(PathIn(dir, QString::fromLatin1(kScheduleFileName)))) {
        mergeNote = LoadDatabaseAndSnapshot(dir, *current, *snapshot);
        merge = mergeNote.isEmpty();
    } else if (!keepEdits) {
        mergeNote = QStringLiteral(
            "Imported clean (--no-keep): edits made since the last import "
            "are not carried over.");
    }
    auto clean = std::make_unique<ScheduleDatabase>();
    auto db = std::make_unique<ScheduleDatabase>();
    EibiImportSummary summary;
    SeasonMergeReport merged;
    // Null current and snapshot pointers ask ImportSeason for a plain import. clean receives the
    // import as it came, and db receives what gets written.
    if (const Result imported =
            ImportSeason(csv, selection, merge ? current.get() : nullptr,
                         merge ? snapshot.get() : nullptr, *clean, *db, summary, merged);
        !imported)
        return Failure(sourceName + QStringLiteral(": ") + imported.reason());
    UtilityReport report;
    report.lines << QStringLiteral("Imported from ") + sourceName + QLatin1Char('.');
    report.lines << selection.describe();
    report.lines << EibiSummaryText(summary).split(QLatin1Char('\n'));
    if (!summary.leftOut.empty()) {
        report.lines << EibiPriorityText().split(QLatin1Char('\n'));
        report.lines << EibiLeftOutLines(summary);
    }
    // Checked after the summary lines, so the report still shows what the selection left out.
    if (db->RecordCount == 0) {
        report.lines << QStringLiteral(
            "The selection holds no entry; the database was not "
            "changed.");
        return report;
    }
    if (merge) report.lines << SeasonMergeLines(merged);
    if (!mergeNote.isEmpty()) report.lines << mergeNote;
    // The database being replaced stays as SWBCGIDE.BAK and STATIONS.BAK, and the clean import
    // as the snapshot the next import compares with; all are written in the same step as the
    // new set.
    QList<FileContents> alongside;
    if (backup) {
        for (const char* name : {"SWBCGIDE", "STATIONS"}) {
            const QString active = PathIn(dir, QString::fromLatin1(name) + QStringLiteral(".DAT"));
            const QString kept = PathIn(dir, QString::fromLatin1(name) + QStringLiteral(".BAK"));
            // A missing active file is skipped, so a first import writes no backup of it.
            if (!QFileInfo::exists(active)) continue;
            QByteArray bytes;
            QString reason;
            // Backups are read before anything is written, so a read failure stops the import with
            // every file unchanged.
            if (!ReadWhole(active, bytes, reason)) {
                report.lines << QFileInfo(active).fileName() + QStringLiteral(" cannot be read (") +
                                    reason + QStringLiteral("); the database was not changed.");
                return report;
            }
            alongside.append({kept, bytes});
        }
    }
    QByteArray snapshotRecords;
    QByteArray snapshotNames;
    // The snapshot is taken from the clean import, not the merged database, so the next import's
    // diff measures only what the listener changed after this import.
    EncodeDatabaseFiles(*clean, snapshotRecords, snapshotNames);
    alongside.append({PathIn(dir, QString::fromLatin1(kScheduleSnapshotName)), snapshotRecords});
    alongside.append({PathIn(dir, QString::fromLatin1(kStationsSnapshotName)), snapshotNames});
    report.ok = WriteDatabase(dir, *db, report, ops, alongside);
    if (report.ok && backup)
        report.lines << QStringLiteral(
            "The database it replaced is kept as SWBCGIDE.BAK and "
            "STATIONS.BAK.");
    return report;
}

Result SelectionFromSettings(const Profile& settings, EibiSelection& selection) {
    const QString section = QStringLiteral("IMPORT");
    QStringList arguments;
    // Maps each [IMPORT] key to the command-line option with the same meaning. A setting such as
    // BANDS=x becomes --band=x and goes through the same parser as the command line.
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
        // Empty or missing keys add no option, so they leave that part of the selection as the
        // parser leaves it.
        if (!value.isEmpty()) arguments << QString::fromLatin1(k.option) + QLatin1Char('=') + value;
    }
    QStringList rest;
    if (const Result parsed = ParseSelectionOptions(arguments, selection, rest); !parsed)
        return Result::Failure(section, QStringLiteral("ORVSET.INI [IMPORT]: ") + parsed.reason());
    return {};
}

// Exactly one parked set, SKD or SRC, may exist. The active set moves to the other extension and
// the parked set becomes the .DAT files. For example, with SWBCGIDE.SKD parked, the active
// SWBCGIDE.DAT is written as SWBCGIDE.SRC, and the SKD contents become SWBCGIDE.DAT. STATIONS
// files take part only when the parked set has its own STATIONS file; otherwise STATIONS.DAT stays
// as it is.
UtilityReport SwapDatabaseSets(const QString& dir, FileOps* ops) {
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
    // The name the active stations file would move to must be free before anything is read.
    if (QFileInfo::exists(stationsNew))
        return Failure(QStringLiteral("STATIONS.") + goesTo +
                       QStringLiteral(" is in the way of the swap. Remove or rename it."));
    if (ownStations && !QFileInfo::exists(stationsActive))
        return Failure(QStringLiteral("STATIONS.DAT is missing: the active set is not whole."));

    // Every file of both sets, read before anything is written.
    QList<QString> reads = {scheduleActive, scheduleParked};
    if (ownStations) reads << stationsActive << stationsParked;
    QList<QByteArray> bytes;
    for (const QString& file : reads) {
        QString reason;
        // emplace_back adds an empty buffer that the read fills, so bytes follows the order of
        // reads: 0 active schedule, 1 parked schedule, 2 active stations, 3 parked stations.
        if (!ReadWhole(file, bytes.emplace_back(), reason))
            return Failure(QFileInfo(file).fileName() + QStringLiteral(" cannot be read (") +
                           reason + QStringLiteral("); nothing was swapped."));
    }
    // The active set under the parked names first, then the parked set over the active names,
    // all or nothing.
    QList<FileContents> files = {{scheduleNew, bytes[0]}};
    if (ownStations) files.append({stationsNew, bytes[2]});
    files.append({scheduleActive, bytes[1]});
    if (ownStations) files.append({stationsActive, bytes[3]});
    FileOps real;
    const Result result = ReplaceFiles(files, ops ? *ops : real);
    if (!result.ok())
        return Failure(QFileInfo(result.subject()).fileName() +
                       QStringLiteral(" could not be written (") + result.reason() +
                       QStringLiteral("); nothing was swapped."));
    // Both sets are whole under their new names: the old parked names go.
    UtilityReport report;
    // When the parked set has no STATIONS file, that name does not exist and is skipped. A failed
    // removal is only reported; the swap still counts as done.
    for (const QString& old : {scheduleParked, stationsParked}) {
        if (QFileInfo::exists(old) && !QFile::remove(old))
            report.lines << QFileInfo(old).fileName() +
                                QStringLiteral(
                                    " could not be removed; remove it before the next swap.");
    }
    report.ok = true;
    report.databaseChanged = true;
    // Prepended so the summary line comes before any removal warnings.
    report.lines.prepend(QStringLiteral("The parked database set is now active; the set that was "
                                        "active is parked as SWBCGIDE.") +
                         goesTo +
                         (ownStations ? QStringLiteral(" and STATIONS.") + goesTo : QString()) +
                         QLatin1Char('.'));
    return report;
}

QByteArray ScheduleHtml(const ScheduleDatabase& db) {
    QString html;
    // Reserves about 120 characters per record plus room for the page's fixed text.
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
    // The script hides every row whose text does not contain each whitespace-separated word of the
    // search box, ignoring case. It shows the count of rows left and runs once at load, so the
    // count appears at once.
    html += QStringLiteral(
        "</tbody></table>\n<script>\n"
        "const q=document.getElementById('q'),rows=[...document.querySelectorAll('#t tbody tr')],"
        "n=document.getElementById('n');\n"
        "function f(){const w=q.value.toLowerCase().split(/\\s+/).filter(x=>x);let c=0;"
        "for(const r of rows){const t=r.textContent.toLowerCase();"
        "const s=w.every(x=>t.includes(x));r.style.display=s?'':'none';if(s)c++;}"
        "n.textContent=c+' shown';}\n"
        "q.addEventListener('input',f);f();\n</script>\n</body></html>\n");
    // UTF-8, which matches the charset the page declares.
    return html.toUtf8();
}

UtilityReport PublishSchedule(const QString& dir, FileOps* ops) {
    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport loadReport;
    if (const Result loaded = LoadDatabaseFiles(dir, *db, progress, loadReport); !loaded)
        return Failure(QString(loaded.reason()).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    const QString path = PathIn(dir, QString::fromLatin1(kPublishFileName));
    const QByteArray html = ScheduleHtml(*db);
    FileOps real;
    // Replaces the page through ReplaceFiles, so a failed write leaves the previous page in place.
    const Result written = ReplaceFiles({{path, html}}, ops ? *ops : real);
    if (!written.ok())
        return Failure(QString::fromLatin1(kPublishFileName) +
                       QStringLiteral(" could not be written: ") + written.reason() +
                       QStringLiteral(". The old page was left as it was."));
    UtilityReport report;
    report.ok = true;
    report.lines << QStringLiteral("The schedule (%1 records) is published in %2.")
                        .arg(QString::number(db->RecordCount), QFileInfo(path).absoluteFilePath());
    return report;
}

UtilityReport PredictionUnavailable(const QString& station) {
    // Only builds the message. report.ok stays unset, and the station name is quoted as given.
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
