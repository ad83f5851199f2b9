#pragma once

#include "settings/settings.h"
#include "tuning/stepping.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvane {

class Clock;
class Receiver;

// The program's scan modes and types as the SCANMODE and SCANTYPE settings number them.
enum class ScanMode { None = 0, Mem = 1, List = 2, AB = 3, Freq = 4 };
enum class ScanType { None = 0, Seek = 1, Time = 2, Carrier = 3 };

// The message of a list scan that found no used channel in a whole round of the banks.
inline constexpr char kNoListChannel[] =
    "No used memory channel in the selected banks: list scan stopped.";
inline constexpr char kNeedMemoryFile[] =
    "You must either load or capture a memory file before list scanning.";

// The next used channel of the selected banks from channel in the direction, wrapping from
// the last selected bank to the first and back; none when one whole round of the banks finds
// no used channel. bankCount is the model's number of banks (10 or 44).
std::optional<int> NextListChannel(int channel, bool up, const ScanBanks& banks, int bankCount,
                                   const std::function<bool(int)>& used);

// The rows a frequency list window offers to the scan ("F" mode): that window implements it.
class ScanRowSource {
public:
    virtual ~ScanRowSource() = default;
    virtual int selectedRowCount() const = 0;
    // Moves to the next selected row (after the last comes the first) and tunes to it.
    virtual void tuneNextRow() = 0;
};

// What the scan button asks of the window.
struct ScanPress {
    enum class Outcome {
        Nothing,         // power off or the receiver scans on its own
        NeedParameters,  // open the Options dialog on its Scan page, then press again
        Released,        // the scan button goes back up (with message when set)
        Started,
        Stopped
    } outcome = Outcome::Nothing;
    QString message;  // information box
};

// What one scan tick did.
struct ScanTick {
    bool stepped = false;         // a step went out: refresh the panel (without busy cursor)
    bool stopped = false;         // the scan ended: refresh the panel
    QString message;              // information box (the scan stopped for it)
    bool entryCancelled = false;  // a keypad entry was dropped by the step
};

// The program's own scan: memory channels, the banks of SCANLIST, the range between the two
// VFOs, or a frequency list's rows, with Seek, Time or Carrier on the DCD line. The window's
// timer calls Tick every 10 ms; each tick sends at most one step, so the window stays live
// between steps.
class ScanController {
public:
    ScanController(Receiver& receiver, Stepper& stepper, const Settings& settings, Clock& clock);

    // Which memory channels hold something (the memory table); unused ones are skipped.
    void setChannelUsed(std::function<bool(int channel)> used) { used_ = std::move(used); }
    void setRowSource(ScanRowSource* rows) { rows_ = rows; }

    // The scan button (and Ctrl+C). parametersAsked: the Options dialog's Scan page was
    // already shown for missing parameters.
    ScanPress Press(bool parametersAsked = false);
    void Start();
    void Stop();
    // The pause label: true when the scan is now paused.
    bool TogglePause();
    // One step of the scan, when one is due. base carries the step box's text and the small
    // steps.
    ScanTick Tick(const StepSettings& base);

    bool scanning() const { return scanning_; }
    bool paused() const { return paused_; }
    bool holding() const { return holding_; }
    ScanMode mode() const;
    ScanType type() const;
    // The step settings of a manual Up/Down while the scan runs: A-B limits only in an A-B
    // scan, the list's channel choice only in a list scan.
    StepSettings stepSettings(StepSettings base);
    std::optional<ScanLimits> limits() const;

private:
    bool dcd();

    Receiver& receiver_;
    Stepper& stepper_;
    const Settings& settings_;
    Clock& clock_;
    std::function<bool(int)> used_;
    ScanRowSource* rows_ = nullptr;
    bool scanning_ = false;
    bool paused_ = false;
    bool holding_ = false;
    bool inTick_ = false;
    bool noChannel_ = false;
    qint64 holdUntil_ = 0;
    ScanMode runningMode_ = ScanMode::None;
    ScanLimits limits_;
};

}  // namespace orvane
