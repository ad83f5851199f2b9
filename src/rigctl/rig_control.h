#pragma once

#include "receiver/link_guard.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_model.h"

namespace orvane {

// Hamlib's status codes, as the network clients read them after "RPRT".
namespace rig_status {
inline constexpr int Ok = 0;
inline constexpr int InvalidArgument = -1;  // RIG_EINVAL
inline constexpr int NotImplemented = -4;   // RIG_ENIMPL
inline constexpr int Io = -6;               // RIG_EIO: no usable link to the receiver
inline constexpr int Rejected = -9;         // RIG_ERJCTED: the receiver does not take it now
inline constexpr int NotAvailable = -11;    // RIG_ENAVAIL
inline constexpr int InvalidVfo = -16;      // RIG_EVFO
inline constexpr int PoweredOff = -20;      // RIG_EPOWER
}  // namespace rig_status

// The VFO names a client can choose.
enum class RigVfo { A, B, Memory };

// What the network commands read and change: the panel state the window keeps, and the same
// receiver calls the panel makes. Reads never cause a serial exchange; each change returns one
// of the rig_status codes once the receiver has taken it and the panel shows it.
class RigControl {
public:
    virtual ~RigControl() = default;
    virtual const PanelState& panel() const = 0;
    virtual ReceiverModel model() const = 0;
    virtual bool linkUp() const = 0;
    // The link's busy state: changes wait for its free() while anything else holds it, and
    // hold it while they run.
    virtual LinkGuard& guard() = 0;

    virtual int setFrequency(double kHz) = 0;
    // Mode index and bandwidth index of the panel's lists; bandwidth -1 keeps the bandwidth.
    virtual int setMode(int modeIndex, int bandwidthIndex) = 0;
    virtual int setVfo(RigVfo vfo) = 0;
    virtual int setPower(bool on) = 0;
    virtual int setChannel(int channel) = 0;
};

}  // namespace orvane
