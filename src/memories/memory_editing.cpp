/*
 * Runs the memory list's editing commands against the channel table, the list view and, when the
 * receiver is on, the receiver itself. Modify, insert-tuning and drop-insert all fill the shared
 * record_, show the Memory Channel dialog on it and pass the result to CMMemInsert2, which stores
 * it in the table and/or writes it to the receiver. Receiver writes are bracketed: the poll is
 * suspended and the link is marked busy, then LeaveForWrites takes the receiver out of channel
 * mode and ReturnFromWrites restores the mode and channel saved in leftChannelMode_ and
 * channelBefore_. The two must therefore be called as a pair.
 */
#include "memories/memory_editing.h"

#include "common/text.h"
#include "memories/memory_file.h"

namespace orvane {

MemoryEditing::MemoryEditing(Receiver& receiver, MemoryTable& table, MemoryTransfer& transfer,
                             Dialogs& dialogs, CommandBus& bus, MemoryListView& list,
                             MemoryEditDialogs& editDialogs, TransferProgress& progress)
    : rx_(receiver),
      table_(table),
      transfer_(transfer),
      dialogs_(dialogs),
      bus_(bus),
      list_(&list),
      editDialogs_(editDialogs),
      progress_(&progress) {}

ReceiverModel MemoryEditing::model() const {
    return MemoryModel(rx_.link().settings());
}

int MemoryEditing::antennaSetting() const {
    return rx_.link().settings().antenna;
}

void MemoryEditing::HandleInput(int channel) {
    const PanelState& p = rx_.panel();
    // Recall does nothing while the receiver is off or scanning, or for a channel that holds no
    // entry.
    if (!p.PowerOn || p.RxScan || !table_.programmed(channel)) return;
    transfer_.SelectChannel(channel);
    bus_.RefreshPanel();
}

void MemoryEditing::CMEditDelete(int channel) {
    if (channel < 0 || channel >= kMemoryChannels) return;
    const QString text = QStringLiteral("Are you sure you want to clear channel ") +
                         memory_entry::ChannelText(channel, model()) + QLatin1Char('?');
    if (dialogs_.messageBox(BoxKind::Confirm, text) != Answer::Yes) return;
    table_.changed = true;
    list_->SetMemTitle();
    table_.setEntry(channel, " ");
    list_->ReplaceRow(channel);
    // Only models with channel names are told to clear the channel on the receiver; the table and
    // list are already cleared by this point.
    if (Traits(model()).hasChannelNames) rx_.Send("EC" + ThreeDigits(channel).toLatin1() + '\r', 2);
    if (rx_.panel().PowerOn) bus_.RefreshPanel();
}

void MemoryEditing::LeaveForWrites() {
    PanelState& p = rx_.panel();
    // Saved before any command is sent, so ReturnFromWrites knows whether to restore channel mode
    // and which channel to reselect.
    leftChannelMode_ = p.MemMode == MemoryMode::Channel;
    channelBefore_ = p.ChannelNo;
    transfer_.BeginWrites();
    // Channel mode is left first and the VFO command follows, so the writes happen with the
    // receiver off its recalled channel.
    if (leftChannelMode_) rx_.SendControlCommand(Tag::MemoryMode, false);
    rx_.SendControlCommand(Tag::Vfo, true);
}

void MemoryEditing::ReturnFromWrites() {
    PanelState& p = rx_.panel();
    rx_.SendControlCommand(Tag::Vfo, true);
    if (leftChannelMode_) {
        // Channel mode is restored only if the receiver is still in frequency mode. The old
        // channel is reselected, and the panel refreshed, only when the panel moved off that
        // channel and the selection succeeds.
        if (p.MemMode == MemoryMode::Frequency) rx_.SendControlCommand(Tag::MemoryMode, true);
        if (p.ChannelNo != channelBefore_ && transfer_.SelectChannel(channelBefore_))
            bus_.RefreshPanel();
    }
    // Cleared so that a later ReturnFromWrites without a matching LeaveForWrites restores no mode.
    leftChannelMode_ = false;
}

void MemoryEditing::CMMemInsert2() {
    // Built even when AddToList is off, because the channel name write below sends the same text;
    // CreateTuneString also sets record_.FreqText.
    const QByteArray entry = memory_edit::CreateTuneString(record_, model());
    if (record_.AddToList) {
        table_.changed = true;
        list_->SetMemTitle();
        table_.setEntry(record_.Channel, entry);
        list_->ReplaceRow(record_.Channel);
    }
    if (record_.FillChannel && rx_.panel().PowerOn) {
        // The name is written only after the channel write succeeds. With the receiver off nothing
        // is written, even when FillChannel is set.
        if (transfer_.ChannelWrite(record_.Channel, record_.settings()))
            transfer_.ChannelNameWrite(entry);
    }
}

void MemoryEditing::CMEditModify(int channel) {
    if (!rx_.panel().PowerOn || channel < 0 || channel >= kMemoryChannels) return;
    record_.mode = DialogMode::Modify;
    record_.Channel = channel;
    // An empty channel opens with the panel's current settings instead of a stored entry.
    if (table_.programmed(channel))
        memory_edit::FromEntry(record_, table_.entry(channel));
    else
        memory_edit::SetDefaults(record_, rx_.panel());
    // Cancelling leaves both the table and the receiver untouched.
    if (!editDialogs_.ShowChannelDialog(record_)) return;
    // The poll stays suspended until the method returns; busy is declared after hold, so the link
    // is released before the poll resumes.
    PollSuspendScope hold(transfer_.pollSuspend());
    const bool write = record_.FillChannel && rx_.panel().PowerOn;
    std::optional<LinkBusy> busy;
    // The busy guard is taken before LeaveForWrites and outlives ReturnFromWrites, so the whole
    // write sequence runs with the link marked for filling.
    if (write) busy.emplace(rx_.link().guard(), LinkUse::Fill);
    if (write) LeaveForWrites();
    CMMemInsert2();
    if (write) ReturnFromWrites();
}

void MemoryEditing::CMTuningChInsert() {
    // The channel takes the listener's tuning, not a band sweep's step.
    rx_.BackToListener();
    if (!rx_.panel().PowerOn) return;
    record_.mode = DialogMode::InsertTuning;
    // The panel's channel is only the starting value; the dialog's OK may replace it.
    record_.Channel = rx_.panel().ChannelNo;
    memory_edit::SetDefaults(record_, rx_.panel());
    if (!editDialogs_.ShowChannelDialog(record_)) return;
    PollSuspendScope hold(transfer_.pollSuspend());
    const bool write = record_.FillChannel && rx_.panel().PowerOn;
    std::optional<LinkBusy> busy;
    if (write) busy.emplace(rx_.link().guard(), LinkUse::Fill);
    if (write) LeaveForWrites();
    CMMemInsert2();
    if (write) ReturnFromWrites();
}

void MemoryEditing::CMDropFreqInsert(const QList<RowTuning>& rows, const QString& caption) {
    const int n = static_cast<int>(rows.size());
    if (n == 0) return;
    // count is the upper bound on the channel numbers the dropped rows may fill.
    const int count = LoopChannels(model());
    const PanelState& p = rx_.panel();
    EditRecord kept;
    int baseBw = 1;
    int baseMode = 0;
    bool progressOpen = false;
    std::optional<PollSuspendScope> hold;
    std::optional<LinkBusy> busy;
    bool leftForWrites = false;
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            // The first row starts at the panel's channel when the receiver is on, else at channel
            // 0, with default settings. Bandwidth and mode start from 1 and 0 before the row's own
            // codes are read.
            record_.Channel = p.PowerOn ? p.ChannelNo : 0;
            record_.mode = DialogMode::InsertDropped;
            record_.Notes = TrimText(caption);
            record_.Units = 1;
            record_.Notch = 1;
            record_.Sync = false;
            record_.Ant = antennaSetting() == 2 ? 1 : 0;
            record_.RF = 1;
            record_.AGC = 2;
            record_.Blanker = 0;
            baseBw = 1;
            baseMode = 0;
        } else {
            record_.Channel = record_.Channel + 1;
            // Each later row takes the next channel, and the loop stops at count. With count 100
            // and the first row at 98, three rows fill channels 98 and 99 and the third row is
            // dropped.
            if (record_.Channel >= count) break;
        }
        const memory_edit::DroppedRow row = memory_edit::ReadDroppedRow(rows[i], baseBw, baseMode);
        record_.Freq = row.freq;
        record_.BW = row.bw;
        record_.Mode = row.mode;
        if (i == 0) {
            // Only the first row goes through the dialog; cancelling it stores nothing.
            if (!editDialogs_.ShowChannelDialog(record_)) return;
            hold.emplace(transfer_.pollSuspend());
            busy.emplace(rx_.link().guard(), LinkUse::Fill);
            // Every dropped row is forced into both the table and the receiver, whatever the
            // dialog's boxes said; CMMemInsert2 still writes to the receiver only when power is
            // on.
            record_.AddToList = true;
            record_.FillChannel = true;
            // kept holds the edited settings, while baseBw and baseMode hold the edited bandwidth
            // and mode that ReadDroppedRow uses for the later rows.
            kept = record_;
            baseBw = record_.BW;
            baseMode = record_.Mode;
            // A single row gets no progress window.
            if (n > 1) {
                progress_->open(QStringLiteral("Filling Memories"), QStringLiteral("Filling..."),
                                n);
                progressOpen = true;
            }
            if (p.PowerOn) {
                LeaveForWrites();
                leftForWrites = true;
            }
        } else {
            // Later rows copy the first row's settings, then SetDisplay applies the consistency
            // rules again against each row's own bandwidth and mode. Notes and Units carry over
            // unchanged from the previous row.
            record_.Notch = kept.Notch;
            record_.Sync = kept.Sync;
            record_.Ant = kept.Ant;
            record_.RF = kept.RF;
            record_.AGC = kept.AGC;
            record_.Blanker = kept.Blanker;
            memory_edit::SetDisplay(record_, antennaSetting(), model());
        }
        CMMemInsert2();
        if (progressOpen) {
            progress_->step(i + 1);
            // Stopping ends the loop after the current row is stored; rows already stored stay.
            if (progress_->stopRequested()) break;
        }
    }
    // Runs after both break paths. Writes are returned from only when they were entered.
    if (progressOpen) progress_->close();
    if (leftForWrites) ReturnFromWrites();
}

void MemoryEditing::Editcomment() {
    const std::optional<QString> comment = editDialogs_.ShowCommentDialog(table_.comment);
    if (!comment) return;
    // Cancelling keeps the old comment; a new comment is cut to kMaxComment before the table is
    // marked changed.
    table_.comment = CutText(*comment, kMaxComment);
    table_.changed = true;
    list_->SetMemTitle();
}

}  // namespace orvane
