#pragma once

#include "receiver/receiver_commands.h"
#include "rigctl/rig_control.h"

#include <functional>

namespace orvane {

// The network commands on the receiver's command set: reads from the panel state, changes
// through the calls the panel's own controls make, each followed by the panel's refresh so
// that the next read is what the receiver reports.
class ReceiverRig final : public RigControl {
public:
    struct Hooks {
        std::function<void()> refresh;       // show the receiver's state (reads the status)
        std::function<bool()> busy;          // the receiver must not be interrupted now
        std::function<void()> beforeChange;  // e.g. end the program's own scan
    };

    ReceiverRig(Receiver& receiver, Hooks hooks) : receiver_(receiver), hooks_(std::move(hooks)) {}

    const PanelState& panel() const override { return receiver_.panel(); }
    ReceiverModel model() const override { return receiver_.model(); }
    bool linkUp() const override;
    bool carrier() const override;
    bool busy() const override { return hooks_.busy && hooks_.busy(); }

    int setFrequency(double kHz) override;
    int setMode(int modeIndex, int bandwidthIndex) override;
    int setVfo(RigVfo vfo) override;
    int setPower(bool on) override;
    int setChannel(int channel) override;

private:
    // The status after a change: the link may have gone down during it.
    int done();
    void begin();

    Receiver& receiver_;
    Hooks hooks_;
};

}  // namespace orvane
