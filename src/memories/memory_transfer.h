#pragma once

#include "memories/memory_entry.h"
#include "memories/memory_files.h"
#include "memories/memory_table.h"
#include "platform/dialogs.h"
#include "receiver/receiver_commands.h"
#include "shell/command_bus.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvane {

// Where capture and fill show how far they are, and where the user asks them to stop.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void open(const QString& caption, const QString& text, int total) = 0;
    // done of total; lets the window repaint.
    virtual void step(int done) = 0;
    // True once the user asked to stop (Esc, or closing the progress window).
    virtual bool stopRequested() = 0;
    virtual void close() = 0;
};

// A progress that shows nothing and never asks to stop.
class NoTransferProgress final : public TransferProgress {
public:
    void open(const QString&, const QString&, int) override {}
    void step(int) override {}
    bool stopRequested() override { return false; }
    void close() override {}
};

// Sets the poll-suspend flag for the life of the object and clears it on every way out.
class PollSuspendScope {
public:
    explicit PollSuspendScope(const std::function<void(bool)>& suspend) : suspend_(suspend) {
        if (suspend_) suspend_(true);
    }
    ~PollSuspendScope() {
        if (suspend_) suspend_(false);
    }
    PollSuspendScope(const PollSuspendScope&) = delete;
    PollSuspendScope& operator=(const PollSuspendScope&) = delete;

private:
    const std::function<void(bool)>& suspend_;
};

// Whether a fill still asks the user before it overwrites the receiver's channels.
enum class FillConfirmation { Ask, AlreadyGiven };

// How a capture or fill ended.
enum class TransferOutcome {
    NotStarted,  // refused, or answered No / Cancel before anything was sent
    Done,        // every channel
    Stopped,     // the user stopped it (Esc, closing the progress window, Abort)
    Failed       // the receiver stopped answering (capture), the link was lost (fill), or a reply
                 // made no sense
};

// Capture of the receiver's memory channels into the table and fill of the table into the
// receiver, with the per-channel write that the Memory Channel dialog uses too. Every run holds
// the poll-suspend flag, shows p of n, ends after at most channel count + 1 channels, stops
// after the current channel when asked, and puts the receiver back in its channel or frequency
// mode, on its VFO and in its memory-tune state on every way out.
class MemoryTransfer {
public:
    MemoryTransfer(Receiver& receiver, MemoryTable& table, MemoryFiles& files, Dialogs& dialogs,
                   CommandBus& bus, TransferProgress& progress);
    ~MemoryTransfer();

    // The main window's poll-suspend flag.
    void setPollSuspend(std::function<void(bool)> suspend) { suspend_ = std::move(suspend); }
    void setProgress(TransferProgress& progress) { progress_ = &progress; }
    void setList(MemoryListView& list) { list_ = &list; }
    const std::function<void(bool)>& pollSuspend() const { return suspend_; }

    // Memory > Capture: confirmation, save prompt, the capture, then saving it as a new file.
    TransferOutcome CMMemoryCapture();
    // Memory > Fill radio: confirmation, then every programmed channel into the receiver. A fill
    // the user has already agreed to (the offer after an import) skips the confirmation.
    TransferOutcome CMMemoryFill(FillConfirmation confirmation = FillConfirmation::Ask);

    // Writes the settings into channel n ("PR" + channel): every setting that differs from the
    // receiver's is sent first. True when the channel number was answered.
    bool ChannelWrite(int channel, const ChannelSettings& s);
    // R8A: names the channel after the notes of its entry (up to 7 characters, blanks as "_").
    // True when there was nothing to send or the name was answered.
    bool ChannelNameWrite(const QByteArray& entry);

    // Starts a run of channel writes: the receiver's display unit is not known yet.
    void BeginWrites() { unitKnown_ = false; }
    // Selects a memory channel ("C" + three digits): the receiver goes to channel mode on it.
    bool SelectChannel(int channel);

    // The last error text of a failed capture (for tests and the status line).
    QString lastMessage() const { return lastMessage_; }

private:
    ReceiverModel model() const;
    TransferOutcome RunCapture();
    TransferOutcome RunFill();

    Receiver& rx_;
    MemoryTable& table_;
    MemoryFiles& files_;
    Dialogs& dialogs_;
    CommandBus& bus_;
    TransferProgress* progress_;
    MemoryListView* list_;
    NoMemoryList noList_;
    std::function<void(bool)> suspend_;
    std::unique_ptr<MemoryTable> scratch_;  // the capture's working table, allocated once
    QString lastMessage_;
    // The display unit last sent during the current run (reset at the start of each run).
    bool unitKnown_ = false;
    bool unitKilohertz_ = true;
};

}  // namespace orvane
