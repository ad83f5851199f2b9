// What the listener has heard, on a log of 100,000 entries with its QSL file and the season
// schedule shipped in data/: the statistics as Tools > Log statistics works them out (from the
// log's lines, the QSL records and the season), the same from the files' bytes, and the Log
// Display's QSL filters on that log.
#include "bench_qsl_book.h"
#include "full_schedule.h"
#include "logbook/log_file.h"
#include "logbook/log_list_model.h"
#include "logbook/log_statistics.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/season_stations.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace orvane {
namespace {

constexpr int kEntries = 100000;
constexpr int kReportEvery = 5;
constexpr int kStationsUsed = 400;
const QDate kToday(2026, 12, 14);
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct StatisticsFixture {
    QByteArray logBytes;
    QStringList lines;
    QslBook book;
    QByteArray sidecar;
    QByteArray season;
};

const StatisticsFixture& Fixture() {
    static const StatisticsFixture fixture = [] {
        StatisticsFixture f;
        QFile file(SchedulePath());
        if (file.open(QIODevice::ReadOnly)) f.season = file.readAll();
        // The stations heard: the season's, on their own frequencies; one entry in ten a
        // station the season does not know (one in three of those with the listener's ITU note).
        std::vector<std::pair<QByteArray, QByteArray>> heard;  // frequency, station
        for (const QByteArray& line : f.season.split('\n')) {
            const QList<QByteArray> fields = line.split(';');
            if (fields.size() < 6 || fields[0].startsWith("kHz")) continue;
            heard.emplace_back(fields[0], fields[4].left(25).trimmed());
            if (int(heard.size()) == kStationsUsed) break;
        }
        if (heard.empty()) heard.emplace_back("9580", "Radio Australia");
        f.logBytes.reserve(kEntries * 90);
        for (int i = 0; i < kEntries; ++i) {
            const auto& [kHz, station] = heard[size_t(i) % heard.size()];
            const bool unknown = i % 10 == 9;
            const QByteArray freq =
                QByteArray::number(kHz.toDouble(), 'f', 2).rightJustified(8, ' ');
            const QByteArray time =
                QByteArray::number((i * 7) % 24 * 100 + i % 60).rightJustified(4, '0') + "m";
            const QByteArray date = QByteArray::number(1 + i % 28) + ' ' + kMonthNames[i % 12] +
                                    ' ' + QByteArray::number(90 + (i / 1000) % 10);
            f.logBytes += freq + "\tkHz\t" + time + '\t' + date + "\tAM\t\t45444\t\t" +
                          (unknown ? "Pirate " + QByteArray::number(i % 97) : station);
            if (unknown && i % 3 == 0) f.logBytes += "\xff\t\tITU: HOL";
            f.logBytes += "\xff\t\tgood signal\r\n";
        }
        f.lines = LogLinesOf(f.logBytes);
        bench::FillQslBook(f.lines, kReportEvery, kToday, f.book);
        f.sidecar = QslSidecarBytes(f.book);
        return f;
    }();
    return fixture;
}

// The statistics from what the Log Display already holds: the lines and the QSL records, with
// the season read once when the window opens.
void BM_LogStatistics(benchmark::State& state) {
    const StatisticsFixture& f = Fixture();
    const SeasonStations season = SeasonStations::FromCsv(f.season);
    LogStatistics stats;
    for (auto _ : state) {
        stats = ComputeLogStatistics(f.lines, f.book, season);
        benchmark::DoNotOptimize(stats.totals.entries);
    }
    state.counters["countries"] = stats.totals.countries;
    state.counters["stations"] = stats.totals.stations;
    state.counters["season_entries"] = season.entryCount();
}
BENCHMARK(BM_LogStatistics)->Unit(benchmark::kMillisecond);

// The whole opening of the window from the files' bytes: the log, its QSL file and the season
// read, then the statistics.
void BM_LogStatisticsFromFiles(benchmark::State& state) {
    const StatisticsFixture& f = Fixture();
    for (auto _ : state) {
        const QStringList lines = LogLinesOf(f.logBytes);
        const QslBook book = ParseQslSidecar(f.sidecar);
        const SeasonStations season = SeasonStations::FromCsv(f.season);
        const LogStatistics stats = ComputeLogStatistics(lines, book, season);
        benchmark::DoNotOptimize(stats.totals.entries);
    }
}
BENCHMARK(BM_LogStatisticsFromFiles)->Unit(benchmark::kMillisecond);

// The season schedule read into its station index.
void BM_SeasonStations(benchmark::State& state) {
    const StatisticsFixture& f = Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(SeasonStations::FromCsv(f.season).entryCount());
}
BENCHMARK(BM_SeasonStations)->Unit(benchmark::kMillisecond);

// A QSL filter chosen above the Log Display on this log.
void BM_QslFilterOnStatisticsLog(benchmark::State& state) {
    const StatisticsFixture& f = Fixture();
    const auto filter = static_cast<QslFilter>(state.range(0));
    LogListModel model;
    model.setLines(f.lines);
    model.setQsl(&f.book, kToday);
    const std::vector<int> recordOfLine = QslRecordOfLines(f.lines, f.book);
    for (auto _ : state) {
        model.setShown(QslFilterRows(recordOfLine, f.book, filter, kToday, 90));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_QslFilterOnStatisticsLog)
    ->ArgName("filter")
    ->Arg(static_cast<int>(QslFilter::SentNoReply))
    ->Arg(static_cast<int>(QslFilter::NoReplyAfter))
    ->Arg(static_cast<int>(QslFilter::Confirmed))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
