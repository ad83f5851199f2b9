#include "logbook/log_entry_dialog.h"

#include "common/time_text.h"
#include "database/schedule_tables.h"
#include "logbook/log_file.h"
#include "platform/dialogs.h"
#include "settings/settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace orvane {

namespace {

constexpr int kHelpAdd = 620;

QLineEdit* Edit(QWidget* parent, const char* name, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(limit);
    return edit;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

void ClearUnit(QRadioButton* kHz, QRadioButton* MHz) {
    QButtonGroup* group = kHz->group();
    group->setExclusive(false);
    kHz->setChecked(false);
    MHz->setChecked(false);
    group->setExclusive(true);
}

}  // namespace

TLogEDlg::TLogEDlg(LogEntryContext context, Dialogs& dialogs, FileOps& fileOps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      context_(std::move(context)),
      dialogs_(dialogs),
      fileOps_(fileOps) {
    setObjectName(QStringLiteral("LogEDlg"));
    setWindowTitle(QStringLiteral("Log Entry"));
    setModal(true);

    DateEdit_ = Edit(this, "DateEdit", 9);
    TimeEdit_ = Edit(this, "TimeEdit", 5);
    FreqEdit_ = Edit(this, "FreqEdit", 8);
    CallEdit_ = Edit(this, "CallEdit", 10);
    SINPOEdit_ = Edit(this, "SINPOEdit", 5);
    ModeEdit_ = Edit(this, "ModeEdit", 4);
    RateEdit_ = Edit(this, "RateEdit", 11);
    StatLst_ = new QComboBox(this);
    StatLst_->setObjectName(QStringLiteral("StatLst"));
    StatLst_->setEditable(true);
    StatLst_->setInsertPolicy(QComboBox::NoInsert);
    StatLst_->lineEdit()->setMaxLength(25);
    // The station names of the schedule are long; the box stays as wide as the layout gives it
    // rather than squeezing the frequency and SINPO fields beside it.
    StatLst_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    StatLst_->setMinimumContentsLength(12);
    // The short fields show their whole value: as wide as their longest text of digits.
    for (QLineEdit* edit : {DateEdit_, TimeEdit_, FreqEdit_, SINPOEdit_}) {
        const int digits = edit->maxLength() + 1;
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 8);
    }

    auto* MultGrp = new QGroupBox(this);
    MultGrp->setObjectName(QStringLiteral("MultGrp"));
    KHzBtn_ = new QRadioButton(QStringLiteral("&kHz"), MultGrp);
    KHzBtn_->setObjectName(QStringLiteral("KHzBtn"));
    MHzBtn_ = new QRadioButton(QStringLiteral("&MHz"), MultGrp);
    MHzBtn_->setObjectName(QStringLiteral("MHzBtn"));
    auto* unitGroup = new QButtonGroup(MultGrp);
    unitGroup->addButton(KHzBtn_);
    unitGroup->addButton(MHzBtn_);
    auto* unitLayout = new QHBoxLayout(MultGrp);
    unitLayout->addWidget(KHzBtn_);
    unitLayout->addWidget(MHzBtn_);

    NotesEdit_ = new QPlainTextEdit(this);
    NotesEdit_->setObjectName(QStringLiteral("NotesEdit"));
    NotesEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NotesEdit_->setTabChangesFocus(true);

    CutBtn_ = SpeedButton(this, "CutBtn", QStringLiteral("Cut"), QStringLiteral("Cut"));
    CopyBtn_ = SpeedButton(this, "CopyBtn", QStringLiteral("Copy"), QStringLiteral("Copy"));
    PasteBtn_ = SpeedButton(this, "PasteBtn", QStringLiteral("Paste"), QStringLiteral("Paste"));
    TimeBtn_ = SpeedButton(this, "TimeBtn", QStringLiteral("Time"), QStringLiteral("Time"));
    DateBtn_ = SpeedButton(this, "DateBtn", QStringLiteral("Date"), QStringLiteral("Date"));

    LogFileBtn_ = new QPushButton(QStringLiteral("&Log file"), this);
    LogFileBtn_->setObjectName(QStringLiteral("LogFileBtn"));
    OKBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn_->setObjectName(QStringLiteral("OKBtn"));
    OKBtn_->setDefault(true);
    auto* CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QStringLiteral("&Date"), DateEdit_), 0, 0);
    grid->addWidget(DateEdit_, 1, 0);
    grid->addWidget(label(QStringLiteral("&Time"), TimeEdit_), 0, 1);
    grid->addWidget(TimeEdit_, 1, 1);
    grid->addWidget(label(QStringLiteral("&Freq."), FreqEdit_), 0, 2);
    grid->addWidget(FreqEdit_, 1, 2);
    grid->addWidget(MultGrp, 0, 3, 2, 1);
    grid->addWidget(label(QStringLiteral("C&all"), CallEdit_), 0, 4);
    grid->addWidget(CallEdit_, 1, 4);
    grid->addWidget(label(QStringLiteral("&Station"), StatLst_), 2, 0);
    grid->addWidget(StatLst_, 3, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("S&INPO"), SINPOEdit_), 2, 2);
    grid->addWidget(SINPOEdit_, 3, 2);
    grid->addWidget(label(QStringLiteral("Mod&e"), ModeEdit_), 2, 3);
    grid->addWidget(ModeEdit_, 3, 3);
    grid->addWidget(label(QStringLiteral("&Rate/Shift"), RateEdit_), 2, 4);
    grid->addWidget(RateEdit_, 3, 4);
    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(label(QStringLiteral("&Notes:"), NotesEdit_));
    for (QToolButton* b : {CutBtn_, CopyBtn_, PasteBtn_, TimeBtn_, DateBtn_})
        notesRow->addWidget(b);
    notesRow->addStretch(1);
    grid->addLayout(notesRow, 4, 0, 1, 5);
    grid->addWidget(NotesEdit_, 5, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OKBtn_, CancelBtn, HelpBtn, LogFileBtn_}) buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 5, 4);
    resize(482, 251);

    connect(OKBtn_, &QPushButton::clicked, this, &TLogEDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (help_) help_(helpContext());
    });
    connect(LogFileBtn_, &QPushButton::clicked, this, [this] {
        if (logOpen_) logOpen_();
        setWindowTitle(LogEntryTitle(LogEntryMode_, context_.settings.logFile));
    });
    connect(CutBtn_, &QToolButton::clicked, NotesEdit_, &QPlainTextEdit::cut);
    connect(CopyBtn_, &QToolButton::clicked, NotesEdit_, &QPlainTextEdit::copy);
    connect(PasteBtn_, &QToolButton::clicked, this, [this] {
        NotesEdit_->paste();
        QApplication::clipboard()->clear();
        SetButtons();
    });
    connect(TimeBtn_, &QToolButton::clicked, this, [this] {
        InsertIntoNotes(
            ShiftedNow(context_.clock, context_.settings.time, context_.settings.local).timeText);
    });
    connect(DateBtn_, &QToolButton::clicked, this, [this] {
        InsertIntoNotes(
            ShiftedNow(context_.clock, context_.settings.time, context_.settings.local).dateText);
    });
    connect(NotesEdit_, &QPlainTextEdit::selectionChanged, this, &TLogEDlg::SetButtons);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TLogEDlg::SetButtons);
}

