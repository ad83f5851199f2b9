// The status record parse of both models, as the serial link hands a reply to the panel.

#include "fuzz_input.h"
#include "receiver/status_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray record(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (ReceiverModel model : {ReceiverModel::None, ReceiverModel::R8, ReceiverModel::R8A}) {
        PanelState panel;
        panel.Offset = 1.5;
        TakeStatusRecord(record, model, panel);
        ORVANE_FUZZ_CHECK(panel.SMeterRaw <= 255);
        ORVANE_FUZZ_CHECK(panel.ChannelNo >= 0);
        ORVANE_FUZZ_CHECK(panel.MemMode == MemoryMode::Frequency ||
                          panel.MemMode == MemoryMode::Channel);
        const std::optional<double> frequency = StatusFrequency(record, model);
        if (frequency) ORVANE_FUZZ_CHECK(*frequency >= 0.0);
        (void)IsScanRecord(record);
    }
    return 0;
}
