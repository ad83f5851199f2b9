// Builds the schedule database files SWBCGIDE.DAT and STATIONS.DAT from an EiBi CSV schedule.
#include "database/eibi_import.h"
#include "database/progress.h"
#include "database/schedule_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <memory>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: eibi-import SCHEDULE.CSV [DIRECTORY]\n"
               "Writes SWBCGIDE.DAT and STATIONS.DAT (numeric layout) into DIRECTORY "
               "(default: the current one).\n";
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
