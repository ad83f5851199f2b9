#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

// The note line that names a log entry's recording: "Recording: REC-....flac".
QString RecordingNote(const QString& fileName);
// The recording (REC-... or CLIP-...) named in a log line's notes, or an empty text. Only a plain
// file name of the form the program gives is taken, never a path, so a log line cannot point
// outside the recordings folder.
QString RecordingOf(const QString& logLine);
// The notes with the recording named first (so that the 255-character cut of the line keeps it)
// in place of any recording they named before; the other lines as they were.
QStringList NotesNamingRecording(const QStringList& notes, const QString& fileName);
// The UTC time of a logged entry: its date and time read as the log's exports read them (the
// day letter after the time left); nothing when they cannot be read.
std::optional<QDateTime> LoggedUtc(const QString& logLine);

}  // namespace orvane
