#pragma once

#include "receiver/receiver_model.h"

namespace orvane {

// What the serial link and the receiver's command set read from the settings record: the model,
// the port and how characters go out and come back, and the UT offset, clock and antenna choices
// the commands follow. The settings record holds these as its base part, so the link reads the
// options as they stand at each opening and exchange without knowing the rest of the record.
struct LinkSettings {
    double time = 20.0;                         // UT offset in hours; 20.0 = not set
    ReceiverModel radio = ReceiverModel::None;  // RADIO: 1 = R8, 2 = R8A, other = not chosen
    int antenna = 0;                            // primary HF antenna port 1 or 2
    int port = 0;                               // COM1..COM4
    int winBuffer = -1;                         // 0 = Direct, 1 = Via Windows, -1 = not chosen
    int txPace = 0;                             // character pacing, ms
    int rxPace = 75;                            // line pacing, ms
    int clock = 2;                              // clocks show 1 = local, 2 = UTC
    bool exFreq = false;                        // alternate band enabled
    double exFreq1 = 0.0;                       // alternate band edges, kHz
    double exFreq2 = 0.0;
};

}  // namespace orvane
