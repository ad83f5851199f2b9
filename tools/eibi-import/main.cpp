// Builds the schedule database files SWBCGIDE.DAT and STATIONS.DAT from an EiBi CSV schedule;
// with --on-air, names a frequency of built files that has the most broadcasts on the air now.
#include "common/text.h"
#include "database/eibi_import.h"
#include "database/progress.h"
#include "database/schedule_file.h"
#include "database/schedule_search.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <memory>
#include <set>

namespace {

// The shortwave frequency (kHz) of the database in dir with the most broadcasts on the air at
// the UTC time now in the panel's station list (all-day and utility listings do not count);
// 0 when nothing is on the air, -1 when the files cannot be read (reported).
double OnAirNow(const QString& dir, QTextStream& err) {
    auto db = std::make_unique<orvane::ScheduleDatabase>();
    orvane::NoProgress progress;
    orvane::LoadReport report;
    QString error;
    if (!orvane::LoadDatabaseFiles(dir, *db, progress, report, error)) {
        err << "eibi-import: " << error.replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return -1;
    }
    std::set<double> frequencies;
    for (int r = 1; r <= db->RecordCount; ++r) {
        const double kHz = db->records.frequency[r];
        if (kHz >= 1600.0 && kHz <= 30000.0) frequencies.insert(kHz);
    }
    orvane::SystemClock clock;
    const orvane::SearchTime now = orvane::SearchTimeNow(clock, 0.0);
    orvane::SearchResults results;
    double best = 0.0;
    int most = 0;
    for (const double kHz : frequencies) {
        QStringList rows;
        orvane::SearchTarget target;
        target.list = &rows;
        orvane::SearchDatabase(*db, results, orvane::kSearchPanel, orvane::FixedText(kHz, 8, 2),
                               now, target);
        int broadcasts = 0;
        for (int n = 1; n <= results.panel.count; ++n) {
            const int r = results.panel.at(n).record;
            if (!orvane::IsAllDayRecord(*db, r) && !orvane::IsUtilityRecord(*db, r)) ++broadcasts;
        }
        if (broadcasts > most) {
            most = broadcasts;
            best = kHz;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--on-air")) {
        const double kHz = OnAirNow(args[2], err);
        if (kHz < 0) return 1;
        out << QString::number(kHz, 'f', 2) << "\n";
        return 0;
    }
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: eibi-import SCHEDULE.CSV [DIRECTORY]\n"
               "       eibi-import --on-air DIRECTORY\n"
               "Writes SWBCGIDE.DAT and STATIONS.DAT (numeric layout) into DIRECTORY "
               "(default: the current one).\n"
               "--on-air prints the shortwave frequency in kHz of the database in DIRECTORY "
               "with the most broadcasts on the air now (UTC), or 0.\n";
        return 2;
    }
    QFile csv(args[1]);
    if (!csv.open(QIODevice::ReadOnly)) {
        err << "eibi-import: cannot read " << args[1] << ": " << csv.errorString() << "\n";
        return 1;
    }
    auto db = std::make_unique<orvane::ScheduleDatabase>();
    orvane::EibiImportSummary summary;
    QString error;
    if (!orvane::ImportEibi(csv.readAll(), *db, summary, error)) {
        err << "eibi-import: " << args[1] << ": " << error << "\n";
        return 1;
    }
    orvane::NoProgress progress;
    const QString dir = args.size() == 3 ? args[2] : QStringLiteral(".");
    if (!orvane::SaveDatabaseFiles(dir, *db, progress, error)) {
        err << "eibi-import: " << error.replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return 1;
    }
    out << orvane::EibiSummaryText(summary) << "\n";
    return 0;
}
