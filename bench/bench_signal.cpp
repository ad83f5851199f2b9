// The signal history: a day of readings at two a second (172,800 lines) read from its file and
// drawn, and one reading appended to the day's file.

#include "platform/clock.h"
#include "receiver/panel_state.h"
#include "signal/signal_plot.h"
#include "signal/signal_recorder.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace orvane;

constexpr int kReadingsPerDay = 172'800;
constexpr qint64 kReadingEveryMs = 500;
constexpr QSize kPlotSize{1200, 400};

// A day's file of a fading signal on two frequencies, the tuned one nine tenths of the time.
QByteArray DayFile() {
    QByteArray bytes = SignalFileHeader();
    bytes.reserve(kReadingsPerDay * 52);
    const qint64 t0 = QDateTime(QDate(2026, 12, 13), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    for (int i = 0; i < kReadingsPerDay; ++i) {
        SignalReading r;
        r.utcMs = t0 + i * kReadingEveryMs;
        r.kHz = (i / 600) % 10 == 9 ? 6000.0 : 5975.0;
        r.raw = quint8(128 + 100 * std::sin(i / 300.0) * std::cos(i / 7.0));
        AppendSignalLine(r, bytes);
    }
    return bytes;
}

// Reading the day's file and drawing the whole day with the overlay.
void BM_LoadAndDrawDay(benchmark::State& state) {
    const QByteArray bytes = DayFile();
    QImage image(kPlotSize, QImage::Format_RGB32);
    for (auto _ : state) {
        const SignalFileLoad load = ParseSignalFile(bytes, QStringLiteral("SIGNAL-20261213.CSV"));
        SignalPlot plot;
        plot.readings = &load.readings;
        plot.kHz = 5975.0;
        plot.overlayKHz = 6000.0;
        plot.view = FullView(load.readings, 0);
        QPainter painter(&image);
        PaintSignalPlot(painter, image.rect(), plot);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        if (load.readings.size() != std::size_t(kReadingsPerDay)) state.SkipWithError("lost lines");
    }
    state.counters["readings"] = kReadingsPerDay;
}
BENCHMARK(BM_LoadAndDrawDay)->Unit(benchmark::kMillisecond);

// Drawing alone, as a live update of an open window does it.
void BM_DrawDay(benchmark::State& state) {
    const SignalFileLoad load = ParseSignalFile(DayFile(), QString());
    QImage image(kPlotSize, QImage::Format_RGB32);
    SignalPlot plot;
    plot.readings = &load.readings;
    plot.kHz = 5975.0;
    plot.overlayKHz = 6000.0;
    plot.view = FullView(load.readings, 0);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintSignalPlot(painter, image.rect(), plot);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawDay)->Unit(benchmark::kMillisecond);

// One reading recorded: kept in memory and appended (written and flushed) to the day's file.
void BM_AppendReading(benchmark::State& state) {
    QTemporaryDir dir;
    FakeClock clock(QDateTime(QDate(2026, 12, 13), QTime(0, 0), Qt::UTC));
    SignalRecorder recorder(clock, dir.path());
    PanelState panel;
    panel.PowerOn = true;
    panel.Frequency = 5975.0;
    int i = 0;
    for (auto _ : state) {
        panel.SMeterRaw = i++ % 256;
        if (recorder.record(panel)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_AppendReading)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the plot's text
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
