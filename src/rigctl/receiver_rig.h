#pragma once

#include "receiver/receiver_commands.h"
#include "rigctl/rig_control.h"

#include <QObject>

#include <functional>
#include <optional>

namespace orvane {

// The network commands on the receiver's command set: reads from the panel state, changes
// through the calls the panel's own controls make, each holding the link and followed by the
// panel's refresh so that the next read is what the receiver reports.
class ReceiverRig final : public RigControl {
public:
    struct Hooks {
        std::function<void()> refresh;       // show the receiver's state (reads the status)
        std::function<void()> beforeChange;  // e.g. end the program's own scan
    };

    ReceiverRig(Receiver& receiver, Hooks hooks);

    // While a memory capture or fill holds the link, the panel as it was when the run began
    // (what the run puts back): the run works on the other VFO and channels meanwhile, and a
    // client that took those for the listener's choice would set them again afterwards.
    const PanelState& panel() const override { return runStart_ ? *runStart_ : receiver_.panel(); }
    ReceiverModel model() const override { return receiver_.model(); }
    bool linkUp() const override;
    LinkGuard& guard() override { return receiver_.link().guard(); }

    int setFrequency(double kHz) override;
    int setMode(int modeIndex, int bandwidthIndex) override;
    int setVfo(RigVfo vfo) override;
    int setPower(bool on) override;
    int setChannel(int channel) override;

private:
    // Runs a change holding the link: the hook before it, the panel's refresh after it; the
    // change's own status, or Io when the link went down meanwhile.
    template <typename Change>
    int change(Change&& run);

    Receiver& receiver_;
    Hooks hooks_;
    std::optional<PanelState> runStart_;
    QObject context_;  // ends the link guard's connections with the adapter
};

}  // namespace orvane
