#include "common/announcement_throttle.h"

namespace orvane {

std::optional<QString> AnnouncementThrottle::offer(AnnouncementTopic topic,
                                                   AnnouncementSource source, const QString& text,
                                                   qint64 nowMs) {
    std::optional<QString>& said = said_[static_cast<int>(topic)];
    if (text.isEmpty() || said == text) return std::nullopt;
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

}  // namespace orvane
