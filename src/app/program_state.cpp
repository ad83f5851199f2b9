#include "app/program_state.h"

namespace orvane {

ProgramState::ProgramState(Clock& c, PortFactory& p) : clock(c), ports(p) {
    LoadSettings(ini, settings);
}

}  // namespace orvane
