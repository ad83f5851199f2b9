// Clips cut from the recordings of a folder around a time: which recordings, which samples,
// the file's name and tags, and what a failure leaves behind.
#include "recording/recording_clip.h"

#include "recording/recorder.h"
#include "recording/sound_file.h"
#include "recording/sound_reading.h"
#include "support/fault_injection.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace orvane::clip_test {
namespace {

constexpr int kRate = 8000;
constexpr qint64 kSecond = kRate;

// Sample n of the day's sound, counted from 14:20:00 UTC, is n modulo 30000: every sample
// tells the moment it was heard.
qint16 SampleAt(qint64 n) {
    return qint16(n % 30000);
}

QDateTime Utc(const char* text) {
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate);
}

// Seconds from 14:20:00 UTC to an ISO time of that day.
qint64 From1420(const char* time) {
    return Utc("2026-03-02T14:20:00Z").secsTo(Utc(time));
}

// A recording as the recorder leaves it: named by its start, the day's sound from that moment
// on for seconds.
struct Fixture {
    const char* name;  // REC-20260302-HHMMSS-9580.<ext>
    SoundFormat format;
    const char* start;
    qint64 seconds;
};

void WriteRecording(const QString& folder, const Fixture& f, SoundFileWriter& writer,
                    bool close = true) {
    SoundTags tags{QStringLiteral("Voice of Test"), QStringLiteral("9580.00 kHz, AM, Drake R8A"),
                   QString::fromLatin1(f.start), QStringLiteral("Orvane 1.0")};
    ASSERT_TRUE(
        writer.create(QDir(folder).filePath(QString::fromLatin1(f.name)), f.format, kRate, tags));
    const qint64 first = From1420(f.start) * kSecond;
    std::vector<qint16> block(static_cast<size_t>(kSecond));
    for (qint64 s = 0; s < f.seconds; ++s) {
        for (qint64 i = 0; i < kSecond; ++i) block[size_t(i)] = SampleAt(first + s * kSecond + i);
        ASSERT_TRUE(writer.write(block.data(), qsizetype(block.size())));
    }
    writer.sync();
    if (close) {
        ASSERT_TRUE(writer.close());
    }
}

void WriteRecording(const QString& folder, const Fixture& f) {
    SoundFileWriter writer;
    WriteRecording(folder, f, writer);
}

// The day's sound from second first on for seconds.
std::vector<qint16> Expected(qint64 firstSecond, qint64 seconds) {
    std::vector<qint16> out(size_t(seconds * kSecond));
    for (size_t i = 0; i < out.size(); ++i) out[i] = SampleAt(firstSecond * kSecond + qint64(i));
    return out;
}

const Fixture kMorning{"REC-20260302-142000-9580.flac", SoundFormat::Flac, "2026-03-02T14:20:00Z",
                       240};