int TLogEDlg::helpContext() const {
    return kHelpAdd + static_cast<int>(LogEntryMode_) - 1;
}

void TLogEDlg::InsertIntoNotes(const QString& text) {
    NotesEdit_->insertPlainText(text + u' ');
    NotesEdit_->setFocus();
}

void TLogEDlg::SetButtons() {
    const bool selection = NotesEdit_->textCursor().hasSelection();
    const bool editable = LogEntryMode_ != LogEntryMode::Delete;
    CutBtn_->setEnabled(editable && selection);
    CopyBtn_->setEnabled(selection);
    PasteBtn_->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
}

LogEntryForm TLogEDlg::form() const {
    LogEntryForm f;
    f.date = DateEdit_->text();
    f.time = TimeEdit_->text();
    f.freq = FreqEdit_->text();
    f.unit = KHzBtn_->isChecked()   ? UnitChoice::KHz
             : MHzBtn_->isChecked() ? UnitChoice::MHz
                                    : UnitChoice::None;
    f.call = CallEdit_->text();
    f.station = StatLst_->currentText();
    f.sinpo = SINPOEdit_->text();
    f.mode = ModeEdit_->text();
    f.rate = RateEdit_->text();
    f.notes = MemoLines(NotesEdit_->toPlainText());
    return f;
}

