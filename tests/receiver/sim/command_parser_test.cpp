/*
 * Tests R8CommandParser, which cuts a byte stream into ParsedCommand units for one receiver model.
 * Each case is fed twice, once whole and once a byte at a time. Both runs must give the same kinds
 * and bodies, so the result cannot depend on where writes split. Units reduces each command to
 * kind and body. The local operator== and PrintTo let gtest compare and print those lists.
 */
#include "receiver/sim/command_parser.h"

#include <gtest/gtest.h>

namespace orvane::sim {
namespace {

using Kind = ParsedCommand::Kind;

// The part of a ParsedCommand the cases compare; raw bytes are checked in their own test.
struct Expected {
    Kind kind;
    QByteArray body;
};

struct Case {
    ReceiverModel model;
    QByteArray input;
    QList<Expected> expected;
};

QList<Expected> Units(const QList<ParsedCommand>& cmds) {
    QList<Expected> out;
    for (const ParsedCommand& c : cmds) out.append({c.kind, c.body});
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.kind == b.kind && a.body == b.body;
}

// gtest calls this to print an Expected in a failed comparison; the kind appears as its integer
// value.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << static_cast<int>(e.kind) << ":" << e.body.constData();
}

TEST(CommandParser, SplitsTheStreamIntoCommandsWhateverTheWriteBoundaries) {
    const ReceiverModel R8 = ReceiverModel::R8, R8A = ReceiverModel::R8A;
    // On the R8, F plus seven digits and C plus three end by length, so "C012UD" gives three
    // commands. Digits right after PR become a StoreChannel unit. On the R8A, bare digits with no
    // PR before them are an ordinary Command. A 40-byte line comes back as Overlong with only its
    // first 33 bytes kept.
    const QList<Case> cases = {
        // R8 commands that end by their length
        {R8, "F0958000RA\r", {{Kind::Command, "F0958000"}, {Kind::Command, "RA"}}},
        {R8, "F\rC\r", {{Kind::Command, "F"}, {Kind::Command, "C"}}},
        {R8, "C012UD", {{Kind::Command, "C012"}, {Kind::Command, "U"}, {Kind::Command, "D"}}},
        {R8,
         "PR\r07RA\r",
         {{Kind::Command, "PR"}, {Kind::StoreChannel, "07"}, {Kind::Command, "RA"}}},
        {R8, "PR\rRA\r", {{Kind::Command, "PR"}, {Kind::Command, "RA"}}},
        {R8, "07", {}},  // digits without "PR": the start of a line that never ends
        {R8, "F09X\r", {{Kind::Command, "F09X"}}},
        {R8, "FR\r", {{Kind::Command, "FR"}}},
        // R8A: everything but U and D ends with CR
        {R8A, "F0958000\rRA\r", {{Kind::Command, "F0958000"}, {Kind::Command, "RA"}}},
        {R8A, "PR\r007\r", {{Kind::Command, "PR"}, {Kind::StoreChannel, "007"}}},
        {R8A, "007\r", {{Kind::Command, "007"}}},
        {R8A,
         "PR\rVA\r007\r",
         {{Kind::Command, "PR"}, {Kind::Command, "VA"}, {Kind::Command, "007"}}},
        {R8A,
         "UDNCBBC_WS\r",
         {{Kind::Command, "U"}, {Kind::Command, "D"}, {Kind::Command, "NCBBC_WS"}}},
        // blanks, line feeds, garbage
        {R8A, " \r", {{Kind::Blank, ""}}},
        {R8, " \r\n RA\r", {{Kind::Blank, ""}, {Kind::Command, "RA"}}},
        {R8A,
         QByteArray(40, 'X') + "\rRA\r",
         {{Kind::Overlong, QByteArray(33, 'X')}, {Kind::Command, "RA"}}},
        {R8A, QByteArray("\x01\xFFRA\r", 5), {{Kind::Command, QByteArray("\x01\xFFRA", 4)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.constData());
        R8CommandParser whole(c.model);
        EXPECT_EQ(Units(whole.feed(c.input)), c.expected);
        // Feeding one byte per call proves the parser keeps a half-read command between calls.
        R8CommandParser bytewise(c.model);
        QList<ParsedCommand> got;
        for (char ch : c.input) got += bytewise.feed(QByteArray(1, ch));
        EXPECT_EQ(Units(got), c.expected);
    }
}

// raw keeps every byte consumed for a unit: the leading space, and the LF left from the previous
// CRLF. That LF is counted with the next command, not the one before it.
TEST(CommandParser, RawTextKeepsEveryByteConsumed) {
    R8CommandParser p(ReceiverModel::R8);
    const auto cmds = p.feed(" RA\r\nF0958000");
    ASSERT_EQ(cmds.size(), 2);
    EXPECT_EQ(cmds[0].raw, " RA\r");
    EXPECT_EQ(cmds[1].raw, "\nF0958000");
}

// Without reset, the buffered "F09" would join the bytes fed next.
TEST(CommandParser, ResetDropsAHalfCommand) {
    R8CommandParser p(ReceiverModel::R8A);
    EXPECT_TRUE(p.feed("F09").isEmpty());
    p.reset();
    const auto cmds = p.feed("RA\r");
    ASSERT_EQ(cmds.size(), 1);
    EXPECT_EQ(cmds[0].body, "RA");
}

}  // namespace
}  // namespace orvane::sim
