#pragma once

#include "rigctl/rig_control.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <span>

namespace orvane {

class RigResponder;

// The rigctld receive ranges, which changes of frequency are held to (Hz).
struct RigRange {
    qint64 lowHz;
    qint64 highHz;
};
inline constexpr RigRange kRigRanges[] = {
    {100000, 30000000}, {35000000, 55000000}, {108000000, 174000000}};

// dB relative to S9 of a raw S-meter reading 0..255, by the meter's calibration.
int StrengthFromRaw(int raw);

// What a command's handler gives: its status and, for a read, its values in the order of its
// row's labels.
struct RigReply {
    int status = rig_status::Ok;
    QList<QByteArray> values;
};

// How a command's answer is framed.
enum class RigAnswerForm {
    Get,    // the values (with their labels in the extended form), or the status when it failed
    Set,    // the status
    Block,  // a block of lines ending in the status (\dump_caps)
    State,  // a block of lines, the status only in the extended form (\dump_state)
    Check,  // one value without the status (\chk_vfo)
    Quit,   // the status, then the connection closes
};

// One row of the command table, as Hamlib's rigctl keeps its own: the short letter, the long
// name, its arguments, its handler and the labels of its extended answer.
struct RigCommand {
    char letter;  // 0 for the commands that have only a long name
    const char* name;
    int args;
    bool vfoArg;   // takes a leading VFO name when the client sends one
    bool changes;  // changes the receiver: waits for the link and takes its turn
    RigAnswerForm form;
    // Called with the arguments after a leading VFO name.
    RigReply (RigResponder::*handler)(const QList<QByteArray>& args) const;
    std::array<const char*, 5> labels;  // nullptr: the value alone, also in the extended form
};

// One command of a request line as the client wrote it.
struct RigRequest {
    QByteArray name;         // the long name ("get_freq"), or the text of an unknown command
    char letter = 0;         // the short letter, 0 when the long name was used
    char separator = 0;      // 0 plain answer; '\n' for "+", or ';', '|', ',' between answer lines
    QList<QByteArray> args;  // as written, a leading VFO name included
    const RigCommand* command = nullptr;  // its row of the table; nullptr when unknown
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

    // The command table: every command the server knows, one row each.
    static std::span<const RigCommand> Commands();

private:
    void answerOne(const RigRequest& r, RigAnswer& out);
    // A status the link, power and the receiver's own scan allow a change to have: Ok, Io,
    // PoweredOff or Rejected.
    int changeAllowed() const;
    // The level readings the receiver has (Hamlib's level bits).
    unsigned levels() const;

    // The handlers of the table's rows.
    RigReply getFreq(const QList<QByteArray>& args) const;
    RigReply setFreq(const QList<QByteArray>& args) const;
    RigReply getMode(const QList<QByteArray>& args) const;
    RigReply setMode(const QList<QByteArray>& args) const;
    RigReply getVfo(const QList<QByteArray>& args) const;
    RigReply setVfo(const QList<QByteArray>& args) const;
    RigReply getSplitVfo(const QList<QByteArray>& args) const;
    RigReply getLevel(const QList<QByteArray>& args) const;
    RigReply getPtt(const QList<QByteArray>& args) const;
    RigReply setPtt(const QList<QByteArray>& args) const;
    RigReply getMem(const QList<QByteArray>& args) const;
    RigReply setMem(const QList<QByteArray>& args) const;
    RigReply getInfo(const QList<QByteArray>& args) const;
    RigReply getCaps(const QList<QByteArray>& args) const;
    RigReply getState(const QList<QByteArray>& args) const;
    RigReply checkVfo(const QList<QByteArray>& args) const;
    RigReply quit(const QList<QByteArray>& args) const;
    RigReply getPowerstat(const QList<QByteArray>& args) const;
    RigReply setPowerstat(const QList<QByteArray>& args) const;
    RigReply getLockMode(const QList<QByteArray>& args) const;
    RigReply setLockMode(const QList<QByteArray>& args) const;
    RigReply getVfoInfo(const QList<QByteArray>& args) const;

    RigControl& control_;
};

}  // namespace orvane
