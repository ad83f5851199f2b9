/*
 * Implements the Memory Channel dialog, which edits one channel record, and the Memory Comment
 * dialog, which edits a one-line comment. Execute points the dialog at the caller's record and
 * fills the controls from the DialogSetup that memory_edit::FormShow returns, then runs the dialog
 * modally. While it is open, each user choice from a list and each finished frequency edit is
 * written into the record. memory_edit then re-derives which settings stay enabled, and ShowRecord
 * redraws the controls from the record. OK hands the control values to memory_edit::Ok and closes
 * only when that succeeds. The comment dialog forces its wrapping memo back to one line of at most
 * kMaxComment characters after every change.
 */
#include "memories/mem_edit_dlg.h"

#include "receiver/receiver_vocabulary.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Makes a named drop-down list with fixed items at a fixed place; the caller keeps the pointer,
// and the parent widget owns the box.
QComboBox* DropList(QWidget* parent, const char* name, const QStringList& items, QRect where) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setGeometry(where);
    return box;
}

// Puts a label at a fixed point and makes it the buddy of the control, so that the label's
// ampersand key moves focus to that control.
QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->move(at);
    return label;
}

}  // namespace

// The window flags leave out the minimize and maximize hints, and WindowStaysOnTopHint keeps the
// dialog above the memory list while it is open.
TMemEditDlg::TMemEditDlg(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("MemEditDlg"));
    // Every control is placed by absolute geometry, so the size is fixed rather than left to a
    // layout.
    setFixedSize(373, 211);
    QFont font(QStringLiteral("Helv"), 8);
    font.setBold(true);
    setFont(font);

    // The channel list is editable, so OK reads the channel from currentText() rather than from an
    // index.
    c_.memLst = new QComboBox(this);
    c_.memLst->setObjectName(QStringLiteral("MemLst"));
    c_.memLst->setEditable(true);
    c_.memLst->setGeometry(10, 22, 60, 22);
    Label(this, QStringLiteral("M&em"), c_.memLst, {10, 6});

    c_.freqEdit = new QLineEdit(this);
    c_.freqEdit->setObjectName(QStringLiteral("FreqEdit"));
    // The frequency field takes at most 10 characters.
    c_.freqEdit->setMaxLength(10);
    c_.freqEdit->setGeometry(80, 22, 90, 22);
    Label(this, QStringLiteral("&Frequency"), c_.freqEdit, {80, 6});

    // Both radio buttons share this group box, so Qt makes them mutually exclusive without a
    // QButtonGroup.
    auto* MultGrp = new QGroupBox(this);
    MultGrp->setObjectName(QStringLiteral("MultGrp"));
    MultGrp->setGeometry(178, 4, 100, 44);
    c_.kHzBtn = new QRadioButton(QStringLiteral("&kHz"), MultGrp);
    c_.kHzBtn->setObjectName(QStringLiteral("KHzBtn"));
    c_.kHzBtn->setGeometry(6, 4, 60, 18);
    c_.mHzBtn = new QRadioButton(QStringLiteral("&MHz"), MultGrp);
    c_.mHzBtn->setObjectName(QStringLiteral("MHzBtn"));
    c_.mHzBtn->setGeometry(6, 22, 60, 18);

    c_.notchBox = new QCheckBox(QStringLiteral("&Notch"), this);
    c_.notchBox->setObjectName(QStringLiteral("NotchBox"));
    c_.notchBox->setGeometry(290, 6, 78, 18);
    c_.syncBox = new QCheckBox(QStringLiteral("&Synch"), this);
    c_.syncBox->setObjectName(QStringLiteral("SyncBox"));
    c_.syncBox->setGeometry(290, 26, 78, 18);

    // Row of the six setting lists; each label sits 16 pixels above its list.
    const int y = 70;
    // Each fixed list ends with an empty item, so an index that ListValue returns past the named
    // choices still selects a valid row.
    c_.antLst = DropList(this, "AntLst",
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("C"), QString()},
                         {10, y, 50, 22});
    Label(this, QStringLiteral("&Ant"), c_.antLst, {10, y - 16});
    c_.rfLst =
        DropList(this, "RFLst",
                 {QStringLiteral("Att"), QStringLiteral("Off"), QStringLiteral("Pre"), QString()},
                 {66, y, 56, 22});
    Label(this, QStringLiteral("&RF"), c_.rfLst, {66, y - 16});
    c_.agcLst =
        DropList(this, "AGCLst",
                 {QStringLiteral("Off"), QStringLiteral("Slow"), QStringLiteral("Fast"), QString()},
                 {128, y, 60, 22});
    Label(this, QStringLiteral("A&GC"), c_.agcLst, {128, y - 16});
    c_.bwLst = DropList(this, "BWLst", PassbandListTexts(), {194, y, 56, 22});
    Label(this, QStringLiteral("&BW"), c_.bwLst, {194, y - 16});
    c_.modeLst = DropList(this, "ModeLst", ModeListTexts(), {256, y, 60, 22});
    Label(this, QStringLiteral("Mo&de"), c_.modeLst, {256, y - 16});
    c_.blankerLst =
        DropList(this, "BlankerLst",
                 {QStringLiteral("Off"), QStringLiteral("Narr"), QStringLiteral("Wide"), QString()},
                 {10, y + 44, 60, 22});
    Label(this, QStringLiteral("B&lanker"), c_.blankerLst, {10, y + 28});

    c_.notesEdit = new QLineEdit(this);
    c_.notesEdit->setObjectName(QStringLiteral("NotesEdit"));
    c_.notesEdit->setMaxLength(255);
    c_.notesEdit->setGeometry(80, y + 44, 283, 22);
    Label(this, QStringLiteral("&Notes:"), c_.notesEdit, {80, y + 28});

    c_.addBox = new QCheckBox(QStringLiteral("Add to Memory List"), this);
    c_.addBox->setObjectName(QStringLiteral("AddBox"));
    c_.addBox->setGeometry(10, 146, 170, 18);
    c_.fillBox = new QCheckBox(QStringLiteral("Fill Memory Channel"), this);
    c_.fillBox->setObjectName(QStringLiteral("FillBox"));
    c_.fillBox->setGeometry(190, 146, 170, 18);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setGeometry(10, 174, 353, 30);
    // The OK button is kept in the controls so that it can be reached by its object name.
    c_.okBtn = buttons->button(QDialogButtonBox::Ok);
    c_.okBtn->setObjectName(QStringLiteral("OKBtn"));
    // accepted goes to OKBtnClicked rather than to accept(), so the dialog stays open when
    // memory_edit::Ok rejects the input.
    connect(buttons, &QDialogButtonBox::accepted, this, &TMemEditDlg::OKBtnClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help callback is optional; without one, Help does nothing. helpContext_ is read when
    // Help is pressed, so the value that FormShow set last is used.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(helpContext_);
    });

    // Maps each EditList value to its combo box, so one loop can connect all six lists.
    const struct {
        EditList list;
        QComboBox* box;
    } lists[] = {{EditList::Ant, c_.antLst},   {EditList::RF, c_.rfLst},
                 {EditList::AGC, c_.agcLst},   {EditList::BW, c_.bwLst},
                 {EditList::Mode, c_.modeLst}, {EditList::Blanker, c_.blankerLst}};
    for (const auto& l : lists) {
        const EditList list = l.list;
        QComboBox* box = l.box;
        // activated fires only on a user choice, not on setCurrentIndex, so ShowRecord's own
        // updates do not call back into CBNSelChange. The lambda captures list and box by value
        // because the loop variables go out of scope.
        connect(box, &QComboBox::activated, this,
                [this, list, box](int index) { CBNSelChange(list, box, index); });
    }
    connect(c_.freqEdit, &QLineEdit::editingFinished, this, &TMemEditDlg::FreqEdited);
    connect(c_.addBox, &QCheckBox::toggled, this, &TMemEditDlg::AddBoxClicked);
}

