#pragma once

#include "bandscan/sweep_plan.h"
#include "receiver/panel_state.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvane {

class Clock;
class Receiver;

// One step's reading: the raw S-meter 0..255 on the R8A, the carrier line 0/1 on the R8.
struct SweepReading {
    qint64 utcMs = 0;  // when it was read, milliseconds since 1970-01-01 00:00 UTC
    double kHz = 0.0;
    int reading = 0;
};

// One pass over the plan's frequencies (a stopped pass holds the steps it read).
struct SweepPass {
    bool carrierOnly = false;  // the R8: readings are the carrier line, not the meter
    bool cutShort = false;     // ended before its last step (stopped, tuned away, link gone)
    std::vector<SweepReading> readings;
};

// Why a sweep cannot start, or nothing.
enum class SweepRefusal { None, NoSteps, PowerOff, ReceiverScans, LinkHeld, LinkDown, Recording };

// What one tick of the sweep did.
struct SweepTick {
    bool stepped = false;       // a reading was taken: the picture grows
    bool passDone = false;      // a whole pass is read: keep it (the day file), stack it
    bool finished = false;      // the sweep ended (all passes, stopped, or the link was lost)
    QString message;            // to show once: why it ended, when not by itself
    bool disconnected = false;  // the listener closed the link (Disconnect): not a fault
};

// The band sweep: tunes the receiver step by step over a plan through the link, waits the dwell,
// reads the S-meter from the status record (the carrier line on the R8, which reports no meter)
// and repeats the pass as asked. Each step holds the link's busy scope, so the panel's controls
// and network clients wait between steps, and it never takes a link that a capture, fill or
// recording holds. At the end it puts the receiver back on the frequency, channel and mode it
// had, unless the listener tuned to a peak or tuned the receiver elsewhere (which ends the sweep
// there); a lost link stops it with one message, keeping the readings. The window's timer calls
// Tick; each tick does at most one exchange round.
class BandSweep {
public:
    // A pass count that repeats until stopped.
    static constexpr int kUntilStopped = 0;

    BandSweep(Receiver& receiver, Clock& clock);
    ~BandSweep();
    BandSweep(const BandSweep&) = delete;
    BandSweep& operator=(const BandSweep&) = delete;

    // Ends the program's own scan or timer mode before a sweep starts.
    void setEndOtherModes(std::function<void()> end) { endOtherModes_ = std::move(end); }
    // Whether a recording runs now: a sweep would fill it with every step of the band, so none
    // starts meanwhile.
    void setRecordingRuns(std::function<bool()> runs) { recordingRuns_ = std::move(runs); }
    // The main window's poll-suspend flag, held for the whole sweep.
    void setPollSuspend(std::function<void(bool)> suspend) { suspend_ = std::move(suspend); }
    // Told when the listener's own tune (the keypad, a station list, the tuning buttons) ended
    // the sweep: the receiver stays where the listener put it.
    void setEndedByListener(std::function<void()> ended) { endedByListener_ = std::move(ended); }

    // Reads the frequencies of both VFOs as the program's A-B scan does: switches to the other
    // VFO and back, reading the status record each time. False (and the receiver left on the
    // VFO it had, where it can be) when the receiver did not answer or the link is held.
    bool ReadVfoFrequencies(double& vfoAKhz, double& vfoBKhz);

    // Why a sweep of plan could not start now, or None.
    SweepRefusal CanStart(const SweepPlan& plan) const;
    static QString RefusalText(SweepRefusal refusal);
    // Starts passes passes of plan (kUntilStopped: until stopped); the first step is tuned at
    // once. Refused as CanStart says.
    SweepRefusal Start(const SweepPlan& plan, int passes = 1);
    // The listener stops: the pass so far is kept, the receiver goes back where it was.
    void Stop();
    // The listener chose a peak: the sweep stops and the receiver stays tuned to kHz.
    void TuneTo(double kHz);
    // Takes the reading that is due, tunes the next step. Waits while anything else holds the
    // link (the step is tuned again afterwards).
    SweepTick Tick();

    // Milliseconds until the next tick has something to do (0: now), or -1 when not running, so
    // that a timer can wake exactly then instead of adding its period to each step's dwell.
    qint64 msUntilDue() const;

    bool running() const { return running_; }
    const SweepPlan& plan() const { return plan_; }
    // The pass being read; after a stop or a lost link, the part of it that was read.
    const SweepPass& pass() const { return pass_; }
    // The last whole pass (the one a tick with passDone finished).
    const SweepPass& lastPass() const { return lastPass_; }
    // The pass the sweep was in when it ended early (stopped, tuned away, the link gone), with
    // the readings it took, once: the next call gives nothing until another pass is cut short.
    std::optional<SweepPass> TakeCutShortPass();
    // The frequency the receiver goes back to when the sweep ends (the listener's), while it
    // runs.
    double listenerKhz() const { return savedKhz_; }
    int passesDone() const { return passesDone_; }
    // The step being read in the pass (0-based).
    int step() const { return step_; }

private:
    void tuned(double kHz);
    void backToListener();
    bool tuneStep();
    SweepReading read(bool* ok);
    void finish(bool restore);
    bool linkLost() const;
    qint64 utcMs();

    Receiver& receiver_;
    Clock& clock_;
    std::function<bool()> recordingRuns_;
    std::function<void()> endOtherModes_;
    std::function<void(bool)> suspend_;
    std::function<void()> endedByListener_;

    SweepPlan plan_;
    int passes_ = 1;
    int passesDone_ = 0;
    SweepPass pass_;
    SweepPass lastPass_;
    bool running_ = false;
    int step_ = 0;
    qint64 readAt_ = 0;    // the clock's ticks when the step's reading is due
    bool retune_ = false;  // something else held the link: tune the step again
    bool inTick_ = false;
    bool cutShortUntaken_ = false;

    // Where the receiver was before the sweep.
    double savedKhz_ = 0.0;
    MemoryMode savedMemMode_ = MemoryMode::Frequency;
    ReceiverMode savedMode_ = ReceiverMode::AM;
};

}  // namespace orvane
