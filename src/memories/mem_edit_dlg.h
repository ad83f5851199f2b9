#pragma once

#include "memories/memory_edit.h"
#include "platform/dialogs.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orvane {

// What the Memory Channel dialog needs to know besides the record.
struct EditContext {
    ReceiverModel model = ReceiverModel::None;
    QString fileName;
    QByteArray entry;  // the channel's entry (Modify)
    bool powerOn = false;
    int panelUnit = 1;
    int antennaSetting = 1;
};

// The Memory Channel dialog's controls, made once by the dialog; the dialog owns them.
struct MemEditControls {
    QComboBox* memLst = nullptr;
    QLineEdit* freqEdit = nullptr;
    QRadioButton* kHzBtn = nullptr;
    QRadioButton* mHzBtn = nullptr;
    QCheckBox* notchBox = nullptr;
    QCheckBox* syncBox = nullptr;
    QComboBox* antLst = nullptr;
    QComboBox* rfLst = nullptr;
    QComboBox* agcLst = nullptr;
    QComboBox* bwLst = nullptr;
    QComboBox* modeLst = nullptr;
    QComboBox* blankerLst = nullptr;
    QLineEdit* notesEdit = nullptr;
    QCheckBox* addBox = nullptr;
    QCheckBox* fillBox = nullptr;
    QPushButton* okBtn = nullptr;
};

// The Memory Channel dialog (insert or modify one channel): channel, frequency and unit, the
// receiver settings, notes, and whether to store it in the list and in the receiver. The rules
// come from memory_edit; the dialog only shows them.
class TMemEditDlg final : public QDialog {
    Q_OBJECT
public:
    TMemEditDlg(Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the dialog modally on the record; true after OK (the record holds the result).
    bool Execute(EditRecord& record, const EditContext& context);
    // Sets the dialog up for the record without showing it (Execute does this first).
    void FormShow(EditRecord& record, const EditContext& context);
    // OK: checks, takes the controls into the record and closes, or shows the error and stays.
    void OKBtnClicked();
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }
    int helpContext() const { return helpContext_; }
    const MemEditControls& controls() const { return c_; }

protected:
    // Each opening stands centred on the screen, wherever the memory list is.
    void showEvent(QShowEvent* event) override;

private:
    void CBNSelChange(EditList list, QComboBox* box, int index);
    void ShowRecord();
    void ApplyEnabling(const SettingsEnabling& e);
    void FreqEdited();
    void AddBoxClicked();
    QComboBox* listOf(EditList list) const;

    Dialogs& dialogs_;
    EditRecord* record_ = nullptr;
    EditContext context_;
    int helpContext_ = 432;
    std::function<void(int)> help_;
    MemEditControls c_;
};

// The Memory Comment dialog: a memo that wraps one line of at most 250 characters, so that the
// whole comment is in view; line breaks typed or pasted into it become blanks.
class TMemCmtDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxComment = 250;

    explicit TMemCmtDlg(QWidget* parent = nullptr);
    // The edited comment after OK, or nothing after Cancel.
    std::optional<QString> Execute(const QString& comment);
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }
    QPlainTextEdit* edit() const { return CommentEdit_; }

protected:
    // Enter in the memo is the OK button, as in a one-line field.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the memo's text one line of at most kMaxComment characters.
    void KeepOneLine();

    QPlainTextEdit* CommentEdit_;
    std::function<void(int)> help_;
};

}  // namespace orvane
