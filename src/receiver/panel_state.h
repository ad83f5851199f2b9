#pragma once

#include "common/freq_text.h"
#include "receiver/receiver_vocabulary.h"

#include <optional>

namespace orvane {

// Frequency (VFO) mode or memory-channel mode.
enum class MemoryMode { Frequency, Channel };
// The VFO in use.
enum class VfoChoice { A, B };

// The other VFO.
constexpr VfoChoice OtherVfo(VfoChoice vfo) {
    return vfo == VfoChoice::A ? VfoChoice::B : VfoChoice::A;
}
// The other mode.
constexpr MemoryMode OtherMemoryMode(MemoryMode mode) {
    return mode == MemoryMode::Frequency ? MemoryMode::Channel : MemoryMode::Frequency;
}
// The other unit.
constexpr FrequencyUnit OtherUnit(FrequencyUnit unit) {
    return unit == FrequencyUnit::KHz ? FrequencyUnit::MHz : FrequencyUnit::KHz;
}

// The receiver's settings as it last reported them (and as the panel shows them); commands
// are built from it. The list indexes are the codes the panel's list boxes and commands use.
struct PanelState {
    bool PowerOn = false;
    double Frequency = 5975.0;                    // kHz, the tuned frequency minus Offset
    double Offset = 0.0;                          // kHz
    FrequencyUnit FreqUnit = FrequencyUnit::KHz;  // the unit of the frequency display
    MemoryMode MemMode = MemoryMode::Frequency;
    int ChannelNo = 0;
    bool MemTune = false;  // R8A: memory-tune (channel tune) on
    VfoChoice Vfo = VfoChoice::A;
    bool AeqB = false;  // the "=" lamp
    int AntIndex = 1;   // 0 antenna 1, 1 antenna 2, 2 antenna C, 3 blank
    int RfIndex = 1;    // 0 attenuator, 1 off, 2 preamplifier, 3 blank
    int AgcIndex = 2;   // 0 off, 1 slow, 2 fast, 3 blank
    Passband BwIndex = Passband::Khz6_0;
    ReceiverMode ModeIndex = ReceiverMode::AM;
    int Blanker = 0;     // 0 off, 1 narrow, 2 wide
    bool Notch = false;  // the notch filter is on
    bool SyncOn = false;
    bool TapeOn = false;
    bool TapeVox = false;  // tape VOX armed: the tape output follows the carrier
    bool RxScan = false;   // the receiver scans on its own
    int SMeterRaw = 0;     // 0..255
};

// Control tags that bind panel controls to receiver commands.
namespace Tag {
inline constexpr int Tape = 101;
inline constexpr int MemoryMode = 104;
inline constexpr int Blanker = 106;
inline constexpr int Notch = 107;
inline constexpr int StepList = 111;
inline constexpr int OffsetList = 113;
inline constexpr int Vfo = 201;
inline constexpr int AeqB = 202;
inline constexpr int Antenna = 203;
inline constexpr int Rf = 204;
inline constexpr int Agc = 205;
inline constexpr int Bandwidth = 206;
inline constexpr int Mode = 207;
inline constexpr int Sync = 209;
inline constexpr int Power = 599;
}  // namespace Tag

// The row that the list box of a tag (antenna, RF, AGC, bandwidth, mode) shows, or nothing for
// any other tag.
inline std::optional<int> ListIndex(const PanelState& panel, int tag) {
    switch (tag) {
        case Tag::Antenna:
            return panel.AntIndex;
        case Tag::Rf:
            return panel.RfIndex;
        case Tag::Agc:
            return panel.AgcIndex;
        case Tag::Bandwidth:
            return ListIndex(panel.BwIndex);
        case Tag::Mode:
            return ListIndex(panel.ModeIndex);
        default:
            return std::nullopt;
    }
}

// Sets the state field behind a tag's list box to the value of a row; false for any other tag.
inline bool SetListIndex(PanelState& panel, int tag, int index) {
    switch (tag) {
        case Tag::Antenna:
            panel.AntIndex = index;
            return true;
        case Tag::Rf:
            panel.RfIndex = index;
            return true;
        case Tag::Agc:
            panel.AgcIndex = index;
            return true;
        case Tag::Bandwidth:
            panel.BwIndex = PassbandAt(index);
            return true;
        case Tag::Mode:
            panel.ModeIndex = ModeAt(index);
            return true;
        default:
            return false;
    }
}

}  // namespace orvane
