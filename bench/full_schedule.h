#pragma once

#include "database/eibi_import.h"
#include "schedule/schedule_tables.h"

#include <QFile>
#include <QString>

#include <cstdlib>
#include <filesystem>

namespace orvane {

// The real EiBi schedule shipped in data/, found through ORVANE_SOURCE_DIR or beside bench/.
inline QString SchedulePath() {
    if (const char* root = std::getenv("ORVANE_SOURCE_DIR"))
        return QString::fromLocal8Bit(root) + QStringLiteral("/data/eibi-sked-a22.csv");
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
    return QString::fromStdString((root / "data" / "eibi-sked-a22.csv").string());
}

// Imports the real schedule into db and fills the station table up to its capacity, so that
// the benchmarks run on a database at full size (9999 records, 999 names). Aborts on failure.
inline void ImportFullSchedule(ScheduleDatabase& db) {
    QFile csv(SchedulePath());
    if (!csv.open(QIODevice::ReadOnly)) std::abort();
    EibiImportSummary summary;
    if (!ImportEibi(csv.readAll(), db, summary).ok()) std::abort();
    while (db.StationCount < kMaxStations) {
        ++db.StationCount;
        SetStationName(db, db.StationCount, QStringLiteral("Unused %1").arg(db.StationCount));
    }
}

}  // namespace orvane
