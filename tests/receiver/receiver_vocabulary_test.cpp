#include "receiver/receiver_vocabulary.h"
#include "receiver/receiver_model.h"
#include "receiver/status_record.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvane {
namespace {

// Every text and code of a mode leads back to that mode, and no two modes share one.
TEST(ReceiverVocabulary, EveryModeComesBackFromEachOfItsNames) {
    std::set<std::string> panel, log, commands, hamlib;
    std::set<int> codes;
    unsigned bits = 0;
    for (const ModeWords& w : kModes) {
        SCOPED_TRACE(w.panel);
        EXPECT_EQ(ModeAt(ListIndex(w.mode)), w.mode);
        EXPECT_EQ(ModeOfPanelText(QLatin1String(w.panel)), w.mode);
        EXPECT_EQ(ModeOfLogText(QLatin1String(w.log)), w.mode);
        EXPECT_EQ(ModeOfLogText(QString::fromLatin1(w.log).trimmed().toLower()), w.mode);
        EXPECT_EQ(ModeOfMemoryCode(w.memoryCode), w.mode);
        EXPECT_EQ(ModeOfHamlibName(QByteArray(w.hamlib).toLower()), w.mode);
        EXPECT_EQ(QByteArray(w.log).size(), 4);
        EXPECT_TRUE(ForeignMode(kChirpModeNames, QLatin1String(w.chirp)));
        EXPECT_EQ(ForeignMode(kChirpModeNames, QLatin1String(w.chirp))->mode, w.mode);

        // A status record with this mode's bits reads back as this mode.
        PanelState p;
        p.ModeIndex = w.mode == ReceiverMode::AM ? ReceiverMode::USB : ReceiverMode::AM;
        const char s3 = char(0x40 | (w.memoryCode & 0x03));
        const char s4 = char(0x40 | (w.memoryCode & 0x08));
        ParseStatusCharacters(QByteArray("*00 ") + '@' + '@' + s3 + s4 + '@', p);
        EXPECT_EQ(p.ModeIndex, w.mode);

        EXPECT_TRUE(panel.insert(w.panel).second);
        EXPECT_TRUE(log.insert(w.log).second);
        EXPECT_TRUE(commands.insert(w.command).second);
        EXPECT_TRUE(hamlib.insert(w.hamlib).second);
        EXPECT_TRUE(codes.insert(w.memoryCode).second);
        EXPECT_EQ(bits & w.hamlibBit, 0u);
        bits |= w.hamlibBit;
    }
    EXPECT_FALSE(ModeOfPanelText(QLatin1String("")));
    EXPECT_FALSE(ModeOfLogText(QStringLiteral("SSB")));
    EXPECT_FALSE(ModeOfHamlibName("PKTUSB"));
    // The two patterns of the status characters that name no mode.
    EXPECT_FALSE(ModeOfMemoryCode(0x03));
    EXPECT_FALSE(ModeOfMemoryCode(0x0B));
}

TEST(ReceiverVocabulary, EveryFilterComesBackFromItsTextAndCode) {
    std::set<std::string> texts, commands;
    for (const PassbandWords& w : kPassbands) {
        SCOPED_TRACE(w.panel);
        EXPECT_EQ(PassbandAt(ListIndex(w.passband)), w.passband);
        EXPECT_EQ(PassbandOfPanelText(QLatin1String(w.panel)), w.passband);
        EXPECT_TRUE(texts.insert(w.panel).second);
        // Only the filters have a code and a command; the FM passband has neither.
        EXPECT_EQ(w.memoryCode >= 0, kDrakeFilters.has(w.passband));
        EXPECT_EQ(*w.command != 0, kDrakeFilters.has(w.passband));
        if (w.memoryCode >= 0) {
            EXPECT_EQ(PassbandOfMemoryCode(w.memoryCode), w.passband);
        }
        if (*w.command) {
            EXPECT_TRUE(commands.insert(w.command).second);
        }
    }
    for (int unused = 5; unused <= 7; ++unused) EXPECT_FALSE(PassbandOfMemoryCode(unused));
    EXPECT_EQ(PassbandAt(-1), Passband::Blank);
    EXPECT_EQ(PassbandAt(kPassbandCount), Passband::Blank);
    EXPECT_EQ(ModeAt(kModeCount), ReceiverMode::Blank);
}

// A width from a network client or another program goes to the nearest filter the model has;
// never to the FM passband, whose place in the status characters is the 0.5 filter's.
TEST(ReceiverVocabulary, WidthsGoToTheNearestFilterOfEachModel) {
    const struct {
        double hz;
        Passband filter;
    } cases[] = {
        {12000, Passband::Khz6_0}, {10000, Passband::Khz6_0}, {9000, Passband::Khz6_0},
        {6000, Passband::Khz6_0},  {5000, Passband::Khz6_0},  {4999, Passband::Khz4_0},
        {2800, Passband::Khz2_3},  {2400, Passband::Khz2_3},  {2000, Passband::Khz1_8},
        {1600, Passband::Khz1_8},  {1000, Passband::Khz0_5},  {500, Passband::Khz0_5},
        {1, Passband::Khz0_5},     {1e12, Passband::Khz6_0},
    };
    for (const ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.hz));
            EXPECT_EQ(NearestFilter(c.hz, Traits(model).filters), c.filter);
        }
    }
}

// The filter a channel from another program gets: its width where the mode lets a width
// choose, else what the memory list shows or the mode's usual filter.
TEST(ReceiverVocabulary, ChannelsFromOtherProgramsGetAFilterTheReceiverHas) {
    const struct {
        ReceiverMode mode;
        std::optional<double> hz;
        Passband filter;
    } cases[] = {
        {ReceiverMode::AM, 10000, Passband::Khz6_0},  // gqrx's usual AM
        {ReceiverMode::AM, 9000, Passband::Khz6_0},
        {ReceiverMode::AM, 4000, Passband::Khz4_0},
        {ReceiverMode::AM, std::nullopt, Passband::Khz6_0},  // CHIRP gives no width
        {ReceiverMode::AM, 0, Passband::Khz6_0},
        {ReceiverMode::USB, 2800, Passband::Khz2_3},
        {ReceiverMode::LSB, std::nullopt, Passband::Khz2_3},
        {ReceiverMode::RTTY, std::nullopt, Passband::Khz2_3},
        {ReceiverMode::CW, 500, Passband::Khz6_0},  // the memory list shows CW with 6.0
        {ReceiverMode::CW, std::nullopt, Passband::Khz6_0},
        {ReceiverMode::FM, 10000, Passband::Khz6_0},  // FM has its own passband
        {ReceiverMode::FM, std::nullopt, Passband::Khz6_0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Words(c.mode).panel) + " " + std::to_string(c.hz.value_or(-1)));
        const Passband filter = ChannelFilter(c.mode, c.hz, kR8ATraits.filters);
        EXPECT_EQ(filter, c.filter);
        EXPECT_TRUE(kR8ATraits.filters.has(filter));
    }
}

}  // namespace
}  // namespace orvane
