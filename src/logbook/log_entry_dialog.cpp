/*
 * Runs the Log Entry dialog that adds, modifies or deletes one log line. Add, Modify and Delete
 * each set the mode and the edited index and line, fill the controls through setForm, and call
 * run, which adjusts visibility and enabling for that mode before exec. On OK the controls are
 * read back as a LogEntryForm, a signal record and then a recording may be named in its notes, and
 * LineFromForm gives the line that AddLogLine or RewriteLogEntry writes. Any failing step shows
 * its reason and leaves the dialog open with what was typed. Cutting a clip runs on a worker
 * thread under a local event loop, and cutting_ keeps the dialog from closing until the cut ends.
 */
#include "logbook/log_entry_dialog.h"

#include "common/time_text.h"
#include "logbook/log_file.h"
#include "logbook/log_recording.h"
#include "logbook/qsl_sidecar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/screen_reader_names.h"
#include "recording/recording_clip.h"
#include "recording/recording_desk.h"
#include "schedule/schedule_tables.h"
#include "settings/settings.h"
#include "signal/signal_recorder.h"
#include "signal/signal_sidecar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <thread>

namespace orvane {

namespace {

// Help context of Add mode; helpContext adds mode minus one, giving 620, 621 and 622 for Add,
// Modify and Delete.
constexpr int kHelpAdd = 620;

// A named line edit whose maxLength caps both typed and programmatically set text.
QLineEdit* Edit(QWidget* parent, const char* name, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(limit);
    return edit;
}

// A flat, auto-raised tool button for the row above the notes; its tooltip is replaced or cleared
// by FormShow.
QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// An exclusive button group never lets its checked button be unchecked, so exclusivity is lifted
// for the moment of clearing. Without this, a form with no unit would keep the previous entry's
// unit checked.
void ClearUnit(QRadioButton* kHz, QRadioButton* MHz) {
    QButtonGroup* group = kHz->group();
    group->setExclusive(false);
    kHz->setChecked(false);
    MHz->setChecked(false);
    group->setExclusive(true);
}

}  // namespace

// The dialog stays above other windows, including the main window it is opened from.
TLogEDlg::TLogEDlg(LogEntryContext context, Dialogs& dialogs, FileOps& fileOps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      context_(std::move(context)),
      dialogs_(dialogs),
      fileOps_(fileOps) {
    setObjectName(QStringLiteral("LogEDlg"));
    setWindowTitle(QStringLiteral("Log Entry"));
    setModal(true);

    c_.dateEdit = Edit(this, "DateEdit", 9);
    c_.timeEdit = Edit(this, "TimeEdit", 5);
    c_.freqEdit = Edit(this, "FreqEdit", 8);
    c_.callEdit = Edit(this, "CallEdit", 10);
    c_.sinpoEdit = Edit(this, "SINPOEdit", 5);
    c_.modeEdit = Edit(this, "ModeEdit", 4);
    c_.rateEdit = Edit(this, "RateEdit", 11);
    c_.statLst = new QComboBox(this);
    c_.statLst->setObjectName(QStringLiteral("StatLst"));
    c_.statLst->setEditable(true);
    c_.statLst->setInsertPolicy(QComboBox::NoInsert);
    // Caps a typed station name at 25 characters; names added from the schedule list are not cut
    // by this limit.
    c_.statLst->lineEdit()->setMaxLength(25);
    NameForScreenReaders(c_.statLst, QStringLiteral("Station"));
    // The station names of the schedule are long; the box stays as wide as the layout gives it
    // rather than squeezing the frequency and SINPO fields beside it.
    c_.statLst->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c_.statLst->setMinimumContentsLength(12);
    // The short fields show their whole value: as wide as their longest text of digits.
    for (QLineEdit* edit : {c_.dateEdit, c_.timeEdit, c_.freqEdit, c_.sinpoEdit}) {
        // Example: the date edit, limited to 9 characters, gets the width of 10 zeros plus 8
        // pixels of margin.
        const int digits = edit->maxLength() + 1;
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 8);
    }

    auto* MultGrp = new QGroupBox(this);
    MultGrp->setObjectName(QStringLiteral("MultGrp"));
    c_.kHzBtn = new QRadioButton(QStringLiteral("&kHz"), MultGrp);
    c_.kHzBtn->setObjectName(QStringLiteral("KHzBtn"));
    c_.mHzBtn = new QRadioButton(QStringLiteral("&MHz"), MultGrp);
    c_.mHzBtn->setObjectName(QStringLiteral("MHzBtn"));
    // This group is what ClearUnit reaches through kHzBtn->group(), and it makes the two unit
    // buttons exclusive.
    auto* unitGroup = new QButtonGroup(MultGrp);
    unitGroup->addButton(c_.kHzBtn);
    unitGroup->addButton(c_.mHzBtn);
    auto* unitLayout = new QHBoxLayout(MultGrp);
    unitLayout->addWidget(c_.kHzBtn);
    unitLayout->addWidget(c_.mHzBtn);

    c_.notesEdit = new QPlainTextEdit(this);
    c_.notesEdit->setObjectName(QStringLiteral("NotesEdit"));
    c_.notesEdit->setAccessibleName(QStringLiteral("Notes"));
    c_.notesEdit->verticalScrollBar()->setAccessibleName(QStringLiteral("Notes scroll bar"));
    c_.notesEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c_.notesEdit->setTabChangesFocus(true);

    c_.cutBtn = SpeedButton(this, "CutBtn", QStringLiteral("Cut"), QStringLiteral("Cut"));
    c_.copyBtn = SpeedButton(this, "CopyBtn", QStringLiteral("Copy"), QStringLiteral("Copy"));
    c_.pasteBtn = SpeedButton(this, "PasteBtn", QStringLiteral("Paste"), QStringLiteral("Paste"));
    c_.timeBtn = SpeedButton(this, "TimeBtn", QStringLiteral("Time"), QStringLiteral("Time"));
    c_.dateBtn = SpeedButton(this, "DateBtn", QStringLiteral("Date"), QStringLiteral("Date"));

    c_.signalBox = new QCheckBox(QStringLiteral("Attach si&gnal record"), this);
    c_.signalBox->setObjectName(QStringLiteral("SignalBox"));
    c_.signalBox->setToolTip(
        QStringLiteral("Keeps the S-meter record of the minutes around this entry in a file "
                       "beside the log that the entry's notes name"));
    c_.recordingLst = new QComboBox(this);
    c_.recordingLst->setObjectName(QStringLiteral("RecordingLst"));
    // Item order must match RecordingAttachment (None, Running, Clip), because the current index
    // is cast straight to that enum.
    c_.recordingLst->addItems(
        {QStringLiteral("None"), QStringLiteral("The running one"), QStringLiteral("A clip of")});
    c_.recordingLst->setToolTip(
        QStringLiteral("Names a recording in the entry's notes: the one running now, or a clip "
                       "of the minutes around the entry's time cut from the day's recordings"));
    c_.clipMinutes = new QSpinBox(this);
    c_.clipMinutes->setObjectName(QStringLiteral("ClipMinutes"));
    // Default value set after the range, so it is clamped into the range if the constants ever
    // disagree.
    c_.clipMinutes->setRange(kClipMinutesMin, kClipMinutesMax);
    c_.clipMinutes->setValue(kClipMinutesDefault);
    c_.clipMinutes->setSuffix(QStringLiteral(" min either side"));
    c_.clipMinutes->setAccessibleName(QStringLiteral("Clip minutes either side"));
    c_.logFileBtn = new QPushButton(QStringLiteral("&Log file"), this);
    c_.logFileBtn->setObjectName(QStringLiteral("LogFileBtn"));
    c_.okBtn = new QPushButton(QStringLiteral("&OK"), this);
    c_.okBtn->setObjectName(QStringLiteral("OKBtn"));
    c_.okBtn->setDefault(true);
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
    grid->addWidget(label(QStringLiteral("&Date"), c_.dateEdit), 0, 0);
    grid->addWidget(c_.dateEdit, 1, 0);
    grid->addWidget(label(QStringLiteral("&Time"), c_.timeEdit), 0, 1);
    grid->addWidget(c_.timeEdit, 1, 1);
    grid->addWidget(label(QStringLiteral("&Freq."), c_.freqEdit), 0, 2);
    grid->addWidget(c_.freqEdit, 1, 2);
    // The unit group spans the label row and the field row of column 3.
    grid->addWidget(MultGrp, 0, 3, 2, 1);
    grid->addWidget(label(QStringLiteral("C&all"), c_.callEdit), 0, 4);
    grid->addWidget(c_.callEdit, 1, 4);
    grid->addWidget(label(QStringLiteral("&Station"), c_.statLst), 2, 0);
    grid->addWidget(c_.statLst, 3, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("S&INPO"), c_.sinpoEdit), 2, 2);
    grid->addWidget(c_.sinpoEdit, 3, 2);
    grid->addWidget(label(QStringLiteral("Mod&e"), c_.modeEdit), 2, 3);
    grid->addWidget(c_.modeEdit, 3, 3);
    grid->addWidget(label(QStringLiteral("&Rate/Shift"), c_.rateEdit), 2, 4);
    grid->addWidget(c_.rateEdit, 3, 4);
    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(label(QStringLiteral("&Notes:"), c_.notesEdit));
    for (QToolButton* b : {c_.cutBtn, c_.copyBtn, c_.pasteBtn, c_.timeBtn, c_.dateBtn})
        notesRow->addWidget(b);
    notesRow->addStretch(1);
    notesRow->addWidget(c_.signalBox);
    grid->addLayout(notesRow, 4, 0, 1, 5);
    grid->addWidget(c_.notesEdit, 5, 0, 1, 4);
    auto* recordingRow = new QHBoxLayout;
    recordingLabel_ = label(QStringLiteral("Attac&h recording:"), c_.recordingLst);
    recordingRow->addWidget(recordingLabel_);
    recordingRow->addWidget(c_.recordingLst);
    recordingRow->addWidget(c_.clipMinutes);
    recordingRow->addStretch(1);
    // The notes and recording rows span only four columns; column 4 of row 5 holds the button
    // stack.
    grid->addLayout(recordingRow, 6, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {c_.okBtn, CancelBtn, HelpBtn, c_.logFileBtn}) buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 5, 4);
    resize(482, 251);

    // The minutes field only matters for a clip, so it is enabled only while Clip is chosen.
    connect(c_.recordingLst, &QComboBox::currentIndexChanged, this, [this](int index) {
        c_.clipMinutes->setEnabled(index == static_cast<int>(RecordingAttachment::Clip));
    });
    connect(c_.okBtn, &QPushButton::clicked, this, &TLogEDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (help_) help_(helpContext());
    });
    connect(c_.logFileBtn, &QPushButton::clicked, this, [this] {
        if (logOpen_) logOpen_();
        // logOpen_ may switch settings.logFile to another file, so the title is rebuilt to show
        // the current log's name.
        setWindowTitle(LogEntryTitle(LogEntryMode_, context_.settings.logFile));
    });
    connect(c_.cutBtn, &QToolButton::clicked, c_.notesEdit, &QPlainTextEdit::cut);
    connect(c_.copyBtn, &QToolButton::clicked, c_.notesEdit, &QPlainTextEdit::copy);
    // The clipboard is emptied after each paste, so Paste stays disabled until something new is
    // copied.
    connect(c_.pasteBtn, &QToolButton::clicked, this, [this] {
        c_.notesEdit->paste();
        QApplication::clipboard()->clear();
        SetButtons();
    });
    // Time and Date both read the clock at the moment of the click, with the same UT offset and
    // local setting as a new entry's fields.
    connect(c_.timeBtn, &QToolButton::clicked, this, [this] {
        InsertIntoNotes(
            ShiftedNow(context_.clock, context_.settings.time, context_.settings.local).timeText);
    });
    connect(c_.dateBtn, &QToolButton::clicked, this, [this] {
        InsertIntoNotes(
            ShiftedNow(context_.clock, context_.settings.time, context_.settings.local).dateText);
    });
    // Cut and Copy follow the notes selection, and Paste follows the clipboard's content,
    // including changes made in other programs.
    connect(c_.notesEdit, &QPlainTextEdit::selectionChanged, this, &TLogEDlg::SetButtons);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TLogEDlg::SetButtons);
}

