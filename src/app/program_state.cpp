#include "app/program_state.h"

namespace orvane {

ReceiverSettings ReceiverSettingsFrom(const Settings& s) {
    ReceiverSettings r;
    r.port = s.port;
    r.radio = s.radio;
    r.winBuffer = s.winBuffer;
    r.txPace = s.txPace;
    r.rxPace = s.rxPace;
    r.antenna = s.antenna;
    r.exFreq = s.exFreq;
    r.exFreq1 = s.exFreq1;
    r.exFreq2 = s.exFreq2;
    r.time = s.time;
    r.clock = s.clock;
    return r;
}

ProgramState::ProgramState(Clock& c) : clock(c) {
    LoadSettingsFile();
}

void ProgramState::LoadSettingsFile() {
    LoadSettings(ini, settings);
    ApplySettings();
}

}  // namespace orvane
