// Channel lists of other programs: the input read as a CHIRP CSV and as gqrx bookmarks for both
// receivers. An import that refuses the file makes no entry; one that takes it makes entries
// only for the receiver's channels, and a list written from them reads back whole: as gqrx
// bookmarks, every channel with its frequency, mode and name.

#include "fuzz_input.h"
#include "memories/channel_interchange.h"
#include "memories/memory_entry.h"
#include "memories/memory_file.h"

#include <cmath>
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
                // Each bookmark comes back as its channel went out, in channel order: the same
                // frequency, mode and name (gqrx's separator ';' goes as ',').
                std::size_t next = 0;
                for (int channel = 0; channel < LoopChannels(model); ++channel) {
                    if (!table->programmed(channel)) continue;
                    ORVANE_FUZZ_CHECK(next < bookmarks.entries.size());
                    const ChannelSettings out = memory_entry::Decode(table->entry(channel));
                    const ChannelSettings in =
                        memory_entry::Decode(bookmarks.entries[next++].second);
                    // gqrx counts whole Hz.
                    ORVANE_FUZZ_CHECK(std::abs(in.frequency - out.frequency) < 0.001);
                    // An unknown mode goes as AM, RTTY as USB.
                    const int sent = out.mode < 0 || out.mode > 5 ? 0
                                     : out.mode == 3              ? 5
                                                                  : out.mode;
                    ORVANE_FUZZ_CHECK(in.mode == sent);
                    QString name = QString::fromLatin1(out.notes).simplified();
                    name.replace(QLatin1Char(';'), QLatin1Char(','));
                    if (!name.isEmpty())
                        ORVANE_FUZZ_CHECK(QString::fromLatin1(in.notes).simplified() == name);
                }
            }
        }
    }
    return 0;
}