// Example: Modify is 2, so the context is 620 + 2 - 1 = 621.
int TLogEDlg::helpContext() const {
    return kHelpAdd + static_cast<int>(LogEntryMode_) - 1;
}

void TLogEDlg::InsertIntoNotes(const QString& text) {
    c_.notesEdit->insertPlainText(text + u' ');
    c_.notesEdit->setFocus();
}

// In Delete mode only Copy can be enabled, and only while text is selected in the notes.
void TLogEDlg::SetButtons() {
    const bool selection = c_.notesEdit->textCursor().hasSelection();
    const bool editable = LogEntryMode_ != LogEntryMode::Delete;
    c_.cutBtn->setEnabled(editable && selection);
    c_.copyBtn->setEnabled(selection);
    c_.pasteBtn->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
}

LogEntryForm TLogEDlg::form() const {
    LogEntryForm f;
    f.date = c_.dateEdit->text();
    f.time = c_.timeEdit->text();
    f.freq = c_.freqEdit->text();
    // With neither button checked the unit is None, which FrequencyField treats as MHz.
    f.unit = c_.kHzBtn->isChecked()   ? UnitChoice::KHz
             : c_.mHzBtn->isChecked() ? UnitChoice::MHz
                                      : UnitChoice::None;
    f.call = c_.callEdit->text();
    f.station = c_.statLst->currentText();
    f.sinpo = c_.sinpoEdit->text();
    f.mode = c_.modeEdit->text();
    f.rate = c_.rateEdit->text();
    // MemoLines drops a trailing empty line, so a form set by setForm and read back here keeps the
    // same notes.
    f.notes = MemoLines(c_.notesEdit->toPlainText());
    return f;
}

