/*
 * Tracks the QSL state of log entries: the dialog edits one record, and LogListQsl keeps the log's
 * QSL file in step with the list. TQslDlg::Edit loads its controls from a record, showState
 * recomputes the enabled controls and the state text after every change, and OK passes record() to
 * a save callback, closing only when that returns true. LogListQsl::Load sets the log path and
 * reads the file into book_, maps each log line to its record, counts orphans, and hands the book
 * to the model for marks before filtering. Mark and MarkReportSent write a changed copy of the
 * book and adopt it only after the write succeeds, then rebuild the line map and filter again.
 */
#include "logbook/log_list_qsl.h"

#include "common/text.h"
#include "logbook/log_list_model.h"
#include "logbook/log_recording.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Days without a reply the filter starts with, and the most it offers.
constexpr int kDefaultReplyDays = 90;
constexpr int kMaxReplyDays = 3650;
// QSL lines without an entry named in one message.
constexpr int kOrphansShown = 30;

// Display format shared by both date edits of the dialog.
const QString kDateShown = QStringLiteral("yyyy-MM-dd");

struct FilterChoice {
    const char* text;
    QslFilter filter;
};
// The order of this table is the order of the combo box items, and filter() maps a combo index
// back through it, so text and filter always move together.
constexpr FilterChoice kFilterChoices[] = {
    {"All entries", QslFilter::All},
    {"Report sent, no reply", QslFilter::SentNoReply},
    {"No reply after N days", QslFilter::NoReplyAfter},
    {"Confirmed", QslFilter::Confirmed},
};

// The entry's identity fields, separated by two spaces; used for the dialog's heading and for each
// line of the orphans list.
QString EntryText(const QslRecord& r) {
    return r.date + QStringLiteral("  ") + r.time + QStringLiteral("  ") + r.frequency +
           QStringLiteral("  ") + r.station;
}

}  // namespace

TQslDlg::TQslDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QslDlg"));
    setWindowTitle(QStringLiteral("QSL"));
    auto* layout = new QVBoxLayout(this);
    c_.entry = new QLabel(this);
    c_.entry->setObjectName(QStringLiteral("Entry"));
    layout->addWidget(c_.entry);

    auto* sent = new QGroupBox(QStringLiteral("Reception report"), this);
    auto* sentRow = new QHBoxLayout(sent);
    c_.sentBox = new QCheckBox(QStringLiteral("&Sent on"), sent);
    c_.sentDate = new QDateEdit(sent);
    c_.sentDate->setDisplayFormat(kDateShown);
    c_.sentDate->setCalendarPopup(true);
    c_.sentVia = new QComboBox(sent);
    // Edit sets the combo index from the integer value of sentVia, and record() reads kAllSentVia
    // at that index, so the enum's values and the array positions must agree.
    for (QslSentVia via : kAllSentVia) c_.sentVia->addItem(QslSentViaWord(via));
    auto* by = new QLabel(QStringLiteral("&by"), sent);
    by->setBuddy(c_.sentVia);
    sentRow->addWidget(c_.sentBox);
    sentRow->addWidget(c_.sentDate);
    sentRow->addWidget(by);
    sentRow->addWidget(c_.sentVia, 1);
    layout->addWidget(sent);

    auto* reply = new QGroupBox(QStringLiteral("Reply from the station"), this);
    auto* replyRow = new QHBoxLayout(reply);
    c_.replyBox = new QCheckBox(QStringLiteral("&Received on"), reply);
    c_.replyDate = new QDateEdit(reply);
    c_.replyDate->setDisplayFormat(kDateShown);
    c_.replyDate->setCalendarPopup(true);
    c_.replyKind = new QComboBox(reply);
    // The same rule holds here: the reply kind's integer value is used as its position in
    // kAllReplyKinds.
    for (QslReplyKind kind : kAllReplyKinds) c_.replyKind->addItem(QslReplyKindWord(kind));
    auto* kind = new QLabel(QStringLiteral("&kind"), reply);
    kind->setBuddy(c_.replyKind);
    replyRow->addWidget(c_.replyBox);
    replyRow->addWidget(c_.replyDate);
    replyRow->addWidget(kind);
    replyRow->addWidget(c_.replyKind, 1);
    layout->addWidget(reply);

    auto* form = new QFormLayout;
    c_.note = new QLineEdit(this);
    c_.note->setMaxLength(kMaxText);
    form->addRow(QStringLiteral("&Note"), c_.note);
    layout->addLayout(form);
    c_.state = new QLabel(this);
    c_.state->setWordWrap(true);
    layout->addWidget(c_.state);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    c_.okBtn = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TQslDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(kQslHelp);
    });
    // Any change to a control reruns showState, so the enabled controls and the state text follow
    // what is typed.
    for (QCheckBox* box : {c_.sentBox, c_.replyBox})
        connect(box, &QCheckBox::toggled, this, &TQslDlg::showState);
    for (QDateEdit* date : {c_.sentDate, c_.replyDate})
        connect(date, &QDateEdit::dateChanged, this, &TQslDlg::showState);
    for (QComboBox* box : {c_.sentVia, c_.replyKind})
        connect(box, &QComboBox::currentIndexChanged, this, &TQslDlg::showState);
    connect(c_.note, &QLineEdit::textChanged, this, &TQslDlg::showState);
}

