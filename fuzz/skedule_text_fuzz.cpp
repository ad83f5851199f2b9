// SKEDULE.TXT as the database utility's rebuild reads it: parsed into the database tables.
// When it parses, the dump of those tables must parse again: with the tables as the previous
// database it gives them back exactly (an unchanged dump rebuilds byte-identical files), and
// without them it gives tables whose dump is the same text.

#include "fuzz_input.h"
#include "schedule/schedule_tables.h"
#include "schedule/schedule_text.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    static auto parsed = std::make_unique<ScheduleDatabase>();
    static auto again = std::make_unique<ScheduleDatabase>();
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    ScheduleTextError error;
    if (!ParseScheduleText(text, nullptr, *parsed, error)) {
        ORVANE_FUZZ_CHECK(!error.message().isEmpty());
        ORVANE_FUZZ_CHECK(error.line >= 0 && error.line <= text.count('\n') + 1);
        return 0;
    }
    ORVANE_FUZZ_CHECK(parsed->RecordCount >= 0 && parsed->RecordCount <= kMaxRecords);
    ORVANE_FUZZ_CHECK(parsed->StationCount >= 0 && parsed->StationCount <= kMaxStations);
    for (int n = 1; n <= parsed->RecordCount; ++n) {
        const int station = parsed->records.station[n];
        ORVANE_FUZZ_CHECK(station >= 1 && station <= parsed->StationCount);
    }

    const QByteArray dump = ScheduleText(*parsed);
    ORVANE_FUZZ_CHECK(ParseScheduleText(dump, parsed.get(), *again, error));
    ORVANE_FUZZ_CHECK(SameTables(*parsed, *again));
    ORVANE_FUZZ_CHECK(ParseScheduleText(dump, nullptr, *again, error));
    ORVANE_FUZZ_CHECK(ScheduleText(*again) == dump);
    return 0;
}
