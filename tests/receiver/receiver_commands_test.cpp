/*
 * Checks how panel actions become receiver commands and how status records come back.
 * ControlCommand and Frequency are pure builders and are checked directly on a PanelState. Tuning,
 * clocks, display settings and ReadStatus run through LinkFixture, whose fake port records every
 * written byte and answers with the model's short reply. The checks compare those bytes and the
 * panel afterwards.
 */
#include "receiver/link_fixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::LinkFixture;

// before sets the panel state that decides which text a toggle builds, and after checks the change
// ControlCommand makes to the panel in place; nullptr means nothing to set or check.
TEST(ReceiverCommands, ControlTagsBuildTheirCommandsForBothModels) {
    struct Case {
        const char* name;
        int tag;
        std::function<void(PanelState&)> before;
        QByteArray text;
        std::function<bool(const PanelState&)> after;
    } cases[] = {
        {"tape on", Tag::Tape, [](PanelState& p) { p.TapeOn = false; }, "TO\r",
         [](const PanelState& p) { return p.TapeOn; }},
        {"tape off", Tag::Tape, [](PanelState& p) { p.TapeOn = true; }, "TF\r",
         [](const PanelState& p) { return !p.TapeOn; }},
        {"blanker wide", Tag::Blanker, [](PanelState& p) { p.Blanker = 2; }, "BW\r", nullptr},
        {"notch on", Tag::Notch, [](PanelState& p) { p.Notch = false; }, "NO\r",
         [](const PanelState& p) { return p.Notch; }},
        {"vfo B", Tag::Vfo, [](PanelState& p) { p.Vfo = VfoChoice::A; }, "VB\r",
         [](const PanelState& p) { return p.Vfo == VfoChoice::B; }},
        {"A=B", Tag::AeqB, nullptr, "AEB\r", nullptr},
        {"antenna C clears A=B", Tag::Antenna,
         [](PanelState& p) {
             p.AntIndex = 2;
             p.AeqB = true;
         },
         "AC\r", [](const PanelState& p) { return !p.AeqB; }},
        {"preamp", Tag::Rf, [](PanelState& p) { p.RfIndex = 2; }, "G+\r", nullptr},
        {"AGC slow", Tag::Agc, [](PanelState& p) { p.AgcIndex = 1; }, "AS\r", nullptr},
        {"bandwidth 0.5", Tag::Bandwidth, [](PanelState& p) { p.BwIndex = Passband::Khz0_5; },
         "W0\r", nullptr},
        {"bandwidth 12. sends nothing", Tag::Bandwidth,
         [](PanelState& p) { p.BwIndex = Passband::Fm12; }, "", nullptr},
        {"bandwidth blank sends nothing", Tag::Bandwidth,
         [](PanelState& p) { p.BwIndex = Passband::Blank; }, "", nullptr},
        {"mode USB", Tag::Mode, [](PanelState& p) { p.ModeIndex = ReceiverMode::USB; }, "M1\r",
         nullptr},
        {"mode AM", Tag::Mode, [](PanelState& p) { p.ModeIndex = ReceiverMode::AM; }, "M6\r",
         nullptr},
        {"sync on", Tag::Sync, [](PanelState& p) { p.SyncOn = false; }, "SO\r",
         [](const PanelState& p) { return p.SyncOn; }},
        {"step list sends nothing", Tag::StepList, nullptr, "", nullptr},
    };
    // Each case runs for both models with the same text; only the expected reply count differs, 1
    // for the R8 and 2 for the R8A.
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + Traits(model).name);
            PanelState p;
            if (c.before) c.before(p);
            // Starts at -1 so a case that builds nothing may leave it unset; it is checked only
            // when text was built.
            int expected = -1;
            EXPECT_EQ(command_text::ControlCommand(c.tag, p, model, &expected), c.text);
            if (!c.text.isEmpty()) {
                EXPECT_EQ(expected, model == ReceiverModel::R8 ? 1 : 2);
            }
            if (c.after) {
                EXPECT_TRUE(c.after(p));
            }
        }
    }
}

// Memory mode flips between Channel and Frequency on each call, sending C then F, and expects 2
// even on the R8, unlike the control tags above.
TEST(ReceiverCommands, MemoryModeAlwaysExpectsTwo) {
    PanelState p;
    int expected = 0;
    EXPECT_EQ(command_text::ControlCommand(Tag::MemoryMode, p, ReceiverModel::R8, &expected),
              QByteArray("C\r"));
    EXPECT_EQ(expected, 2);
    EXPECT_EQ(p.MemMode, MemoryMode::Channel);
    EXPECT_EQ(command_text::ControlCommand(Tag::MemoryMode, p, ReceiverModel::R8, &expected),
              QByteArray("F\r"));
    EXPECT_EQ(p.MemMode, MemoryMode::Frequency);
}

