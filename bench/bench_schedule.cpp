// Loading and searching the schedule database built from the real EiBi schedule at full
// capacity (9999 records, 999 station names).
#include "database/eibi_import.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_search.h"

#include "full_schedule.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace orvane {
namespace {

// The imported schedule, its station table filled up to 999 names, saved in a temporary folder.
struct FullDatabase {
    // Saves the imported schedule to the temporary folder and loads it back, so every search runs
    // on tables as read from the files. Any failure aborts, because each benchmark below depends
    // on this database.
    FullDatabase() {
        ImportFullSchedule(*db);
        NoProgress progress;
        if (!SaveDatabaseFiles(dir.path(), *db, progress).ok()) std::abort();
        if (!LoadDatabaseFiles(dir.path(), *db, progress, report).ok()) std::abort();
        findBusiest();
    }

    void findBusiest() {
        // Tally how many records use each station index and each frequency; the record tables are
        // read from index 1 through RecordCount.
        std::map<int, int> perStation;
        std::map<double, int> perFrequency;
        for (int r = 1; r <= db->RecordCount; ++r) {
            ++perStation[db->records.station[r]];
            ++perFrequency[db->records.frequency[r]];
        }
        // Returns the key with the highest count. Only a strictly greater count replaces the
        // current best, and std::map walks keys in ascending order, so a tie goes to the lowest
        // key: counts {5975:3, 6000:3, 9500:2} give 5975.
        const auto most = [](const auto& counts) {
            auto best = counts.begin();
            for (auto it = counts.begin(); it != counts.end(); ++it)
                if (it->second > best->second) best = it;
            return best->first;
        };
        busiestStation = StationNameText(*db, most(perStation)).trimmed();
        busiestFrequency = QString::number(most(perFrequency));
        findFullestPanel();
    }

    // The tuned frequency and time at which the panel list is longest.
    void findFullestPanel() {
        SearchResults results;
        SearchTarget target;
        int best = -1;
        // Tries each record before the first one of the all-day group, searching the panel at that
        // record's own frequency and start time.
        for (int r = 1; r < db->hourIndex[kAllDayGroup]; ++r) {
            const SearchTime now{db->records.start[r], 2};
            // The text carries two decimals, so 5975 becomes "5975.00".
            const QString frequency = QString::number(db->records.frequency[r], 'f', 2);
            SearchDatabase(*db, results, kSearchPanel, frequency, now, target);
            // Because best starts at -1, the first search always sets panelFrequency and
            // panelTime. After that, only a strictly longer panel list replaces them, so the
            // earliest record wins a tie.
            if (results.panel.count > best) {
                best = results.panel.count;
                panelFrequency = frequency;
                panelTime = now;
            }
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<ScheduleDatabase> db = std::make_unique<ScheduleDatabase>();
    LoadReport report;
    QString busiestStation;
    QString busiestFrequency;
    QString panelFrequency;
    SearchTime panelTime;
};

FullDatabase& Full() {
    // A function-local static builds the full database once, on the first call. Each benchmark
    // calls Full() before its timed loop, so the build time is never measured.
    static FullDatabase full;
    return full;
}

void BM_LoadFiles(benchmark::State& state) {
    FullDatabase& full = Full();
    // The database is reused across iterations, so after the first pass each load goes into tables
    // that are already filled. The counters report the final load.
    auto db = std::make_unique<ScheduleDatabase>();
    NoProgress progress;
    LoadReport report;
    for (auto _ : state) {
        if (!LoadDatabaseFiles(full.dir.path(), *db, progress, report).ok())
            state.SkipWithError("load");
        benchmark::DoNotOptimize(db->RecordCount);
    }
    state.counters["records"] = db->RecordCount;
    state.counters["stations"] = db->StationCount;
}
BENCHMARK(BM_LoadFiles)->Unit(benchmark::kMillisecond);

// As ReadDB loads: into newly allocated tables that then replace the old ones.
void BM_LoadIntoNewTables(benchmark::State& state) {
    FullDatabase& full = Full();
    ScheduleDatabase current;
    NoProgress progress;
    LoadReport report;
    for (auto _ : state) {
        // Each pass loads into fresh tables and swaps them into current. The replaced tables are
        // destroyed with loaded at the end of the pass, so freeing them is timed as well.
        auto loaded = std::make_unique<ScheduleDatabase>();
        if (!LoadDatabaseFiles(full.dir.path(), *loaded, progress, report).ok())
            state.SkipWithError("load");
        current.swap(*loaded);
    }
}
BENCHMARK(BM_LoadIntoNewTables)->Unit(benchmark::kMillisecond);

// Shared driver for the searches. Rows found go into list or grid through target. The list is
// emptied before each search, and the rows counter reports the larger of the two sizes after the
// last pass.
void Search(benchmark::State& state, int mode, const QString& text, SearchTime now) {
    FullDatabase& full = Full();
    SearchResults results;
    QStringList list;
    QList<QStringList> grid;
    SearchTarget target;
    target.list = &list;
    target.grid = &grid;
    for (auto _ : state) {
        list.clear();
        SearchDatabase(*full.db, results, mode, text, now, target);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["rows"] = static_cast<double>(std::max<qsizetype>(list.size(), grid.size()));
}

// The frequency and time with the longest panel list of the whole schedule.
void BM_PanelSearchFullestList(benchmark::State& state) {
    // Uses the frequency and time that findFullestPanel picked while building the database.
    Search(state, kSearchPanel, Full().panelFrequency, Full().panelTime);
}
BENCHMARK(BM_PanelSearchFullestList)->Unit(benchmark::kMicrosecond);

void BM_PanelSearchBusiestFrequency(benchmark::State& state) {
    Search(state, kSearchPanel, Full().busiestFrequency, {1830, 2});
}
BENCHMARK(BM_PanelSearchBusiestFrequency)->Unit(benchmark::kMicrosecond);

void BM_FullScheduleBusiestStation(benchmark::State& state) {
    Search(state, kSearchFullSchedule, Full().busiestStation, {1200, 3});
}
BENCHMARK(BM_FullScheduleBusiestStation)->Unit(benchmark::kMicrosecond);

// "A" matches most names: the grid fills to its 600 rows.
void BM_FullScheduleSixHundredRows(benchmark::State& state) {
    // A single letter matches across the whole station table, which makes this the widest name
    // search.
    Search(state, kSearchFullSchedule, QStringLiteral("A"), {1200, 3});
}
BENCHMARK(BM_FullScheduleSixHundredRows)->Unit(benchmark::kMicrosecond);

void BM_WhoElseBusiestFrequency(benchmark::State& state) {
    Search(state, kSearchWhoElse, Full().busiestFrequency, {1200, 3});
}
BENCHMARK(BM_WhoElseBusiestFrequency)->Unit(benchmark::kMicrosecond);

void BM_FrequencyUsageBusiestStation(benchmark::State& state) {
    Search(state, kSearchFrequencyUsage, Full().busiestStation, {1200, 3});
}
BENCHMARK(BM_FrequencyUsageBusiestStation)->Unit(benchmark::kMicrosecond);

void BM_FrequencyUsageManyStations(benchmark::State& state) {
    Search(state, kSearchFrequencyUsage, QStringLiteral("A"), {1200, 3});
}
BENCHMARK(BM_FrequencyUsageManyStations)->Unit(benchmark::kMicrosecond);

void BM_StationListSwbc(benchmark::State& state) {
    // An empty text searches without any name or frequency filter.
    Search(state, kSearchStationList, QString(), {1830, 2});
}
BENCHMARK(BM_StationListSwbc)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
