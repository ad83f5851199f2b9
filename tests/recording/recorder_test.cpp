/*
 * Tests Recorder driving a FakeAudioInput: arm sets up a pre-roll ring (starting the input only
 * when the pre-roll is above zero), start opens a newly named file that begins with the pre-roll,
 * retuned adds lines to a cue list, and stop closes the file while keeping the pre-roll armed. The
 * second constructor argument reports free bytes for a path, letting tests set the free space;
 * nullptr is passed where no check is wanted. Samples are numbered by their place in the input, so
 * a file read back with test::ReadSoundFile can be compared sample for sample with what was fed.
 * Failures reach the handler given to setEndedHandler as a Result with a subject and reason.
 */
#include "recording/recorder.h"

#include "recording/preroll_buffer.h"
#include "recording/sound_reading.h"
#include "support/fake_audio_input.h"
#include "support/test_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <numeric>

#include <sys/resource.h>

namespace orvane {
namespace {

using test::FakeAudioInput;

// All sample counts below derive from this rate: one second is 8000 samples, 16000 bytes at two
// bytes a sample.
constexpr int kRate = 8000;

// Samples that tell their own place: sample n of the input is n modulo 30000.
std::vector<qint16> Numbered(qint64 first, qsizetype count) {
    std::vector<qint16> out(static_cast<size_t>(count));
    // Wrapping at 30000 keeps every value inside qint16's range of up to 32767.
    for (qsizetype i = 0; i < count; ++i) out[size_t(i)] = qint16((first + i) % 30000);
    return out;
}

// The 200 MB minimum here is the threshold the free-space test sets its numbers against.
RecordSettings Settings(SoundFormat format = SoundFormat::Flac, int preroll = 2) {
    RecordSettings s;
    s.format = format;
    s.rate = kRate;
    s.folder = QStringLiteral("rec");
    s.preroll = preroll;
    s.minFreeMb = 200;
    return s;
}

// 15280 kHz appears in file names; the name and receiver appear in the title and comment tags.
const RecordingStation kStation{15280, ReceiverMode::AM, Passband::Khz6_0,
                                QStringLiteral("Voice of Test"), QStringLiteral("Drake R8A")};

QDateTime Utc(const char* text) {
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate);
}

// Feeds seconds of numbered input from sample first on, in tenths of a second.
qint64 Feed(FakeAudioInput& input, qint64 first, double seconds) {
    // Example: 0.3 s is 2400 samples fed as three blocks of 800; 3.5 s is 28000 samples in 35
    // blocks. The return value is the number of the next sample to feed.
    const qint64 count = qint64(seconds * kRate);
    for (qint64 done = 0; done < count; done += kRate / 10)
        input.feed(Numbered(first + done, std::min<qint64>(kRate / 10, count - done)));
    return first + count;
}

TEST(PrerollBuffer, KeepsTheNewestSamplesOldestFirst) {
    struct Case {
        std::vector<std::vector<qint16>> pushes;
        std::vector<qint16> held;
    };
    // The ring holds five samples: pushes past that drop the oldest ones, and a single push longer
    // than five keeps only its last five.
    const Case cases[] = {
        {{{1, 2}}, {1, 2}},
        {{{1, 2, 3}, {4, 5}}, {1, 2, 3, 4, 5}},
        {{{1, 2, 3}, {4, 5, 6, 7}}, {3, 4, 5, 6, 7}},
        {{{1, 2, 3, 4, 5, 6, 7, 8}}, {4, 5, 6, 7, 8}},
        {{{1}, {2}, {3}, {4}, {5}, {6}}, {2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        PrerollBuffer ring;
        ring.resize(5);
        for (const auto& p : c.pushes) ring.push(p.data(), qsizetype(p.size()));
        EXPECT_EQ(ring.contents(), c.held);
    }
    PrerollBuffer ring;
    ring.resize(5);
    // After resizing to zero a push stores nothing and the ring reports no bytes.
    ring.resize(0);
    const qint16 one = 1;
    ring.push(&one, 1);
    EXPECT_EQ(ring.size(), 0);
    EXPECT_EQ(ring.bytes(), 0);
}

TEST(Recorder, BeginsWithThePrerollAndIsNamedAndTaggedByItsFirstSample) {
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    // 2^40 free bytes keep the free-space check out of the way.
    Recorder recorder(input, [](const QString&) { return qint64(1) << 40; });
    ASSERT_TRUE(recorder.arm(Settings()).ok());
    EXPECT_TRUE(recorder.armed());
    EXPECT_EQ(input.rate_, kRate);
    // Two seconds at 8000 samples of two bytes is 32000 bytes.
    EXPECT_EQ(recorder.prerollBytes(), 2 * kRate * 2);

    qint64 next = Feed(input, 0, 3.5);  // more than the pre-roll holds
    EXPECT_DOUBLE_EQ(recorder.prerollSeconds(), 2.0);
    // The start is at 12:00:10, but the name and date say 12:00:08 because the file's first sample
    // is two seconds of pre-roll earlier.
    ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:10Z")).ok());
    EXPECT_EQ(QFileInfo(recorder.path()).fileName(), "REC-20261214-120008-15280.flac");
    next = Feed(input, next, 1.0);
    ASSERT_TRUE(recorder.stop().ok());
    EXPECT_TRUE(recorder.armed());  // the pre-roll goes on for the next start

    const auto read = test::ReadSoundFile(dir.file("rec/REC-20261214-120008-15280.flac"));
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.info.samplerate, kRate);
    EXPECT_EQ(read.info.channels, 1);
    // The last two seconds before the start, then the second after it, sample for sample.
    EXPECT_EQ(read.samples, Numbered(next - 3 * kRate, 3 * kRate));
    EXPECT_EQ(read.title, "Voice of Test");
    // The comment tag joins kHz with two decimals, mode, bandwidth and receiver.
    EXPECT_EQ(read.comment, "15280.00 kHz, AM, 6.0 kHz, Drake R8A");
    EXPECT_EQ(read.date, "2026-12-14T12:00:08Z");
    EXPECT_TRUE(read.software.startsWith("Orvane ")) << read.software.toStdString();
}

TEST(Recorder, APrerollStillOnItsWayIsWholeWhenTheRecordingEndsAtOnce) {
    // The pre-roll goes to the file a second at a time; a stop or a vanished input before it
    // is all written still leaves all of it, in order, followed by what came meanwhile.
    for (const bool vanish : {false, true}) {
        test::ScopedWorkDir dir;
        FakeAudioInput input;
        Recorder recorder(input, nullptr);
        RecordSettings s = Settings();
        s.preroll = 10;
        ASSERT_TRUE(recorder.arm(s).ok());
        // Twelve seconds fed into a ten-second pre-roll leave samples 16000 onward, which is why
        // the file must begin at 2 * kRate and hold 10.3 s.
        qint64 next = Feed(input, 0, 12);
        ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:10Z")).ok());
        next = Feed(input, next, 0.3);
        const QString path = recorder.path();
        if (vanish)
            input.vanish("gone");
        else
            ASSERT_TRUE(recorder.stop().ok());
        EXPECT_EQ(test::ReadSoundFile(path).samples, Numbered(2 * kRate, 10.3 * kRate))
            << "vanished: " << vanish;
    }
}

TEST(Recorder, EachFormatWritesItsOwnReadableFile) {
    struct Case {
        SoundFormat format;
        const char* name;
        int major;
    };
    const Case cases[] = {
        {SoundFormat::Flac, "REC-20261214-030000-6070.flac", SF_FORMAT_FLAC},
        {SoundFormat::Opus, "REC-20261214-030000-6070.opus", SF_FORMAT_OGG},
        {SoundFormat::Wav, "REC-20261214-030000-6070.wav", SF_FORMAT_WAV},
    };
    for (const Case& c : cases) {
        test::ScopedWorkDir dir;
        FakeAudioInput input;
        Recorder recorder(input, nullptr);
        ASSERT_TRUE(recorder.arm(Settings(c.format, 0)).ok());
        RecordingStation station = kStation;
        // The name keeps whole kilohertz: 6070.2 appears as 6070.
        station.kHz = 6070.2;
        ASSERT_TRUE(recorder.start(station, Utc("2026-12-14T03:00:00Z")).ok());
        const auto tone = test::Tone(1000, kRate, 2 * kRate, 10000);
        input.feed(tone);
        ASSERT_TRUE(recorder.stop().ok());
        const auto read = test::ReadSoundFile(dir.file(QStringLiteral("rec/") + c.name));
        ASSERT_TRUE(read.opened) << c.name;
        EXPECT_EQ(read.info.format & SF_FORMAT_TYPEMASK, c.major) << c.name;
        // Encoded formats may differ slightly in length and level, so the count is allowed 0.05 s
        // and the tone's amplitude 500 of 10000.
        EXPECT_NEAR(double(read.samples.size()), 2.0 * kRate, 0.05 * kRate) << c.name;
        EXPECT_NEAR(test::ToneAmplitude(read.samples, kRate / 2, kRate, 1000, kRate), 10000, 500)
            << c.name;
        EXPECT_EQ(read.title, "Voice of Test") << c.name;
    }
}

TEST(Recorder, NeverOverwritesAFileAndTakesTheNextName) {
    test::ScopedWorkDir dir;
    QDir().mkpath(dir.file("rec"));
    // The plain name is taken and so is suffix -2 through its cue list, so the recorder must move
    // on to -3 without touching either file.
    dir.write("rec/REC-20261214-120000-9580.flac", "keep me");
    dir.write("rec/REC-20261214-120000-9580-2.cues.txt", "keep me too");
    FakeAudioInput input;
    Recorder recorder(input, nullptr);
    ASSERT_TRUE(recorder.arm(Settings(SoundFormat::Flac, 0)).ok());
    RecordingStation station = kStation;
    station.kHz = 9580;
    ASSERT_TRUE(recorder.start(station, Utc("2026-12-14T12:00:00Z")).ok());
    EXPECT_EQ(QFileInfo(recorder.path()).fileName(), "REC-20261214-120000-9580-3.flac");
    input.feed(Numbered(0, kRate));
    ASSERT_TRUE(recorder.stop().ok());
    EXPECT_EQ(dir.read("rec/REC-20261214-120000-9580.flac"), "keep me");
    EXPECT_EQ(dir.read("rec/REC-20261214-120000-9580-2.cues.txt"), "keep me too");
    EXPECT_EQ(test::ReadSoundFile(recorder.path()).samples.size(), size_t(kRate));
}

TEST(Recorder, TunesDuringARecordingGoToTheCueListWithTheirOffsets) {
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    Recorder recorder(input, nullptr);
    // With one second of pre-roll and a start at 12:00:00, the files are named for 11:59:59.
    ASSERT_TRUE(recorder.arm(Settings(SoundFormat::Flac, 1)).ok());
    qint64 next = Feed(input, 0, 1.0);
    ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:00Z")).ok());
    next = Feed(input, next, 2.5);
    RecordingStation other{9420.5, ReceiverMode::USB, Passband::Khz2_3, QString(), "Drake R8A"};
    ASSERT_TRUE(recorder.retuned(other).ok());
    Feed(input, next, 1.0);
    ASSERT_TRUE(recorder.stop().ok());
    // Each cue line gives an offset in seconds twice, tab-separated, then the station, ending
    // CRLF; the retune lands at 3.500 because one second of pre-roll precedes the 2.5 s fed after
    // the start, and the empty name adds nothing.
    EXPECT_EQ(dir.read("rec/REC-20261214-115959-15280.cues.txt"),
              "0.000\t0.000\t15280.00 kHz, AM, 6.0 kHz, Drake R8A, Voice of Test\r\n"
              "3.500\t3.500\t9420.50 kHz, USB, 2.3 kHz, Drake R8A\r\n");
    // Tuning while nothing records writes nothing.
    EXPECT_TRUE(recorder.retuned(kStation).ok());
}

TEST(Recorder, TooLittleFreeSpaceRefusesTheStartOrStopsTheRecordingKeepingWhatItHas) {
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    // 150 MiB is below the 200 MB minimum, so the start is refused, the input is not left running
    // and no file appears.
    qint64 free = 150LL * 1024 * 1024;
    Recorder recorder(input, [&free](const QString&) { return free; });
    QList<Result> ended;
    recorder.setEndedHandler([&ended](const Result& r) { ended << r; });
    ASSERT_TRUE(recorder.arm(Settings(SoundFormat::Flac, 0)).ok());

    const Result refused = recorder.start(kStation, Utc("2026-12-14T12:00:00Z"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason().toStdString(),
              "Only 150 MB are free on this disk; recordings keep 200 MB free (MINFREE in the "
              "recording settings).");
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(input.running());
    EXPECT_TRUE(QDir(dir.file("rec")).entryList(QDir::Files).isEmpty());

    free = 300LL * 1024 * 1024;
    ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:00Z")).ok());
    const QString path = recorder.path();
    qint64 next = Feed(input, 0, 30);
    // The free space drops below the minimum 30 s in, yet the recording goes on until the check at
    // 60 s; the file then holds exactly 60 s and the ended Result names the folder.
    free = 199LL * 1024 * 1024;
    next = Feed(input, next, 29.9);
    EXPECT_TRUE(recorder.recording());  // looked at once a minute
    next = Feed(input, next, 0.2);
    EXPECT_FALSE(recorder.recording());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].subject(), "rec");
    EXPECT_TRUE(ended[0].reason().endsWith("The recording stopped and keeps what it has."));
    EXPECT_EQ(test::ReadSoundFile(path).samples, Numbered(0, 60 * kRate));
}

TEST(Recorder, AWriteThatFailsStopsTheRecordingKeepingWhatReachedTheFile) {
    // The disk full in earnest: a file size limit makes the system refuse the write.
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    Recorder recorder(input, nullptr);
    QList<Result> ended;
    recorder.setEndedHandler([&ended](const Result& r) { ended << r; });
    ASSERT_TRUE(recorder.arm(Settings(SoundFormat::Wav, 0)).ok());
    ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:00Z")).ok());
    const QString path = recorder.path();
    // 64 KiB is 65536 bytes; at 16000 bytes a second that is just over four seconds of WAV, so at
    // least 3.5 s must survive.
    constexpr rlim_t kLimit = 64 * 1024;  // four seconds of 8 kHz WAV
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // SIGXFSZ is ignored so that going past the size limit makes the write fail instead of ending
    // the test process; the limit and handler are restored right after feeding.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = kLimit;
    setrlimit(RLIMIT_FSIZE, &limited);
    Feed(input, 0, 6);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(recorder.recording());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].subject(), path);
    EXPECT_TRUE(ended[0].reason().endsWith(
        "The recording stopped; the file keeps what was recorded before."))
        << ended[0].reason().toStdString();
    const auto read = test::ReadSoundFile(path);
    ASSERT_TRUE(read.opened);
    EXPECT_GE(read.samples.size(), size_t(3.5 * kRate));
    // Whatever reached the file must be an unbroken prefix of the samples fed.
    EXPECT_EQ(read.samples, Numbered(0, qsizetype(read.samples.size())));
}

