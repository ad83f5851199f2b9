#include "panel_on_simulator.h"

#include "rigctl/rig_responder.h"
#include "rigctl/rig_server.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QTcpServer>

namespace orvane::test {
namespace {

// A free port on the loopback interface, found by listening on it once.
quint16 FreePort() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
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

}  // namespace
}  // namespace orvane::test
