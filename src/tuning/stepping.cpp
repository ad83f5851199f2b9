/*
 * Computes frequency steps across the receiver's three ranges and applies the A-B scan wrap.
 * Stepper::TuneUpDown records the direction, returns the receiver to the listener's frequency and,
 * with the power on, steps either by frequency or by channel. A frequency step uses the small step
 * size or the step box's number. A channel step sends a channel command chosen by the list scan,
 * or a bare "U" or "D". Each step then drops any keypad entry in progress. CursorStep decides
 * whether a cursor key steps at all.
 */
#include "tuning/stepping.h"

#include "common/text.h"
#include "receiver/receiver_commands.h"
#include "tuning/keypad_entry.h"
#include "tuning/tuning_text.h"

namespace orvane {

namespace {

// The first frequency past an upper edge, the last one before a lower edge (kHz).
constexpr double kPastHf = 30000.01;
constexpr double kPastLowVhf = 55000.01;
constexpr double kPastHighVhf = 174000.01;
constexpr double kBelowHighVhf = 107999.99;
constexpr double kBelowLowVhf = 34999.99;
constexpr double kBelowHf = 99.99;

constexpr int kStepTextLength = 8;

}  // namespace

// The range checks run from low to high. Examples: 29999 + 5 = 30004 gives 35000; 50000 + 10000
// skips the first check (50000 > 30000) and gives 108000; 170000 + 5 wraps to 100.
double StepUp(double frequency, double step) {
    if (frequency <= kHfHigh && frequency + step >= kPastHf) return kVhfLowLow;
    if (frequency <= kVhfLowHigh && frequency + step >= kPastLowVhf) return kVhfHighLow;
    if (frequency <= kVhfHighHigh && frequency + step >= kPastHighVhf) return kHfLow;
    return frequency + step;
}

// Examples: 108000 - 1 = 107999 ≤ 107999.99 gives 55000; 100.5 - 1 = 99.5 wraps to 174000.
double StepDown(double frequency, double step) {
    if (frequency >= kVhfHighLow && frequency - step <= kBelowHighVhf) return kVhfLowHigh;
    if (frequency >= kVhfLowLow && frequency - step <= kBelowLowVhf) return kHfHigh;
    if (frequency >= kHfLow && frequency - step <= kBelowHf) return kVhfHighHigh;
    return frequency - step;
}

double StepFrequency(double frequency, bool up, double step, const std::optional<ScanLimits>& scan,
                     double offset) {
    double f = up ? StepUp(frequency, step) : StepDown(frequency, step);
    if (scan) {
        // Example: limits 7000..7100 and offset 0.5; a step to 7100.6 gives 7100.1, which is above
        // 7100, so f becomes 7000.5.
        if (up && f - offset > scan->upper) f = scan->lower + offset;
        if (!up && f - offset < scan->lower) f = scan->upper + offset;
    }
    return f;
}

double SmallStepSize(double frequency, double hStep, double vStep) {
    // Exactly 30000 still counts as HF and uses hStep.
    return frequency > kHfHigh ? vStep : hStep;
}

double StepSizeFromText(const QString& stepText) {
    return NumberOrZero(CopyText(stepText, 1, kStepTextLength));
}

bool MemoryListFollowsChannel(const PanelState& panel) {
    return panel.MemMode == MemoryMode::Channel && !panel.MemTune;
}

CursorDecision CursorStep(bool right, bool ctrl, bool stepsAllowed, bool listWindowActive) {
    if (!stepsAllowed) return {};
    // When a list window is active, a plain key is passed to that list. With Ctrl held, such a
    // window turns the small step into a normal one.
    if (!ctrl && listWindowActive) return {CursorAction::PassToList, right, false};
    return {CursorAction::Step, right, ctrl && !listWindowActive};
}

StepResult Stepper::TuneUpDown(bool up, bool small, const StepSettings& settings) {
    // The direction is kept even when the power check below returns without stepping.
    lastDirection_ = up ? kDirectionUp : kDirectionDown;
    // A step goes from the listener's frequency, not from where a band sweep has the receiver.
    receiver_.BackToListener();
    const PanelState& panel = receiver_.panel();
    if (!panel.PowerOn) return {};

    StepResult result;
    result.stepped = true;
    if (small) {
        result.focus = up ? TuneButton::UpLBtn : TuneButton::DownLBtn;
    } else {
        result.focus = up ? TuneButton::UpBtn : TuneButton::DownBtn;
    }

    // The program steps by frequency only in frequency mode or with memory tune, and never while
    // the receiver scans on its own.
    if ((panel.MemMode == MemoryMode::Frequency || panel.MemTune) && !panel.RxScan) {
        StepByFrequency(up, small, settings);
    } else {
        StepByChannel(up, settings);
    }
    // The entry is cancelled after the step, so a half-typed frequency never survives a step.
    result.entryCancelled = keypad_.Cancel();
    result.updateDisplay = !receiver_.panel().RxScan;
    return result;
}

void Stepper::StepByFrequency(bool up, bool small, const StepSettings& settings) {
    const PanelState& panel = receiver_.panel();
    const double step = small ? SmallStepSize(panel.Frequency, settings.hStep, settings.vStep)
                              : StepSizeFromText(settings.stepText);
    receiver_.Tune(StepFrequency(panel.Frequency, up, step, settings.scanLimits, panel.Offset));
}

// Channel mode (or the receiver's own scan): the list scan picks the channel itself; otherwise
// the receiver moves one channel (or turns its scan) by "U" / "D", which it does not answer.
void Stepper::StepByChannel(bool up, const StepSettings& settings) {
    const ReceiverTraits& traits = receiver_.traits();
    if (settings.nextListChannel) {
        const std::optional<int> channel = settings.nextListChannel(up);
        if (!channel) return;
        // The list scan names the channel itself; when it finds no used channel, nothing is sent.
        QByteArray text = "C" + ThreeDigits(*channel).toLatin1();
        if (traits.crAfterCommands) text += '\r';
        receiver_.Send(text, 2);
        return;
    }
    receiver_.Send(up ? "U" : "D", 0);
    // The pause length is the link's rxPace setting.
    if (traits.pausesAfterUnanswered) receiver_.link().DelayMs(receiver_.link().settings().rxPace);
}

}  // namespace orvane
