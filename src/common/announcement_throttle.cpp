/*
 * Filters screen-reader news and turns activity snapshots into news. offer first drops empty text
 * and text equal to the topic's last accepted text, then drops polling news that arrives within
 * the gap after the last announcement of any topic. Only accepted text updates the remembered text
 * and time. ActivityWatch compares each snapshot with the previous one.
 */
#include "common/announcement_throttle.h"

namespace orvane {

std::optional<QString> AnnouncementThrottle::offer(AnnouncementTopic topic,
                                                   AnnouncementSource source, const QString& text,
                                                   qint64 nowMs) {
    std::optional<QString>& said = said_[static_cast<int>(topic)];
    if (text.isEmpty() || said == text) return std::nullopt;
    // For example, with a last announcement at 5000 ms, polling news at 5600 is dropped and news
    // at 6000 passes. Command news skips this check but still restarts the gap.
    if (source == AnnouncementSource::Polling && lastMs_ && nowMs - *lastMs_ < kPollingGapMs)
        return std::nullopt;
    said = text;
    lastMs_ = nowMs;
    return text;
}

void AnnouncementThrottle::reset() {
    said_ = {};
    lastMs_.reset();
}

QList<ActivityNews> ActivityWatch::look(const Activities& now) {
    QList<ActivityNews> news;
    if (last_) {
        if (now.timer != last_->timer)
            news.append({AnnouncementTopic::Timer, now.timer ? QStringLiteral("Timer mode on")
                                                             : QStringLiteral("Timer mode off")});
        if (now.recording != last_->recording) {
            // An end names what ended: the scheduled recording that was running.
            const bool scheduled =
                now.recording ? now.scheduledRecording : last_->scheduledRecording;
            const QString what =
                scheduled ? QStringLiteral("Scheduled recording") : QStringLiteral("Recording");
            news.append(
                {AnnouncementTopic::Recording,
                 what + (now.recording ? QStringLiteral(" started") : QStringLiteral(" ended"))});
        }
    }
    last_ = now;
    return news;
}

}  // namespace orvane
