#include "bandscan/sweep_labels.h"
#include "schedule/schedule_fixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::ScheduleBuilder;

SweepPass PassOf(std::initializer_list<std::pair<double, int>> steps, bool carrierOnly = false) {
    SweepPass pass;
    pass.carrierOnly = carrierOnly;
    for (const auto& [kHz, reading] : steps) pass.readings.push_back({0, kHz, reading});
    return pass;
}

// A fixture schedule at 20:30 UTC on a Monday: two stations on the air on 5975 kHz (one heard),
// one on 6000 kHz that is silent, one on 5990 kHz off the air now, and a carrier on 6010 kHz
// that the schedule does not know.
TEST(SweepLabels, MarksOnAirScheduledSilentAndUnscheduledSignals) {
    const auto db = ScheduleBuilder()
                        .add(2000, 2100, 0, QStringLiteral("BBC"), 5975)
                        .add(2000, 2100, test::kMon, QStringLiteral("Radio Taiwan"), 5975)
                        .add(1800, 2200, 0, QStringLiteral("Voice of Turkey"), 6000)
                        .add(600, 700, 0, QStringLiteral("Morning"), 5990)
                        .add(2000, 2100, 0, QStringLiteral("Far away"), 7300)
                        .build();
    const SweepPass pass = PassOf({{5965, 10},
                                   {5970, 80},
                                   {5975, 180},
                                   {5980, 60},
                                   {5985, 5},
                                   {5990, 5},
                                   {5995, 5},
                                   {6000, 12},
                                   {6005, 70},
                                   {6010, 150},
                                   {6015, 40}});
    const std::vector<StepLabel> labels = LabelPass(*db, pass, SearchTime{2030, 2}, 2.5);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].kHz, 5975);
    EXPECT_EQ(labels[0].mark, StepMark::OnAir);
    EXPECT_EQ(labels[0].stations, (QStringList{"BBC", "Radio Taiwan"}));
    EXPECT_EQ(labels[0].records.size(), 2u);
    EXPECT_EQ(labels[1].kHz, 6000);
    EXPECT_EQ(labels[1].mark, StepMark::ScheduledNotHeard);
    EXPECT_EQ(labels[1].stations, QStringList{"Voice of Turkey"});
    EXPECT_EQ(labels[2].kHz, 6010);
    EXPECT_EQ(labels[2].mark, StepMark::HeardNotScheduled);
    EXPECT_TRUE(labels[2].stations.isEmpty());

    // On a Tuesday Radio Taiwan is off; the R8's carrier readings mark the same way.
    const SweepPass carriers =
        PassOf({{5970, 0}, {5975, 1}, {5980, 0}, {6000, 0}, {6010, 1}}, true);
    const std::vector<StepLabel> r8 = LabelPass(*db, carriers, SearchTime{2030, 3}, 2.5);
    ASSERT_EQ(r8.size(), 3u);
    EXPECT_EQ(r8[0].stations, QStringList{"BBC"});
    EXPECT_EQ(r8[1].mark, StepMark::ScheduledNotHeard);
    EXPECT_EQ(r8[2].mark, StepMark::HeardNotScheduled);
}

TEST(SweepLabels, PeaksAreHeardLocalMaximaOncePerPlateau) {
    const struct {
        SweepPass pass;
        std::vector<int> peaks;
    } cases[] = {
        {PassOf({{1, 10}, {2, 20}, {3, 10}}), {}},  // below S3: noise
        {PassOf({{1, 40}, {2, 90}, {3, 40}, {4, 95}}), {1, 3}},
        {PassOf({{1, 40}, {2, 90}, {3, 90}, {4, 40}}), {1}},  // a plateau once
        {PassOf({{1, 90}, {2, 90}, {3, 95}}), {2}},           // a rising shoulder is no peak
        {PassOf({{1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 1}}, true), {1, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(PeakSteps(c.pass), c.peaks);
}

}  // namespace
}  // namespace orvane
