#include "bandscan/sweep_plan.h"
#include "memories/memory_entry.h"
#include "memories/memory_table.h"
#include "schedule/band_table.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

int RowOf(const char* name) {
    for (int row = 0; row < kBandCount; ++row)
        if (BandName(row).trimmed() == QLatin1String(name)) return row;
    return -1;
}

// Each band on its broadcasting raster: shortwave in 5 kHz, medium wave in 10 kHz in the
// Americas and 9 kHz (531 to 1602 kHz) elsewhere, long wave in 9 kHz.
TEST(SweepPlan, BandsSweepOnTheirRasterByRegion) {
    const struct {
        const char* band;
        BroadcastRegion region;
        double first, last, step;
        std::size_t steps;
    } cases[] = {
        {"49m", BroadcastRegion::Elsewhere, 5700, 6250, 5, 111},
        {"31m", BroadcastRegion::Americas, 9300, 10055, 5, 152},
        {"BCB", BroadcastRegion::Americas, 530, 1710, 10, 119},
        {"BCB", BroadcastRegion::Elsewhere, 531, 1602, 9, 120},
        {"LW", BroadcastRegion::Elsewhere, 153, 279, 9, 15},
    };
    for (const auto& c : cases) {
        SweepPlan plan;
        ASSERT_TRUE(PlanBand(RowOf(c.band), c.region, 0.0, kDwellFastAgcMs, plan)) << c.band;
        ASSERT_EQ(plan.kHz.size(), c.steps) << c.band;
        EXPECT_DOUBLE_EQ(plan.kHz.front(), c.first) << c.band;
        EXPECT_DOUBLE_EQ(plan.kHz.back(), c.last) << c.band;
        EXPECT_DOUBLE_EQ(plan.kHz[1] - plan.kHz[0], c.step) << c.band;
        EXPECT_EQ(plan.dwellMs, kDwellFastAgcMs);
    }
    SweepPlan plan;
    EXPECT_FALSE(PlanBand(kBandCount, BroadcastRegion::Elsewhere, 0.0, 150, plan));
}

TEST(SweepPlan, RegionFollowsTheTimeZoneAndDwellTheAgc) {
    EXPECT_EQ(RegionOfUtOffset(-5.0), BroadcastRegion::Americas);
    EXPECT_EQ(RegionOfUtOffset(-10.0), BroadcastRegion::Americas);
    EXPECT_EQ(RegionOfUtOffset(0.0), BroadcastRegion::Elsewhere);
    EXPECT_EQ(RegionOfUtOffset(9.5), BroadcastRegion::Elsewhere);
    EXPECT_EQ(RegionOfUtOffset(-1.0), BroadcastRegion::Elsewhere);
    EXPECT_EQ(DefaultDwellMs(2), kDwellFastAgcMs);
    EXPECT_EQ(DefaultDwellMs(1), kDwellSlowAgcMs);
    EXPECT_EQ(DefaultDwellMs(0), kDwellFastAgcMs);
}

// Typed limits in either order, the last step on the upper edge; bad limits refused with a
// message and the plan kept.
TEST(SweepPlan, TypedLimitsAndTheirRefusals) {
    SweepPlan plan;
    ASSERT_TRUE(PlanLimits(6200, 5900, 5, 5, plan));
    ASSERT_EQ(plan.kHz.size(), 61u);
    EXPECT_DOUBLE_EQ(plan.kHz.front(), 5900);
    EXPECT_DOUBLE_EQ(plan.kHz[30], 6050);
    EXPECT_DOUBLE_EQ(plan.kHz.back(), 6200);
    EXPECT_EQ(plan.dwellMs, kDwellMinMs);  // a wait below the shortest is raised to it

    // Where the whole steps stop short of the upper edge, the edge is read too.
    const struct {
        double low, high, step;
        std::vector<double> ends;  // the last two steps
        std::size_t steps;
    } edges[] = {
        {9500, 9512, 2.5, {9510, 9512}, 6},
        {9900, 9999, 5, {9995, 9999}, 21},
        {5900, 6200, 5, {6195, 6200}, 61},
        {9500, 9510.004, 5, {9505, 9510}, 3},  // within 10 Hz of a step: that step
    };
    for (const auto& e : edges) {
        ASSERT_TRUE(PlanLimits(e.low, e.high, e.step, 200, plan)) << e.high;
        ASSERT_EQ(plan.kHz.size(), e.steps) << e.high;
        EXPECT_EQ(std::vector<double>(plan.kHz.end() - 2, plan.kHz.end()), e.ends) << e.high;
    }

    const struct {
        double low, high, step;
        const char* says;
    } bad[] = {
        {50, 6000, 5,
         "50.00 kHz is outside the receiver's range: the limits must lie between 100 "
         "and 30000 kHz"},
        {5900, 99999, 5, "99999.00 kHz is outside"},
        {0, 6000, 5, "0.00 kHz is outside"},
        {5900, 31000, 5, "between 100 and 30000"},
        {5900, 6200, 0, "more than 0"},
        {5900, 6200, -5, "more than 0"},
        {100, 30000, 1, "at most 6000"},
    };
    for (const auto& b : bad) {
        SweepPlan kept{{1000.0}, 100};
        const Result r = PlanLimits(b.low, b.high, b.step, 150, kept);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.reason().contains(QLatin1String(b.says))) << qPrintable(r.reason());
        EXPECT_EQ(kept.kHz, std::vector<double>{1000.0});
    }
}

// A dwell or a pass count out of range is refused with a message that says the range.
TEST(SweepPlan, DwellAndPassesOutOfRangeAreRefused) {
    const struct {
        int dwellMs, passes;
        const char* says;  // nullptr: taken
    } cases[] = {
        {kDwellMinMs, 0, nullptr},
        {kDwellMaxMs, kMaxSweepPasses, nullptr},
        {kDwellMinMs - 1, 1, "The dwell must be between 20 and 10000 ms."},
        {99999, 1, "The dwell must be between 20 and 10000 ms."},
        {150, kMaxSweepPasses + 1, "The passes must be between 1 and 9999 (0: until stopped)."},
        {150, -1, "between 1 and 9999"},
    };
    for (const auto& c : cases) {
        const Result r = CheckSweepChoices(c.dwellMs, c.passes);
        EXPECT_EQ(bool(r), c.says == nullptr) << c.dwellMs << " " << c.passes;
        if (c.says) {
            EXPECT_TRUE(r.reason().contains(QLatin1String(c.says))) << qPrintable(r.reason());
        }
    }
}

// The used channels of the selected banks, lowest frequency first, each frequency once.
TEST(SweepPlan, ChannelsOfTheSelectedScanBanks) {
    MemoryTable table;
    const auto store = [&](int channel, double kHz) {
        ChannelSettings s;
        s.frequency = kHz;
        ASSERT_TRUE(table.setEntry(channel, memory_entry::Build(channel, s, ReceiverModel::R8A)));
    };
    store(3, 9580);
    store(5, 5975);
    store(7, 9580);   // the same frequency again
    store(12, 7300);  // bank 1: not selected
    store(25, 15400);
    ScanBanks banks{};
    banks[0] = banks[2] = true;
    SweepPlan plan;
    ASSERT_TRUE(PlanChannels(table, banks, ReceiverModel::R8A, 150, plan));
    EXPECT_EQ(plan.kHz, (std::vector<double>{5975, 9580, 15400}));

    ScanBanks none{};
    none[4] = true;
    const Result r = PlanChannels(table, none, ReceiverModel::R8A, 150, plan);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.reason().contains(QLatin1String("No used memory channel")));
}

}  // namespace
}  // namespace orvane
