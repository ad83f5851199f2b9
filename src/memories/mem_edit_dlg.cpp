#include "memories/mem_edit_dlg.h"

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
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace orvane {

namespace {

QComboBox* DropList(QWidget* parent, const char* name, const QStringList& items, QRect where) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setGeometry(where);
    return box;
}

QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->move(at);
    return label;
}

}  // namespace

TMemEditDlg::TMemEditDlg(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("MemEditDlg"));
    setFixedSize(373, 211);
    QFont font(QStringLiteral("Helv"), 8);
    font.setBold(true);
    setFont(font);

    MemLst_ = new QComboBox(this);
    MemLst_->setObjectName(QStringLiteral("MemLst"));
    MemLst_->setEditable(true);
    MemLst_->setGeometry(10, 22, 60, 22);
    Label(this, QStringLiteral("M&em"), MemLst_, {10, 6});

    FreqEdit_ = new QLineEdit(this);
    FreqEdit_->setObjectName(QStringLiteral("FreqEdit"));
    FreqEdit_->setMaxLength(10);
    FreqEdit_->setGeometry(80, 22, 90, 22);
    Label(this, QStringLiteral("&Frequency"), FreqEdit_, {80, 6});

    auto* MultGrp = new QGroupBox(this);
    MultGrp->setObjectName(QStringLiteral("MultGrp"));
    MultGrp->setGeometry(178, 4, 100, 44);
    KHzBtn_ = new QRadioButton(QStringLiteral("&kHz"), MultGrp);
    KHzBtn_->setObjectName(QStringLiteral("KHzBtn"));
    KHzBtn_->setGeometry(6, 4, 60, 18);
    MHzBtn_ = new QRadioButton(QStringLiteral("&MHz"), MultGrp);
    MHzBtn_->setObjectName(QStringLiteral("MHzBtn"));
    MHzBtn_->setGeometry(6, 22, 60, 18);

    NotchBox_ = new QCheckBox(QStringLiteral("&Notch"), this);
    NotchBox_->setObjectName(QStringLiteral("NotchBox"));
    NotchBox_->setGeometry(290, 6, 78, 18);
    SyncBox_ = new QCheckBox(QStringLiteral("&Synch"), this);
    SyncBox_->setObjectName(QStringLiteral("SyncBox"));
    SyncBox_->setGeometry(290, 26, 78, 18);

    const int y = 70;
    AntLst_ = DropList(this, "AntLst",
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("C"), QString()},
                       {10, y, 50, 22});
    Label(this, QStringLiteral("&Ant"), AntLst_, {10, y - 16});
    RFLst_ =
        DropList(this, "RFLst",
                 {QStringLiteral("Att"), QStringLiteral("Off"), QStringLiteral("Pre"), QString()},
                 {66, y, 56, 22});
    Label(this, QStringLiteral("&RF"), RFLst_, {66, y - 16});
    AGCLst_ =
        DropList(this, "AGCLst",
                 {QStringLiteral("Off"), QStringLiteral("Slow"), QStringLiteral("Fast"), QString()},
                 {128, y, 60, 22});
    Label(this, QStringLiteral("A&GC"), AGCLst_, {128, y - 16});
    BWLst_ =
        DropList(this, "BWLst",
                 {QStringLiteral("12."), QStringLiteral("6.0"), QStringLiteral("4.0"),
                  QStringLiteral("2.3"), QStringLiteral("1.8"), QStringLiteral("0.5"), QString()},
                 {194, y, 56, 22});
    Label(this, QStringLiteral("&BW"), BWLst_, {194, y - 16});
    ModeLst_ =
        DropList(this, "ModeLst",
                 {QStringLiteral("AM"), QStringLiteral("FM"), QStringLiteral("CW"),
                  QStringLiteral("RTTY"), QStringLiteral("LSB"), QStringLiteral("USB"), QString()},
                 {256, y, 60, 22});
    Label(this, QStringLiteral("Mo&de"), ModeLst_, {256, y - 16});
    BlankerLst_ =
        DropList(this, "BlankerLst",
                 {QStringLiteral("Off"), QStringLiteral("Narr"), QStringLiteral("Wide"), QString()},
                 {10, y + 44, 60, 22});
    Label(this, QStringLiteral("B&lanker"), BlankerLst_, {10, y + 28});

    NotesEdit_ = new QLineEdit(this);
    NotesEdit_->setObjectName(QStringLiteral("NotesEdit"));
    NotesEdit_->setMaxLength(255);
    NotesEdit_->setGeometry(80, y + 44, 283, 22);
    Label(this, QStringLiteral("&Notes:"), NotesEdit_, {80, y + 28});

    AddBox_ = new QCheckBox(QStringLiteral("Add to Memory List"), this);
    AddBox_->setObjectName(QStringLiteral("AddBox"));
    AddBox_->setGeometry(10, 146, 170, 18);
    FillBox_ = new QCheckBox(QStringLiteral("Fill Memory Channel"), this);
    FillBox_->setObjectName(QStringLiteral("FillBox"));
    FillBox_->setGeometry(190, 146, 170, 18);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setGeometry(10, 174, 353, 30);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TMemEditDlg::OKBtnClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (help_) help_(helpContext_);
    });

    const struct {
        EditList list;
        QComboBox* box;
    } lists[] = {{EditList::Ant, AntLst_},   {EditList::RF, RFLst_},
                 {EditList::AGC, AGCLst_},   {EditList::BW, BWLst_},
                 {EditList::Mode, ModeLst_}, {EditList::Blanker, BlankerLst_}};
    for (const auto& l : lists) {
        const EditList list = l.list;
        QComboBox* box = l.box;
        connect(box, &QComboBox::activated, this,
                [this, list, box](int index) { CBNSelChange(list, box, index); });
    }
    connect(FreqEdit_, &QLineEdit::editingFinished, this, &TMemEditDlg::FreqEdited);
    connect(AddBox_, &QCheckBox::toggled, this, &TMemEditDlg::AddBoxClicked);
}

