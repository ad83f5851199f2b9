/*
 * Runs the program's own scan from the window's timer. Press turns the scan button into start,
 * stop or a request for parameters. Start fixes the running mode, readies the receiver (memory
 * mode, or the two VFO frequencies as A-B limits) and sets the flags. Each Tick waits out a pause,
 * a Time hold or a Carrier signal, sends one step, then reads DCD to stop a Seek or start a hold.
 * In a list scan NextListChannel picks the channel, and a failed pick stops the scan with a
 * message.
 */
#include "app/scan_mode.h"

#include "platform/clock.h"
#include "receiver/receiver_commands.h"
#include "receiver/receiver_model.h"
#include "settings/options_form.h"

namespace orvane {

namespace {

constexpr int kBankSize = 10;

int BankOf(int channel) {
    // Negative channels have no bank (-1), which selected() never accepts.
    return channel >= 0 ? channel / kBankSize : -1;
}

const ReceiverTraits& TraitsOf(const Settings& settings) {
    return Traits(settings.radio);
}

}  // namespace

std::optional<int> NextListChannel(int channel, bool up, const ScanBanks& banks, int bankCount,
                                   const std::function<bool(int)>& used) {
    bankCount = std::min(bankCount, kScanBankCount);
    const auto selected = [&](int b) { return b >= 0 && b < bankCount && banks[b]; };
    int selectedCount = 0;
    for (int b = 0; b < bankCount; ++b) selectedCount += banks[b] ? 1 : 0;
    // With no selected bank or no used test there is no channel, and no search is made.
    if (selectedCount == 0 || !used) return std::nullopt;

    // Looks for a used channel in ch's bank from ch on in the direction; on failure ch is left
    // just outside the bank, so that the next look is at the neighbouring bank.
    const auto bankSearch = [&](int& ch) {
        const int first = kBankSize * BankOf(ch);
        if (up) {
            while (ch < first + kBankSize && !used(ch)) ++ch;
            return ch < first + kBankSize;
        }
        while (ch >= first && !used(ch)) --ch;
        return ch >= first;
    };
    // Moves c bank by bank in the direction, wrapping past either end, until it reaches a selected
    // bank. It then puts ch on that bank's first channel (up) or last (down). The loop ends
    // because at least one bank is selected.
    const auto nextSelectedBank = [&](int& ch) {
        int c = BankOf(ch);
        while (!selected(c)) {
            c += up ? 1 : -1;
            if (c >= bankCount) c = 0;
            if (c < 0) c = bankCount - 1;
        }
        ch = up ? kBankSize * c : kBankSize * c + kBankSize - 1;
    };

    // The search starts next to channel, so channel itself is found only after a full round. For
    // example, up from 12 with banks 1 and 3 selected and only 12 used: 13..19 fail, bank 3 fails,
    // then bank 1 from 10 finds 12.
    int ch = channel + (up ? 1 : -1);
    if (selected(BankOf(ch)) && bankSearch(ch)) return ch;
    // One round visits every selected bank once; the start bank is seen whole at its turn.
    for (int round = 0; round < selectedCount; ++round) {
        nextSelectedBank(ch);
        if (bankSearch(ch)) return ch;
    }
    return std::nullopt;
}

ScanController::ScanController(Receiver& receiver, Stepper& stepper, const Settings& settings,
                               Clock& clock)
    : receiver_(receiver), stepper_(stepper), settings_(settings), clock_(clock) {}

ScanMode ScanController::mode() const {
    // Numbers outside 1..4 read as None, which Press answers by asking for parameters.
    return settings_.scanMode >= 1 && settings_.scanMode <= 4 ? ScanMode(settings_.scanMode)
                                                              : ScanMode::None;
}

ScanType ScanController::type() const {
    return settings_.scanType >= 1 && settings_.scanType <= 3 ? ScanType(settings_.scanType)
                                                              : ScanType::None;
}

bool ScanController::dcd() {
    return receiver_.link().ReadDCD();
}

ScanPress ScanController::Press(bool parametersAsked) {
    using O = ScanPress::Outcome;
    const PanelState& panel = receiver_.panel();
    if (!panel.PowerOn || panel.RxScan) return {};
    if (mode() == ScanMode::None || type() == ScanType::None)
        return {parametersAsked ? O::Released : O::NeedParameters, {}};
    if (scanning_) {
        Stop();
        return {O::Stopped, {}};
    }
    if (mode() == ScanMode::List && settings_.memFile == QLatin1String(kUntitled))
        return {O::Released, QString::fromLatin1(kNeedMemoryFile)};
    if (mode() == ScanMode::Freq && (!rows_ || rows_->selectedRowCount() < 2))
        return {O::Released, {}};
    Start();
    return {O::Started, {}};
}

void ScanController::Start() {
    if (scanning_) {
        Stop();
        return;
    }
    PanelState& panel = receiver_.panel();
    // The mode is fixed here, so a settings change during the scan does not change what Tick and
    // stepSettings do.
    runningMode_ = mode();
    if (runningMode_ == ScanMode::Mem || runningMode_ == ScanMode::List) {
        // Memory and list scans step channels, so the receiver leaves frequency mode first, and
        // the status read puts the new state in the panel.
        if (panel.MemMode == MemoryMode::Frequency) {
            receiver_.SendControlCommand(Tag::MemoryMode, false);
            receiver_.ReadStatus();
        }
        if (TraitsOf(settings_).hasMemoryTune && panel.MemTune) {
            panel.MemTune = false;
            receiver_.SetChannelTune();
        }
    } else if (runningMode_ == ScanMode::AB) {
        // The limits are the two shown VFO frequencies, whichever VFO is active.
        limits_.lower = panel.Frequency - panel.Offset;
        // The status read after each VFO switch refreshes panel.Frequency, so the next line reads
        // the other VFO.
        receiver_.SendControlCommand(Tag::Vfo, false);
        receiver_.ReadStatus();
        limits_.upper = panel.Frequency - panel.Offset;
        receiver_.SendControlCommand(Tag::Vfo, false);
        receiver_.ReadStatus();
        // For example, 9700 then 9500 give limits 9500..9700.
        if (limits_.upper < limits_.lower) std::swap(limits_.lower, limits_.upper);
    }
    scanning_ = true;
    paused_ = false;
    holding_ = false;
    // noChannel_ from an earlier list scan is cleared only here, not in Stop.
    noChannel_ = false;
    receiver_.link().setProgramScanning(true);
}

void ScanController::Stop() {
    scanning_ = false;
    paused_ = false;
    holding_ = false;
    runningMode_ = ScanMode::None;
    receiver_.link().setProgramScanning(false);
}

bool ScanController::TogglePause() {
    // Only a running scan pauses; after Stop, paused_ is false and so is the result.
    if (scanning_) paused_ = !paused_;
    return paused_;
}

std::optional<ScanLimits> ScanController::limits() const {
    if (scanning_ && runningMode_ == ScanMode::AB) return limits_;
    return std::nullopt;
}

StepSettings ScanController::stepSettings(StepSettings base) {
    base.scanLimits = limits();
    base.nextListChannel = nullptr;
    if (scanning_ && runningMode_ == ScanMode::List) {
        base.nextListChannel = [this](bool up) {
            const ReceiverTraits& traits = TraitsOf(settings_);
            // Channels outside 0..channelCount-1, or any channel when no used test is set, count
            // as unused.
            const std::optional<int> next = NextListChannel(
                receiver_.panel().ChannelNo, up, settings_.scanBanks, traits.scanBankCount,
                [&](int ch) { return ch >= 0 && ch < traits.channelCount && used_ && used_(ch); });
            // The panel keeps the channel the receiver last reported: the refresh after the
            // step takes the new one, and a step whose refresh failed is looked for again.
            if (!next) noChannel_ = true;
            return next;
        };
    }
    return base;
}

ScanTick ScanController::Tick(const StepSettings& base) {
    ScanTick result;
    // inTick_ makes a call that arrives while another Tick runs return at once; every return below
    // clears it.
    if (!scanning_ || paused_ || inTick_ || !receiver_.panel().PowerOn) return result;
    inTick_ = true;
    const ScanType t = type();
    if (t == ScanType::Time && holding_) {
        if (clock_.ticks() < holdUntil_) {
            inTick_ = false;
            return result;
        }
        holding_ = false;
    }
    // Carrier: no step is sent while DCD is up, so the scan stays on the signal until it drops.
    if (t == ScanType::Carrier && dcd()) {
        inTick_ = false;
        return result;
    }

    const bool up = stepper_.lastDirection() == kDirectionUp;
    if (runningMode_ == ScanMode::Freq) {
        // This is checked again each tick, since the rows may drop below two during the scan.
        if (!rows_ || rows_->selectedRowCount() < 2) {
            Stop();
            result.stopped = true;
            inTick_ = false;
            return result;
        }
        rows_->tuneNextRow();
        result.stepped = true;
    } else {
        const StepResult step = stepper_.TuneUpDown(up, false, stepSettings(base));
        result.stepped = step.stepped;
        result.entryCancelled = step.entryCancelled;
    }
    // The list rule sets this during TuneUpDown when a whole round found no used channel.
    if (noChannel_) {
        Stop();
        result.stopped = true;
        result.message = QString::fromLatin1(kNoListChannel);
        inTick_ = false;
        return result;
    }

    const bool signal = dcd();
    if (t == ScanType::Seek && signal) {
        Stop();
        result.stopped = true;
    } else if (t == ScanType::Time && signal) {
        holding_ = true;
        // For example, ticks() at 1000 and a delay of 5000 hold until 6000; the first tick not
        // below that clears the hold and steps.
        holdUntil_ = clock_.ticks() + ScanDelayMs(settings_.scanDelay);
    }
    inTick_ = false;
    return result;
}

}  // namespace orvane