void TLogEDlg::setForm(const LogEntryForm& f) {
    c_.dateEdit->setText(f.date);
    c_.timeEdit->setText(f.time);
    c_.freqEdit->setText(f.freq);
    if (f.unit == UnitChoice::KHz)
        c_.kHzBtn->setChecked(true);
    else if (f.unit == UnitChoice::MHz)
        c_.mHzBtn->setChecked(true);
    else
        ClearUnit(c_.kHzBtn, c_.mHzBtn);
    c_.callEdit->setText(f.call);
    // setEditText shows the station even when it is not one of the list's items.
    c_.statLst->setEditText(f.station);
    c_.sinpoEdit->setText(f.sinpo);
    c_.modeEdit->setText(f.mode);
    c_.rateEdit->setText(f.rate);
    // Joining with line breaks mirrors MemoLines; an empty note list gives an empty memo.
    c_.notesEdit->setPlainText(f.notes.join(u'\n'));
}

void TLogEDlg::FormShow() {
    setWindowTitle(LogEntryTitle(LogEntryMode_, context_.settings.logFile));
    const bool add = LogEntryMode_ == LogEntryMode::Add;
    const bool editable = LogEntryMode_ != LogEntryMode::Delete;
    // Only a hints setting of exactly 1 gives the tool buttons tooltips, and the tooltip is the
    // button's own text; any other value clears them.
    const bool hints = context_.settings.hints == 1;
    for (QToolButton* b : {c_.cutBtn, c_.copyBtn, c_.pasteBtn, c_.timeBtn, c_.dateBtn}) {
        b->setVisible(editable);
        b->setToolTip(hints ? b->text() : QString());
    }
    // In Delete mode every field is disabled, so the entry is shown read-only and OK removes it
    // unchanged.
    for (QWidget* w : std::initializer_list<QWidget*>{
             c_.dateEdit, c_.timeEdit, c_.freqEdit, c_.kHzBtn, c_.mHzBtn, c_.callEdit, c_.statLst,
             c_.sinpoEdit, c_.modeEdit, c_.rateEdit, c_.notesEdit})
        w->setEnabled(editable);
    c_.logFileBtn->setVisible(add);
    // Only a new entry, and only while the live meter has a record of these minutes.
    const bool recorded =
        signal_ &&
        !ReadingsAround(signal_->readings(), context_.clock.now().toMSecsSinceEpoch()).empty();
    // The box is shown only in Add mode with a recorder set, enabled only when readings exist, and
    // starts unchecked on every showing.
    c_.signalBox->setVisible(add && signal_);
    c_.signalBox->setEnabled(recorded);
    c_.signalBox->setChecked(false);
    // A recording goes with a new or a changed entry; the running one only while it runs.
    const bool recordings = desk_ && editable;
    // Empty when there is no desk or no running file, which disables the "running" item and gives
    // it no tooltip.
    const QString running = desk_ ? QFileInfo(desk_->runningPath()).fileName() : QString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{recordingLabel_, c_.recordingLst, c_.clipMinutes})
        w->setVisible(recordings);
    // A QComboBox's default model is a QStandardItemModel, which is what lets a single item be
    // disabled and given its own tooltip.
    if (auto* items = qobject_cast<QStandardItemModel*>(c_.recordingLst->model())) {
        QStandardItem* runningItem = items->item(static_cast<int>(RecordingAttachment::Running));
        runningItem->setEnabled(!running.isEmpty());
        runningItem->setToolTip(running);
    }
    // Every showing starts with no recording chosen and the minutes field disabled, whatever the
    // last entry used.
    c_.recordingLst->setCurrentIndex(static_cast<int>(RecordingAttachment::None));
    c_.clipMinutes->setEnabled(false);
    SetButtons();
    // Centres the dialog on the screen's available area, which excludes taskbars and docks.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

