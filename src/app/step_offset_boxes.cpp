/*
 * Keeps the STEP and OFFSET combo boxes and their stored selections in line with the list rules.
 * choose, enter and deleteShown each read the box into a ComboList and pass it, with the panel, to
 * the rule function for that key. They hand the outcome to show, which replaces items, stores and
 * shows the selection, closes the drop-down and refreshes the display when told to.
 */
#include "app/step_offset_boxes.h"

#include "receiver/panel_state.h"

#include <QComboBox>

namespace orvane {

std::optional<PanelListKind> StepOffsetBoxes::kindOf(const QComboBox* box) const {
    if (box && box == steps_) return PanelListKind::Step;
    if (box && box == offsets_) return PanelListKind::Offset;
    return std::nullopt;
}

void StepOffsetBoxes::fill(PanelListKind kind, const PanelList& list) {
    QComboBox* b = box(kind);
    // QSignalBlocker keeps these changes from emitting the box's signals.
    const QSignalBlocker quiet(b);
    b->clear();
    b->addItems(list.entries);
    b->setCurrentIndex(list.selected);
    selectedField(kind) = list.selected;
}

PanelList StepOffsetBoxes::list(PanelListKind kind) const {
    const QComboBox* b = box(kind);
    PanelList list;
    for (int i = 0; i < b->count(); ++i) list.entries << b->itemText(i);
    list.selected = selected(kind);
    return list;
}

ComboList StepOffsetBoxes::shown(PanelListKind kind) const {
    const PanelList items = list(kind);
    return {items.entries, items.selected, box(kind)->currentText()};
}

void StepOffsetBoxes::show(PanelListKind kind, const ComboList& list, const ComboOutcome& outcome) {
    QComboBox* b = box(kind);
    {
        const QSignalBlocker quiet(b);
        if (outcome.itemsChanged) {
            b->clear();
            b->addItems(list.items);
        }
        // The stored selection follows the rules even when the box does not show it.
        selectedField(kind) = list.selected;
        if (outcome.showSelected || outcome.itemsChanged) {
            b->setCurrentIndex(list.selected);
            b->setEditText(list.text);
        }
        if (outcome.closeDropDown) b->hidePopup();
    }
    // This runs after the blocker's scope ends, so the box's signals are live again.
    if (outcome.updateDisplay && updateDisplay_) updateDisplay_();
}

void StepOffsetBoxes::choose(PanelListKind kind, int index) {
    ComboList list = shown(kind);
    // The chosen item's text goes in as the typed text.
    list.text = box(kind)->itemText(index);
    const ComboOutcome outcome = CBNSelChange(kind, list, index, panel_);
    show(kind, list, outcome);
}

void StepOffsetBoxes::enter(PanelListKind kind) {
    ComboList list = shown(kind);
    const ComboOutcome outcome = ComboDropEdit(kind, list, panel_);
    show(kind, list, outcome);
}

void StepOffsetBoxes::deleteShown(PanelListKind kind) {
    ComboList list = shown(kind);
    const ComboOutcome outcome = ComboDropDelete(kind, list, panel_);
    show(kind, list, outcome);
}

void StepOffsetBoxes::cancelEdit(PanelListKind kind) {
    QComboBox* b = box(kind);
    const QSignalBlocker quiet(b);
    // This goes back to the stored selection, not to the box's own current index.
    b->setCurrentIndex(selected(kind));
    b->setEditText(b->itemText(selected(kind)));
}

}  // namespace orvane