TEST(Recorder, AVanishedInputEndsTheRecordingWithTheFileWhole) {
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    Recorder recorder(input, nullptr);
    QList<Result> ended;
    recorder.setEndedHandler([&ended](const Result& r) { ended << r; });
    ASSERT_TRUE(recorder.arm(Settings(SoundFormat::Flac, 1)).ok());
    qint64 next = Feed(input, 0, 1);
    ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:00Z")).ok());
    const QString path = recorder.path();
    next = Feed(input, next, 2);
    // A vanished input ends the recording and also disarms, freeing the pre-roll; the file keeps
    // its one second of pre-roll plus the two seconds after the start.
    input.vanish("The sound input USB Audio was disconnected.");
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(recorder.armed());
    EXPECT_EQ(recorder.prerollBytes(), 0);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0].subject(), path);
    EXPECT_EQ(ended[0].reason(),
              "The sound input USB Audio was disconnected. The recording "
              "stopped; the file keeps what was recorded.");
    EXPECT_EQ(test::ReadSoundFile(path).samples, Numbered(0, 3 * kRate));
}

TEST(Recorder, WithoutPrerollTheInputRunsOnlyWhileRecording) {
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    Recorder recorder(input, nullptr);
    // With no pre-roll, arming does not start the input; start runs it and stop stops it again.
    ASSERT_TRUE(recorder.arm(Settings(SoundFormat::Wav, 0)).ok());
    EXPECT_FALSE(input.running());
    EXPECT_FALSE(recorder.armed());
    EXPECT_EQ(recorder.prerollBytes(), 0);
    ASSERT_TRUE(recorder.start(kStation, Utc("2026-12-14T12:00:00Z")).ok());
    EXPECT_TRUE(input.running());
    EXPECT_EQ(QFileInfo(recorder.path()).fileName(), "REC-20261214-120000-15280.wav");
    Feed(input, 0, 1);
    // Elapsed time follows samples received: 8000 samples make 1.0 s.
    EXPECT_DOUBLE_EQ(recorder.elapsedSeconds(), 1.0);
    ASSERT_TRUE(recorder.stop().ok());
    EXPECT_FALSE(input.running());
}

