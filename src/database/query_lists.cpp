/*
 * Turns schedule database searches into what the query windows show. Each Fill function points a
 * SearchTarget at the fill's rows or cells, runs SearchDatabase against the result tables held in
 * QueryData, and then reads those tables for the marks and records behind each row. The find,
 * full-schedule and who-else fills clear the hand-over text (QueryText or QueryFreqText) once the
 * search has used it. The other helpers read names back from captions and rows, keep list
 * positions over a refill, decide which edit items apply, and map full-schedule keys and cells to
 * records.
 */
#include "database/query_lists.h"

#include "common/freq_text.h"
#include "common/text.h"
#include "common/time_text.h"
#include "receiver/panel_state.h"
#include "schedule/progress.h"
#include "settings/settings.h"
#include "tuning/tuning_text.h"

#include <algorithm>

namespace orvane {

SearchTime QueryData::now() const {
    return SearchTimeNow(clock, settings.time);
}

QString StationListCaption(StationListWindow window, const SearchTime& now) {
    switch (window) {
        case StationListWindow::Utility:
            return QStringLiteral("Available Utility Stations");
        case StationListWindow::BroadcastAndCb:
            return QStringLiteral("Available BCB/CB Stations ");
        case StationListWindow::Swbc:
            break;
    }
    // Days outside 1-7 are clamped so the index into kDayLetters stays in range; only the SWBC
    // caption carries the search time and day.
    const int day = std::clamp(now.dayOfWeek, 1, 7);
    return QStringLiteral("Available Shortwave Stations - [as of ") + ZeroPad4(now.hhmm) +
           QLatin1Char(kDayLetters[day - 1]) + QLatin1Char(']');
}

ListFill FillStationList(QueryData& data, StationListWindow window) {
    ListFill fill;
    const SearchTime now = data.now();
    fill.caption = StationListCaption(window, now);
    SearchTarget target;
    target.list = &fill.rows;
    target.window = window;
    // The window's result table is emptied before the search so that marks come only from this
    // run. Rows past its count get false, so marked always has as many entries as rows.
    WhatRows& rows = data.results.whatOf(window);
    rows.clear();
    SearchDatabase(data.db, data.results, kSearchStationList, QString(), now, target);
    for (int i = 0; i < fill.rows.size(); ++i)
        fill.marked.push_back(i < rows.count && rows.rows[i].flag != 0);
    return fill;
}

std::optional<QString> StationRowQuery(const QString& row) {
    if (row.startsWith(QLatin1Char('='))) return std::nullopt;
    const QString name = TrimText(row.left(kStationNameLength));
    if (name.isEmpty()) return std::nullopt;
    return name;
}

// Example: a list scrolled to row 12 with row 7 selected, refilled to 5 rows, gets top 4 and
// selected 4. With nothing selected (-1), the last row is chosen, which is -1 for an empty list.
ListPlace KeptPlace(int oldTop, int oldSelected, int newCount) {
    ListPlace place;
    place.top = std::clamp(oldTop, 0, std::max(0, newCount - 1));
    place.selected = (oldSelected < 0 || oldSelected > newCount - 1) ? newCount - 1 : oldSelected;
    return place;
}

bool IsStationRow(const QString& row) {
    return !row.startsWith(QLatin1Char('=')) && !row.startsWith(QLatin1String("Ch "));
}

StationEditItems StationEditEnabled(const QStringList& rows, int selected, bool utilityList,
                                    bool filled) {
    StationEditItems items;
    if (!filled || selected < 0 || selected >= rows.size()) return items;
    const bool station = IsStationRow(rows.at(selected));
    // In the utility list a header row still allows inserting above it, but not modifying or
    // inserting below; "Ch " rows allow none of the three.
    const bool header = utilityList && rows.at(selected).startsWith(QLatin1Char('='));
    items.modify = station;
    items.insertBelow = station;
    items.insertAbove = station || header;
    return items;
}

ListFill FillFind(QueryData& data, const QString& name, bool usage) {
    ListFill fill;
    fill.caption = TrimText(name).left(26);
    SearchTarget target;
    target.list = &fill.rows;
    // Only the usage search reports progress; the current-frequency search runs without the
    // progress window.
    if (usage) target.progress = &data.progress;
    SearchDatabase(data.db, data.results, usage ? kSearchFrequencyUsage : kSearchFindCurrent,
                   TrimText(name), data.now(), target);
    data.QueryText.clear();
    const FindRows& rows = data.results.find;
    for (int i = 0; i < fill.rows.size(); ++i) {
        // Rows past the find table's count are unmarked and have record 0, so marked and records
        // always match rows in length.
        fill.marked.push_back(i < rows.count && rows.rows[i].marked);
        fill.records.push_back(i < rows.count ? rows.rows[i].record : 0);
    }
    return fill;
}

bool FindRefillable(const QStringList& rows) {
    return !rows.isEmpty() && !rows.first().startsWith(QLatin1Char(' '));
}

GridFill FillFullSchedule(QueryData& data, const QString& name) {
    GridFill fill;
    const QString trimmed = TrimText(name);
    fill.caption = QStringLiteral("Frequency Schedule for ") + trimmed;
    // The when table is cleared first; the full-schedule window later reads each cell's records
    // and group starts from it.
    data.results.when.clear();
    SearchTarget target;
    target.grid = &fill.cells;
    target.progress = &data.progress;
    SearchDatabase(data.db, data.results, kSearchFullSchedule, trimmed, data.now(), target);
    data.QueryText.clear();
    return fill;
}

QString FullScheduleCaptionName(const QString& caption) {
    // 23 is the length of "Frequency Schedule for ", so the rest of the caption is the station
    // name.
    return TrimText(caption.mid(23));
}

QString WhoElseCaptionFrequency(const QString& caption) {
    // Position 17 is the blank that ends "Other Stations on "; TrimText drops it along with any
    // other surrounding blanks.
    return TrimText(caption.mid(17));
}

QString FullCellStation(const QString& cell) {
    return TrimCopy(cell, 19, 25);
}

std::optional<QPoint> FullScheduleRightKey(const WhenRows& rows, int row, int column) {
    // Right moves on only from the row's last filled frequency column (frequencies counts them;
    // columns 1-4 hold them) and never past the last row. Example: on a row with 3 frequencies,
    // Right on column 3 goes to the next row, at column 0 when that row starts a group, else at
    // column 1.
    if (row < 0 || row + 1 >= rows.count) return std::nullopt;
    if (column != rows.rows[row].frequencies) return std::nullopt;
    return QPoint(rows.rows[row + 1].groupStart ? 0 : 1, row + 1);
}

std::optional<QPoint> FullScheduleLeftKey(const WhenRows& rows, int row, int column) {
    if (row <= 0 || row >= rows.count) return std::nullopt;
    // Left leaves the row from column 0, or from column 1 of a row that does not start a group. It
    // lands on the previous row's last filled frequency column; row 0 has nowhere to go.
    const bool leaves = column == 0 || (column == 1 && !rows.rows[row].groupStart);
    if (!leaves) return std::nullopt;
    return QPoint(rows.rows[row - 1].frequencies, row - 1);
}

int FullCellRecord(const WhenRows& rows, int row, int column) {
    // Column c maps to records[c - 1]; column 0, columns past the row's frequencies and rows
    // outside the table give 0.
    if (row < 0 || row >= rows.count || column < 1 || column > rows.rows[row].frequencies) return 0;
    return rows.rows[row].records[column - 1];
}

GridFill FillWhoElse(QueryData& data, const QString& frequencyText) {
    GridFill fill;
    fill.caption = QStringLiteral("Other Stations on ") + frequencyText;
    // The typed text is read as a number and rewritten with one decimal, then trimmed for the
    // search; text that is not a number reads as 0.
    const QString search = FixedText(TrimText(frequencyText).toDouble(), 7, 1);
    data.results.who.clear();
    SearchTarget target;
    target.grid = &fill.cells;
    SearchDatabase(data.db, data.results, kSearchWhoElse, TrimText(search), data.now(), target);
    data.QueryFreqText.clear();
    return fill;
}

Result CheckQueryFrequency(const QString& text) {
    bool ok = false;
    const double kHz = TrimText(text).toDouble(&ok);
    // Both limits are inclusive, and text that is not a number fails too. Example: "50" and
    // "30000.5" fail, while "100" and "30000" pass.
    if (ok && kHz >= 100.0 && kHz <= 30000.0) return {};
    return Result::Failure(
        TrimText(text), TrimText(text) + QStringLiteral(" is an illegal frequency.\r\r") +
                            QStringLiteral("Frequencies entered must be between 100 and 30000."));
}

QString QueryFrequencyDefault(const PanelState& panel) {
    if (!panel.PowerOn) return QString();
    // Empty while the radio is off; kHz units get two decimals, other units one.
    return FixedText(panel.Frequency, 8, panel.FreqUnit == FrequencyUnit::KHz ? 2 : 1);
}

RowTuning RecordTuning(const ScheduleDatabase& db, int record, bool usageRow) {
    // Only records 1 to RecordCount give a tuning. The frequency is the list text read back as a
    // number, and the target is the record's first two target characters, or two blanks for a
    // usage row so the mode stays as it is.
    if (record <= 0 || record > db.RecordCount) return {};
    static const QString noTarget(2, QLatin1Char(' '));
    const auto& target = db.records.target[record];
    return {NumberOrZero(SearchFrequencyText(db.records.frequency[record])),
            usageRow ? noTarget : QString::fromLatin1(target.data(), 2)};
}

}  // namespace orvane
