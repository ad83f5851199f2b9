/*
 * Checks the panel-side decoder: TakeStatusRecord reads a whole status record of either model into
 * PanelState, ParseStatusCharacters decodes just the five status characters, and StatusFrequency
 * and IsScanRecord read single fields. Records are assembled by R8Record and R8ARecord with the
 * fixed field widths each model uses. The cases cover every decoded value, status patterns that
 * carry no meaning and so leave fields alone, blank or garbled frequencies read as power off
 * unless a scan is running, S-meter hex parsing, and short or garbage input.
 */
#include "receiver/status_record.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// An R8 record: mode flag, channel (2), blank, S1..S5, unused, frequency (9), 4 unread, end.
QByteArray R8Record(char mode, const char* channel, const char s[5], const char* mhz) {
    // With a two-character channel the parts add up to 1+2+1+5+1+9+4+2 = 25 bytes, the length the
    // first test asserts.
    QByteArray r;
    r += mode;
    r += channel;
    r += ' ';
    r += QByteArray(s, 5);
    r += ' ';
    r += QByteArray(mhz).rightJustified(9, ' ');
    r += "    ";
    r += "\r\n";
    return r;
}

// An R8A record: mode flag, channel (3), blank, S1..S5, unused, frequency (9), scan mark,
// 4 unread, name (7), blank, S-meter (2), end.
QByteArray R8ARecord(char s5, const char* freq, char scanMark = ' ', const char* meter = "00") {
    // Channel "012" and the first four status characters are fixed; only S5, the frequency, the
    // scan mark and the meter vary between tests.
    QByteArray r = " 012 ";
    r += QByteArray("@@@@") + s5;
    r += ' ';
    // Shorter frequency text is padded with leading blanks to nine characters; longer text is kept
    // whole and would shift every later field.
    r += QByteArray(freq).rightJustified(9, ' ');
    r += scanMark;
    r += "    ";
    r += "NAME   ";
    r += ' ';
    r += meter;
    r += "\r\n";
    return r;
}

TEST(StatusRecord, R8ChannelModeRecord) {
    const QByteArray record = R8Record('*', "07", "@@@@@", "15.34500");
    ASSERT_EQ(record.size(), 25);
    PanelState p;
    // A set offset is subtracted from the reading in kHz: 15.34500 MHz is 15345 kHz, minus 1.5
    // gives 15343.5.
    p.Offset = 1.5;
    TakeStatusRecord(record, ReceiverModel::R8, p);
    EXPECT_EQ(p.MemMode, MemoryMode::Channel);
    EXPECT_EQ(p.ChannelNo, 7);
    EXPECT_DOUBLE_EQ(p.Frequency, 15345.0 - 1.5);
    EXPECT_TRUE(p.PowerOn);
    EXPECT_EQ(p.FreqUnit, FrequencyUnit::KHz);  // the R8 record does not set the unit
}

TEST(StatusRecord, R8AUnitBitChoosesMegahertzOrKilohertz) {
    struct Case {
        char s5;
        const char* field;
        double frequency;
        FrequencyUnit unit;
        VfoChoice vfo;
    } cases[] = {
        {0x09, "9.58000", 9580.0, FrequencyUnit::MHz, VfoChoice::A},
        {0x08, "9580.00", 9580.0, FrequencyUnit::KHz, VfoChoice::A},
        {0x00, "9580.00", 9580.0, FrequencyUnit::KHz, VfoChoice::B},
    };
    // Whichever unit the field is in, Frequency is kept in kHz: "9.58000" with the unit bit set
    // and "9580.00" without it both give 9580.0; S5 0x00 also switches to VFO B.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        PanelState p;
        const QByteArray record = R8ARecord(c.s5, c.field);
        // 37 bytes is the full R8A record length.
        ASSERT_EQ(record.size(), 37);
        TakeStatusRecord(record, ReceiverModel::R8A, p);
        EXPECT_DOUBLE_EQ(p.Frequency, c.frequency);
        EXPECT_EQ(p.FreqUnit, c.unit);
        EXPECT_EQ(p.Vfo, c.vfo);
        EXPECT_EQ(p.ChannelNo, 12);
    }
}

