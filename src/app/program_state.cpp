#include "app/program_state.h"

namespace orvane {

ProgramState::ProgramState(Clock& c) : clock(c) {
    LoadSettings(ini, settings);
}

}  // namespace orvane
