/*
 * A dialog for editing an export or a report format as plain text. Edit picks the kind, shows that
 * kind's tag buttons, loads the format named in runs_ (nothing for "<Untitled>") and runs modally
 * until OK or Cancel. The tag buttons, the More menu and the Tab button insert their text at the
 * cursor and also put it on the clipboard, so Paste can repeat the last tag. A text change sets
 * modified_; OK, New and Open first call Save, which writes only when modified_ is set and stops
 * the action when saving fails or is declined.
 */
#include "logbook/format_editor.h"

#include "common/file_prompts.h"
#include "logbook/logbook_runs.h"
#include "logbook/reception_report.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// One tag button: the widget's object name, its caption (the letter after '&' is its Alt shortcut)
// and the tag it inserts.
struct TagButton {
    const char* name;
    const char* caption;
    const char* tag;
};
// The entry fields of an export format, shown only in export mode.
constexpr TagButton kExportTags[] = {
    {"DateBtn", "&Date", "[date]"},    {"TimeBtn", "&Time", "[time]"},
    {"FreqBtn", "&Freq.", "[freq]"},   {"MultBtn", "&Mult", "[mult]"},
    {"CallBtn", "&Call", "[call]"},    {"StatBtn", "&Stat'n", "[stat]"},
    {"SINPOBtn", "S&INPO", "[SINP]"},  {"ModeBtn", "Mod&e", "[mode]"},
    {"RateBtn", "&Rate", "[rate]"},    {"NoteBtn", "&Notes", "[note]"},
    {"DtlsBtn", "Detai&ls", "[dtls]"}, {"LangBtn", "Lan&g", "[lang]"},
    {"InitBtn", "Initi&als", "[init]"}};
// The listener's fields and the log's place of a report format, shown only in report mode.
constexpr TagButton kReportTags[] = {
    {"DXBtn", "D&Xer", "[dxer]"}, {"Add1Btn", "Addr&1", "[add1]"}, {"Add2Btn", "Addr&2", "[add2]"},
    {"RxBtn", "Rc&vr", "[rcvr]"}, {"AntBtn", "&Ant", "[ant]"},     {"CxBtn", "C&ondx", "[cndx]"},
    {"LogBtn", "&Log", "[logE]"}};

}  // namespace

