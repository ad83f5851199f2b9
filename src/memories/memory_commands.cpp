/*
 * Builds and wires the memory-channel objects for the main window. The constructor links the
 * files, transfer and editing objects to the shared table and then points their progress reports
 * at the progress window. The list window, the edit and comment dialogs and the progress window
 * are each created on first request and kept until this object is destroyed. When the list window
 * is first built, `list()` connects its File and Tools items to the files, transfer and editing
 * objects. The list-view callbacks touch the window only when it exists and, for row changes, only
 * while it is visible.
 */
#include "memories/memory_commands.h"

#include "common/page_run.h"
#include "common/printer_output.h"
#include "common/time_text.h"
#include "memories/mem_edit_dlg.h"
#include "memories/mem_list.h"
#include "memories/mem_progress.h"
#include "memories/memory_pages.h"
#include "memories/memory_print_table.h"
#include "settings/settings.h"

#include <QAction>

namespace orvane {

// Members are built in their declaration order: `table_` and `noProgress_` come before `files_`,
// `transfer_` and `editing_`, so each reference handed on here points at a member that already
// exists.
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
    // Until these calls run, transfer and editing report to the silent `noProgress_`. `progress()`
    // creates the real window here, parented to the main window.
    transfer_.setList(*this);
    transfer_.setProgress(progress());
    editing_.setProgress(progress());
}

MemoryCommands::~MemoryCommands() = default;

void MemoryCommands::setPollSuspend(std::function<void(bool)> suspend) {
    transfer_.setPollSuspend(std::move(suspend));
}

// Each accessor below builds its window if it does not exist yet, so giving help creates the list,
// edit and comment windows.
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

void MemoryCommands::InsertRows(const QList<RowTuning>& rows, const QString& caption) {
    editing_.CMDropFreqInsert(rows, caption);
}

TMemList& MemoryCommands::list() {
    if (!list_) {
        list_ = std::make_unique<TMemList>(table_, rx_, bus_, dialogs_, editing_, ini_);
        list_->setHelp(help_);
        list_->setFrequencyList(frequencyList_);
        list_->setDropHandler([this](const QList<RowTuning>& rows, const QString& caption) {
            editing_.CMDropFreqInsert(rows, caption);
        });
        const MemListActions& items = list_->actions();
        QWidget* context = list_.get();
        // With the list window as the connection's context, the connection ends when that window
        // is destroyed.
        const auto connectItem = [context](QAction* item, std::function<void()> run) {
            QObject::connect(item, &QAction::triggered, context, [run = std::move(run)] { run(); });
        };
        connectItem(items.newList, [this] { files_.CMMemoryNew(); });
        connectItem(items.open, [this] { files_.MemoryOpen(true); });
        connectItem(items.save, [this] { files_.MemorySave(); });
        connectItem(items.saveAs, [this] { files_.CMMemorySaveAs(); });
        // Print does nothing until `setClock` has supplied a clock.
        connectItem(items.print, [this] {
            if (clock_) CMMemoryPrint(*clock_);
        });
        connectItem(items.insert, [this] { editing_.CMTuningChInsert(); });
        connectItem(items.capture, [this] { transfer_.CMMemoryCapture(); });
        connectItem(items.fill, [this] { transfer_.CMMemoryFill(); });
        // The fill offered after an import passes `AlreadyGiven`, so the user is not asked a
        // second time.
        list_->setConfirmedFill([this] { transfer_.CMMemoryFill(FillConfirmation::AlreadyGiven); });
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

void MemoryCommands::CMMemoryPrint(Clock& clock) {
    // The status window, the printer targets and the page run are built on the first print and
    // reused for every later one.
    if (!printRun_) {
        printStatus_ = std::make_unique<PrintStatusWindow>(mainWindow_);
        printTargets_ = std::make_unique<PrinterTargetFactory>();
        printRun_ = std::make_unique<PageRun>(dialogs_, *printStatus_, *printTargets_);
    }
    const QString today = ShiftedNow(clock, 0.0, settings_.local).dateText;
    PrintMemoryList(MemoryTablePrintSource(table_), settings_.radio, today, *printRun_);
}

// The rows are filled before the window appears. Channel 0 is selected first, so it stays selected
// when the receiver is off.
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

// The list is refilled only while it is shown, but the title and the main Save item are always
// updated.
void MemoryCommands::RefillList() {
    if (list_ && list_->isVisible()) list_->FillMemList();
    SetMemTitle();
}

void MemoryCommands::SetMemTitle() {
    if (list_) list_->SetMemTitle();
    // The main window's Save item is enabled exactly while the table has unsaved changes; the
    // `QPointer` is null if that action has been deleted.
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
    // The panel unit is coded 2 for MHz and 1 otherwise, the same coding `EditRecord::Units` uses.
    c.panelUnit = rx_.panel().FreqUnit == FrequencyUnit::MHz ? 2 : 1;
    c.antennaSetting = settings_.antenna;
    return editDialog().Execute(record, c);
}

std::optional<QString> MemoryCommands::ShowCommentDialog(const QString& comment) {
    return commentDialog().Execute(comment);
}

}  // namespace orvane