TEST(RecordingClip, TakesTheMinutesEitherSideThatOneRecordingHolds) {
    // One recording of 14:20:00 to 14:24:00; clips of a minute either side.
    struct Case {
        const char* at;
        const char* name;    // the clip's name, by its first sample
        qint64 firstSecond;  // from 14:20:00
        qint64 seconds;
    };
    const Case cases[] = {
        {"2026-03-02T14:22:00Z", "CLIP-20260302-142100-9580.flac", 60, 120},
        {"2026-03-02T14:20:30Z", "CLIP-20260302-142000-9580.flac", 0, 90},    // the start cuts it
        {"2026-03-02T14:23:30Z", "CLIP-20260302-142230-9580.flac", 150, 90},  // so does the end
        {"2026-03-02T14:24:40Z", "CLIP-20260302-142340-9580.flac", 220, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        QTemporaryDir dir;
        WriteRecording(dir.path(), kMorning);
        ClipFiles files;
        QString path;
        const Result cut =
            CutClip({dir.path(), Utc(c.at), 1, QStringLiteral("Radio Test")}, files, path);
        ASSERT_TRUE(cut) << cut.reason().toStdString();
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(c.name));
        const test::ReadSound clip = test::ReadSoundFile(path);
        ASSERT_TRUE(clip.opened);
        EXPECT_EQ(clip.info.samplerate, kRate);
        EXPECT_EQ(clip.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
        EXPECT_TRUE(clip.samples == Expected(c.firstSecond, c.seconds))
            << clip.samples.size() << " samples";
        EXPECT_EQ(clip.title, QStringLiteral("Radio Test"));
        EXPECT_EQ(clip.comment, QStringLiteral("9580.00 kHz, AM, Drake R8A; cut from "
                                               "REC-20260302-142000-9580.flac"));
        EXPECT_EQ(Utc(clip.date.toLatin1().constData()),
                  Utc("2026-03-02T14:20:00Z").addSecs(c.firstSecond));
        // libsndfile adds its own name to the software tag it writes.
        EXPECT_TRUE(clip.software.startsWith(QStringLiteral("Orvane 1.0")));
    }
}

TEST(RecordingClip, NoRecordingOfThoseMinutesSaysSoAndWritesNothing) {
    struct Case {
        const char* at;
        int minutes;
    };
    // Before the recording (its first sample is where the window ends), after it, another day.
    const Case cases[] = {
        {"2026-03-02T14:19:00Z", 1}, {"2026-03-02T14:25:00Z", 1}, {"2026-03-03T14:22:00Z", 5}};
    QTemporaryDir dir;
    WriteRecording(dir.path(), kMorning);
    const auto before = test::FolderContents(dir.path());
    for (const Case& c : cases) {
        ClipFiles files;
        QString path = QStringLiteral("stale");
        const Result cut = CutClip({dir.path(), Utc(c.at), c.minutes, {}}, files, path);
        ASSERT_FALSE(cut) << c.at;
        EXPECT_TRUE(
            cut.reason().startsWith(QStringLiteral("No recording holds any of the minutes")))
            << cut.reason().toStdString();
        EXPECT_TRUE(path.isEmpty());
    }
    EXPECT_EQ(test::FolderContents(dir.path()), before);
}

TEST(RecordingClip, ASpanOverTwoRecordingsJoinsTheirPiecesEachMomentOnce) {
    struct Case {
        const char* what;
        Fixture second;
        const char* at;
        int minutes;
        const char* name;
        std::vector<std::pair<qint64, qint64>> pieces;  // (first second, seconds) of the day
        int type;                                       // the clip's format: the main recording's
    };
    const Case cases[] = {
        // The second recording's pre-roll reaches 30 s back into the first: taken once, from the
        // first. The entry's time lies in the second, a WAV file: the clip is a WAV file.
        {"overlap",
         {"REC-20260302-142330-9580.wav", SoundFormat::Wav, "2026-03-02T14:23:30Z", 180},
         "2026-03-02T14:24:00Z",
         1,
         "CLIP-20260302-142300-9580.wav",
         {{180, 120}},
         SF_FORMAT_WAV},
        // Nobody recorded from 14:24:00 to 14:24:40: that time is left out.
        {"gap",
         {"REC-20260302-142440-9580.flac", SoundFormat::Flac, "2026-03-02T14:24:40Z", 60},
         "2026-03-02T14:23:30Z",
         2,
         "CLIP-20260302-142130-9580.flac",
         {{90, 150}, {280, 50}},
         SF_FORMAT_FLAC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        WriteRecording(dir.path(), kMorning);
        WriteRecording(dir.path(), c.second);
        ClipFiles files;
        QString path;
        const Result cut = CutClip({dir.path(), Utc(c.at), c.minutes, {}}, files, path);
        ASSERT_TRUE(cut) << cut.reason().toStdString();
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(c.name));
        std::vector<qint16> expected;
        for (const auto& [first, seconds] : c.pieces) {
            const std::vector<qint16> piece = Expected(first, seconds);
            expected.insert(expected.end(), piece.begin(), piece.end());
        }
        const test::ReadSound clip = test::ReadSoundFile(path);
        EXPECT_EQ(clip.info.format & SF_FORMAT_TYPEMASK, c.type);
        EXPECT_EQ(clip.samples.size(), expected.size());
        EXPECT_TRUE(clip.samples == expected);
        // No title given: the recording's stays; the comment names both recordings.
        EXPECT_EQ(clip.title, QStringLiteral("Voice of Test"));
        EXPECT_TRUE(
            clip.comment.endsWith(QStringLiteral("cut from REC-20260302-142000-9580.flac, ") +
                                  QString::fromLatin1(c.second.name)))
            << clip.comment.toStdString();
    }
}

TEST(RecordingClip, ARecordingStillRunningIsCutAsFarAsItHasCome) {
    // Two minutes written and on the disk, the file still open: its header knows no length yet.
    for (SoundFormat format : {SoundFormat::Flac, SoundFormat::Opus, SoundFormat::Wav}) {
        SCOPED_TRACE(FormatWord(format).toStdString());
        QTemporaryDir dir;
        const QString name = QStringLiteral("REC-20260302-142000-9580.") + FormatExtension(format);
        const QByteArray latin = name.toLatin1();
        SoundFileWriter running;
        WriteRecording(dir.path(), {latin.constData(), format, "2026-03-02T14:20:00Z", 120},
                       running, false);
        ClipFiles files;
        QString path;
        const Result cut = CutClip({dir.path(), Utc("2026-03-02T14:22:00Z"), 1, {}}, files, path);
        ASSERT_TRUE(cut) << cut.reason().toStdString();
        EXPECT_EQ(QFileInfo(path).fileName(),
                  QStringLiteral("CLIP-20260302-142100-9580.") + FormatExtension(format));
        const test::ReadSound clip = test::ReadSoundFile(path);
        // Opus is lossy and works in frames of 20 ms: its length within them, its sound a tone
        // of no known shape; the lossless formats sample for sample.
        if (format == SoundFormat::Opus) {
            EXPECT_NEAR(double(clip.samples.size()), 60.0 * kSecond, double(kSecond));
        } else {
            // What is on the disk of the last minute: all of it but what the encoder still holds.
            ASSERT_GE(clip.samples.size(), size_t(59 * kSecond));
            ASSERT_LE(clip.samples.size(), size_t(60 * kSecond));
            EXPECT_TRUE(
                std::equal(clip.samples.begin(), clip.samples.end(), Expected(60, 60).begin()));
        }
        EXPECT_TRUE(running.close());
    }
}

TEST(RecordingClip, NeverOverwritesAClipAndTakesTheNextName) {
    QTemporaryDir dir;
    WriteRecording(dir.path(), kMorning);
    const QString taken =
        QDir(dir.path()).filePath(QStringLiteral("CLIP-20260302-142100-9580.flac"));
    QFile keep(taken);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("the listener's own file");
    keep.close();
    QStringList made;
    for (int i = 0; i < 2; ++i) {
        ClipFiles files;
        QString path;
        ASSERT_TRUE(CutClip({dir.path(), Utc("2026-03-02T14:22:00Z"), 1, {}}, files, path));
        made << QFileInfo(path).fileName();
        EXPECT_EQ(test::ReadSoundFile(path).samples.size(), size_t(120 * kSecond));
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("CLIP-20260302-142100-9580-2.flac"),
                                 QStringLiteral("CLIP-20260302-142100-9580-3.flac")}));
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("the listener's own file"));
}

