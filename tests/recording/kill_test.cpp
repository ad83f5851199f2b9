#include "recording/sound_reading.h"
#include "support/test_dir.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr int kRate = 48000;

// A recording process killed without warning leaves a file that plays up to its last moments:
// FLAC loses what the encoder held for its current block (4096 samples), Ogg Opus its last
// unfinished page (half a second), WAV nothing (its header follows every block).
TEST(RecordingKill, AKilledRecordingLeavesAFileReadableUpToItsLastMoments) {
    struct Case {
        const char* format;
        qint64 lost;  // samples that may be missing of those handed over
    };
    const Case cases[] = {{"FLAC", kRate / 10}, {"OPUS", kRate * 6 / 10}, {"WAV", 0}};
    for (const auto& [format, lost] : cases) {
        test::ScopedWorkDir dir;
        QProcess child;
        child.start(QStringLiteral(RECORDING_CHILD_PATH), {dir.file("rec"), format});
        ASSERT_TRUE(child.waitForStarted(5000)) << format;
        QString path;
        qint64 fed = 0;
        // About seven seconds of sound, handed over in less than a second.
        while (fed < 7 * kRate && child.waitForReadyRead(5000)) {
            while (child.canReadLine()) {
                const QString line = QString::fromLocal8Bit(child.readLine()).trimmed();
                if (path.isEmpty())
                    path = line;
                else
                    fed = line.toLongLong();
            }
        }
        ASSERT_GE(fed, 7 * kRate) << format << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(5000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        const auto read = test::ReadSoundFile(path);
        ASSERT_TRUE(read.opened) << format;
        EXPECT_GE(qint64(read.samples.size()), fed - lost)
            << format << ": " << read.samples.size() << " of " << fed;
        EXPECT_EQ(read.title, "Radio Killed") << format;
        const size_t last = read.samples.size() - kRate / 2;
        EXPECT_NEAR(test::ToneAmplitude(read.samples, last - kRate, kRate, 1000, kRate), 8000, 400)
            << format;
    }
}

}  // namespace
}  // namespace orvane
