// Recording: what encoding and writing a minute of 48 kHz mono costs the processor (FLAC, Ogg
// Opus, WAV), the pre-roll's memory, and the time from the record key to the file holding the
// pre-roll. With --capture SECONDS it records the real sound input instead, through the sound
// server, and prints the blocks the input reports lost and the processor share.

#include "bench_times.h"
#include "platform/qt_audio_input.h"
#include "recording/recorder.h"
#include "recording/sound_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <numbers>
#include <optional>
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

// What --capture was asked for: the seconds, and the input and format when named.
struct CaptureRequest {
    int seconds = 0;
    QByteArray device;  // empty: the system's default input
    SoundFormat format = SoundFormat::Flac;
};

// Reads --capture SECONDS [--device ID] [--format FLAC|OPUS|WAV]; nothing when --capture is
// not given. A value that means nothing ends the program with a word on it.
std::optional<CaptureRequest> CaptureArguments(int argc, char** argv) {
    std::optional<CaptureRequest> request;
    CaptureRequest r;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray name = argv[i];
        const QByteArray value = argv[i + 1];
        if (name == "--capture") {
            bool ok = false;
            r.seconds = value.toInt(&ok);
            if (!ok || r.seconds <= 0) {
                std::fprintf(stderr, "--capture wants a number of seconds above 0\n");
                std::exit(2);
            }
            request = r;
        } else if (name == "--device") {
            r.device = value;
        } else if (name == "--format") {
            const QString word = QString::fromLatin1(value).toUpper();
            bool known = false;
            for (const SoundFormat f : {SoundFormat::Flac, SoundFormat::Opus, SoundFormat::Wav})
                if (FormatWord(f) == word) {
                    r.format = f;
                    known = true;
                }
            if (!known) {
                std::fprintf(stderr, "--format wants FLAC, OPUS or WAV\n");
                std::exit(2);
            }
        }
    }
    if (request) {
        request->device = r.device;
        request->format = r.format;
    }
    return request;
}

// Records the sound input for the seconds asked, as the program does (pre-roll armed, then a
// recording), and prints what the input reports lost and the processor share the whole
// process took: the sound server's client thread, the encoder and the writes.
int Capture(QCoreApplication& app, const CaptureRequest& request) {
    QTemporaryDir folder;
    QtAudioInput input;
    Recorder recorder(input);
    QString endedBy;
    recorder.setEndedHandler([&](const Result& why) {
        endedBy = why.subject() + QStringLiteral(": ") + why.reason();
        app.quit();
    });
    RecordSettings settings;
    settings.device = QString::fromUtf8(request.device);
    settings.format = request.format;
    settings.folder = folder.path();
    settings.minFreeMb = 0;
    if (Result armed = recorder.arm(settings); !armed) {
        std::fprintf(stderr, "The input could not be armed: %s: %s\n", qPrintable(armed.subject()),
                     qPrintable(armed.reason()));
        return 1;
    }
    RecordingStation station;
    station.kHz = 9580;
    if (Result started = recorder.start(station, QDateTime::currentDateTimeUtc()); !started) {
        std::fprintf(stderr, "The recording could not start: %s: %s\n",
                     qPrintable(started.subject()), qPrintable(started.reason()));
        return 1;
    }
    const double cpu0 = ProcessCpuMs();
    const double real0 = RealMs();
    const double held0 = recorder.elapsedSeconds();
    QTimer::singleShot(request.seconds * 1000, Qt::PreciseTimer, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = ProcessCpuMs() - cpu0;
    const double real = RealMs() - real0;
    const double heard = recorder.elapsedSeconds() - held0;
    const qint64 lost = input.lostBlocks();
    Result stopped = recorder.stop();
    std::printf("capture: %s, %s, %d samples a second, %.1f s\n",
                request.device.isEmpty() ? "default input" : request.device.constData(),
                qPrintable(FormatWord(request.format)), settings.rate, real / 1000);
    // The sound server holds up to half a second before handing it over: that much is short at
    // the end without being lost.
    std::printf("sound received: %.2f s of %.2f s real time (%.2f s still on its way)\n", heard,
                real / 1000, std::max(0.0, real / 1000 - heard));
    std::printf("lost blocks reported by the input: %lld\n", static_cast<long long>(lost));
    std::printf("processor: %.0f ms in %.0f ms, %.2f %% of one core\n", cpu, real,
                100.0 * cpu / real);
    if (!endedBy.isEmpty()) std::printf("ended by itself: %s\n", qPrintable(endedBy));
    if (!stopped)
        std::printf("finishing the file: %s: %s\n", qPrintable(stopped.subject()),
                    qPrintable(stopped.reason()));
    return endedBy.isEmpty() && stopped && lost == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (const std::optional<CaptureRequest> capture = CaptureArguments(argc, argv))
        return Capture(app, *capture);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
