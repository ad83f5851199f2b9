#pragma once

#include "receiver/receiver_model.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvane::sim {

enum class Mode { AM, FM, CW, RTTY, LSB, USB };
enum class Bandwidth { Bw6_0, Bw4_0, Bw2_3, Bw1_8, Bw0_5 };
enum class Agc { Off, Slow, Fast };
enum class Antenna { Ant1, Ant2, AntC };
enum class RfGain { Attenuator, Off, Preamp };
enum class Blanker { Off, Narrow, Wide };
enum class Vfo { A, B };

// What one VFO or one memory channel holds: the tuning and the front-end settings.
struct TuningSettings {
    qint64 frequencyHz = 5975000;
    Mode mode = Mode::AM;
    Bandwidth bandwidth = Bandwidth::Bw6_0;
    Agc agc = Agc::Slow;
    Antenna antenna = Antenna::Ant1;
    RfGain rf = RfGain::Off;
    bool notch = false;
    Blanker blanker = Blanker::Off;
    bool sync = false;

    bool operator==(const TuningSettings&) const = default;
};

// One memory channel: its settings, the display unit it was stored with (R8A), its name (R8A,
// 7 characters, blank-padded) and whether it was ever stored since the last clear.
struct ChannelMemory {
    TuningSettings settings;
    bool unitMhz = false;
    QByteArray name = QByteArray(7, ' ');
    bool stored = false;
};

// The settings a cleared (never stored) channel reports: the bottom of the tuning range in AM.
TuningSettings ClearedChannelSettings();

// Receiver coverage in Hz: 100 kHz - 30 MHz, and the VHF ranges 35 - 55 MHz and 108 - 174 MHz.
bool InReceiverRange(qint64 hz);
bool InVhfRange(qint64 hz);

}  // namespace orvane::sim
