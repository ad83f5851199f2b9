#include "memories/memory_transfer.h"

#include "common/text.h"
#include "receiver/panel_state.h"

#include <cmath>

namespace orvane {

namespace {

// Frequencies closer than this (kHz) count as equal: the receiver tunes in steps of 10 Hz.
constexpr double kSameFrequency = 0.001;
// The pause the receiver gets after clearing all its channels.
constexpr int kClearAllPauseMs = 1000;
// The 1-based column of the TAB before an R8A entry's notes, and the receiver's name length.
constexpr int kNameTabColumn = 25;
constexpr int kChannelNameLength = 7;

bool InRange(int code, int low, int high) {
    return code >= low && code <= high;
}

// The channel field of a status record, or -1 when it is not all digits.
int RecordChannel(const QByteArray& record, int digits) {
    if (record.size() < 1 + digits) return -1;
    int value = 0;
    for (int i = 1; i <= digits; ++i) {
        const char c = record[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Progress position of a channel in a run that began after start.
int Position(int channel, int start, int count) {
    const int p = channel - start;
    return p <= 0 ? p + count : p;
}

const QString kCaptureQuestion =
    QStringLiteral("About to capture the radio's memories.\r\rAre you sure you want to continue?");
const QString kFillQuestion =
    QStringLiteral("About to fill the radio's memories.\r\rAre you sure you want to continue?");

}  // namespace

MemoryTransfer::MemoryTransfer(Receiver& receiver, MemoryTable& table, MemoryFiles& files,
                               Dialogs& dialogs, CommandBus& bus, TransferProgress& progress)
    : rx_(receiver),
      table_(table),
      files_(files),
      dialogs_(dialogs),
      bus_(bus),
      progress_(&progress),
      list_(&noList_),
      scratch_(std::make_unique<MemoryTable>()) {}

MemoryTransfer::~MemoryTransfer() = default;

ReceiverModel MemoryTransfer::model() const {
    return MemoryModel(rx_.link().settings());
}

bool MemoryTransfer::SelectChannel(int channel) {
    QByteArray text = "C" + ThreeDigits(channel).toLatin1();
    if (Traits(model()).crAfterCommands) text += '\r';
    const bool ok = rx_.Send(text, 2);
    if (ok) {
        rx_.panel().MemMode = MemoryMode::Channel;
        rx_.panel().ChannelNo = channel;
    }
    return ok;
}

// ---------------------------------------------------------------- channel write

bool MemoryTransfer::ChannelWrite(int channel, const ChannelSettings& s) {
    PanelState& p = rx_.panel();
    const ReceiverTraits& traits = Traits(model());

    // The channel keeps its own frequency: the offset is taken out before Tune adds it.
    if (std::fabs(s.frequency - (p.Frequency + p.Offset)) > kSameFrequency) {
        rx_.Tune(s.frequency - p.Offset);
    }
    if (traits.hasDisplayUnit) {
        // The display unit is stored with the channel; the command goes out only when the
        // receiver shows another unit (a whole fill would otherwise spend an exchange per
        // channel on it).
        const bool kilohertz = s.unit == 1 && s.frequency <= 30000.0;
        if (!unitKnown_ || kilohertz != unitKilohertz_) {
            p.FreqUnit = s.unit == 1 ? FrequencyUnit::KHz : FrequencyUnit::MHz;
            rx_.SetDisplayUnit();
            unitKnown_ = true;
            unitKilohertz_ = kilohertz;
        }
    }
    if (InRange(s.ant, 0, 2) && s.ant != p.AntIndex) {
        p.AntIndex = s.ant;
        rx_.SendControlCommand(Tag::Antenna, true);
    }
    if (p.AntIndex != 2 && InRange(s.rf, 0, 2) && s.rf != p.RfIndex) {
        p.RfIndex = s.rf;
        rx_.SendControlCommand(Tag::Rf, false);
    }
    if (const ReceiverMode mode = ModeAt(s.mode);
        mode != ReceiverMode::Blank && mode != p.ModeIndex) {
        p.ModeIndex = mode;
        rx_.SendControlCommand(Tag::Mode, true);
    }
    if (p.ModeIndex != ReceiverMode::FM) {  // FM has no AGC, bandwidth, blanker or notch choice
        if (InRange(s.agc, 0, 2) && s.agc != p.AgcIndex) {
            p.AgcIndex = s.agc;
            rx_.SendControlCommand(Tag::Agc, false);
        }
        const Passband filter = PassbandAt(s.bw);
        if (traits.filters.has(filter) && filter != p.BwIndex) {
            p.BwIndex = filter;
            rx_.SendControlCommand(Tag::Bandwidth, false);
        }
        if (InRange(s.blanker, 0, 2) && s.blanker != p.Blanker) {
            p.Blanker = s.blanker;
            rx_.SendControlCommand(Tag::Blanker, false);
        }
        if ((s.notch == 2) != p.Notch) rx_.SendControlCommand(Tag::Notch, false);  // toggles
    }
    // Sync follows the channel both ways, so that a channel stored after one with sync on does
    // not inherit it.
    if (s.sync != p.SyncOn) rx_.SendControlCommand(Tag::Sync, false);  // toggles

    rx_.Send("PR\r", 0);
    if (traits.pausesAfterUnanswered) {
        // "PR" has no reply: let it reach the receiver before the channel number follows. The
        // number itself is answered, which shows that the receiver has taken it.
        if (SerialPort* port = rx_.link().port())
            port->waitForWritten(rx_.link().settings().rxPace);
    }
    QByteArray digits =
        (traits.channelDigits == 3 ? ThreeDigits(channel) : TwoDigits(channel)).toLatin1();
    if (traits.crAfterCommands) digits += '\r';
    return rx_.Send(digits, 2);
}

bool MemoryTransfer::ChannelNameWrite(const QByteArray& entry) {
    if (!Traits(model()).hasChannelNames) return true;
    // Only an entry in the R8A layout (TAB in column 25) carries a name for the receiver; an
    // R8 entry keeps its notes in the file alone.
    if (entry.size() < kNameTabColumn || entry[kNameTabColumn - 1] != '\t') return true;
    QByteArray name = entry.mid(kNameTabColumn, kChannelNameLength);
    name.replace(' ', '_');
    PanelState& p = rx_.panel();
    p.MemMode = MemoryMode::Frequency;
    rx_.SendControlCommand(Tag::MemoryMode, false);  // channel mode: the stored channel
    const bool ok = rx_.Send("NC" + name + '\r', 2);
    p.MemMode = MemoryMode::Channel;
    rx_.SendControlCommand(Tag::MemoryMode, false);  // back to frequency mode
    return ok;
}

// ---------------------------------------------------------------- capture

TransferOutcome MemoryTransfer::CMMemoryCapture() {
    const PanelState& p = rx_.panel();
    if (!p.PowerOn || p.RxScan) return TransferOutcome::NotStarted;
    if (dialogs_.messageBox(BoxKind::Confirm, kCaptureQuestion) != Answer::Yes)
        return TransferOutcome::NotStarted;
    if (!files_.SaveBeforeLosing(QStringLiteral("capturing"))) return TransferOutcome::NotStarted;

    PollSuspendScope hold(suspend_);
    const TransferOutcome outcome = RunCapture();
    if (outcome == TransferOutcome::Done) {
        table_.entries = scratch_->entries;
        table_.comment.clear();
        table_.fileName = QString::fromLatin1(kUntitled);
        table_.changed = true;
        if (files_.MemorySave()) files_.RecordMemFile();
        list_->ShowList();
    } else if (outcome == TransferOutcome::Failed) {
        dialogs_.messageBox(BoxKind::Error, lastMessage_);
    }
    return outcome;
}

TransferOutcome MemoryTransfer::RunCapture() {
    PanelState& p = rx_.panel();
    const ReceiverTraits& traits = Traits(model());
    const int count = traits.channelCount;
    if (count <= 0) return TransferOutcome::NotStarted;
    const LinkBusy busy(rx_.link().guard(), LinkUse::Capture);
    lastMessage_.clear();
    scratch_->Clear();

    progress_->open(QStringLiteral("Memory Capture"),
                    QStringLiteral("Wait...  Capturing Memories."), count);
    const bool wasChannelMode = p.MemMode == MemoryMode::Channel;
    const bool memoryTune = p.MemTune;
    p.MemTune = false;
    rx_.SetChannelTune();

    TransferOutcome outcome = TransferOutcome::Done;
    bool inChannelMode = true;
    if (!wasChannelMode) {
        rx_.SendControlCommand(Tag::Vfo, false);
        inChannelMode = rx_.Send("C\r", 2);
    }
    const int start = p.ChannelNo;
    int last = -1;
    if (!inChannelMode) {
        outcome = TransferOutcome::Failed;
        lastMessage_ = QStringLiteral("The receiver did not go to its memory channels.");
    }
    const int entryLength = traits.channelDigits == 3 ? 24 : 23;
    for (int reads = 0; outcome == TransferOutcome::Done; ++reads) {
        if (reads > count) {  // every channel read and the first never came back
            outcome = TransferOutcome::Failed;
            lastMessage_ = QStringLiteral("The receiver did not come back to channel %1.")
                               .arg(memory_entry::ChannelText(start, traits.model));
            break;
        }
        QByteArray record;
        rx_.Send("U", 0);
        const bool answered = rx_.Send("RA\r", traits.statusLength, &record);
        const int channel = answered ? RecordChannel(record, traits.channelDigits) : -1;
        if (channel < 0 || channel >= count) {
            outcome = TransferOutcome::Failed;
            lastMessage_ = QStringLiteral(
                               "The capture stopped after %1 of %2 channels: the receiver did not "
                               "answer.\r\rThe memory table was left as it was.")
                               .arg(reads)
                               .arg(count);
            break;
        }
        QByteArray entry = record.left(entryLength);
        if (record.size() > 25) {
            const QByteArray name = record.mid(25, 7).trimmed();
            if (!name.isEmpty()) entry += '\t' + name;
        }
        scratch_->setEntry(channel, entry);
        last = channel;
        progress_->step(Position(channel, start, count));
        if (channel == start) break;
        if (progress_->stopRequested()) outcome = TransferOutcome::Stopped;
    }
    progress_->close();

    // Back to where the receiver was: the first VFO before its frequency is restored, so that
    // the other VFO keeps its own.
    if (!wasChannelMode) {
        // A capture that ended early leaves the receiver on another channel: the one it
        // recalls from frequency mode is put back first.
        if (last != start && inChannelMode) {
            SelectChannel(start);
            p.MemMode = MemoryMode::Frequency;
        }
        rx_.SendControlCommand(Tag::Vfo, false);
        rx_.Tune(p.Frequency);
    } else if (last != start) {
        SelectChannel(start);
    }
    if (memoryTune) {
        p.MemTune = true;
        rx_.SetChannelTune();
    }
    bus_.RefreshPanel();
    return outcome;
}

// ---------------------------------------------------------------- fill

TransferOutcome MemoryTransfer::CMMemoryFill(FillConfirmation confirmation) {
    const PanelState& p = rx_.panel();
    if (!p.PowerOn || p.RxScan) return TransferOutcome::NotStarted;
    if (confirmation == FillConfirmation::Ask &&
        dialogs_.messageBox(BoxKind::Confirm, kFillQuestion) != Answer::Yes)
        return TransferOutcome::NotStarted;
    PollSuspendScope hold(suspend_);
    lastMessage_.clear();
    const TransferOutcome outcome = RunFill();
    if (outcome == TransferOutcome::Failed) dialogs_.messageBox(BoxKind::Error, lastMessage_);
    return outcome;
}

TransferOutcome MemoryTransfer::RunFill() {
    PanelState& p = rx_.panel();
    const ReceiverTraits& traits = Traits(model());
    const int count = traits.channelCount;
    if (count <= 0) return TransferOutcome::NotStarted;
    const LinkBusy busy(rx_.link().guard(), LinkUse::Fill);

    const bool wasChannelMode = p.MemMode == MemoryMode::Channel;
    const int start = p.ChannelNo;
    BeginWrites();
    if (wasChannelMode) rx_.SendControlCommand(Tag::MemoryMode, false);
    rx_.SendControlCommand(Tag::Vfo, true);
    if (traits.hasChannelNames) {
        rx_.Send("EAY\r", 2);
        rx_.link().DelayMs(kClearAllPauseMs);
    }
    progress_->open(QStringLiteral("Memory Fill"), QStringLiteral("Wait...  Filling Memories."),
                    count);

    int i = start;
    TransferOutcome outcome = TransferOutcome::Done;
    do {
        i = i + 1 >= count ? 0 : i + 1;
        if (table_.programmed(i)) {
            const QByteArray entry = table_.entry(i);
            const ChannelSettings s = memory_entry::Decode(entry);
            const QString channelText = memory_entry::ChannelText(i, traits.model);
            // Abort stops the fill; Ignore goes on with the next channel unless the link is
            // gone, where every further channel would only fail and ask again.
            auto settle = [&](ErrorChoice c) {
                if (rx_.link().LinkLost()) {
                    outcome = TransferOutcome::Failed;
                    lastMessage_ = QStringLiteral(
                                       "The link to the receiver was lost at channel %1: the fill "
                                       "stopped.\r\rCheck the cable and the port, then fill again.")
                                       .arg(channelText);
                } else if (c == ErrorChoice::Abort) {
                    outcome = TransferOutcome::Stopped;
                }
            };
            for (;;) {
                if (!ChannelWrite(i, s)) {
                    const ErrorChoice c = dialogs_.abortRetryIgnore(
                        QStringLiteral("An error occurred when trying to fill channel ") +
                            channelText + QLatin1Char('.'),
                        QStringLiteral("Error"));
                    if (c == ErrorChoice::Retry) {
                        p.MemMode = MemoryMode::Channel;
                        rx_.SendControlCommand(Tag::MemoryMode, false);  // frequency mode
                        continue;
                    }
                    settle(c);
                    break;
                }
                if (!ChannelNameWrite(entry)) {
                    const ErrorChoice c = dialogs_.abortRetryIgnore(
                        QStringLiteral("An error occurred when trying to fill channel ") +
                            channelText + QStringLiteral("'s name."),
                        QStringLiteral("Error"));
                    if (c == ErrorChoice::Retry) continue;
                    settle(c);
                }
                break;
            }
        }
        progress_->step(Position(i, start, count));
        if (outcome == TransferOutcome::Done && progress_->stopRequested())
            outcome = TransferOutcome::Stopped;
    } while (i != start && outcome == TransferOutcome::Done);
    progress_->close();

    rx_.SendControlCommand(Tag::Vfo, true);  // back to the first VFO
    if (outcome == TransferOutcome::Done && table_.fileName != QLatin1String(kUntitled))
        files_.RecordMemFile();
    // Only a whole fill goes back to channel mode, on the channel the receiver recalls there;
    // a stopped one stays in frequency mode on the first VFO.
    if (wasChannelMode && outcome == TransferOutcome::Done && p.MemMode == MemoryMode::Frequency)
        rx_.SendControlCommand(Tag::MemoryMode, true);
    return outcome;
}

}  // namespace orvane
