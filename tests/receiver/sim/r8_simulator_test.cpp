/*
 * Drives R8Simulator through receive, advance and its knob setters, and checks what it sends back.
 * Status records are decoded with ReadRecord, so the checks follow the record layout. The Receiver
 * fixture runs each test for both models, and its cmd and store helpers shape each command as that
 * model expects. R8AReceiver covers what only the R8A has. Time moves only through advance, which
 * returns what the receiver sends unasked, such as scan records, so every timing check is exact.
 */
#include "receiver/sim/r8_simulator.h"
#include "receiver/sim/record_reader.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace sim;
using test::ReadRecord;

// The reply to a command the model does not accept; tests compare whole replies or their start
// against it.
const QByteArray Error = R8Simulator::ErrorReply;

// A receiver of one model with a helper that asks for the status record.
class Receiver : public ::testing::TestWithParam<ReceiverModel> {
protected:
    Receiver() : rx(GetParam()) {}
    bool r8() const { return GetParam() == ReceiverModel::R8; }
    // The command as this model takes it: R8 frequency, channel and store digits without CR.
    QByteArray cmd(const QByteArray& text) const {
        // On the R8, F plus seven digits and C plus three end by their length, so they are sent
        // without CR. U and D never take a CR on either model.
        const bool fixed = (text.startsWith('F') && text.size() == 8) ||
                           (text.startsWith('C') && text.size() == 4);
        if (text == "U" || text == "D") return text;
        return r8() && fixed ? text : text + '\r';
    }
    // Store digits after PR: on the R8, two without CR (5 gives "05"); on the R8A, three with CR
    // (5 gives "005" CR).
    QByteArray store(int channel) const {
        return r8() ? QByteArray::number(channel).rightJustified(2, '0')
                    : QByteArray::number(channel).rightJustified(3, '0') + '\r';
    }
    // Checking the length per model first means a wrong length fails here, not as odd field
    // values.
    test::RecordFields status() {
        const QByteArray rec = rx.receive("RA\r");
        EXPECT_EQ(rec.size(), Traits(GetParam()).statusLength);
        return ReadRecord(rec);
    }
    // The record's frequency is in MHz when unitMhz is set, so this scales to kHz; one expected
    // value then serves both models.
    double khz(const test::RecordFields& f) const {
        return f.unitMhz ? *f.frequency * 1000.0 : *f.frequency;
    }

    R8Simulator rx;
};

// The name function gives the two instances readable names in test output.
INSTANTIATE_TEST_SUITE_P(Models, Receiver, ::testing::Values(ReceiverModel::R8, ReceiverModel::R8A),
                         [](const auto& info) {
                             return info.param == ReceiverModel::R8 ? "R8" : "R8A";
                         });

// The R8A alone, for what only it has: memory tune, channel names, the display unit, S-meter.
class R8AReceiver : public ::testing::Test {
protected:
    // No length check here: this fixture only ever holds an R8A.
    test::RecordFields status() { return ReadRecord(rx.receive("RA\r")); }
    static double khz(const test::RecordFields& f) {
        return f.unitMhz ? *f.frequency * 1000.0 : *f.frequency;
    }

    R8Simulator rx{ReceiverModel::R8A};
};

