/*
 * Splits the incoming bytes with a state machine that reads one byte at a time. feed passes each
 * byte to take, which dispatches on state_ to a handler. The handler adds the byte to raw_ (every
 * byte consumed) and, where it belongs to the command, to body_. finish emits a ParsedCommand and
 * returns the parser to Idle. The state lasts across feed calls, so a command split over several
 * writes completes on the byte that ends it. Only storePending_ carries over from one finished
 * unit to the next, and reset clears it together with any half-read unit.
 */
#include "receiver/sim/command_parser.h"

namespace orvane::sim {

namespace {
constexpr char CR = '\r';
constexpr char LF = '\n';
// The transcript keeps at most this much of a discarded line.
constexpr int MaxRaw = 256;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text must be exactly count characters long and contain only digits.
bool AllDigits(const QByteArray& text, int count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}
}  // namespace

QList<ParsedCommand> R8CommandParser::feed(const QByteArray& bytes) {
    QList<ParsedCommand> out;
    for (char c : bytes) take(c, out);
    return out;
}

void R8CommandParser::reset() {
    state_ = State::Idle;
    body_.clear();
    raw_.clear();
    storePending_ = false;
}

void R8CommandParser::appendRaw(char c) {
    // Only the transcript copy is capped; the length of body_ is limited separately by MaxLine.
    if (raw_.size() < MaxRaw) raw_ += c;
}

void R8CommandParser::take(char c, QList<ParsedCommand>& out) {
    switch (state_) {
        case State::Idle:
            takeIdle(c, out);
            return;
        case State::AfterF:
        case State::AfterC:
            // "F" or "C" followed directly by CR finishes as the plain command "F" or "C".
            if (c == CR) {
                appendRaw(c);
                finish(ParsedCommand::Kind::Command, out);
            } else if (IsDigit(c)) {
                // "F" takes 7 digits and "C" takes 3, counting the digit that is passed on just
                // below.
                digitsWanted_ = state_ == State::AfterF ? 7 : 3;
                state_ = State::FixedDigits;
                takeFixedDigits(c, out);
            } else {
                state_ = State::Line;
                takeLine(c, out);
            }
            return;
        case State::FixedDigits:
            takeFixedDigits(c, out);
            return;
        case State::StoreDigits:
            takeStoreDigits(c, out);
            return;
        case State::Line:
        case State::Discard:
            takeLine(c, out);
            return;
    }
}

void R8CommandParser::takeIdle(char c, QList<ParsedCommand>& out) {
    // Leading blanks and line feeds are kept in raw_, so they appear in the transcript of the next
    // unit.
    if (c == ' ' || c == LF) {
        appendRaw(c);
        return;
    }
    if (c == CR) {
        appendRaw(c);
        finish(ParsedCommand::Kind::Blank, out);
        return;
    }
    const bool r8 = model_ == ReceiverModel::R8;
    // On the R8, a digit right after "PR" CR starts the two channel digits, which need no CR.
    if (r8 && storePending_ && IsDigit(c)) {
        state_ = State::StoreDigits;
        takeStoreDigits(c, out);
        return;
    }
    if (r8) storePending_ = false;  // the R8 wants the digits right after "PR" CR
    // "U" and "D" finish on their single byte, without waiting for a CR.
    if (c == 'U' || c == 'D') {
        appendRaw(c);
        body_ = QByteArray(1, c);
        finish(ParsedCommand::Kind::Command, out);
        return;
    }
    startLine(c);
    // Only the R8 has the fixed-length forms; on the R8A, "F" and "C" lines end with CR like any
    // other.
    if (r8 && c == 'F') state_ = State::AfterF;
    if (r8 && c == 'C') state_ = State::AfterC;
}

void R8CommandParser::startLine(char c) {
    appendRaw(c);
    body_ = QByteArray(1, c);
    state_ = State::Line;
}

void R8CommandParser::takeLine(char c, QList<ParsedCommand>& out) {
    appendRaw(c);
    if (c == CR) {
        if (state_ == State::Discard) {
            finish(ParsedCommand::Kind::Overlong, out);
        } else if (storePending_ && model_ == ReceiverModel::R8A && AllDigits(body_, 3)) {
            finish(ParsedCommand::Kind::StoreChannel, out);
        } else {
            finish(ParsedCommand::Kind::Command, out);
        }
        return;
    }
    if (state_ == State::Discard) return;
    body_ += c;
    // The 33rd character switches to discarding, and the line then ends as Overlong at its CR.
    if (body_.size() > MaxLine) state_ = State::Discard;
}

void R8CommandParser::takeFixedDigits(char c, QList<ParsedCommand>& out) {
    // For example, "F12a" continues as an ordinary line that ends at the next CR.
    if (!IsDigit(c)) {  // not the fixed-length form after all: an ordinary (bad) line
        state_ = State::Line;
        takeLine(c, out);
        return;
    }
    appendRaw(c);
    body_ += c;
    // For example, "F0958000" finishes on its seventh digit, with no CR needed.
    if (--digitsWanted_ == 0) finish(ParsedCommand::Kind::Command, out);
}

void R8CommandParser::takeStoreDigits(char c, QList<ParsedCommand>& out) {
    // The byte that broke off the channel digits is handled again from Idle.
    if (!IsDigit(c)) {  // "PR" abandoned: start over with this byte
        storePending_ = false;
        state_ = State::Idle;
        takeIdle(c, out);
        return;
    }
    appendRaw(c);
    body_ += c;
    // body_ is empty when the digits begin, so the second digit completes the unit.
    if (body_.size() == 2) finish(ParsedCommand::Kind::StoreChannel, out);
}

void R8CommandParser::finish(ParsedCommand::Kind kind, QList<ParsedCommand>& out) {
    ParsedCommand cmd;
    cmd.kind = kind;
    cmd.body = kind == ParsedCommand::Kind::Blank ? QByteArray() : body_;
    cmd.raw = raw_;
    out.append(cmd);
    // "PR" CR announces the channel digits; any other complete unit ends that wait.
    storePending_ = kind == ParsedCommand::Kind::Command && body_ == "PR";
    state_ = State::Idle;
    body_.clear();
    raw_.clear();
}

}  // namespace orvane::sim
