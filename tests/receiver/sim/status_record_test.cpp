/*
 * Checks that the simulator's status-record builder writes each receiver model's exact byte
 * layout, and that the test reader decodes every field back to what was put in. Each test fills a
 * StatusInput through Input(), builds a record with BuildStatusRecord, then compares bytes at
 * fixed offsets or reads the record back with ReadRecord. The last test covers the transcript
 * helpers, which show line ends and other control bytes as bracketed text.
 */
#include "receiver/sim/status_record.h"
#include "receiver/sim/record_reader.h"
#include "receiver/sim/transcript.h"

#include <gtest/gtest.h>

namespace orvane::sim {
namespace {

using test::ReadRecord;

// Only the model is set, so each test starts from the struct's defaults and changes just the
// fields it checks.
StatusInput Input(ReceiverModel model) {
    StatusInput in;
    in.model = model;
    return in;
}

TEST(StatusRecord, LayoutOfBothModelsByteForByte) {
    StatusInput r8 = Input(ReceiverModel::R8);
    r8.channelMode = true;
    r8.channel = 7;
    r8.settings.frequencyHz = 15345000;
    // The R8 record is 25 bytes: '*' for channel mode, a two-digit channel, the five status
    // characters and the frequency in MHz, right-justified in nine characters.
    EXPECT_EQ(BuildStatusRecord(r8), QByteArray("*07 302<9  15.34500 MHz\r\n"));

    StatusInput r8a = Input(ReceiverModel::R8A);
    r8a.channel = 12;
    r8a.settings.frequencyHz = 9580000;
    r8a.signal = 0xA5;
    // Without the unit bit the R8A shows kHz with two decimals; the signal 0xA5 is written as the
    // two hex digits just before CRLF, and an empty name leaves its seven characters blank.
    EXPECT_EQ(BuildStatusRecord(r8a), QByteArray(" 012 302<8   9580.00 kHz         A5\r\n"));

    r8a.channelMode = true;
    r8a.unitMhz = true;
    r8a.selfSent = true;
    r8a.name = "BBC";
    // The same station with the unit bit set switches the field to MHz with five decimals, and the
    // name fills the name field padded with blanks.
    EXPECT_EQ(BuildStatusRecord(r8a), QByteArray("*012 302<9   9.58000*MHz BBC     A5\r\n"));
}

TEST(StatusRecord, StatusCharactersReadBackAsTheSettings) {
    // Every value of every field, set one field at a time, reads back through the bit table.
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        // Six modes times five bandwidths per model; the other fields are derived from m and bw
        // with different moduli, e.g. m=4, bw=2 gives AGC 1, antenna 2, RF 0, blanker 2, so every
        // value of each field is hit somewhere in the loop.
        for (int m = 0; m < 6; ++m) {
            for (int bw = 0; bw < 5; ++bw) {
                StatusInput in = Input(model);
                in.settings.mode = static_cast<Mode>(m);
                in.settings.bandwidth = static_cast<Bandwidth>(bw);
                in.settings.agc = static_cast<Agc>(m % 3);
                in.settings.antenna = static_cast<Antenna>(bw % 3);
                in.settings.rf = static_cast<RfGain>((m + bw) % 3);
                in.settings.blanker = static_cast<Blanker>((m + 1) % 3);
                in.settings.notch = bw % 2;
                in.settings.sync = m % 2;
                in.scanning = bw % 2;
                in.vfoA = (m + bw) % 2;
                const QByteArray rec = BuildStatusRecord(in);
                // The length is asserted first, so ReadRecord is only checked on records of the
                // model's full length.
                ASSERT_EQ(rec.size(), Traits(model).statusLength);
                const auto f = ReadRecord(rec);
                // The built record is printed with any failure, which names the failing
                // combination.
                SCOPED_TRACE(rec.constData());
                EXPECT_EQ(f.mode, in.settings.mode);
                if (in.settings.mode == Mode::FM) {
                    EXPECT_FALSE(f.bandwidth.has_value());  // the 12 kHz FM filter
                } else {
                    EXPECT_EQ(f.bandwidth, in.settings.bandwidth);
                }
                EXPECT_EQ(f.agc, in.settings.agc);
                EXPECT_EQ(f.antenna, in.settings.antenna);
                EXPECT_EQ(f.rf, in.settings.rf);
                EXPECT_EQ(f.blanker, in.settings.blanker);
                EXPECT_EQ(f.notch, in.settings.notch);
                EXPECT_EQ(f.sync, in.settings.sync);
                EXPECT_EQ(f.scanning, in.scanning);
                EXPECT_EQ(f.vfoA, in.vfoA);
            }
        }
    }
}

// Each case gives the requested unit, the frequency in Hz, the nine characters expected in the
// frequency field and the unit bit ReadRecord should find.
TEST(StatusRecord, FrequencyFieldAndUnitBit) {
    struct Case {
        ReceiverModel model;
        bool mhz;
        qint64 hz;
        QByteArray field;
        bool unitBit;
    };
    const Case cases[] = {
        {ReceiverModel::R8, false, 15345000, " 15.34500", true},  // the R8 always reports MHz
        {ReceiverModel::R8, false, 145000000, "145.00000", true},
        {ReceiverModel::R8A, false, 100000, "   100.00", false},
        {ReceiverModel::R8A, false, 29999990, " 29999.99", false},
        {ReceiverModel::R8A, false, 174000000, "174000.00", false},
        {ReceiverModel::R8A, true, 174000000, "174.00000", true},
        {ReceiverModel::R8A, true, 5975000, "  5.97500", true},
    };
    for (const Case& c : cases) {
        StatusInput in = Input(c.model);
        in.unitMhz = c.mhz;
        in.settings.frequencyHz = c.hz;
        const QByteArray rec = BuildStatusRecord(in);
        // The field starts one byte later on the R8A because its channel number has three digits,
        // not two.
        const int start = c.model == ReceiverModel::R8 ? 10 : 11;
        // Example: R8A in kHz at 29999990 Hz gives 29999.99 kHz, right-justified to " 29999.99";
        // the R8 rows ask for kHz but still get a MHz field and a set unit bit.
        EXPECT_EQ(rec.mid(start, 9), c.field) << c.hz;
        EXPECT_EQ(ReadRecord(rec).unitMhz, c.unitBit) << c.hz;
    }
}

// With the power off, the record keeps the model's full length and CRLF end but carries no
// readable frequency.
TEST(StatusRecord, SwitchedOffShowsNoFrequencyAndNoSignal) {
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        StatusInput in = Input(model);
        in.powered = false;
        in.signal = 200;
        const QByteArray rec = BuildStatusRecord(in);
        ASSERT_EQ(rec.size(), Traits(model).statusLength);
        EXPECT_FALSE(ReadRecord(rec).frequency.has_value());
        EXPECT_TRUE(rec.endsWith("\r\n"));
        if (model == ReceiverModel::R8A) {
            // Only the R8A record has an S-meter field, so only it is checked for a zero reading.
            EXPECT_EQ(ReadRecord(rec).smeter, 0);
        }
    }
}