TEST_P(Receiver, EveryCommandGetsItsReplyLength) {
    // Reply lengths R8 / R8A; -1: the model does not know the command (error reply).
    const struct {
        QByteArray text;
        int r8, r8a;
    } table[] = {
        {"RA", 25, 37}, {"RS", 1, 0},  {"PO", 1, 2},        {"PF", 1, 2},        {"F0958000", 2, 2},
        {"U", 0, 0},    {"D", 0, 0},   {"C012", 2, 2},      {"C", 2, 2},         {"F", 2, 2},
        {"TO", 1, 2},   {"TF", 1, 2},  {"BF", 1, 2},        {"BN", 1, 2},        {"BW", 1, 2},
        {"NO", 1, 2},   {"NF", 1, 2},  {"VA", 1, 2},        {"VB", 1, 2},        {"AEB", 1, 2},
        {"A1", 1, 2},   {"A2", 1, 2},  {"AC", 1, 2},        {"G-", 1, 2},        {"G0", 1, 2},
        {"G+", 1, 2},   {"AO", 1, 2},  {"AS", 1, 2},        {"AF", 1, 2},        {"W6", 1, 2},
        {"W4", 1, 2},   {"W2", 1, 2},  {"W1", 1, 2},        {"W0", 1, 2},        {"M6", 1, 2},
        {"M5", 1, 2},   {"M4", 1, 2},  {"M3", 1, 2},        {"M2", 1, 2},        {"M1", 1, 2},
        {"SO", 1, 2},   {"SF", 1, 2},  {"SK", -1, 2},       {"SM", -1, 2},       {"CTO", -1, 2},
        {"CTF", -1, 2}, {"NI", -1, 2}, {"NA", -1, 2},       {"FR", -1, 2},       {"TI", -1, 2},
        {"TL", -1, 2},  {"TU", -1, 2}, {"TL235959", -1, 2}, {"TU000000", -1, 2}, {"LB", -1, 2},
        {"ST", 2, 2},   {"PR", 0, 0},  {"NCBBC_WS", -1, 2}, {"EAY", -1, 2},      {"EC439", -1, 2},
    };
    // Each row uses a fresh simulator, so one command's state cannot change the next row's reply.
    // A 1-byte reply must be a lone LF; any longer one must end in CR LF.
    for (const auto& row : table) {
        R8Simulator fresh(GetParam());
        const int count = r8() ? row.r8 : row.r8a;
        const QByteArray reply = fresh.receive(cmd(row.text));
        SCOPED_TRACE(row.text.constData());
        if (count < 0) {
            EXPECT_EQ(reply, Error);
            continue;
        }
        ASSERT_EQ(reply.size(), count);
        if (count == 1) {
            EXPECT_EQ(reply, "\n");
        } else if (count >= 2) {
            EXPECT_TRUE(reply.endsWith("\r\n"));
        }
    }
}

// PR itself gets an empty reply; the store digits that follow get CR LF.
TEST_P(Receiver, ChannelDigitsAfterStoreAreAnsweredWithTwoCharacters) {
    EXPECT_EQ(rx.receive(cmd("PR")), "");
    EXPECT_EQ(rx.receive(store(5)), "\r\n");
}

// Each row sets one control on a fresh simulator and reads the record back, so a check sees only
// that command. For M5 the bandwidth is empty, because ReadRecord has no case for the FM filter
// code.
TEST_P(Receiver, ControlCommandsChangeTheReportedSettings) {
    const struct {
        QByteArray text;
        std::function<bool(const test::RecordFields&)> check;
    } table[] = {
        {"M5", [](auto& f) { return f.mode == Mode::FM && !f.bandwidth; }},
        {"M1", [](auto& f) { return f.mode == Mode::USB; }},
        {"M4", [](auto& f) { return f.mode == Mode::CW; }},
        {"W1", [](auto& f) { return f.bandwidth == Bandwidth::Bw1_8; }},
        {"W0", [](auto& f) { return f.bandwidth == Bandwidth::Bw0_5; }},
        {"AF", [](auto& f) { return f.agc == Agc::Fast; }},
        {"AO", [](auto& f) { return f.agc == Agc::Off; }},
        {"G+", [](auto& f) { return f.rf == RfGain::Preamp; }},
        {"G-", [](auto& f) { return f.rf == RfGain::Attenuator; }},
        {"A2", [](auto& f) { return f.antenna == Antenna::Ant2; }},
        {"AC", [](auto& f) { return f.antenna == Antenna::AntC; }},
        {"BN", [](auto& f) { return f.blanker == Blanker::Narrow; }},
        {"BW", [](auto& f) { return f.blanker == Blanker::Wide; }},
        {"NO", [](auto& f) { return f.notch; }},
        {"SO", [](auto& f) { return f.sync; }},
        {"VB", [](auto& f) { return !f.vfoA; }},
    };
    for (const auto& row : table) {
        R8Simulator fresh(GetParam());
        // Appending CR works on both models, since none of these commands end by length.
        fresh.receive(row.text + '\r');
        const auto f = ReadRecord(fresh.receive("RA\r"));
        EXPECT_TRUE(row.check(f)) << row.text.constData();
    }
    // Tape state is not in the record, so it is read through tapeOn.
    rx.receive("TO\r");
    EXPECT_TRUE(rx.tapeOn());
    rx.receive("TF\r");
    EXPECT_FALSE(rx.tapeOn());
}

