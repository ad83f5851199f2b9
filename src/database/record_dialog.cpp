/*
 * Builds the record dialog and the editor commands that drive it. RecordEditor::ask rejects record
 * numbers outside 1..RecordCount, ends a band sweep through backToListener before the tuning
 * inserts, builds the dialog's contents with SetupRecordDialog and runs the replaceable dialog
 * function. TDBQuery::Setup fills and enables the fields, and OKBtnClick passes the typed texts
 * through CheckRecordDialog, keeping the dialog open on an error. The editing commands then hand
 * the checked fields to a database function and ask the CommandBus to sync the windows; a
 * cancelled dialog or a failed insert skips the sync.
 */
#include "database/record_dialog.h"

#include "platform/dialogs.h"
#include "shell/command_bus.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvane {

TDBQuery::TDBQuery(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    auto* form = new QFormLayout(this);
    // Each field gets an object name equal to its member's name, so it can be found by name, and a
    // maximum length: 4 characters for the times, 7 for the days, 25 for the station, 8 for the
    // frequency and 2 for the target.
    const auto edit = [&](const char* name, int length, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        form->addRow(label, e);
        return e;
    };
    TimeStartEdit = edit("TimeStartEdit", 4, QStringLiteral("Start"));
    TimeStopEdit = edit("TimeStopEdit", 4, QStringLiteral("Stop"));
    DaysEdit = edit("DaysEdit", 7, QStringLiteral("Days"));
    StationEdit = edit("StationEdit", 25, QStringLiteral("Station"));
    FreqEdit = edit("FreqEdit", 8, QStringLiteral("Frequency"));
    TargetEdit = edit("TargetEdit", 2, QStringLiteral("Target"));
    HeardBox = new QCheckBox(QStringLiteral("Heard"), this);
    HeardBox->setObjectName(QStringLiteral("HeardBox"));
    form->addRow(QString(), HeardBox);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    form->addRow(buttons);
    // Enter in any field presses OK and so runs the same check as a click.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes to OKBtnClick rather than to accept, so the dialog closes only after the fields pass
    // the check; Cancel rejects directly.
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &TDBQuery::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { emit helpRequested(property("helpContext").toInt()); });
}

void TDBQuery::Setup(const RecordDialogSetup& s, EditType type) {
    type_ = type;
    setWindowTitle(s.caption);
    setProperty("helpContext", s.helpContext);
    TimeStartEdit->setText(s.fields.start);
    TimeStopEdit->setText(s.fields.stop);
    DaysEdit->setText(s.fields.days);
    StationEdit->setText(s.fields.station);
    FreqEdit->setText(s.fields.frequency);
    TargetEdit->setText(s.fields.target);
    HeardBox->setChecked(s.fields.heard);
    // Start and days can never be edited here, whatever the edit type.
    TimeStartEdit->setEnabled(false);
    DaysEdit->setEnabled(false);
    TimeStopEdit->setEnabled(s.stopEditable);
    StationEdit->setEnabled(s.stationEditable);
    FreqEdit->setEnabled(s.frequencyEditable);
    // Target and heard follow the frequency flag, so for Delete and Rename all three are shown
    // locked.
    TargetEdit->setEnabled(s.frequencyEditable);
    HeardBox->setEnabled(s.frequencyEditable);
    switch (s.focus) {
        case RecordFocus::Frequency:
            FreqEdit->setFocus();
            break;
        case RecordFocus::Station:
            StationEdit->setFocus();
            break;
        case RecordFocus::Stop:
            TimeStopEdit->setFocus();
            break;
        // No field takes the focus for Ok; the default button still answers Enter.
        case RecordFocus::Ok:
            break;
    }
}

// Raw texts, neither trimmed nor padded; CheckRecordDialog does both.
RecordFields TDBQuery::typed() const {
    RecordFields f;
    f.start = TimeStartEdit->text();
    f.stop = TimeStopEdit->text();
    f.days = DaysEdit->text();
    f.station = StationEdit->text();
    f.frequency = FreqEdit->text();
    f.target = TargetEdit->text();
    f.heard = HeardBox->isChecked();
    return f;
}

