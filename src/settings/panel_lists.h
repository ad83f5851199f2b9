#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace orvane {

class Profile;

// The entries of one of the front panel's editable lists (step sizes or offsets) and the
// selected index; entry 0 is the list's blank entry.
struct PanelList {
    QStringList entries;
    int selected = 0;
    bool operator==(const PanelList&) const = default;
};

// Entry widths of the two lists.
inline constexpr int kStepWidth = 7;
inline constexpr int kOffsetWidth = 5;
// Most entries read from a section, whatever its COUNT says.
inline constexpr int kMaxPanelListEntries = 255;

PanelList BuiltInStepList();
PanelList BuiltInOffsetList();

// Adds entry to a sorted list (after any equal entries) and returns its index.
int AddSortedEntry(QStringList& entries, const QString& entry);
// text trimmed of blanks, padded on the left to width and cut to width.
QString PanelEntryText(const QString& text, int width);

// Section STEPSIZE / OFFSET. With COUNT 0 (or missing, or negative) the built-in list and its
// selection; otherwise a blank entry followed by the stored entries (the step list sorted)
// and the stored selection, held within the list.
PanelList LoadStepList(const Profile& profile);
PanelList LoadOffsetList(const Profile& profile);
// COUNT (entries after the blank one), the selection, then the entries.
Result SaveStepList(Profile& profile, const PanelList& list);
Result SaveOffsetList(Profile& profile, const PanelList& list);

}  // namespace orvane
