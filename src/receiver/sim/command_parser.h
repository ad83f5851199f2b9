#pragma once

#include "receiver/sim/receiver_settings.h"

#include <QByteArray>
#include <QList>

namespace orvane::sim {

// One unit of the byte stream the receiver has recognised.
struct ParsedCommand {
    enum class Kind {
        Command,       // a command; body is its text without the terminating CR
        StoreChannel,  // the channel digits that complete "PR" CR; body is the digits
        Blank,         // a line holding nothing but blanks
        Overlong,      // a line too long to be any command, discarded up to its CR
    };
    Kind kind = Kind::Command;
    QByteArray body;
    QByteArray raw;  // every byte this unit consumed (leading blanks and terminator included)
};

// Splits the bytes that arrive on the receiver's serial input into commands, across any split
// of the writes. Commands end with CR, except "U" and "D" (one character), and on the R8 also
// "F" + 7 digits, "C" + 3 digits and the 2 channel digits after "PR" CR, which end by their
// length. Blanks and line feeds between commands are skipped.
class R8CommandParser {
public:
    // Longest line kept; anything longer is discarded up to the next CR.
    static constexpr int MaxLine = 32;

    explicit R8CommandParser(ReceiverModel model) : model_(model) {}

    QList<ParsedCommand> feed(const QByteArray& bytes);
    // Forgets a half-received command (the receiver was switched off or unplugged).
    void reset();
    bool storePending() const { return storePending_; }

private:
    enum class State { Idle, AfterF, AfterC, FixedDigits, Line, Discard, StoreDigits };

    void take(char c, QList<ParsedCommand>& out);
    void takeIdle(char c, QList<ParsedCommand>& out);
    void takeLine(char c, QList<ParsedCommand>& out);
    void takeFixedDigits(char c, QList<ParsedCommand>& out);
    void takeStoreDigits(char c, QList<ParsedCommand>& out);
    void startLine(char c);
    void finish(ParsedCommand::Kind kind, QList<ParsedCommand>& out);
    void appendRaw(char c);

    ReceiverModel model_;
    State state_ = State::Idle;
    QByteArray body_;
    QByteArray raw_;
    int digitsWanted_ = 0;
    bool storePending_ = false;
};

}  // namespace orvane::sim
