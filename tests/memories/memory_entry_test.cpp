/*
 * Tests the one-line memory-file format: Build writes a channel's settings as a line for a given
 * model, Decode reads them back, RowText turns a line into the tab-separated text of a list row,
 * and LineChannel reads the channel field that follows the asterisk.
 */
#include "memories/memory_entry.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace memory_entry;

// The R8 line uses two channel digits and MHz, the R8A line three digits and kHz. Both decode to
// the same settings, and the decoded unit follows the suffix: 2 for MHz, 1 for KHz. freqText
// receives the frequency field without its first blank.
TEST(MemoryEntry, BuildWritesTheFileFormatAndDecodeReadsItBack) {
    ChannelSettings s;
    s.frequency = 9580.0;
    s.unit = 1;
    s.ant = 1;      // antenna 2
    s.rf = 2;       // preamplifier
    s.agc = 1;      // slow
    s.bw = 3;       // 2.3
    s.mode = 5;     // USB
    s.blanker = 2;  // wide
    s.notch = 2;
    s.sync = false;
    s.notes = "BBC WS";
    QString freqText;
    EXPECT_EQ(Build(17, s, ReceiverModel::R8, &freqText), "*17 ?:8::   9.58000*MHz\tBBC WS");
    EXPECT_EQ(freqText, QStringLiteral("  9.58000"));
    const QByteArray r8a = Build(17, s, ReceiverModel::R8A);
    EXPECT_EQ(r8a, "*017 ?:8::   9580.00*KHz\tBBC WS");

    for (const QByteArray& line : {Build(17, s, ReceiverModel::R8), r8a}) {
        const ChannelSettings d = Decode(line);
        EXPECT_DOUBLE_EQ(d.frequency, 9580.0);
        EXPECT_EQ(d.ant, s.ant);
        EXPECT_EQ(d.rf, s.rf);
        EXPECT_EQ(d.agc, s.agc);
        EXPECT_EQ(d.bw, s.bw);
        EXPECT_EQ(d.mode, s.mode);
        EXPECT_EQ(d.blanker, s.blanker);
        EXPECT_EQ(d.notch, 2);
        EXPECT_FALSE(d.sync);
        EXPECT_EQ(d.notes, "BBC WS");
        EXPECT_EQ(LineChannel(line), 17);
    }
    EXPECT_EQ(Decode(Build(17, s, ReceiverModel::R8)).unit, 2);
    EXPECT_EQ(Decode(r8a).unit, 1);
}

TEST(MemoryEntry, RowTexts) {
    const struct {
        QByteArray entry;
        int channel;
        ReceiverModel model;
        const char* row;
    } cases[] = {
        {" ", 7, ReceiverModel::R8, "\t07\t<none>"},
        {" ", 7, ReceiverModel::R8A, "\t007\t<none>"},
        // AM, 6.0, fast, antenna 1, RF off, sync on
        {"*05 202<>   9.58000*MHz", 5, ReceiverModel::R8,
         "\t05\t 9580.00\tkHz\t1\tOff\tFast\t6.0\tAM  \tOff \t-\tX"},
        // CW stored with 0.5, slow AGC and a wide blanker: the list shows 6.0 and dashes
        {"*06 ?018:  14.02000*MHz\tCW net", 6, ReceiverModel::R8,
         "\t06\t14020.00\tkHz\t1\tOff\t -  \t6.0\tCW  \t -  \t-\t-\tCW net"},
        {"*012 202<: 145.00000*MHz", 12, ReceiverModel::R8A,
         "\t012\t145.0000\tMHz\t1\tOff\tFast\t6.0\tAM  \tOff \t-\t-"},
        {"*013 202<:   9.58000*MHz", 13, ReceiverModel::R8A,
         "\t013\t 9.58000\tMHz\t1\tOff\tFast\t6.0\tAM  \tOff \t-\t-"},
        {"*014 202<:   9580.00*KHz", 14, ReceiverModel::R8A,
         "\t014\t 9580.00\tkHz\t1\tOff\tFast\t6.0\tAM  \tOff \t-\t-"},
        {"*15 202<:  50.10000*MHz", 15, ReceiverModel::R8,
         "\t15\t 50.1000\tMHz\t1\tOff\tFast\t6.0\tAM  \tOff \t-\t-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.constData());
        EXPECT_EQ(RowText(c.entry, c.channel, c.model), QString::fromLatin1(c.row));
    }
}

// LineChannel yields nullopt when the line is too short for a channel field, and 0 when the field
// is present but not a number.
TEST(MemoryEntry, ChannelFieldOfALine) {
    EXPECT_EQ(LineChannel("*05 202<:   9.58000*MHz"), 5);
    EXPECT_EQ(LineChannel("*439 202<:   9580.00*KHz"), 439);
    EXPECT_EQ(LineChannel("* 7 x"), 7);  // leading blanks of the field are skipped
    EXPECT_EQ(LineChannel("*ab "), 0);   // not a number: channel 0
    EXPECT_EQ(LineChannel("*12"), std::nullopt);
    EXPECT_EQ(LineChannel(""), std::nullopt);
}

}  // namespace
}  // namespace orvane
