// *.MEM files: read (or refused as another kind of file), every programmed entry decoded and shown
// as a list row, then written and read again, which must give the same file.

#include "fuzz_input.h"
#include "memories/memory_entry.h"
#include "memories/memory_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    static QTemporaryDir dir;
    static auto table = std::make_unique<MemoryTable>();
    static auto again = std::make_unique<MemoryTable>();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("FUZZ.MEM"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            abort();
    }
    const MemoryLoadResult result = ReadMemoryFile(path, *table);
    // A readable file is read, or refused as another kind of file with a message saying so.
    if (!result.loaded) {
        ORVANE_FUZZ_CHECK(!result.refused.isEmpty());
        return 0;
    }
    (void)SkippedLinesText(path, result.skipped);
    for (int channel = 0; channel < kMemoryChannels; ++channel) {
        if (!table->programmed(channel)) continue;
        const QByteArray entry = table->entry(channel);
        for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
            const ChannelSettings settings = memory_entry::Decode(entry);
            (void)memory_entry::Build(channel, settings, model);
            (void)memory_entry::RowText(entry, channel, model);
        }
    }
    FileOps ops;
    ORVANE_FUZZ_CHECK(WriteMemoryFile(path, *table, kMemoryChannels, ops).ok());
    ORVANE_FUZZ_CHECK(ReadMemoryFile(path, *again).loaded);
    ORVANE_FUZZ_CHECK(MemoryFileText(*again, kMemoryChannels) ==
                      MemoryFileText(*table, kMemoryChannels));
    return 0;
}
