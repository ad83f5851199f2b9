/*
 * Tests RigServer over real loopback TCP sockets against a FakeRig, pumping the Qt event loop by
 * hand because no loop runs in these tests. WaitFor polls a condition while processing events
 * until a deadline. ServerFixture starts a server on a system-chosen port, opens client sockets
 * and, through ask, writes a request and collects the reply until enough newline-ended lines have
 * arrived. The tests cover two clients sharing one rig, a client that leaves mid-line, garbage and
 * oversized lines, changes held back while the link is busy, quitting, a port already in use, and
 * address validation.
 */
#include "rigctl/rig_server.h"
#include "rigctl/fake_rig.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

namespace orvane::test {
namespace {

// Default upper bound for WaitFor. Passing tests return as soon as their condition holds, so this
// limit only sets how long a failing test hangs.
constexpr int kWaitMs = 5000;

// The condition is checked before the deadline, so a condition already true returns true even when
// ms has passed. processEvents runs socket and server signals for up to 10 ms per turn; without it
// no bytes would ever arrive in this thread.
bool WaitFor(const std::function<bool()>& done, int ms = kWaitMs) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A server on a port the system chose, on the loopback interface.
struct ServerFixture {
    FakeRig rig;
    RigServer server{rig};
    ServerFixture() {
        RigServerConfig config;
        // Port 0 lets the system pick a free port, which server.port() reports afterwards, so
        // tests running side by side do not collide.
        config.port = 0;
        const Result started = server.start(config);
        // EXPECT rather than ASSERT, because a constructor cannot return out of the test; a failed
        // start is reported here and the later connects fail as well.
        EXPECT_TRUE(started.ok()) << started.reason().toStdString();
    }
    std::unique_ptr<QTcpSocket> connect() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), server.port());
        // connectToHost is asynchronous, so the socket is only usable once its state has reached
        // ConnectedState.
        EXPECT_TRUE(WaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }
    // Sends the bytes and waits for an answer of n lines.
    QByteArray ask(QTcpSocket& socket, const QByteArray& bytes, int lines) {
        socket.write(bytes);
        QByteArray got;
        // The result of WaitFor is ignored. On timeout the partial reply is returned, so the
        // caller's EXPECT_EQ shows what did arrive. Counting newlines means a 3-line reply such as
        // the one to "+f" is not cut short after its first line.
        WaitFor([&] {
            got += socket.readAll();
            return got.count('\n') >= lines;
        });
        return got;
    }
};

TEST(RigServer, TwoClientsTakeTurnsAndEachSeesTheOthersChange) {
    ServerFixture f;
    auto a = f.connect();
    auto b = f.connect();
    // The first read gives the fake rig's starting frequency. It is asked again after b's change
    // to show that both clients see one shared rig.
    EXPECT_EQ(f.ask(*a, "f\n", 1), "9580000\n");
    EXPECT_EQ(f.ask(*b, "F 7000000\n", 1), "RPRT 0\n");
    EXPECT_EQ(f.ask(*a, "f\n", 1), "7000000\n");
    // The "+" prefix asks for the labelled form: the command name, the labelled value and the
    // status line, three lines in all.
    EXPECT_EQ(f.ask(*b, "+f\n", 3), "get_freq:\nFrequency: 7000000\nRPRT 0\n");
    EXPECT_EQ(f.server.clientCount(), 2);
}

TEST(RigServer, AClientThatLeavesMidLineChangesNothingAndIsForgotten) {
    ServerFixture f;
    auto a = f.connect();
    auto b = f.connect();
    // No newline is sent, so "F 7000" is an unfinished command. flush pushes the bytes out before
    // the disconnect, so the server really holds a partial line when the client leaves.
    a->write("F 7000");
    a->flush();
    a->disconnectFromHost();
    a.reset();
    // The server notices the close only through events, so the test waits until it has dropped
    // back to one client.
    EXPECT_TRUE(WaitFor([&] { return f.server.clientCount() == 1; }));
    // calls stays empty, showing that the partial line never reached the rig as a change.
    EXPECT_TRUE(f.rig.calls.isEmpty());
    EXPECT_EQ(f.ask(*b, "f\n", 1), "9580000\n");
}

