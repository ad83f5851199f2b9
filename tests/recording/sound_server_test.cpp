// The program's real recording path (Qt Multimedia, the recorder, libsndfile) on a PulseAudio
// daemon of the test's own (tests/support/with_sound_server.sh): a tone sent into its line input
// is recorded.
#include "platform/qt_audio_input.h"
#include "recording/recorder.h"
#include "recording/sound_reading.h"
#include "support/test_dir.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace orvane {
namespace {

constexpr int kRate = 48000;
constexpr double kToneHz = 1000;
constexpr double kToneAmp = 16384;  // half of full scale, -6 dBFS

void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sends sound to a line input of the sound server in real time, from a thread of its own: the
// receiver's output going into the computer. First silence, then the tone, then silence until
// it is destroyed.
class LinePlayer {
public:
    LinePlayer(const QString& fifo, double silentSeconds)
        : fifo_(QFile::encodeName(fifo).toStdString()),
          silentSamples_(qint64(silentSeconds * kRate)) {
        thread_ = std::thread([this] { play(); });
    }
    ~LinePlayer() {
        stop_ = true;
        thread_.join();
    }
    // Seconds of sound sent so far.
    double sent() const { return double(sent_) / kRate; }

private:
    void play() {
        // Without waiting: a pipe nobody reads from is an input that is not there.
        const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        const auto begin = std::chrono::steady_clock::now();
        constexpr int kBlock = kRate / 100;
        while (!stop_) {
            const auto due = begin + std::chrono::microseconds(sent_ * 1000000 / kRate);
            std::this_thread::sleep_until(due);
            std::vector<qint16> block = test::Tone(kToneHz, kRate, kBlock, kToneAmp, sent_);
            if (sent_ < silentSamples_) std::fill(block.begin(), block.end(), 0);
            // The input gone (EPIPE) ends the sound; a full pipe (EAGAIN) loses a block, which
            // the level checks would show.
            if (::write(fd, block.data(), block.size() * sizeof(qint16)) < 0 && errno != EAGAIN)
                break;
            sent_ += kBlock;
        }
        ::close(fd);
    }

    std::string fifo_;
    qint64 silentSamples_;
    std::atomic<qint64> sent_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// Runs pactl with the words; its output.
QString Pactl(const QStringList& words) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), words);
    pactl.waitForFinished(5000);
    return QString::fromLatin1(pactl.readAllStandardOutput()).trimmed();
}

class SoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        // A line input pulled out makes the player's writes fail, not the test end.
        std::signal(SIGPIPE, SIG_IGN);
        // No skipping: without the daemon the recording path is untested, and that is a failure.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("ORVANE_TEST_INPUT"))
            << "run under tests/support/with_sound_server.sh";
    }
    RecordSettings Settings() const {
        RecordSettings s;
        s.device = qEnvironmentVariable("ORVANE_TEST_INPUT");
        s.folder = dir_.file(QStringLiteral("Recordings"));
        s.preroll = 2;
        return s;
    }
    test::ScopedWorkDir dir_;
};

const RecordingStation kStation{6070, ReceiverMode::AM, Passband::Khz6_0,
                                QStringLiteral("CFRX Toronto"), QStringLiteral("Drake R8A")};

TEST_F(SoundServer, TheTestInputIsListedAndIsTheDefault) {
    QtAudioInput input;
    bool found = false;
    for (const AudioDevice& d : input.devices())
        found |= d.id == Settings().device.toUtf8() && d.isDefault;
    EXPECT_TRUE(found);
}

TEST_F(SoundServer, NoServerOrNoSuchInputIsSaidClearly) {
    QtAudioInput input;
    struct Nobody final : AudioReceiver {
        void audioArrived(const qint16*, qsizetype) override {}
        void audioEnded(const QString&) override {}
    } nobody;
    const Result missing = input.start("alsa_input.usb-pulled-out", kRate, nobody);
    EXPECT_EQ(missing.reason(),
              "This sound input is not connected. Choose another in the recording settings.");
    EXPECT_FALSE(input.running());

    // Where no sound server listens (Qt Multimedia connects once a process, so another one).
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + dir_.file(QStringLiteral("no-server")));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(AUDIO_INPUT_PROBE_PATH), QStringList());
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed(),
              "No sound input was found. Is the desktop's sound server (PulseAudio or PipeWire) "
              "running?");
}