// Returns the combo box for an EditList value. The trailing return is reached only for a value
// outside the enumerators.
QComboBox* TMemEditDlg::listOf(EditList list) const {
    switch (list) {
        case EditList::Ant:
            return c_.antLst;
        case EditList::RF:
            return c_.rfLst;
        case EditList::AGC:
            return c_.agcLst;
        case EditList::BW:
            return c_.bwLst;
        case EditList::Mode:
            return c_.modeLst;
        case EditList::Blanker:
            return c_.blankerLst;
    }
    return c_.antLst;
}

// record_ is cleared after exec, so a late signal from a control finds no record and changes
// nothing.
bool TMemEditDlg::Execute(EditRecord& record, const EditContext& context) {
    FormShow(record, context);
    const bool ok = exec() == QDialog::Accepted;
    record_ = nullptr;
    return ok;
}

// Enabling every child first removes any disabling left over from the previous opening before this
// opening's rules are applied.
void TMemEditDlg::FormShow(EditRecord& record, const EditContext& context) {
    record_ = &record;
    context_ = context;
    for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
    const DialogSetup d =
        memory_edit::FormShow(record, context.model, context.fileName, context.entry,
                              context.powerOn, context.panelUnit, context.antennaSetting);
    // The channel items are rebuilt only when the model's channel count differs from the list's
    // count, so repeated openings reuse the list.
    if (c_.memLst->count() != d.channelItems) {
        c_.memLst->clear();
        for (int ch = 0; ch < d.channelItems; ++ch)
            c_.memLst->addItem(memory_entry::ChannelText(ch, context.model));
    }
    setWindowTitle(d.caption);
    helpContext_ = d.helpContext;
    // The index selects the row, and setEditText also sets the editable text, which OK reads back
    // as the channel.
    c_.memLst->setCurrentIndex(record.Channel);
    c_.memLst->setEditText(memory_entry::ChannelText(record.Channel, context.model));
    c_.freqEdit->setText(d.freqText);
    (d.units == 2 ? c_.mHzBtn : c_.kHzBtn)->setChecked(true);
    // A units value of 2 checks MHz; every other value checks kHz.
    c_.notesEdit->setText(record.Notes);
    c_.addBox->setChecked(d.addChecked);
    c_.fillBox->setChecked(d.fillChecked);
    c_.memLst->setEnabled(d.channelEnabled);
    c_.addBox->setEnabled(d.channelEnabled);
    c_.freqEdit->setEnabled(d.freqEnabled);
    c_.kHzBtn->setEnabled(d.freqEnabled);
    c_.mHzBtn->setEnabled(d.freqEnabled);
    c_.fillBox->setEnabled(d.freqEnabled);
    // Notes can be typed only when the entry is to be added to the list; AddBoxClicked keeps the
    // same rule while the dialog is open.
    c_.notesEdit->setEnabled(c_.addBox->isChecked());
    ShowRecord();
    // Either all eight setting controls are disabled, or each one follows the per-setting flags in
    // d.enabling.
    if (!d.settingsEnabled) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{c_.notchBox, c_.syncBox, c_.antLst, c_.rfLst,
                                             c_.agcLst, c_.bwLst, c_.modeLst, c_.blankerLst})
            w->setEnabled(false);
    } else {
        ApplyEnabling(d.enabling);
    }
    (d.focus == DialogSetup::Focus::Frequency ? static_cast<QWidget*>(c_.freqEdit) : c_.memLst)
        ->setFocus();
}

