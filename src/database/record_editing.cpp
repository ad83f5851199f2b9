/*
 * Holds the logic behind the record dialog and the edits it makes to the ScheduleDatabase's
 * parallel record arrays, which run from 1 to RecordCount. SetupRecordDialog decides what the
 * dialog shows and which fields are open from the EditType's number, and CheckRecordDialog
 * validates and pads what was typed. The Mark, Modify, Rename, Insert and Delete functions write
 * the result into the tables: the inserts open a gap by shifting records up, the delete closes one
 * by shifting down, and both then call Reindex. Every function that changes a record or name sets
 * DatabaseChanged.
 */
#include "database/record_editing.h"

#include "common/text.h"
#include "common/time_text.h"
#include "database/database_commands.h"
#include "receiver/panel_state.h"
#include "schedule/progress.h"

#include <cmath>

namespace orvane {

namespace {

QString Padded(const QString& text, int width) {
    // The result is exactly width characters: " AB " at width 4 gives "AB  ", and "ABCDEF" gives
    // "ABCD".
    return TrimText(text).left(width).leftJustified(width, QLatin1Char(' '));
}

QString TenthsText(double kHz) {
    return FixedText(kHz, 7, 1);
}

// Writes only frequency, target and heard flag; times, days and station stay as they are, which is
// how an insert keeps the copy made by OpenGap.
void SetFields(ScheduleDatabase& db, int r, const RecordFields& fields) {
    auto& t = db.records;
    t.frequency[r] = std::round(TrimText(fields.frequency).toDouble() * 10.0) / 10.0;
    // Padding to 2 guarantees both bytes exist: "A" is stored as 'A' and a space.
    const QByteArray target = Padded(fields.target, 2).toLatin1();
    t.target[r] = {target[0], target[1]};
    t.heard[r] = fields.heard ? 'T' : 'F';
}

// Moves records r..RecordCount one place up (from the last down), making room at r.
void OpenGap(ScheduleDatabase& db, int r, ProgressSink& progress) {
    // Needs array room at RecordCount + 1. Copying from the top down moves each record before it
    // is overwritten, so afterwards r and r + 1 both hold the old record r.
    auto& t = db.records;
    ProgressSteps steps(progress, db.RecordCount - r + 1);
    for (int i = db.RecordCount; i >= r; --i) {
        t.start[i + 1] = t.start[i];
        t.end[i + 1] = t.end[i];
        t.days[i + 1] = t.days[i];
        t.station[i + 1] = t.station[i];
        t.frequency[i + 1] = t.frequency[i];
        t.target[i + 1] = t.target[i];
        t.heard[i + 1] = t.heard[i];
        // Advances from 1 up to RecordCount - r + 1, the step total set above.
        steps.advance(db.RecordCount - i + 1);
    }
    ++db.RecordCount;
}

}  // namespace

RecordDialogSetup SetupRecordDialog(const ScheduleDatabase& db, int r, EditType type,
                                    const PanelState& panel) {
    RecordDialogSetup s;
    // The numeric type is compared below against the enum's values 1 to 6.
    const int t = static_cast<int>(type);
    const QString time = RecordTimeText(db, r, false);
    // The time text holds the start in its first four characters and the stop in the next four.
    s.fields.start = time.left(4);
    // A new utility starts with an empty stop, the field the user types its code into.
    s.fields.stop = type == EditType::InsertNewUtility ? QString() : time.mid(4, 4);
    s.fields.days = DayLetters(db.records.days[r]);
    // Types up to 4 (Modify, InsertFrequency, Delete, Rename) show the record's station; the
    // utility inserts start blank.
    s.fields.station = t <= 4 ? TrimText(StationName(db, r)) : QString();
    const bool inserting = type == EditType::InsertFrequency || t == 5 || t == 6;
    // With the receiver on, an insert takes the tuned frequency to a tenth (9580.04 shows as
    // 9580.0), no target and heard set; otherwise the record's own values show.
    if (inserting && panel.PowerOn) {
        s.fields.frequency = TenthsText(std::round(panel.Frequency * 10.0) / 10.0);
        s.fields.target.clear();
        s.fields.heard = true;
    } else {
        s.fields.frequency = TenthsText(db.records.frequency[r]);
        const QString target = QString::fromLatin1(db.records.target[r].data(), 2);
        // A blank stored target shows as an empty field rather than two spaces.
        s.fields.target = TrimText(target).isEmpty() ? QString() : target;
        s.fields.heard = db.records.heard[r] == 'T';
    }
    // Rename shares the Modify caption and help context.
    if (t == 1 || t == 4) {
        s.caption = QStringLiteral("Modify Database Record");
        s.helpContext = 220;
    } else if (t == 3) {
        s.caption = QStringLiteral("Delete Database Record");
        s.helpContext = 240;
    } else {
        s.caption = QStringLiteral("Insert Database Record");
        s.helpContext = 230;
    }
    // Stop is open only for a new utility, station for Rename and the utility inserts, and
    // frequency for every type but Delete and Rename.
    s.stopEditable = t == 6;
    s.stationEditable = t >= 4;
    s.frequencyEditable = t != 3 && t != 4;
    switch (type) {
        case EditType::Modify:
        case EditType::InsertFrequency:
            s.focus = RecordFocus::Frequency;
            break;
        case EditType::Delete:
            s.focus = RecordFocus::Ok;
            break;
        case EditType::Rename:
        case EditType::InsertUtility:
            s.focus = RecordFocus::Station;
            break;
        case EditType::InsertNewUtility:
            s.focus = RecordFocus::Stop;
            break;
    }
    return s;
}

RecordCheck CheckRecordDialog(const RecordFields& typed, EditType type) {
    RecordCheck check;
    RecordFields& out = check.result;
    out = typed;
    // Padding comes before any check, so even a failed check holds stored-width texts.
    out.stop = Padded(typed.stop, 4);
    out.station = Padded(typed.station, kStationNameLength);
    out.target = Padded(typed.target, 2);
    // Delete and Rename only show the record's frequency: it is kept as it is, unchecked, so
    // that a record outside the dialog's range can still be deleted or renamed.
    if (type != EditType::Delete && type != EditType::Rename) {
        bool ok = false;
        const double kHz = TrimText(typed.frequency).toDouble(&ok);
        // The range is inclusive: "100" and "30000" pass, "99.9" and "abc" fail, and an empty
        // field gets its own first line.
        if (!ok || kHz < 100.0 || kHz > 30000.0) {
            const QString shown = TrimText(typed.frequency);
            check.error =
                (shown.isEmpty() ? QStringLiteral("No frequency entered.\r\r")
                                 : shown + QStringLiteral(" is an illegal frequency.\r\r")) +
                QStringLiteral("Frequencies entered must be between 100 and 30000.");
            return check;
        }
        // Stored as seven characters to a tenth: "9580.46" becomes 9580.5.
        out.frequency = TenthsText(std::round(kHz * 10.0) / 10.0);
    }
    const int t = static_cast<int>(type);
    // Rename and the utility inserts need a stop and a station that are not blank after trimming,
    // so spaces alone fail; a frequency error is reported before either.
    if (t >= 4) {
        if (TrimText(typed.stop).isEmpty()) {
            check.error = QStringLiteral("Illegal end time entered.");
            return check;
        }
        if (TrimText(typed.station).isEmpty()) {
            check.error = QStringLiteral("Illegal station name entered.");
            return check;
        }
    }
    return check;
}

QString InsertFrequencyFullText() {
    return QStringLiteral("Warning:  Database limits are full.  Frequency was not added.");
}

QString InsertUtilityFullText() {
    return QStringLiteral("Warning:  Database limits are full.  Frequency can not be added.");
}

void MarkRecord(ScheduleDatabase& db, int r, bool rowMarked) {
    if (r < 1 || r > db.RecordCount) return;
    // The flag is the opposite of the row's shown mark.
    db.records.heard[r] = rowMarked ? 'F' : 'T';
    db.DatabaseChanged = true;
}

void ModifyRecord(ScheduleDatabase& db, int r, const RecordFields& fields) {
    if (r < 1 || r > db.RecordCount) return;
    SetFields(db, r, fields);
    db.DatabaseChanged = true;
}

void RenameStation(ScheduleDatabase& db, int r, const QString& name) {
    if (r < 1 || r > db.RecordCount) return;
    // The name changes in the station table entry the record points to, so each record with that
    // number shows it; an out-of-range number changes nothing and leaves DatabaseChanged as it
    // was.
    const int station = db.records.station[r];
    if (station < 1 || station > db.StationCount) return;
    SetStationName(db, station, name);
    db.DatabaseChanged = true;
}

bool InsertFrequency(ScheduleDatabase& db, int r, bool below, const RecordFields& fields,
                     ProgressSink& progress) {
    // All checks come before any change, so a false return leaves the tables untouched.
    if (db.RecordCount >= kMaxRecords || r < 1 || r > db.RecordCount) return false;
    {
        ProgressScope window(progress, QStringLiteral("Inserting Record"));
        progress.message(QStringLiteral("Inserting..."));
        OpenGap(db, r, progress);
    }
    // After OpenGap both r and r + 1 hold the old record: above writes at r, pushing the original
    // down to r + 1; below writes at r + 1.
    SetFields(db, below ? r + 1 : r, fields);
    Reindex(db, progress);
    db.DatabaseChanged = true;
    return true;
}

bool InsertUtility(ScheduleDatabase& db, int r, bool below, const RecordFields& fields,
                   ProgressSink& progress) {
    if (db.RecordCount >= kMaxRecords || db.StationCount >= kMaxStations) return false;
    if (r < 1 || r > db.RecordCount) return false;
    const QString name = Padded(fields.station, kStationNameLength);
    int station = 0;
    // An existing station of the same padded name is reused; with duplicates the last one wins.
    for (int s = 1; s <= db.StationCount; ++s)
        if (StationNameText(db, s) == name) station = s;
    if (station == 0) {
        // A new name takes the next station number.
        station = ++db.StationCount;
        SetStationName(db, station, name);
    }
    {
        ProgressScope window(progress, QStringLiteral("Inserting Record"));
        progress.message(QStringLiteral("Inserting..."));
        OpenGap(db, r, progress);
    }
    const int n = below ? r + 1 : r;
    // Days come from the original record, which sits at r when inserting below and at r + 1 when
    // inserting above.
    const quint8 days = db.records.days[below ? r : r + 1];
    // The padded stop text is packed into the start and end fields as the utility code.
    PackUtilityCode(Padded(fields.stop, 4), db.records.start[n], db.records.end[n]);
    db.records.days[n] = days;
    db.records.station[n] = static_cast<qint16>(station);
    SetFields(db, n, fields);
    Reindex(db, progress);
    db.DatabaseChanged = true;
    return true;
}

void DeleteRecord(ScheduleDatabase& db, int r, ProgressSink& progress) {
    if (r < 1 || r > db.RecordCount) return;
    {
        ProgressScope window(progress, QStringLiteral("Deleting Record"));
        progress.message(QStringLiteral("Deleting..."));
        auto& t = db.records;
        ProgressSteps steps(progress, db.RecordCount - r);
        // Each record from r + 1 moves down one place; the old last slot is left outside the
        // count.
        for (int i = r; i < db.RecordCount; ++i) {
            t.start[i] = t.start[i + 1];
            t.end[i] = t.end[i + 1];
            t.days[i] = t.days[i + 1];
            t.station[i] = t.station[i + 1];
            t.frequency[i] = t.frequency[i + 1];
            t.target[i] = t.target[i + 1];
            t.heard[i] = t.heard[i + 1];
            steps.advance(i - r + 1);
        }
        --db.RecordCount;
    }
    Reindex(db, progress);
    db.DatabaseChanged = true;
}

// For example, with records 5, 6 and 7 sharing station and end and record 8 differing, RunEnd(5)
// is 7; it never passes RecordCount.
int RunEnd(const ScheduleDatabase& db, int r) {
    const auto& t = db.records;
    while (r < db.RecordCount && t.station[r + 1] == t.station[r] && t.end[r + 1] == t.end[r]) ++r;
    return r;
}

EditType StationListInsertType(const QStringList& rows, int selected, bool below,
                               bool utilityList) {
    // A selection outside the list gives InsertUtility.
    if (selected < 0 || selected >= rows.size()) return EditType::InsertUtility;
    const bool header = rows.at(selected).startsWith(QLatin1Char('='));
    // Header rows start with '='. With rows "=A", "x", "=B" in the Utility list: above row 0 gives
    // InsertNewUtility, below row 1 (followed by a header) gives InsertNewUtility, and below row 0
    // gives InsertUtility.
    if (!below && header) return EditType::InsertNewUtility;
    if (below && utilityList && !header) {
        const bool last = selected == rows.size() - 1;
        if (last || rows.at(selected + 1).startsWith(QLatin1Char('=')))
            return EditType::InsertNewUtility;
    }
    return EditType::InsertUtility;
}

}  // namespace orvane
