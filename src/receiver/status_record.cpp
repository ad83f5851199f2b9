#include "receiver/status_record.h"

#include "common/text.h"

#include <algorithm>
#include <cctype>

namespace orvane {

namespace {

// The character at a 1-based position, a blank past the end of the record.
char At(const QByteArray& record, int position) {
    return position >= 1 && position <= record.size() ? record[position - 1] : ' ';
}

int Bits(char c, int high, int low) {
    const int value = static_cast<unsigned char>(c);
    return (value >> low) & ((1 << (high - low + 1)) - 1);
}

int S1Position(const QByteArray& record) {
    return At(record, 4) == ' ' ? 5 : 6;
}

// Sets field to the code that a bit pattern stands for, or leaves it when the pattern has none.
template <size_t N>
void Decode(int pattern, const int (&codes)[N], int& field) {
    if (pattern >= 0 && pattern < static_cast<int>(N) && codes[pattern] >= 0)
        field = codes[pattern];
}

// Index = bit pattern, value = panel code (-1: pattern without meaning).
constexpr int kBlanker[] = {0, 1, -1, 2};
constexpr int kAgc[] = {0, -1, 2, 1};
constexpr int kRf[] = {1, 0, 2, -1};
constexpr int kAntenna[] = {0, 2, 1, -1};

}  // namespace

void ParseStatusCharacters(const QByteArray& record, PanelState& panel) {
    const QByteArray head = record.left(39);
    const int p = S1Position(head);
    const char s1 = At(head, p), s2 = At(head, p + 1), s3 = At(head, p + 2), s4 = At(head, p + 3),
               s5 = At(head, p + 4);
    Decode(Bits(s1, 3, 2), kBlanker, panel.Blanker);
    Decode(Bits(s1, 1, 0), kAgc, panel.AgcIndex);
    Decode(Bits(s2, 3, 2), kRf, panel.RfIndex);
    panel.Notch = Bits(s2, 1, 1) != 0;
    Decode(Bits(s3, 3, 2), kAntenna, panel.AntIndex);
    if (const auto mode = ModeOfMemoryCode(Bits(s3, 1, 0) | (static_cast<unsigned char>(s4) & 8)))
        panel.ModeIndex = *mode;
    if (const auto passband = PassbandOfMemoryCode(Bits(s4, 2, 0))) panel.BwIndex = *passband;
    panel.SyncOn = Bits(s5, 2, 2) != 0;
}

std::optional<double> StatusFrequency(const QByteArray& record, ReceiverModel model) {
    const int first = Traits(model).statusFrequencyAt;
    QByteArray field;
    for (int i = first; i < first + 9; ++i) field += At(record, i);
    // Only blanks pad the field: a tab, CR or LF there is as foreign as any other character.
    while (field.startsWith(' ')) field.remove(0, 1);
    while (field.endsWith(' ')) field.chop(1);
    // Only plain decimal numbers count; exponents, signs and other characters make the field
    // unreadable, as a powered-off receiver's record is.
    if (field.isEmpty() || !std::all_of(field.begin(), field.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return std::nullopt;
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool IsScanRecord(const QByteArray& record) {
    return At(record, 21) == '*';
}

void TakeStatusRecord(const QByteArray& record, ReceiverModel model, PanelState& panel) {
    const ReceiverTraits& traits = Traits(model);
    if (traits.hasMeterInRecord) {
        const char high = At(record, 34), low = At(record, 35);
        // A blank or garbled field reads negative, which leaves the meter where it was.
        panel.SMeterRaw = std::isxdigit(static_cast<unsigned char>(high)) &&
                                  std::isxdigit(static_cast<unsigned char>(low))
                              ? 16 * HexDigitValue(QChar(high)) + HexDigitValue(QChar(low))
                              : -1;
    }
    panel.MemMode = At(record, 1) == '*' ? MemoryMode::Channel : MemoryMode::Frequency;
    bool channelOk = false;
    const int channel = record.mid(1, traits.channelDigits).toInt(&channelOk);
    panel.ChannelNo = channelOk && channel >= 0 ? channel : 0;
    ParseStatusCharacters(record, panel);
    const char s5 = At(record, S1Position(record) + 4);
    panel.Vfo = Bits(s5, 3, 3) ? VfoChoice::A : VfoChoice::B;
    panel.RxScan = Bits(s5, 1, 1) != 0;

    const std::optional<double> number = StatusFrequency(record, model);
    if (number) {
        // A model without the unit switch always reports MHz.
        const bool megahertz = !traits.hasDisplayUnit || Bits(s5, 0, 0);
        panel.Frequency = (megahertz ? *number * 1000.0 : *number) - panel.Offset;
        if (traits.hasDisplayUnit)
            panel.FreqUnit = megahertz ? FrequencyUnit::MHz : FrequencyUnit::KHz;
    }
    if (number && panel.Frequency > 0.01) {
        panel.PowerOn = true;
    } else if (!panel.RxScan) {
        panel.PowerOn = false;
    }
}

}  // namespace orvane
