// SWBCGIDE.DAT (either layout) and STATIONS.DAT: load, every search mode, save, load again.
// Input: the schedule file, the separator, the stations file, the separator, a search text.

#include "fuzz_input.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"
#include "schedule/schedule_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace orvane::fuzz {
namespace {

// Sink for the search's print output: lines are only counted by their characters, not kept.
class DiscardLines final : public LineWriter {
public:
    void writeLine(const QString& line) override { characters += line.size(); }
    qsizetype characters = 0;
};

// True only when the file opens and every byte is written.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The records and stations as the program sees them: the same numbers, frequencies equal as
// numbers (a zero of the file's real may come back with another sign).
bool SameContents(const ScheduleDatabase& a, const ScheduleDatabase& b) {
    if (a.RecordCount != b.RecordCount || a.StationCount != b.StationCount) return false;
    // Records and stations are numbered from 1, so both loops run up to the count inclusive.
    for (int n = 1; n <= a.RecordCount; ++n) {
        const auto& x = a.records;
        const auto& y = b.records;
        if (x.start[n] != y.start[n] || x.end[n] != y.end[n] || x.days[n] != y.days[n] ||
            x.station[n] != y.station[n] || x.target[n] != y.target[n] ||
            x.heard[n] != y.heard[n] || x.frequency[n] != y.frequency[n])
            return false;
    }
    for (int s = 1; s <= a.StationCount; ++s)
        if (a.stations.names[s] != b.stations.names[s]) return false;
    // The hour index is compared too, so a save that loses it fails the round trip.
    return a.hourIndex == b.hourIndex;
}

void SearchEveryMode(const ScheduleDatabase& db, const QString& text, const SearchTime& now) {
    // Static, so the results buffer is allocated once and reused across runs.
    static auto results = std::make_unique<SearchResults>();
    NoProgress progress;
    DiscardLines printed;
    // The station is picked by the text's hash, mapped into 1..StationCount; e.g. hash 10 with 3
    // stations gives 1 + 10 % 3 = 2. The count test keeps the modulo off zero.
    const QString stationName =
        db.StationCount > 0
            ? StationNameText(db, 1 + static_cast<int>(qHash(text) % db.StationCount))
            : QString();
    const QString frequency =
        db.RecordCount > 0
            ? QString::number(
                  db.records.frequency[1 + static_cast<int>(qHash(text) % db.RecordCount)])
            : QString();
    // Besides the raw text, every mode also searches a station name and a frequency taken from the
    // database, so there are queries that match.
    for (const QString& query : {text, stationName, frequency}) {
        for (int mode = kSearchBroadcastAndCb; mode <= kSearchFrequencyUsage; ++mode) {
            for (bool printer : {false, true}) {
                QStringList list;
                QList<QStringList> grid;
                SearchTarget target;
                target.list = &list;
                target.grid = &grid;
                target.print = &printed;
                target.printToPrinter = printer;
                target.progress = &progress;
                for (StationListWindow window :
                     {StationListWindow::Swbc, StationListWindow::Utility,
                      StationListWindow::BroadcastAndCb}) {
                    target.window = window;
                    SearchDatabase(db, *results, mode, query, now, target);
                    // Only the station list mode is run in all three windows; the others stop
                    // after the first.
                    if (mode != kSearchStationList) break;
                }
                // Printing to the printer is tried only in the print mode.
                if (mode != kSearchPrint) break;
            }
        }
    }
}

}  // namespace
}  // namespace orvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    using namespace orvane::fuzz;
    // The directory and both databases are static and live for the whole run; each run resets the
    // databases before loading.
    static QTemporaryDir dir;
    static auto db = std::make_unique<ScheduleDatabase>();
    static auto again = std::make_unique<ScheduleDatabase>();

    const QList<QByteArray> parts = SplitInput(data, size, 3);
    const QString schedulePath = QDir(dir.path()).filePath(kScheduleFileName);
    const QString stationsPath = QDir(dir.path()).filePath(kStationsFileName);
    // Failing to write the input files is a fault of the harness, not of the input, so the run
    // aborts.
    if (!WriteFile(schedulePath, parts[0]) || !WriteFile(stationsPath, parts[1])) abort();

    NoProgress progress;
    LoadReport report;
    *db = ScheduleDatabase{};
    // A refused load must say why.
    if (const Result loaded = LoadDatabaseFiles(dir.path(), *db, progress, report); !loaded) {
        ORVANE_FUZZ_CHECK(!loaded.reason().isEmpty());
        return 0;
    }
    ORVANE_FUZZ_CHECK(db->RecordCount >= 1 && db->RecordCount <= kMaxRecords);
    ORVANE_FUZZ_CHECK(db->StationCount >= 0 && db->StationCount <= kMaxStations);

    const QString text = QString::fromLatin1(parts[2]);
    const uint hash = qHash(parts[2]);
    // A search time made from the hash: hour hash % 24, minute (hash / 24) % 60, day 1 to 7. For
    // hash 1000: hour 16, minute 41, so 1641, and day 1 + 0 = 1.
    const SearchTime now{static_cast<int>((hash % 24) * 100 + (hash / 24) % 60),
                         static_cast<int>(1 + (hash / 1440) % 7)};
    SearchEveryMode(*db, text, now);

    // What is saved loads back as the same database.
    if (const Result saved = SaveDatabaseFiles(dir.path(), *db, progress); !saved.ok()) {
        // Refused only for a first record that would read back in the text layout.
        ORVANE_FUZZ_CHECK(saved.reason().contains(QStringLiteral("first record")));
        return 0;
    }
    *again = ScheduleDatabase{};
    LoadReport againReport;
    ORVANE_FUZZ_CHECK(LoadDatabaseFiles(dir.path(), *again, progress, againReport).ok());
    // A save writes the numeric layout, so the reload must report it whichever layout was read
    // first.
    ORVANE_FUZZ_CHECK(againReport.layout == ScheduleLayout::Numeric);
    ORVANE_FUZZ_CHECK(SameContents(*db, *again));
    return 0;
}
