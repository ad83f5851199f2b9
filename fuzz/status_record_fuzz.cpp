// The status record parse of both models, as the serial link hands a reply to the panel.

#include "fuzz_input.h"
#include "receiver/status_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray record(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int radio : {1, 2}) {
        PanelState panel;
        panel.Offset = 1.5;
        TakeStatusRecord(record, radio, panel);
        ORVANE_FUZZ_CHECK(panel.SMeterRaw <= 255);
        ORVANE_FUZZ_CHECK(panel.ChannelNo >= 0);
        ORVANE_FUZZ_CHECK(panel.MemMode == 1 || panel.MemMode == 2);
        const std::optional<double> frequency = StatusFrequency(record, radio);
        if (frequency) ORVANE_FUZZ_CHECK(*frequency >= 0.0);
        (void)IsScanRecord(record);
    }
    return 0;
}
