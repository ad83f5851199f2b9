#pragma once

#include "receiver/sim/receiver_settings.h"

#include <QByteArray>

namespace orvane::sim {

// Everything one status record shows.
struct StatusInput {
    ReceiverModel model = ReceiverModel::R8A;
    bool powered = true;
    bool channelMode = false;
    int channel = 0;
    TuningSettings settings;
    bool unitMhz = false;   // R8A frequency field in MHz
    bool scanning = false;  // the receiver scans on its own
    bool selfSent = false;  // R8A: a record sent by itself while scanning ("*" at 21)
    bool vfoA = true;
    QByteArray name;  // R8A: the channel name shown at 26-32
    int signal = 0;   // R8A: S-meter 0..255
};

// The five status characters S1..S5 of the settings (each 0x30 plus its four bits).
QByteArray StatusCharacters(const StatusInput& in);

// The full status record: 25 characters from the R8, 37 from the R8A, ending CR LF. A receiver
// that is switched off shows a blank frequency field.
QByteArray BuildStatusRecord(const StatusInput& in);

// The 9-character frequency field: MHz with 5 decimals (R8, or R8A in MHz), else kHz with 2.
QByteArray FrequencyField(qint64 hz, bool mhz);

}  // namespace orvane::sim
