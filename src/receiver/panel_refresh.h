#pragma once

namespace orvane {

// Where the receiver's command set asks for the panel to show the state again after a command
// changed it (the main window's UpdateDisplay); the main window's command entry answers it.
class PanelRefresh {
public:
    virtual ~PanelRefresh() = default;
    virtual void RefreshPanel() = 0;
};

}  // namespace orvane
