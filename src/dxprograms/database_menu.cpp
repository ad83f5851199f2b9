/*
 * Creates the DX programmes window from the menu's context when the menu is built, then forwards
 * the open and reload commands to it, so the window lives as long as the menu.
 */
#include "dxprograms/database_menu.h"

namespace orvane {

DatabaseMenu::DatabaseMenu(Context context) : MaintenanceMenu(std::move(context)) {
    dxList_ = std::make_unique<TDXList>(DxListContext{c_.db, c_.results, c_.settings, c_.clock,
                                                      c_.profile, c_.dialogs, c_.commands,
                                                      c_.queryText, c_.help, c_.editFocus});
}

DatabaseMenu::~DatabaseMenu() = default;

void DatabaseMenu::CMDXPrograms() {
    dxList_->CMDXPrograms();
}

void DatabaseMenu::DatabaseReloaded() {
    dxList_->DatabaseReloaded();
}

}  // namespace orvane
