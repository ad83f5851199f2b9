#pragma once

#include "memories/channel_interchange.h"

#include "memories/memory_editing.h"
#include "memories/memory_table.h"
#include "platform/dialogs.h"
#include "receiver/receiver_commands.h"
#include "shell/child_windows.h"
#include "shell/command_bus.h"
#include "tuning/row_tuning.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace orvane {

class Profile;

// The list box of the memory list: draws each row's tab-separated columns and accepts rows
// dragged from the frequency list it is given only.
class MemListBox final : public QListWidget {
    Q_OBJECT
public:
    explicit MemListBox(QWidget* parent = nullptr);
    // Called with the records of the dragged rows (in list order) and the source window's
    // caption.
    std::function<void(const QList<RowTuning>& rows, const QString& caption)> onDrop;
    // The find window's frequency list, the one source whose rows are accepted.
    void setFrequencyList(const QAbstractItemView* list) { frequencyList_ = list; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The frequency list when the drag comes from it (or from its viewport) with the records of
    // its rows, else nullptr.
    const QAbstractItemView* FreqList(const QDropEvent& event) const;

    QPointer<const QAbstractItemView> frequencyList_;
};

// The memory list window's menu items, each made once by the window with its caption, shortcut,
// help context and first enabling; the pop-up menu shows Modify, Insert and Clear again. The window
// owns the actions, this record only points at them.
struct MemListActions {
    // File.
    QAction* newList = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* print = nullptr;
    // File > Import channels / Export channels (CHIRP CSV, gqrx bookmarks).
    QAction* importChirp = nullptr;
    QAction* importGqrx = nullptr;
    QAction* exportChirp = nullptr;
    QAction* exportGqrx = nullptr;
    // Edit.
    QAction* modify = nullptr;
    QAction* insert = nullptr;
    QAction* clear = nullptr;
    // Tools.
    QAction* capture = nullptr;
    QAction* fill = nullptr;
    QAction* editComment = nullptr;
};

// The memory list window: one row per channel of the memory table, its File, Edit and Tools
// menus and the list's pop-up menu. Recall by double click or Enter, Modify, Clear, Insert,
// comment; its owner connects the file and receiver items to their commands. A plain
// top-level window: whoever manages the child windows shows, places and closes it.
class TMemList final : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    TMemList(MemoryTable& table, Receiver& receiver, CommandBus& bus, Dialogs& dialogs,
             MemoryEditing& editing, Profile& ini, QWidget* parent = nullptr);
    ~TMemList() override;

    // SetMemTitle, then one row per channel (channel 0 only while no model is chosen).
    void FillMemList();
    // Reads a CHIRP CSV or gqrx bookmarks file the user names into the table; a message says
    // how many channels came in and, line by line, what did not fit. A file that is no channel
    // list changes nothing.
    void ImportChannels(ChannelFormat format);
    // Writes the programmed channels as a CHIRP CSV or gqrx bookmarks file the user names.
    void ExportChannels(ChannelFormat format);
    void SetMemTitle();
    void ReplaceRow(int channel);
    void SelectChannel(int channel);
    // The channel of the selected row, or -1.
    int selectedChannel() const;
    // Enables the menu items by the table, the selection and the receiver.
    void SetMenus();
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }
    // The fill the offer after an import starts: its Yes is the fill's confirmation. Without
    // one the offer runs Tools > Fill, which asks again.
    void setConfirmedFill(std::function<void()> fill) { confirmedFill_ = std::move(fill); }
    // Called with the records of dropped rows and the caption of the window they came from.
    void setDropHandler(std::function<void(const QList<RowTuning>&, const QString&)> drop);
    // The find window's frequency list, whose rows may be dropped here.
    void setFrequencyList(const QAbstractItemView* list) { MemLst_->setFrequencyList(list); }

    MemListBox* list() const { return MemLst_; }
    const MemListActions& actions() const { return actions_; }
    static QList<int> TabStops();

    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override { return MemLst_; }
    // MEMLISTX/MEMLISTY are read at construction and written at destruction.
    bool keepsOwnSize() const override { return true; }

protected:
    // The window sees the list's keys first: Enter recalls, "." goes to the keypad, F1 help.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ReceiverModel model() const;
    // A menu item; run (when given) is what it does.
    QAction* addItem(QMenu* menu, const QString& caption, const QString& shortcut, int help,
                     bool enabled, std::function<void()> run);
    void buildMenus(QMenuBar* bar);
    void buildHeadings(QWidget* header);
    bool handleKey(QKeyEvent* event);

    MemoryTable& table_;
    Receiver& rx_;
    CommandBus& bus_;
    Dialogs& dialogs_;
    MemoryEditing& editing_;
    Profile& ini_;
    MemListBox* MemLst_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    MemListActions actions_;
    std::function<void(int)> help_;
    std::function<void()> confirmedFill_;
};

}  // namespace orvane
