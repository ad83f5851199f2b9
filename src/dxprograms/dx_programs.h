#pragma once

#include "platform/file_replace.h"
#include "platform/result.h"
#include "schedule/search_results.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvane {

class Clock;

inline constexpr char kDxFileName[] = "DXSHOWS.TXT";
// The working file the rewrite goes through before it is renamed over DXSHOWS.TXT.
inline constexpr char kDxWorkFileName[] = "TEMP.DX";
inline constexpr int kMaxDxRows = 150;
inline constexpr int kDxProgrammeLength = 18;
inline constexpr int kDxStationLength = 25;
inline constexpr int kDxNotesLength = 50;

// The times a DX list is built for, all on the 24-hour UTC clock.
struct DxTimes {
    int startDay = 1;   // day of week (1 = Sunday) of the hour before now
    int startHour = 0;  // that hour, 0..23
    int today = 1;      // day of week now
    int now = 0;        // HHMM now
    QString nowText;    // the time shown in the caption (12-hour when LOCAL is 1)
};

// The times of the clock shifted by the UT offset; LOCAL changes only the shown time.
DxTimes DxTimesNow(Clock& clock, double utcOffsetHours, int localSetting);

// One row of the list: a day header or a programme.
struct DxRow {
    QString text;  // header text, or time TAB programme TAB station [TAB notes]
    bool header = false;
    bool marked = false;  // headers always; programmes: column 5 is "*"
    bool onAir = false;   // the station is on the air now (one of the DX names)
    int line = 0;         // the file line the row shows; 0 for headers
    quint8 days = 0;      // the days the programme airs (bit 0 Sunday); 0 for headers
};

// The list of the next 24 hours: two passes, the start day from the start hour on, then the
// next day before the start hour, each under a day header; at most 150 rows.
struct DxList {
    std::vector<DxRow> rows;
    int remembered = -1;  // 0-based index of the first programme at or after now; -1 none
    bool built = false;
};

// The window caption: "Today's SWBC Programs - [as of " + time + day letter + "]".
QString DxCaption(const DxTimes& times);
// "[Sun]" and 75 equals signs.
QString DxHeaderText(int dayOfWeek);
// The row text of a file line (time, programme, station and, when the line has them, notes).
QString DxRowText(const QString& line);
// True when the programme of the line airs on the day (its letter in columns 6-12).
bool DxAirsOn(const QString& line, int dayOfWeek);

// Builds the list from the text of DXSHOWS.TXT (Latin-1) and the names on the air now.
DxList BuildDxList(const QByteArray& file, const DxNames& names, const DxTimes& times);

// The edit record shared with the programme dialog.
struct DxEditRecord {
    QString time;       // 4 characters, blank-filled
    QString programme;  // 18
    QString station;    // 25
    QString notes;      // at most 50
    bool heard = true;
};

// The record of a programme row (each field trimmed), for Modify and Delete.
DxEditRecord DxRecordOfRow(const DxRow& row);

// What the dialog's OK checks and how it fills the record: the first error box text, or empty
// when the entry is good (record then set). Notes lines are joined without a separator, then
// trimmed, then cut to 50 characters.
QString CheckDxEntry(const QString& time, const QString& programme, const QString& station,
                     const QStringList& noteLines, bool heard, DxEditRecord& record);

// The file line of a record, keeping columns 5-13 (mark, weekdays, separator) of the line it
// is written next to; column 5 then becomes "*" when heard. A CR or LF becomes a blank.
QString DxLineOf(const DxEditRecord& record, const QString& neighbour);

enum class DxEdit { Mark, Modify, InsertBefore, InsertAfter, Delete };

// DXSHOWS.TXT of a directory and the list built from it; every change is written to the file
// at once (through TEMP.DX renamed over it) and then applied to the list, keeping every row's
// line number right.
class DxPrograms {
public:
    explicit DxPrograms(QString dir = QStringLiteral(".")) : dir_(std::move(dir)) {}
    DxPrograms(const DxPrograms&) = delete;
    DxPrograms& operator=(const DxPrograms&) = delete;

    // The file-system steps the rewrites use (tests make them fail).
    void setFileOps(FileOps& ops) { ops_ = &ops; }

    // Reads the file and builds the list. A file that cannot be read leaves the list empty and
    // fails with the error box text as the reason.
    Result build(const DxNames& names, const DxTimes& times);
    const DxList& list() const { return list_; }
    // The database was reloaded: the list counts as not built until it is built again.
    void invalidate() { list_.built = false; }
    // Whether the edit commands apply to a row (a programme row of a built list).
    bool editable(int row) const;
    // True when the last build found no DXSHOWS.TXT at all: Insert may then start the file.
    bool fileMissing() const { return fileMissing_; }
    // Starts DXSHOWS.TXT with the one programme of the record, airing every day. Refused, with
    // the error box text as its reason, when the file exists by now; nothing existing is
    // replaced. The list must be built again to show the programme.
    Result startFile(const DxEditRecord& record);

    // Switches the heard mark of a programme row. A failure's reason is the error box text;
    // a row the edits do not apply to fails with no reason (there is nothing to tell).
    Result mark(int row);
    // Modify, insert before or after, or delete the programme of a row. The row that is
    // current afterwards is returned in current (the new row after an insert). Fails as mark.
    Result edit(int row, DxEdit edit, const DxEditRecord& record, int& current);

    QString filePath() const;

private:
    // Rewrites line n: write is called with line n and returns what goes in its place.
    Result rewrite(int n, const QString& expectedRow,
                   const std::function<QByteArray(const QByteArray&)>& write);
    // A failure concerning the file, with the error box text as its reason.
    Result failure(const QString& boxText) const;

    QString dir_;
    DxList list_;
    bool fileMissing_ = false;
    FileOps realOps_;
    FileOps* ops_ = &realOps_;
};

}  // namespace orvane
