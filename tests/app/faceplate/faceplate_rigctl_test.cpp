#include "panel_on_simulator.h"

#include "rigctl/rig_responder.h"
#include "rigctl/rig_server.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace orvane::test {
namespace {

// A free port on the loopback interface, found by listening on it once.
quint16 FreePort() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A network client of the panel's own server.
std::unique_ptr<QTcpSocket> Connect(const PanelOnSimulator& p) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), p.window->rigServer()->port());
    EXPECT_TRUE(WaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
    return socket;
}

// Sends the bytes and waits at most ms for an answer of n lines.
QByteArray Ask(QTcpSocket& socket, const QByteArray& bytes, int lines, int ms = 5000) {
    socket.write(bytes);
    QByteArray got;
    WaitFor(
        [&] {
            got += socket.readAll();
            return got.count('\n') >= lines;
        },
        ms);
    return got;
}

CustomSettings WithServer(quint16 port) {
    return {SettingsFileText(2, "sim:r8a") +
                "[RIGCTL]\r\nENABLED=1\r\nPORT=" + QByteArray::number(port) + "\r\n",
            "sim:r8a"};
}

TEST(FacePlateRigctl, TheServerIsOffUnlessEnabled) {
    PanelOnSimulator p;
    EXPECT_EQ(p.window->rigServer(), nullptr);
    PanelOnSimulator on(WithServer(FreePort()));
    ASSERT_NE(on.window->rigServer(), nullptr);
    EXPECT_TRUE(on.window->rigServer()->listening());
}

TEST(FacePlateRigctl, ATakenPortIsInTheCommsHintAndThePanelWorksOn) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    PanelOnSimulator p(WithServer(other.serverPort()));
    EXPECT_EQ(p.window->rigServer(), nullptr);
    const QString hint = p.ui().commsLbl->property("hint").toString();
    EXPECT_TRUE(hint.contains(QStringLiteral("Port %1 is in use").arg(other.serverPort())))
        << hint.toStdString();
    p.tune(9580.0);
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
}

TEST(FacePlateRigctl, ClientChangesReachTheReceiverAndThePanelAtOnce) {
    PanelOnSimulator p;
    RigResponder rig(p.window->rigControl());
    p.clear();
    EXPECT_EQ(rig.answer(QByteArray("F 9580000")).text, "RPRT 0\n");
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
    EXPECT_TRUE(p.commands().contains("F0958000\r"));
    EXPECT_EQ(rig.answer(QByteArray("f")).text, "9580000\n");

    p.clear();
    EXPECT_EQ(rig.answer(QByteArray("M USB 2400 m")).text, "RPRT 0\nUSB\n2300\n");
    EXPECT_EQ(p.ui().modeLst->currentIndex(), 5);
    EXPECT_EQ(p.ui().bwLst->currentIndex(), 3);
    EXPECT_TRUE(p.commands().contains("M1\r"));

    EXPECT_EQ(rig.answer(QByteArray("V VFOB v")).text, "RPRT 0\nVFOB\n");
    EXPECT_EQ(p.state->panel.Vfo, VfoChoice::B);
}

TEST(FacePlateRigctl, ThePanelsOwnChangesAreWhatTheNextReadReturns) {
    PanelOnSimulator p;
    RigResponder rig(p.window->rigControl());
    p.tune(7100.0);
    p.clear();
    EXPECT_EQ(rig.answer(QByteArray("f m v t")).text, "7100000\nAM\n6000\nVFOA\n0\n");
    // Reads take no serial exchange.
    EXPECT_TRUE(p.commands().isEmpty());
}

TEST(FacePlateRigctl, ChangesWhileTheReceiverIsOffAreRefused) {
    PanelOnSimulator p;
    RigResponder rig(p.window->rigControl());
    p.window->PowerBtnClick();
    ASSERT_FALSE(p.state->panel.PowerOn);
    p.clear();
    EXPECT_EQ(rig.answer(QByteArray("F 9580000")).text, "RPRT -20\n");
    EXPECT_TRUE(p.commands().isEmpty());
    EXPECT_EQ(rig.answer(QByteArray("\\set_powerstat 1 \\get_powerstat")).text, "RPRT 0\n1\n");
    EXPECT_TRUE(p.state->panel.PowerOn);
}

TEST(FacePlateRigctl, OnlyTheLinksBusyStateHoldsNetworkChangesNotAWaitCursor) {
    PanelOnSimulator p(WithServer(FreePort()));
    ASSERT_NE(p.window->rigServer(), nullptr);
    auto client = Connect(p);
    {
        // The database's progress window shows the wait cursor while the receiver is idle.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        EXPECT_EQ(Ask(*client, "F 7100000\n", 1), "RPRT 0\n");
        EXPECT_EQ(p.freqText(), QStringLiteral(" 7100.00"));
    }
    // A run that holds the link (a memory fill) keeps the change waiting until it ends; other
    // clients' reads are answered meanwhile.
    std::optional<LinkBusy> fill;
    fill.emplace(p.state->link.guard(), LinkUse::Fill);
    EXPECT_EQ(Ask(*client, "F 9580000\n", 1, 200), "");
    auto reader = Connect(p);
    EXPECT_EQ(Ask(*reader, "f\n", 1), "7100000\n");
    EXPECT_EQ(p.freqText(), QStringLiteral(" 7100.00"));
    fill.reset();
    EXPECT_TRUE(WaitFor([&] { return client->readAll() == "RPRT 0\n"; }));
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
}