// FormShow runs before show so the dialog appears already set up for its mode. Focus is set after
// show so it lands in a visible widget: on OK in Delete mode, so Enter confirms, and in the notes
// otherwise.
int TLogEDlg::run() {
    FormShow();
    show();
    if (LogEntryMode_ == LogEntryMode::Delete)
        c_.okBtn->setFocus();
    else
        c_.notesEdit->setFocus();
    return exec();
}

bool TLogEDlg::Add() {
    LogEntryMode_ = LogEntryMode::Add;
    // The station list is rebuilt on each Add from schedule stations 1 through StationCount,
    // sorted by name text.
    c_.statLst->clear();
    QStringList names;
    names.reserve(context_.db.StationCount);
    for (int station = 1; station <= context_.db.StationCount; ++station)
        names << StationNameText(context_.db, station);
    names.sort();
    c_.statLst->addItems(names);
    const ShiftedTime now =
        ShiftedNow(context_.clock, context_.settings.time, context_.settings.local);
    setForm(NewEntryForm(context_.panel, context_.model(), now, context_.queryText));
    // The handed-over station is used once: the next Add falls back to "UnID" unless another
    // window sets it again.
    context_.queryText.clear();
    return run() == QDialog::Accepted;
}

// The value returned is the PendingLogText_ that OKBtnClick set just before writing the new line.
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
        // Passing no replacement line makes RewriteLogEntry remove the entry at EditedLogIndex_;
        // editedLine_ is handed over with the index.
        result = RewriteLogEntry(path, EditedLogIndex_, editedLine_, std::nullopt, fileOps_);
    } else {
        LogEntryForm entry = form();
        // Only a new entry can carry a signal record; a false return means its reason was already
        // shown, and nothing is written.
        if (LogEntryMode_ == LogEntryMode::Add && c_.signalBox->isChecked() &&
            !attachSignalRecord(entry))
            return;
        // After the signal record, whose small file is the cheaper one to leave behind when the
        // clip cannot be cut.
        if (!attachRecording(entry)) return;
        // Set before the write, so after a failed write it holds the line that was not written.
        PendingLogText_ = LineFromForm(entry, context_.model());
        if (LogEntryMode_ == LogEntryMode::Add)
            result = AddLogLine(path, PendingLogText_, fileOps_);
        else
            result = RewriteLogEntry(path, EditedLogIndex_, editedLine_, PendingLogText_, fileOps_);
    }
    if (!result) {
        dialogs_.messageBox(BoxKind::Error, result.reason());
        return;
    }
    // The dialog closes only after the log write succeeded; every failure above returns with the
    // dialog still open.
    accept();
}

