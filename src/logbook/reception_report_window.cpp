/*
 * Shows a reception report of one log entry for editing, and holds the dialog that edits the
 * listener's own details. Open checks that the line is a log entry, asks for the listener's
 * details the first time, fills the template box and calls MakeFromTemplate. MakeFromTemplate
 * reads the chosen template, gathers the listener, the log's conditions, today's UTC date and the
 * season schedule's station details, and fills the template. The text as made is kept in
 * madeText_, and edited() compares the editor with it. Closing, opening another entry and making
 * the report again each ask before edits are dropped. Saving, printing and mailing store the text
 * as the new baseline, then offer to mark the entry's report sent: by post for PDF and print, by
 * e-mail for text and mail.
 */
#include "logbook/reception_report_window.h"

#include "logbook/export_format.h"
#include "logbook/log_line.h"
#include "logbook/log_list_qsl.h"
#include "logbook/reception_report.h"
#include "logbook/season_stations.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_replace.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The longest text a field of the settings file keeps.
constexpr int kListenerFieldLength = 255;

// The station column of the entry as the export splits it, trimmed; titles, file names and
// messages use it.
QString StationOf(const QString& line) {
    return SplitForExport(line).stat.trimmed();
}

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

// Help goes through help_, which setHelp sets after construction; until then the Help button does
// nothing.
TListenerDlg::TListenerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ListenerDlg"));
    setWindowTitle(QStringLiteral("Listener"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Your details for reception reports. Leave out what you do not want "
                       "to send."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    // Each pair holds the address of a c_ member and its caption, so the loop stores each new edit
    // straight into its member; the & in a caption marks its shortcut letter.
    const std::pair<QLineEdit**, const char*> fields[] = {
        {&c_.name, "&Name"},         {&c_.address1, "&Address"},  {&c_.address2, "T&own"},
        {&c_.location, "&Location"}, {&c_.receiver, "&Receiver"}, {&c_.antenna, "An&tenna"},
        {&c_.email, "&E-mail"},      {&c_.initials, "&Initials"},
    };
    for (const auto& [edit, caption] : fields) {
        *edit = new QLineEdit(this);
        (*edit)->setMaxLength(kListenerFieldLength);
        form->addRow(QString::fromLatin1(caption), *edit);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    c_.okBtn = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(kListenerHelp);
    });
}

// The dialog is modal; the entries of details are shown first, so the listener edits the stored
// values.
bool TListenerDlg::Edit(ListenerDetails& details) {
    c_.name->setText(details.name);
    c_.address1->setText(details.address1);
    c_.address2->setText(details.address2);
    c_.location->setText(details.location);
    c_.receiver->setText(details.receiver);
    c_.antenna->setText(details.antenna);
    c_.email->setText(details.email);
    c_.initials->setText(details.initials);
    c_.name->setFocus();
    // Cancel leaves details exactly as passed in.
    if (exec() != QDialog::Accepted) return false;
    // Brace initialisation fills ListenerDetails in its member order, so this list must keep the
    // order of that struct's fields.
    details = {c_.name->text().trimmed(),     c_.address1->text().trimmed(),
               c_.address2->text().trimmed(), c_.location->text().trimmed(),
               c_.receiver->text().trimmed(), c_.antenna->text().trimmed(),
               c_.email->text().trimmed(),    c_.initials->text().trimmed()};
    return true;
}

// F1 opens the help only when a help callback is set; otherwise the key goes to QDialog as usual.
void TListenerDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && help_) {
        help_(kListenerHelp);
        return;
    }
    QDialog::keyPressEvent(event);
}