TEST(RigServer, GarbageAndHugeLinesAreAnsweredAsBadWithoutHurtingOthers) {
    ServerFixture f;
    auto bad = f.connect();
    auto good = f.connect();
    // 1 MiB with no newline, far beyond RigServer::MaxLineLength.
    const QByteArray huge(1024 * 1024, 'F');
    bad->write(huge);
    // The other client is answered while the huge line is still arriving.
    EXPECT_EQ(f.ask(*good, "f\n", 1), "9580000\n");
    // The leading newline ends the huge line, which is answered RPRT -1. The "f" after it is
    // answered normally, so the connection recovers once the next line begins.
    EXPECT_EQ(f.ask(*bad, "\nf\n", 2), "RPRT -1\n9580000\n");
    // The explicit length of 13 is needed because the literal holds a zero byte, which would
    // otherwise end it early. A line that is unreadable gets a different status from one that is
    // too long.
    EXPECT_EQ(f.ask(*bad, QByteArray("\x00\xff\x7f garbage\n", 13), 1), "RPRT -4\n");
    // A line just over the cap, ended in the same write, is refused as a whole.
    EXPECT_EQ(f.ask(*bad, QByteArray(RigServer::MaxLineLength + 1, 'f') + "\nv\n", 2),
              "RPRT -1\nVFOA\n");
    // None of the lines sent in this test changed the rig.
    EXPECT_TRUE(f.rig.calls.isEmpty());
}

TEST(RigServer, ChangesWaitWhileTheReceiverIsBusyAndReadsDoNot) {
    ServerFixture f;
    auto a = f.connect();
    // While this LinkBusy object lives, the rig's link is held for the Fill use. Destroying it
    // releases the link.
    auto busy = std::make_unique<LinkBusy>(f.rig.link, LinkUse::Fill);
    // A read is answered while the link is busy, as long as no change is waiting ahead of it.
    EXPECT_EQ(f.ask(*a, "f\n", 1), "9580000\n");
    // The change and the read arrive in one write, so the read is queued behind the change that is
    // waiting.
    a->write("F 7000000\nf\n");
    QByteArray got;
    // The condition is never true, so this only pumps events for 50 ms, giving the server the
    // chance to answer if it did not hold back.
    WaitFor([&] { return false; }, 50);
    got += a->readAll();
    // Not even the "f" is answered: replies keep the order of the requests, so the read waits
    // behind the held change.
    EXPECT_EQ(got, "");
    EXPECT_TRUE(f.rig.calls.isEmpty());
    busy.reset();  // the link's free() lets the change go
    EXPECT_TRUE(WaitFor([&] {
        got += a->readAll();
        return got.count('\n') >= 2;
    }));
    // Both answers arrive in request order, and the read already sees the new frequency.
    EXPECT_EQ(got, "RPRT 0\n7000000\n");
}

TEST(RigServer, QuitClosesTheConnection) {
    ServerFixture f;
    auto a = f.connect();
    // "q" is still answered with RPRT 0 before the server closes the connection.
    EXPECT_EQ(f.ask(*a, "q\n", 1), "RPRT 0\n");
    EXPECT_TRUE(WaitFor([&] { return a->state() == QAbstractSocket::UnconnectedState; }));
    // The server drops the closed client from its count, reaching zero.
    EXPECT_TRUE(WaitFor([&] { return f.server.clientCount() == 0; }));
}

TEST(RigServer, APortInUseIsReportedAndTheServerStaysOff) {
    QTcpServer other;
    // Port 0 gives the other listener a free loopback port, which is then used for the RigServer's
    // start so that the port is already taken.
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    FakeRig rig;
    RigServer server(rig);
    RigServerConfig config;
    config.port = other.serverPort();
    const Result started = server.start(config);
    EXPECT_FALSE(started.ok());
    // The reason text must say the port is "in use"; the streamed reason shows it when the check
    // fails.
    EXPECT_TRUE(started.reason().contains(QStringLiteral("in use")))
        << started.reason().toStdString();
    EXPECT_FALSE(server.listening());
}

TEST(RigServer, AddressesAndAllowListEntriesAreChecked) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"127.0.0.1", false, true},
        {"0.0.0.0", false, true},
        {"::1", false, true},
        {"192.168.1.5", false, true},
        {"192.168.1.0/24", true, true},
        {"192.168.1.0/24", false, false},
        {"localhost", false, false},
        {"300.1.1.1", false, false},
        {"", false, false},
        {"10.0.0.0/99", true, false},
        {"1.2.3", false, true},  // Qt reads it as 1.2.0.3, as inet_aton does
    };
    for (const auto& [text, subnet, valid] : cases)
        EXPECT_EQ(ValidRigAddress(QString::fromLatin1(text), subnet), valid) << text;
}

}  // namespace
}  // namespace orvane::test
