/*
 * Adapts a MemoryTable to the MemoryPrintSource the printout reads: each programmed channel's
 * entry is taken apart by memory_entry into its stored frequency, kHz flag and notes. An
 * unprogrammed channel gives a default row with inUse false.
 */
#include "memories/memory_print_table.h"

#include "memories/memory_entry.h"
#include "memories/memory_table.h"

namespace orvane {

MemoryPrintRow MemoryTablePrintSource::channel(int number) const {
    MemoryPrintRow row;
    row.inUse = table_.programmed(number);
    if (!row.inUse) return row;
    const QByteArray entry = table_.entry(number);
    row.frequency = memory_entry::FieldValue(entry);
    row.storedInKHz = memory_entry::KilohertzLine(entry);
    if (const std::optional<QByteArray> notes = memory_entry::Notes(entry))
        row.notes = QString::fromLatin1(*notes);
    return row;
}

QString MemoryTablePrintSource::fileName() const {
    return table_.fileName;
}

}  // namespace orvane
