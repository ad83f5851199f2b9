/*
 * Checks the band file reader and how its result reaches the simulator. ParseBand turns each text
 * line into a carrier with a frequency in kHz, a level and an optional start time in seconds. It
 * stores them as Hz and milliseconds. ApplyBand hands the carriers to an R8Simulator, whose
 * bandLevel then reports them once their time has come.
 */
#include "receiver/sim/band_file.h"
#include "receiver/sim/r8_simulator.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using sim::BandCarrier;

TEST(BandFile, ReadsCarriersWithOptionalTimesAndSkipsComments) {
    QList<BandCarrier> carriers;
    // The text mixes a # comment line, a CRLF ending, a blank line, and space, comma and tab
    // separators. 6000.5 kHz becomes 6000500 Hz, and the third field 2.5 becomes 2500 ms.
    ASSERT_TRUE(
        sim::ParseBand("# 49 m\r\n5975 180\n\n6000.5,120\n6010\t90 2.5\n", "band.txt", carriers));
    ASSERT_EQ(carriers.size(), 3);
    EXPECT_EQ(carriers[0].hz, 5975000);
    EXPECT_EQ(carriers[0].level, 180);
    EXPECT_EQ(carriers[0].fromMs, 0);
    EXPECT_EQ(carriers[1].hz, 6000500);
    EXPECT_EQ(carriers[2].level, 90);
    EXPECT_EQ(carriers[2].fromMs, 2500);

    R8Simulator rx(ReceiverModel::R8A);
    sim::ApplyBand(rx, carriers);
    EXPECT_EQ(rx.bandLevel(5975000), 180);
    EXPECT_EQ(rx.bandLevel(6010000), 0);  // not yet
}

TEST(BandFile, RefusesABadLineNamingItAndKeepsWhatWasHeld) {
    // Each bad line breaks one rule: a missing level, a level of 256 or -1, a frequency too low or
    // too high, a non-number, a bad or negative time, or a fourth field.
    const char* bad[] = {"5975\n",       "5975 256\n",    "5975 -1\n",
                         "50 100\n",     "31000 100\n",   "abc 100\n",
                         "5975 100 x\n", "5975 100 -2\n", "5975 100 1 2\n"};
    for (const char* text : bad) {
        // The list starts with one carrier. That shows a failed parse leaves the caller's list as
        // it was, not half filled with the good first line.
        QList<BandCarrier> carriers{{1000000, 1, 0}};
        const Result read = sim::ParseBand(QByteArray("6000 100\n") + text, "band.txt", carriers);
        EXPECT_FALSE(read) << text;
        EXPECT_EQ(read.subject(), "band.txt");
        EXPECT_TRUE(read.reason().startsWith("line 2 ")) << qPrintable(read.reason());
        ASSERT_EQ(carriers.size(), 1) << text;
        EXPECT_EQ(carriers[0].hz, 1000000);
    }
}

}  // namespace
}  // namespace orvane