TEST_P(Receiver, FrequencyCommandsInTenAndHundredHertzUnits) {
    const struct {
        QByteArray antenna;
        QByteArray digits;
        double expectKhz;
    } table[] = {
        {"A1", "F0597500", 5975.0},  {"A1", "F3000000", 30000.0},  {"A1", "F0010000", 100.0},
        {"A2", "F1450000", 14500.0}, {"AC", "F1450000", 145000.0}, {"AC", "F0350000", 35000.0},
        {"AC", "F0958000", 9580.0},  // antenna C on HF: no VHF reading fits, so 10 Hz units
        {"A1", "F0000999", 5975.0},  // below coverage: answered, not tuned
        {"A1", "F3100000", 5975.0},  // 31000 kHz: in the gap, not tuned
    };
    // A1 and A2 read the digits in 10 Hz units: F0597500 is 5975.00 kHz. Antenna C reads them in
    // 100 Hz units when that gives a VHF frequency: F1450000 is 145000 kHz.
    for (const auto& row : table) {
        R8Simulator fresh(GetParam());
        fresh.receive(row.antenna + '\r');
        // Tuning first to 5975 kHz gives refused rows a known frequency to expect. The R8 takes
        // this command without CR.
        fresh.receive("F0597500" + QByteArray(r8() ? "" : "\r"));
        EXPECT_EQ(fresh.receive(cmd(row.digits)), "\r\n");
        EXPECT_DOUBLE_EQ(static_cast<double>(fresh.frequencyHz()) / 1000.0, row.expectKhz)
            << row.antenna.constData() << " " << row.digits.constData();
    }
    // F1534500 in 10 Hz units is 15345 kHz; khz undoes the MHz reading the R8 reports.
    rx.receive(cmd("F1534500"));
    const auto f = status();
    EXPECT_DOUBLE_EQ(khz(f), 15345.0);
    EXPECT_EQ(f.unitMhz, r8());  // the R8 reports MHz, the R8A kHz until told "SM"
}

TEST_P(Receiver, TwoVfosKeepTheirOwnSettings) {
    rx.receive("VA\r");
    rx.receive(cmd("F0597500"));
    rx.receive("M6\r");
    rx.receive("VB\r");
    rx.receive(cmd("F0958000"));
    rx.receive("M2\r");
    rx.receive("W2\r");
    auto f = status();
    EXPECT_FALSE(f.vfoA);
    EXPECT_DOUBLE_EQ(khz(f), 9580.0);
    EXPECT_EQ(f.mode, Mode::LSB);
    rx.receive("VA\r");
    f = status();
    EXPECT_TRUE(f.vfoA);
    EXPECT_DOUBLE_EQ(khz(f), 5975.0);
    EXPECT_EQ(f.mode, Mode::AM);
    EXPECT_EQ(f.bandwidth, Bandwidth::Bw6_0);
    rx.receive("AEB\r");
    EXPECT_EQ(rx.vfo(Vfo::B), rx.vfo(Vfo::A));
}

// Channel 42 is stored with 7300 kHz, LSB and the 1.8 filter, then the VFO moves on. Recalling 42
// brings those back, and F returns to the VFO as last tuned, not as stored.
TEST_P(Receiver, StoredChannelComesBackWithItsSettings) {
    rx.receive(cmd("F0730000"));
    rx.receive("M2\r");
    rx.receive("W1\r");
    rx.receive(cmd("PR"));
    EXPECT_EQ(rx.receive(store(42)), "\r\n");
    rx.receive(cmd("F0958000"));
    rx.receive("M6\r");

    EXPECT_EQ(rx.receive(cmd("C042")), "\r\n");
    auto f = status();
    EXPECT_TRUE(f.channelMode);
    EXPECT_EQ(f.channel, 42);
    EXPECT_DOUBLE_EQ(khz(f), 7300.0);
    EXPECT_EQ(f.mode, Mode::LSB);
    EXPECT_EQ(f.bandwidth, Bandwidth::Bw1_8);

    rx.receive("F\r");  // frequency mode: the VFO as it was
    f = status();
    EXPECT_FALSE(f.channelMode);
    EXPECT_DOUBLE_EQ(khz(f), 9580.0);
    EXPECT_EQ(f.mode, Mode::AM);
    rx.receive("C\r");  // back to the channel
    EXPECT_EQ(status().channel, 42);
    EXPECT_TRUE(rx.channelMode());
}

