#pragma once

#include "rigctl/rig_control.h"

#include <QByteArray>
#include <QList>

namespace orvane {

// The rigctld receive ranges, which changes of frequency are held to (Hz).
struct RigRange {
    qint64 lowHz;
    qint64 highHz;
};
inline constexpr RigRange kRigRanges[] = {
    {100000, 30000000}, {35000000, 55000000}, {108000000, 174000000}};

// dB relative to S9 of a raw S-meter reading 0..255, by the meter's calibration.
int StrengthFromRaw(int raw);

// One command of a request line as the client wrote it.
struct RigRequest {
    QByteArray name;         // the long name ("get_freq"), or the text of an unknown command
    char letter = 0;         // the short letter, 0 when the long name was used
    char separator = 0;      // 0 plain answer; '\n' for "+", or ';', '|', ',' between answer lines
    QList<QByteArray> args;  // as written, a leading VFO name included
    bool known = false;
    bool complete = true;  // false when the line ended before all its arguments
    bool changes = false;  // changes the receiver: must wait while it is busy
};

// Splits a request line into its commands: short letters (several in one word, "fmv"), long
// names after a backslash ("\get_freq"), each with an optional answer prefix ("+", ";", "|",
// ",") and its arguments from the words that follow. An unknown command ends the line.
QList<RigRequest> ParseRigLine(const QByteArray& line);

// What answering a line gave: the text to send, and whether the client asked to close.
struct RigAnswer {
    QByteArray text;
    bool close = false;
};

// The rigctld protocol on top of a RigControl: answers each request line as Hamlib's network
// daemon does (plain and extended forms), reading the panel state and making changes through
// the control. No sockets: text in, text out.
class RigResponder {
public:
    explicit RigResponder(RigControl& control) : control_(control) {}

    // True when a line holds a command that changes the receiver.
    static bool ChangesReceiver(const QList<RigRequest>& requests);
    RigAnswer answer(const QList<RigRequest>& requests);
    RigAnswer answer(const QByteArray& line) { return answer(ParseRigLine(line)); }

    // The \dump_state block of the receiver in use (protocol 1, ending in "done").
    QByteArray dumpState() const;
    QByteArray dumpCaps() const;

private:
    void answerOne(const RigRequest& r, RigAnswer& out);
    // A status the link and power allow a change to have: Ok, Io or PoweredOff.
    int changeAllowed() const;

    RigControl& control_;
};

}  // namespace orvane