// Up to 30000 kHz the digits count 10 Hz: 5975.0 kHz × 100 = 597500, padded to 0597500. Above that
// they count 100 Hz: 145000 × 10 = 1450000, and 30000.01 × 10 = 300000.1, giving 0300000. The R8A
// ends the text with <CR> and the R8 does not. 9580.125 × 100 = 958012.5 goes to 958012, and
// 958013.5 goes to 958014.
TEST(ReceiverCommands, FrequencyEncoding) {
    struct Case {
        double kHz;
        ReceiverModel model;
        const char* text;
    } cases[] = {
        {5975.0, ReceiverModel::R8, "F0597500"},
        {5975.0, ReceiverModel::R8A, "F0597500\r"},
        {145000.0, ReceiverModel::R8A, "F1450000\r"},
        {30000.0, ReceiverModel::R8, "F3000000"},
        {30000.01, ReceiverModel::R8, "F0300000"},
        {9580.2, ReceiverModel::R8, "F0958020"},
        {0.1, ReceiverModel::R8, "F0000010"},
        {9580.125, ReceiverModel::R8, "F0958012"},  // halves go to the even neighbour
        {9580.135, ReceiverModel::R8, "F0958014"},
        {-5.0, ReceiverModel::R8, "F0000000"},       // never a sign in the digits
        {2000000.0, ReceiverModel::R8, "F9999999"},  // never an eighth digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kHz);
        EXPECT_EQ(command_text::Frequency(c.kHz, c.model), QByteArray(c.text));
    }
}

// Antenna indexes 0, 1 and 2 send A1, A2 and AC, and an antenna command goes out only when the
// index must change, always before the frequency. With exFreq set, 7000 kHz lies inside 6000–8000
// and takes A2, 145000 kHz takes AC, and other frequencies take A1.
TEST(ReceiverCommands, TuneChoosesTheAntennaFirst) {
    struct Case {
        const char* name;
        double kHz;
        int antIndex;
        bool exFreq;
        QByteArray written;
        int antAfter;
    } cases[] = {
        {"primary port already set", 9580.0, 0, false, "F0958000\r", 0},
        {"primary port chosen", 9580.0, 1, false, "A1\rF0958000\r", 0},
        {"alternate band", 7000.0, 0, true, "A2\rF0700000\r", 1},
        {"outside the alternate band", 9580.0, 1, true, "A1\rF0958000\r", 0},
        {"VHF takes antenna C", 145000.0, 0, false, "AC\rF1450000\r", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.settings.exFreq = c.exFreq;
        f.settings.exFreq1 = 6000.0;
        f.settings.exFreq2 = 8000.0;
        f.open();
        f.panel.AntIndex = c.antIndex;
        // A=B is set before every tune so the check below shows Tune clears it in each case, even
        // when no antenna command is sent.
        f.panel.AeqB = true;
        f.receiver.Tune(c.kHz);
        EXPECT_EQ(f.ports.last->written(), c.written);
        EXPECT_EQ(f.panel.AntIndex, c.antAfter);
        EXPECT_FALSE(f.panel.AeqB);
        EXPECT_TRUE(f.bus.calls.isEmpty());
    }
}

TEST(ReceiverCommands, TuneAddsTheOffsetOnTheWayOutOnly) {
    LinkFixture f(ReceiverModel::R8);
    f.open();
    f.panel.AntIndex = 0;
    // 9580.0 − 2.21 = 9577.79 kHz, which is 957779 in 10 Hz units, and the R8 adds no <CR>.
    f.panel.Offset = -2.21;
    f.receiver.Tune(9580.0);
    EXPECT_EQ(f.ports.last->written(), QByteArray("F0957779"));
    EXPECT_DOUBLE_EQ(f.panel.Frequency, 9580.0);  // the panel keeps the frequency it shows
    // Tuning again before a refresh (the R8's A=B, a refresh that failed) must not add the
    // offset a second time.
    f.ports.last->clearWritten();
    // The panel still holds 9580.0, so tuning to it again sends the same text with the offset
    // applied once.
    f.receiver.Tune(f.panel.Frequency);
    EXPECT_EQ(f.ports.last->written(), QByteArray("F0957779"));
}

TEST(ReceiverCommands, ControlCommandRefreshesThroughTheMainWindow) {
    LinkFixture f;
    f.open();
    f.receiver.SendControlCommand(Tag::Notch, true);
    // The notch toggles from off to on, and the main window is asked for one refresh.
    EXPECT_EQ(f.ports.last->written(), QByteArray("NO\r"));
    EXPECT_TRUE(f.panel.Notch);
    EXPECT_EQ(f.bus.calls, QStringList{QStringLiteral("Refresh")});

    // As in the first test, the FM passband builds no command, so nothing is written and no second
    // refresh is asked.
    f.panel.BwIndex = Passband::Fm12;
    f.receiver.SendControlCommand(Tag::Bandwidth, true);
    EXPECT_EQ(f.bus.calls.size(), 1);  // nothing sent, no refresh
}

TEST(ReceiverCommands, R8AOnlyCommandsAreNotSentToTheR8) {
    for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        LinkFixture f(model);
        f.open();
        f.panel.FreqUnit = FrequencyUnit::MHz;
        f.panel.MemTune = true;
        f.receiver.SetDisplayUnit();
        f.receiver.SetChannelTune();
        // The unit and channel-tune commands go out only for the R8A; the R8 gets no bytes at all.
        EXPECT_EQ(f.ports.last->written(),
                  model == ReceiverModel::R8 ? QByteArray() : QByteArray("SM\rCTO\r"));
    }
}