// From channel 0, D wraps to the last channel. The two U steps sent in one write then pass 0 and
// reach 1.
TEST_P(Receiver, UpAndDownStepThroughEveryChannelAndWrap) {
    rx.receive(cmd("C000"));
    EXPECT_EQ(rx.receive("D"), "");
    EXPECT_EQ(status().channel, rx.channelCount() - 1);
    rx.receive("UU");
    EXPECT_EQ(status().channel, 1);
    rx.receive("F\r");
    rx.receive("U");  // in frequency mode "U" changes nothing
    EXPECT_FALSE(rx.channelMode());
    EXPECT_EQ(rx.channel(), 1);
}

TEST_P(Receiver, OutOfRangeChannelsAreAnsweredAndIgnored) {
    rx.receive(cmd("C003"));
    // C100 on the R8 and C440 on the R8A lie past each model's channels. They get CR LF, but the
    // channel stays 3.
    EXPECT_EQ(rx.receive(cmd(r8() ? "C100" : "C440")), "\r\n");
    EXPECT_EQ(rx.channel(), 3);
    // The R8A also answers an out-of-range store and clear with CR LF, not the error reply.
    if (!r8()) {
        rx.receive("PR\r");
        EXPECT_EQ(rx.receive("440\r"), "\r\n");
        EXPECT_EQ(rx.receive("EC999\r"), "\r\n");
    }
}

// With CTO, an F command retunes inside channel mode and leaves channel 5's stored frequency
// alone. After CTF the same command leaves channel mode.
TEST_F(R8AReceiver, MemoryTuneRetunesTheChannelWithoutLeavingIt) {
    rx.receive("C005\r");
    const qint64 stored = rx.memory(5).settings.frequencyHz;
    rx.receive("CTO\r");
    rx.receive("F0600000\r");
    EXPECT_TRUE(rx.channelMode());
    EXPECT_EQ(rx.frequencyHz(), 6000000);
    EXPECT_EQ(rx.memory(5).settings.frequencyHz, stored);
    rx.receive("CTF\r");
    rx.receive("F0610000\r");  // without memory tune a frequency leaves channel mode
    EXPECT_FALSE(rx.channelMode());
    EXPECT_EQ(rx.frequencyHz(), 6100000);
}

// Stores 9580 kHz as channel 12 with SM set, so the record shows 9.58 MHz. NC names the current
// channel; "BBC_WS" shows with a space for the underscore, padded to seven characters. An
// eight-character name gets the error reply and the old name stays.
TEST_F(R8AReceiver, ChannelNamesUnitsAndClearing) {
    rx.receive("F0958000\r");
    rx.receive("SM\r");
    rx.receive("PR\r");
    rx.receive("012\r");
    rx.receive("C012\r");
    EXPECT_EQ(rx.receive("NCBBC_WS\r"), "\r\n");
    auto f = status();
    EXPECT_EQ(f.name, "BBC WS ");
    EXPECT_TRUE(f.unitMhz);
    EXPECT_EQ(*f.frequency, 9.58);
    EXPECT_EQ(rx.receive("NCTOOLONGX\r"), Error);
    EXPECT_EQ(status().name, "BBC WS ");

    rx.receive("SK\r");
    f = status();
    EXPECT_FALSE(f.unitMhz);
    EXPECT_EQ(*f.frequency, 9580.0);

    // EC012 clears channel 12 and its name, so the record no longer shows 9580 kHz.
    rx.receive("EC012\r");
    f = status();
    EXPECT_EQ(f.name, "       ");
    EXPECT_FALSE(rx.memory(12).stored);
    EXPECT_NE(khz(f), 9580.0);

    // EAY also clears channel 1, which was stored directly through storeChannel.
    rx.storeChannel(1, TuningSettings{}, false, "ONE");
    rx.receive("EAY\r");
    EXPECT_FALSE(rx.memory(1).stored);
    EXPECT_EQ(rx.memory(1).name, "       ");
}