TFormEdit::TFormEdit(LogbookRuns& runs, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
      runs_(runs),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("FormEdit"));
    setWindowTitle(QStringLiteral("Format Editor"));
    FormMemo_ = new QPlainTextEdit(this);
    FormMemo_->setObjectName(QStringLiteral("FormMemo"));
    // A bold fixed-pitch font, so that columns of a template line up as they will in the export.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSize(8);
    courier.setBold(true);
    FormMemo_->setFont(courier);
    // No wrapping and no Tab focus change: each shown line is one format line, and Tab types a tab
    // character.
    FormMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    FormMemo_->setTabChangesFocus(false);

    auto* tags = new QHBoxLayout;
    tags->setSpacing(2);
    auto addTag = [this, tags](const TagButton& t, QList<QToolButton*>& list) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setText(QString::fromLatin1(t.caption));
        const QString tag = QString::fromLatin1(t.tag);
        connect(b, &QToolButton::clicked, this, [this, tag] { InsertTag(tag); });
        tags->addWidget(b);
        list << b;
    };
    for (const TagButton& t : kExportTags) addTag(t, exportButtons_);
    for (const TagButton& t : kReportTags) addTag(t, reportButtons_);
    // A report format's fields without a button of their own in report mode (the entry's
    // fields and those a reception report adds): a menu holds them.
    auto* moreFields = new QToolButton(this);
    moreFields->setObjectName(QStringLiteral("FieldsBtn"));
    moreFields->setText(QStringLiteral("&More"));
    moreFields->setPopupMode(QToolButton::InstantPopup);
    auto* fieldsMenu = new QMenu(moreFields);
    // Each field is offered as "[key]" followed by two blanks and its meaning, unless a report
    // button already inserts the same tag.
    for (const TemplateField& field : TemplateFields()) {
        const QString tag = u'[' + QLatin1String(field.key) + u']';
        const auto onButton = [&tag](const TagButton& t) { return tag == QLatin1String(t.tag); };
        if (std::any_of(std::begin(kReportTags), std::end(kReportTags), onButton)) continue;
        QAction* item =
            fieldsMenu->addAction(tag + QStringLiteral("  ") + QLatin1String(field.meaning));
        connect(item, &QAction::triggered, this, [this, tag] { InsertTag(tag); });
    }
    moreFields->setMenu(fieldsMenu);
    tags->addWidget(moreFields);
    // The More menu belongs to the report buttons, so Edit hides it in export mode.
    reportButtons_ << moreFields;
    auto speed = [this, tags](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setAutoRaise(true);
        tags->addWidget(b);
        speedButtons_ << b;
        return b;
    };
    QToolButton* TabBtn = speed("TabBtn", QStringLiteral("Tab"));
    CutBtn_ = speed("CutBtn", QStringLiteral("Cut"));
    CopyBtn_ = speed("CopyBtn", QStringLiteral("Copy"));
    PasteBtn_ = speed("PasteBtn", QStringLiteral("Paste"));
    tags->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* FmtNewBtn = button("FmtNewBtn", QStringLiteral("New"));
    QPushButton* FmtOpenBtn = button("FmtOpenBtn", QStringLiteral("Open"));
    buttons->addStretch(1);
    QPushButton* OKBtn = button("OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    QPushButton* CancelBtn = button("CancelBtn", QStringLiteral("Cancel"));
    QPushButton* HelpBtn = button("HelpBtn", QStringLiteral("Help"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tags);
    layout->addWidget(FormMemo_, 1);
    layout->addLayout(buttons);
    resize(560, 260);

    connect(FormMemo_, &QPlainTextEdit::textChanged, this, [this] { modified_ = true; });
    connect(FormMemo_, &QPlainTextEdit::selectionChanged, this, &TFormEdit::SetButtons);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TFormEdit::SetButtons);
    connect(TabBtn, &QToolButton::clicked, this, [this] { InsertTag(QStringLiteral("\t")); });
    connect(CutBtn_, &QToolButton::clicked, FormMemo_, &QPlainTextEdit::cut);
    connect(CopyBtn_, &QToolButton::clicked, FormMemo_, &QPlainTextEdit::copy);
    // The clipboard is emptied after a paste; its dataChanged signal then runs SetButtons, which
    // disables Paste until a tag is inserted or text is copied again.
    connect(PasteBtn_, &QToolButton::clicked, this, [this] {
        FormMemo_->paste();
        QApplication::clipboard()->clear();
    });
    connect(FmtNewBtn, &QPushButton::clicked, this, &TFormEdit::FmtNewBtnClick);
    connect(FmtOpenBtn, &QPushButton::clicked, this, &TFormEdit::FmtOpenBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TFormEdit::OKBtnClick);
    // Cancel leaves without saving the memo; whatever New or Open already saved stays saved.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (help_) help_(helpContext());
    });
}

// The title names the format's file without its directory, e.g. "C:/fmt/LOG.FML" in export mode
// gives "Log Export Format - [LOG.FML]"; "<Untitled>" is shown as it stands.
void TFormEdit::SetCaption() {
    const QString name = runs_.formatName(kind_);
    const QString shown = name == QLatin1String("<Untitled>") ? name : QFileInfo(name).fileName();
    setWindowTitle((kind_ == FormatKind::Export ? QStringLiteral("Log Export Format - [")
                                                : QStringLiteral("Report Format - [")) +
                   shown + u']');
}

// setPlainText emits textChanged, which sets modified_, so modified_ must be cleared after it.
void TFormEdit::Fill(const QStringList& lines) {
    FormMemo_->setPlainText(lines.join(u'\n'));
    modified_ = false;
}

// Split by TextLines, so a final line end in the memo adds no empty format line.
QStringList TFormEdit::MemoLinesNow() const {
    return TextLines(FormMemo_->toPlainText());
}

