#pragma once

#include "memories/memory_editing.h"
#include "memories/memory_files.h"
#include "memories/memory_table.h"
#include "memories/memory_transfer.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractItemView;
class QAction;
class QWidget;

namespace orvane {

class Clock;
class PageRun;
class PrintStatusWindow;
class PrinterTargetFactory;
class Profile;
class TMemCmtDlg;
class TMemEditDlg;
class TMemList;
class TMemProgress;

// Everything of the memory channels the main window needs, in one object it owns: the memory
// table and its files, capture and fill, the memory list window, the Memory Channel and comment
// dialogs and the progress window. The main window connects its Memory menu to the methods here.
class MemoryCommands final : public MemoryListView, public MemoryEditDialogs {
public:
    MemoryCommands(Receiver& receiver, Settings& settings, Profile& ini, Dialogs& dialogs,
                   CommandBus& bus, QWidget* mainWindow = nullptr);
    ~MemoryCommands() override;

    // Memory > Show list.
    void ShowList() override;
    // Memory > Print: the memory list on the printer or in a PDF file, dated by the clock.
    void CMMemoryPrint(Clock& clock);
    // The clock that dates the memory list window's printout (its File > Print).
    void setClock(Clock& clock) { clock_ = &clock; }
    // Start-up: reopens the MEMFILE file.
    void OpenLastFile() { files_.OpenLastFile(); }
    // At exit: asks to save a changed table; false when the user cancelled.
    bool CloseQuery() { return files_.SaveBeforeLosing(QStringLiteral("exiting")); }

    // The main window's poll-suspend flag, its Memory > Save item and its help.
    void setPollSuspend(std::function<void(bool)> suspend);
    void setMainSaveItem(QAction* save) {
        mainSave_ = save;
        SetMemTitle();
    }
    void setHelp(std::function<void(int)> help);
    // The find window's frequency list, whose rows may be dropped on the memory list.
    void setFrequencyList(const QAbstractItemView* list);
    // Rows of the frequency list given by the keyboard: inserted as a drop of them would be.
    void InsertRows(const QList<RowTuning>& rows, const QString& caption);
    // How Show list shows the window (the child-window manager places it); by default as is.
    void setShowWindow(std::function<void(QWidget&)> show) { showWindow_ = std::move(show); }

    MemoryTable& table() { return table_; }
    MemoryFiles& files() { return files_; }
    MemoryTransfer& transfer() { return transfer_; }
    MemoryEditing& editing() { return editing_; }
    TMemList& list();
    TMemEditDlg& editDialog();
    TMemCmtDlg& commentDialog();
    TMemProgress& progress();

    // MemoryListView
    void RefillList() override;
    void SetMemTitle() override;
    void ReplaceRow(int channel) override;
    // MemoryEditDialogs
    bool ShowChannelDialog(EditRecord& record) override;
    std::optional<QString> ShowCommentDialog(const QString& comment) override;

private:
    Receiver& rx_;
    Settings& settings_;
    Profile& ini_;
    Dialogs& dialogs_;
    CommandBus& bus_;
    QWidget* mainWindow_;
    MemoryTable table_;
    NoTransferProgress noProgress_;
    MemoryFiles files_;
    MemoryTransfer transfer_;
    MemoryEditing editing_;
    std::unique_ptr<TMemList> list_;
    std::unique_ptr<TMemEditDlg> editDlg_;
    std::unique_ptr<TMemCmtDlg> cmtDlg_;
    std::unique_ptr<TMemProgress> progress_;
    std::unique_ptr<PrintStatusWindow> printStatus_;
    std::unique_ptr<PrinterTargetFactory> printTargets_;
    std::unique_ptr<PageRun> printRun_;
    QPointer<QAction> mainSave_;
    const QAbstractItemView* frequencyList_ = nullptr;
    std::function<void(int)> help_;
    std::function<void(QWidget&)> showWindow_;
    Clock* clock_ = nullptr;
};

}  // namespace orvane
