#pragma once

#include "common/freq_text.h"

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
    bool AeqB = false;   // the "=" lamp
    int AntIndex = 1;    // 0 antenna 1, 1 antenna 2, 2 antenna C, 3 blank
    int RfIndex = 1;     // 0 attenuator, 1 off, 2 preamplifier, 3 blank
    int AgcIndex = 2;    // 0 off, 1 slow, 2 fast, 3 blank
    int BwIndex = 1;     // 1 6.0, 2 4.0, 3 2.3, 4 1.8, 5 0.5 kHz; 0 "12."; 6 blank
    int ModeIndex = 0;   // 0 AM, 1 FM, 2 CW, 3 RTTY, 4 LSB, 5 USB, 6 blank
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

// The state field behind one of the receiver's list boxes (antenna, RF, AGC, bandwidth, mode),
// or nullptr for any other tag.
inline int* ListField(PanelState& panel, int tag) {
    switch (tag) {
        case Tag::Antenna:
            return &panel.AntIndex;
        case Tag::Rf:
            return &panel.RfIndex;
        case Tag::Agc:
            return &panel.AgcIndex;
        case Tag::Bandwidth:
            return &panel.BwIndex;
        case Tag::Mode:
            return &panel.ModeIndex;
        default:
            return nullptr;
    }
}

}  // namespace orvane
