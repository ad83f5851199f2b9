#include "bandscan/band_sweep.h"

#include "platform/clock.h"
#include "receiver/link_guard.h"
#include "receiver/receiver_commands.h"

#include <cmath>

namespace orvane {

namespace {
// The status record shows the frequency to 10 Hz.
constexpr double kRecordResolutionKhz = 0.005;
}  // namespace

BandSweep::BandSweep(Receiver& receiver, Clock& clock) : receiver_(receiver), clock_(clock) {
    receiver_.setTuneWatch([this](double kHz) { tuned(kHz); });
    receiver_.setAwayFromListener([this] { return running_; }, [this] { backToListener(); });
}

BandSweep::~BandSweep() {
    receiver_.setTuneWatch({});
    receiver_.setAwayFromListener({}, {});
}

// A command is about to read the tuned frequency or step from it: the sweep ends and the
// receiver goes back to the listener's frequency, channel and mode first.
void BandSweep::backToListener() {
    if (!running_) return;
    finish(true);
    if (endedByListener_) endedByListener_();
}

std::optional<SweepPass> BandSweep::TakeCutShortPass() {
    if (!cutShortUntaken_) return std::nullopt;
    cutShortUntaken_ = false;
    return pass_;
}

// Every tune passes here. The sweep's own steps and its return hold the link for the band scan;
// a capture or fill tunes and puts the receiver back itself, and a network client's change waits
// and the step is tuned again after it. Any other tune is the listener's: the sweep ends and the
// receiver stays on the listener's frequency.
void BandSweep::tuned(double) {
    if (!running_) return;
    const LinkGuard& guard = receiver_.link().guard();
    if (guard.busy()) {
        switch (guard.holder()) {
            case LinkUse::BandScan:
            case LinkUse::Capture:
            case LinkUse::Fill:
            case LinkUse::Network:
                return;
            default:
                break;
        }
    }
    finish(false);
    if (endedByListener_) endedByListener_();
}

bool BandSweep::ReadVfoFrequencies(double& vfoAKhz, double& vfoBKhz) {
    PanelState& panel = receiver_.panel();
    if (running_ || !receiver_.link().state().isUp() || receiver_.link().guard().busy() ||
        !panel.PowerOn)
        return false;
    const LinkBusy busy(receiver_.link().guard(), LinkUse::BandScan);
    if (receiver_.ReadStatus() != StatusResult::Valid) return false;
    const VfoChoice first = panel.Vfo;
    const double here = panel.Frequency - panel.Offset;
    receiver_.SendControlCommand(Tag::Vfo, false);
    const bool other = receiver_.ReadStatus() == StatusResult::Valid && panel.Vfo != first;
    const double there = panel.Frequency - panel.Offset;
    if (panel.Vfo != first) {
        receiver_.SendControlCommand(Tag::Vfo, false);
        receiver_.ReadStatus();
    }
    if (!other) return false;
    vfoAKhz = first == VfoChoice::A ? here : there;
    vfoBKhz = first == VfoChoice::A ? there : here;
    return true;
}

SweepRefusal BandSweep::CanStart(const SweepPlan& plan) const {
    const PanelState& panel = receiver_.panel();
    if (plan.kHz.empty()) return SweepRefusal::NoSteps;
    if (!receiver_.link().state().isUp()) return SweepRefusal::LinkDown;
    if (receiver_.link().guard().busy()) return SweepRefusal::LinkHeld;
    if (!panel.PowerOn) return SweepRefusal::PowerOff;
    if (panel.RxScan) return SweepRefusal::ReceiverScans;
    if (recordingRuns_ && recordingRuns_()) return SweepRefusal::Recording;
    return SweepRefusal::None;
}

QString BandSweep::RefusalText(SweepRefusal refusal) {
    switch (refusal) {
        case SweepRefusal::None:
            return {};
        case SweepRefusal::NoSteps:
            return QStringLiteral("There is nothing to sweep: choose a range first.");
        case SweepRefusal::PowerOff:
            return QStringLiteral("The receiver is switched off: switch it on to sweep.");
        case SweepRefusal::ReceiverScans:
            return QStringLiteral(
                "The receiver is scanning on its own: stop its scan before a band sweep.");
        case SweepRefusal::LinkHeld:
            return QStringLiteral(
                "The receiver is busy (a capture or fill is using it): sweep when it is done.");
        case SweepRefusal::LinkDown:
            return QStringLiteral("There is no link to the receiver: connect it to sweep.");
        case SweepRefusal::Recording:
            return QStringLiteral(
                "A recording is running: a sweep would tune it across the band. Stop the "
                "recording to sweep.");
    }
    return {};
}

SweepRefusal BandSweep::Start(const SweepPlan& plan, int passes) {
    if (running_) Stop();
    const SweepRefusal refusal = CanStart(plan);
    if (refusal != SweepRefusal::None) return refusal;
    if (endOtherModes_) endOtherModes_();
    const PanelState& panel = receiver_.panel();
    plan_ = plan;
    passes_ = passes;
    passesDone_ = 0;
    pass_ = {};
    lastPass_ = {};
    cutShortUntaken_ = false;
    pass_.carrierOnly = !receiver_.traits().hasMeterInRecord;
    pass_.readings.reserve(plan_.kHz.size());
    savedKhz_ = panel.Frequency;
    savedMemMode_ = panel.MemMode;
    savedMode_ = panel.ModeIndex;
    step_ = 0;
    running_ = true;
    retune_ = false;
    if (suspend_) suspend_(true);
    if (!tuneStep()) {
        // Nothing is known to have changed on a receiver that did not answer.
        finish(false);
        return SweepRefusal::LinkDown;
    }
    return SweepRefusal::None;
}

bool BandSweep::linkLost() const {
    return receiver_.link().LinkLost();
}

qint64 BandSweep::utcMs() {
    return clock_.now().toMSecsSinceEpoch();
}

bool BandSweep::tuneStep() {
    const LinkBusy busy(receiver_.link().guard(), LinkUse::BandScan);
    receiver_.Tune(plan_.kHz[std::size_t(step_)]);
    readAt_ = clock_.ticks() + plan_.dwellMs;
    retune_ = false;
    return !linkLost();
}

SweepReading BandSweep::read(bool* ok) {
    SweepReading r;
    r.kHz = plan_.kHz[std::size_t(step_)];
    const LinkBusy busy(receiver_.link().guard(), LinkUse::BandScan);
    const StatusResult status = receiver_.ReadStatus();
    *ok = status == StatusResult::Valid;
    r.utcMs = utcMs();
    if (pass_.carrierOnly)
        r.reading = receiver_.link().ReadDCD() ? 1 : 0;
    else
        r.reading = receiver_.panel().SMeterRaw;
    return r;
}

SweepTick BandSweep::Tick() {
    SweepTick tick;
    if (!running_ || inTick_) return tick;
    // A capture, fill, recording or the panel holds the link: wait, and tune the step again
    // once it is free, since they may have tuned the receiver elsewhere.
    if (receiver_.link().guard().busy()) {
        retune_ = true;
        return tick;
    }
    inTick_ = true;
    const auto lost = [&] {
        const QString at = QString::number(plan_.kHz[std::size_t(step_)], 'f', 2);
        finish(false);
        tick.finished = true;
        // Only the listener closes the link (Disconnect, the options, leaving the program); a
        // lost link leaves the port open or gone by itself.
        tick.disconnected =
            receiver_.link().port() == nullptr && !receiver_.link().state().isOpen();
        tick.message = tick.disconnected
                           ? QStringLiteral(
                                 "The receiver was disconnected at %1 kHz: the band sweep "
                                 "stopped. The readings so far are kept.")
                                 .arg(at)
                           : QStringLiteral(
                                 "The link to the receiver was lost at %1 kHz: the band sweep "
                                 "stopped. The readings so far are kept.")
                                 .arg(at);
    };
    if (retune_) {
        if (!tuneStep()) lost();
        inTick_ = false;
        return tick;
    }
    if (clock_.ticks() < readAt_) {
        inTick_ = false;
        return tick;
    }
    bool ok = false;
    const SweepReading reading = read(&ok);
    if (!ok && linkLost()) {
        lost();
        inTick_ = false;
        return tick;
    }
    // Tuned elsewhere between the exchanges (the panel, a network client): tune the step again
    // and wait its dwell rather than read another frequency's signal.
    if (ok && std::abs(receiver_.panel().Frequency - reading.kHz) > kRecordResolutionKhz) {
        if (!tuneStep()) lost();
        inTick_ = false;
        return tick;
    }
    // A record that did not read (noise on the line) leaves the step without a reading.
    if (ok) {
        pass_.readings.push_back(reading);
        tick.stepped = true;
    }
    if (++step_ >= int(plan_.kHz.size())) {
        tick.passDone = true;
        ++passesDone_;
        lastPass_ = std::move(pass_);
        pass_ = {};
        pass_.carrierOnly = lastPass_.carrierOnly;
        pass_.readings.reserve(plan_.kHz.size());
        if (passes_ != kUntilStopped && passesDone_ >= passes_) {
            finish(true);
            tick.finished = true;
            inTick_ = false;
            return tick;
        }
        step_ = 0;
    }
    if (!tuneStep()) lost();
    inTick_ = false;
    return tick;
}

qint64 BandSweep::msUntilDue() const {
    if (!running_) return -1;
    if (retune_) return 0;
    return qMax(qint64(0), readAt_ - clock_.ticks());
}

void BandSweep::Stop() {
    if (running_) finish(true);
}

void BandSweep::TuneTo(double kHz) {
    if (running_) finish(false);
    if (!receiver_.link().state().isUp() || receiver_.link().guard().busy()) return;
    const LinkBusy busy(receiver_.link().guard(), LinkUse::BandScan);
    receiver_.Tune(kHz);
    receiver_.ReadStatus();
}

void BandSweep::finish(bool restore) {
    running_ = false;
    // A pass ended before its last step keeps what it read, for the day file and the picture.
    if (!pass_.readings.empty() && step_ < int(plan_.kHz.size())) {
        pass_.cutShort = true;
        cutShortUntaken_ = true;
    }
    if (restore && !linkLost()) {
        const LinkBusy busy(receiver_.link().guard(), LinkUse::BandScan);
        PanelState& panel = receiver_.panel();
        if (savedMemMode_ == MemoryMode::Channel) {
            // The channel is still the receiver's current one: going back to channel mode
            // brings back its frequency too.
            if (panel.MemMode != MemoryMode::Channel)
                receiver_.SendControlCommand(Tag::MemoryMode, false);
        } else {
            receiver_.Tune(savedKhz_);
        }
        if (panel.ModeIndex != savedMode_) {
            panel.ModeIndex = savedMode_;
            receiver_.SendControlCommand(Tag::Mode, false);
        }
        receiver_.ReadStatus();
    }
    if (suspend_) suspend_(false);
}

}  // namespace orvane
