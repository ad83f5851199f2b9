#pragma once

#include "memories/memory_edit.h"
#include "memories/memory_files.h"
#include "memories/memory_transfer.h"

#include <QStringList>
#include <optional>

namespace orvane {

// The modal dialogs the editing commands show: the Memory Channel dialog and the comment dialog.
class MemoryEditDialogs {
public:
    virtual ~MemoryEditDialogs() = default;
    // Shows the Memory Channel dialog on the record; true when it closed with OK (the record
    // then holds what was edited).
    virtual bool ShowChannelDialog(EditRecord& record) = 0;
    // Shows the comment dialog; the new comment, or nothing when cancelled.
    virtual std::optional<QString> ShowCommentDialog(const QString& comment) = 0;
};

// The memory list's editing commands: recall, clear, modify, insert the current tuning, insert
// rows dropped from the frequency list, edit the comment. A channel stored "also in the
// receiver" is written on the other VFO, with the poll suspended, and the receiver comes back
// to its VFO and channel mode afterwards.
class MemoryEditing {
public:
    MemoryEditing(Receiver& receiver, MemoryTable& table, MemoryTransfer& transfer,
                  Dialogs& dialogs, CommandBus& bus, MemoryListView& list,
                  MemoryEditDialogs& editDialogs, TransferProgress& progress);

    void setList(MemoryListView& list) { list_ = &list; }
    void setProgress(TransferProgress& progress) { progress_ = &progress; }
    EditRecord& record() { return record_; }

    // Recall (double click or Enter on a row): the receiver goes to the channel.
    void HandleInput(int channel);
    // Clear, after asking; on the R8A the receiver clears its channel too.
    void CMEditDelete(int channel);
    void CMEditModify(int channel);
    // Memory > Insert channel: the current tuning into a channel.
    void CMTuningChInsert();
    // The records of rows dragged from the frequency list, in list order, and that window's
    // caption.
    void CMDropFreqInsert(const QList<RowTuning>& rows, const QString& caption);
    void Editcomment();

private:
    ReceiverModel model() const;
    int antennaSetting() const;
    // Stores the record: into the table when AddToList, into the receiver when FillChannel.
    void CMMemInsert2();
    // Switches to the other VFO (leaving channel mode) before channel writes, and back after.
    void LeaveForWrites();
    void ReturnFromWrites();

    Receiver& rx_;
    MemoryTable& table_;
    MemoryTransfer& transfer_;
    Dialogs& dialogs_;
    CommandBus& bus_;
    MemoryListView* list_;
    MemoryEditDialogs& editDialogs_;
    TransferProgress* progress_;
    EditRecord record_;
    bool leftChannelMode_ = false;
    int channelBefore_ = 0;
};

}  // namespace orvane
