#include "app/panel_announcer.h"

#include <QWidget>

namespace orvane {

void PanelAnnouncer::offer(AnnouncementTopic topic, AnnouncementSource source,
                           const QString& text) {
    if (const std::optional<QString> said = throttle_.offer(topic, source, text, clock_.ticks()))
        pending_ << *said;
}

void PanelAnnouncer::say() {
    if (pending_.isEmpty()) return;
    lastSaid_ = pending_.join(QStringLiteral(", "));
    pending_.clear();
    carrier_.setAccessibleDescription(lastSaid_);
}

void PanelAnnouncer::tell(const QString& text) {
    lastSaid_ = text;
    // The same text again is no change for the accessibility bridge: clear it first.
    carrier_.setAccessibleDescription(QString());
    carrier_.setAccessibleDescription(text);
}

void PanelAnnouncer::reset() {
    throttle_.reset();
    pending_.clear();
}

}  // namespace orvane
