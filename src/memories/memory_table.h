#pragma once

#include "common/text.h"
#include "settings/settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace orvane {

// Entries the table holds, whatever the receiver: channels 0..439.
inline constexpr int kMemoryChannels = 440;
// Longest channel entry kept.
inline constexpr int kMaxEntry = 89;
// Longest memory comment kept.
inline constexpr int kMaxComment = 255;

// The image of the receiver's memory channels the program keeps: one entry text per channel
// (a programmed channel begins with "*", an empty one is a single blank), the one-line comment,
// the name of the file the image belongs to and whether it changed since it was loaded or
// saved. The entries are fixed fields allocated with the table.
struct MemoryTable {
    MemoryTable() { Clear(); }

    // Every entry becomes a single blank and the comment empty (name and flag stay).
    void Clear();

    // The entry of a channel; empty outside 0..439.
    QByteArray entry(int channel) const;
    // Stores text (cut to 89 characters) as the entry of channel; false, and nothing written,
    // for a channel outside 0..439.
    bool setEntry(int channel, QByteArrayView text);
    // Whether the channel holds a programmed entry (one that begins with "*").
    bool programmed(int channel) const;

    std::array<TextBuffer<kMaxEntry>, kMemoryChannels> entries{};
    QString comment;
    QString fileName = QString::fromLatin1(kUntitled);
    bool changed = false;
};

// The memory list's caption: "Memories - [" + file name without directory + "]", then "*" when
// changed, then " - " and the comment when there is one.
QString MemTitle(const MemoryTable& table);

// The file name without its directory.
QString FileNameOnly(const QString& path);

}  // namespace orvane
