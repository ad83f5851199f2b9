#pragma once

#include "database/record_editing.h"
#include "shell/command_bus.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace orvane {

class Dialogs;
class ProgressSink;
struct PanelState;

// The record dialog: shows a record for modifying, inserting beside it or deleting it, and
// checks the typed fields on OK (error boxes keep it open).
class TDBQuery final : public QDialog {
    Q_OBJECT
public:
    TDBQuery(Dialogs& dialogs, QWidget* parent = nullptr);
    void Setup(const RecordDialogSetup& setup, EditType type);
    RecordFields typed() const;
    // The checked fields after OK.
    const RecordFields& result() const { return result_; }
    // OK: checks the fields; closes with Accepted only when they pass.
    void OKBtnClick();

signals:
    void helpRequested(int context);

public:
    QLineEdit* TimeStartEdit;
    QLineEdit* TimeStopEdit;
    QLineEdit* DaysEdit;
    QLineEdit* StationEdit;
    QLineEdit* FreqEdit;
    QLineEdit* TargetEdit;
    QCheckBox* HeardBox;

private:
    Dialogs& dialogs_;
    EditType type_ = EditType::Modify;
    RecordFields result_;
};

// The editing commands of the query windows: each asks the record dialog, changes the tables,
// sets DatabaseChanged and asks the main window to bring every window in step (2007).
class RecordEditor {
public:
    RecordEditor(ScheduleDatabase& db, const PanelState& panel, Dialogs& dialogs,
                 ProgressSink& progress, CommandBus& bus);

    void Mark(int record, bool rowMarked, SyncType syncType);
    void Modify(int record, SyncType syncType);
    // warnWhenFull: the full schedule shows the warning; the find window stops silently.
    void InsertFrequency(int record, bool below, SyncType syncType, bool warnWhenFull);
    void Delete(int record, SyncType syncType);
    void Rename(int record, SyncType syncType);
    void InsertUtility(int record, bool below, EditType type, SyncType syncType);

    // Shows the record dialog; the checked fields, or none on Cancel. Tests replace it.
    std::function<std::optional<RecordFields>(const RecordDialogSetup&, EditType)> dialog;
    // The dialog's Help button.
    std::function<void(int context)> showHelp;
    // Puts the receiver back on the listener's tuning (a band sweep ends) before an insert
    // takes the tuned frequency.
    std::function<void()> backToListener;

private:
    std::optional<RecordFields> ask(int record, EditType type);

    ScheduleDatabase& db_;
    const PanelState& panel_;
    Dialogs& dialogs_;
    ProgressSink& progress_;
    CommandBus& bus_;
};

}  // namespace orvane