// Each case lists the five status characters and the panel indexes they must decode to; "all
// blank" uses spaces, which give fixed defaults rather than a failure.
TEST(StatusRecord, StatusCharactersDecodeEveryField) {
    struct Case {
        const char* name;
        char s1, s2, s3, s4, s5;
        int blanker, agc, rf;
        bool notch;
        int ant, mode, bw;
        bool sync;
    } cases[] = {
        {"all blank", ' ', ' ', ' ', ' ', ' ', 0, 0, 1, false, 0, 4, 5, false},
        {"wide fast pre notch ant2 AM 6.0 sync", 0x4E, 0x4A, 0x4A, 0x4C, 0x44, 2, 2, 2, true, 1, 0,
         1, true},
        {"narrow slow att antC FM 4.0", 0x47, 0x44, 0x46, 0x43, 0x40, 1, 1, 0, false, 2, 1, 2,
         false},
        {"CW 2.3", 0x40, 0x40, 0x41, 0x4A, 0x40, 0, 0, 1, false, 0, 2, 3, false},
        {"RTTY 1.8", 0x40, 0x40, 0x41, 0x41, 0x40, 0, 0, 1, false, 0, 3, 4, false},
        {"USB", 0x40, 0x40, 0x40, 0x48, 0x40, 0, 0, 1, false, 0, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelState p;
        const char s[5] = {c.s1, c.s2, c.s3, c.s4, c.s5};
        // Only the status characters vary here; the mode flag, channel and frequency are filler.
        ParseStatusCharacters(R8Record(' ', "00", s, "5.975"), p);
        EXPECT_EQ(p.Blanker, c.blanker);
        EXPECT_EQ(p.AgcIndex, c.agc);
        EXPECT_EQ(p.RfIndex, c.rf);
        EXPECT_EQ(p.Notch, c.notch);
        EXPECT_EQ(p.AntIndex, c.ant);
        // ModeIndex and BwIndex are enums, so ListIndex turns them into list positions for
        // comparison with the table.
        EXPECT_EQ(ListIndex(p.ModeIndex), c.mode);
        EXPECT_EQ(ListIndex(p.BwIndex), c.bw);
        EXPECT_EQ(p.SyncOn, c.sync);
    }
}

// Every field first gets a value unlike the all-blank defaults, so a reset caused by the
// meaningless patterns would show.
TEST(StatusRecord, PatternsWithoutMeaningLeaveTheirFields) {
    PanelState p;
    p.Blanker = 1;
    p.AgcIndex = 1;
    p.RfIndex = 2;
    p.AntIndex = 1;
    p.ModeIndex = ReceiverMode::CW;
    p.BwIndex = Passband::Khz2_3;
    // S1 blanker 10, AGC 01; S2 RF 11; S3 antenna 11, mode bits 11; S4 bandwidth 7.
    const char s[5] = {0x49, 0x4C, 0x4F, 0x47, 0x40};
    ParseStatusCharacters(R8Record(' ', "00", s, "5.975"), p);
    EXPECT_EQ(p.Blanker, 1);
    EXPECT_EQ(p.AgcIndex, 1);
    EXPECT_EQ(p.RfIndex, 2);
    EXPECT_EQ(p.AntIndex, 1);
    EXPECT_EQ(p.ModeIndex, ReceiverMode::CW);
    EXPECT_EQ(p.BwIndex, Passband::Khz2_3);
}

// Each case gives the record and the RxScan and PowerOn flags before it is read, and the PowerOn
// expected after.
TEST(StatusRecord, BlankOrGarbledFrequencyMeansPowerOff) {
    struct Case {
        const char* name;
        QByteArray record;
        bool rxScanBefore;
        bool powerBefore;
        bool powerAfter;
    } cases[] = {
        {"37 blanks", QByteArray(37, ' '), false, true, false},
        {"letters", R8ARecord(0x08, "ABC"), false, true, false},
        {"zero", R8ARecord(0x08, "0.00"), false, true, false},
        {"exponent", R8ARecord(0x08, "1e4"), false, true, false},
        {"scanning keeps power", R8ARecord(0x0A, "garbage"), true, true, true},
    };
    // Text, zero and an exponent all fail as a frequency and switch the power off; only the last
    // case, with RxScan already set, keeps it on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelState p;
        p.PowerOn = c.powerBefore;
        p.RxScan = c.rxScanBefore;
        TakeStatusRecord(c.record, ReceiverModel::R8A, p);
        EXPECT_EQ(p.PowerOn, c.powerAfter);
    }
}

