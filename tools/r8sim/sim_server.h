#pragma once

#include "receiver/sim/r8_simulator.h"
#include "receiver/sim/sim_line.h"

#include <QByteArray>
#include <chrono>
#include <functional>

namespace orvane {

// Serves a simulated receiver on the master side of a pseudo-terminal: bytes from the client
// go to the receiver, its answers and its own records go back, optionally paced as 9600-baud
// characters. Control lines come from an input descriptor (standard input). One poll() loop,
// which sleeps until the next byte is due, input arrives or a signal is caught.
class SimServer {
public:
    SimServer(R8Simulator& sim, int masterFd, bool wireTiming);

    // Called with the receiver's modem lines at the start and whenever they change (a carrier
    // comes or goes, the power or the cable changes), so that they can be published.
    void setLinesChanged(std::function<void(const ModemLines&)> changed) {
        linesChanged_ = std::move(changed);
    }

    // Runs until "quit", a byte on wakeFd (the signal handler's pipe) or a fatal error.
    // Returns the exit code.
    int run(int controlFd, int wakeFd);

private:
    qint64 now() const;
    void catchUp();
    void noteLines();
    void writeDue();
    int pollTimeoutMs() const;
    void readMaster();
    enum class ControlState { Open, Ended, Quit };
    ControlState readControl(int fd);

    R8Simulator& sim_;
    int master_;
    sim::SimLine line_;  // times in line units since the start
    std::chrono::steady_clock::time_point start_;
    qint64 masterQuietUntil_ = 0;  // after a hang-up, leave the master alone until then
    QByteArray control_;
    bool warnedFull_ = false;
    std::function<void(const ModemLines&)> linesChanged_;
    bool linesKnown_ = false;
    ModemLines lines_;
};

}  // namespace orvane
