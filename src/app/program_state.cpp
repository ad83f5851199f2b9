/*
 * Refuses every sound-input start, and fills the settings from the settings file when the program
 * state is made.
 */
#include "app/program_state.h"

namespace orvane {

Result NoAudioInput::start(const QByteArray& device, int rate, AudioReceiver& to) {
    (void)rate;
    (void)to;
    return Result::Failure(
        device.isEmpty() ? QStringLiteral("Sound input") : QString::fromUtf8(device),
        QStringLiteral("This program was started without sound input."));
}

// The body runs after every member is built, so the link and receiver already exist when the
// settings are loaded.
ProgramState::ProgramState(Clock& c, PortFactory& p) : clock(c), ports(p) {
    LoadSettings(ini, settings);
}

}  // namespace orvane