// Cut and Copy need a selection; Paste needs text on the clipboard.
void TFormEdit::SetButtons() {
    const bool selection = FormMemo_->textCursor().hasSelection();
    CutBtn_->setEnabled(selection);
    CopyBtn_->setEnabled(selection);
    PasteBtn_->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

bool TFormEdit::Edit(FormatKind kind) {
    kind_ = kind;
    for (QToolButton* b : exportButtons_) b->setVisible(kind == FormatKind::Export);
    for (QToolButton* b : reportButtons_) b->setVisible(kind == FormatKind::Report);
    // With hints_ set, each button's tooltip is its caption without the '&'; without it, tooltips
    // are cleared.
    for (QToolButton* b : exportButtons_ + reportButtons_ + speedButtons_)
        b->setToolTip(hints_ ? b->text().remove(u'&') : QString());
    SetCaption();
    QStringList lines;
    const QString name = runs_.formatName(kind);
    if (name != QLatin1String("<Untitled>")) runs_.ReadFormat(name, lines);
    Fill(lines);
    SetButtons();
    // The dialog is centred on the available area of its screen.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormMemo_->setFocus();
    // True only when the dialog ends by accept, which OKBtnClick calls after a successful Save.
    return exec() == QDialog::Accepted;
}

// The tag goes to the clipboard first, so Paste inserts it again elsewhere.
void TFormEdit::InsertTag(const QString& tag) {
    QApplication::clipboard()->setText(tag);
    FormMemo_->insertPlainText(tag);
    FormMemo_->setFocus();
}

// An unmodified memo counts as saved. A report template with a problem is saved only after a Yes
// to the confirmation; any other answer returns false, and the caller's action does not go ahead.
bool TFormEdit::Save() {
    if (!modified_) return true;
    if (kind_ == FormatKind::Report) {
        // A reception report template that a report cannot fill is told before it is kept.
        if (const QString problem = ReportTemplateProblem(MemoLinesNow());
            !problem.isEmpty() &&
            dialogs_.messageBox(
                BoxKind::Confirm,
                problem + QStringLiteral(" A reception report cannot be made from this template "
                                         "until the field is corrected. Save it all the same?")) !=
                Answer::Yes)
            return false;
    }
    const QString before = runs_.formatName(kind_);
    if (!runs_.SaveFormat(kind_, MemoLinesNow())) return false;
    // modified_ stays set only when the format was and still is "<Untitled>", so the next Save
    // tries again.
    if (runs_.formatName(kind_) != before || before != QLatin1String("<Untitled>"))
        modified_ = false;
    SetCaption();
    return true;
}

// A failed or declined save keeps the dialog open with the edits.
void TFormEdit::OKBtnClick() {
    if (!Save()) return;
    accept();
}

// Clearing the memo sets modified_ through textChanged, hence the reset after the name becomes
// "<Untitled>".
void TFormEdit::FmtNewBtnClick() {
    if (!Save()) return;
    FormMemo_->clear();
    runs_.SetFormatName(kind_, QStringLiteral("<Untitled>"));
    modified_ = false;
    SetCaption();
}

// The current format is saved before another is chosen; a cancelled dialog or a failed read leaves
// the memo and the format name as they were.
void TFormEdit::FmtOpenBtnClick() {
    if (!Save()) return;
    const bool exportFormat = kind_ == FormatKind::Export;
    QString name;
    if (!FileDialogFor(
            dialogs_, exportFormat ? QStringLiteral("Log Format") : QStringLiteral("Rpt Format"),
            exportFormat ? QStringLiteral("*.FML") : QStringLiteral("*.FMR"), true, false, name))
        return;
    QStringList lines;
    if (!runs_.ReadFormat(name, lines)) return;
    Fill(lines);
    runs_.SetFormatName(kind_, name);
    SetCaption();
}

// F1 opens help for the dialog's context when a help callback is set; every other key, and F1
// without one, gets the dialog's default handling.
void TFormEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && help_) {
        help_(helpContext());
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
