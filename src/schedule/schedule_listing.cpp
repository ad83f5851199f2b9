// The searches over all records of a station: the full schedule grid, the printed schedule
// and the frequency usage list.
#include "common/text.h"
#include "common/time_text.h"
#include "schedule/progress.h"
#include "schedule/search_internal.h"

#include <algorithm>
#include <optional>

namespace orvane::search_detail {

namespace {

const QString kCellTab = QStringLiteral("\t");

// Shows the "Searching Database" progress for a walk over every record, when asked to.
class SearchProgress {
public:
    SearchProgress(ProgressSink* sink, int total) : sink_(sink) {
        if (!sink_) return;
        sink_->show(QStringLiteral("Searching Database"));
        sink_->message(QStringLiteral("Searching..."));
        steps_.emplace(*sink_, total);
    }
    ~SearchProgress() {
        if (sink_) sink_->close();
    }
    SearchProgress(const SearchProgress&) = delete;
    SearchProgress& operator=(const SearchProgress&) = delete;
    void advance(int done) {
        if (steps_) steps_->advance(done);
    }

private:
    ProgressSink* sink_;
    std::optional<ProgressSteps> steps_;
};

// The transmission a record belongs to: start, end, days and station name.
struct GroupKey {
    int start = 0;
    int end = 0;
    int days = 0;
    int record = 0;  // 0 before the first hit (an empty name)

    bool sameGroup(const ScheduleDatabase& db, int r) const {
        return record != 0 && db.records.start[r] == start && db.records.end[r] == end &&
               db.records.days[r] == days && SameName(db, r, record);
    }
    static GroupKey of(const ScheduleDatabase& db, int r) {
        return {db.records.start[r], db.records.end[r], db.records.days[r], r};
    }
};

QString GroupText(const ScheduleDatabase& db, int r, const QString& separator) {
    return RecordTimeText(db, r, true) + separator + DayLetters(db.records.days[r]) + separator +
           StationName(db, r);
}

QString TargetText(const ScheduleDatabase& db, int r) {
    return QString::fromLatin1(db.records.target[r].data(), 2);
}

// The cells of a full-schedule grid row; blank cells share one string.
QStringList FullScheduleCells(const ScheduleDatabase& db, const WhenRow& row) {
    static const QString continuation = Blanks(9) + kCellTab + Blanks(7) + kCellTab + Blanks(25);
    static const QString noFrequency = kCellTab + Blanks(7) + kCellTab + Blanks(2);
    QStringList cells;
    cells.reserve(5);
    cells << (row.groupStart ? GroupText(db, row.records[0], kCellTab) : continuation);
    for (int i = 0; i < 4; ++i) {
        if (i >= row.frequencies) {
            cells << noFrequency;
            continue;
        }
        const int r = row.records[i];
        QString cell;
        cell.reserve(12);
        cell += QLatin1Char('\t');
        cell += SearchFrequencyText(db.records.frequency[r]);
        cell += QLatin1Char('\t');
        cell += QLatin1Char(db.records.target[r][0]);
        cell += QLatin1Char(db.records.target[r][1]);
        cells << cell;
    }
    return cells;
}

QString UsageRowText(double kHz) {
    return QStringLiteral(" Various ") + kCellTab + Blanks(7) + kCellTab +
           SearchFrequencyText(kHz) + kCellTab + Blanks(2);
}

}  // namespace

void SearchFullSchedule(const ScheduleDatabase& db, WhenRows& rows, const QString& text,
                        SearchTarget& target) {
    const NameTest named(db, SearchName(text), true);
    SearchProgress progress(target.progress, db.RecordCount);
    GroupKey group;
    for (int r = 1; r <= db.RecordCount && !rows.full(); ++r) {
        progress.advance(r);
        if (!named(r)) continue;
        bool opened = false;
        if (rows.count > 0 && rows.at(rows.count).frequencies == 4) {
            rows.append(WhenRow{});
            opened = true;
        }
        if (!group.sameGroup(db, r)) {
            if (!opened) rows.append(WhenRow{});
            rows.at(rows.count).groupStart = true;
            group = GroupKey::of(db, r);
        }
        WhenRow& row = rows.at(rows.count);
        row.records[row.frequencies++] = r;
    }
    if (rows.count == 0 || !target.grid) return;
    target.grid->resize(rows.count);
    for (int n = 1; n <= rows.count; ++n) (*target.grid)[n - 1] = FullScheduleCells(db, rows.at(n));
}

void SearchPrint(const ScheduleDatabase& db, const QString& text, SearchTarget& target) {
    const bool everything = text == QLatin1String("*");
    if (!target.print || (everything && target.printToPrinter)) return;
    const NameTest named =
        everything ? NameTest::matchAll(db) : NameTest(db, SearchName(text), true);
    SearchProgress progress(target.progress, db.RecordCount);
    GroupKey group;
    QString line;
    int inLine = 0;
    for (int r = 1; r <= db.RecordCount; ++r) {
        progress.advance(r);
        if (!named(r)) continue;
        if (!group.sameGroup(db, r)) {
            if (!line.isEmpty()) target.print->writeLine(line);
            line = GroupText(db, r, QStringLiteral(" "));
            inLine = 0;
            group = GroupKey::of(db, r);
        } else if (line.isEmpty()) {
            line = Blanks(43);
        }
        line += QLatin1Char(' ') + SearchFrequencyText(db.records.frequency[r]) +
                TargetText(db, r) + QLatin1Char(db.records.heard[r] == 'T' ? '*' : ' ');
        if (++inLine == 4) {
            target.print->writeLine(line);
            line.clear();
            inLine = 0;
        }
    }
    target.print->writeLine(line);
}

void SearchFrequencyUsage(const ScheduleDatabase& db, FindRows& rows, const QString& text,
                          SearchTarget& target) {
    const NameTest named(db, SearchName(text), true);
    SearchProgress progress(target.progress, db.RecordCount);
    const auto& frequency = db.records.frequency;
    for (int r = 1; r <= db.RecordCount && !rows.full(); ++r) {
        progress.advance(r);
        if (!named(r)) continue;
        const bool marked = db.records.heard[r] == 'T';
        // The rows are sorted by frequency, each frequency once: find the first row whose
        // frequency is not below the record's.
        const auto begin = rows.rows.begin();
        const auto end = begin + rows.count;
        const auto at = std::lower_bound(
            begin, end, frequency[r],
            [&](const MarkedRow& row, double f) { return frequency[row.record] < f; });
        const int index = static_cast<int>(at - begin);
        if (at != end && frequency[at->record] == frequency[r]) {
            at->marked = at->marked || marked;
            continue;
        }
        std::move_backward(at, end, end + 1);
        *at = {r, marked};
        ++rows.count;
        if (target.list) target.list->insert(index, UsageRowText(frequency[r]));
    }
}

}  // namespace orvane::search_detail

namespace orvane {

bool PrintFindsStation(const ScheduleDatabase& db, const QString& text) {
    if (text == QLatin1String("*")) return true;
    const search_detail::NameTest named(db, search_detail::SearchName(text), true);
    for (int r = 1; r <= db.RecordCount; ++r)
        if (named(r)) return true;
    return false;
}

}  // namespace orvane
