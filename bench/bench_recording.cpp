// Recording: what encoding and writing a minute of 48 kHz mono costs the processor (FLAC, Ogg
// Opus, WAV), the pre-roll's memory, and the time from the record key to the file holding the
// pre-roll.

#include "recording/recorder.h"
#include "recording/sound_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace orvane;

constexpr int kRate = 48000;
constexpr int kBlock = kRate / 10;  // the input hands over about a tenth of a second at a time
constexpr int kSeconds = 60;

// A minute of what a shortwave receiver's output sounds like to an encoder: a voice-band tone
// that comes and goes, over band noise.
const std::vector<qint16>& Minute() {
    static const std::vector<qint16> samples = [] {
        std::vector<qint16> s(size_t(kRate) * kSeconds);
        std::mt19937 random(29);
        std::normal_distribution<double> noise(0, 1500);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kRate;
            const double voice = 9000 * std::sin(2 * std::numbers::pi * 440 * t) *
                                 (0.5 + 0.5 * std::sin(2 * std::numbers::pi * 0.7 * t));
            s[i] = qint16(std::clamp(voice + noise(random), -32767.0, 32767.0));
        }
        return s;
    }();
    return samples;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A sound input that is never started by itself: the benchmark hands the samples over.
class BenchInput final : public AudioInput {
public:
    QList<AudioDevice> devices() const override { return {}; }
    Result start(const QByteArray&, int, AudioReceiver& to) override {
        receiver_ = &to;
        return {};
    }
    void stop() override { receiver_ = nullptr; }
    bool running() const override { return receiver_ != nullptr; }
    qint64 lostBlocks() const override { return 0; }
    void feed(const qint16* s, qsizetype n) {
        if (receiver_ != nullptr) receiver_->audioArrived(s, n);
    }

private:
    AudioReceiver* receiver_ = nullptr;
};

const RecordingStation kStation{9420, ReceiverMode::AM, Passband::Khz6_0, QStringLiteral("Bench"),
                                QStringLiteral("Drake R8A")};

// A minute through the recorder as the input delivers it (blocks, syncs every two seconds).
// cpu_% = processor time / sound time: the share of one core recording takes.
void BM_RecordMinute(benchmark::State& state) {
    const auto format = SoundFormat(state.range(0));
    QTemporaryDir dir;
    const auto& minute = Minute();
    BenchInput input;
    Recorder recorder(input, nullptr);
    RecordSettings settings;
    settings.format = format;
    settings.folder = dir.path();
    settings.preroll = 0;
    if (!recorder.arm(settings).ok()) state.SkipWithError("arm failed");
    qint64 bytes = 0;
    QDateTime start = QDateTime(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC);
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        if (!recorder.start(kStation, start).ok()) state.SkipWithError("start failed");
        start = start.addSecs(kSeconds);
        for (size_t i = 0; i < minute.size(); i += kBlock) input.feed(minute.data() + i, kBlock);
        const QString path = recorder.path();
        if (!recorder.stop().ok()) state.SkipWithError("stop failed");
        bytes = QFileInfo(path).size();
        QFile::remove(path);
        QFile::remove(CueFileName(path));
    }
    state.SetLabel(FormatWord(format).toStdString());
    state.counters["cpu_%"] =
        100.0 * (ProcessCpuSeconds() - cpuBefore) / (double(state.iterations()) * kSeconds);
    state.counters["kB_per_min"] = double(bytes) / 1000;
}
BENCHMARK(BM_RecordMinute)
    ->Arg(int(SoundFormat::Flac))
    ->Arg(int(SoundFormat::Opus))
    ->Arg(int(SoundFormat::Wav))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Pressing record with a full pre-roll of s seconds: the time until start() returns, when the
// file holds the whole pre-roll (its first sample went out before). bytes = the pre-roll's memory.
void BM_StartWithPreroll(benchmark::State& state) {
    const int seconds = int(state.range(0));
    const auto format = SoundFormat(state.range(1));
    QTemporaryDir dir;
    BenchInput input;
    Recorder recorder(input, nullptr);
    RecordSettings settings;
    settings.format = format;
    settings.folder = dir.path();
    settings.preroll = seconds;
    if (!recorder.arm(settings).ok()) state.SkipWithError("arm failed");
    const auto& minute = Minute();
    for (int fed = 0; fed < seconds; fed += kSeconds)
        for (size_t i = 0; i < minute.size(); i += kBlock) input.feed(minute.data() + i, kBlock);
    QDateTime start = QDateTime(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC);
    for (auto _ : state) {
        if (!recorder.start(kStation, start).ok()) state.SkipWithError("start failed");
        state.PauseTiming();
        start = start.addSecs(1);
        const QString path = recorder.path();
        if (!recorder.stop().ok()) state.SkipWithError("stop failed");
        QFile::remove(path);
        QFile::remove(CueFileName(path));
        state.ResumeTiming();
    }
    state.SetLabel(FormatWord(format).toStdString());
    state.counters["preroll_MB"] = double(recorder.prerollBytes()) / 1e6;
}
BENCHMARK(BM_StartWithPreroll)
    ->Args({30, int(SoundFormat::Flac)})
    ->Args({120, int(SoundFormat::Flac)})
    ->Args({30, int(SoundFormat::Opus)})
    ->Args({120, int(SoundFormat::Opus)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