bool TQslDlg::Edit(const QslRecord& record, QDate today,
                   const std::function<bool(const QslRecord&)>& save) {
    record_ = record;
    today_ = today;
    save_ = save;
    c_.entry->setText(EntryText(record));
    setWindowTitle(QStringLiteral("QSL - ") + record.station);
    c_.sentBox->setChecked(record.reportSent());
    // An unchecked box still shows today's date, so ticking it later offers today.
    c_.sentDate->setDate(record.reportSent() ? record.sent : today);
    c_.sentVia->setCurrentIndex(static_cast<int>(record.sentVia));
    c_.replyBox->setChecked(record.replied());
    c_.replyDate->setDate(record.replied() ? record.received : today);
    c_.replyKind->setCurrentIndex(static_cast<int>(record.replyKind));
    c_.note->setText(record.note);
    showState();
    c_.sentBox->setFocus();
    // Modal. The result is true only when the dialog was accepted, which OKBtnClick does only
    // after save succeeds or when no save step was given.
    return exec() == QDialog::Accepted;
}

QslRecord TQslDlg::record() const {
    QslRecord r = record_;
    // An unchecked box gives a null date, whatever the date edit still shows.
    r.sent = c_.sentBox->isChecked() ? c_.sentDate->date() : QDate();
    // max(0, ...) turns the -1 index of a combo with no current item into the first choice.
    r.sentVia = kAllSentVia[std::max(0, c_.sentVia->currentIndex())];
    r.received = c_.replyBox->isChecked() ? c_.replyDate->date() : QDate();
    r.replyKind = kAllReplyKinds[std::max(0, c_.replyKind->currentIndex())];
    r.note = c_.note->text().trimmed();
    return r;
}

void TQslDlg::showState() {
    c_.sentDate->setEnabled(c_.sentBox->isChecked());
    c_.sentVia->setEnabled(c_.sentBox->isChecked());
    c_.replyDate->setEnabled(c_.replyBox->isChecked());
    c_.replyKind->setEnabled(c_.replyBox->isChecked());
    const QslRecord r = record();
    QString text;
    // An empty record still gets a message, chosen by what OK will do with it: keep a damaged
    // line, record nothing new, or remove the entry's existing line.
    if (!r.empty())
        text = QslStateText(r, today_);
    else if (!damaged_.isEmpty())
        text = QStringLiteral("Nothing marked: OK keeps the damaged line as it is.");
    else if (record_.empty())
        text = QStringLiteral("Nothing recorded yet.");
    else
        text = QStringLiteral("Nothing recorded: OK removes the entry's QSL line.");
    // The damaged-line warning, when set, always comes first, above the state text.
    c_.state->setText(damaged_.isEmpty() ? text : damaged_ + u'\n' + text);
}

void TQslDlg::OKBtnClick() {
    // A failed save returns before accept(), so the dialog stays open with what was typed.
    if (save_ && !save_(record())) return;
    accept();
}

