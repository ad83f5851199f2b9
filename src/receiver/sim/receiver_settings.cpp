/*
 * Gives the settings a cleared channel reports and the coverage tests that bound tuning, inclusive
 * at both ends of each range.
 */
#include "receiver/sim/receiver_settings.h"

namespace orvane::sim {

TuningSettings ClearedChannelSettings() {
    TuningSettings s;
    s.frequencyHz = 100000;
    return s;
}

bool InVhfRange(qint64 hz) {
    return (hz >= 35000000 && hz <= 55000000) || (hz >= 108000000 && hz <= 174000000);
}

bool InReceiverRange(qint64 hz) {
    return (hz >= 100000 && hz <= 30000000) || InVhfRange(hz);
}

}  // namespace orvane::sim
