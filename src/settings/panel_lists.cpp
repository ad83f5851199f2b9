/*
 * Loads and saves the panel's step and offset pick lists. Each list sits in its own profile
 * section as a COUNT key, a selection key and entries numbered from 1. A ListLayout gives a list's
 * keys, its entry width, whether it is kept sorted, and its built-in list, and LoadList and
 * SaveList work through it. Entry 0 is a blank placeholder that is never written, so COUNT is one
 * less than the list's size.
 */
#include "settings/panel_lists.h"

#include "common/text.h"
#include "platform/profile.h"
#include "settings/profile_keys.h"

#include <algorithm>

namespace orvane {

namespace {

// How one list is kept in its section.
struct ListLayout {
    const char* section;
    const char* selectionKey;
    const char* entryPrefix;
    int width;
    bool sorted;
    PanelList (*builtIn)();
};

const ListLayout kStepLayout{kStepSection, "DSTEP", "STEP", kStepWidth, true, BuiltInStepList};
const ListLayout kOffsetLayout{kOffsetSection, "DOFST", "OFST",
                               kOffsetWidth,   false,   BuiltInOffsetList};

constexpr char kCountKey[] = "COUNT";
constexpr int kCountWidth = 4;
constexpr int kEntryTextSize = 8;  // at most 7 characters read

QString EntryKey(const ListLayout& layout, int i) {
    return QLatin1String(layout.entryPrefix) + QString::number(i);
}

PanelList LoadList(const Profile& profile, const ListLayout& layout) {
    const PanelList builtIn = layout.builtIn();
    const int count =
        std::min(ReadShortKey(profile, layout.section, kCountKey, 0), kMaxPanelListEntries);
    if (count <= 0) return builtIn;

    PanelList list;
    // Index 0 is a blank of the list's width, so in an unsorted list stored entry i lands at index
    // i.
    list.entries.append(QString(layout.width, QLatin1Char(' ')));
    for (int i = 1; i <= count; ++i) {
        const QString text =
            PanelEntryText(profile.readString(layout.section, EntryKey(layout, i),
                                              QStringLiteral("0.00"), kEntryTextSize),
                           layout.width);
        // Justifying to one width makes text order follow numeric order for non-negative values: "
        // 10.00" sorts before " 100.00" because a space comes before '1'.
        if (layout.sorted)
            AddSortedEntry(list.entries, text);
        else
            list.entries.append(text);
    }
    const int selected =
        ReadShortKey(profile, layout.section, layout.selectionKey, builtIn.selected);
    // A stored selection that is negative or past the end is clamped onto an existing entry.
    list.selected = std::clamp(selected, 0, static_cast<int>(list.entries.size()) - 1);
    return list;
}

Result SaveList(Profile& profile, const ListLayout& layout, const PanelList& list) {
    // The placeholder is not counted, so an empty list writes a count of 0.
    const int count = std::max(static_cast<int>(list.entries.size()) - 1, 0);
    Result written = WriteIntKey(profile, layout.section, kCountKey, count, kCountWidth);
    written &=
        WriteIntKey(profile, layout.section, layout.selectionKey, list.selected, kCountWidth);
    for (int i = 1; i <= count; ++i)
        written &= profile.writeString(layout.section, EntryKey(layout, i), list.entries[i]);
    return written;
}

}  // namespace

PanelList BuiltInStepList() {
    return {{"       ", "   0.02", "   0.10", "   0.50", "   1.00", "   5.00", "   9.00", "  10.00",
             " 100.00", "1000.00"},
            5};
}

PanelList BuiltInOffsetList() {
    return {{"", "-2.21", "-1.78", " 0.00", " 1.78", " 2.21"}, 3};
}

int AddSortedEntry(QStringList& entries, const QString& entry) {
    const auto lessThan = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    // upper_bound needs the list already sorted in this case-insensitive order, and it places an
    // entry after any entries equal to it.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry, lessThan);
    const int index = static_cast<int>(at - entries.begin());
    entries.insert(index, entry);
    return index;
}

QString PanelEntryText(const QString& text, int width) {
    // Longer text keeps its first width characters; shorter text is padded with leading spaces.
    return TrimText(text).rightJustified(width, QLatin1Char(' '), true);
}

PanelList LoadStepList(const Profile& profile) {
    return LoadList(profile, kStepLayout);
}
PanelList LoadOffsetList(const Profile& profile) {
    return LoadList(profile, kOffsetLayout);
}

Result SaveStepList(Profile& profile, const PanelList& list) {
    return SaveList(profile, kStepLayout, list);
}

Result SaveOffsetList(Profile& profile, const PanelList& list) {
    return SaveList(profile, kOffsetLayout, list);
}

}  // namespace orvane