QObject* TMemEditDlg::control(const char* name) const {
    return findChild<QObject*>(QLatin1String(name));
}

QComboBox* TMemEditDlg::listOf(EditList list) const {
    switch (list) {
        case EditList::Ant:
            return AntLst_;
        case EditList::RF:
            return RFLst_;
        case EditList::AGC:
            return AGCLst_;
        case EditList::BW:
            return BWLst_;
        case EditList::Mode:
            return ModeLst_;
        case EditList::Blanker:
            return BlankerLst_;
    }
    return AntLst_;
}

bool TMemEditDlg::Execute(EditRecord& record, const EditContext& context) {
    FormShow(record, context);
    const bool ok = exec() == QDialog::Accepted;
    record_ = nullptr;
    return ok;
}

void TMemEditDlg::FormShow(EditRecord& record, const EditContext& context) {
    record_ = &record;
    context_ = context;
    for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
    const DialogSetup d =
        memory_edit::FormShow(record, context.model, context.fileName, context.entry,
                              context.powerOn, context.panelUnit, context.antennaSetting);
    if (MemLst_->count() != d.channelItems) {
        MemLst_->clear();
        for (int ch = 0; ch < d.channelItems; ++ch)
            MemLst_->addItem(memory_entry::ChannelText(ch, context.model));
    }
    setWindowTitle(d.caption);
    helpContext_ = d.helpContext;
    MemLst_->setCurrentIndex(record.Channel);
    MemLst_->setEditText(memory_entry::ChannelText(record.Channel, context.model));
    FreqEdit_->setText(d.freqText);
    (d.units == 2 ? MHzBtn_ : KHzBtn_)->setChecked(true);
    NotesEdit_->setText(record.Notes);
    AddBox_->setChecked(d.addChecked);
    FillBox_->setChecked(d.fillChecked);
    MemLst_->setEnabled(d.channelEnabled);
    AddBox_->setEnabled(d.channelEnabled);
    FreqEdit_->setEnabled(d.freqEnabled);
    KHzBtn_->setEnabled(d.freqEnabled);
    MHzBtn_->setEnabled(d.freqEnabled);
    FillBox_->setEnabled(d.freqEnabled);
    NotesEdit_->setEnabled(AddBox_->isChecked());
    ShowRecord();
    if (!d.settingsEnabled) {
        for (QWidget* w : std::initializer_list<QWidget*>{NotchBox_, SyncBox_, AntLst_, RFLst_,
                                                          AGCLst_, BWLst_, ModeLst_, BlankerLst_})
            w->setEnabled(false);
    } else {
        ApplyEnabling(d.enabling);
    }
    (d.focus == DialogSetup::Focus::Frequency ? static_cast<QWidget*>(FreqEdit_) : MemLst_)
        ->setFocus();
}

