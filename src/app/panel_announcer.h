#pragma once

#include "common/announcement_throttle.h"
#include "platform/clock.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace orvane {

// Tells a screen reader the panel's news without the listener moving the focus. The throttle
// decides what is said; the news of one refresh is said together, as the description of the
// frequency display, whose change the accessibility bridge sends (Qt 6.4 has no announcement
// event of its own).
class PanelAnnouncer {
public:
    PanelAnnouncer(Clock& clock, QWidget& carrier) : clock_(clock), carrier_(carrier) {}

    // Keeps the text for the next say() when the throttle lets it through.
    void offer(AnnouncementTopic topic, AnnouncementSource source, const QString& text);
    // Says what was kept since the last say(), if anything.
    void say();
    // Forgets what was said (the receiver went off or the link down).
    void reset();
    // Says text now, whatever was said before: the listener asked to hear it.
    void tell(const QString& text);

    // The last news said, for tests and the speak-on-request key.
    const QString& lastSaid() const { return lastSaid_; }

private:
    Clock& clock_;
    QWidget& carrier_;
    AnnouncementThrottle throttle_;
    QStringList pending_;
    QString lastSaid_;
};

}  // namespace orvane
