/*
 * Turns one operator line into calls on R8Simulator and a ControlResult that says whether the line
 * worked, whether to quit and what to print. Words are matched after whitespace is collapsed and
 * the text is lower-cased, so "Signal  9580 200" is accepted. A line that fits no form is echoed
 * back as not understood; successful changes return no output.
 */
#include "control_lines.h"

#include "receiver/sim/r8_simulator.h"
#include "receiver/sim/transcript.h"

#include <QList>

#include <cmath>

namespace orvane {

namespace {

// "on" / "off" as a switch position; anything else is refused.
bool ParseSwitch(const QByteArray& word, bool* on) {
    if (word == "on") {
        *on = true;
        return true;
    }
    if (word == "off") {
        *on = false;
        return true;
    }
    return false;
}

// ok false marks the line as refused; quit stays false, so a mistyped line does not end r8sim.
ControlResult Refused(const QByteArray& line) {
    return {false, false, "r8sim: not understood: " + line + " (try \"help\")\n"};
}

}  // namespace

QString ControlHelp() {
    return QStringLiteral(
        "Control lines on standard input:\n"
        "  scan on|off      start or stop the receiver's own channel scan; while it scans it\n"
        "                   sends a status record by itself every 250 ms (the R8A marks them\n"
        "                   with \"*\" at position 21)\n"
        "  carrier on|off   a carrier on the tuned frequency (DCD; it also holds the scan on\n"
        "                   its channel)\n"
        "  dsr on|off       the cable: \"dsr off\" drops DSR and the receiver stops\n"
        "                   answering, like an unplugged receiver\n"
        "  signal N         S-meter level 0..255 (reported by the R8A) on whatever is tuned\n"
        "  signal KHZ N     a carrier of level N (0 removes it) on KHZ: heard at full level\n"
        "                   within 1 kHz, 30 a kHz weaker beyond, from about S5 (74) it\n"
        "                   raises the carrier line (DCD); --band FILE loads many\n"
        "  power on|off     the receiver's power switch\n"
        "  status           print the status record the receiver would send now\n"
        "  help             this list\n"
        "  quit             end r8sim (so do Ctrl+C and SIGTERM; the end of standard input\n"
        "                   does not, so r8sim can run in the background)\n"
        "\n"
        "The receiver answers every command with the reply length of its model. Switched\n"
        "off it answers only \"RA\" (a record with a blank frequency), \"PO\" and \"PF\".\n"
        "A line it does not understand gets \"?\" CR LF; a lone blank and CR gets nothing.\n"
        "\n"
        "A pseudo-terminal has no modem lines: r8sim publishes DSR, CTS and DCD in a file of\n"
        "the user's own (TMPDIR/orvane-lines-UID/pts-N) where Orvane's serial port reads them.\n");
}

ControlResult ApplyControlLine(R8Simulator& sim, const QByteArray& line) {
    const QList<QByteArray> words = line.simplified().toLower().split(' ');
    const QByteArray& verb = words.value(0);
    // A blank line does nothing and prints nothing.
    if (verb.isEmpty()) return {};
    // quit, help and status are matched before the word count is checked, so any extra words after
    // them are ignored.
    if (verb == "quit" || verb == "exit") return {true, true, {}};
    if (verb == "help") return {true, false, ControlHelp().toLatin1()};
    if (verb == "status") return {true, false, sim::VisibleBytes(sim.statusRecord()) + '\n'};
    // The three-word form is checked before the one-argument rule below. kHz must lie in
    // 100..30000 and the level in 0..255. kHz becomes rounded Hz (9580.5 gives 9580500) and is
    // passed together with the simulator's elapsed time.
    if (verb == "signal" && words.size() == 3) {
        bool khzOk = false, levelOk = false;
        const double kHz = words[1].toDouble(&khzOk);
        const int level = words[2].toInt(&levelOk);
        if (!khzOk || !levelOk || level < 0 || level > 255 || kHz < 100.0 || kHz > 30000.0)
            return Refused(line);
        sim.setBandSignal(std::llround(kHz * 1000.0), level, sim.elapsedMs());
        return {};
    }
    // Every other form is a verb with exactly one argument.
    if (words.size() != 2) return Refused(line);
    if (verb == "signal") {
        bool ok = false;
        const int level = words[1].toInt(&ok);
        if (!ok || level < 0 || level > 255) return Refused(line);
        sim.setSignal(level);
        return {};
    }
    bool on = false;
    // The on/off word is checked before the verb, so a bad word is refused the same way on any
    // verb.
    if (!ParseSwitch(words[1], &on)) return Refused(line);
    if (verb == "scan") {
        sim.setScanning(on);
        // setScanning may not take effect; reading isScanning back lets the operator learn why
        // nothing changed.
        if (on && !sim.isScanning())
            return {false, false, "r8sim: the receiver cannot scan while off or unplugged\n"};
    } else if (verb == "carrier") {
        sim.setCarrier(on);
    } else if (verb == "dsr") {
        sim.setDsr(on);
    } else if (verb == "power") {
        sim.setPower(on);
    } else {
        return Refused(line);
    }
    return {};
}

}  // namespace orvane