void TMemEditDlg::ShowRecord() {
    const EditRecord& r = *record_;
    NotchBox_->setChecked(r.Notch == 2);
    SyncBox_->setChecked(r.Sync);
    for (EditList list : {EditList::Ant, EditList::RF, EditList::AGC, EditList::BW, EditList::Mode,
                          EditList::Blanker})
        listOf(list)->setCurrentIndex(memory_edit::ListValue(r, list));
}

void TMemEditDlg::ApplyEnabling(const SettingsEnabling& e) {
    for (QWidget* w : std::initializer_list<QWidget*>{NotchBox_, SyncBox_, AntLst_, RFLst_, AGCLst_,
                                                      BWLst_, ModeLst_, BlankerLst_})
        w->setEnabled(true);
    RFLst_->setEnabled(e.rf);
    BWLst_->setEnabled(e.bw);
    AGCLst_->setEnabled(e.agc);
    NotchBox_->setEnabled(e.notch);
    BlankerLst_->setEnabled(e.blanker);
    SyncBox_->setEnabled(e.sync);
}

void TMemEditDlg::CBNSelChange(EditList list, QComboBox* box, int index) {
    if (!record_) return;
    record_->Notch = NotchBox_->isChecked() ? 2 : 1;
    record_->Sync = SyncBox_->isChecked();
    if (!memory_edit::ChooseListValue(*record_, list, index))
        box->setCurrentIndex(memory_edit::ListValue(*record_, list));
    if (record_->mode == DialogMode::InsertTuning) return;
    ApplyEnabling(memory_edit::SetDisplay(*record_, context_.antennaSetting, context_.model));
    ShowRecord();
}

// A new frequency may move the channel to antenna C and back: the rules follow it at once.
void TMemEditDlg::FreqEdited() {
    if (!record_ || record_->mode == DialogMode::InsertTuning) return;
    bool ok = false;
    double f = FreqEdit_->text().trimmed().toDouble(&ok);
    if (!ok) return;
    if (MHzBtn_->isChecked()) f *= 1000.0;
    record_->Freq = f;
    record_->Notch = NotchBox_->isChecked() ? 2 : 1;
    record_->Sync = SyncBox_->isChecked();
    ApplyEnabling(memory_edit::SetDisplay(*record_, context_.antennaSetting, context_.model));
    ShowRecord();
}

void TMemEditDlg::AddBoxClicked() {
    NotesEdit_->setEnabled(AddBox_->isChecked());
}

void TMemEditDlg::OKBtnClicked() {
    if (!record_) return;
    memory_edit::OkInput in;
    in.freqText = FreqEdit_->text();
    in.unitsIndex = MHzBtn_->isChecked() ? 1 : 0;
    in.channelText = MemLst_->currentText();
    in.notch = NotchBox_->isChecked();
    in.sync = SyncBox_->isChecked();
    in.notesLines = QStringList{NotesEdit_->text()};
    in.fill = FillBox_->isChecked();
    in.add = AddBox_->isChecked();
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
    setObjectName(QStringLiteral("MemCmtDlg"));
    setWindowTitle(QStringLiteral("Memory Comment"));
    setFixedSize(373, 153);
    CommentEdit_->setObjectName(QStringLiteral("CommentEdit"));
    CommentEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CommentEdit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    CommentEdit_->setTabChangesFocus(true);
    CommentEdit_->installEventFilter(this);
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
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    line.truncate(kMaxComment);
    if (line == text) return;
    QTextCursor cursor = CommentEdit_->textCursor();
    const int position = qMin(cursor.position(), static_cast<int>(line.size()));
    const QSignalBlocker block(CommentEdit_);
    CommentEdit_->setPlainText(line);
    cursor = CommentEdit_->textCursor();
    cursor.setPosition(position);
    CommentEdit_->setTextCursor(cursor);
}

std::optional<QString> TMemCmtDlg::Execute(const QString& comment) {
    CommentEdit_->setPlainText(comment);
    CommentEdit_->selectAll();
    CommentEdit_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return CommentEdit_->toPlainText();
}

}  // namespace orvane
