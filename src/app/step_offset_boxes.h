#pragma once

#include "settings/panel_lists.h"
#include "tuning/step_offset_lists.h"

#include <functional>

class QComboBox;

namespace orvane {

struct PanelState;

// The panel's two editable boxes, STEP and OFFSET: their lists with the stored selection of
// each (shown by the refresh, saved at exit), and what a choice, Enter, Ctrl+Delete or Esc in a
// box does to them. The rules themselves are in step_offset_lists.h; this class shows them.
class StepOffsetBoxes {
public:
    // updateDisplay runs when a change of the offset changes the shown frequency.
    StepOffsetBoxes(PanelState& panel, std::function<void()> updateDisplay)
        : panel_(panel), updateDisplay_(std::move(updateDisplay)) {}

    void attach(QComboBox* steps, QComboBox* offsets) {
        steps_ = steps;
        offsets_ = offsets;
    }
    // The kind of list a box shows; none for any other box.
    std::optional<PanelListKind> kindOf(const QComboBox* box) const;

    void fill(PanelListKind kind, const PanelList& list);
    // The list as shown, with its stored selection.
    PanelList list(PanelListKind kind) const;
    int selected(PanelListKind kind) const {
        return kind == PanelListKind::Step ? stepIndex_ : offsetIndex_;
    }

    // The user chose item index of the box's drop-down list.
    void choose(PanelListKind kind, int index);
    // Enter in the box: the typed value becomes an item.
    void enter(PanelListKind kind);
    // Ctrl+Delete in the box: the shown item goes.
    void deleteShown(PanelListKind kind);
    // Esc in the box: the typed text is dropped and the selected item shown again.
    void cancelEdit(PanelListKind kind);

private:
    QComboBox* box(PanelListKind kind) const {
        return kind == PanelListKind::Step ? steps_ : offsets_;
    }
    int& selectedField(PanelListKind kind) {
        return kind == PanelListKind::Step ? stepIndex_ : offsetIndex_;
    }
    ComboList shown(PanelListKind kind) const;
    void show(PanelListKind kind, const ComboList& list, const ComboOutcome& outcome);

    PanelState& panel_;
    std::function<void()> updateDisplay_;
    QComboBox* steps_ = nullptr;
    QComboBox* offsets_ = nullptr;
    int stepIndex_ = 5;
    int offsetIndex_ = 3;
};

}  // namespace orvane