bool TLogEDlg::attachSignalRecord(LogEntryForm& entry) {
    // Without a recorder there is nothing to attach, and OK goes on as if the box were clear.
    if (!signal_) return true;
    const qint64 now = context_.clock.now().toMSecsSinceEpoch();
    // The sidecar name comes from the current time in milliseconds.
    const QString name = SignalSidecarName(now);
    // The name goes first in the notes, so that the 255-character cut of the line keeps it.
    entry.notes.prepend(SignalSidecarNote(name));
    // The whole line, including the 255-character cut, is built and the name is read back from it.
    // If the cut lost or damaged the name, the entry is refused before any file is written.
    if (SignalSidecarOf(LineFromForm(entry, context_.model())) != name) {
        dialogs_.messageBox(BoxKind::Error,
                            QStringLiteral("The entry is too long to name its signal record; "
                                           "shorten the notes or leave the record out."));
        return false;
    }
    // The record goes in the directory of the current log file.
    const QString path = QFileInfo(context_.settings.logFile).dir().filePath(name);
    const Result written =
        WriteSignalSidecar(path, ReadingsAround(signal_->readings(), now), fileOps_);
    if (!written) {
        dialogs_.messageBox(BoxKind::Error, written.reason());
        return false;
    }
    return true;
}

bool TLogEDlg::attachRecording(LogEntryForm& entry) {
    const auto choice = static_cast<RecordingAttachment>(c_.recordingLst->currentIndex());
    // A hidden list, as in Delete mode, attaches nothing even if an index is left selected.
    if (!desk_ || !c_.recordingLst->isVisibleTo(this) || choice == RecordingAttachment::None)
        return true;
    QString name;
    QString clipPath;
    if (choice == RecordingAttachment::Running) {
        // An empty name means no recording is running; the "running" item may have been enabled
        // when the dialog opened, and the recording may have stopped since.
        name = QFileInfo(desk_->runningPath()).fileName();
        if (name.isEmpty()) {
            dialogs_.messageBox(BoxKind::Error,
                                QStringLiteral("No recording is running now; choose a clip of "
                                               "the minutes around the entry instead."));
            return false;
        }
    } else {
        // A new entry is for now, to the second; a logged one for the date and time it holds.
        std::optional<QDateTime> at;
        // For Modify, the time is parsed from the line built from the edited form, so a changed
        // date or time decides which minutes the clip covers.
        if (LogEntryMode_ == LogEntryMode::Add)
            at = context_.clock.now().toUTC();
        else
            at = LoggedUtc(LineFromForm(entry, context_.model()));
        if (!at) {
            dialogs_.messageBox(BoxKind::Error,
                                QStringLiteral("The entry's date and time cannot be read (a date "
                                               "such as 05 Mar 97 and a UTC time such as 1430), "
                                               "so no clip can be cut for it."));
            return false;
        }
        const QString station = entry.station.trimmed();
        // The "UnID" placeholder gives the clip no title; blanks around a station name are trimmed
        // first.
        const QString title = station == QLatin1String("UnID") ? QString() : station;
        const Result cut =
            cutClip({desk_->folder(), *at, c_.clipMinutes->value(), title}, clipPath);
        if (!cut) {
            dialogs_.messageBox(BoxKind::Error, cut.reason());
            return false;
        }
        name = QFileInfo(clipPath).fileName();
    }
    // The recording's name is worked into the notes, then the line is built and the name read
    // back, just as for the signal record.
    entry.notes = NotesNamingRecording(entry.notes, name);
    if (RecordingOf(LineFromForm(entry, context_.model())) != name) {
        // The clip was made for this entry alone: it goes with the entry that cannot name it.
        if (!clipPath.isEmpty()) QFile::remove(clipPath);
        dialogs_.messageBox(BoxKind::Error,
                            QStringLiteral("The entry is too long to name its recording; "
                                           "shorten the notes or leave the recording out."));
        return false;
    }
    return true;
}

