/*
 * Checks SerialLink's opening, closing and SendAndReceive exchanges over LinkFixture's fake port.
 * Opening needs a port number from 1 to 4, a port that opens and accepts its set-up, DSR raised
 * and a chosen model. Failing any of these leaves linkDown at 1, and a port that never opened also
 * leaves a negative handle. A failed exchange is tried three times with two " \r" recovery writes
 * after each try, then beeps and returns blanks; with the link down it is skipped without touching
 * the port.
 */
#include "receiver/link_fixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::LinkFixture;

TEST(SerialLink, OpeningSetsHandleAndLinkDownByWhatThePortAllows) {
    struct Case {
        const char* name;
        int port;
        ReceiverModel model;
        bool openFails;
        bool setupFails;
        bool dsr;
        bool open;
        int linkDown;
    } cases[] = {
        {"up", 1, ReceiverModel::R8A, false, false, true, true, 0},
        {"r8 up", 3, ReceiverModel::R8, false, false, true, true, 0},
        {"no such port", 0, ReceiverModel::R8A, false, false, true, false, 1},
        {"device will not open", 2, ReceiverModel::R8A, true, false, true, false, 1},
        {"no DSR", 1, ReceiverModel::R8A, false, false, false, true, 1},
        {"set-up refused", 1, ReceiverModel::R8, false, true, true, true, 1},
        {"model not chosen", 1, ReceiverModel::None, false, false, true, true, 1},
    };
    // A fresh fixture per case, because the factory's flags only reach ports it creates
    // afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f(c.model);
        f.settings.port = c.port;
        f.ports.openFails = c.openFails;
        f.ports.setupFails = c.setupFails;
        f.ports.lines.dsr = c.dsr;
        f.open();
        EXPECT_EQ(f.state.isOpen(), c.open);
        EXPECT_EQ(f.state.linkDown, c.linkDown);
        if (!c.open) {
            // Only a port that never opened leaves a negative handle; the other failures keep the
            // port open with linkDown set.
            EXPECT_LT(f.state.portHandle, 0);
        }
    }
}

TEST(SerialLink, OpensWithTheModelsLineSetUpAndClosesWithTheLinesDropped) {
    LinkFixture f(ReceiverModel::R8);
    f.open();
    ASSERT_TRUE(f.state.isUp());
    // The factory's setupLog outlives each port, so it still lists the Closing set-up after
    // CloseLink has destroyed the port; opening also flushes the port twice.
    EXPECT_EQ(f.ports.setupLog, QList<LineSetup>{LineSetup::R8});
    EXPECT_EQ(f.ports.last->flushes(), 2);
    f.link.CloseLink();  // the port is gone afterwards; the log stays
    EXPECT_EQ(f.ports.setupLog, (QList<LineSetup>{LineSetup::R8, LineSetup::Closing}));
    EXPECT_EQ(f.state.portHandle, -1);
    EXPECT_EQ(f.state.linkDown, 1);

    f.open();  // reopening replaces the port
    EXPECT_TRUE(f.state.isUp());
    EXPECT_NE(f.ports.last, nullptr);
}

TEST(SerialLink, ExchangeWithTheLinkDownTouchesNothing) {
    LinkFixture f;
    f.ports.lines.dsr = false;
    f.open();
    // 37 is the R8A's status length, as StatusLength checks further on.
    const ExchangeResult r = f.link.SendAndReceive("RA\r", 37);
    EXPECT_TRUE(r.skipped);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reply.isEmpty());
    EXPECT_TRUE(f.ports.last->written().isEmpty());
    // A skipped exchange never shows the busy cursor.
    EXPECT_TRUE(f.host.cursor.isEmpty());
}

TEST(SerialLink, AGoodExchangeSendsOnceAndRestoresTheCursor) {
    LinkFixture f;
    f.open();
    const ExchangeResult r = f.link.SendAndReceive("A1\r", 2);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.skipped);
    EXPECT_EQ(r.reply, QByteArray("\r\n"));
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(f.ports.last->written(), QByteArray("A1\r"));
    // One exchange is one busy spell: the cursor is shown once and hidden once.
    EXPECT_EQ(f.host.cursor, (QList<bool>{true, false}));
}

TEST(SerialLink, AFailedReplyIsTriedThreeTimesWithRecoveryThenBlanked) {
    struct Case {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"carriage return instead of line feed", "\r\r"},
        {"too short", "\n"},
        {"no answer", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.panel.PowerOn = true;
        // The recovery writes get nothing, and NO gets a wrong answer: <CR> where <LF> belongs,
        // one character short, or nothing at all.
        f.ports.responder = [&](const QByteArray& w) {
            return w == " \r" ? QByteArray() : c.answer;
        };
        f.open();
        const ExchangeResult r = f.link.SendAndReceive("NO\r", 2);
        EXPECT_FALSE(r.ok);
        // The blank reply is 37 spaces, the R8A status length, even though only 2 were expected;
        // PowerOn being set is why there is one beep.
        EXPECT_EQ(r.reply, QByteArray(37, ' '));
        // Each attempt writes the command and then two recovery writes, and all three attempts are
        // used.
        EXPECT_EQ(f.ports.last->written(), QByteArray("NO\r \r \r").repeated(3));
        EXPECT_EQ(f.host.beeps, 1);
        EXPECT_EQ(f.host.cursor, (QList<bool>{true, false}));
    }
}

