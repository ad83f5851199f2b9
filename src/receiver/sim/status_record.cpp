/*
 * Builds the status record that the simulated R8 or R8A sends, from a StatusInput. Each setting is
 * first turned into a small bit code, the codes are packed into the five status characters, and
 * BuildStatusRecord then frames those characters. The frame holds the channel before them and the
 * frequency field after them, and for models other than the R8 also a scan mark, the unit, a name
 * and the signal level.
 */
#include "receiver/sim/status_record.h"

namespace orvane::sim {

namespace {

// Keeps only the low four bits, so every status character lies between '0' and '?'. For example,
// 0b1011 gives 0x3B, which is ';'.
char StatusChar(int bits) {
    return static_cast<char>(0x30 | (bits & 0x0F));
}

int BlankerBits(Blanker b) {
    switch (b) {
        case Blanker::Off:
            return 0b00;
        case Blanker::Narrow:
            return 0b01;
        case Blanker::Wide:
            return 0b11;
    }
    return 0;
}

int AgcBits(Agc a) {
    switch (a) {
        case Agc::Off:
            return 0b00;
        case Agc::Slow:
            return 0b11;
        case Agc::Fast:
            return 0b10;
    }
    return 0;
}

int RfBits(RfGain rf) {
    switch (rf) {
        case RfGain::Off:
            return 0b00;
        case RfGain::Attenuator:
            return 0b01;
        case RfGain::Preamp:
            return 0b10;
    }
    return 0;
}

int AntennaBits(Antenna a) {
    switch (a) {
        case Antenna::Ant1:
            return 0b00;
        case Antenna::Ant2:
            return 0b10;
        case Antenna::AntC:
            return 0b01;
    }
    return 0;
}

// The mode as a 4-bit value: bits 1-0 go to S3, bit 3 to S4.
int ModeValue(Mode m) {
    switch (m) {
        case Mode::AM:
            return 0x0A;
        case Mode::FM:
            return 0x02;
        case Mode::CW:
            return 0x09;
        case Mode::RTTY:
            return 0x01;
        case Mode::LSB:
            return 0x00;
        case Mode::USB:
            return 0x08;
    }
    return 0;
}

// FM always runs on the 12 kHz filter (code 5); the other modes show the chosen filter.
int BandwidthBits(Bandwidth bw, Mode mode) {
    if (mode == Mode::FM) return 5;
    switch (bw) {
        case Bandwidth::Bw6_0:
            return 4;
        case Bandwidth::Bw4_0:
            return 3;
        case Bandwidth::Bw2_3:
            return 2;
        case Bandwidth::Bw1_8:
            return 1;
        case Bandwidth::Bw0_5:
            return 0;
    }
    return 0;
}

// Text longer than the width keeps its last width characters.
QByteArray RightAligned(const QByteArray& text, int width) {
    return text.size() >= width ? text.right(width) : QByteArray(width - text.size(), ' ') + text;
}

// Cuts the name to 7 characters, or pads it with blanks to 7.
QByteArray NameField(const QByteArray& name) {
    QByteArray field = name.left(7);
    return field + QByteArray(7 - field.size(), ' ');
}

}  // namespace

QByteArray StatusCharacters(const StatusInput& in) {
    const TuningSettings& s = in.settings;
    const int mode = ModeValue(s.mode);
    // A model without the display unit switch always reports MHz.
    const bool mhzField = !Traits(in.model).hasDisplayUnit || in.unitMhz;
    QByteArray chars;
    chars += StatusChar(BlankerBits(s.blanker) << 2 | AgcBits(s.agc));
    chars += StatusChar(RfBits(s.rf) << 2 | (s.notch ? 0b10 : 0));
    chars += StatusChar(AntennaBits(s.antenna) << 2 | (mode & 0b11));
    chars += StatusChar((mode & 0b1000) | BandwidthBits(s.bandwidth, s.mode));
    chars += StatusChar((mhzField ? 1 : 0) | (in.scanning ? 2 : 0) | (s.sync ? 4 : 0) |
                        (in.vfoA ? 8 : 0));
    return chars;
}

QByteArray FrequencyField(qint64 hz, bool mhz) {
    const QByteArray text = mhz ? QByteArray::number(static_cast<double>(hz) / 1e6, 'f', 5)
                                : QByteArray::number(static_cast<double>(hz) / 1e3, 'f', 2);
    return RightAligned(text, 9);
}

QByteArray BuildStatusRecord(const StatusInput& in) {
    const ReceiverTraits& traits = Traits(in.model);
    const bool r8 = in.model == ReceiverModel::R8;
    const bool mhz = !traits.hasDisplayUnit || in.unitMhz;
    QByteArray rec;
    rec += in.channelMode ? '*' : ' ';
    // The last argument truncates a number with more digits than the field holds.
    rec += QByteArray::number(in.channel).rightJustified(traits.channelDigits, '0', true);
    rec += ' ';
    rec += StatusCharacters(in);
    rec += ' ';
    // 14250000 Hz in MHz gives "14.25000", which is right-aligned to " 14.25000".
    rec += in.powered ? FrequencyField(in.settings.frequencyHz, mhz) : QByteArray(9, ' ');
    if (r8) {
        rec += " MHz";
    } else {
        rec += in.selfSent ? '*' : ' ';
        rec += mhz ? "MHz " : "kHz ";
        rec += NameField(in.name);
        rec += ' ';
        // Clamped to 0..255 so that it always fits two hex digits. For example, 200 gives "C8".
        const int level = in.powered ? qBound(0, in.signal, 255) : 0;
        rec += QByteArray::number(level, 16).toUpper().rightJustified(2, '0');
    }
    rec += "\r\n";
    return rec;
}

}  // namespace orvane::sim