// Redraws the checkboxes and lists from the record. Notch is stored as 2 for on and any other
// value for off; each list's index comes from memory_edit::ListValue.
void TMemEditDlg::ShowRecord() {
    const EditRecord& r = *record_;
    c_.notchBox->setChecked(r.Notch == 2);
    c_.syncBox->setChecked(r.Sync);
    for (EditList list : {EditList::Ant, EditList::RF, EditList::AGC, EditList::BW, EditList::Mode,
                          EditList::Blanker})
        listOf(list)->setCurrentIndex(memory_edit::ListValue(r, list));
}

// Enables all eight setting controls and then disables those the flags refuse. The antenna and
// mode lists and the notch-free controls have no flag, so they always stay enabled here.
void TMemEditDlg::ApplyEnabling(const SettingsEnabling& e) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{c_.notchBox, c_.syncBox, c_.antLst, c_.rfLst, c_.agcLst,
                                         c_.bwLst, c_.modeLst, c_.blankerLst})
        w->setEnabled(true);
    c_.rfLst->setEnabled(e.rf);
    c_.bwLst->setEnabled(e.bw);
    c_.agcLst->setEnabled(e.agc);
    c_.notchBox->setEnabled(e.notch);
    c_.blankerLst->setEnabled(e.blanker);
    c_.syncBox->setEnabled(e.sync);
}

// The checkboxes are copied into the record first, so that SetDisplay sees their current state and
// not the state from the last list change.
void TMemEditDlg::CBNSelChange(EditList list, QComboBox* box, int index) {
    if (!record_) return;
    record_->Notch = c_.notchBox->isChecked() ? 2 : 1;
    record_->Sync = c_.syncBox->isChecked();
    // When memory_edit refuses the choice, the box goes back to the value the record still holds.
    if (!memory_edit::ChooseListValue(*record_, list, index))
        box->setCurrentIndex(memory_edit::ListValue(*record_, list));
    // In InsertTuning mode the choice is stored, but the enabling and display are not re-derived.
    if (record_->mode == DialogMode::InsertTuning) return;
    ApplyEnabling(memory_edit::SetDisplay(*record_, context_.antennaSetting, context_.model));
    ShowRecord();
}