TEST(FacePlateRigctl, ReadsDuringAMemoryRunAnswerThePanelTheRunPutsBack) {
    PanelOnSimulator p(WithServer(FreePort()));
    ASSERT_NE(p.window->rigServer(), nullptr);
    p.tune(7100.0);
    ASSERT_EQ(p.state->panel.Vfo, VfoChoice::A);
    auto client = Connect(p);
    Receiver& rx = p.state->receiver;
    for (const LinkUse use : {LinkUse::Fill, LinkUse::Capture}) {
        SCOPED_TRACE(use == LinkUse::Fill ? "fill" : "capture");
        // The run works on the other VFO and puts the first one back before it lets go.
        std::optional<LinkBusy> run;
        run.emplace(p.state->link.guard(), use);
        rx.SendControlCommand(Tag::Vfo, true);
        rx.Tune(15400.0);
        ASSERT_EQ(p.state->panel.Vfo, VfoChoice::B);
        // A Hamlib client opening meanwhile reads the VFO, then puts back the one it found.
        const QByteArray vfo = Ask(*client, "v\n", 1);
        EXPECT_EQ(vfo, "VFOA\n");
        EXPECT_EQ(Ask(*client, "f m\n", 3), "7100000\nAM\n6000\n");
        client->write("V VFOA\nm\nV " + vfo);
        EXPECT_EQ(Ask(*client, "", 1, 200), "");
        rx.SendControlCommand(Tag::Vfo, true);
        run.reset();
        EXPECT_EQ(Ask(*client, "", 4), "RPRT 0\nAM\n6000\nRPRT 0\n");
        EXPECT_EQ(p.state->panel.Vfo, VfoChoice::A);
        EXPECT_EQ(p.freqText(), QStringLiteral(" 7100.00"));
        // With the run over, reads follow the receiver again.
        p.tune(7105.0);
        EXPECT_EQ(Ask(*client, "f\n", 1), "7105000\n");
        p.tune(7100.0);
    }
}

// The tuning commands the receiver has taken since the last clear().
int Tunings(PanelOnSimulator& p) {
    int n = 0;
    for (const QByteArray& c : p.commands()) n += c.startsWith('F') ? 1 : 0;
    return n;
}

TEST(FacePlateRigctl, AFloodingClientHoldsNeitherOtherClientsNorThePanelsKeypad) {
    PanelOnSimulator p(WithServer(FreePort()));
    auto flood = Connect(p);
    auto other = Connect(p);
    constexpr int kFloodLines = 200;
    QByteArray lines;
    for (int i = 0; i < kFloodLines; ++i) lines += i % 2 ? "F 7000010\n" : "F 7000000\n";
    p.clear();

    // Once the flood's first change is made, the listener uses the keypad and another client
    // asks for the VFO: both wait in the event queue as a user's clicks do.
    int tunedBeforeKeypad = -1;
    bool asked = false;
    LinkGuard& guard = p.state->link.guard();
    QObject::connect(&guard, &LinkGuard::free, p.window.get(), [&] {
        if (asked || guard.holder() != LinkUse::Network) return;
        asked = true;
        QTimer::singleShot(0, p.window.get(), [&] {
            tunedBeforeKeypad = Tunings(p);
            p.clickKeys("9580\r");
        });
        other->write("v\n");
    });
    flood->write(lines);  // and never reads the answers
    ASSERT_TRUE(WaitFor([&] { return tunedBeforeKeypad >= 0; }));
    EXPECT_LT(tunedBeforeKeypad, kFloodLines / 20);
    EXPECT_TRUE(p.commands().contains("F0958000\r"));

    QByteArray answer;
    ASSERT_TRUE(WaitFor([&] {
        answer += other->readAll();
        return answer.endsWith('\n');
    }));
    EXPECT_EQ(answer, "VFOA\n");
    EXPECT_LT(Tunings(p), kFloodLines / 4);
    flood->abort();
}

TEST(FacePlateRigctl, TheCommsHintCountsTheClientsAndTheLongestIdleMakesRoom) {
    PanelOnSimulator p(WithServer(FreePort()));
    auto hint = [&] { return p.ui().commsLbl->property("hint").toString(); };
    EXPECT_TRUE(hint().endsWith(QStringLiteral("\nNetwork clients: 0"))) << hint().toStdString();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < RigServer::MaxClients; ++i) {
        idle.push_back(Connect(p));
        // Each has said something once, the first longest ago.
        EXPECT_EQ(Ask(*idle.back(), "v\n", 1), "VFOA\n");
    }
    ASSERT_TRUE(
        WaitFor([&] { return p.window->rigServer()->clientCount() == RigServer::MaxClients; }));
    EXPECT_TRUE(hint().endsWith(QStringLiteral("\nNetwork clients: 32"))) << hint().toStdString();
    // The first one speaks again: the second is now the one idle longest.
    EXPECT_EQ(Ask(*idle[0], "f\n", 1), "5975000\n");

    auto newcomer = Connect(p);
    EXPECT_EQ(Ask(*newcomer, "v\n", 1), "VFOA\n");
    EXPECT_TRUE(WaitFor([&] { return idle[1]->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(idle[0]->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(Ask(*idle[0], "v\n", 1), "VFOA\n");
    EXPECT_EQ(p.window->rigServer()->clientCount(), RigServer::MaxClients);

    newcomer->disconnectFromHost();
    EXPECT_TRUE(WaitFor([&] { return hint().endsWith(QStringLiteral("\nNetwork clients: 31")); }))
        << hint().toStdString();
}

}  // namespace
}  // namespace orvane::test
