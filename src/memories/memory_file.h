#pragma once

#include "memories/memory_table.h"
#include "platform/file_replace.h"
#include "receiver/receiver_model.h"

#include <QList>
#include <QString>

namespace orvane {

// A line of a memory file that was not taken into the table.
struct SkippedLine {
    int lineNumber = 0;  // 1-based
    int channel = -1;    // the channel it named, -1 when it was too short to name one
};

// What reading a memory file gave.
struct MemoryLoadResult {
    bool loaded = false;         // false: the file could not be read; the table is unchanged
    QList<SkippedLine> skipped;  // lines outside the table or too short, in file order
    // Set when the file was read but is no memory file at all: the message saying so. The
    // table is unchanged.
    QString refused;
};

// Reads a memory file into the table: clears it, then takes every line (at most 255 characters
// of each count): ";" lines set the comment (the last one wins), other lines are stored, cut to
// 89 characters, in the entry their channel field names. Lines whose channel is outside the
// table or that are too short to hold a channel field are skipped and listed. A file that
// cannot be read, or that holds text but not one comment line or in-use channel line (another
// kind of file chosen by mistake), leaves the table as it was. The name and the changed flag
// are not touched.
MemoryLoadResult ReadMemoryFile(const QString& path, MemoryTable& table);

// Writes the comment line and every programmed entry of channels 0..channelCount-1 (CR LF,
// Latin-1) to a temporary file beside path and renames it over path, so that a failed write
// leaves the old file whole. On failure the result names the file and the reason.
Result WriteMemoryFile(const QString& path, const MemoryTable& table, int channelCount,
                       FileOps& ops);

// The file's text as WriteMemoryFile writes it.
QByteArray MemoryFileText(const MemoryTable& table, int channelCount);

// The message about skipped lines: the file name and each line number once, with the channel it
// named or that it was too short.
QString SkippedLinesText(const QString& path, const QList<SkippedLine>& skipped);

// Channels a loop over the table covers for a model: its channel count, or channel 0 alone
// while no model is chosen.
int LoopChannels(ReceiverModel model);

}  // namespace orvane