// type_ from Setup decides which checks apply. On an error the box shows and the dialog stays open
// with result_ untouched, so result() gives default fields until a check passes.
void TDBQuery::OKBtnClick() {
    const RecordCheck check = CheckRecordDialog(typed(), type_);
    if (check.error) {
        dialogs_.messageBox(BoxKind::Error, *check.error);
        return;
    }
    result_ = check.result;
    accept();
}

RecordEditor::RecordEditor(ScheduleDatabase& db, const PanelState& panel, Dialogs& dialogs,
                           ProgressSink& progress, CommandBus& bus)
    : db_(db), panel_(panel), dialogs_(dialogs), progress_(progress), bus_(bus) {
    // The default dialog runs modally on the stack; Help is forwarded only when showHelp is set,
    // and anything but Accepted gives no fields.
    dialog = [this](const RecordDialogSetup& setup, EditType type) -> std::optional<RecordFields> {
        TDBQuery box(dialogs_);
        box.Setup(setup, type);
        QObject::connect(&box, &TDBQuery::helpRequested, &box, [this](int context) {
            if (showHelp) showHelp(context);
        });
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.result();
    };
}

std::optional<RecordFields> RecordEditor::ask(int record, EditType type) {
    // A record outside 1..RecordCount ends the command as if it had been cancelled, with no dialog
    // and no sync.
    if (record < 1 || record > db_.RecordCount) return std::nullopt;
    const bool fromTuning = type == EditType::InsertFrequency ||
                            type == EditType::InsertNewUtility || type == EditType::InsertUtility;
    // The sweep must end before SetupRecordDialog reads panel_, whose tuned frequency becomes the
    // insert's default.
    if (fromTuning && backToListener) backToListener();
    return dialog(SetupRecordDialog(db_, record, type, panel_), type);
}

void RecordEditor::Mark(int record, bool rowMarked, SyncType syncType) {
    if (record < 1 || record > db_.RecordCount) return;
    // No dialog: only the heard flag changes.
    MarkRecord(db_, record, rowMarked);
    bus_.SyncWindows(syncType);
}

void RecordEditor::Modify(int record, SyncType syncType) {
    const auto fields = ask(record, EditType::Modify);
    if (!fields) return;
    ModifyRecord(db_, record, *fields);
    bus_.SyncWindows(syncType);
}

void RecordEditor::InsertFrequency(int record, bool below, SyncType syncType, bool warnWhenFull) {
    // The full check comes before the dialog, so nothing is typed that could not be stored; only
    // the box depends on warnWhenFull.
    if (db_.RecordCount >= kMaxRecords) {
        if (warnWhenFull) dialogs_.messageBox(BoxKind::Information, InsertFrequencyFullText());
        return;
    }
    const auto fields = ask(record, EditType::InsertFrequency);
    if (!fields) return;
    // The qualified name calls the free database function, not this member; a false return leaves
    // the windows unsynced.
    if (!orvane::InsertFrequency(db_, record, below, *fields, progress_)) return;
    bus_.SyncWindows(syncType);
}

void RecordEditor::Delete(int record, SyncType syncType) {
    // The dialog only confirms; its fields are not used.
    if (!ask(record, EditType::Delete)) return;
    DeleteRecord(db_, record, progress_);
    bus_.SyncWindows(syncType);
}

void RecordEditor::Rename(int record, SyncType syncType) {
    const auto fields = ask(record, EditType::Rename);
    if (!fields) return;
    // Only the station text is used, already padded to the stored width by CheckRecordDialog.
    RenameStation(db_, record, fields->station);
    bus_.SyncWindows(syncType);
}

void RecordEditor::InsertUtility(int record, bool below, EditType type, SyncType syncType) {
    // A utility insert may need a new station slot as well, so a full station table also stops it,
    // and the warning always shows.
    if (db_.RecordCount >= kMaxRecords || db_.StationCount >= kMaxStations) {
        dialogs_.messageBox(BoxKind::Information, InsertUtilityFullText());
        return;
    }
    const auto fields = ask(record, type);
    if (!fields) return;
    if (!orvane::InsertUtility(db_, record, below, *fields, progress_)) return;
    bus_.SyncWindows(syncType);
}

}  // namespace orvane
