#pragma once

#include "schedule/schedule_tables.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

class ProgressSink;
struct PanelState;

// The kinds of record edit the record dialog serves.
enum class EditType : int {
    Modify = 1,           // frequency, target and heard flag of a record
    InsertFrequency = 2,  // a frequency into the transmission of a record
    Delete = 3,
    Rename = 4,            // the station of a record
    InsertUtility = 5,     // a utility record with the code of an existing one
    InsertNewUtility = 6,  // a utility record with a new code
};

// The fields of the record dialog as texts.
struct RecordFields {
    QString start;
    QString stop;
    QString days;
    QString station;
    QString frequency;
    QString target;
    bool heard = false;
};

enum class RecordFocus { Frequency, Ok, Station, Stop };

// What the record dialog shows for a record and an edit type.
struct RecordDialogSetup {
    QString caption;
    int helpContext = 0;
    RecordFields fields;
    bool stopEditable = false;
    bool stationEditable = false;
    bool frequencyEditable = false;
    RecordFocus focus = RecordFocus::Frequency;
};
RecordDialogSetup SetupRecordDialog(const ScheduleDatabase& db, int record, EditType type,
                                    const PanelState& panel);

// The result of OK: the stored fields (stop, station and target padded, the frequency rounded
// to 0.1 kHz in 7 characters), or the error box text that keeps the dialog open.
struct RecordCheck {
    std::optional<QString> error;
    RecordFields result;
};
RecordCheck CheckRecordDialog(const RecordFields& typed, EditType type);

// The warnings of a full database.
QString InsertFrequencyFullText();
QString InsertUtilityFullText();

// Mark/Unmark: heard flag "F" when the row shows it marked, else "T"; sets DatabaseChanged.
void MarkRecord(ScheduleDatabase& db, int record, bool rowMarked);
// Modify: frequency, target and heard flag from the dialog.
void ModifyRecord(ScheduleDatabase& db, int record, const RecordFields& fields);
// Rename: the station of the record takes the new name, in every record that refers to it.
void RenameStation(ScheduleDatabase& db, int record, const QString& name);
// Inserts a copy of record r at r (above) or r + 1 (below) with the dialog's frequency, target
// and heard flag, then reindexes. False, with nothing changed, when the database is full.
bool InsertFrequency(ScheduleDatabase& db, int record, bool below, const RecordFields& fields,
                     ProgressSink& progress);
// Inserts a utility record beside r with r's days and the dialog's code (the stop text),
// station (added to the station table when new), frequency, target and heard flag. False, with
// nothing changed, when the records or the stations are full.
bool InsertUtility(ScheduleDatabase& db, int record, bool below, const RecordFields& fields,
                   ProgressSink& progress);
// Deletes record r and reindexes; station names stay.
void DeleteRecord(ScheduleDatabase& db, int record, ProgressSink& progress);

// For Insert below in a station list: the last record of the run from r in which station and
// end stay those of r.
int RunEnd(const ScheduleDatabase& db, int record);
// The edit type of a station-list insert: 6 above a header, or below a station row of the
// Utility list that is the last row or is followed by a header; else 5.
EditType StationListInsertType(const QStringList& rows, int selected, bool below, bool utilityList);

}  // namespace orvane
