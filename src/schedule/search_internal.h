#pragma once

#include "schedule/schedule_search.h"

#include <QByteArray>
#include <vector>

namespace orvane::search_detail {

// Record ranges and tests shared by the search modes.
struct SearchContext {
    SearchContext(const ScheduleDatabase& db, const SearchTime& now);

    const ScheduleDatabase& db;
    int now;          // HHMM
    quint8 todayBit;  // the day-set bit of today
    int blockFirst;   // the current hour block
    int blockLast;
    int allDayFirst;  // the 24-hour group
    int allDayLast;
    int utilityFirst;  // the utility group, to RecordCount

    bool dayTest(int r) const {
        const quint8 days = db.records.days[r];
        return days == 0 || (days & todayBit) != 0;
    }
    bool timeTest(int r) const { return db.records.start[r] <= now && db.records.end[r] > now; }
    bool marked(int r) const { return db.records.heard[r] == 'T'; }
};

// The frequency test: within 0.205 kHz of the search frequency, both ends included.
struct FrequencyTest {
    explicit FrequencyTest(double kHz) : low(kHz - 0.205), high(kHz + 0.205) {}
    bool operator()(const ScheduleDatabase& db, int r) const {
        const double f = db.records.frequency[r];
        return f >= low && f <= high;
    }
    double low;
    double high;
};

// The name test: the search name occurs in the record's station name, decided once per station.
class NameTest {
public:
    // With ignoreCase both sides compare in capitals (a..z only). An empty name matches nothing.
    NameTest(const ScheduleDatabase& db, const QString& name, bool ignoreCase);
    // A test that every record passes.
    static NameTest matchAll(const ScheduleDatabase& db);
    bool operator()(int r) const {
        const int s = db_.records.station[r];
        return (s >= 1 && s <= db_.StationCount) ? byStation_[s] != 0 : blankMatches_;
    }

private:
    explicit NameTest(const ScheduleDatabase& db) : db_(db) {}
    bool contains(const char* name, int length) const;

    const ScheduleDatabase& db_;
    QByteArray needle_;
    bool ignoreCase_ = false;
    std::vector<char> byStation_;
    bool blankMatches_ = false;
};

// Equal 25-character station names of two records.
bool SameName(const ScheduleDatabase& db, int a, int b);
// The record's station name trimmed of blanks.
QString TrimmedName(const ScheduleDatabase& db, int r);
// The search name of the input text: at most 25 characters.
QString SearchName(const QString& text);

// Modes 4, 5 and 8 (over all records, listed in schedule_listing.cpp).
void SearchFullSchedule(const ScheduleDatabase& db, WhenRows& rows, const QString& text,
                        SearchTarget& target);
void SearchPrint(const ScheduleDatabase& db, const QString& text, SearchTarget& target);
void SearchFrequencyUsage(const ScheduleDatabase& db, FindRows& rows, const QString& text,
                          SearchTarget& target);

}  // namespace orvane::search_detail
