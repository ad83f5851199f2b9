#pragma once

#include "database/schedule_tables.h"
#include "database/search_results.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "receiver/device_ports.h"
#include "receiver/link_host.h"
#include "receiver/link_state.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_commands.h"
#include "receiver/serial_link.h"
#include "settings/settings.h"
#include "shell/command_bus.h"

namespace orvane {

// Passes commands on to the main window once it exists; before that they go nowhere.
class CommandRelay final : public CommandBus {
public:
    void setTarget(CommandBus* target) { target_ = target; }
    void Command(int number, qint64 param) override {
        if (target_) target_->Command(number, param);
    }

private:
    CommandBus* target_ = nullptr;
};

// The program-wide records, made once in main() and handed by reference to the windows:
// settings, link and panel state, the serial link and the receiver's command set.
struct ProgramState {
    explicit ProgramState(Clock& clock);

    Clock& clock;
    FileProfile ini{QString::fromLatin1(kSettingsFileName)};
    Settings settings;
    LinkState linkState;
    PanelState panel;
    DevicePortFactory ports{ini, clock};
    QuietLinkHost quietHost;
    CommandRelay commands;
    SerialLink link{settings, linkState, panel, ports, clock, quietHost};
    Receiver receiver{link, panel, clock, commands};

    ScheduleDatabase db;
    SearchResults results;
    // The station name and frequency handed from one query to the next window.
    QString QueryText;
    QString QueryFreqText;
    DetachedProgramStarter starter;
    // The printer, paper and orientation of File > Printer setup, for every print.
    PageSetup pageSetup;
};

}  // namespace orvane
