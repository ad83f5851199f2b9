/*
 * Reads and writes memory files: text whose ";" lines carry the table's comment and whose "*"
 * lines are channel entries. ReadMemoryFile first scans the whole text with LooksLikeMemoryFile
 * and refuses a file with no such line before it touches the table. It then clears the table and
 * stores each line under the channel that memory_entry::LineChannel reads from it, collecting the
 * lines it could not place. MemoryFileText builds the reverse text with CR LF endings, and
 * WriteMemoryFile hands that text to ReplaceFiles. SkippedLinesText turns the skipped list into a
 * message.
 */
#include "memories/memory_file.h"

#include "common/text.h"
#include "memories/memory_entry.h"

#include <QFile>

namespace orvane {

namespace {

// Line numbers listed in the message; the rest are counted.
constexpr int kListedLines = 20;

// The in-use mark that begins every programmed channel's line.
constexpr char kInUseMark = '*';
constexpr char kCommentMark = ';';

// Whether a line is one a memory file is made of: the comment line, or a programmed channel
// (the in-use mark, then the channel number).
bool MemoryFileLine(const QByteArray& line) {
    if (line.startsWith(kCommentMark)) return true;
    // The size check comes before line[1] is read, so a lone "*" is rejected rather than indexed
    // past its end.
    return line.size() > 1 && line[0] == kInUseMark && line[1] >= '0' && line[1] <= '9';
}

// Whether text holds at least one line a memory file is made of.
bool LooksLikeMemoryFile(const QByteArray& data) {
    // Pieces are cut at '\n', and a last line without one ends at the data's end. A trailing '\r'
    // stays in the piece, which is harmless because only the first two bytes are tested.
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) end = data.size();
        if (MemoryFileLine(data.mid(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

MemoryLoadResult ReadMemoryFile(const QString& path, MemoryTable& table) {
    MemoryLoadResult result;
    QFile file(path);
    // A file that cannot be opened or read returns loaded false with refused empty, which the
    // caller reports as a file error.
    if (!file.open(QIODevice::ReadOnly)) return result;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return result;
    // Empty or blank-only text passes this test and loads as a cleared table with no comment.
    if (!data.trimmed().isEmpty() && !LooksLikeMemoryFile(data)) {
        result.refused = QStringLiteral(
                             "%1 is not a memory file: none of its lines is a comment line (\";\") "
                             "or a channel (\"*\" and the channel number). The memories are "
                             "unchanged.")
                             .arg(FileNameOnly(path));
        return result;
    }

    // The table is cleared only after the refusal check, so a refused file leaves the old contents
    // in place.
    table.Clear();
    result.loaded = true;
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) end = data.size();
        QByteArray line = data.mid(start, end - start);
        // start moves on before either continue below, so every branch advances to the next line.
        start = end + 1;
        ++lineNumber;
        // CR LF files lose the CR here, so the stored entry and the comment do not end in it.
        if (line.endsWith('\r')) line.chop(1);
        line.truncate(kMaxText);
        if (line.startsWith(kCommentMark)) {
            table.comment = QString::fromLatin1(line.mid(1));
            continue;
        }
        const std::optional<int> channel = memory_entry::LineChannel(line);
        // A line with no readable channel is listed as -1, shown as "too short". One naming
        // channel 450, past the 440 entries, is listed with 450.
        if (!channel || *channel >= kMemoryChannels) {
            result.skipped.append({lineNumber, channel.value_or(-1)});
            continue;
        }
        table.setEntry(*channel, line);
    }
    return result;
}

QByteArray MemoryFileText(const MemoryTable& table, int channelCount) {
    QByteArray text;
    // Only a capacity guess of one full entry plus CR LF per channel; a longer comment just makes
    // the array grow.
    text.reserve(64 + channelCount * (kMaxEntry + 2));
    text += ';';
    text += table.comment.toLatin1();
    text += "\r\n";
    // The clamp keeps a channelCount above kMemoryChannels from indexing past the entries.
    const int count = std::min(channelCount, kMemoryChannels);
    for (int ch = 0; ch < count; ++ch) {
        if (!table.programmed(ch)) continue;
        const TextBuffer<kMaxEntry>& e = table.entries[ch];
        text.append(e.bytes.data(), e.length);
        text += "\r\n";
    }
    return text;
}

Result WriteMemoryFile(const QString& path, const MemoryTable& table, int channelCount,
                       FileOps& ops) {
    return ReplaceFiles({{path, MemoryFileText(table, channelCount)}}, ops);
}

QString SkippedLinesText(const QString& path, const QList<SkippedLine>& skipped) {
    QString text = QStringLiteral(
                       "Some lines of %1 hold no channel of the memory table and were "
                       "skipped:")
                       .arg(FileNameOnly(path));
    // At most kListedLines lines are listed. For example, 25 skipped lines give 20 listed lines
    // and then "and 5 more."
    for (int i = 0; i < skipped.size() && i < kListedLines; ++i) {
        const SkippedLine& s = skipped[i];
        text += QLatin1Char('\r');
        if (s.channel < 0)
            text += QStringLiteral("line %1: too short").arg(s.lineNumber);
        else
            text += QStringLiteral("line %1: channel %2").arg(s.lineNumber).arg(s.channel);
    }
    if (skipped.size() > kListedLines)
        text += QStringLiteral("\rand %1 more.").arg(skipped.size() - kListedLines);
    return text;
}

int LoopChannels(ReceiverModel model) {
    const int count = Traits(model).channelCount;
    // A model whose traits give no channels still yields 1, so loops cover channel 0.
    return count > 0 ? count : 1;
}

}  // namespace orvane