TReceptionReport::TReceptionReport(ReceptionReportContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)) {
    setObjectName(QStringLiteral("ReceptionReport"));
    setWindowTitle(QStringLiteral("Reception report"));
    // The desktop opener is the default; setUrlOpener may replace it, and an empty opener makes
    // PDF viewing and mailing report failure.
    openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    c_.templates = new QComboBox(this);
    c_.templates->setObjectName(QStringLiteral("ReportTemplate"));
    auto* templateLabel = new QLabel(QStringLiteral("&Template:"), this);
    templateLabel->setBuddy(c_.templates);
    c_.remake = new QPushButton(QStringLiteral("&Make again"), this);
    c_.listener = new QPushButton(QStringLiteral("&Listener..."), this);
    top->addWidget(templateLabel);
    top->addWidget(c_.templates, 1);
    top->addWidget(c_.remake);
    top->addWidget(c_.listener);
    layout->addLayout(top);

    c_.text = new QPlainTextEdit(this);
    c_.text->setObjectName(QStringLiteral("ReportText"));
    // A fixed font without wrapping keeps the template's columns lined up as they are in the saved
    // and printed report.
    c_.text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    c_.text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(c_.text, 1);

    auto* mailRow = new QHBoxLayout;
    c_.stationMail = new QLineEdit(this);
    c_.stationMail->setObjectName(QStringLiteral("StationMail"));
    c_.stationMail->setPlaceholderText(QStringLiteral("for E-mail: the station's address"));
    auto* mailLabel = new QLabel(QStringLiteral("&Station's e-mail:"), this);
    mailLabel->setBuddy(c_.stationMail);
    mailRow->addWidget(mailLabel);
    mailRow->addWidget(c_.stationMail, 1);
    layout->addLayout(mailRow);

    auto* buttons = new QHBoxLayout;
    c_.savePdf = new QPushButton(QStringLiteral("Save as &PDF..."), this);
    c_.saveText = new QPushButton(QStringLiteral("Save as te&xt..."), this);
    c_.print = new QPushButton(QStringLiteral("P&rint..."), this);
    c_.mail = new QPushButton(QStringLiteral("E-m&ail..."), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {c_.savePdf, c_.saveText, c_.print, c_.mail}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // A child of the window, so the window's destruction deletes it.
    listenerDlg_ = new TListenerDlg(this);
    listenerDlg_->setHelp(context_.help);

    connect(c_.remake, &QPushButton::clicked, this, &TReceptionReport::MakeFromTemplate);
    // activated is emitted only when the user picks an entry, so the index changes in
    // fillTemplates and showShownTemplate do not start another make.
    connect(c_.templates, &QComboBox::activated, this, &TReceptionReport::MakeFromTemplate);
    connect(c_.listener, &QPushButton::clicked, this, [this] {
        // New details are worked into the report at once; MakeFromTemplate still asks before
        // dropping edits.
        if (EditListener()) MakeFromTemplate();
    });
    connect(c_.savePdf, &QPushButton::clicked, this, &TReceptionReport::SavePdf);
    connect(c_.saveText, &QPushButton::clicked, this, &TReceptionReport::SaveText);
    connect(c_.print, &QPushButton::clicked, this, &TReceptionReport::Print);
    connect(c_.mail, &QPushButton::clicked, this, &TReceptionReport::Mail);
    connect(c_.stationMail, &QLineEdit::textChanged, this, &TReceptionReport::enableMail);
    connect(help, &QPushButton::clicked, this, [this] {
        if (context_.help) context_.help(kReceptionReportHelp);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 560);
    // Sets the E-mail button to match the empty address box from the start.
    enableMail();
}

// Keeps the chosen template by name across refills and falls back to the first one.
void TReceptionReport::fillTemplates() {
    const QString chosen = c_.templates->currentText();
    c_.templates->clear();
    // The current (data) folder comes first, so the listener's copy of a template hides a shipped
    // one of the same name.
    for (const ReportTemplate& t :
         ReportTemplatesIn(QStringList{QDir::currentPath()} + context_.shippedFolders))
        c_.templates->addItem(t.name, t.path);
    const int at = c_.templates->findText(chosen);
    c_.templates->setCurrentIndex(at >= 0 ? at : 0);
}

void TReceptionReport::enableMail() {
    c_.mail->setEnabled(IsMailAddress(c_.stationMail->text().trimmed()));
}

// For example, station "R/Vienna*" on a UTC date of 2026-12-14 with ".txt" gives "R Vienna
// 2026-12-14.txt": the slash and the star become blanks, and simplified() trims and collapses
// them.
QString TReceptionReport::suggestedFileName(const QString& suffix) const {
    QString name = StationOf(line_);
    // Characters a file name cannot hold on some systems become blanks.
    for (QChar& ch : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(ch) || ch.category() == QChar::Other_Control)
            ch = u' ';
    name = name.simplified();
    // A station made only of such characters, or none, still yields a usable name.
    if (name.isEmpty()) name = QStringLiteral("Reception report");
    return name + u' ' + context_.clock.now().toUTC().date().toString(Qt::ISODate) + suffix;
}

bool TReceptionReport::edited() const {
    return c_.text->toPlainText() != madeText_;
}

bool TReceptionReport::mayDiscardEdits(const QString& question) {
    if (!edited()) return true;
    return context_.dialogs.messageBox(BoxKind::Confirm, question) == Answer::Yes;
}

// The baseline is read back from the editor, not taken from text, so edited() compares the
// editor's text with its own earlier output.
void TReceptionReport::showText(const QString& text) {
    c_.text->setPlainText(text);
    madeText_ = c_.text->toPlainText();
}

void TReceptionReport::closeEvent(QCloseEvent* event) {
    if (!mayDiscardEdits(QStringLiteral("Close the report? Your changes to its text are not "
                                        "saved and will be lost."))) {
        // Ignoring the event keeps the window open with the edits.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString TReceptionReport::title() const {
    return QStringLiteral("Reception report - ") + StationOf(line_);
}

// Not an entry when QslKeyOf finds no key in the line.
bool TReceptionReport::Open(const QString& logLine) {
    if (QslKeyOf(logLine).isEmpty()) {
        context_.dialogs.messageBox(
            BoxKind::Information,
            QStringLiteral("Only a log entry (with date, time and frequency) can be reported."));
        return false;
    }
    // Only a visible window with another entry asks; reopening the same entry keeps its text, and
    // a hidden window's leftover text is simply replaced.
    if (isVisible() && logLine != line_ &&
        !mayDiscardEdits(QStringLiteral("Make a report of another entry? Your changes to the "
                                        "report shown are not saved and will be lost."))) {
        raise();
        activateWindow();
        return false;
    }
    // The result is not needed: a cancelled first question still lets the report be made and is
    // asked again next time.
    if (!ListenerAsked(context_.profile)) EditListener();
    if (logLine != line_) {
        // Each report starts without an address: the last station's is not this one's.
        c_.stationMail->clear();
    }
    line_ = logLine;
    fillTemplates();
    if (c_.templates->count() == 0) {
        context_.dialogs.messageBox(
            BoxKind::Information,
            QStringLiteral("No reception report template was found. A template is a report "
                           "format (*.FMR) without a [logE] line, kept in the data folder."));
        return false;
    }
    // An empty text with an empty baseline means the make below asks nothing, and with
    // shownTemplate_ cleared a failed make does not move the box back to the previous entry's
    // template.
    showText(QString());
    shownTemplate_.clear();
    if (!MakeFromTemplate()) return false;
    setWindowTitle(title());
    show();
    raise();
    activateWindow();
    return true;
}

// Returns true only when a new text is shown; any refusal or failure leaves the shown text as it
// was.
bool TReceptionReport::MakeFromTemplate() {
    if (line_.isEmpty() || c_.templates->currentIndex() < 0) return false;
    // The box names the template whose text is shown whenever no new text is made.
    const auto showShownTemplate = [this] {
        const int shown = c_.templates->findData(shownTemplate_);
        if (shown >= 0) c_.templates->setCurrentIndex(shown);
    };
    if (!mayDiscardEdits(QStringLiteral("Make the report again from ") +
                         c_.templates->currentText() +
                         QStringLiteral("? Your changes to its text will be lost."))) {
        showShownTemplate();
        return false;
    }
    QStringList lines;
    if (const Result read = ReadReportTemplate(c_.templates->currentData().toString(), lines);
        !read) {
        context_.dialogs.messageBox(BoxKind::Error, read.reason());
        showShownTemplate();
        return false;
    }
    ReceptionReportInput input;
    input.logLine = line_;
    input.listener = ReadListenerSection(context_.profile);
    input.conditions = ReadLogSection(context_.profile).condx;
    input.today = context_.clock.now().toUTC().date();
    // The season file used is the newest one in the current folder; a file that cannot be read
    // only warns and the report is made without station details.
    if (const Result known =
            ReadStationDetails(NewestSeasonFile(QDir::currentPath()), line_, input.station);
        !known) {
        // The report is made without what the schedule would have added.
        context_.dialogs.messageBox(BoxKind::Warning, known.reason());
    }
    QStringList report;
    if (const Result made = MakeReceptionReport(lines, input, report); !made) {
        context_.dialogs.messageBox(BoxKind::Error,
                                    c_.templates->currentText() + u'\r' + made.reason());
        showShownTemplate();
        return false;
    }
    // The template is recorded only after a successful make, so later refusals fall back to it.
    showText(report.join(u'\n'));
    shownTemplate_ = c_.templates->currentData().toString();
    return true;
}

// True only when the listener pressed OK and the details were written; the Listener button makes
// the report again only then.
bool TReceptionReport::EditListener() {
    ListenerDetails details = ReadListenerSection(context_.profile);
    // Prefill happens only while the listener has never been asked and nothing is stored yet.
    if (!ListenerAsked(context_.profile) && details == ListenerDetails{}) {
        // The first time: what the log's report format already knows of the listener.
        const LogDetails log = ReadLogSection(context_.profile);
        details.name = log.dxer;
        details.address1 = log.addr1;
        details.address2 = log.addr2;
        details.receiver = log.rcvr;
        details.antenna = log.antenna;
    }
    // Cancel saves nothing: a first question cancelled is asked again with the next report.
    if (!listenerDlg_->Edit(details)) return false;
    if (const Result written = WriteListenerSection(context_.profile, details); !written) {
        context_.dialogs.messageBox(BoxKind::Error, written.reason());
        return false;
    }
    return true;
}

bool TReceptionReport::SavePdf() {
    const std::optional<QString> path = context_.dialogs.fileDialog(
        {QStringLiteral("Save the report as PDF"),
         {QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All Files (*)")},
         1,
         suggestedFileName(QStringLiteral(".pdf")),
         true,
         false,
         true});
    // A cancelled file dialog saves nothing and offers nothing.
    if (!path) return false;
    if (const Result saved =
            SaveReportPdf(*path, c_.text->toPlainText(), title(), context_.fileOps);
        !saved) {
        context_.dialogs.messageBox(BoxKind::Error, saved.reason());
        return false;
    }
    // After saving, closing or remaking asks nothing until the text is edited again.
    madeText_ = c_.text->toPlainText();
    // A viewer that will not start only warns: the file is saved, so the offer to mark the report
    // sent still follows.
    if (!openUrl_ || !openUrl_(QUrl::fromLocalFile(QFileInfo(*path).absoluteFilePath())))
        context_.dialogs.messageBox(
            BoxKind::Warning,
            QStringLiteral("The report is saved as ") + FileNameOf(*path) +
                QStringLiteral(", but no program to show PDF files could be started. Open the "
                               "file with a PDF viewer to see it."));
    offerMarkSent(QslSentVia::Post);
    return true;
}

// Also the fallback of Mail when no mail program starts, so both paths offer to mark the report
// sent by e-mail.
bool TReceptionReport::SaveText() {
    const std::optional<QString> path = context_.dialogs.fileDialog(
        {QStringLiteral("Save the report as text"),
         {QStringLiteral("Text files (*.txt)"), QStringLiteral("All Files (*)")},
         1,
         suggestedFileName(QStringLiteral(".txt")),
         true,
         false,
         true});
    if (!path) return false;
    if (const Result saved = SaveReportText(*path, c_.text->toPlainText(), context_.fileOps);
        !saved) {
        context_.dialogs.messageBox(BoxKind::Error, saved.reason());
        return false;
    }
    madeText_ = c_.text->toPlainText();
    offerMarkSent(QslSentVia::EMail);
    return true;
}

bool TReceptionReport::Print() {
    const QString text = c_.text->toPlainText();
    // Without a print callback, or when printing fails, the baseline stays and nothing is offered.
    if (!context_.print || !context_.print(TextLines(text), title())) return false;
    madeText_ = text;
    offerMarkSent(QslSentVia::Post);
    return true;
}

bool TReceptionReport::Mail() {
    const QString to = c_.stationMail->text().trimmed();
    // Repeated here although the button is disabled for a bad address, because Mail is also called
    // directly.
    if (!IsMailAddress(to)) {
        context_.dialogs.messageBox(
            BoxKind::Information,
            QStringLiteral("Enter the station's e-mail address (name@example.org) first."));
        return false;
    }
    const ReportMail mail = MailOf(c_.text->toPlainText(), line_);
    if (!openUrl_ || !openUrl_(QUrl(MailtoUrl(to, mail.subject, mail.body), QUrl::StrictMode))) {
        context_.dialogs.messageBox(
            BoxKind::Warning,
            QStringLiteral("No mail program could be started. Save the report as text now and "
                           "send it to ") +
                to + QStringLiteral(" from your mail program."));
        // The mail's outcome becomes that of the save, including its offer to mark the report
        // sent.
        return SaveText();
    }
    // The baseline moves once the mail program has opened; whether the mail is really sent is not
    // known here.
    madeText_ = c_.text->toPlainText();
    offerMarkSent(QslSentVia::EMail);
    return true;
}

void TReceptionReport::offerMarkSent(QslSentVia via) {
    // The entry may have left the log while the window was open; nothing is marked then.
    if (!context_.qsl.HasEntry(line_)) {
        context_.dialogs.messageBox(
            BoxKind::Information,
            QStringLiteral("The entry of this report (") + StationOf(line_) +
                QStringLiteral(") is no longer in the log, so the report is not marked as sent."));
        return;
    }
    const QString question =
        MarkSentQuestion(StationOf(line_), via, context_.qsl.book().find(QslKeyOf(line_)));
    if (context_.dialogs.messageBox(BoxKind::Confirm, question) != Answer::Yes) return;
    // Only a Yes answer marks the report sent.
    context_.qsl.MarkReportSent(line_, via);
}

void TReceptionReport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && context_.help) {
        context_.help(kReceptionReportHelp);
        return;
    }
    // Escape goes through close(), so closeEvent still asks before edits are lost.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orvane
