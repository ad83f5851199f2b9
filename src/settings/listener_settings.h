#pragma once

#include "platform/result.h"

#include <QString>

namespace orvane {

class Profile;

// The listener's own details that a reception report carries (section LISTENER of the
// settings file).
struct ListenerDetails {
    QString name;      // NAME
    QString address1;  // ADDRESS1: street
    QString address2;  // ADDRESS2: town, postcode
    QString location;  // LOCATION: where the listening was done (town, country)
    QString receiver;  // RECEIVER
    QString antenna;   // ANTENNA
    QString email;     // EMAIL
    QString initials;  // INITIALS: how club bulletins sign the listener's entries
    bool operator==(const ListenerDetails&) const = default;
};

// Reads section LISTENER; a missing key reads as empty.
ListenerDetails ReadListenerSection(const Profile& profile);
// Whether the listener has been asked for the details (ASKED=1, written by WriteListenerSection).
bool ListenerAsked(const Profile& profile);
// Writes section LISTENER with ASKED=1; the first key that cannot be written stops the write
// and is named. The other sections stay as they are.
Result WriteListenerSection(Profile& profile, const ListenerDetails& details);

}  // namespace orvane
