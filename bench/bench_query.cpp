// Filling the query windows, bringing them all in step, and inserting and deleting records,
// on the database built from the EiBi schedule at full capacity (9999 records, 999 names).
#include "app/program_state.h"
#include "database/database_windows.h"
#include "database/eibi_import.h"
#include "platform/dialogs.h"
#include "receiver/device_ports.h"
#include "schedule/progress.h"

#include "full_schedule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace orvane {
namespace {

// A main window stand-in for the manager.
class Host final : public ChildWindowHost {
public:
    QWidget* mainWindow() override { return &main; }
    void setCloseWindowsEnabled(bool) override {}
    void focusNextControl(bool) override {}
    bool panelKeysEnabled() const override { return true; }
    QWidget main;
};

// Runs the query windows' commands as the main window does; the panel refresh is left out.
class Bus final : public CommandBus {
public:
    void Command(int number, qint64 param) override {
        if (target) target->Command(number, param);
    }
    DatabaseWindows* target = nullptr;
};

// The full database and every query window over it, at the busiest time of day.
struct Rig {
    Rig() {
        ImportFullSchedule(state.db);
        QString error;
        std::map<int, int> perStation, perHour;
        std::map<double, int> perFrequency;
        for (int r = 1; r <= state.db.RecordCount; ++r) {
            ++perStation[state.db.records.station[r]];
            ++perFrequency[state.db.records.frequency[r]];
            if (state.db.records.start[r] < kAllDayStart)
                ++perHour[state.db.records.start[r] / 100];
        }
        const auto most = [](const auto& counts) {
            auto best = counts.begin();
            for (auto it = counts.begin(); it != counts.end(); ++it)
                if (it->second > best->second) best = it;
            return best->first;
        };
        busiestStation = StationNameText(state.db, most(perStation)).trimmed();
        busiestFrequency = QString::number(most(perFrequency), 'f', 2);
        state.settings.time = 0.0;
        clock.setNow(QDateTime(QDate(2026, 1, 7), QTime(most(perHour), 30)));
        windows = std::make_unique<DatabaseWindows>(data, host, bus, state.receiver, dialogs, ini,
                                                    state.settings, 96.0);
        bus.target = windows.get();
    }

    FakeClock clock;
    const FileProfile portMap{QString::fromLatin1(kSettingsFileName)};
    DevicePortFactory ports{portMap, clock};
    ProgramState state{clock, ports};
    NoProgress progress;
    QueryData data{state.db,        state.results,       clock,   state.settings, state.panel,
                   state.QueryText, state.QueryFreqText, progress};
    Host host;
    Bus bus;
    MemoryProfile ini;
    class NoDialogs final : public Dialogs {
    public:
        Answer messageBox(BoxKind, const QString&, const QString&) override { return Answer::Ok; }
        std::optional<QString> fileDialog(const FileDialogRequest&) override { return {}; }
        bool printDialog(PrintRequest&) override { return false; }
    } dialogs;
    std::unique_ptr<DatabaseWindows> windows;
    QString busiestStation;
    QString busiestFrequency;
};

// The rig holds widgets, so it must go before the application object: main() drops it.
std::unique_ptr<Rig>& RigSlot() {
    static std::unique_ptr<Rig> rig;
    return rig;
}

Rig& TheRig() {
    if (!RigSlot()) RigSlot() = std::make_unique<Rig>();
    return *RigSlot();
}

void BM_FillSwbcList(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) rig.windows->WhatWindow(StationListWindow::Swbc);
    state.counters["rows"] = rig.windows->stationList(StationListWindow::Swbc)->list()->count();
}
BENCHMARK(BM_FillSwbcList)->Unit(benchmark::kMillisecond);

void BM_FillUtilityList(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) rig.windows->WhatWindow(StationListWindow::Utility);
    state.counters["rows"] = rig.windows->stationList(StationListWindow::Utility)->list()->count();
}
BENCHMARK(BM_FillUtilityList)->Unit(benchmark::kMillisecond);

void BM_FillBroadcastCbList(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) rig.windows->WhatWindow(StationListWindow::BroadcastAndCb);
    state.counters["rows"] =
        rig.windows->stationList(StationListWindow::BroadcastAndCb)->list()->count();
}
BENCHMARK(BM_FillBroadcastCbList)->Unit(benchmark::kMillisecond);

// "A" matches most names: the find window fills to its 300 rows.
void BM_FillFindCurrent(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.state.QueryText = QStringLiteral("A");
        rig.windows->FindFreq(false);
    }
    state.counters["rows"] = rig.windows->findWindow()->list()->count();
}
BENCHMARK(BM_FillFindCurrent)->Unit(benchmark::kMillisecond);

void BM_FillFindUsage(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.state.QueryText = QStringLiteral("a");
        rig.windows->FindFreq(true);
    }
    state.counters["rows"] = rig.windows->findWindow()->list()->count();
}
BENCHMARK(BM_FillFindUsage)->Unit(benchmark::kMillisecond);

// "A": the grid fills to its 600 rows.
void BM_FillFullSchedule(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.state.QueryText = QStringLiteral("A");
        rig.windows->WhenStat();
    }
    state.counters["rows"] = rig.windows->fullWindow()->grid()->filledRows();
}
BENCHMARK(BM_FillFullSchedule)->Unit(benchmark::kMillisecond);

void BM_FillWhoElse(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) {
        rig.state.QueryFreqText = rig.busiestFrequency;
        rig.windows->WhoStat();
    }
    state.counters["rows"] = rig.windows->whoWindow()->grid()->filledRows();
}
BENCHMARK(BM_FillWhoElse)->Unit(benchmark::kMillisecond);

// Every query window open with its largest fill, then a change from the main window.
void BM_SyncWindowsAllOpen(benchmark::State& state) {
    Rig& rig = TheRig();
    rig.windows->WhatWindow(StationListWindow::Swbc);
    rig.windows->WhatWindow(StationListWindow::Utility);
    rig.windows->WhatWindow(StationListWindow::BroadcastAndCb);
    rig.state.QueryText = QStringLiteral("A");
    rig.windows->FindFreq(false);
    rig.state.QueryText = QStringLiteral("A");
    rig.windows->WhenStat();
    rig.state.QueryFreqText = rig.busiestFrequency;
    rig.windows->WhoStat();
    for (auto _ : state) rig.windows->windows().SyncWindows(SyncType::MainWindow);
}
BENCHMARK(BM_SyncWindowsAllOpen)->Unit(benchmark::kMillisecond);

// One delete and one insert in the middle of the full database, each with its reindex.
void BM_DeleteAndInsertWithReindex(benchmark::State& state) {
    Rig& rig = TheRig();
    ScheduleDatabase& db = rig.state.db;
    const int r = db.RecordCount / 2;
    RecordFields fields;
    fields.frequency = QStringLiteral(" 9580.0");
    for (auto _ : state) {
        DeleteRecord(db, r, rig.progress);
        InsertFrequency(db, r, false, fields, rig.progress);
    }
    state.counters["records"] = db.RecordCount;
}
BENCHMARK(BM_DeleteAndInsertWithReindex)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform reports every raise() it cannot do; keep the figures readable.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orvane::RigSlot().reset();
    return 0;
}
