// The EiBi CSV importer, then a search of what it built.

#include "database/eibi_import.h"
#include "fuzz_input.h"
#include "schedule/schedule_search.h"

#include <memory>

// Imports the input as an EiBi CSV into a database kept across runs. A refused import must give a
// reason. A taken one must keep both counts within capacity, match the summary's record count, and
// give every record a known station and a frequency above 0 and up to 30000. A station-list search
// then runs over the result at a fixed time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    // Static, so the tables are allocated once and not on every run.
    static auto db = std::make_unique<ScheduleDatabase>();
    static auto results = std::make_unique<SearchResults>();
    const QByteArray csv(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    EibiImportSummary summary;
    if (const Result imported = ImportEibi(csv, *db, summary); !imported) {
        ORVANE_FUZZ_CHECK(!imported.reason().isEmpty());
        return 0;
    }
    ORVANE_FUZZ_CHECK(db->RecordCount >= 0 && db->RecordCount <= kMaxRecords);
    ORVANE_FUZZ_CHECK(db->StationCount >= 0 && db->StationCount <= kMaxStations);
    ORVANE_FUZZ_CHECK(summary.records == db->RecordCount);
    // Records are numbered from 1, so index 0 is never checked.
    for (int n = 1; n <= db->RecordCount; ++n) {
        ORVANE_FUZZ_CHECK(db->records.station[n] >= 1 &&
                          db->records.station[n] <= db->StationCount);
        ORVANE_FUZZ_CHECK(db->records.frequency[n] > 0.0 && db->records.frequency[n] <= 30000.0);
    }
    (void)EibiSummaryText(summary);
    QStringList list;
    SearchTarget target;
    target.list = &list;
    SearchDatabase(*db, *results, kSearchStationList, QString(), SearchTime{1200, 2}, target);
    return 0;
}