TEST_F(SoundServer, RecordsTheToneBeginningWithThePreroll) {
    QtAudioInput input;
    Recorder recorder(input);
    ASSERT_TRUE(recorder.arm(Settings()).ok());
    // Three seconds of silence, then the tone: the pre-roll is full at the start and its first
    // second is silent.
    LinePlayer line(qEnvironmentVariable("ORVANE_TEST_LINE"), 3.0);
    RunEvents(2500);
    // The sound takes its way through the server: a busy machine may hand it over late.
    for (int i = 0; i < 100 && recorder.prerollSeconds() < 2.0; ++i) RunEvents(20);
    EXPECT_NEAR(recorder.prerollSeconds(), 2.0, 0.01);
    for (int i = 0; i < 500 && line.sent() < 4.0; ++i) RunEvents(20);
    ASSERT_GE(line.sent(), 4.0) << "the line input takes no sound";
    EXPECT_NEAR(recorder.level(), kToneAmp / 32768, 0.05);
    ASSERT_TRUE(recorder.start(kStation, QDateTime::currentDateTimeUtc()).ok());
    RunEvents(2000);
    const double elapsed = recorder.elapsedSeconds();
    ASSERT_TRUE(recorder.stop().ok());
    EXPECT_EQ(input.lostBlocks(), 0);

    const auto read = test::ReadSoundFile(recorder.path());
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.info.samplerate, kRate);
    EXPECT_EQ(read.info.channels, 1);
    // Two seconds from before the start, then about two seconds after it.
    EXPECT_NEAR(double(read.samples.size()) / kRate, elapsed, 0.001);
    EXPECT_NEAR(elapsed, 4.0, 0.6);
    // It begins in the silence before the tone: the seconds before the key are there.
    EXPECT_LT(test::Rms(read.samples, 0, kRate / 4), 50);
    // The tone at its level over the last second.
    const size_t lastSecond = read.samples.size() - kRate - kRate / 10;
    EXPECT_NEAR(test::ToneAmplitude(read.samples, lastSecond, kRate, kToneHz, kRate), kToneAmp,
                kToneAmp * 0.05);
    EXPECT_NEAR(test::Rms(read.samples, lastSecond, kRate), kToneAmp / std::sqrt(2.0),
                kToneAmp * 0.05);
    EXPECT_LT(test::ToneAmplitude(read.samples, lastSecond, kRate, 2 * kToneHz, kRate), 100);
    EXPECT_EQ(read.title, "CFRX Toronto");
    EXPECT_EQ(read.comment, "6070.00 kHz, AM, 6.0 kHz, Drake R8A");
    EXPECT_FALSE(read.date.isEmpty());
}

TEST_F(SoundServer, AnInputThatGoesAwayEndsTheRecordingWithTheFileWhole) {
    QtAudioInput input;
    Recorder recorder(input);
    QList<Result> ended;
    recorder.setEndedHandler([&ended](const Result& r) { ended << r; });
    // An input of its own to pull out, as a USB sound card would be.
    const QString fifo = dir_.file(QStringLiteral("pulled.fifo"));
    const QString module =
        Pactl({QStringLiteral("load-module"), QStringLiteral("module-pipe-source"),
               QStringLiteral("source_name=orvpulled"), QStringLiteral("file=") + fifo,
               QStringLiteral("format=s16le"), QStringLiteral("rate=48000"),
               QStringLiteral("channels=1")});
    ASSERT_FALSE(module.isEmpty());
    LinePlayer line(fifo, 0);
    RunEvents(500);
    RecordSettings s = Settings();
    s.device = QStringLiteral("orvpulled");
    ASSERT_TRUE(recorder.arm(s).ok());
    RunEvents(500);
    ASSERT_TRUE(recorder.start(kStation, QDateTime::currentDateTimeUtc()).ok());
    const QString path = recorder.path();
    RunEvents(1500);
    Pactl({QStringLiteral("unload-module"), module});
    for (int i = 0; i < 50 && ended.isEmpty(); ++i) RunEvents(100);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].subject(), path);
    EXPECT_TRUE(ended[0].reason().endsWith(
        QStringLiteral("The recording stopped; the file keeps what was recorded.")))
        << ended[0].reason().toStdString();
    EXPECT_FALSE(recorder.recording());
    const auto read = test::ReadSoundFile(path);
    ASSERT_TRUE(read.opened);
    EXPECT_GE(double(read.samples.size()) / kRate, 1.5);
}

}  // namespace
}  // namespace orvane
