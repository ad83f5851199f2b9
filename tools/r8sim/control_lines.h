#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

class R8Simulator;

// What a control line did: a message for the operator, and whether to quit.
struct ControlResult {
    bool ok = true;
    bool quit = false;
    QByteArray output;  // text for standard output (may be empty)
};

// Turns the simulator's knobs from one line of the operator's input: "scan on|off",
// "carrier on|off", "dsr on|off", "signal N", "signal KHZ N", "power on|off", "status", "help",
// "quit".
ControlResult ApplyControlLine(R8Simulator& sim, const QByteArray& line);

// The control lines as --help and "help" describe them.
QString ControlHelp();

}  // namespace orvane
