/*
 * Loads, saves and reindexes the schedule database and names the main window from the files
 * present. ReadDB first compares the DOS stamp of SKEDULE.TXT with the FD value stored in the
 * settings and, when the file is newer, starts the utility instead of loading; otherwise it loads
 * into fresh tables under a progress window and swaps them in. CMFileOpen wraps ReadDB behind the
 * save-changes question, using CMFileSave, which writes the files and clears DatabaseChanged only
 * when the save succeeds.
 */
#include "database/database_commands.h"

#include "common/file_prompts.h"
#include "database/program_starter.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "schedule/progress.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace orvane {

namespace {

bool FileExistsIn(const QString& dir, const char* name) {
    return QFileInfo::exists(QDir(dir).filePath(QString::fromLatin1(name)));
}

// True when SKEDULE.TXT has been changed since the last dump wrote it.
bool DumpEditedSinceWritten(const DatabaseServices& services) {
    const QString dump = QDir(services.dir).filePath(QStringLiteral("SKEDULE.TXT"));
    // Without the dump or the settings file nothing counts as edited; with both but no readable FD
    // value the stored stamp is 0, so any existing dump counts as edited.
    if (!QFileInfo::exists(dump) || !services.settings.exists()) return false;
    return FileDosStamp(dump) > StoredDumpStamp(services.settings);
}

void ReportLoadFindings(const LoadReport& report, Dialogs& dialogs) {
    QStringList findings;
    // Only findings with a nonzero count are listed; they are joined by carriage returns into one
    // information box, and with none no box is shown.
    if (report.badStationRecords > 0)
        findings << QStringLiteral(
                        "%1 record(s) name a station that STATIONS.DAT does not hold "
                        "(the first is record %2); their station names show as blanks.")
                        .arg(report.badStationRecords)
                        .arg(report.firstBadStationRecord);
    if (report.recordsOutOfOrder > 0)
        findings << QStringLiteral(
                        "%1 record(s) are out of start-time order; searches by time "
                        "may miss them.")
                        .arg(report.recordsOutOfOrder);
    if (findings.isEmpty()) return;
    dialogs.messageBox(BoxKind::Information,
                       QStringLiteral("SWBCGIDE.DAT: ") + findings.join(QLatin1Char('\r')));
}

}  // namespace

qint32 DosDateTimeStamp(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    if (!d.isValid() || d.year() < 1980) return (1 << 5 | 1) << 16;  // 1 Jan 1980, 00:00:00
    // Example: 4 March 2001 10:20:31 gives date (21 << 9) | (3 << 5) | 4 = 10852 and time (10 <<
    // 11) | (20 << 5) | 15 = 21135; seconds are stored halved, so 30 and 31 give the same stamp.
    const quint32 date = (static_cast<quint32>(d.year() - 1980) << 9) |
                         (static_cast<quint32>(d.month()) << 5) | static_cast<quint32>(d.day());
    const quint32 time = (static_cast<quint32>(t.hour()) << 11) |
                         (static_cast<quint32>(t.minute()) << 5) |
                         static_cast<quint32>(t.second() / 2);
    return static_cast<qint32>((date << 16) | time);
}

qint32 FileDosStamp(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return 0;
    return DosDateTimeStamp(info.lastModified().toLocalTime());
}

qint32 StoredDumpStamp(const Profile& settings) {
    bool ok = false;
    // A missing key falls back to "0", and text that is not a whole number also gives 0.
    const qint32 value =
        settings.readString(QStringLiteral("DATABASE"), QStringLiteral("FD"), QStringLiteral("0"))
            .trimmed()
            .toInt(&ok);
    return ok ? value : 0;
}

ReadResult ReadDB(ScheduleDatabase& db, DatabaseServices& services) {
    if (DumpEditedSinceWritten(services)) {
        RunUtility(services.starter, services.dialogs, QStringLiteral(" /t"));
        return ReadResult::HandedToUtility;
    }

    auto loaded = std::make_unique<ScheduleDatabase>();
    LoadReport report;
    Result read;
    {
        ProgressScope window(services.progress, QStringLiteral("Loading Database"));
        read = LoadDatabaseFiles(services.dir, *loaded, services.progress, report);
    }
    if (!read) {
        services.dialogs.messageBox(BoxKind::Error, read.reason());
        return ReadResult::Failed;
    }
    // db already holds the new tables when the findings box appears.
    db.swap(*loaded);
    ReportLoadFindings(report, services.dialogs);
    return ReadResult::Loaded;
}

OpenResult CMFileOpen(ScheduleDatabase& db, DatabaseServices& services) {
    const Answer answer = AskSaveChanges(services.dialogs, QStringLiteral("Database"),
                                         QStringLiteral("re-opening"), db.DatabaseChanged);
    if (answer == Answer::Cancel) return OpenResult::Cancelled;
    // Yes saves first; if that save returns false the open is abandoned and the old tables stay.
    if (answer == Answer::Yes && !CMFileSave(db, services)) return OpenResult::Cancelled;
    switch (ReadDB(db, services)) {
        case ReadResult::Loaded:
            return OpenResult::Loaded;
        case ReadResult::HandedToUtility:
            return OpenResult::HandedToUtility;
        case ReadResult::Failed:
            break;
    }
    return OpenResult::Failed;
}

bool CMFileSave(ScheduleDatabase& db, DatabaseServices& services) {
    if (!db.DatabaseChanged) return false;
    Result saved;
    {
        ProgressScope window(services.progress, QStringLiteral("Saving Database"));
        saved = SaveDatabaseFiles(services.dir, db, services.progress);
    }
    if (!saved) {
        services.dialogs.messageBox(BoxKind::Error, saved.reason());
        return false;
    }
    db.DatabaseChanged = false;
    return true;
}

void Reindex(ScheduleDatabase& db, ProgressSink& progress) {
    ProgressScope window(progress, QStringLiteral("Reindexing Database"));
    progress.message(QStringLiteral("Reindexing..."));
    BuildHourIndex(db);
    // The percentage reaches 100 only after the whole index has been built.
    progress.setPercent(100);
}

QString MainCaption(const QString& dir) {
    const QString title = QStringLiteral("Orvane");
    // Without SWBCGIDE.DAT the caption carries no suffix, whatever else is present.
    if (!FileExistsIn(dir, "SWBCGIDE.DAT")) return title;
    if (FileExistsIn(dir, "SWBCGIDE.SKD")) return title + QStringLiteral(" - [SRC]");
    if (FileExistsIn(dir, "SWBCGIDE.SRC")) return title + QStringLiteral(" - [SKD]");
    return title;
}

}  // namespace orvane
