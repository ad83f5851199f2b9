// A program that records a tone from a fake input until it is killed, saying after each block
// how many samples it has handed to the recorder: the kill test's victim.
// Usage: recording_child FOLDER FLAC|OPUS|WAV
#include "recording/recorder.h"

#include "recording/sound_reading.h"
#include "support/fake_audio_input.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace orvane;
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    RecordSettings settings;
    settings.folder = QString::fromLocal8Bit(argv[1]);
    settings.preroll = 0;
    const QString word = QString::fromLatin1(argv[2]);
    for (SoundFormat f : {SoundFormat::Flac, SoundFormat::Opus, SoundFormat::Wav})
        if (FormatWord(f) == word) settings.format = f;
    test::FakeAudioInput input;
    Recorder recorder(input, nullptr);
    if (!recorder.arm(settings).ok()) return 1;
    const RecordingStation station{5025, ReceiverMode::AM, Passband::Khz6_0,
                                   QStringLiteral("Radio Killed"), QStringLiteral("Drake R8")};
    if (Result started = recorder.start(station, QDateTime::currentDateTimeUtc()); !started) {
        std::fprintf(stderr, "%s\n", qPrintable(started.reason()));
        return 1;
    }
    std::printf("%s\n", qPrintable(recorder.path()));
    const int block = settings.rate / 10;
    for (qint64 fed = 0;; fed += block) {
        input.feed(test::Tone(1000, settings.rate, block, 8000, fed));
        std::printf("%lld\n", static_cast<long long>(fed + block));
        std::fflush(stdout);
        // Ten times faster than the sound would come.
        QThread::msleep(10);
    }
}
