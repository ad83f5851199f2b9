// The network server's command parser and responder: request lines as Hamlib's clients send
// them, answered against a receiver that takes every change. Every answer must be whole lines,
// a change must stay inside the receiver's ranges, and a second parse of the same line must
// give the same commands.

#include "fuzz_input.h"
#include "rigctl/rig_responder.h"

#include <cmath>

namespace {

using namespace orvane;

// A receiver that takes each change into its state.
class Rig final : public RigControl {
public:
    const PanelState& panel() const override { return state; }
    ReceiverModel model() const override { return receiverModel; }
    bool linkUp() const override { return up; }
    LinkGuard& guard() override { return link; }
    int setFrequency(double kHz) override {
        ORVANE_FUZZ_CHECK(std::isfinite(kHz) && kHz >= 100.0 && kHz <= 174000.0);
        state.Frequency = kHz;
        return rig_status::Ok;
    }
    int setMode(int modeIndex, int bandwidthIndex) override {
        ORVANE_FUZZ_CHECK(modeIndex >= 0 && modeIndex <= 5);
        ORVANE_FUZZ_CHECK(bandwidthIndex >= -1 && bandwidthIndex <= 5 && bandwidthIndex != 0);
        state.ModeIndex = ModeAt(modeIndex);
        if (bandwidthIndex >= 0) state.BwIndex = PassbandAt(bandwidthIndex);
        return rig_status::Ok;
    }
    int setVfo(RigVfo vfo) override {
        state.MemMode = vfo == RigVfo::Memory ? MemoryMode::Channel : MemoryMode::Frequency;
        return rig_status::Ok;
    }
    int setPower(bool on) override {
        state.PowerOn = on;
        return rig_status::Ok;
    }
    int setChannel(int channel) override {
        ORVANE_FUZZ_CHECK(channel >= 0 && channel < Traits(receiverModel).channelCount);
        state.ChannelNo = channel;
        return rig_status::Ok;
    }

    PanelState state;
    LinkGuard link;
    ReceiverModel receiverModel = ReceiverModel::R8A;
    bool up = true;
};

bool SameRequests(const QList<RigRequest>& a, const QList<RigRequest>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].args != b[i].args || a[i].separator != b[i].separator ||
            a[i].complete != b[i].complete)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Rig rig;
    // The first byte picks the model, the power and the link.
    rig.receiverModel = data[0] & 1 ? ReceiverModel::R8 : ReceiverModel::R8A;
    rig.state.PowerOn = (data[0] & 2) == 0;
    rig.up = (data[0] & 4) == 0;
    RigResponder responder(rig);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<RigRequest> requests = ParseRigLine(line);
        ORVANE_FUZZ_CHECK(SameRequests(requests, ParseRigLine(line)));
        const RigAnswer answer = responder.answer(requests);
        ORVANE_FUZZ_CHECK(answer.text.isEmpty() || answer.text.endsWith('\n'));
        if (answer.close) break;
    }
    return 0;
}