TEST(Recorder, NoInputSaysWhyAndMakesNoFile) {
    test::ScopedWorkDir dir;
    FakeAudioInput input;
    // The refused start makes arm and start both fail with the input's own reason, and no file is
    // created.
    input.refuseStart = Result::Failure("the default sound input",
                                        "No sound input was found. Is the desktop's sound "
                                        "server (PulseAudio or PipeWire) running?");
    Recorder recorder(input, nullptr);
    const Result armed = recorder.arm(Settings(SoundFormat::Flac, 30));
    EXPECT_EQ(armed.reason(), input.refuseStart.reason());
    EXPECT_FALSE(recorder.armed());
    EXPECT_EQ(recorder.prerollBytes(), 0);
    const Result started = recorder.start(kStation, Utc("2026-12-14T12:00:00Z"));
    EXPECT_EQ(started.reason(), input.refuseStart.reason());
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(QDir(dir.file("rec")).entryList(QDir::Files).isEmpty());
}

TEST(Recorder, ThePrerollOfTwoMinutesAt48kHzFitsIn12MB) {
    FakeAudioInput input;
    Recorder recorder(input, nullptr);
    RecordSettings s = Settings();
    s.rate = 48000;
    // Two minutes at 48000 two-byte samples is 11,520,000 bytes, under the 12,000,000 byte bound.
    s.preroll = kPrerollMaxSeconds;
    ASSERT_TRUE(recorder.arm(s).ok());
    EXPECT_LE(recorder.prerollBytes(), 12 * 1000 * 1000);
    // Disarming frees the ring and stops the input.
    EXPECT_TRUE(recorder.disarm().ok());
    EXPECT_EQ(recorder.prerollBytes(), 0);
    EXPECT_FALSE(input.running());
}

}  // namespace
}  // namespace orvane