// UTC is local time plus the offset in hours, wrapping at midnight: 14:30:15 − 5 h = 09:30:15,
// 00:30 − 1 h = 23:30, and 23:45:01 + 0.5 h = 00:15:01. Clock 2 sends TL before TU, while clock 1
// sends TU first.
TEST(ReceiverCommands, ReceiverClocks) {
    struct Case {
        const char* name;
        QTime local;
        double offset;
        int clock;
        QByteArray written;
    } cases[] = {
        {"UTC display sends UTC last", QTime(14, 30, 15), -5.0, 2, "TL143015\rTU093015\r"},
        {"local display sends UTC first", QTime(14, 30, 15), 1.5, 1, "TU160015\rTL143015\r"},
        {"negative just after midnight", QTime(0, 30, 0), -1.0, 2, "TL003000\rTU233000\r"},
        {"past midnight", QTime(23, 45, 1), 0.5, 2, "TL234501\rTU001501\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.settings.time = c.offset;
        f.settings.clock = c.clock;
        f.open();
        f.clock.setNow(QDateTime(QDate(2026, 6, 1), c.local));
        f.receiver.SetReceiverClocks();
        EXPECT_EQ(f.ports.last->written(), c.written);
    }
}

// 9 + 1 + 1 + 9 + 1 + 12 + 4 = 37 characters, the R8A status length, with the mark right after the
// frequency.
QByteArray ScanRecord(char mark) {
    QByteArray r = " 012 @@@@";
    r += char(0x0A);  // S5: scanning, VFO A, kHz
    r += ' ';
    r += QByteArray("9580.00").rightJustified(9, ' ');
    r += mark;
    r += QByteArray(12, ' ');
    r += "40\r\n";
    return r;
}

TEST(ReceiverCommands, ReadStatusWhileTheReceiverScansTakesOnlyItsOwnRecords) {
    LinkFixture f;
    f.open();
    f.panel.RxScan = true;
    f.panel.Frequency = 100.0;
    f.ports.last->queueIncoming(ScanRecord(' '));
    // While RxScan is set, ReadStatus only takes what the receiver sends by itself, and a record
    // with a blank mark is ignored and leaves the panel as it was.
    EXPECT_EQ(f.receiver.ReadStatus(), StatusResult::Ignored);
    EXPECT_DOUBLE_EQ(f.panel.Frequency, 100.0);
    EXPECT_TRUE(f.ports.last->written().isEmpty());  // nothing is asked while it scans

    f.ports.last->queueIncoming(ScanRecord('*'));
    // A record marked '*' is taken: the panel gets its frequency, and RxScan stays set.
    EXPECT_EQ(f.receiver.ReadStatus(), StatusResult::Valid);
    EXPECT_DOUBLE_EQ(f.panel.Frequency, 9580.0);
    EXPECT_TRUE(f.panel.RxScan);
}

TEST(ReceiverCommands, ReadStatusAsksAndTakesAValidRecordOnly) {
    LinkFixture f;
    // This becomes the fixture's answer to "RA"; byte 9 is the status character ScanRecord sets.
    f.status = ScanRecord(' ');
    f.status[9] = 0x08;  // not scanning
    f.open();
    EXPECT_EQ(f.receiver.ReadStatus(), StatusResult::Valid);
    EXPECT_EQ(f.ports.last->written(), QByteArray("RA\r"));
    EXPECT_TRUE(f.panel.PowerOn);

    f.status = "short\n";
    f.panel.Frequency = 123.0;
    // A record too short to parse is rejected and leaves the panel's frequency unchanged.
    EXPECT_EQ(f.receiver.ReadStatus(), StatusResult::Invalid);
    EXPECT_DOUBLE_EQ(f.panel.Frequency, 123.0);

    f.link.CloseLink();
    // With the link closed no record can be read, so the result is Invalid and the panel stays
    // untouched.
    EXPECT_EQ(f.receiver.ReadStatus(), StatusResult::Invalid);
    EXPECT_DOUBLE_EQ(f.panel.Frequency, 123.0);
}

}  // namespace
}  // namespace orvane
