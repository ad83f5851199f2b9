#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

class FileOps;

// The log's text as bytes: Latin-1 with CR LF line ends.
QByteArray LogBytes(const QString& line);

// The lines of a log file's bytes (CR LF or LF ends), each read as Latin-1, cut at 255
// characters and converted from an older layout.
QStringList LogLinesOf(const QByteArray& bytes);

// Reads a whole log file. When it cannot be read, fails with the error box text naming the file.
Result ReadLogFile(const QString& path, QStringList& lines);

// The edits of the log. Each reads the file as it stands, builds the new content and replaces
// the file in one step through ReplaceFiles; on failure (disk full, read-only file or folder, a
// failed rename) the log is left as it was, byte for byte, and the result's reason is the error
// box text naming the file.

// Appends one entry line (the file is created when missing). A last line without a line end
// gets one first, so that the new entry stays a line of its own.
Result AddLogLine(const QString& path, const QString& line, FileOps& ops);

// Replaces (newLine set) or removes (newLine empty) line index. expectedLine is the line as
// the log display holds it (converted); when the file's line differs, the file was changed
// since it was loaded and nothing is written. Every other line keeps its bytes.
Result RewriteLogLine(const QString& path, int index, const QString& expectedLine,
                      const std::optional<QString>& newLine, FileOps& ops);

// The log's bytes as RewriteLogLine would write them, without writing (the same checks and
// failures).
Result RewrittenLogBytes(const QString& path, int index, const QString& expectedLine,
                         const std::optional<QString>& newLine, QByteArray& content);

// The text of a log error box: "ERROR: " + file name, CR, then the reason.
QString LogErrorText(const QString& path, const QString& reason);

}  // namespace orvane