TEST(SerialLink, NoBeepWhileThePowerIsOffAndNoCursorDuringTheProgramsScan) {
    LinkFixture f;
    // PowerOn is not set here, so the failure beeps nothing, and program scanning keeps the cursor
    // hidden.
    f.ports.responder = [](const QByteArray&) { return QByteArray(); };
    f.open();
    f.link.setProgramScanning(true);
    f.link.SendAndReceive("NO\r", 2);
    EXPECT_EQ(f.host.beeps, 0);
    EXPECT_TRUE(f.host.cursor.isEmpty());
}

TEST(SerialLink, SucceedsOnASecondAttempt) {
    LinkFixture f;
    int sends = 0;
    f.ports.responder = [&](const QByteArray& w) {
        if (w == " \r") return QByteArray("\n");
        // The first NO gets the short "x", and the second, sent after one recovery round, gets the
        // right <CR><LF>.
        return ++sends == 1 ? QByteArray("x") : QByteArray("\r\n");
    };
    f.open();
    const ExchangeResult r = f.link.SendAndReceive("NO\r", 2);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.reply, QByteArray("\r\n"));
    EXPECT_EQ(f.ports.last->written(), QByteArray("NO\r \r \rNO\r"));
}

TEST(SerialLink, AnExpectedCountOfZeroSendsOnceAndReadsNothing) {
    LinkFixture f;
    f.ports.responder = [](const QByteArray&) { return QByteArray(); };
    f.open();
    // An expected count of 0 means one write and no read, so the exchange succeeds even though the
    // port never answers.
    const ExchangeResult r = f.link.SendAndReceive("U", 0);
    EXPECT_EQ(f.ports.last->written(), QByteArray("U"));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.reply.isEmpty());
    EXPECT_EQ(r.count, 0);
}

TEST(SerialLink, ADeviceThatVanishesMidExchangeYieldsBlanksAndNoDSR) {
    LinkFixture f;
    f.panel.PowerOn = true;
    f.open();
    // A port that vanishes gives a failed exchange with 37 blanks, no characters counted and an
    // error code, and DSR then reads as low.
    f.ports.last->setVanished(true);
    const ExchangeResult r = f.link.SendAndReceive("RA\r", 37);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reply, QByteArray(37, ' '));
    EXPECT_EQ(r.count, 0);
    EXPECT_NE(r.error, 0);
    EXPECT_FALSE(f.link.ReadDSR());
}

TEST(SerialLink, DirectMethodPacesCharactersAndTimesOutWithoutCTS) {
    LinkFixture f;
    // winBuffer 0 with txPace 5 paces the nine characters of the frequency text, taking at least 9
    // × 5 = 45 ticks.
    f.settings.winBuffer = 0;
    f.settings.txPace = 5;
    f.settings.rxPace = 20;
    f.open();
    const qint64 start = f.clock.ticks();
    EXPECT_EQ(f.link.SendText("F0597500\r"), 0);
    EXPECT_EQ(f.ports.last->written(), QByteArray("F0597500\r"));
    EXPECT_GE(f.clock.ticks() - start, 9 * 5);

    f.ports.last->clearWritten();
    // With the lines set so that CTS stays low, SendText writes nothing and gives up after about
    // rxPace (20) ticks, returning an error code.
    f.ports.last->setLines({true, false, false});
    const qint64 before = f.clock.ticks();
    EXPECT_NE(f.link.SendText("RA\r"), 0);
    EXPECT_TRUE(f.ports.last->written().isEmpty());
    EXPECT_GE(f.clock.ticks() - before, 20);  // waited the per-character time-out, no longer
    EXPECT_LE(f.clock.ticks() - before, 22);
}

TEST(SerialLink, StatusLengthFollowsTheModel) {
    struct Case {
        ReceiverModel model;
        int length;
    } cases[] = {{ReceiverModel::R8, 25}, {ReceiverModel::R8A, 37}, {ReceiverModel::None, 0}};
    for (const auto& c : cases) {
        LinkFixture f(c.model);
        EXPECT_EQ(f.link.StatusLength(), c.length);
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(SerialLink, AfterDsrLossTheLinesAreStillWatchedButNothingIsSent) {
    test::LinkFixture f;
    f.open();
    FakeSerialPort* port = f.ports.last;
    port->setLines({false, true, false});
    // The link is marked down and the Closing set-up is applied, but the port object stays, so
    // ReadDSR still reads its lines.
    f.link.CloseLinkWatchingLines();
    EXPECT_EQ(f.state.portHandle, -1);
    EXPECT_EQ(f.state.linkDown, 1);
    EXPECT_EQ(port->setups().last(), LineSetup::Closing);
    EXPECT_FALSE(f.link.ReadDSR());
    port->setLines({true, true, false});
    EXPECT_TRUE(f.link.ReadDSR());  // DSR coming back is seen

    port->clearWritten();
    // Even with the port still there, exchanges are skipped while the link is down.
    EXPECT_TRUE(f.link.SendAndReceive("NO\r", 2).skipped);
    EXPECT_TRUE(port->written().isEmpty());

    f.link.OpenLink();  // the user connects again: a fresh port, set up once
    // OpenLink creates a new port with its own set-up list, so only the R8A set-up appears on it.
    EXPECT_EQ(f.ports.last->setups(), QList<LineSetup>{LineSetup::R8A});
    EXPECT_TRUE(f.state.isUp());
}

}  // namespace
}  // namespace orvane
