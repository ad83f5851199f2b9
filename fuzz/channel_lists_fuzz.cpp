// Channel lists of other programs: the input read as a CHIRP CSV and as gqrx bookmarks for both
// receivers. An import that refuses the file makes no entry; one that takes it makes entries
// only for the receiver's channels, and a list written from them reads back whole.

#include "fuzz_input.h"
#include "memories/channel_interchange.h"
#include "memories/memory_entry.h"
#include "memories/memory_file.h"

#include <memory>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static auto table = std::make_unique<MemoryTable>();
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        for (ChannelFormat format : {ChannelFormat::Chirp, ChannelFormat::Gqrx}) {
            table->Clear();
            table->changed = false;
            const ChannelImport import = format == ChannelFormat::Chirp
                                             ? ChirpImport(text, model)
                                             : GqrxImport(text, model, *table);
            if (!import.error.isEmpty()) ORVANE_FUZZ_CHECK(import.entries.empty());
            std::set<int> channels;
            for (const auto& [channel, entry] : import.entries) {
                ORVANE_FUZZ_CHECK(channel >= 0 && channel < LoopChannels(model));
                ORVANE_FUZZ_CHECK(channels.insert(channel).second);
                ORVANE_FUZZ_CHECK(entry.startsWith('*'));
                (void)memory_entry::RowText(entry, channel, model);
            }
            ApplyChannelImport(import, *table);
            ORVANE_FUZZ_CHECK(table->changed ==
                              (import.error.isEmpty() && !import.entries.empty()));
            // What came in goes out and back again without a problem.
            const ChannelImport again = ChirpImport(ChirpExport(*table, model), model);
            if (!import.entries.empty()) {
                ORVANE_FUZZ_CHECK(again.error.isEmpty());
                ORVANE_FUZZ_CHECK(again.problems.isEmpty());
                ORVANE_FUZZ_CHECK(again.entries.size() == import.entries.size());
            }
            MemoryTable empty;
            const ChannelImport bookmarks = GqrxImport(GqrxExport(*table, model), model, empty);
            if (!import.entries.empty()) {
                ORVANE_FUZZ_CHECK(bookmarks.problems.isEmpty());
                ORVANE_FUZZ_CHECK(bookmarks.entries.size() == import.entries.size());
            }
        }
    }
    return 0;
}