// A new frequency may move the channel to antenna C and back: the rules follow it at once.
void TMemEditDlg::FreqEdited() {
    if (!record_ || record_->mode == DialogMode::InsertTuning) return;
    bool ok = false;
    // Text that does not parse as a number leaves the record unchanged; OK then reports the
    // problem.
    double f = c_.freqEdit->text().trimmed().toDouble(&ok);
    if (!ok) return;
    // Freq is kept in kHz: the text 14.2 with MHz checked stores 14200.
    if (c_.mHzBtn->isChecked()) f *= 1000.0;
    record_->Freq = f;
    record_->Notch = c_.notchBox->isChecked() ? 2 : 1;
    record_->Sync = c_.syncBox->isChecked();
    ApplyEnabling(memory_edit::SetDisplay(*record_, context_.antennaSetting, context_.model));
    ShowRecord();
}

void TMemEditDlg::AddBoxClicked() {
    c_.notesEdit->setEnabled(c_.addBox->isChecked());
}

// Gathers the controls into an OkInput; unitsIndex is 1 for MHz and 0 for kHz, and the single-line
// notes field is passed as a list of one line.
void TMemEditDlg::OKBtnClicked() {
    if (!record_) return;
    memory_edit::OkInput in;
    in.freqText = c_.freqEdit->text();
    in.unitsIndex = c_.mHzBtn->isChecked() ? 1 : 0;
    in.channelText = c_.memLst->currentText();
    in.notch = c_.notchBox->isChecked();
    in.sync = c_.syncBox->isChecked();
    in.notesLines = QStringList{c_.notesEdit->text()};
    in.fill = c_.fillBox->isChecked();
    in.add = c_.addBox->isChecked();
    const Result result = memory_edit::Ok(*record_, in, context_.model);
    if (!result) {
        dialogs_.messageBox(BoxKind::Error, result.reason());
        return;
    }
    accept();
}

// ---------------------------------------------------------------- comment

TMemCmtDlg::TMemCmtDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowCloseButtonHint),
      CommentEdit_(new QPlainTextEdit(this)) {
    // Unlike the channel dialog, this one is laid out by a QVBoxLayout, with the memo taking all
    // the extra height.
    setObjectName(QStringLiteral("MemCmtDlg"));
    setWindowTitle(QStringLiteral("Memory Comment"));
    setFixedSize(373, 153);
    CommentEdit_->setObjectName(QStringLiteral("CommentEdit"));
    // The memo wraps at the widget's width, so the whole one-line comment stays in view; words
    // longer than the width break anywhere.
    CommentEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CommentEdit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // With setTabChangesFocus, Tab moves to the buttons instead of typing a tab into the comment.
    CommentEdit_->setTabChangesFocus(true);
    CommentEdit_->installEventFilter(this);
    // Every change, whether typed, pasted or set by Execute, passes through KeepOneLine.
    connect(CommentEdit_, &QPlainTextEdit::textChanged, this, &TMemCmtDlg::KeepOneLine);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(770);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CommentEdit_, 1);
    layout->addWidget(buttons);
}

bool TMemCmtDlg::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter are taken before the memo sees them, so they accept the dialog instead of
    // inserting a line break.
    if (watched == CommentEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMemCmtDlg::KeepOneLine() {
    const QString text = CommentEdit_->toPlainText();
    QString line = text;
    // Line feeds and both Unicode separators become blanks; pasting "a\nb" leaves "a b".
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    line.truncate(kMaxComment);
    // Returning when nothing changed ends the recursion that setPlainText would otherwise start
    // through textChanged.
    if (line == text) return;
    QTextCursor cursor = CommentEdit_->textCursor();
    // The cursor is clamped to the shortened text, so text truncated after a paste leaves the
    // cursor at the new end.
    const int position = qMin(cursor.position(), static_cast<int>(line.size()));
    // The blocker keeps setPlainText from emitting textChanged and re-entering this method.
    const QSignalBlocker block(CommentEdit_);
    CommentEdit_->setPlainText(line);
    cursor = CommentEdit_->textCursor();
    cursor.setPosition(position);
    CommentEdit_->setTextCursor(cursor);
}

std::optional<QString> TMemCmtDlg::Execute(const QString& comment) {
    CommentEdit_->setPlainText(comment);
    // Selecting all makes the first keystroke replace the old comment.
    CommentEdit_->selectAll();
    CommentEdit_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The text is already one line of at most kMaxComment characters, because KeepOneLine ran on
    // every change.
    return CommentEdit_->toPlainText();
}

void TMemEditDlg::showEvent(QShowEvent* event) {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Centres the dialog on the screen's available area: an area of 1920x1040 at 0,0 puts the
        // 373x211 dialog at 773,414.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

}  // namespace orvane
