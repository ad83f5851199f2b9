// A reception report from a log entry, as the report window makes and saves it: the shipped
// letter template read, the station looked up in the bundled season schedule (about 11,000
// lines), the template filled, and the report written as a PDF through the safe replacement.
#include "bench_times.h"
#include "logbook/reception_report.h"
#include "platform/file_replace.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace orvane {
namespace {

// The checkout's data folder, beside this file's folder.
QString SourceData(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../data/")) +
           QLatin1String(name);
}

const QString kEntry = QString::fromLatin1(
    " 9580.00\tkHz\t1430m\t05 Mar 22\tAM\t\t45444\tVLQ\tR Australia\xff\t\tNews, then Pacific "
    "Beat\xff\t\tSignal record: SIG-20220305-143000.CSV");

void BM_ReceptionReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("REPORT.pdf"));
    ReceptionReportInput input;
    input.logLine = kEntry;
    input.listener = {QStringLiteral("Ann Listener"),     QStringLiteral("1 Aerial Road"),
                      QStringLiteral("Sometown AB1 2CD"), QStringLiteral("Sometown, England"),
                      QStringLiteral("Drake R8A"),        QStringLiteral("20 m longwire"),
                      QStringLiteral("ann@example.org")};
    input.today = QDate(2026, 12, 14);
    FileOps ops;
    double worstMs = 0;
    for (auto _ : state) {
        const double start = RealMs();
        QStringList lines;
        QStringList report;
        if (!ReadReportTemplate(SourceData("RXLETTER.FMR"), lines) ||
            !ReadStationDetails(SourceData("eibi-sked-a22.csv"), kEntry, input.station) ||
            !MakeReceptionReport(lines, input, report) ||
            !SaveReportPdf(target, report.join(u'\n'), QStringLiteral("Reception report"), ops)) {
            state.SkipWithError("the report could not be made");
            break;
        }
        worstMs = std::max(worstMs, RealMs() - start);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["pdf_kB"] = QFileInfo(target).size() / 1024.0;
    state.counters["station_known"] = input.station.known() ? 1 : 0;
}
BENCHMARK(BM_ReceptionReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
