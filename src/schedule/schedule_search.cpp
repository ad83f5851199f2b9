/*
 * Answers each search mode over the schedule database. SearchDatabase turns the window's mode into
 * a list mode, builds a SearchContext for the given UTC time, clears that mode's result table and
 * runs one search. The context holds today's day bit and the record ranges of the current hour
 * block, the 24-hour block and the utility block, all read from the hour index. NameTest decides
 * once per station whether its name holds the search text, so the record walks only look up a
 * flag. The row-text helpers build the tab-separated lines that the list and grid windows show.
 */
#include "schedule/schedule_search.h"

#include "common/text.h"
#include "common/time_text.h"
#include "schedule/search_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvane {

namespace search_detail {

// Day and hour are clamped, so a time out of range still gives one valid day bit and a block
// inside the table. For example, 1437 on day 1 gives bit 0 and the records from hourIndex[14] to
// hourIndex[15] - 1.
SearchContext::SearchContext(const ScheduleDatabase& database, const SearchTime& time)
    : db(database), now(time.hhmm) {
    const int day = std::clamp(time.dayOfWeek, 1, 7);
    todayBit = static_cast<quint8>(1u << (day - 1));
    // Blocks are clamped to the records held, whatever the index says.
    const auto entry = [&](int g) { return std::clamp(db.hourIndex[g], 1, db.RecordCount + 1); };
    const int hour = std::clamp(now / 100, 0, 23);
    blockFirst = entry(hour);
    // The max keeps last at or above first - 1, so a disordered index gives an empty block, never
    // a reversed one.
    blockLast = std::max(blockFirst, entry(hour + 1)) - 1;
    allDayFirst = entry(kAllDayGroup);
    allDayLast = std::max(allDayFirst, entry(kUtilityGroup)) - 1;
    utilityFirst = entry(kUtilityGroup);
}

// When case is ignored the needle is put in capitals here, and contains puts each name in
// capitals, so both sides match. With an empty needle the scan is skipped and every station flag
// stays 0.
NameTest::NameTest(const ScheduleDatabase& db, const QString& name, bool ignoreCase)
    : db_(db), ignoreCase_(ignoreCase) {
    needle_ = (ignoreCase ? UpperText(name) : name).toLatin1();
    byStation_.assign(static_cast<size_t>(db.StationCount) + 1, 0);
    if (needle_.isEmpty()) return;
    for (int s = 1; s <= db.StationCount; ++s)
        byStation_[s] = contains(db.stations.names[s].data(), kStationNameLength) ? 1 : 0;
    // Records whether a name of 25 blanks holds the needle.
    const QByteArray blanks(kStationNameLength, ' ');
    blankMatches_ = contains(blanks.constData(), kStationNameLength);
}

// Used for "*": every station flag and the blank-name flag are set, so every record passes.
NameTest NameTest::matchAll(const ScheduleDatabase& db) {
    NameTest test(db);
    test.byStation_.assign(static_cast<size_t>(db.StationCount) + 1, 1);
    test.blankMatches_ = true;
    return test;
}

// Copies at most 25 bytes into the stack buffer, so a longer length cannot overrun it. Only ASCII
// a-z is put in capitals.
bool NameTest::contains(const char* name, int length) const {
    char buffer[kStationNameLength];
    const int n = std::min(length, kStationNameLength);
    for (int i = 0; i < n; ++i) {
        const char c = name[i];
        buffer[i] = (ignoreCase_ && c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return QByteArrayView(buffer, n).indexOf(QByteArrayView(needle_)) >= 0;
}

// Compares the name bytes, not the station numbers. Two stations with the same name count as one,
// and records outside the tables compare as blanks.
bool SameName(const ScheduleDatabase& db, int a, int b) {
    return StationNameOf(db, a) == StationNameOf(db, b);
}

QString TrimmedName(const ScheduleDatabase& db, int r) {
    return TrimText(StationName(db, r));
}

// A needle longer than 25 characters could never occur in a 25-byte name, so it is cut to that
// length.
QString SearchName(const QString& text) {
    return text.left(kStationNameLength);
}

}  // namespace search_detail

using namespace search_detail;

namespace {

const QString kTab = QStringLiteral("\t");

// The panel list: on the tuned frequency now, then 24-hour and utility records on it.
void SearchPanel(const SearchContext& c, PanelRows& rows, const QString& text,
                 SearchTarget& target) {
    // The first pass takes the current hour block, filtered by day and time. The second runs from
    // the 24-hour entry to the end of the table, so it covers both the 24-hour and the utility
    // records with no time test. Both passes stop once the rows are full.
    const FrequencyTest onFrequency(TrimText(text).toDouble());
    const auto add = [&](int r) {
        rows.append({r, c.marked(r)});
        if (target.list) target.list->append(StationRowText(c.db, r));
    };
    for (int r = c.blockFirst; r <= c.blockLast && !rows.full(); ++r)
        if (onFrequency(c.db, r) && c.dayTest(r) && c.timeTest(r)) add(r);
    for (int r = c.allDayFirst; r <= c.db.RecordCount && !rows.full(); ++r)
        if (onFrequency(c.db, r)) add(r);
}

// Everybody on one frequency, at any time.
void SearchWhoElse(const SearchContext& c, WhoRows& rows, const QString& text,
                   SearchTarget& target) {
    // Walks the whole table in record order. The grid grows by one row per hit, and each row's two
    // cells are fixed slices of the row text: characters 0 to 16, then 28 characters from 18.
    const FrequencyTest onFrequency(TrimText(text).toDouble());
    for (int r = 1; r <= c.db.RecordCount && !rows.full(); ++r) {
        if (!onFrequency(c.db, r)) continue;
        rows.append({r, c.marked(r)});
        if (!target.grid) continue;
        const QString row = StationRowText(c.db, r);
        target.grid->resize(rows.count);
        (*target.grid)[rows.count - 1] = QStringList{row.mid(0, 17), row.mid(18, 28)};
    }
}

// A station's frequencies on the air now, then its 24-hour and utility frequencies.
void SearchFindCurrent(const SearchContext& c, FindRows& rows, const QString& text,
                       SearchTarget& target) {
    // Unlike the other name searches, this one compares case exactly, and the text is trimmed
    // first.
    const NameTest named(c.db, SearchName(TrimText(text)), false);
    const auto add = [&](int r) {
        rows.append({r, c.marked(r)});
        if (target.list) target.list->append(FrequencyRowText(c.db, r));
    };
    for (int r = c.blockFirst; r <= c.blockLast && !rows.full(); ++r)
        if (named(r) && c.dayTest(r) && c.timeTest(r)) add(r);
    for (int r = c.allDayFirst; r <= c.db.RecordCount && !rows.full(); ++r)
        if (named(r)) add(r);
}

// The names on the air now, for the DX programs window.
void SearchDxPrograms(const SearchContext& c, DxNames& names) {
    // A name is added only when station or days differ from the record just before it, whether or
    // not that one was added. So only neighbouring duplicates collapse, and a station on several
    // frequencies is named once per run.
    int previousStation = 0;
    int previousDays = 0;
    for (int r = c.blockFirst; r <= c.blockLast && !names.full(); ++r) {
        const int station = c.db.records.station[r];
        const int days = c.db.records.days[r];
        if ((station != previousStation || days != previousDays) && c.dayTest(r) && c.timeTest(r))
            names.append(TrimmedName(c.db, r));
        previousStation = station;
        previousDays = days;
    }
    // The 24-hour and utility pass has no day or time test and compares stations only.
    previousStation = 0;
    for (int r = c.allDayFirst; r <= c.db.RecordCount && !names.full(); ++r) {
        const int station = c.db.records.station[r];
        if (station != previousStation) names.append(TrimmedName(c.db, r));
        previousStation = station;
    }
}

// Fills one station-list window: time headers and the station names under them.
class StationListFill {
public:
    StationListFill(const SearchContext& c, WhatRows& rows, SearchTarget& target)
        : c_(c), rows_(rows), list_(target.list) {}

    // Adds record r (a header first when its time differs from the last header); false once
    // the list is full.
    bool add(int r) {
        // n is the 1-based slot for the next row. A header takes a slot as record 0. If the header
        // fits but the name does not, the list ends on that header and add returns false.
        int n = rows_.count + 1;
        const QString time = RecordTimeText(c_.db, r, false);
        if (n <= WhatRows::capacity() && time != lastHeader_) {
            lastHeader_ = time;
            appendLine(StationListHeader(c_.db, r));
            rows_.at(n) = {0, 1};
            rows_.count = n;
            ++n;
        }
        if (n > WhatRows::capacity()) return false;
        appendLine(TrimmedName(c_.db, r));
        rows_.at(n) = {r, markedToday(r) ? 1 : 0};
        rows_.count = n;
        return true;
    }

private:
    void appendLine(const QString& line) {
        if (list_) list_->append(line);
    }
    // True when a record of the run starting at r (same name, start and end) is on the air
    // today and marked.
    bool markedToday(int r) const {
        const auto& t = c_.db.records;
        for (int i = r; i <= c_.db.RecordCount; ++i) {
            if (i > r &&
                (t.start[i] != t.start[r] || t.end[i] != t.end[r] || !SameName(c_.db, i, r)))
                break;
            if (c_.dayTest(i) && c_.marked(i)) return true;
        }
        return false;
    }

    const SearchContext& c_;
    WhatRows& rows_;
    QStringList* list_;
    QString lastHeader_;
};

bool IsBroadcastOrCbCode(const QString& code) {
    // The codes are four characters wide with blank padding, to match what UtilityCode returns.
    return code == QLatin1String("BCB ") || code == QLatin1String("CB  ");
}

// Mode 2 lists the current hour block, then the 24-hour block (it ends before the utility entry).
// Modes 0 and -1 list the utility block, split by code. As soon as add reports a full list, the
// whole search stops.
void SearchStationList(const SearchContext& c, WhatRows& rows, int mode, SearchTarget& target) {
    StationListFill fill(c, rows, target);
    const auto& t = c.db.records;
    if (mode == kSearchStationList) {
        int previous = 0;  // no record yet: name empty, start and end 0
        for (int r = c.blockFirst; r <= c.blockLast; ++r) {
            // Before the first record the name is empty, which no 25-character name equals.
            const bool differs = previous == 0 || t.start[r] != t.start[previous] ||
                                 t.end[r] != t.end[previous] || !SameName(c.db, r, previous);
            // previous moves on even for records that fail the day or time test, so each record is
            // compared with its neighbour in the table.
            if (differs && c.dayTest(r) && c.timeTest(r) && !fill.add(r)) return;
            previous = r;
        }
    }
    const int first = mode == kSearchStationList ? c.allDayFirst : c.utilityFirst;
    const int last = mode == kSearchStationList ? c.allDayLast : c.db.RecordCount;
    int previous = 0;  // the name before the pass is empty
    for (int r = first; r <= last; ++r) {
        // Only the first record of each run of equal names is looked at; a start or end that
        // differs within the run does not make a new row.
        const bool newName = previous == 0 || !SameName(c.db, r, previous);
        previous = r;
        if (!newName) continue;
        bool wanted = true;
        if (mode != kSearchStationList) {
            const bool broadcast = IsBroadcastOrCbCode(UtilityCode(c.db, r));
            // BCB and CB codes go to mode -1, and every other code goes to mode 0.
            wanted = (mode == kSearchBroadcastAndCb) == broadcast;
        }
        if (wanted && !fill.add(r)) return;
    }
}

// Only mode 2 depends on the window; Swbc keeps it as mode 2.
int StationListMode(int mode, StationListWindow window) {
    if (mode != kSearchStationList) return mode;
    switch (window) {
        case StationListWindow::Utility:
            return kSearchUtility;
        case StationListWindow::BroadcastAndCb:
            return kSearchBroadcastAndCb;
        case StationListWindow::Swbc:
            break;
    }
    return kSearchStationList;
}

// Any mode other than 0 and -1 maps to the Swbc table, which the mode 2 search fills.
StationListWindow WindowOfMode(int mode) {
    if (mode == kSearchUtility) return StationListWindow::Utility;
    if (mode == kSearchBroadcastAndCb) return StationListWindow::BroadcastAndCb;
    return StationListWindow::Swbc;
}

}  // namespace

SearchTime SearchTimeNow(Clock& clock, double utcOffsetHours) {
    // The schedule is in UTC on a 24-hour clock, whatever the display format of local time.
    const ShiftedTime shifted = ShiftedNow(clock, utcOffsetHours, 2);
    // The shifted time text is read as an integer to give hhmm.
    return {shifted.timeText.toInt(), shifted.dayOfWeek};
}

QString SearchFrequencyText(double kHz) {
    // Tenths of a kHz rounded from the exact value of kHz (halves up), without going through
    // a general number formatter: the long searches write thousands of these.
    if (!(kHz >= 0.0 && kHz < 1.0e9)) return FixedText(kHz, 7, 1);
    long long tenths = std::llround(kHz * 10.0);
    // kHz * 10 was rounded once; fma gives the sign of the exact distance to the half points.
    if (std::fma(kHz, 10.0, -(static_cast<double>(tenths) - 0.5)) < 0.0)
        --tenths;
    else if (std::fma(kHz, 10.0, -(static_cast<double>(tenths) + 0.5)) >= 0.0)
        ++tenths;
    // Below 1e9 the whole part has at most 10 digits, so 24 bytes is enough.
    char digits[24];
    int n = 0;
    // Digits are built least significant first. The do-while writes at least one whole digit, so
    // 0.4 gives "0.4".
    digits[n++] = static_cast<char>('0' + tenths % 10);
    digits[n++] = '.';
    long long whole = tenths / 10;
    do {
        digits[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    // The text is padded to 7 characters and filled from the right. A longer number widens the
    // text instead of being cut.
    QString text(std::max(n, 7), QLatin1Char(' '));
    QChar* out = text.data() + text.size();
    for (int i = 0; i < n; ++i) *--out = QLatin1Char(digits[i]);
    return text;
}

QString StationRowText(const ScheduleDatabase& db, int record) {
    const auto& target = db.records.target[record];
    return RecordTimeText(db, record, true) + kTab + DayLetters(db.records.days[record]) + kTab +
           StationName(db, record) + kTab + QString::fromLatin1(target.data(), 2);
}

QString FrequencyRowText(const ScheduleDatabase& db, int record) {
    const auto& target = db.records.target[record];
    return RecordTimeText(db, record, true) + kTab + DayLetters(db.records.days[record]) + kTab +
           SearchFrequencyText(db.records.frequency[record]) + kTab +
           QString::fromLatin1(target.data(), 2);
}

QString StationListHeader(const ScheduleDatabase& db, int record) {
    // The 24-hour header is fixed, a utility header shows its four code characters, and a timed
    // header shows the dashed time.
    if (IsAllDayRecord(db, record)) return QStringLiteral("=========[24hr]==========");
    if (IsUtilityRecord(db, record))
        return QStringLiteral("=========[") + UtilityCode(db, record) +
               QStringLiteral("]==========");
    return QStringLiteral("=======[") + RecordTimeText(db, record, true) +
           QStringLiteral("]=======");
}

void SearchDatabase(const ScheduleDatabase& db, SearchResults& results, int mode,
                    const QString& text, const SearchTime& now, SearchTarget& target) {
    // An empty database leaves every result table as it was.
    if (db.RecordCount <= 0) return;
    // The mode is mapped first, so the window decides which WhatRows table is cleared and filled.
    mode = StationListMode(mode, target.window);
    const SearchContext context(db, now);
    switch (mode) {
        case kSearchBroadcastAndCb:
        case kSearchUtility:
        case kSearchStationList: {
            WhatRows& rows = results.whatOf(WindowOfMode(mode));
            rows.clear();
            SearchStationList(context, rows, mode, target);
            break;
        }
        case kSearchFindCurrent:
            results.find.clear();
            SearchFindCurrent(context, results.find, text, target);
            break;
        case kSearchPanel:
            results.panel.clear();
            SearchPanel(context, results.panel, text, target);
            break;
        case kSearchFullSchedule:
            results.when.clear();
            SearchFullSchedule(db, results.when, text, target);
            break;
        // Printing has no result table; it writes only to target.print.
        case kSearchPrint:
            SearchPrint(db, text, target);
            break;
        case kSearchWhoElse:
            results.who.clear();
            SearchWhoElse(context, results.who, text, target);
            break;
        case kSearchDxPrograms:
            results.dx.clear();
            SearchDxPrograms(context, results.dx);
            break;
        case kSearchFrequencyUsage:
            // This mode fills the same table as mode 1, so each of the two replaces the other's
            // rows.
            results.find.clear();
            SearchFrequencyUsage(db, results.find, text, target);
            break;
        default:
            break;
    }
}

}  // namespace orvane