void TQslDlg::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same help as the Help button. With no help set, the key goes to QDialog's
    // default handling.
    if (event->key() == Qt::Key_F1 && help_) {
        help_(kQslHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}

LogListQsl::LogListQsl(LogListModel& model, Dialogs& dialogs, Clock& clock, FileOps& fileOps,
                       QWidget* window)
    : QObject(window), model_(model), dialogs_(dialogs), clock_(clock), fileOps_(fileOps) {
    bar_ = new QWidget(window);
    bar_->setObjectName(QStringLiteral("QslBar"));
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(4, 0, 4, 0);
    filter_ = new QComboBox(bar_);
    filter_->setObjectName(QStringLiteral("QslFilter"));
    for (const FilterChoice& choice : kFilterChoices)
        filter_->addItem(QString::fromLatin1(choice.text));
    auto* label = new QLabel(QStringLiteral("&Show:"), bar_);
    label->setBuddy(filter_);
    days_ = new QSpinBox(bar_);
    days_->setObjectName(QStringLiteral("QslDays"));
    days_->setRange(1, kMaxReplyDays);
    days_->setValue(kDefaultReplyDays);
    days_->setSuffix(QStringLiteral(" days"));
    // The number of days counts only for its own filter, from the first showing on.
    days_->setEnabled(filter() == QslFilter::NoReplyAfter);
    status_ = new QLabel(bar_);
    status_->setObjectName(QStringLiteral("QslStatus"));
    row->addWidget(label);
    row->addWidget(filter_);
    row->addWidget(days_);
    row->addWidget(status_, 1);
    connect(filter_, &QComboBox::currentIndexChanged, this, &LogListQsl::ApplyFilter);
    // A change of days filters again only while the days filter is chosen; under any other filter
    // the value just waits.
    connect(days_, &QSpinBox::valueChanged, this, [this] {
        if (filter() == QslFilter::NoReplyAfter) ApplyFilter();
    });
    // One dialog, parented to the window, is reused for every Mark.
    dialog_ = new TQslDlg(window);
}

void LogListQsl::setHelp(std::function<void(int)> help) {
    dialog_->setHelp(std::move(help));
}

QDate LogListQsl::today() const {
    // Today is the UTC date of the clock, so near midnight it can differ from the local date.
    return clock_.now().toUTC().date();
}

QslFilter LogListQsl::filter() const {
    const int at = filter_->currentIndex();
    // An index outside the table, such as -1 for an empty combo, falls back to showing every
    // entry.
    return at >= 0 && at < static_cast<int>(std::size(kFilterChoices)) ? kFilterChoices[at].filter
                                                                       : QslFilter::All;
}

void LogListQsl::Load(const QString& logPath) {
    // A different log forgets the problems already named, so that log's damaged lines are named on
    // opening.
    if (logPath != logPath_) shownProblems_.clear();
    logPath_ = logPath;
    read(true);
}

void LogListQsl::read(bool tellProblems) {
    const QString& logPath = logPath_;
    QslBook book;
    const Result read = ReadQslSidecar(logPath, book);
    // While this flag is set, Mark and MarkReportSent try to read again before writing, and refuse
    // to write if that read fails too.
    readFailed_ = !read;
    if (!read) {
        // The log still shows; its QSL state is left out until the file can be read.
        dialogs_.messageBox(BoxKind::Error, read.reason());
    }
    book_ = std::move(book);
    if (!book_.problems.empty()) {
        // Damaged lines are told when the file is opened; the program's own edits keep them
        // as they were, so reading the file again after an edit tells nothing new.
        const QString text = QslProblemsText(QslSidecarPath(logPath), book_.problems);
        // A warning appears only when asked for and when the text differs from the last one named.
        // shownProblems_ is updated either way, so a Refresh that sees the same problems stays
        // quiet later.
        if (tellProblems && text != shownProblems_) dialogs_.messageBox(BoxKind::Warning, text);
        shownProblems_ = text;
    }
    // The line-to-record map must be rebuilt before ApplyFilter, which filters through it.
    recordOfLine_ = QslRecordOfLines(model_.lines(), book_);
    orphans_ = QslOrphans(recordOfLine_, book_).size();
    model_.setQsl(&book_, today());
    ApplyFilter();
}

void LogListQsl::Refresh() {
    // Before the first Load there is no path, and nothing is read.
    if (!logPath_.isEmpty()) read(false);
}

void LogListQsl::ApplyFilter() {
    const QslFilter chosen = filter();
    days_->setEnabled(chosen == QslFilter::NoReplyAfter);
    // The book is passed again with the current date, so the marks and state texts follow a change
    // of day since the last read.
    model_.setQsl(&book_, today());
    if (chosen == QslFilter::All) {
        // The unfiltered case resets the model only when a filter was active, so choosing All
        // twice does not reset the list.
        if (model_.filtered()) model_.setShown(std::nullopt);
    } else {
        // Every other filter resets the model with freshly computed rows, even when the choice has
        // not changed.
        model_.setShown(QslFilterRows(recordOfLine_, book_, chosen, today(), days_->value()));
    }
    showStatus();
    // Emitted after every apply, including unfiltered ones, so the window always picks its current
    // row again.
    emit filtered();
}

void LogListQsl::showStatus() {
    QString text;
    if (model_.filtered())
        text = QStringLiteral("%1 of %2 lines shown")
                   .arg(model_.rowCount())
                   .arg(model_.lines().size());
    if (orphans_ > 0) {
        if (!text.isEmpty()) text += QStringLiteral("; ");
        // The two parts join with a semicolon, for example "12 of 340 lines shown; 3 QSL lines
        // without their entry (QSL menu)".
        text += orphans_ == 1
                    ? QStringLiteral("1 QSL line without its entry (QSL menu)")
                    : QStringLiteral("%1 QSL lines without their entry (QSL menu)").arg(orphans_);
    }
    status_->setText(text);
}

bool LogListQsl::Mark(const QString& line) {
    const std::optional<QslRecord> entry = QslRecordFor(line);
    if (!entry) {
        dialogs_.messageBox(BoxKind::Information,
                            QStringLiteral("Only a log entry (with date, time and frequency) "
                                           "can have a QSL state."));
        return false;
    }
    if (readFailed_) {
        // Writing now would replace the file that could not be read.
        Refresh();
        if (readFailed_) return false;
    }
    const QslRecord* known = book_.find(entry->key());
    // A negative value means the entry has no damaged line; otherwise it indexes both problems and
    // keptLines.
    const qsizetype damaged = book_.damagedLineOf(entry->key());
    // This must be set before Edit, because showState reads it. An empty string clears the warning
    // left from the previous entry.
    dialog_->setDamaged(
        damaged < 0
            ? QString()
            : QStringLiteral("The QSL file's line %1 for this entry is damaged (")
                      .arg(book_.problems[size_t(damaged)].line) +
                  book_.problems[size_t(damaged)].reason + QStringLiteral("): ") +
                  QString::fromLatin1(book_.keptLines[damaged]) +
                  QStringLiteral("\nWhat you mark here and save with OK replaces that line."));
    const std::optional<QDateTime> logged = LoggedUtc(line);
    // The entry date is null when no logged time can be read from the line; the date check is
    // given it either way.
    const QDate entryDate = logged ? logged->date() : QDate();
    const bool written =
        dialog_->Edit(known ? *known : *entry, today(), [this, entryDate](const QslRecord& r) {
            // A date problem refuses the save, so the dialog stays open for a correction.
            if (const QString problem = QslDatesProblem(r, entryDate); !problem.isEmpty()) {
                dialogs_.messageBox(BoxKind::Information, problem);
                return false;
            }
            // The change is made on a copy, so a failed write leaves book_ and the list as they
            // were.
            QslBook changed = book_;
            changed.set(r);
            // A saved record takes the place of the entry's damaged lines: never two lines.
            if (!r.empty()) changed.dropDamagedLines(r.key());
            if (const Result saved = WriteQslSidecar(logPath_, changed, fileOps_); !saved) {
                dialogs_.messageBox(BoxKind::Error, saved.reason());
                return false;
            }
            book_ = std::move(changed);
            // A record set anew may move the others in memory: their lines are found again.
            recordOfLine_ = QslRecordOfLines(model_.lines(), book_);
            return true;
        });
    // Cancel or a refused save leaves the list as it was; only a written record filters again.
    if (written) ApplyFilter();
    return written;
}

bool LogListQsl::MarkReportSent(const QString& line, QslSentVia via) {
    const std::optional<QslRecord> entry = QslRecordFor(line);
    // Unlike Mark, a line that is not an entry returns false without a message.
    if (!entry) return false;
    if (readFailed_) {
        Refresh();
        if (readFailed_) return false;
    }
    const QslRecord* known = book_.find(entry->key());
    QslRecord record = known ? *known : *entry;
    // The sent date becomes today and replaces any earlier one, while the reply, its kind and the
    // note are kept from the known record.
    record.sent = today();
    record.sentVia = via;
    QslBook changed = book_;
    changed.set(record);
    // Here damaged lines of the key are always dropped, with no dialog to warn about them first.
    changed.dropDamagedLines(record.key());
    if (const Result saved = WriteQslSidecar(logPath_, changed, fileOps_); !saved) {
        dialogs_.messageBox(BoxKind::Error, saved.reason());
        return false;
    }
    book_ = std::move(changed);
    recordOfLine_ = QslRecordOfLines(model_.lines(), book_);
    ApplyFilter();
    return true;
}

bool LogListQsl::HasEntry(const QString& line) const {
    const QString key = QslKeyOf(line);
    // A line with no key is not an entry, so no log line can match it.
    if (key.isEmpty()) return false;
    QString other;
    for (const QString& logLine : model_.lines())
        if (QslKeyInto(logLine, other) && other == key) return true;
    return false;
}

QString LogListQsl::DeletedWithEntry(const QString& line) const {
    const QString key = QslKeyOf(line);
    const QslRecord* record = key.isEmpty() ? nullptr : book_.find(key);
    // Only a record that holds a reply warrants the question; other records go with the entry
    // without asking.
    if (!record || !record->replied()) return {};
    int entries = 0;
    QString other;
    for (const QString& logLine : model_.lines())
        if (QslKeyInto(logLine, other) && other == key) ++entries;
    // When another entry shares the key, the record stays in use, so there is nothing to ask. Two
    // identical entries give a count of 2 and an empty answer.
    if (entries > 1) return {};
    return QStringLiteral("Deleting this entry of ") + record->station +
           QStringLiteral(" deletes its QSL record too (") + QslStateText(*record, today()) +
           QStringLiteral("). Go on to delete the entry?");
}

void LogListQsl::ListOrphans() {
    // The orphans are computed again from the current lines rather than taken from the count of
    // the last read.
    const std::vector<const QslRecord*> orphans = QslOrphans(model_.lines(), book_);
    const QString file = QFileInfo(QslSidecarPath(logPath_)).fileName();
    // Lines that could not be read cannot be matched to an entry: they are named as well.
    const QString unreadable =
        book_.problems.empty()
            ? QString()
            : u'\r' + QslProblemsText(QslSidecarPath(logPath_), book_.problems, kOrphansShown);
    if (orphans.empty()) {
        dialogs_.messageBox(
            BoxKind::Information,
            file + (unreadable.isEmpty()
                        ? QStringLiteral(": every QSL line has its entry in the log.")
                        : QStringLiteral(": every QSL line that could be read has its entry in "
                                         "the log.") +
                              unreadable));
        return;
    }
    QString text = file +
                   (orphans.size() == 1
                        ? QStringLiteral(": 1 QSL line has no entry in the log. It is kept")
                        : QStringLiteral(": %1 QSL lines have no entry in the log. They are kept")
                              .arg(orphans.size())) +
                   QStringLiteral(
                       "; an entry logged again with the same date, time, frequency and station "
                       "gets its line back.");
    int n = 0;
    for (const QslRecord* r : orphans) {
        // At most kOrphansShown records are listed. With 45 orphans, 30 lines follow the heading
        // and then "... and 15 more."
        if (n++ == kOrphansShown) {
            text += QStringLiteral("\r... and %1 more.").arg(orphans.size() - kOrphansShown);
            break;
        }
        text += u'\r' + EntryText(*r) + QStringLiteral(": ") + QslStateText(*r, today());
    }
    dialogs_.messageBox(BoxKind::Information, text + unreadable);
}

}  // namespace orvane
