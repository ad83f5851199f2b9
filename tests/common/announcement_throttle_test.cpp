/*
 * Checks AnnouncementThrottle, which decides whether an offered text is spoken, and ActivityWatch,
 * which turns successive activity snapshots into start and end news. RunOffers feeds a timed
 * sequence to one fresh throttle and compares each answer, either the text or nullopt, with the
 * expected one. Polling offers are spoken only once 1000 ms have passed since the previous
 * announcement of any topic, and not when the text repeats the last one spoken for that topic.
 * Command offers are spoken at once unless repeated, empty text is never spoken, and reset forgets
 * what was said.
 */
#include "common/announcement_throttle.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using Topic = AnnouncementTopic;
using Source = AnnouncementSource;

// One offer: time in milliseconds, topic, source, offered text and the text expected back.
struct Offer {
    qint64 atMs;
    Topic topic;
    Source source;
    const char* text;
    const char* said;  // nullptr: nothing is said
};

// Each sequence gets its own throttle, so no sequence sees another's history; the label and step
// number identify a failing offer.
void RunOffers(const char* what, std::initializer_list<Offer> offers) {
    AnnouncementThrottle throttle;
    int step = 0;
    for (const Offer& o : offers) {
        const std::optional<QString> said =
            throttle.offer(o.topic, o.source, QString::fromLatin1(o.text), o.atMs);
        if (o.said)
            EXPECT_EQ(said, std::optional<QString>(QString::fromLatin1(o.said)))
                << what << ", step " << step;
        else
            EXPECT_EQ(said, std::nullopt) << what << ", step " << step;
        ++step;
    }
}

TEST(AnnouncementThrottle, PollingSpeaksAtMostOnceASecondAndASteadySignalNotAgain) {
    // S7 offered again after 1.5 s and 3 s stays silent although the second has passed; only a new
    // text is spoken.
    RunOffers("steady signal", {{0, Topic::Signal, Source::Polling, "S7", "S7"},
                                {1500, Topic::Signal, Source::Polling, "S7", nullptr},
                                {3000, Topic::Signal, Source::Polling, "S7", nullptr},
                                {4000, Topic::Signal, Source::Polling, "S8", "S8"}});
    // The second is inclusive: S8 at 999 ms is held, and at exactly 1000 ms it is spoken. S7 200
    // ms later has to wait again.
    RunOffers("fluttering signal", {{0, Topic::Signal, Source::Polling, "S7", "S7"},
                                    {200, Topic::Signal, Source::Polling, "S8", nullptr},
                                    {400, Topic::Signal, Source::Polling, "S9", nullptr},
                                    {999, Topic::Signal, Source::Polling, "S8", nullptr},
                                    {1000, Topic::Signal, Source::Polling, "S8", "S8"},
                                    {1200, Topic::Signal, Source::Polling, "S7", nullptr}});
    // The knob turned on the receiver: the frequency read by polling waits its second too,
    // and the one second counts from any announcement.
    RunOffers("knob", {{0, Topic::Frequency, Source::Polling, "9650.00", "9650.00"},
                       {300, Topic::Frequency, Source::Polling, "9655.00", nullptr},
                       {600, Topic::Signal, Source::Polling, "S3", nullptr},
                       {1100, Topic::Frequency, Source::Polling, "9660.00", "9660.00"},
                       {1300, Topic::Signal, Source::Polling, "S3", nullptr},
                       {2100, Topic::Signal, Source::Polling, "S3", "S3"}});
}

