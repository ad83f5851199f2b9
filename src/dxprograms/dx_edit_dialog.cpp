/*
 * Maps each dialog mode to its help context and title, and builds the DX programme record dialog
 * from a given record and a list of station names. The record is copied in at construction and
 * replaced only when OK passes CheckDxEntry, so a cancelled or refused dialog leaves record() as
 * it was given. In Delete mode every field is disabled and OK accepts without any check.
 */
#include "dxprograms/dx_edit_dialog.h"

#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

// Modify gives 512 and Insert 513; Delete leaves the switch and gets 514, which is also what any
// value outside the enum returns.
int DxDialogHelpContext(DxDialogMode mode) {
    switch (mode) {
        case DxDialogMode::Modify:
            return 512;
        case DxDialogMode::Insert:
            return 513;
        case DxDialogMode::Delete:
            break;
    }
    return 514;
}

// Any mode that is neither Modify nor Insert takes the word "Delete ", so Insert gives "Insert DX
// Program Record".
QString DxDialogTitle(DxDialogMode mode) {
    const QString word = mode == DxDialogMode::Modify   ? QStringLiteral("Modify ")
                         : mode == DxDialogMode::Insert ? QStringLiteral("Insert ")
                                                        : QStringLiteral("Delete ");
    return word + QStringLiteral("DX Program Record");
}

TDXEditDlg::TDXEditDlg(DxDialogMode mode, const DxEditRecord& record,
                       const QStringList& stationNames, Dialogs& dialogs,
                       std::function<void(int)> help, QWidget* parent)
    : QDialog(parent), mode_(mode), record_(record), dialogs_(dialogs) {
    setObjectName(QStringLiteral("DXEditDlg"));
    setWindowTitle(DxDialogTitle(mode));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(373, 157);

    // Existing values are shown trimmed, and the time field takes at most four characters.
    TimeEdit = new QLineEdit(record.time.trimmed(), this);
    TimeEdit->setMaxLength(4);
    ProgEdit = new QLineEdit(record.programme.trimmed(), this);
    ProgEdit->setMaxLength(kDxProgrammeLength);
    StatLst = new QComboBox(this);
    StatLst->setEditable(true);
    // NoInsert keeps typed text out of the list while still letting the station be any text, not
    // only one of the offered names.
    StatLst->setInsertPolicy(QComboBox::NoInsert);
    // Blank names are dropped and the rest trimmed, sorted without regard to case, and exact
    // duplicates removed, so a name found at several stations is offered once.
    QStringList names;
    for (const QString& name : stationNames)
        if (!name.trimmed().isEmpty()) names << name.trimmed();
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    StatLst->addItems(names);
    // The station is set as edit text rather than selected, so it shows even when it matches no
    // listed name; the length limit goes on the inner line edit.
    StatLst->setEditText(record.station.trimmed());
    StatLst->lineEdit()->setMaxLength(kDxStationLength);
    NoteEdit = new QPlainTextEdit(record.notes, this);
    NoteEdit->setTabChangesFocus(true);
    NoteEdit->setFixedHeight(48);
    HeardBox = new QCheckBox(QStringLiteral("H&eard"), this);
    HeardBox->setChecked(record.heard);

    auto* form = new QFormLayout;
    // Each label gets its field as buddy, so the ampersand letter of the label moves focus to that
    // field.
    const auto row = [&](const QString& label, QWidget* field) {
        auto* l = new QLabel(label, this);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    row(QStringLiteral("&Time"), TimeEdit);
    row(QStringLiteral("&Prog."), ProgEdit);
    row(QStringLiteral("&Station"), StatLst);
    row(QStringLiteral("&Notes"), NoteEdit);
    form->addRow(QString(), HeardBox);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* helpButton =
        buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    // OK is wired to OkBtnClick rather than straight to accept, so a failed check can keep the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, &TDXEditDlg::OkBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const int context = DxDialogHelpContext(mode);
    // The help callback is captured by value and may be empty; then Help does nothing.
    connect(helpButton, &QPushButton::clicked, this, [help, context] {
        if (help) help(context);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Delete mode disables every field so the record can only be confirmed, and focus goes to OK
    // instead of the time field.
    const bool editable = mode != DxDialogMode::Delete;
    for (QWidget* w : {static_cast<QWidget*>(TimeEdit), static_cast<QWidget*>(ProgEdit),
                       static_cast<QWidget*>(StatLst), static_cast<QWidget*>(NoteEdit),
                       static_cast<QWidget*>(HeardBox)})
        w->setEnabled(editable);
    if (editable)
        TimeEdit->setFocus();
    else
        ok->setFocus();
}

void TDXEditDlg::OkBtnClick() {
    if (mode_ == DxDialogMode::Delete) {
        accept();
        return;
    }
    DxEditRecord checked;
    // The notes go in as lines split at newlines; CheckDxEntry fills checked and returns an empty
    // string when the entry is acceptable.
    const QString error = CheckDxEntry(TimeEdit->text(), ProgEdit->text(), StatLst->currentText(),
                                       NoteEdit->toPlainText().split(QLatin1Char('\n')),
                                       HeardBox->isChecked(), checked);
    if (!error.isEmpty()) {
        // On an error only the box is shown: record_ stays as it was and the dialog remains open.
        dialogs_.messageBox(BoxKind::Error, error);
        return;
    }
    record_ = checked;
    accept();
}

}  // namespace orvane
