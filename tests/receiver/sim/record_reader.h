/*
 * Decodes an R8 or R8A status record into RecordFields for the simulator tests. ReadRecord tells
 * the model by length, 25 bytes meaning R8. It then reads the channel digits, five status
 * characters and the frequency field at offsets that depend on the model. For the R8A it also
 * reads the own-record mark, the name and the hex S-meter. Fields it cannot read keep their
 * defaults, such as -1 or an empty optional.
 */
#pragma once

#include "receiver/sim/receiver_settings.h"

#include <QByteArray>
#include <optional>

namespace orvane::test {

// Reads a status record the way the program reads it (field positions, status character
// bits), so that tests check the simulator's records against the layout, not against the
// simulator's own builder.
struct RecordFields {
    bool channelMode = false;
    // -1 when the channel digits do not parse.
    int channel = -1;
    sim::Blanker blanker = sim::Blanker::Off;
    sim::Agc agc = sim::Agc::Off;
    sim::RfGain rf = sim::RfGain::Off;
    bool notch = false;
    sim::Antenna antenna = sim::Antenna::Ant1;
    // Empty when the mode bits form a combination ReadRecord does not map.
    std::optional<sim::Mode> mode;
    std::optional<sim::Bandwidth> bandwidth;  // empty for the FM filter (code 5)
    bool unitMhz = false;
    bool scanning = false;
    bool sync = false;
    bool vfoA = false;
    std::optional<double> frequency;  // the field's number, in the field's unit
    bool ownMark = false;             // R8A "*" at position 21
    QByteArray name;                  // R8A 26-32
    // Left at -1 on the R8 or when the two characters are not hex.
    int smeter = -1;                  // R8A 34-35
};

inline RecordFields ReadRecord(const QByteArray& rec) {
    using namespace sim;
    RecordFields f;
    const bool r8 = rec.size() == 25;
    // at takes the record layout's 1-based positions, while the mid calls use 0-based offsets, so
    // rec.mid(1, ...) starts at position 2.
    auto at = [&rec](int pos) { return static_cast<unsigned char>(rec.at(pos - 1)); };
    f.channelMode = at(1) == '*';
    bool ok = false;
    f.channel = rec.mid(1, r8 ? 2 : 3).toInt(&ok);
    if (!ok) f.channel = -1;
    // Status characters start at position 5 on the R8 and 6 on the R8A; the R8A channel has one
    // more digit.
    const int s1 = r8 ? 5 : 6;
    const int S1 = at(s1), S2 = at(s1 + 1), S3 = at(s1 + 2), S4 = at(s1 + 3), S5 = at(s1 + 4);
    // Bits 2-3 of S1 give the blanker and bits 0-1 the AGC. Codes with no case (blanker 2, AGC 1)
    // leave the default Off.
    switch ((S1 >> 2) & 3) {
        case 0:
            f.blanker = Blanker::Off;
            break;
        case 1:
            f.blanker = Blanker::Narrow;
            break;
        case 3:
            f.blanker = Blanker::Wide;
            break;
    }
    switch (S1 & 3) {
        case 0:
            f.agc = Agc::Off;
            break;
        case 3:
            f.agc = Agc::Slow;
            break;
        case 2:
            f.agc = Agc::Fast;
            break;
    }
    switch ((S2 >> 2) & 3) {
        case 0:
            f.rf = RfGain::Off;
            break;
        case 1:
            f.rf = RfGain::Attenuator;
            break;
        case 2:
            f.rf = RfGain::Preamp;
            break;
    }
    f.notch = S2 & 2;
    switch ((S3 >> 2) & 3) {
        case 0:
            f.antenna = Antenna::Ant1;
            break;
        case 2:
            f.antenna = Antenna::Ant2;
            break;
        case 1:
            f.antenna = Antenna::AntC;
            break;
    }
    // Mode joins bits 0-1 of S3 with bit 3 of S4: AM is 2 from S3 plus 8 from S4, 0x0A.
    switch ((S3 & 3) | (S4 & 8)) {
        case 0x0A:
            f.mode = Mode::AM;
            break;
        case 0x02:
            f.mode = Mode::FM;
            break;
        case 0x09:
            f.mode = Mode::CW;
            break;
        case 0x01:
            f.mode = Mode::RTTY;
            break;
        case 0x00:
            f.mode = Mode::LSB;
            break;
        case 0x08:
            f.mode = Mode::USB;
            break;
    }
    // Bits 0-2 of S4 hold the filter. Code 5, the FM filter, has no case, so bandwidth stays
    // empty.
    switch (S4 & 7) {
        case 4:
            f.bandwidth = Bandwidth::Bw6_0;
            break;
        case 3:
            f.bandwidth = Bandwidth::Bw4_0;
            break;
        case 2:
            f.bandwidth = Bandwidth::Bw2_3;
            break;
        case 1:
            f.bandwidth = Bandwidth::Bw1_8;
            break;
        case 0:
            f.bandwidth = Bandwidth::Bw0_5;
            break;
    }
    f.unitMhz = S5 & 1;
    f.scanning = S5 & 2;
    f.sync = S5 & 4;
    f.vfoA = S5 & 8;
    // The nine-character frequency field is trimmed of padding. When it does not parse, as on a
    // switched-off receiver, frequency stays empty.
    const double v = rec.mid(r8 ? 10 : 11, 9).trimmed().toDouble(&ok);
    if (ok) f.frequency = v;
    if (!r8) {
        f.ownMark = at(21) == '*';
        f.name = rec.mid(25, 7);
        // The meter is read as base 16.
        f.smeter = rec.mid(33, 2).toInt(&ok, 16);
        if (!ok) f.smeter = -1;
    }
    return f;
}

}  // namespace orvane::test
