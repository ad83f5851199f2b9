#include "memories/memory_commands.h"

#include "memories/mem_edit_dlg.h"
#include "memories/mem_list.h"
#include "memories/mem_progress.h"

#include <QAction>

namespace orvane {

MemoryCommands::MemoryCommands(Receiver& receiver, Settings& settings, Profile& ini,
                               Dialogs& dialogs, CommandBus& bus, QWidget* mainWindow)
    : rx_(receiver),
      settings_(settings),
      ini_(ini),
      dialogs_(dialogs),
      bus_(bus),
      mainWindow_(mainWindow),
      files_(table_, settings, ini, dialogs, *this),
      transfer_(receiver, table_, files_, dialogs, bus, noProgress_),
      editing_(receiver, table_, transfer_, dialogs, bus, *this, *this, noProgress_) {
    transfer_.setList(*this);
    transfer_.setProgress(progress());
    editing_.setProgress(progress());
}

MemoryCommands::~MemoryCommands() = default;

void MemoryCommands::setPollSuspend(std::function<void(bool)> suspend) {
    transfer_.setPollSuspend(std::move(suspend));
}

void MemoryCommands::setHelp(std::function<void(int)> help) {
    help_ = std::move(help);
    list().setHelp(help_);
    editDialog().setHelp(help_);
    commentDialog().setHelp(help_);
}

void MemoryCommands::setFrequencyList(const QAbstractItemView* list) {
    frequencyList_ = list;
    if (list_) list_->setFrequencyList(list);
}

TMemList& MemoryCommands::list() {
    if (!list_) {
        list_ = std::make_unique<TMemList>(table_, rx_, bus_, dialogs_, editing_, ini_);
        list_->setHelp(help_);
        list_->setFrequencyList(frequencyList_);
        list_->setDropHandler([this](const QStringList& rows, const QString& caption) {
            droppedRows_ = rows;
            droppedCaption_ = caption;
            bus_.Command(Cmd::DropFreqInsert, 0);
        });
    }
    return *list_;
}

TMemEditDlg& MemoryCommands::editDialog() {
    if (!editDlg_) editDlg_ = std::make_unique<TMemEditDlg>(dialogs_, mainWindow_);
    return *editDlg_;
}

TMemCmtDlg& MemoryCommands::commentDialog() {
    if (!cmtDlg_) cmtDlg_ = std::make_unique<TMemCmtDlg>(mainWindow_);
    return *cmtDlg_;
}

TMemProgress& MemoryCommands::progress() {
    if (!progress_) progress_ = std::make_unique<TMemProgress>(mainWindow_);
    return *progress_;
}

bool MemoryCommands::Command(int number) {
    switch (number) {
        case Cmd::MemoryNew:
            files_.CMMemoryNew();
            return true;
        case Cmd::MemoryOpen:
            files_.MemoryOpen(true);
            return true;
        case Cmd::MemorySave:
            files_.MemorySave();
            return true;
        case Cmd::MemorySaveAs:
            files_.CMMemorySaveAs();
            return true;
        case Cmd::MemoryCapture:
            transfer_.CMMemoryCapture();
            return true;
        case Cmd::MemoryTitle:
            SetMemTitle();
            return true;
        case Cmd::MemoryFill:
            transfer_.CMMemoryFill();
            return true;
        case Cmd::TuningChannelInsert:
            editing_.CMTuningChInsert();
            return true;
        case Cmd::DropFreqInsert: {
            const QStringList rows = std::exchange(droppedRows_, {});
            editing_.CMDropFreqInsert(rows, droppedCaption_);
            return true;
        }
        default:
            return false;
    }
}

void MemoryCommands::ShowList() {
    TMemList& l = list();
    l.FillMemList();
    if (showWindow_) {
        showWindow_(l);
    } else {
        l.show();
        l.raise();
        l.activateWindow();
    }
    l.SelectChannel(0);
    if (rx_.panel().PowerOn) l.SelectChannel(rx_.panel().ChannelNo);
    l.SetMenus();
}

void MemoryCommands::RefillList() {
    if (list_ && list_->isVisible()) list_->FillMemList();
    SetMemTitle();
}

void MemoryCommands::SetMemTitle() {
    if (list_) list_->SetMemTitle();
    if (mainSave_) mainSave_->setEnabled(table_.changed);
}

void MemoryCommands::ReplaceRow(int channel) {
    if (list_ && list_->isVisible()) list_->ReplaceRow(channel);
}

bool MemoryCommands::ShowChannelDialog(EditRecord& record) {
    EditContext c;
    c.model = MemoryModel(settings_);
    c.fileName = table_.fileName;
    c.entry = table_.entry(record.Channel);
    c.powerOn = rx_.panel().PowerOn;
    c.panelUnit = rx_.panel().FreqUnit == FrequencyUnit::MHz ? 2 : 1;
    c.antennaSetting = settings_.antenna;
    return editDialog().Execute(record, c);
}

std::optional<QString> MemoryCommands::ShowCommentDialog(const QString& comment) {
    return commentDialog().Execute(comment);
}

}  // namespace orvane
