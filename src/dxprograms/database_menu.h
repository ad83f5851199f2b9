#pragma once

#include "database/maintenance_menu.h"
#include "dxprograms/dx_list_window.h"

#include <memory>

namespace orvane {

// The main window's database menu object: the maintenance commands, and the DX programmes window
// it owns (Tools > SWBC programs).
class DatabaseMenu final : public MaintenanceMenu {
public:
    explicit DatabaseMenu(Context context);
    ~DatabaseMenu();

    void CMDXPrograms();  // Tools > SWBC programs (F3) and the DX toolbar button
    // After File > Open database or command 2005: the DX list follows the reloaded database.
    void DatabaseReloaded();

    TDXList& dxList() { return *dxList_; }

private:
    std::unique_ptr<TDXList> dxList_;
};

}  // namespace orvane