// The worker's lambda captures cut, files, path, request and wait by reference; each lives on this
// stack frame until join returns.
Result TLogEDlg::cutClip(const ClipRequest& request, QString& path) {
    // Cutting minutes of sound takes seconds (an Opus clip is encoded anew): it runs beside the
    // window, which keeps drawing while its controls are off and cannot close until it is done.
    ClipFiles systemFiles;
    // A test's ClipFiles replaces the local default only when one was set through setClipFiles.
    ClipFiles& files = clipFiles_ ? *clipFiles_ : systemFiles;
    Result cut;
    QEventLoop wait;
    cutting_ = true;
    // Disabling the dialog disables every control, while cutting_ makes reject refuse Escape and
    // the window's close.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::thread worker([&] {
        cut = CutClip(request, files, path);
        // The quit is queued to the loop's own thread; if the worker finishes before exec starts,
        // the quit is delivered once the loop runs, so the wait still ends.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    wait.exec();
    // The loop has ended only after the worker's last step, so join returns at once and the
    // captured results are complete.
    worker.join();
    // The cursor, the controls and the flag are restored after every cut, whether it succeeded or
    // failed.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    cutting_ = false;
    return cut;
}

void TLogEDlg::reject() {
    // While a cut runs, a close request is dropped rather than queued, so the dialog stays open.
    if (cutting_) return;
    QDialog::reject();
}

void TLogEDlg::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help context of the current mode; other keys, such as Escape and Enter, keep
    // QDialog's handling.
    if (event->key() == Qt::Key_F1 && help_) {
        help_(helpContext());
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
