/*
 * A receiver for tests. Each set call appends a text line to calls, changes the public PanelState
 * the way the tests expect a receiver to, and returns the shared result field. Model, link state
 * and guard are plain fields the tests set before use.
 */
#pragma once

#include "rigctl/rig_control.h"

#include <QByteArray>
#include <QList>

namespace orvane::test {

// A receiver behind the network commands that records each change and takes it into its panel
// state as a receiver would.
class FakeRig final : public RigControl {
public:
    const PanelState& panel() const override { return state; }
    ReceiverModel model() const override { return receiverModel; }
    bool linkUp() const override { return up; }
    LinkGuard& guard() override { return link; }

    int setFrequency(double kHz) override {
        calls << "freq " + QByteArray::number(kHz, 'f', 2);
        // The receiver tunes in steps of 10 Hz.
        state.Frequency = qRound64(kHz * 100.0) / 100.0;
        return result;
    }
    int setMode(int modeIndex, int bandwidthIndex) override {
        calls << "mode " + QByteArray::number(modeIndex) + ' ' + QByteArray::number(bandwidthIndex);
        state.ModeIndex = ModeAt(modeIndex);
        // A negative index keeps the filter: after "M RTTY 0" stored index 5, "M AM -1" leaves it,
        // and the next read shows 500.
        if (bandwidthIndex >= 0) state.BwIndex = PassbandAt(bandwidthIndex);
        return result;
    }
    int setVfo(RigVfo vfo) override {
        calls << "vfo " + QByteArray::number(int(vfo));
        // Choosing Memory switches to channel mode but keeps the last VFO letter; A or B switch
        // back to frequency mode.
        state.MemMode = vfo == RigVfo::Memory ? MemoryMode::Channel : MemoryMode::Frequency;
        if (vfo != RigVfo::Memory) state.Vfo = vfo == RigVfo::A ? VfoChoice::A : VfoChoice::B;
        return result;
    }
    int setPower(bool on) override {
        calls << "power " + QByteArray::number(on);
        state.PowerOn = on;
        return result;
    }
    int setChannel(int channel) override {
        calls << "channel " + QByteArray::number(channel);
        state.ChannelNo = channel;
        state.MemMode = MemoryMode::Channel;
        return result;
    }

    PanelState state = [] {
        PanelState p;
        p.PowerOn = true;
        p.Frequency = 9580.0;
        p.ModeIndex = ReceiverMode::AM;
        p.BwIndex = Passband::Khz6_0;
        return p;
    }();
    ReceiverModel receiverModel = ReceiverModel::R8A;
    bool up = true;
    LinkGuard link;
    // Returned by every setter, so one assignment makes all changes report that status.
    int result = rig_status::Ok;
    QList<QByteArray> calls;
};

}  // namespace orvane::test
