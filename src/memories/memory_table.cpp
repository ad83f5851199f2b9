/*
 * Implements the MemoryTable accessors, which all treat a channel outside 0..kMemoryChannels-1 as
 * absent, along with the file-name and caption helpers.
 */
#include "memories/memory_table.h"

namespace orvane {

void MemoryTable::Clear() {
    for (TextBuffer<kMaxEntry>& e : entries) {
        // A single blank marks an empty channel; programmed() reads it as unused because it does
        // not begin with "*".
        e.bytes[0] = ' ';
        e.length = 1;
    }
    comment.clear();
}

QByteArray MemoryTable::entry(int channel) const {
    if (channel < 0 || channel >= kMemoryChannels) return {};
    return entries[channel].text();
}

bool MemoryTable::setEntry(int channel, QByteArrayView text) {
    if (channel < 0 || channel >= kMemoryChannels) return false;
    entries[channel].assign(text);
    return true;
}

bool MemoryTable::programmed(int channel) const {
    if (channel < 0 || channel >= kMemoryChannels) return false;
    const TextBuffer<kMaxEntry>& e = entries[channel];
    return e.length > 0 && e.bytes[0] == '*';
}

QString FileNameOnly(const QString& path) {
    // The later of '/' and '\\' is taken, so either separator works and a mix like "a\\b/C.MEM"
    // gives "C.MEM". A path with neither is returned whole.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString MemTitle(const MemoryTable& table) {
    QString title =
        QStringLiteral("Memories - [") + FileNameOnly(table.fileName) + QLatin1Char(']');
    if (table.changed) title += QLatin1Char('*');
    if (!table.comment.isEmpty()) title += QStringLiteral(" - ") + table.comment;
    return title;
}

}  // namespace orvane
