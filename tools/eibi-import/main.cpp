// Builds the schedule database files SWBCGIDE.DAT and STATIONS.DAT from an EiBi CSV schedule,
// one record per hour of air time, with the listener's selection.
#include "database/eibi_import.h"
#include "database/progress.h"
#include "database/schedule_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <memory>

namespace {

const char kUsage[] =
    "usage: eibi-import [SELECTION] SCHEDULE.CSV [DIRECTORY]\n"
    "Writes SWBCGIDE.DAT and STATIONS.DAT (numeric layout) into DIRECTORY (default: the\n"
    "current one) from an EiBi season schedule (sked-*.csv as published).\n\n";

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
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
    if (!orvane::SaveDatabaseFiles(dir, *db, progress, error)) {
        err << "eibi-import: " << error.replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return 1;
    }
    out << selection.describe() << "\n" << orvane::EibiSummaryText(summary) << "\n";
    if (!summary.leftOut.empty()) {
        out << "\n" << orvane::EibiPriorityText() << "\n\nLeft out for lack of room:\n";
        for (const QString& line : orvane::EibiLeftOutLines(summary)) out << "  " << line << "\n";
    }
    return 0;
}