void TLogEDlg::setForm(const LogEntryForm& f) {
    DateEdit_->setText(f.date);
    TimeEdit_->setText(f.time);
    FreqEdit_->setText(f.freq);
    if (f.unit == UnitChoice::KHz)
        KHzBtn_->setChecked(true);
    else if (f.unit == UnitChoice::MHz)
        MHzBtn_->setChecked(true);
    else
        ClearUnit(KHzBtn_, MHzBtn_);
    CallEdit_->setText(f.call);
    StatLst_->setEditText(f.station);
    SINPOEdit_->setText(f.sinpo);
    ModeEdit_->setText(f.mode);
    RateEdit_->setText(f.rate);
    NotesEdit_->setPlainText(f.notes.join(u'\n'));
}

void TLogEDlg::FormShow() {
    setWindowTitle(LogEntryTitle(LogEntryMode_, context_.settings.logFile));
    const bool add = LogEntryMode_ == LogEntryMode::Add;
    const bool editable = LogEntryMode_ != LogEntryMode::Delete;
    const bool hints = context_.settings.hints == 1;
    for (QToolButton* b : {CutBtn_, CopyBtn_, PasteBtn_, TimeBtn_, DateBtn_}) {
        b->setVisible(editable);
        b->setToolTip(hints ? b->text() : QString());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit_, TimeEdit_, FreqEdit_, KHzBtn_,
                                                      MHzBtn_, CallEdit_, StatLst_, SINPOEdit_,
                                                      ModeEdit_, RateEdit_, NotesEdit_})
        w->setEnabled(editable);
    LogFileBtn_->setVisible(add);
    SetButtons();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

int TLogEDlg::run() {
    FormShow();
    show();
    if (LogEntryMode_ == LogEntryMode::Delete)
        OKBtn_->setFocus();
    else
        NotesEdit_->setFocus();
    return exec();
}

bool TLogEDlg::Add() {
    LogEntryMode_ = LogEntryMode::Add;
    StatLst_->clear();
    QStringList names;
    names.reserve(context_.db.StationCount);
    for (int station = 1; station <= context_.db.StationCount; ++station)
        names << StationNameText(context_.db, station);
    names.sort();
    StatLst_->addItems(names);
    const ShiftedTime now =
        ShiftedNow(context_.clock, context_.settings.time, context_.settings.local);
    setForm(NewEntryForm(context_.panel, context_.model(), now, context_.queryText));
    context_.queryText.clear();
    return run() == QDialog::Accepted;
}

std::optional<QString> TLogEDlg::Modify(int index, const QString& line) {
    LogEntryMode_ = LogEntryMode::Modify;
    EditedLogIndex_ = index;
    editedLine_ = line;
    setForm(FormFromLine(line));
    if (run() != QDialog::Accepted) return std::nullopt;
    return PendingLogText_;
}

bool TLogEDlg::Delete(int index, const QString& line) {
    LogEntryMode_ = LogEntryMode::Delete;
    EditedLogIndex_ = index;
    editedLine_ = line;
    setForm(FormFromLine(line));
    return run() == QDialog::Accepted;
}

void TLogEDlg::OKBtnClick() {
    const QString& path = context_.settings.logFile;
    Result result;
    if (LogEntryMode_ == LogEntryMode::Delete) {
        result = RewriteLogLine(path, EditedLogIndex_, editedLine_, std::nullopt, fileOps_);
    } else {
        PendingLogText_ = LineFromForm(form(), context_.model());
        if (LogEntryMode_ == LogEntryMode::Add)
            result = AddLogLine(path, PendingLogText_, fileOps_);
        else
            result = RewriteLogLine(path, EditedLogIndex_, editedLine_, PendingLogText_, fileOps_);
    }
    if (!result) {
        dialogs_.messageBox(BoxKind::Error, result.reason());
        return;
    }
    accept();
}

void TLogEDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && help_) {
        help_(helpContext());
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