// PR with 003 writes over channel 3, so the name OLD set through storeChannel is blanked.
TEST_F(R8AReceiver, StoringNewContentsDropsTheOldName) {
    rx.storeChannel(3, TuningSettings{}, false, "OLD");
    rx.receive("PR\r");
    rx.receive("003\r");
    EXPECT_EQ(rx.memory(3).name, "       ");
    // The stored channel is the current one: channel mode and "NC" address it.
    EXPECT_EQ(rx.channel(), 3);
    EXPECT_FALSE(rx.channelMode());
    rx.receive("C\r");
    rx.receive("NCNEW\r");
    EXPECT_EQ(rx.memory(3).name, "NEW    ");
}

// After an error the receiver keeps going. A 100-byte line gets one error reply, and when ZZ
// fails, the RA in the same write still gets its full record after the error.
TEST_P(Receiver, BadInputGetsAnErrorReplyAndLosesNothingAfterIt) {
    EXPECT_EQ(rx.receive("XYZ\r"), Error);
    EXPECT_EQ(rx.receive(QByteArray(100, 'Q') + '\r'), Error);
    EXPECT_EQ(rx.receive(" \r"), "");  // the recovery line: nothing to answer
    const QByteArray both = rx.receive("ZZ\rRA\r");
    EXPECT_TRUE(both.startsWith(Error));
    EXPECT_EQ(both.size(), Error.size() + Traits(GetParam()).statusLength);
    EXPECT_EQ(rx.receive("C1X2\r"), Error);  // a channel select with a non-digit
}

// Nothing comes back until the final byte. The R8 frequency command has no CR, so its eighth byte
// completes it.
TEST_P(Receiver, CommandsSplitAcrossWritesAreAnsweredOnTheirLastByte) {
    EXPECT_EQ(rx.receive("R"), "");
    EXPECT_EQ(rx.receive("A"), "");
    EXPECT_EQ(rx.receive("\r").size(), Traits(GetParam()).statusLength);
    const QByteArray tune = cmd("F0733500");
    QByteArray reply;
    // Each byte is a write of its own; the reply is gathered across all the calls.
    for (char c : tune) reply += rx.receive(QByteArray(1, c));
    EXPECT_EQ(reply, "\r\n");
    EXPECT_EQ(rx.frequencyHz(), 7335000);
}

// While off, the record has no readable frequency. Other commands, even unknown ones, get an empty
// reply. PO brings back AM at 5975 kHz.
TEST_P(Receiver, SwitchedOffAnswersOnlyStatusAndPower) {
    EXPECT_EQ(rx.receive("PF\r").size(), r8() ? 1 : 2);
    auto f = status();
    EXPECT_FALSE(f.frequency.has_value());
    EXPECT_EQ(rx.receive("M5\r"), "");
    EXPECT_EQ(rx.receive(cmd("F0958000")), "");
    EXPECT_EQ(rx.receive("XYZ\r"), "");
    EXPECT_EQ(rx.receive("PO\r").size(), r8() ? 1 : 2);
    f = status();
    ASSERT_TRUE(f.frequency.has_value());
    EXPECT_EQ(f.mode, Mode::AM);
    EXPECT_DOUBLE_EQ(khz(f), 5975.0);
}

// DSR and CTS start raised and DCD lowered. DCD follows setCarrier only while powered, and with
// DSR down an RA gets an empty reply.
TEST_P(Receiver, ModemLinesFollowTheKnobs) {
    EXPECT_TRUE(rx.lines().dsr);
    EXPECT_TRUE(rx.lines().cts);
    EXPECT_FALSE(rx.lines().dcd);
    rx.setCarrier(true);
    EXPECT_TRUE(rx.lines().dcd);
    rx.setPower(false);
    EXPECT_FALSE(rx.lines().dcd);  // no carrier detect on a receiver that is off
    rx.setPower(true);
    rx.setCts(false);
    EXPECT_FALSE(rx.lines().cts);
    rx.setDsr(false);
    EXPECT_FALSE(rx.lines().dsr);
    EXPECT_EQ(rx.receive("RA\r"), "");  // unplugged: nothing heard, nothing sent
    rx.setDsr(true);
    EXPECT_EQ(rx.receive("RA\r").size(), Traits(GetParam()).statusLength);
}

