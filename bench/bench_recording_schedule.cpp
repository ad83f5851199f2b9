// The recording schedule: what a day of the runner's checks costs the processor with a full
// week of entries, the timer waking at each start and end and at least once a minute.

#include "bench_times.h"
#include "platform/clock.h"
#include "recording/recording_schedule.h"
#include "recording/schedule_runner.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

constexpr int kEntriesPerDay = 8;
constexpr int kDaysInWeek = 7;
constexpr double kMsPerDay = 24.0 * 3600 * 1000;

// A desk that records nothing: the benchmark counts the runner's own work.
class IdleDesk final : public RecordingDesk {
public:
    Result startScheduled(const RecordingRequest&) override { return {}; }
    Result stopScheduled() override { return {}; }
    QString runningPath() const override { return {}; }
    QDateTime runningStartUtc() const override { return {}; }
    QString folder() const override { return {}; }
};

// Eight half-hour recordings a day, every three hours, on every day of the week: 56 entries.
void FillWeek(RecordingSchedule& schedule, const QDateTime& now) {
    for (int day = 0; day < kDaysInWeek; ++day)
        for (int i = 0; i < kEntriesPerDay; ++i) {
            RecordingEntry e;
            e.days = quint8(1u << day);
            e.startMinute = i * 180 + day;
            e.durationMinutes = 30;
            e.kHz = 5900 + 5 * i;
            e.name = QStringLiteral("Programme ") + QString::number(day) + QLatin1Char('/') +
                     QString::number(i);
            if (!schedule.add(e, now)) std::abort();
        }
}

void BM_DayOfChecks(benchmark::State& state) {
    QTemporaryDir dir;
    FileOps ops;
    RecordingSchedule schedule(dir.path(), nullptr, ops);
    const QDateTime start(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC);
    FillWeek(schedule, start);
    double cpuMs = 0;
    double wakes = 0;
    for (auto _ : state) {
        FakeClock clock(start);
        IdleDesk desk;
        ScheduleRunner runner(schedule, clock);
        runner.setDesk(&desk);
        const double before = ProcessCpuMs();
        runner.begin();
        const QDateTime end = start.addDays(1);
        int n = 0;
        while (clock.now().toUTC() < end) {
            clock.setNow(runner.nextWakeUtc());
            runner.check();
            ++n;
        }
        cpuMs = ProcessCpuMs() - before;
        wakes = n;
    }
    state.counters["wakes_per_day"] = wakes;
    state.counters["cpu_ms_per_day"] = cpuMs;
    state.counters["core_%"] = 100.0 * cpuMs / kMsPerDay;
}
BENCHMARK(BM_DayOfChecks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
