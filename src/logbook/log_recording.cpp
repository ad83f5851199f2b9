/*
 * Builds the note line that names a log entry's recording, finds such a name again in a log line,
 * and reads an entry's logged date and time as UTC. RecordingOf takes a name only when it fits the
 * REC/CLIP pattern and ParseRecordingName accepts it. NotesNamingRecording uses RecordingOf to
 * drop the recording notes made before.
 */
#include "logbook/log_recording.h"

#include "logbook/log_interchange.h"
#include "recording/recording_clip.h"

#include <QRegularExpression>

namespace orvane {

namespace {

constexpr const char* kRecordingNotePrefix = "Recording: ";

}  // namespace

QString RecordingNote(const QString& fileName) {
    return QLatin1String(kRecordingNotePrefix) + fileName;
}

QString RecordingOf(const QString& logLine) {
    // The look-ahead refuses a name followed by a word character or a dot, so "REC-1.flac.bak"
    // yields nothing.
    static const QRegularExpression note(
        QStringLiteral("Recording: ((?:REC|CLIP)-[0-9-]+\\.(?:flac|opus|wav))(?![\\w.])"));
    const QRegularExpressionMatch m = note.match(logLine);
    if (!m.hasMatch() || !ParseRecordingName(m.captured(1))) return {};
    return m.captured(1);
}

QStringList NotesNamingRecording(const QStringList& notes, const QString& fileName) {
    QStringList out{RecordingNote(fileName)};
    // A line is dropped only when, trimmed, it is exactly the note of the name it holds; a
    // recording named within other text stays.
    for (const QString& line : notes)
        if (RecordingOf(line).isEmpty() || line.trimmed() != RecordingNote(RecordingOf(line)))
            out << line;
    return out;
}

std::optional<QDateTime> LoggedUtc(const QString& logLine) {
    const std::optional<InterchangeEntry> entry = InterchangeEntryOf(logLine);
    if (!entry || entry->date.isEmpty() || entry->time.isEmpty()) return std::nullopt;
    const QDate date = QDate::fromString(entry->date, QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(entry->time, QStringLiteral("HHmm"));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace orvane
