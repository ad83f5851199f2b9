// RECSKED.CSV: the recording schedule as the program reads it at start. Every line is either
// kept (an entry that passes its check and clashes with none kept before, or the last check) or
// named as left out; the entries kept write back as a file that reads as the same entries.

#include "fuzz_input.h"
#include "recording/recording_schedule.h"

namespace {
bool TunesAnything(double kHz) {
    return kHz <= 200000.0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RecordingScheduleLoad load =
        ParseRecordingSchedule(bytes, QStringLiteral("RECSKED.CSV"), TunesAnything);
    const qsizetype lines = bytes.count('\n') + 1;
    ORVANE_FUZZ_CHECK(qsizetype(load.entries.size() + load.badLines.size()) <= lines);
    ORVANE_FUZZ_CHECK(load.badLines.empty() == load.message.isEmpty());
    for (std::size_t i = 0; i < load.entries.size(); ++i) {
        ORVANE_FUZZ_CHECK(CheckRecordingEntry(load.entries[i], TunesAnything).ok());
        ORVANE_FUZZ_CHECK(CheckRecordingClash(load.entries, load.entries[i], int(i)).ok());
    }
    const RecordingScheduleLoad again = ParseRecordingSchedule(
        FormatRecordingSchedule(load.entries, load.lastCheckUtc), QString(), TunesAnything);
    ORVANE_FUZZ_CHECK(again.badLines.empty());
    ORVANE_FUZZ_CHECK(again.entries == load.entries);
    ORVANE_FUZZ_CHECK(again.lastCheckUtc == load.lastCheckUtc);
    return 0;
}