// A 37-blank record resets every panel field to a fixed value and switches the power off, so the
// panel shows a known state.
TEST(StatusRecord, AFailedExchangesBlanksGiveTheDocumentedPanel) {
    PanelState p;
    p.PowerOn = true;
    TakeStatusRecord(QByteArray(37, ' '), ReceiverModel::R8A, p);
    EXPECT_EQ(p.MemMode, MemoryMode::Frequency);
    EXPECT_EQ(p.Blanker, 0);
    EXPECT_EQ(p.AgcIndex, 0);
    EXPECT_EQ(p.RfIndex, 1);
    EXPECT_FALSE(p.Notch);
    EXPECT_EQ(p.AntIndex, 0);
    EXPECT_EQ(p.ModeIndex, ReceiverMode::LSB);
    EXPECT_EQ(p.BwIndex, Passband::Khz0_5);
    EXPECT_FALSE(p.SyncOn);
    EXPECT_EQ(p.Vfo, VfoChoice::B);
    EXPECT_FALSE(p.RxScan);
    EXPECT_FALSE(p.PowerOn);
}

TEST(StatusRecord, SMeterAndScanMark) {
    PanelState p;
    // Lower-case hex is accepted: "a7" reads as 0xA7.
    TakeStatusRecord(R8ARecord(0x08, "9580.00", '*', "a7"), ReceiverModel::R8A, p);
    EXPECT_EQ(p.SMeterRaw, 0xA7);
    EXPECT_TRUE(IsScanRecord(R8ARecord(0x08, "9580.00", '*')));
    EXPECT_FALSE(IsScanRecord(R8ARecord(0x08, "9580.00", ' ')));
    // A blank or garbled field reads negative, so the meter stays where it was.
    for (const char* garbled : {"zz", "  ", "a ", " 7", "g0", "\t1", "-1", "+f"}) {
        SCOPED_TRACE(garbled);
        TakeStatusRecord(R8ARecord(0x08, "9580.00", ' ', garbled), ReceiverModel::R8A, p);
        EXPECT_LT(p.SMeterRaw, 0);
    }
    // A valid field after the garbled ones replaces the negative reading: "FF" gives 255.
    TakeStatusRecord(R8ARecord(0x08, "9580.00", ' ', "FF"), ReceiverModel::R8A, p);
    EXPECT_EQ(p.SMeterRaw, 255);
}

// Each case is a nine-character frequency field and whether it must read as a number.
TEST(StatusRecord, OnlyBlanksPadTheFrequencyField) {
    struct Case {
        const char* field;  // exactly 9 characters
        bool number;
    } cases[] = {
        {"  9580.00", true},   {"9580.00  ", true},   {"\t 9580.00", false}, {" 9580.00\t", false},
        {" 9580.00\r", false}, {"\n 9580.00", false}, {" 9580\v.00", false}, {"         ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_EQ(QByteArray(c.field).size(), 9);
        PanelState p;
        TakeStatusRecord(R8ARecord(0x09, c.field), ReceiverModel::R8A, p);
        // StatusFrequency and the power flag set by TakeStatusRecord must agree on every case.
        EXPECT_EQ(StatusFrequency(R8ARecord(0x09, c.field), ReceiverModel::R8A).has_value(),
                  c.number);
        EXPECT_EQ(p.PowerOn, c.number);
    }
}

// Empty, one-byte, high-byte, over-long and NUL-filled inputs go through both models' decoders on
// the same panel; the checks are that the channel stays non-negative and the meter at most 255.
TEST(StatusRecord, ShortAndGarbageRecordsNeverReadPastTheirEnd) {
    const QByteArray inputs[] = {QByteArray(), QByteArray("*"), QByteArray("\xff\xfe\x01", 3),
                                 QByteArray(100, '\xff'), QByteArray(5, '\0')};
    for (const auto& record : inputs) {
        PanelState p;
        TakeStatusRecord(record, ReceiverModel::R8, p);
        TakeStatusRecord(record, ReceiverModel::R8A, p);
        EXPECT_GE(p.ChannelNo, 0);
        EXPECT_LE(p.SMeterRaw, 255);
    }
}

}  // namespace
}  // namespace orvane