TEST(StatusRecord, SMeterHexDigits) {
    // Levels above 255 are clamped: 300 is written as "FF"; 9 and 10 check the leading zero and
    // the first letter digit.
    for (int level : {0, 9, 10, 150, 255, 300}) {
        StatusInput in = Input(ReceiverModel::R8A);
        in.signal = level;
        const QByteArray rec = BuildStatusRecord(in);
        EXPECT_EQ(ReadRecord(rec).smeter, qMin(level, 255));
        // Bytes 33 and 34 of the 37-byte R8A record hold the meter: 5 channel bytes, 5 status, 1
        // blank, 9 frequency, 1 mark, 4 unit, 7 name and 1 blank come before it.
        EXPECT_EQ(rec.mid(33, 2),
                  QByteArray::number(qMin(level, 255), 16).toUpper().rightJustified(2, '0'));
    }
}

TEST(Transcript, ShowsLineEndsAndControlBytes) {
    // CR and LF are shown by name, other bytes such as 0x01 and 0xFF as two upper-case hex digits
    // in angle brackets.
    EXPECT_EQ(VisibleBytes(QByteArray("RA\r\n\x01\xFF", 6)), "RA<CR><LF><01><FF>");
    const TranscriptEntry e{TranscriptEntry::Kind::Reply, "\r\n", 1250};
    // The time 1250 prints as 1.250, right-aligned in a ten-character column, followed by the
    // direction and kind.
    EXPECT_EQ(TranscriptLine(e), "     1.250 TX reply   <CR><LF>");
}

}  // namespace
}  // namespace orvane::sim
