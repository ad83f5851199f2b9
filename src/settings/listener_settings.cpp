/*
 * Reads and writes the LISTENER section of the profile through one key-to-member table, so both
 * directions cover the same eight keys in the same order. ASKED is written only after all details,
 * marking that the listener was asked.
 */
#include "settings/listener_settings.h"

#include "platform/profile.h"

namespace orvane {

namespace {

const QString kListenerSection = QStringLiteral("LISTENER");
const QString kAskedKey = QStringLiteral("ASKED");
// Passed to readString as the read size for every key.
constexpr int kListenerTextSize = 256;

struct ListenerKey {
    const char* key;
    QString ListenerDetails::*field;
};
// Adding a ListenerDetails field needs only one entry here for both reading and writing.
const ListenerKey kListenerKeys[] = {
    {"NAME", &ListenerDetails::name},         {"ADDRESS1", &ListenerDetails::address1},
    {"ADDRESS2", &ListenerDetails::address2}, {"LOCATION", &ListenerDetails::location},
    {"RECEIVER", &ListenerDetails::receiver}, {"ANTENNA", &ListenerDetails::antenna},
    {"EMAIL", &ListenerDetails::email},       {"INITIALS", &ListenerDetails::initials},
};

}  // namespace

ListenerDetails ReadListenerSection(const Profile& profile) {
    ListenerDetails details;
    for (const ListenerKey& k : kListenerKeys)
        details.*k.field = profile.readString(kListenerSection, QLatin1String(k.key), QString(),
                                              kListenerTextSize);
    return details;
}

bool ListenerAsked(const Profile& profile) {
    return profile.readInt(kListenerSection, kAskedKey, 0) != 0;
}

Result WriteListenerSection(Profile& profile, const ListenerDetails& details) {
    for (const ListenerKey& k : kListenerKeys) {
        // A line break would split the key in two: the details are one line each.
        QString value = details.*k.field;
        // CR and LF become blanks before trimming, so a two-line value is stored as one line.
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        // The first failed write returns at once; later keys and ASKED are not written.
        if (Result written =
                profile.writeString(kListenerSection, QLatin1String(k.key), value.trimmed());
            !written)
            return written;
    }
    // Written last, so ASKED=1 is set only when every detail key was written.
    return profile.writeString(kListenerSection, kAskedKey, QStringLiteral("1"));
}

}  // namespace orvane
