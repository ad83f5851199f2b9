/*
 * Reads and edits a log file kept as Latin-1 text with CR LF line ends. LineSpans splits the bytes
 * into one byte range per line, and LineText turns a range into the line as the display holds it,
 * so reading and rewriting find the same line at the same index. Each edit reads the whole file
 * with ReadBytes, builds the complete new content in memory and hands it to ReplaceFiles through
 * Replace. Failures come back as error box text from LogErrorText. RewriteLogLine writes only
 * after RewrittenLogBytes has checked that the line at the index still reads as the caller
 * expects.
 */
#include "logbook/log_file.h"

#include "common/text.h"
#include "logbook/log_line.h"
#include "platform/file_replace.h"

#include <QFile>
#include <QFileInfo>

namespace orvane {

namespace {

// Byte ranges of the lines of a file, line ends included.
struct LineSpan {
    qsizetype start;
    qsizetype end;   // the line's text ends here
    qsizetype next;  // the next line starts here (after the line end)
};

// Walks from newline to newline. A CR just before the LF is left out of end but stays inside the
// span, so a rewrite removes the whole old line end. Example: "ab\r\ncd" gives {0,2,4} and
// {4,6,6}. Empty input gives no spans, and a trailing LF adds no empty last span because the loop
// stops once start reaches size.
QList<LineSpan> LineSpans(const QByteArray& bytes) {
    QList<LineSpan> spans;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            // A last line without an LF has end and next both at the file size.
            spans.append({start, size, size});
            break;
        }
        // The nl > start test keeps an empty line from looking at a byte before its own start,
        // including offset -1 when the file begins with LF.
        const qsizetype end = (nl > start && bytes.at(nl - 1) == '\r') ? nl - 1 : nl;
        spans.append({start, end, nl + 1});
        start = nl + 1;
    }
    return spans;
}

QString LineText(const QByteArray& bytes, const LineSpan& span) {
    // Latin-1 maps each byte to one character, so cutting at kMaxLogLine bytes also cuts at
    // kMaxLogLine characters.
    const qsizetype length = std::min<qsizetype>(span.end - span.start, kMaxLogLine);
    return ConvertOlderLine(QString::fromLatin1(bytes.constData() + span.start, length));
}

// Reads the file's bytes; a missing file reads as empty when allowMissing.
Result ReadBytes(const QString& path, bool allowMissing, QByteArray& bytes) {
    QFile file(path);
    // Without allowMissing, a missing file fails through the open below.
    if (!file.exists() && allowMissing) {
        bytes.clear();
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(path, LogErrorText(path, file.errorString()));
    bytes = file.readAll();
    // readAll reports no failure itself, so the device error is checked after it.
    if (file.error() != QFileDevice::NoError)
        return Result::Failure(path, LogErrorText(path, file.errorString()));
    return {};
}

Result Replace(const QString& path, const QByteArray& content, FileOps& ops) {
    const Result written = ReplaceFiles({{path, content}}, ops);
    if (written) return {};
    // Any replacement failure is wrapped as error box text that also says the log is unchanged.
    return Result::Failure(
        path, LogErrorText(path, written.reason() + QStringLiteral(". The log is unchanged.")));
}

}  // namespace

QByteArray LogBytes(const QString& line) {
    QByteArray bytes = line.toLatin1();
    // Every line written ends in CR LF, whatever line ends the file already has.
    bytes += "\r\n";
    return bytes;
}

QStringList LogLinesOf(const QByteArray& bytes) {
    QStringList lines;
    const QList<LineSpan> spans = LineSpans(bytes);
    lines.reserve(spans.size());
    for (const LineSpan& span : spans) lines.append(LineText(bytes, span));
    return lines;
}

Result ReadLogFile(const QString& path, QStringList& lines) {
    QByteArray bytes;
    const Result read = ReadBytes(path, false, bytes);
    if (!read) return read;
    lines = LogLinesOf(bytes);
    return {};
}

Result AddLogLine(const QString& path, const QString& line, FileOps& ops) {
    QByteArray bytes;
    const Result read = ReadBytes(path, true, bytes);
    if (!read) return read;
    // Example: a file holding "x" becomes "x\r\n" before the entry is added, so the entry does not
    // join the last line. An empty or missing file gets nothing added here.
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
    bytes += LogBytes(line);
    return Replace(path, bytes, ops);
}

Result RewrittenLogBytes(const QString& path, int index, const QString& expectedLine,
                         const std::optional<QString>& newLine, QByteArray& content) {
    QByteArray bytes;
    const Result read = ReadBytes(path, false, bytes);
    if (!read) return read;
    const QList<LineSpan> spans = LineSpans(bytes);
    // The file's line is compared after LineText's cut and conversion, so the comparison uses the
    // same form the display holds.
    if (index < 0 || index >= spans.size() || LineText(bytes, spans.at(index)) != expectedLine) {
        return Result::Failure(
            path, LogErrorText(path, QStringLiteral("The log file has changed since it was "
                                                    "shown; nothing was written. Open the "
                                                    "log again and repeat the change.")));
    }
    const LineSpan& span = spans.at(index);
    content.clear();
    // Reserves room for the old bytes plus one new line of kMaxLogLine characters and CR LF. This
    // is only a size hint.
    content.reserve(bytes.size() + kMaxLogLine + 2);
    // The bytes before span.start and from span.next on are copied unchanged. Example: removing
    // index 1 of "a\r\nb\r\nc" keeps "a\r\n" and "c", giving "a\r\nc".
    content.append(bytes.constData(), span.start);
    if (newLine) content += LogBytes(*newLine);
    content.append(bytes.constData() + span.next, bytes.size() - span.next);
    return {};
}

Result RewriteLogLine(const QString& path, int index, const QString& expectedLine,
                      const std::optional<QString>& newLine, FileOps& ops) {
    QByteArray content;
    const Result built = RewrittenLogBytes(path, index, expectedLine, newLine, content);
    if (!built) return built;
    return Replace(path, content, ops);
}

QString LogErrorText(const QString& path, const QString& reason) {
    // Only the file name goes into the text, not its folder. A CR separates the name from the
    // reason.
    return QStringLiteral("ERROR: ") + QFileInfo(path).fileName() + u'\r' + reason;
}

}  // namespace orvane
