#pragma once

#include "platform/result.h"
#include "schedule/schedule_search.h"
#include "tuning/row_tuning.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvane {

class Clock;
class ProgressSink;
struct PanelState;
struct Settings;

// What the query windows read and change: the database with its result tables, the clock and
// settings for "now", the panel's tuned frequency and power, and the texts handed from one
// query to the next.
struct QueryData {
    ScheduleDatabase& db;
    SearchResults& results;
    Clock& clock;
    const Settings& settings;
    const PanelState& panel;
    QString& QueryText;
    QString& QueryFreqText;
    ProgressSink& progress;

    SearchTime now() const;
};

// The rows of a list window: texts (for drawing), the marked flag and the record behind each
// (0 for none), and the window caption.
struct ListFill {
    QString caption;
    QStringList rows;
    std::vector<bool> marked;
    std::vector<int> records;
};

// The cells of a grid window, row by row, and the window caption.
struct GridFill {
    QString caption;
    QList<QStringList> cells;
};

// Station lists: the time headers and station names on the air now in one of the three lists.
ListFill FillStationList(QueryData& data, StationListWindow window);
QString StationListCaption(StationListWindow window, const SearchTime& now);
// The station a station-list row asks for (its first 25 characters trimmed); none for a
// header row (beginning with "=") or an empty one.
std::optional<QString> StationRowQuery(const QString& row);

// The list position kept over a refill: the old top row, and the old selected row or, when
// nothing was selected or it is now beyond the last row, the last row (-1 for an empty list).
struct ListPlace {
    int top = 0;
    int selected = -1;
};
ListPlace KeptPlace(int oldTop, int oldSelected, int newCount);

// Which station-list edit items are enabled for the selected row (-1 for none).
struct StationEditItems {
    bool modify = false;
    bool insertAbove = false;
    bool insertBelow = false;
};
bool IsStationRow(const QString& row);
StationEditItems StationEditEnabled(const QStringList& rows, int selected, bool utilityList,
                                    bool filled);

// Find window: a station's current frequencies (or every frequency it uses); the caption is
// the station name trimmed, at most 26 characters. QueryText is the name and is used up.
ListFill FillFind(QueryData& data, const QString& name, bool usage);
// A find window is refilled only when it shows current frequencies (a usage row begins with a
// blank) and has rows.
bool FindRefillable(const QStringList& rows);

// Full schedule grid of a station ("Frequency Schedule for " + name).
GridFill FillFullSchedule(QueryData& data, const QString& name);
// The station of a full-schedule caption or a who-else caption (the text after the fixed
// part, trimmed).
QString FullScheduleCaptionName(const QString& caption);
QString WhoElseCaptionFrequency(const QString& caption);
// The station of a group cell (characters 19-43, trimmed).
QString FullCellStation(const QString& cell);
// Where Right on the last filled frequency cell, or Left on the first cell of a row, moves to
// in the full schedule; none when the key stays in the row (the grid moves it itself).
std::optional<QPoint> FullScheduleRightKey(const WhenRows& rows, int row, int column);
std::optional<QPoint> FullScheduleLeftKey(const WhenRows& rows, int row, int column);
// The record behind a frequency cell (column 1-4), 0 for none.
int FullCellRecord(const WhenRows& rows, int row, int column);

// Who else uses a frequency ("Other Stations on " + the typed text).
GridFill FillWhoElse(QueryData& data, const QString& frequencyText);

// The frequency dialog's check: success when text is a number from 100 to 30000 kHz, else a
// failure whose reason is the error box text.
Result CheckQueryFrequency(const QString& text);
// The frequency dialog's first text: the tuned kHz, two decimals with kHz units, else one.
QString QueryFrequencyDefault(const PanelState& panel);

// What tuning from the row of a record sets (find window, full schedule): the record's frequency
// as the lists show it, to a tenth of a kHz, and its target, which gives the mode. A frequency
// usage row names no target: the mode stays. None for record 0.
RowTuning RecordTuning(const ScheduleDatabase& db, int record, bool usageRow = false);

}  // namespace orvane
