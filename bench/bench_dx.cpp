// The database dump to SKEDULE.TXT and its rebuild by orvaux /t over the full demo database
// (the real EiBi schedule imported at capacity: 9999 records, the station table filled to
// 999 names), and the DX programmes list built from a 2,000-line DXSHOWS.TXT.
#include "database/eibi_import.h"
#include "database/maintenance.h"
#include "database/program_starter.h"
#include "database/utility_commands.h"
#include "dxprograms/dx_programs.h"
#include "platform/profile.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_search.h"
#include "schedule/schedule_text.h"
#include "support/scripted_dialogs.h"

#include "full_schedule.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace orvane {
namespace {

// Starts nothing.
class NoStarter final : public ProgramStarter {
public:
    bool start(const QString&, const QStringList&) override { return true; }
};

// The full demo database saved in a temporary folder, with its dump beside it.
struct FullDatabase {
    FullDatabase() {
        ImportFullSchedule(*db);
        NoProgress progress;
        if (!SaveDatabaseFiles(dir.path(), *db, progress).ok()) std::abort();
        db->DatabaseChanged = false;
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    std::unique_ptr<ScheduleDatabase> db = std::make_unique<ScheduleDatabase>();
};

FullDatabase& Full() {
    static FullDatabase full;
    return full;
}

// File > Dump database on an unchanged database: the mode-5 lines of every record written to
// SKEDULE.TXT (through a temporary file, overwrite confirmed) and the FD stamp stored.
void BM_DumpToSkeduleTxt(benchmark::State& state) {
    FullDatabase& full = Full();
    ScriptedDialogs dialogs;  // answers Yes to the overwrite question
    NoStarter starter;
    FileProfile settings(full.path("ORVSET.INI"));
    NoProgress progress;
    MaintenanceServices services{dialogs, starter, settings, progress, full.dir.path()};
    for (auto _ : state) {
        if (CMAllPrint(*full.db, services) != PrintResult::Written) state.SkipWithError("dump");
        dialogs.clear();
    }
    state.counters["records"] = full.db->RecordCount;
    state.counters["bytes"] = static_cast<double>(QFileInfo(full.path("SKEDULE.TXT")).size());
}
BENCHMARK(BM_DumpToSkeduleTxt)->Unit(benchmark::kMillisecond);

// orvaux /t: SKEDULE.TXT read and parsed, the old files read for their exact values, both
// database files written and renamed over the old ones, the stamp stored.
void BM_OrvauxRebuild(benchmark::State& state) {
    FullDatabase& full = Full();
    QFile dump(full.path("SKEDULE.TXT"));
    if (!dump.open(QIODevice::WriteOnly)) std::abort();
    dump.write(ScheduleText(*full.db));
    dump.close();
    QFile original(full.path("SWBCGIDE.DAT"));
    if (!original.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray before = original.readAll();
    original.close();
    FileProfile settings(full.path("ORVSET.INI"));
    for (auto _ : state) {
        if (!RebuildFromText(full.dir.path(), settings).ok) state.SkipWithError("rebuild");
    }
    QFile rebuilt(full.path("SWBCGIDE.DAT"));
    if (!rebuilt.open(QIODevice::ReadOnly) || rebuilt.readAll() != before)
        state.SkipWithError("the rebuilt SWBCGIDE.DAT differs");
}
BENCHMARK(BM_OrvauxRebuild)->Unit(benchmark::kMillisecond);

// DXSHOWS.TXT of 2,000 programmes spread over the week and the day.
QByteArray DxFile() {
    static const char* const days[] = {"smtwhfa", " m     ", "  t h  ", "s     a",
                                       "     f ", "   w   ", "smtwhf "};
    QByteArray text;
    for (int i = 0; i < 2000; ++i) {
        const int hhmm = (i * 7 % 24) * 100 + (i * 13 % 60);
        QByteArray line =
            QByteArray::number(hhmm).rightJustified(4, '0') + (i % 5 ? ' ' : '*') + days[i % 7] +
            ' ' + QByteArray("DX Show ").append(QByteArray::number(i)).leftJustified(18) +
            QByteArray("Radio ").append(QByteArray::number(i % 300)).leftJustified(25);
        if (i % 3 == 0) line += " Notes for programme " + QByteArray::number(i);
        text += line.trimmed() + "\r\n";
    }
    return text;
}

// Today's SWBC Programs: the names on the air now (mode 7) and the list built from the file.
void BM_DxList2000Lines(benchmark::State& state) {
    FullDatabase& full = Full();
    QFile file(full.path("DXSHOWS.TXT"));
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(DxFile());
    file.close();
    DxPrograms programs(full.dir.path());
    SearchResults results;
    SearchTarget target;
    const DxTimes times{3, 17, 3, 1830, QStringLiteral("1830")};
    for (auto _ : state) {
        SearchDatabase(*full.db, results, kSearchDxPrograms, QString(), {1830, 3}, target);
        if (!programs.build(results.dx, times).ok()) state.SkipWithError("build");
        benchmark::DoNotOptimize(programs.list().rows.size());
    }
    state.counters["rows"] = static_cast<double>(programs.list().rows.size());
    state.counters["names"] = results.dx.count;
}
BENCHMARK(BM_DxList2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