// A last step that fails as a full or vanished disk would.
class FailingPublish final : public ClipFiles {
public:
    Result publish(const QString&, const QString& to, bool& taken) override {
        taken = false;
        return Result::Failure(to, QStringLiteral("Input/output error."));
    }
};

TEST(RecordingClip, AClipThatCannotBeWrittenLeavesNothingBehind) {
    struct Case {
        const char* what;
        bool diskFull;
    };
    for (const Case& c : {Case{"disk full while writing", true}, Case{"name not given", false}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        WriteRecording(dir.path(), kMorning);
        const auto before = test::FolderContents(dir.path());
        QString path;
        Result cut;
        if (c.diskFull) {
            // Room for a few seconds of the clip only.
            const test::FileSizeLimit limit(64 * 1024);
            ClipFiles files;
            cut = CutClip({dir.path(), Utc("2026-03-02T14:22:00Z"), 1, {}}, files, path);
        } else {
            FailingPublish files;
            cut = CutClip({dir.path(), Utc("2026-03-02T14:22:00Z"), 1, {}}, files, path);
        }
        ASSERT_FALSE(cut);
        EXPECT_TRUE(cut.reason().endsWith(QStringLiteral("No clip was made.")))
            << cut.reason().toStdString();
        EXPECT_TRUE(path.isEmpty());
        // No clip, no temporary file; the recording as it was.
        EXPECT_EQ(test::FolderContents(dir.path()), before);
    }
}

TEST(RecordingClip, OnlyTheNamesTheProgramGivesAreRead) {
    struct Case {
        const char* name;
        bool read;
        bool clip = false;
        const char* start = "";
        qint64 kHz = 0;
        int copy = 0;
    };
    const Case cases[] = {
        {"REC-20260302-142000-9580.flac", true, false, "2026-03-02T14:20:00Z", 9580, 1},
        {"REC-20260302-235959-15280-2.opus", true, false, "2026-03-02T23:59:59Z", 15280, 2},
        {"CLIP-20260302-142100-9580-17.wav", true, true, "2026-03-02T14:21:00Z", 9580, 17},
        {"REC-20260302-142000-9580-1.flac", false},   // the first copy has no number
        {"REC-20260302-142000-9580-02.flac", false},  // nor a leading zero
        {"REC-20260230-142000-9580.flac", false},     // no such day
        {"REC-20260302-246000-9580.flac", false},     // no such time
        {"REC-20260302-142000-9580.mp3", false},
        {"REC-20260302-142000-9580.flac.part", false},
        {"../REC-20260302-142000-9580.flac", false},
        {"REC-20260302-142000-9580.cues.txt", false},
        {"REC-20260302-142000-\u0669\u0665\u0668\u0660.flac", false},  // digits of another script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RecordingName> name = ParseRecordingName(QString::fromUtf8(c.name));
        ASSERT_EQ(name.has_value(), c.read);
        if (!name) continue;
        EXPECT_EQ(name->clip, c.clip);
        EXPECT_EQ(name->startUtc, Utc(c.start));
        EXPECT_EQ(name->kHz, c.kHz);
        EXPECT_EQ(name->copy, c.copy);
        // The name the program gives those parts is the same name.
        const QString again =
            c.clip ? ClipFileName(name->startUtc, name->kHz, name->format, name->copy)
                   : RecordingFileName(name->startUtc, double(name->kHz), name->format, name->copy);
        EXPECT_EQ(again, QString::fromUtf8(c.name));
    }
}

}  // namespace
}  // namespace orvane::clip_test