TEST(AnnouncementThrottle, TheListenersCommandsAreSaidAtOnceButNeverTwice) {
    // Command offers 10 ms apart are each spoken at once, and only the repeated 7250.00 is
    // refused; Scan's two different texts both pass. The polled station name at 70 ms still waits
    // and is spoken at 1070 ms.
    RunOffers("commands", {{0, Topic::Signal, Source::Polling, "S5", "S5"},
                           {10, Topic::Frequency, Source::Command, "7250.00", "7250.00"},
                           {20, Topic::Mode, Source::Command, "AM", "AM"},
                           {30, Topic::Bandwidth, Source::Command, "6.0", "6.0"},
                           {40, Topic::Frequency, Source::Command, "7250.00", nullptr},
                           {50, Topic::Scan, Source::Command, "Scan started", "Scan started"},
                           {60, Topic::Scan, Source::Command, "Scan ended", "Scan ended"},
                           {70, Topic::StationOnAir, Source::Polling, "Radio X", nullptr},
                           {1070, Topic::StationOnAir, Source::Polling, "Radio X", "Radio X"}});
}

TEST(AnnouncementThrottle, AResetSaysEveryTopicAgainAndEmptyTextIsNeverSaid) {
    AnnouncementThrottle throttle;
    // An empty text is refused even as the very first offer.
    EXPECT_EQ(throttle.offer(Topic::Signal, Source::Polling, QString(), 0), std::nullopt);
    EXPECT_TRUE(throttle.offer(Topic::Signal, Source::Polling, QStringLiteral("S7"), 0));
    // Five seconds on, the same text is still a repeat; a returned nullopt tests false.
    EXPECT_FALSE(throttle.offer(Topic::Signal, Source::Polling, QStringLiteral("S7"), 5000));
    throttle.reset();
    // After reset the repeat is spoken again, only 1 ms later.
    EXPECT_EQ(throttle.offer(Topic::Signal, Source::Polling, QStringLiteral("S7"), 5001),
              std::optional<QString>(QStringLiteral("S7")));
}

// Each case runs a fresh watch over successive looks. The first look only records the state, so
// activities already running then are announced only when they end.
TEST(ActivityWatch, TellsEachStartAndEndOnceButNotWhatRanAtTheFirstLook) {
    struct Look {
        Activities now;
        QStringList said;
    };
    const Activities idle;
    // By the expected news, the first flag drives the timer messages, the second a recording, and
    // the third marks that recording as scheduled.
    const Activities timer{true, false, false};
    const Activities byHand{false, true, false};
    const Activities scheduled{false, true, true};
    const Activities timerAndScheduled{true, true, true};
    const struct {
        const char* what;
        QList<Look> looks;
    } cases[] = {
        {"running at the first look",
         {{timerAndScheduled, {}},
          {timerAndScheduled, {}},
          {idle, {"Timer mode off", "Scheduled recording ended"}}}},
        {"timer on and off",
         {{idle, {}}, {timer, {"Timer mode on"}}, {timer, {}}, {idle, {"Timer mode off"}}}},
        {"recording by hand",
         {{idle, {}}, {byHand, {"Recording started"}}, {idle, {"Recording ended"}}}},
        // The schedule ends its recording: the end is still the scheduled one's.
        {"scheduled recording",
         {{idle, {}},
          {scheduled, {"Scheduled recording started"}},
          {idle, {"Scheduled recording ended"}}}},
        {"both at once",
         {{idle, {}}, {timerAndScheduled, {"Timer mode on", "Scheduled recording started"}}}},
    };
    for (const auto& c : cases) {
        ActivityWatch watch;
        int step = 0;
        for (const Look& look : c.looks) {
            QStringList said;
            // When both change at one look, the timer news comes before the recording news, as the
            // first and last cases expect.
            for (const ActivityNews& news : watch.look(look.now)) {
                said << news.text;
                // Texts beginning with "Timer" carry the Timer topic, and all others carry the
                // Recording topic.
                EXPECT_EQ(news.topic, news.text.startsWith(QLatin1String("Timer"))
                                          ? AnnouncementTopic::Timer
                                          : AnnouncementTopic::Recording)
                    << c.what;
            }
            EXPECT_EQ(said, look.said) << c.what << ", look " << step;
            ++step;
        }
    }
}

}  // namespace
}  // namespace orvane
