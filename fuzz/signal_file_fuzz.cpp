// SIGNAL-YYYYMMDD.CSV: a day's signal file read as the Signal History window reads it. Every
// line is either a reading or counted as damaged; every reading kept writes back as a line that
// reads as the same reading, every field of it.

#include "fuzz_input.h"
#include "receiver/meter_scale.h"
#include "signal/signal_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SignalFileLoad load = ParseSignalFile(bytes, QStringLiteral("SIGNAL-20261213.CSV"));
    const qsizetype lines = bytes.count('\n') + 1;
    ORVANE_FUZZ_CHECK(static_cast<qsizetype>(load.readings.size()) + load.badLines <= lines);
    ORVANE_FUZZ_CHECK((load.badLines == 0) == load.message.isEmpty());
    ORVANE_FUZZ_CHECK(load.badLines == 0 || (load.firstBadLine >= 1 && load.firstBadLine <= lines));
    for (const SignalReading& r : load.readings) {
        ORVANE_FUZZ_CHECK(r.kHz > 0.0 && r.raw <= kMeterRawMax);
        const SignalFileLoad again = ParseSignalFile(SignalLine(r), QString());
        ORVANE_FUZZ_CHECK(again.badLines == 0 && again.readings.size() == 1);
        ORVANE_FUZZ_CHECK(again.readings[0].utcMs == r.utcMs && again.readings[0].raw == r.raw &&
                          again.readings[0].mode == r.mode && again.readings[0].bw == r.bw &&
                          again.readings[0].kHz == r.kHz);
    }
    return 0;
}
