// The logbook on a log of 100,000 entries with notes: opening the Log Display (read, convert,
// fill the list and lay it out), Modify and Delete of one entry (each rewrites the whole log
// safely), the export of every entry through a template and for other loggers (ADIF, CSV), and
// the resident memory with the log open.
#include "app/program_state.h"
#include "logbook/export_format.h"
#include "logbook/log_file.h"
#include "logbook/log_interchange.h"
#include "logbook/log_list.h"
#include "logbook/logbook_commands.h"
#include "logbook/logbook_runs.h"
#include "platform/file_replace.h"
#include "receiver/device_ports.h"
#include "support/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include <cstdio>

namespace orvane {
namespace {

constexpr int kEntries = 100000;

// Resident memory of this process in MB.
double ResidentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// A log as listeners keep it: every entry has a call or a rate now and then, one to three
// notes on most, and one entry in ten in an older six- or seven-tab layout.
QByteArray GeneratedLog() {
    QByteArray log;
    log.reserve(kEntries * 130);
    const char* stations[] = {
        "Radio Australia", "BBC World Service", "Voice of Turkey", "Radio Prague", "UnID",
        "CFRX Toronto",    "Radio Habana Cuba"};
    for (int i = 0; i < kEntries; ++i) {
        const QByteArray freq =
            QByteArray::number(2300.0 + (i * 37) % 27000, 'f', 2).rightJustified(8, ' ');
        const QByteArray time = QByteArray::number(i % 2400).rightJustified(4, '0') + "m";
        const QByteArray station = stations[i % 7];
        if (i % 10 == 3) {
            log += freq + "\tkHz\t" + time + "\t05 Mar 97\tAM\t45444\t" + station + "\r\n";
            continue;
        }
        if (i % 10 == 7) {
            log += freq + "\tkHz\t" + time + "\t05 Mar 97\tAM\t35433\t" + station +
                   "\tan older note\r\n";
            continue;
        }
        log += freq + "\tkHz\t" + time + "\t12 Dec 26\tAM\t" + (i % 5 ? "" : "50/425") +
               "\t45444\t" + (i % 3 ? "" : "W1AW") + "\t" + station;
        for (int n = 0; n < i % 4; ++n)
            log += "\xff\t\tHeard with a good signal, interval signal and news in English " +
                   QByteArray::number(n);
        log += "\r\n";
    }
    return log;
}

struct BigLog {
    BigLog() {
        path = dir.filePath(QStringLiteral("BIG.LOG"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        bytes = GeneratedLog();
        file.write(bytes);
        file.close();
        QFile format(dir.filePath(QStringLiteral("EXP.FML")));
        if (!format.open(QIODevice::WriteOnly)) std::abort();
        format.write("[date] [time] [freq:10:3][mult] [mode] [(call)] [stat]\r\nNotes: [note]\r\n");
    }
    void restore() const {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

BigLog& Log() {
    static BigLog log;
    return log;
}

// Read, convert and fill the list model (no window).
void BM_ReadAndFillModel(benchmark::State& state) {
    LogListModel model;
    for (auto _ : state) {
        QStringList lines;
        if (!ReadLogFile(Log().path, lines)) state.SkipWithError("read failed");
        model.setLines(std::move(lines));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["entries"] = model.rowCount();
}
BENCHMARK(BM_ReadAndFillModel)->Unit(benchmark::kMillisecond);

// Opening the Log Display as the Show log command does: the window shown, the file read and
// converted into the list, the last entry made current and the window painted once.
void BM_OpenLogDisplay(benchmark::State& state) {
    QDir::setCurrent(Log().dir.path());
    FakeClock clock;
    const FileProfile portMap(QString::fromLatin1(kSettingsFileName));
    DevicePortFactory ports(portMap, clock);
    ProgramState program(clock, ports);
    program.settings.logFile = Log().path;
    ScriptedDialogs dialogs;
    double rss = 0;
    for (auto _ : state) {
        auto logbook = std::make_unique<LogbookCommands>(
            LogbookParts{program.settings, program.ini, program.clock, program.panel,
                         program.receiver, program.db, program.QueryText, program.commands},
            dialogs, nullptr);
        logbook->CMToolsLog();
        logbook->logList().repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        rss = std::max(rss, ResidentMB());
        if (logbook->logList().model().rowCount() != kEntries) state.SkipWithError("not loaded");
        logbook.reset();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_OpenLogDisplay)->Unit(benchmark::kMillisecond)->Iterations(5);

// Modify and Delete of one entry in the middle: the whole log is read, the line checked and
// the new log written beside it and renamed over.
void BM_ModifyOneEntry(benchmark::State& state) {
    QStringList lines;
    if (!ReadLogFile(Log().path, lines)) state.SkipWithError("log not read");
    const int index = kEntries / 2;
    FileOps replacer;
    const QString changed =
        QStringLiteral(" 9580.00\tkHz\t1430m\t12 Dec 26\tAM\t\t45444\t\tChanged");
    bool flip = false;
    for (auto _ : state) {
        const QString expected = flip ? changed : lines[index];
        const QString next = flip ? lines[index] : changed;
        if (!RewriteLogLine(Log().path, index, expected, next, replacer).ok())
            state.SkipWithError("rewrite failed");
        flip = !flip;
    }
    Log().restore();
}
BENCHMARK(BM_ModifyOneEntry)->Unit(benchmark::kMillisecond);

void BM_DeleteOneEntry(benchmark::State& state) {
    QStringList lines;
    if (!ReadLogFile(Log().path, lines)) state.SkipWithError("log not read");
    FileOps replacer;
    for (auto _ : state) {
        state.PauseTiming();
        Log().restore();
        state.ResumeTiming();
        if (!RewriteLogLine(Log().path, kEntries / 2, lines[kEntries / 2], std::nullopt, replacer)
                 .ok())
            state.SkipWithError("delete failed");
    }
    Log().restore();
}
BENCHMARK(BM_DeleteOneEntry)->Unit(benchmark::kMillisecond);

// Export all: the log read and converted, every entry through the template, the file written.
void BM_ExportAll(benchmark::State& state) {
    QDir::setCurrent(Log().dir.path());
    FakeClock clock;
    const FileProfile portMap(QString::fromLatin1(kSettingsFileName));
    DevicePortFactory ports(portMap, clock);
    ProgramState program(clock, ports);
    program.settings.logFile = Log().path;
    program.settings.logForm = Log().dir.filePath(QStringLiteral("EXP.FML"));
    ScriptedDialogs dialogs;
    struct : PrintStatus {
        void open(const QString&, const QString&, const QString&) override {}
        void setPage(const QString&) override {}
        bool abortRequested() override { return false; }
        void close() override {}
    } status;
    struct : PageTargetFactory {
        std::unique_ptr<PageTarget> make(const PrintRequest&) override { return nullptr; }
    } targets;
    FileOps replacer;
    LogbookRuns runs(program.settings, program.ini, clock, dialogs, status, targets, replacer);
    const QString out = Log().dir.filePath(QStringLiteral("EXPORT.TXT"));
    for (auto _ : state) {
        QFile::remove(out);
        dialogs.chooseFile(out);
        if (!runs.LogExport(ExportMode::All, {})) state.SkipWithError("export failed");
    }
    state.counters["out_MB"] = QFileInfo(out).size() / 1048576.0;
}
BENCHMARK(BM_ExportAll)->Unit(benchmark::kMillisecond);

// Export for other loggers: the log read and converted, every entry as an ADIF record or a CSV
// row, the file written safely (as File > Export for other loggers does it).
void BM_ExportForLoggers(benchmark::State& state) {
    const bool adif = state.range(0) == 0;
    const QString out =
        Log().dir.filePath(adif ? QStringLiteral("LOG.ADI") : QStringLiteral("LOG.CSV"));
    FileOps replacer;
    InterchangeCounts counts;
    for (auto _ : state) {
        QStringList lines;
        if (!ReadLogFile(Log().path, lines)) state.SkipWithError("log not read");
        const QByteArray bytes = adif ? AdifExport(lines, QStringLiteral("20260301 120000"), counts)
                                      : CsvExport(lines, counts);
        if (!WriteInterchangeFile(out, bytes, replacer)) state.SkipWithError("export failed");
    }
    if (counts.entries != kEntries) state.SkipWithError("entries missing");
    state.counters["out_MB"] = QFileInfo(out).size() / 1048576.0;
}
BENCHMARK(BM_ExportForLoggers)->Arg(0)->Arg(1)->ArgName("csv")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("log: %d entries, %.1f MB\n", orvane::kEntries,
                orvane::Log().bytes.size() / 1048576.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
