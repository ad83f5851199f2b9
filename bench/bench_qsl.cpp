// QSL tracking on a log of 100,000 entries with its QSL file (a report sent for one entry in
// five, a reply for half of those): the Log Display's QSL filters over the whole log, reading
// the QSL file, and finding each line's record and the QSL lines without their entry.
#include "bench_qsl_book.h"
#include "logbook/log_file.h"
#include "logbook/log_list_model.h"
#include "logbook/qsl_sidecar.h"

#include <benchmark/benchmark.h>

namespace orvane {
namespace {

constexpr int kEntries = 100000;
constexpr int kReportEvery = 5;
const QDate kToday(2026, 12, 14);

struct QslFixture {
    QStringList lines;
    QslBook book;
    QByteArray sidecar;
};

const QslFixture& Fixture() {
    static const QslFixture fixture = [] {
        QslFixture f;
        const char* stations[] = {
            "Radio Australia", "BBC World Service", "Voice of Turkey", "Radio Prague", "UnID",
            "CFRX Toronto",    "Radio Habana Cuba"};
        QByteArray log;
        log.reserve(kEntries * 90);
        for (int i = 0; i < kEntries; ++i) {
            const QByteArray freq =
                QByteArray::number(2300.0 + (i * 37) % 27000, 'f', 2).rightJustified(8, ' ');
            const QByteArray time = QByteArray::number(i % 2400).rightJustified(4, '0') + "m";
            const QByteArray date =
                QByteArray::number(1 + i % 28) + " Mar " + QByteArray::number(90 + (i / 28) % 10);
            log += freq + "\tkHz\t" + time + "\t" + date + "\tAM\t\t45444\t\t" + stations[i % 7] +
                   "\xff\t\tgood signal\r\n";
        }
        f.lines = LogLinesOf(log);
        bench::FillQslBook(f.lines, kReportEvery, kToday, f.book);
        f.sidecar = QslSidecarBytes(f.book);
        return f;
    }();
    return fixture;
}

// A filter chosen above the Log Display: the rows worked out from each line's record (found
// when the log was read) and the list model given them.
void BM_QslFilter(benchmark::State& state) {
    const QslFixture& f = Fixture();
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
BENCHMARK(BM_QslFilter)
    ->ArgName("filter")
    ->Arg(static_cast<int>(QslFilter::SentNoReply))
    ->Arg(static_cast<int>(QslFilter::NoReplyAfter))
    ->Arg(static_cast<int>(QslFilter::Confirmed))
    ->Unit(benchmark::kMillisecond);

// Reading the QSL file's bytes into records.
void BM_QslParseSidecar(benchmark::State& state) {
    const QslFixture& f = Fixture();
    for (auto _ : state) {
        const QslBook book = ParseQslSidecar(f.sidecar);
        benchmark::DoNotOptimize(book.records().size());
    }
    state.counters["records"] = static_cast<double>(f.book.records().size());
    state.counters["file_MB"] = f.sidecar.size() / 1e6;
}
BENCHMARK(BM_QslParseSidecar)->Unit(benchmark::kMillisecond);

// Each line's record found (when the log or its QSL file is read, and after a QSL change),
// with the count of QSL lines without their entry that the Log Display shows.
void BM_QslRecordOfLines(benchmark::State& state) {
    const QslFixture& f = Fixture();
    for (auto _ : state) {
        const std::vector<int> recordOfLine = QslRecordOfLines(f.lines, f.book);
        benchmark::DoNotOptimize(QslOrphans(recordOfLine, f.book).size());
    }
}
BENCHMARK(BM_QslRecordOfLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
