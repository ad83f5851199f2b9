// BANDSCAN-YYYYMMDD.CSV: a day's band scan file as the Band Scan window reads it. Every line is
// either a reading of a sweep or counted as damaged (with a message); every reading kept writes
// back as a line that reads as the same reading, and the sweeps' frequencies rise. The picture
// shows the newest range's sweeps and counts every other one.

#include "bandscan/sweep_file.h"
#include "fuzz_input.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const BandScanLoad load = ParseBandScanFile(bytes, QStringLiteral("BANDSCAN-20261214.CSV"));
    const qsizetype lines = bytes.count('\n') + 1;
    qsizetype readings = 0;
    for (const SweepPass& pass : load.sweeps) {
        ORVANE_FUZZ_CHECK(!pass.readings.empty());
        for (std::size_t i = 0; i < pass.readings.size(); ++i) {
            const SweepReading& r = pass.readings[i];
            ORVANE_FUZZ_CHECK(r.kHz > 0.0 && r.reading >= 0 && r.reading <= 255);
            ORVANE_FUZZ_CHECK(i == 0 || r.kHz > pass.readings[i - 1].kHz);
            const BandScanLoad again = ParseBandScanFile(BandScanLine(r), QString());
            ORVANE_FUZZ_CHECK(again.badLines == 0 && again.sweeps.size() == 1 &&
                              again.sweeps[0].readings.size() == 1);
            const SweepReading& back = again.sweeps[0].readings[0];
            ORVANE_FUZZ_CHECK(back.utcMs == r.utcMs && back.reading == r.reading);
            ++readings;
        }
    }
    ORVANE_FUZZ_CHECK(readings + load.badLines <= lines);
    ORVANE_FUZZ_CHECK((load.badLines == 0) == load.message.isEmpty());
    ORVANE_FUZZ_CHECK(load.badLines == 0 || (load.firstBadLine >= 1 && load.firstBadLine <= lines));

    // What the picture shows of the day: the newest range's sweeps, every other sweep counted.
    const LoadedSweeps shown = SweepsOfNewestRange(load.sweeps, ReceiverModel::R8A, 3);
    ORVANE_FUZZ_CHECK(int(shown.sweeps.size()) + shown.otherRanges + shown.leftOut ==
                      int(load.sweeps.size()));
    ORVANE_FUZZ_CHECK(shown.sweeps.size() <= 3 && shown.sweeps.empty() == load.sweeps.empty());
    for (const SweepPass& pass : shown.sweeps) {
        ORVANE_FUZZ_CHECK(pass.readings.size() <= shown.steps.size());
        ORVANE_FUZZ_CHECK(
            pass.readings.front().kHz == load.sweeps.back().readings.front().kHz ||
            std::abs(pass.readings.front().kHz - load.sweeps.back().readings.front().kHz) < 0.001);
    }
    return 0;
}
