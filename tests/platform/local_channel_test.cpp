/*
 * Tests of the named local channel between program instances: one instance listens under a name,
 * and other instances detect it or send it command numbers. A second listener under a taken name
 * fails, and only numbers in the accepted set reach the handler, whether they come through Send or
 * as raw lines on the socket. One test keeps a handler inside a nested event loop while the sender
 * hangs up, to show the channel survives the socket going away.
 */
#include "platform/local_channel.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

namespace orvane {
namespace {

// Keeps handling events in slices of at most 10 ms until the deadline passes, so queued socket
// reads and timers run before the test checks what arrived.
void PumpEventsFor(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The process id keeps channel names apart between test runs, and each test adds its own letter so
// the tests never share a channel.
QString TestName() {
    return QStringLiteral("OrvaneTest%1").arg(QCoreApplication::applicationPid());
}

TEST(LocalChannel, ASecondInstanceFindsTheFirst) {
    const QString name = TestName() + "a";
    EXPECT_FALSE(LocalChannel::AnotherInstanceRuns(name));
    LocalChannel first(name, {2005, 2006});
    ASSERT_TRUE(first.listen());
    EXPECT_TRUE(LocalChannel::AnotherInstanceRuns(name));
    LocalChannel second(name, {2005, 2006});
    EXPECT_FALSE(second.listen());
}

TEST(LocalChannel, TakesOnlyTheAcceptedCommandNumbers) {
    const QString name = TestName() + "b";
    LocalChannel channel(name, {2005, 2006});
    ASSERT_TRUE(channel.listen());
    QList<int> received;
    channel.setHandler([&](int number) { received << number; });

    EXPECT_TRUE(LocalChannel::Send(name, 2005));
    // Send still returns true for 1964; only the handler's list shows that it was dropped.
    EXPECT_TRUE(LocalChannel::Send(name, 1964));  // delivered, but not accepted from outside
    EXPECT_TRUE(LocalChannel::Send(name, 2006));

    QLocalSocket raw;
    raw.connectToServer(UserSocketName(name));
    ASSERT_TRUE(raw.waitForConnected(500));
    // Of these raw lines only "2006" is a well-formed number in the accepted set, so the handler
    // receives just one more 2006.
    raw.write("2005; rm -rf /\n-2005\n0x7D5\n\n2006\n");
    raw.waitForBytesWritten(500);
    PumpEventsFor(300);
    EXPECT_EQ(received, (QList<int>{2005, 2006, 2006}));
}

// A command that opens a modal box turns the event loop while it runs; the sender hanging up
// meanwhile must not leave the channel reading a socket that is gone.
TEST(LocalChannel, ACommandWithItsOwnEventLoopOutlivesTheSendersSocket) {
    const QString name = TestName() + "c";
    LocalChannel channel(name, {2005, 2006});
    ASSERT_TRUE(channel.listen());
    QList<int> received;
    channel.setHandler([&](int number) {
        received << number;
        // Only the first command opens the nested loop; the second is recorded and returns at
        // once.
        if (received.size() > 1) return;
        QEventLoop box;  // as a message box's exec() does
        QTimer::singleShot(300, &box, &QEventLoop::quit);
        box.exec();
    });

    QLocalSocket raw;
    raw.connectToServer(UserSocketName(name));
    ASSERT_TRUE(raw.waitForConnected(500));
    raw.write("2005\n2006\n");
    raw.waitForBytesWritten(500);
    // The sender hangs up while the handler for 2005 is still inside its 300 ms nested loop; the
    // 600 ms pump below outlasts that loop.
    raw.disconnectFromServer();
    PumpEventsFor(600);
    EXPECT_EQ(received, (QList<int>{2005, 2006}));
}

TEST(LocalChannel, MessageParse) {
    struct Case {
        const char* line;
        int number;
    } cases[] = {{"2005\n", 2005}, {" 2006 \r\n", 2006}, {"20a5\n", 0},
                 {"", 0},          {"99999999\n", 0},    {"-1\n", 0}};
    for (const auto& c : cases) EXPECT_EQ(LocalChannel::ParseMessage(c.line), c.number) << c.line;
}

}  // namespace
}  // namespace orvane
