#pragma once

#include "schedule/schedule_tables.h"
#include "schedule/search_results.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

class Clock;
class ProgressSink;

// The search modes.
enum SearchMode : int {
    kSearchBroadcastAndCb = -1,  // AM BCB/CB stations window
    kSearchUtility = 0,          // Utility stations window
    kSearchFindCurrent = 1,      // a station's frequencies on the air now
    kSearchStationList = 2,      // SWBC stations window (or the window's own mode)
    kSearchPanel = 3,            // the panel's station list on the tuned frequency
    kSearchFullSchedule = 4,     // a station's full schedule grid
    kSearchPrint = 5,            // printed schedule or dump lines
    kSearchWhoElse = 6,          // everybody on one frequency
    kSearchDxPrograms = 7,       // names on the air now, for the DX programs window
    kSearchFrequencyUsage = 8    // the distinct frequencies of a station
};

// The UTC time the search compares against.
struct SearchTime {
    int hhmm = 0;       // 0..2359
    int dayOfWeek = 1;  // 1 = Sunday .. 7 = Saturday
};

// The UTC time now: the clock shifted by the UT offset, always as a 24-hour time.
SearchTime SearchTimeNow(Clock& clock, double utcOffsetHours);

// Receives the lines of the printed schedule (mode 5).
class LineWriter {
public:
    virtual ~LineWriter() = default;
    virtual void writeLine(const QString& line) = 0;
};

// Where a search puts what it finds beside its result table.
struct SearchTarget {
    QStringList* list = nullptr;         // list modes: rows appended (mode 8 inserts)
    QList<QStringList>* grid = nullptr;  // modes 4 and 6: rows with their cells
    LineWriter* print = nullptr;         // mode 5
    bool printToPrinter = false;         // mode 5: "*" prints nothing on the printer
    StationListWindow window = StationListWindow::Swbc;  // mode 2: which station list
    ProgressSink* progress = nullptr;                    // modes 4, 5 and 8
};

// Answers one question of the schedule database (see SearchMode) at the given time. Does
// nothing when the database is empty; otherwise resets the mode's result table, fills it and
// appends the rows to the target. Mode 2 becomes mode 0 or -1 for the utility and AM BCB/CB
// windows.
void SearchDatabase(const ScheduleDatabase& db, SearchResults& results, int mode,
                    const QString& text, const SearchTime& now, SearchTarget& target);

// Whether the printed schedule (mode 5) of text holds any record: "*" always, else a record
// whose station name holds text (capitals compared).
bool PrintFindsStation(const ScheduleDatabase& db, const QString& text);

// Row texts shared by the searches and their windows.
// The frequency in kHz, right-aligned in 7 characters with one decimal.
QString SearchFrequencyText(double kHz);
// Time text with dash, TAB, day letters, TAB, 25-character name, TAB, target.
QString StationRowText(const ScheduleDatabase& db, int record);
// Time text with dash, TAB, day letters, TAB, frequency text, TAB, target.
QString FrequencyRowText(const ScheduleDatabase& db, int record);
// The 25-character time header of a station list for a record's time.
QString StationListHeader(const ScheduleDatabase& db, int record);

}  // namespace orvane
