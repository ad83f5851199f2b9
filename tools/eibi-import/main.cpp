// Builds the schedule database files SWBCGIDE.DAT and STATIONS.DAT from an EiBi CSV schedule,
// one record per hour of air time, with the listener's selection; with --on-air, names a
// frequency of built files that has the most broadcasts on the air now.
#include "common/text.h"
#include "database/eibi_import.h"
#include "database/utility_commands.h"
#include "platform/clock.h"
#include "platform/program_version.h"
#include "schedule/on_air.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_search.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

// The shortwave frequency (kHz) of the database in dir with the most broadcasts on the air at
// the UTC time now; 0 when nothing is on the air, -1 when the files cannot be read (reported).
double OnAirNow(const QString& dir, QTextStream& err) {
    auto db = std::make_unique<orvane::ScheduleDatabase>();
    orvane::NoProgress progress;
    orvane::LoadReport report;
    if (const orvane::Result loaded = orvane::LoadDatabaseFiles(dir, *db, progress, report);
        !loaded) {
        err << "eibi-import: "
            << QString(loaded.reason()).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return -1;
    }
    orvane::SystemClock clock;
    return orvane::BusiestFrequency(*db, orvane::SearchTimeNow(clock, 0.0));
}

// Writes the carriers of a simulated band for the database in dir: one line "kHz level" per
// frequency with broadcasts on the air now, louder where more share it. False when the files
// cannot be read (reported).
bool OnAirBand(const QString& dir, QTextStream& out, QTextStream& err) {
    auto db = std::make_unique<orvane::ScheduleDatabase>();
    orvane::NoProgress progress;
    orvane::LoadReport report;
    if (const orvane::Result loaded = orvane::LoadDatabaseFiles(dir, *db, progress, report);
        !loaded) {
        err << "eibi-import: "
            << QString(loaded.reason()).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
        return false;
    }
    // One broadcast reads about S9 (raw 134); each more on the frequency adds a little.
    constexpr int kOneBroadcastLevel = 134;
    constexpr int kLevelPerMore = 20;
    constexpr int kStrongest = 240;
    orvane::SystemClock clock;
    for (const orvane::OnAirFrequency& f :
         orvane::FrequenciesOnAir(*db, orvane::SearchTimeNow(clock, 0.0)))
        out << QString::number(f.kHz, 'f', 2) << ' '
            << std::min(kStrongest, kOneBroadcastLevel + kLevelPerMore * (f.broadcasts - 1))
            << "\n";
    return true;
}

const char kUsage[] =
    "usage: eibi-import [--no-keep] [SELECTION] SCHEDULE.CSV [DIRECTORY]\n"
    "Writes SWBCGIDE.DAT and STATIONS.DAT (numeric layout) into DIRECTORY (default: the\n"
    "current one) from an EiBi season schedule (sked-*.csv as published), with the\n"
    "snapshot SWBCGIDE.IMP / STATIONS.IMP of what it wrote. The edits made to the database\n"
    "since the last import are carried into the new season; --no-keep imports clean.\n"
    "       eibi-import --on-air DIRECTORY\n"
    "Prints the shortwave frequency in kHz of the database in DIRECTORY with the most\n"
    "broadcasts on the air now (UTC), or 0.\n"
    "       eibi-import --on-air-band DIRECTORY\n"
    "Prints a line \"kHz level\" for every shortwave frequency of the database in\n"
    "DIRECTORY with broadcasts on the air now: a band for r8sim --band or SIMBAND.\n"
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
    if (args.size() == 2 && args[0] == QStringLiteral("--on-air-band"))
        return OnAirBand(args[1], out, err) ? 0 : 1;
    if (args.size() == 1 && args[0] == QStringLiteral("--version")) {
        out << orvane::VersionLine(QStringLiteral("eibi-import")) << "\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << kUsage << orvane::EibiSelectionHelp() << "\n\n"
            << orvane::EibiPriorityText() << "\n";
        return 0;
    }
    const bool keepEdits = !args.contains(QStringLiteral("--no-keep"));
    args.removeAll(QStringLiteral("--no-keep"));
    orvane::EibiSelection selection;
    QStringList files;
    const orvane::Result parsed = orvane::ParseSelectionOptions(args, selection, files);
    if (!parsed || files.size() < 1 || files.size() > 2 ||
        files.first().startsWith(QLatin1String("--"))) {
        if (!parsed) err << "eibi-import: " << parsed.reason() << "\n";
        err << kUsage << orvane::EibiSelectionHelp() << "\n";
        return 2;
    }
    QFile csv(files[0]);
    if (!csv.open(QIODevice::ReadOnly)) {
        err << "eibi-import: cannot read " << files[0] << ": " << csv.errorString() << "\n";
        return 1;
    }
    const QString dir = files.size() == 2 ? files[1] : QStringLiteral(".");
    const orvane::UtilityReport report = orvane::ImportSeasonFile(
        dir, csv.readAll(), QFileInfo(files[0]).fileName(), selection, keepEdits, false);
    if (!report.ok) {
        err << "eibi-import: " << report.lines.join(QLatin1Char('\n')) << "\n";
        return 1;
    }
    out << report.lines.join(QLatin1Char('\n')) << "\n";
    return 0;
}
