// The log's statistics from three outside files: a season schedule (EiBi CSV), a log and its QSL
// file, in that order, parts separated by a line "@@@@". Every entry is counted once in each
// table, a station row holds one station, what is confirmed is also heard, and the firsts are
// newest first.

#include "fuzz_input.h"
#include "logbook/log_file.h"
#include "logbook/log_statistics.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/season_stations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 3);
    const SeasonStations season = SeasonStations::FromCsv(parts[0]);
    const QStringList lines = LogLinesOf(parts[1]);
    const QslBook book = ParseQslSidecar(parts[2]);
    const LogStatistics stats = ComputeLogStatistics(lines, book, season);

    const StatTotals& t = stats.totals;
    ORVANE_FUZZ_CHECK(t.confirmedEntries <= t.entries && t.stationsConfirmed <= t.stations &&
                      t.countriesConfirmed <= t.countries && t.stations <= t.entries);
    for (StatTable table : kAllStatTables) {
        int entries = 0;
        for (const StatRow& row : stats.table(table)) {
            entries += row.entries;
            ORVANE_FUZZ_CHECK(row.confirmed <= row.entries && row.stations <= row.entries);
            if (table == StatTable::Stations) ORVANE_FUZZ_CHECK(row.stations <= 1);
        }
        ORVANE_FUZZ_CHECK(entries == t.entries);
    }
    int yearEntries = stats.undated;
    for (const YearRow& y : stats.years) yearEntries += y.totals.entries;
    ORVANE_FUZZ_CHECK(yearEntries == t.entries);
    for (size_t i = 1; i < stats.firsts.size(); ++i)
        ORVANE_FUZZ_CHECK(stats.firsts[i - 1].date >= stats.firsts[i].date);
    ORVANE_FUZZ_CHECK(!LogStatisticsCsv(stats).isEmpty());
    for (const QString& line : lines) (void)FactsOfEntry(line, season);
    return 0;
}