TEST_F(R8AReceiver, SMeterFollowsTheSignalKnob) {
    // The record carries the meter as two hex digits, so 0x7C reads back as set.
    rx.setSignal(0x7C);
    EXPECT_EQ(status().smeter, 0x7C);
}

// A band of carriers: the meter shows the one tuned, weaker a few kHz off it, and the
// strongest where two overlap; the signal knob still counts on whatever is tuned.
TEST_F(R8AReceiver, BandCarriersFallOffAwayFromTheirFrequencies) {
    rx.setBandSignal(5975000, 180);
    rx.setBandSignal(5985000, 120);
    const struct {
        qint64 hz;
        int meter;
    } cases[] = {
        {5975000, 180},                // on the carrier
        {5975900, 180},                // within the filter's middle
        {5978000, 120},                // 2 kHz beyond full: 60 weaker
        {5980000, 60},                 // halfway between: the stronger carrier's edge
        {5985000, 120}, {5995000, 0},  // far from both
        {5900000, 0},
    };
    // Worked case: at 5980000 the 180 carrier is 5 kHz off, 4 kHz beyond full, and reads 180 - 120
    // = 60. The 120 carrier reads 0 there, so the meter shows 60.
    for (const auto& c : cases) {
        ASSERT_TRUE(rx.dialFrequency(c.hz));
        EXPECT_EQ(status().smeter, c.meter) << c.hz;
    }
    rx.setSignal(200);  // the knob is a signal on whatever is tuned
    EXPECT_EQ(status().smeter, 200);
}

// Levels scripted over time: a carrier that comes up and later fades.
TEST_F(R8AReceiver, BandCarrierLevelsChangeAtTheirTimes) {
    rx.setBandSignal(6000000, 40);
    rx.setBandSignal(6000000, 200, 1000);
    rx.setBandSignal(6000000, 0, 3000);
    ASSERT_TRUE(rx.dialFrequency(6000000));
    EXPECT_EQ(status().smeter, 40);
    // A level given with a time takes effect when the simulator's clock reaches that time: 999 ms
    // keeps 40, and one more ms brings 200.
    rx.advance(999);
    EXPECT_EQ(status().smeter, 40);
    rx.advance(1);
    EXPECT_EQ(status().smeter, 200);
    rx.advance(2000);
    EXPECT_EQ(status().smeter, 0);
}

// The R8 has no meter in its record: a strong band carrier shows on the carrier line.
TEST_P(Receiver, StrongBandCarrierRaisesTheCarrierLine) {
    // BandCarrierLevel is enough to raise DCD. 3 kHz off, the carrier reads 60 lower and falls
    // below it. Powered off, DCD stays low even on the carrier.
    rx.setBandSignal(9580000, R8Simulator::BandCarrierLevel);
    ASSERT_TRUE(rx.dialFrequency(9580000));
    EXPECT_TRUE(rx.lines().dcd);
    ASSERT_TRUE(rx.dialFrequency(9583000));  // 60 weaker: below the carrier level
    EXPECT_FALSE(rx.lines().dcd);
    rx.setPower(false);
    ASSERT_TRUE(rx.dialFrequency(9580000));
    EXPECT_FALSE(rx.lines().dcd);
}

