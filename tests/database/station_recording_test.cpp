/*
 * Checks how a schedule record becomes a proposed recording entry, and how the record of a station
 * on the air at a given day and minute is found. Both tests use one five-record fixture, with
 * records numbered in the order they are added.
 */
#include "database/station_recording.h"

#include "schedule/schedule_fixture.h"
#include "schedule/schedule_tables.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::ScheduleBuilder;

// Day masks are bit flags with Sunday in bit 0 and Saturday in bit 6. A record added with 0 days
// is expected to propose every day.
constexpr quint8 kSaturday = 1u << 6;
constexpr quint8 kSunday = 1u << 0;

std::unique_ptr<ScheduleDatabase> Fixture() {
    return ScheduleBuilder()
        .add(1200, 1400, 0, "Radio Two", 9410.0, "Af")          // 1
        .add(2330, 30, kSaturday, "Night Owl", 5975.055, "Eu")  // 2: over midnight
        .add(300, 330, kSunday, "Night Owl", 6020.0, "Eu")      // 3
        .allDay("Radio Three", 6195.0)                          // 4
        .utility("USB ", "Ute Alpha", 8000.0)                   // 5
        .build();
}

TEST(StationRecording, ARecordProposesItsDaysHoursFrequencyAndStation) {
    const auto db = Fixture();
    struct Case {
        int record;
        quint8 days;
        int startMinute;
        int minutes;
        double kHz;
        const char* name;
    };
    // Record 2 runs from 2330 to 0030, so it proposes 60 minutes starting at minute 1410 on its
    // starting day. Its 5975.055 kHz comes back as 5975.06.
    const Case cases[] = {
        {1, kEveryDay, 12 * 60, 120, 9410.0, "Radio Two"},
        {2, kSaturday, 23 * 60 + 30, 60, 5975.06, "Night Owl"},
        {4, kEveryDay, 0, kMinutesPerDay, 6195.0, "Radio Three"},
        {5, kEveryDay, 0, 60, 8000.0, "Ute Alpha"},
    };
    for (const Case& c : cases) {
        const RecordingEntry e = RecordingEntryOfRecord(*db, c.record);
        EXPECT_EQ(e.days, c.days) << c.name;
        EXPECT_EQ(e.startMinute, c.startMinute) << c.name;
        EXPECT_EQ(e.durationMinutes, c.minutes) << c.name;
        EXPECT_DOUBLE_EQ(e.kHz, c.kHz) << c.name;
        EXPECT_EQ(e.name, QLatin1String(c.name));
        EXPECT_TRUE(CheckRecordingEntry(e, nullptr).ok()) << c.name;
    }
}

TEST(StationRecording, FindsTheStationsRecordOnTheAirAtAProgrammesTime) {
    const auto db = Fixture();
    struct Case {
        const char* station;
        quint8 days;
        int hhmm;
        int record;
    };
    // Record 2 is still found at 0015 on Saturday, the day it started, after midnight. It is not
    // found on Sunday at 2345. Saturday with Sunday at 0310 finds the Sunday record 3.
    const Case cases[] = {
        {"Radio Two", kSunday, 1300, 1},   {"radio two ", kSunday, 1400, 0},
        {"Night Owl", kSaturday, 2345, 2}, {"Night Owl", kSaturday, 15, 2},
        {"Night Owl", kSunday, 2345, 0},   {"Night Owl", kSunday | kSaturday, 310, 3},
        {"Radio Three", kSunday, 700, 4},  {"Ute Alpha", kSunday, 700, 0},
        {"Nobody", kEveryDay, 1200, 0},
    };
    // Times are given as hhmm and turned into minutes of the day; for example, 2345 becomes 23 *
    // 60 + 45 = 1425.
    for (const Case& c : cases)
        EXPECT_EQ(StationRecordAt(*db, QLatin1String(c.station), c.days,
                                  c.hhmm / 100 * 60 + c.hhmm % 100),
                  c.record)
            << c.station << " " << c.hhmm;
}

}  // namespace
}  // namespace orvane
