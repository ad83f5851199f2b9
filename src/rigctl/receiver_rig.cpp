/*
 * Lets network clients read and change the receiver through the same receiver calls that the panel
 * uses. Each change holds the link through the guard, runs an optional hook first, and asks for a
 * panel refresh only after the change succeeded. While a memory capture or fill holds the link,
 * the constructor's connections keep a copy of the panel from before the run, and panel() returns
 * that copy until the link is free again.
 */
#include "rigctl/receiver_rig.h"

#include "common/text.h"

namespace orvane {

namespace {

// The blank entries of the panel's mode and bandwidth lists.
constexpr int kBlankMode = ListIndex(ReceiverMode::Blank);
constexpr int kBlankBandwidth = ListIndex(Passband::Blank);
// Passed to Send as its second argument together with the channel command.
constexpr int kChannelReply = 2;

// The runs that change the receiver's VFO, mode and channel for a while and put them back.
bool ChangesPanelForAWhile(LinkUse use) {
    // Only these two runs make the panel copy; other uses of the link leave reads on the live
    // panel.
    return use == LinkUse::Capture || use == LinkUse::Fill;
}

}  // namespace

ReceiverRig::ReceiverRig(Receiver& receiver, Hooks hooks)
    : receiver_(receiver), hooks_(std::move(hooks)) {
    LinkGuard& links = receiver_.link().guard();
    // Only the first taken signal of a run takes the copy. A later one would catch the VFO or
    // channel that the run has already changed.
    QObject::connect(&links, &LinkGuard::taken, &context_, [this](LinkUse use) {
        if (ChangesPanelForAWhile(use) && !runStart_) runStart_ = receiver_.panel();
    });
    // When the guard is free, panel() reads the live panel again.
    QObject::connect(&links, &LinkGuard::free, &context_, [this] { runStart_.reset(); });
}

bool ReceiverRig::linkUp() const {
    return receiver_.link().state().isUp();
}

template <typename Change>
int ReceiverRig::change(Change&& run) {
    // The link is held from before the hook until after the refresh, because the guard object
    // lives to the end of the function.
    const LinkBusy busy(guard(), LinkUse::Network);
    if (hooks_.beforeChange) hooks_.beforeChange();
    const int status = run();
    // A refused change returns its own status without a refresh, so the panel is not read again.
    if (status != rig_status::Ok) return status;
    if (hooks_.refresh) hooks_.refresh();
    // A change the receiver took still returns Io if the link dropped during the exchange or the
    // refresh.
    return linkUp() ? rig_status::Ok : rig_status::Io;
}

int ReceiverRig::setFrequency(double kHz) {
    return change([&] {
        receiver_.Tune(kHz);
        return rig_status::Ok;
    });
}

int ReceiverRig::setMode(int modeIndex, int bandwidthIndex) {
    return change([&] {
        PanelState& p = receiver_.panel();
        // Each choice refreshes the panel through the receiver's own refresh request.
        if (modeIndex != ListIndex(p.ModeIndex) &&
            !receiver_.ChooseListValue(Tag::Mode, modeIndex, kBlankMode))
            return rig_status::InvalidArgument;
        // A negative bandwidth leaves the bandwidth as it is. The mode is chosen first, and a
        // refused mode returns before the bandwidth is tried.
        if (bandwidthIndex >= 0 && bandwidthIndex != ListIndex(p.BwIndex) &&
            !receiver_.ChooseListValue(Tag::Bandwidth, bandwidthIndex, kBlankBandwidth))
            return rig_status::InvalidArgument;
        return rig_status::Ok;
    });
}

int ReceiverRig::setVfo(RigVfo vfo) {
    return change([&] {
        PanelState& p = receiver_.panel();
        const bool memory = vfo == RigVfo::Memory;
        // The memory-mode command is sent only when the panel's mode differs from the one asked
        // for. For Memory the VFO is left as it is.
        if (memory != (p.MemMode == MemoryMode::Channel))
            receiver_.SendControlCommand(Tag::MemoryMode, false);
        if (!memory) {
            const VfoChoice wanted = vfo == RigVfo::A ? VfoChoice::A : VfoChoice::B;
            if (p.Vfo != wanted) receiver_.SendControlCommand(Tag::Vfo, false);
        }
        return rig_status::Ok;
    });
}

int ReceiverRig::setPower(bool on) {
    return change([&] {
        // SwitchPower is called only when the panel's power state differs from the one asked for.
        if (receiver_.panel().PowerOn != on) receiver_.SwitchPower();
        return rig_status::Ok;
    });
}

int ReceiverRig::setChannel(int channel) {
    return change([&] {
        QByteArray text = "C" + ThreeDigits(channel).toLatin1();
        if (receiver_.traits().crAfterCommands) text += '\r';
        // The panel's channel and memory mode are set only after Send reports success.
        if (receiver_.Send(text, kChannelReply)) {
            receiver_.panel().MemMode = MemoryMode::Channel;
            receiver_.panel().ChannelNo = channel;
        }
        return rig_status::Ok;
    });
}

}  // namespace orvane
