#pragma once

#include "receiver/panel_state.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvane {

class KeypadEntry;
class Receiver;

// Tuning directions as the program's scan keeps them.
inline constexpr int kDirectionDown = 0;
inline constexpr int kDirectionUp = 1;

// The limits of the program's A-B scan (kHz); stepping compares Frequency - Offset with them.
struct ScanLimits {
    double lower = 0.0;
    double upper = 0.0;
};

// The tuning button that takes the focus after a step (when the main window is active).
enum class TuneButton { None, UpBtn, DownBtn, UpLBtn, DownLBtn };

// One step up or down from frequency (kHz), jumping over the gaps between the receiver's
// ranges: up past 30000 lands on 35000, past 55000 on 108000, past 174000 on 100; down below
// 108000 lands on 55000, below 35000 on 30000, below 100 on 174000.
double StepUp(double frequency, double step);
double StepDown(double frequency, double step);
// StepUp / StepDown, then, while an A-B scan runs (scan set), the wrap at its limits: above
// the upper limit the lower limit + offset, below the lower limit the upper limit + offset.
double StepFrequency(double frequency, bool up, double step, const std::optional<ScanLimits>& scan,
                     double offset);

// The small step: vStep above 30000 kHz, hStep at or below.
double SmallStepSize(double frequency, double hStep, double vStep);
// The normal step: the number in the step box's text (its first 8 characters, blanks
// trimmed); 0 when the text holds no number.
double StepSizeFromText(const QString& stepText);

// What a step needs besides the panel state.
struct StepSettings {
    QString stepText;     // the text StepLst shows
    double hStep = 0.01;  // HSTEP, kHz
    double vStep = 0.1;   // VSTEP, kHz
    // Set only while the program scans in A-B mode (the only scan that sets limits).
    std::optional<ScanLimits> scanLimits;
    // Set only while the program scans in list mode: the next used channel of the scan list in
    // the direction (true = up), or none when the scan list holds no used channel.
    std::function<std::optional<int>(bool up)> nextListChannel;
};

// What the window does after a step.
struct StepResult {
    bool stepped = false;                 // false: the power is off, nothing was sent
    TuneButton focus = TuneButton::None;  // give it the focus when the main window is active
    bool entryCancelled = false;          // a keypad entry in progress was dropped
    // UpdateDisplay follows (not while the receiver scans on its own); after it, when
    // MemoryListFollowsChannel holds, the memory list selects the row of ChannelNo.
    bool updateDisplay = false;
};

// After a step and its refresh: the memory list follows the channel in memory-channel mode
// without memory tune.
bool MemoryListFollowsChannel(const PanelState& panel);

// What a cursor key or tuning button does (Right/Left, with Ctrl the small step).
enum class CursorAction { None, PassToList, Step };
struct CursorDecision {
    CursorAction action = CursorAction::None;
    bool up = false;
    bool small = false;
};
// stepsAllowed: the edit-focus flag and no keypad entry; listWindowActive: the active window is
// the station list, full schedule, who-else or band plan window. Plain keys go to that list;
// with Ctrl such a window makes the step a normal one.
CursorDecision CursorStep(bool right, bool ctrl, bool stepsAllowed, bool listWindowActive);

// The panel's tuning steps (TuneUpDown): by frequency, or by memory channel where the receiver
// is in channel mode or scans on its own. Keeps the last tuning direction for the program's
// scan.
class Stepper {
public:
    Stepper(Receiver& receiver, KeypadEntry& keypad) : receiver_(receiver), keypad_(keypad) {}

    int lastDirection() const { return lastDirection_; }

    StepResult TuneUpDown(bool up, bool small, const StepSettings& settings);

private:
    void StepByFrequency(bool up, bool small, const StepSettings& settings);
    void StepByChannel(bool up, const StepSettings& settings);

    Receiver& receiver_;
    KeypadEntry& keypad_;
    int lastDirection_ = kDirectionUp;
};

}  // namespace orvane