TEST_P(Receiver, OwnScanSendsMarkedRecordsAtASteadyPace) {
    rx.storeChannel(3, TuningSettings{});
    rx.storeChannel(7, TuningSettings{});
    // Only channels 3 and 7 are stored, so the scan alternates between them, one record per
    // DefaultScanPaceMs. msUntilOwnOutput reports the wait until the next record.
    rx.setScanning(true);
    EXPECT_EQ(rx.msUntilOwnOutput(), R8Simulator::DefaultScanPaceMs);
    EXPECT_EQ(rx.advance(R8Simulator::DefaultScanPaceMs - 1), "");
    QByteArray out = rx.advance(1);
    ASSERT_EQ(out.size(), Traits(GetParam()).statusLength);
    auto f = ReadRecord(out);
    EXPECT_TRUE(f.scanning);
    EXPECT_TRUE(f.channelMode);
    EXPECT_EQ(f.channel, 3);
    EXPECT_EQ(f.ownMark, !r8());  // the R8A marks what it sends by itself
    EXPECT_EQ(ReadRecord(rx.receive("RA\r")).ownMark, false);  // not what it is asked for

    out = rx.advance(3 * R8Simulator::DefaultScanPaceMs);  // 7, 3, 7
    ASSERT_EQ(out.size(), 3 * Traits(GetParam()).statusLength);
    EXPECT_EQ(ReadRecord(out.right(Traits(GetParam()).statusLength)).channel, 7);

    rx.receive("D");  // reverses the scan
    EXPECT_TRUE(rx.isScanning());
    // After D, the next step from 7 goes back to 3.
    EXPECT_EQ(ReadRecord(rx.advance(R8Simulator::DefaultScanPaceMs)).channel, 3);

    rx.setCarrier(true);  // a signal holds the scan
    EXPECT_EQ(ReadRecord(rx.advance(R8Simulator::DefaultScanPaceMs)).channel, 3);
    rx.setCarrier(false);

    rx.setDsr(false);  // unplugged: the scan goes on, its records go nowhere
    EXPECT_EQ(rx.msUntilOwnOutput(), -1);
    EXPECT_EQ(rx.advance(2 * R8Simulator::DefaultScanPaceMs), "");
    rx.setDsr(true);
    EXPECT_EQ(rx.advance(R8Simulator::DefaultScanPaceMs).size(), Traits(GetParam()).statusLength);

    rx.setScanning(false);  // one last record tells the listener that the scan ended
    EXPECT_EQ(rx.msUntilOwnOutput(), 0);
    f = ReadRecord(rx.advance(0));
    EXPECT_FALSE(f.scanning);
    EXPECT_EQ(f.ownMark, !r8());
    // After the closing record nothing more comes, and msUntilOwnOutput is back to -1.
    EXPECT_EQ(rx.advance(10 * R8Simulator::DefaultScanPaceMs), "");
    EXPECT_EQ(rx.msUntilOwnOutput(), -1);
}

TEST_P(Receiver, ScanWithoutStoredChannelsVisitsEveryChannel) {
    // With nothing stored the scan steps over every channel, so from 10 the next is 11.
    rx.receive(cmd("C010"));
    rx.setScanning(true);
    EXPECT_EQ(ReadRecord(rx.advance(R8Simulator::DefaultScanPaceMs)).channel, 11);
}

TEST_P(Receiver, ScanStopsWhenTheReceiverLeavesChannelModeOrIsSwitchedOff) {
    // Leaving channel mode with F ends the scan, and so does powering off.
    rx.setScanning(true);
    rx.receive("F\r");
    EXPECT_FALSE(rx.isScanning());
    rx.setScanning(true);
    rx.setPower(false);
    EXPECT_FALSE(rx.isScanning());
    rx.setScanning(true);  // a receiver that is off does not start scanning
    EXPECT_FALSE(rx.isScanning());
}

TEST_P(Receiver, TranscriptHoldsCommandsAndReplies) {
    QList<TranscriptEntry> log;
    rx.setTranscriptHook([&log](const TranscriptEntry& e) { log.append(e); });
    // The entries are the blank line, RA, its record, and U, which gets no reply entry. advance(5)
    // sends nothing. The RA sent with DSR down is logged as Ignored, stamped at 5 ms.
    rx.receive(" \rRA\rU");
    rx.advance(5);
    rx.setDsr(false);
    rx.receive("RA\r");
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0].kind, TranscriptEntry::Kind::Command);
    EXPECT_EQ(log[0].bytes, " \r");
    EXPECT_EQ(log[1].bytes, "RA\r");
    EXPECT_EQ(log[2].kind, TranscriptEntry::Kind::Reply);
    EXPECT_EQ(log[2].bytes.size(), Traits(GetParam()).statusLength);
    EXPECT_EQ(log[3].bytes, "U");
    EXPECT_EQ(log[4].kind, TranscriptEntry::Kind::Ignored);
    EXPECT_EQ(log[4].atMs, 5);
}

}  // namespace
}  // namespace orvane
