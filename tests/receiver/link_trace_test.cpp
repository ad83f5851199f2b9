/*
 * Checks the text log a SerialLink writes once a LinkTrace is handed to it with setTrace.
 * TracedLink opens the trace file in a scoped work folder against the fixture's fake clock, so
 * time stamps are fake-clock seconds, and lines() reads the file back. After a header line, each
 * entry is marked TX, RX or "--". Carriage returns and line feeds appear as <CR> and <LF>.
 */
#include "receiver/link_trace.h"
#include "receiver/link_fixture.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::LinkFixture;

// A link on a fake port whose every write takes 10 ms of the fake clock, traced to a file.
struct TracedLink : LinkFixture {
    TracedLink() {
        settings.rxPace = 75;
        EXPECT_TRUE(trace.open(dir.file(QStringLiteral("link.trace")), nullptr));
    }
    QList<QByteArray> lines() const {
        QList<QByteArray> all = dir.read(QStringLiteral("link.trace")).split('\n');
        // Splitting on the final newline leaves an empty last piece, which is dropped so the list
        // holds only written lines.
        if (!all.isEmpty() && all.last().isEmpty()) all.removeLast();
        return all;
    }
    test::ScopedWorkDir dir;
    LinkTrace trace{clock};
};

TEST(LinkTrace, AnExchangeWithATimeOutAndARetryIsTracedLineByLine) {
    TracedLink f;
    int sends = 0;
    f.ports.responder = [&](const QByteArray& w) {
        // Every write moves the fake clock 10 ms, so each stamp after a TX is 0.010 later.
        f.clock.advance(10);
        if (w == " \r") return QByteArray("\n");
        return ++sends == 1 ? QByteArray("x") : QByteArray("\r\n");  // short first, then right
    };
    f.open();
    f.link.setTrace(&f.trace);
    // The trace is set after opening, so no open line appears, and the 1000 ms move puts the first
    // entry at 1.000.
    f.clock.advance(1000);
    ASSERT_TRUE(f.link.SendAndReceive("NO\r", 2).ok);

    // The one-character reply "x" times out. Two " \r" recovery writes each get a <LF>, and then
    // attempt 2 resends NO and gets the right <CR><LF>.
    const QList<QByteArray> expected = {
        "# Orvane serial link trace, begun 2026-01-01T12:00:00.000",
        "     1.000 TX command NO<CR>",
        "     1.010 RX reply   x",
        "     1.010 -- timeout got 1 of 2 characters",
        "     1.010 TX recover  <CR>",
        "     1.020 RX reply   <LF>",
        "     1.020 TX recover  <CR>",
        "     1.030 RX reply   <LF>",
        "     1.030 -- retry   attempt 2 of 3",
        "     1.030 TX command NO<CR>",
        "     1.040 RX reply   <CR><LF>",
    };
    EXPECT_EQ(f.lines(), expected);
}

TEST(LinkTrace, AnExchangeGivenUpAndTheOpeningAreTraced) {
    TracedLink f;
    // Empty replies make every attempt time out.
    f.ports.responder = [](const QByteArray&) { return QByteArray(); };
    f.link.setTrace(&f.trace);
    f.open();
    f.link.SendAndReceive("RA\r", 37);
    f.link.CloseLink();

    const QList<QByteArray> lines = f.lines();
    ASSERT_GE(lines.size(), 4);
    // lines[0] is the header; setting the trace before opening is what puts the open line here.
    EXPECT_EQ(lines[1], "     0.000 -- open    COM1, Drake R8A: link up");
    EXPECT_EQ(lines[2], "     0.000 TX command RA<CR>");
    EXPECT_EQ(lines[3], "     0.000 -- timeout got 0 of 37 characters");
    // Three command lines show all three attempts were used before the failed line and the close.
    EXPECT_EQ(lines.count("     0.000 TX command RA<CR>"), 3);
    EXPECT_EQ(lines.count("     0.000 -- retry   attempt 3 of 3"), 1);
    EXPECT_EQ(lines[lines.size() - 2], "     0.000 -- failed  no valid reply after 3 attempts");
    EXPECT_EQ(lines.last(), "     0.000 -- close   COM1");
}

TEST(LinkTrace, AFileThatCannotBeWrittenIsRefusedWithItsReason) {
    FakeClock clock;
    LinkTrace trace(clock);
    QString error;
    // A folder that does not exist makes open fail and fill in the error text.
    EXPECT_FALSE(trace.open(QStringLiteral("/nonexistent-folder/link.trace"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(trace.isOpen());
    trace.Command("RA\r");  // writes nothing, harms nothing
}

TEST(LinkTrace, WithoutATraceNothingIsWritten) {
    TracedLink f;
    f.open();  // the trace is not handed to the link
    f.link.SendAndReceive("NO\r", 2);
    EXPECT_EQ(f.lines().size(), 1);  // the header only
}

}  // namespace
}  // namespace orvane
