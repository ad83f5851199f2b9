#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace orvane {

// What an announcement to a screen reader is about; each keeps the last text it said.
enum class AnnouncementTopic {
    Frequency,
    Mode,
    Bandwidth,
    StationOnAir,  // a station coming on the air on the tuned frequency
    Scan,          // a scan starting or ending
    Timer,         // the timer starting or ending
    Recording,
    Signal,  // the S-meter's reading
};

// Where the news came from: the listener's own command is said at once; what the panel's
// polling reads is said at most once a second.
enum class AnnouncementSource { Command, Polling };

// Decides which of the panel's news a screen reader hears: a topic's text is said only when it
// differs from what that topic last said (a steady signal does not chatter), and news read by
// polling waits until a second has passed since the last announcement (it is dropped, not
// queued: the next poll brings the news as it stands then). Pure: the caller gives the time.
class AnnouncementThrottle {
public:
    static constexpr qint64 kPollingGapMs = 1000;

    // The text to announce now, or nothing.
    std::optional<QString> offer(AnnouncementTopic topic, AnnouncementSource source,
                                 const QString& text, qint64 nowMs);

    // Forgets what was said (the link went down): the next news of every topic is said.
    void reset();

private:
    static constexpr int kTopics = static_cast<int>(AnnouncementTopic::Signal) + 1;
    std::array<std::optional<QString>, kTopics> said_;
    std::optional<qint64> lastMs_;
};

// What runs on its own once started: the timer mode and the recording (by hand or by the
// recording schedule).
struct Activities {
    bool timer = false;
    bool recording = false;
    bool scheduledRecording = false;  // the running recording was started by the schedule
};

// One piece of news for the announcer.
struct ActivityNews {
    AnnouncementTopic topic;
    QString text;
};

// Tells what started or ended since the last look. The first look is no news: what runs when
// the program starts was not started now.
class ActivityWatch {
public:
    QList<ActivityNews> look(const Activities& now);

private:
    std::optional<Activities> last_;
};

}  // namespace orvane
