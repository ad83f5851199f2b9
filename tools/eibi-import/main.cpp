// Builds the schedule database files SWBCGIDE.DAT and STATIONS.DAT from an EiBi CSV schedule,
// one record per hour of air time, with the listener's selection; with --on-air, names a
// frequency of built files that has the most broadcasts on the air now.
#include "common/text.h"
#include "database/eibi_import.h"
#include "database/on_air.h"
#include "database/progress.h"
#include "database/schedule_file.h"
#include "database/schedule_search.h"
#include "platform/clock.h"
#include "platform/program_version.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <memory>

namespace {

// The shortwave frequency (kHz) of the database in dir with the most broadcasts on the air at
// the UTC time now; 0 when nothing is on the air, -1 when the files cannot be read (reported).
double OnAirNow(const QString& dir, QTextStream& err) {
    auto db = std::make_unique<orvane::ScheduleDatabase>();
    orvane::NoProgress progress;
    orvane::LoadReport report;
    QString error;
    if (!orvane::LoadDatabaseFiles(dir, *db, progress, report, error)) {
        err << "eibi-import: " << error.replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return -1;
    }
    orvane::SystemClock clock;
    return orvane::BusiestFrequency(*db, orvane::SearchTimeNow(clock, 0.0));
}

const char kUsage[] =
    "usage: eibi-import [SELECTION] SCHEDULE.CSV [DIRECTORY]\n"
    "Writes SWBCGIDE.DAT and STATIONS.DAT (numeric layout) into DIRECTORY (default: the\n"
    "current one) from an EiBi season schedule (sked-*.csv as published).\n"
    "       eibi-import --on-air DIRECTORY\n"
    "Prints the shortwave frequency in kHz of the database in DIRECTORY with the most\n"
    "broadcasts on the air now (UTC), or 0.\n"
    "       eibi-import --help | --version\n\n";

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QStringLiteral("--on-air")) {
        const double kHz = OnAirNow(args[1], err);
        if (kHz < 0) return 1;
        out << QString::number(kHz, 'f', 2) << "\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == QStringLiteral("--version")) {
        out << orvane::VersionLine(QStringLiteral("eibi-import")) << "\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << kUsage << orvane::EibiSelectionHelp() << "\n\n"
            << orvane::EibiPriorityText() << "\n";
        return 0;
    }
    orvane::EibiSelection selection;
    QStringList files;
    QString error;
    if (!orvane::ParseSelectionOptions(args, selection, files, error) || files.size() < 1 ||
        files.size() > 2 || files.first().startsWith(QLatin1String("--"))) {
        if (!error.isEmpty()) err << "eibi-import: " << error << "\n";
        err << kUsage << orvane::EibiSelectionHelp() << "\n";
        return 2;
    }
    QFile csv(files[0]);
    if (!csv.open(QIODevice::ReadOnly)) {
        err << "eibi-import: cannot read " << files[0] << ": " << csv.errorString() << "\n";
        return 1;
    }
    auto db = std::make_unique<orvane::ScheduleDatabase>();
    orvane::EibiImportSummary summary;
    if (!orvane::ImportEibi(csv.readAll(), selection, *db, summary, error)) {
        err << "eibi-import: " << files[0] << ": " << error << "\n";
        return 1;
    }
    orvane::NoProgress progress;
    const QString dir = files.size() == 2 ? files[1] : QStringLiteral(".");
    if (const orvane::Result saved = orvane::SaveDatabaseFiles(dir, *db, progress); !saved) {
        err << "eibi-import: "
            << QString(saved.reason()).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return 1;
    }
    out << selection.describe() << "\n" << orvane::EibiSummaryText(summary) << "\n";
    if (!summary.leftOut.empty()) {
        out << "\n" << orvane::EibiPriorityText() << "\n\nLeft out for lack of room:\n";
        for (const QString& line : orvane::EibiLeftOutLines(summary)) out << "  " << line << "\n";
    }
    return 0;
}
