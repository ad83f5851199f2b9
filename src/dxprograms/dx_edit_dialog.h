#pragma once

#include "dxprograms/dx_programs.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace orvane {

class Dialogs;

// The dialog modes: the title word and the help context of each.
enum class DxDialogMode { Modify = 1, Insert = 2, Delete = 3 };
int DxDialogHelpContext(DxDialogMode mode);
QString DxDialogTitle(DxDialogMode mode);

// The DX programme dialog "DX Program Record": time, programme, station, notes and heard.
// OK checks the entry (an error box keeps the dialog open); Delete shows the record without
// letting it be changed.
class TDXEditDlg final : public QDialog {
    Q_OBJECT
public:
    TDXEditDlg(DxDialogMode mode, const DxEditRecord& record, const QStringList& stationNames,
               Dialogs& dialogs, std::function<void(int)> help, QWidget* parent = nullptr);

    // The record as OK filled it.
    const DxEditRecord& record() const { return record_; }
    // What OK does: checks and accepts, or shows the error box and stays open.
    void OkBtnClick();

    QLineEdit* TimeEdit;
    QLineEdit* ProgEdit;
    QComboBox* StatLst;
    QPlainTextEdit* NoteEdit;
    QCheckBox* HeardBox;

private:
    DxDialogMode mode_;
    DxEditRecord record_;
    Dialogs& dialogs_;
};

}  // namespace orvane
