/*
 * Sets up a whole program on the simulated receiver for scan tests. It writes ORVSET.INI into a
 * scoped work directory and builds ProgramState on a fake clock. It then opens the link, powers
 * the simulator, reads status once, and chains KeypadEntry, Stepper and ScanController, each built
 * on the ones before it. tick() advances the clock by 10 ms and then calls the controller, so that
 * time moves as it would under the panel's timer.
 */
#pragma once

#include "app/program_state.h"
#include "app/scan_mode.h"
#include "platform/clock.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/test_dir.h"
#include "tuning/keypad_entry.h"
#include "tuning/stepping.h"

#include <QByteArray>
#include <memory>

namespace orvane::test {

// The program's records on the built-in simulated receiver (powered on, link open) with a
// fake clock, and a scan controller driven the way the panel's 10 ms timer drives it.
struct ScanFixture {
    // options are spliced into the [OPTIONS] section after TIME, so every line must end in \r\n.
    // radio goes into RADIO= and device into COM1=.
    explicit ScanFixture(const QByteArray& options = {}, const char* device = "sim:r8a",
                         int radio = 2)
        : device(device) {
        // The settings file is written before ProgramState is built.
        dir.write(QStringLiteral("ORVSET.INI"),
                  "[OPTIONS]\r\nRADIO=" + QByteArray::number(radio) +
                      "\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n" + options +
                      "[PORTS]\r\nCOM1=" + device + "\r\n");
        // dir and clock are declared before state, so they exist here; members are destroyed in
        // reverse order, scan first and state last.
        state = std::make_unique<ProgramState>(clock);
        state->link.OpenLink();
        sim().setPower(true);
        state->receiver.ReadStatus();
        state->panel.AntIndex = 0;
        // This order is required: each object takes references to the ones made before it.
        keypad = std::make_unique<KeypadEntry>(state->receiver);
        stepper = std::make_unique<Stepper>(state->receiver, *keypad);
        scan = std::make_unique<ScanController>(state->receiver, *stepper, state->settings, clock);
    }

    // Looks up the simulator by the fixture's device name; the overload below reaches a different
    // one.
    SimSerialPort& sim() { return state->ports.simulator(QString::fromLatin1(device)); }
    SimSerialPort& sim(const char* other) {
        return state->ports.simulator(QString::fromLatin1(other));
    }
    // The simulator reports hertz, and tests compare kHz such as 9510.0.
    double simKHz() { return sim().simulator().frequencyHz() / 1000.0; }

    // One 10 ms tick of the scan timer.
    ScanTick tick(const QString& step = QStringLiteral("  10.00")) {
        // The clock moves before the tick, as the 10 ms timer would.
        clock.advance(10);
        StepSettings base;
        base.stepText = step;
        // The horizontal and vertical steps come from the program settings, so only the step text
        // varies per call.
        base.hStep = state->settings.hStep;
        base.vStep = state->settings.vStep;
        return scan->Tick(base);
    }

    // The status read after tuning keeps the panel in step with the simulator.
    void tune(double kHz) {
        state->receiver.Tune(kHz);
        state->receiver.ReadStatus();
    }

    ScopedWorkDir dir;
    FakeClock clock;
    QByteArray device;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<KeypadEntry> keypad;
    std::unique_ptr<Stepper> stepper;
    std::unique_ptr<ScanController> scan;
};

}  // namespace orvane::test
