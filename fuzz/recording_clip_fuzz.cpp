// The recordings folder and the log's notes as a clip is cut from them (three parts): a file
// name read as a recording's name must be the name the program gives those parts; a log line
// names a plain recording file or nothing; a sound file of any bytes, named as the recording of
// 14:20 UTC, gives a clip whose name reads as one, or a failure, and never a file left behind.

#include "fuzz_input.h"
#include "logbook/log_recording.h"
#include "recording/recorder.h"
#include "recording/recording_clip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 3);

    const QString fileName = QString::fromLatin1(parts[0]);
    if (const std::optional<RecordingName> name = ParseRecordingName(fileName)) {
        const QString again =
            name->clip
                ? ClipFileName(name->startUtc, name->kHz, name->format, name->copy)
                : RecordingFileName(name->startUtc, double(name->kHz), name->format, name->copy);
        ORVANE_FUZZ_CHECK(again == fileName);
    }

    const QString line = QString::fromLatin1(parts[1]);
    const QString named = RecordingOf(line);
    if (!named.isEmpty()) {
        ORVANE_FUZZ_CHECK(line.contains(named) && !named.contains(u'/'));
        ORVANE_FUZZ_CHECK(ParseRecordingName(named).has_value());
        ORVANE_FUZZ_CHECK(RecordingOf(RecordingNote(named)) == named);
    }

    QTemporaryDir dir(fuzz::ScratchDirTemplate());
    if (!dir.isValid()) return 0;
    const QString source = QStringLiteral("REC-20260302-142000-9580.flac");
    {
        QFile file(dir.filePath(source));
        if (!file.open(QIODevice::WriteOnly) || file.write(parts[2]) != parts[2].size()) return 0;
    }
    ClipFiles files;
    QString path;
    const Result cut = CutClip(
        {dir.path(), QDateTime(QDate(2026, 3, 2), QTime(14, 21), Qt::UTC), 1, QStringLiteral("T")},
        files, path);
    const QStringList left =
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    if (cut) {
        ORVANE_FUZZ_CHECK(QFileInfo(path).dir() == QDir(dir.path()));
        const std::optional<RecordingName> clip = ParseRecordingName(QFileInfo(path).fileName());
        ORVANE_FUZZ_CHECK(clip && clip->clip);
        ORVANE_FUZZ_CHECK(left.size() == 2 && left.contains(QFileInfo(path).fileName()));
    } else {
        ORVANE_FUZZ_CHECK(path.isEmpty() && !cut.reason().isEmpty());
        ORVANE_FUZZ_CHECK(left == QStringList{source});
    }
    return 0;
}
