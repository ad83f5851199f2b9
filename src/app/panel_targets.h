#pragma once

#include "app/panel_actions.h"
#include "app/panel_controls.h"
#include "app/panel_view.h"

#include <array>

class QAction;
class QWidget;

namespace orvane {

// The control or the menu item that a refresh item stands for: exactly one of them is set.
struct PanelTarget {
    QWidget* widget = nullptr;
    QAction* item = nullptr;
};

// The control or menu item of a refresh item among the panel's controls and menu items.
[[nodiscard]] PanelTarget PanelTargetOf(PanelItem item, const PanelControls& c,
                                        const PanelActions& a);

// Every refresh item's target, in the order of PanelItem.
using PanelTargets = std::array<PanelTarget, kPanelItemCount>;
[[nodiscard]] PanelTargets MakePanelTargets(const PanelControls& c, const PanelActions& a);

}  // namespace orvane
