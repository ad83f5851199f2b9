#pragma once

#include "receiver/panel_state.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

// The two editable lists of the panel: StepLst (tag 111) and OffsetLst (tag 113).
enum class PanelListKind { Step, Offset };

// The kind of list a combo box tag stands for, or none for any other tag.
std::optional<PanelListKind> PanelListOfTag(int tag);

// One editable list as the window shows it: the items (item 0 the blank entry), the stored
// selected index (the step or offset index) and the text in the box's edit field.
struct ComboList {
    QStringList items;
    int selected = 0;
    QString text;
};

// What the window does with its combo box after a call.
struct ComboOutcome {
    bool itemsChanged = false;   // show the items again
    bool showSelected = false;   // select `selected` and show `text`
    bool updateDisplay = false;  // UpdateDisplay (a new offset changes the shown frequency)
    bool closeDropDown = false;
};

// Valid values: steps above 0 up to 9999.99 kHz, offsets -9.99..9.99 kHz.
bool ValidListValue(PanelListKind kind, double value);
// value with 2 decimals right-aligned in 7 (steps) or 5 (offsets) characters.
QString ListEntryText(PanelListKind kind, double value);

// A new selection in the box (index -1: the typed text matches no item). Nothing happens
// without power or for -1 (the previous index and offset stay until Enter confirms a value).
// Item 0 is refused: the previous index is restored and shown. For the offset list Offset
// becomes the selected item's number, and when the box's text is that item the display is
// refreshed.
ComboOutcome CBNSelChange(PanelListKind kind, ComboList& list, int newIndex, PanelState& panel);

// Enter in the box: the number in the first 8 characters of the text becomes an item (steps
// sorted, offsets in ascending order) unless it is there already, and is selected. A text
// that holds no valid value only closes the drop-down list.
ComboOutcome ComboDropEdit(PanelListKind kind, ComboList& list, PanelState& panel);

// Ctrl+Delete in the box: deletes the item equal to the first 8 characters of the text unless
// it is the blank entry, a 0.00 entry or the last entry left besides the blank one; then the
// item at that place (or the new last one, never item 0) is shown and selected.
ComboOutcome ComboDropDelete(PanelListKind kind, ComboList& list, PanelState& panel);

}  // namespace orvane
