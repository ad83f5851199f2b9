// The season merge on two databases from files: the current SWBCGIDE.DAT / STATIONS.DAT and
// the snapshot SWBCGIDE.IMP / STATIONS.IMP. Input: the four files, separated. The edits found
// are carried into the snapshot's season; the result stays within the tables, every record
// names a station it has, the start groups run in order, and carrying the same edits into the
// same season twice gives the same database.

#include "database/season_merge.h"
#include "fuzz_input.h"
#include "schedule/progress.h"
#include "schedule/schedule_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    static QTemporaryDir dir(fuzz::ScratchDirTemplate());
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 4);
    const char* names[] = {kScheduleFileName, kStationsFileName, kScheduleSnapshotName,
                           kStationsSnapshotName};
    for (int i = 0; i < 4; ++i)
        if (!WriteFile(QDir(dir.path()).filePath(QLatin1String(names[i])), parts[i])) abort();
    static auto current = std::make_unique<ScheduleDatabase>();
    static auto snapshot = std::make_unique<ScheduleDatabase>();
    NoProgress quiet;
    LoadReport report;
    if (!LoadDatabaseFilePair(dir.path(), kScheduleFileName, kStationsFileName, *current, quiet,
                              report)
             .ok())
        return 0;
    if (!LoadDatabaseFilePair(dir.path(), kScheduleSnapshotName, kStationsSnapshotName, *snapshot,
                              quiet, report)
             .ok())
        return 0;
    const ListenerEdits edits = DiffAgainstSnapshot(*current, *snapshot);
    static auto merged = std::make_unique<ScheduleDatabase>();
    static auto twice = std::make_unique<ScheduleDatabase>();
    *merged = *snapshot;
    *twice = *snapshot;
    SeasonMergeReport first;
    SeasonMergeReport second;
    ApplyListenerEdits(edits, *merged, first);
    ApplyListenerEdits(edits, *twice, second);
    ORVANE_FUZZ_CHECK(SameTables(*merged, *twice));
    ORVANE_FUZZ_CHECK(merged->RecordCount >= 0 && merged->RecordCount <= kMaxRecords);
    ORVANE_FUZZ_CHECK(merged->StationCount >= 0 && merged->StationCount <= kMaxStations);
    for (int r = 1; r <= merged->RecordCount; ++r) {
        const int station = merged->records.station[r];
        // A snapshot record that named no station keeps the blank name it was compared by.
        ORVANE_FUZZ_CHECK(station >= 1 && station <= merged->StationCount);
        if (r > 1)
            ORVANE_FUZZ_CHECK(StartGroup(merged->records.start[r - 1]) <=
                              StartGroup(merged->records.start[r]));
    }
    (void)SeasonMergeLines(first);
    return 0;
}
