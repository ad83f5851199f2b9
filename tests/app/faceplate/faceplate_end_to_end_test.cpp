#include "common/qstring_printer.h"
#include "panel_on_simulator.h"
#include "support/r8sim_process.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace orvane {
namespace {

#ifdef R8SIM_PATH

// The r8sim program serving an R8A on a pseudo-terminal reached through a link path, with its
// transcript in a log file.
std::unique_ptr<test::R8simProcess> StartR8a(const QString& link, const QString& log,
                                             bool wireTiming = false) {
    QStringList args{QStringLiteral("--model"), QStringLiteral("r8a"),
                     QStringLiteral("--link"),  link,
                     QStringLiteral("--log"),   log};
    if (wireTiming) args << QStringLiteral("--wire-timing");
    return std::make_unique<test::R8simProcess>(QStringLiteral(R8SIM_PATH), args);
}

TEST(FacePlateEndToEnd, KeypadTuningReachesR8simThroughThePseudoTerminal) {
    test::ScopedWorkDir dir;
    const QString link = dir.file(QStringLiteral("ttyR8"));
    const QString log = dir.file(QStringLiteral("r8sim.log"));
    {
        const auto r8sim = StartR8a(link, log);
        ASSERT_TRUE(r8sim->started());
        ASSERT_TRUE(QFileInfo(link).isSymLink());
        dir.write(QStringLiteral("ORVSET.INI"), test::SettingsFileText(2, QFile::encodeName(link)));

        SystemClock clock;
        ProgramState state(clock);
        ScriptedDialogs dialogs;
        {
            TFacePlate window(state, dialogs);
            window.FormShow();
            window.pollTimer()->stop();
            ASSERT_TRUE(state.linkState.isUp());
            ASSERT_TRUE(state.panel.PowerOn) << "the first refresh read the receiver";

            test::ClickKeys(window, "9580\r");
            EXPECT_EQ(window.panelControls().freqLbl->text(), QStringLiteral(" 9580.00"));
            EXPECT_DOUBLE_EQ(state.panel.Frequency, 9580.0);
            EXPECT_TRUE(window.FormCloseQuery());
        }
    }
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray transcript = file.readAll();
    EXPECT_TRUE(transcript.contains("RX command F0958000<CR>\n")) << transcript.constData();
}

TEST(FacePlateEndToEnd, DeviceVanishingMidExchangeTakesTheLinkDownAndReconnectingWorks) {
    test::ScopedWorkDir dir;
    const QString link = dir.file(QStringLiteral("ttyR8"));
    const QString log = dir.file(QStringLiteral("r8sim.log"));
    auto r8sim = StartR8a(link, log, true);
    ASSERT_TRUE(r8sim->started());
    dir.write(QStringLiteral("ORVSET.INI"), test::SettingsFileText(2, QFile::encodeName(link)));

    SystemClock clock;
    ProgramState state(clock);
    ScriptedDialogs dialogs;
    TFacePlate window(state, dialogs);
    window.FormShow();
    window.pollTimer()->stop();
    ASSERT_TRUE(state.linkState.isUp());
    ASSERT_TRUE(state.panel.PowerOn);

    // The receiver's device goes away while the panel waits for the status record (it takes
    // some 40 ms on the wire): the pseudo-terminal closes under the program.
    const qint64 pid = r8sim->pid();
    std::thread killer([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    });
    window.UpdateDisplay();
    killer.join();
    r8sim->reap();
    window.UpdateDisplay();  // an exchange on the dead device, whenever the kill landed
    window.Timer2Timer();    // the poll looks at the lines

    EXPECT_FALSE(state.linkState.isUp());
    EXPECT_TRUE(window.panelControls().commsLbl->isEnabled())
        << "the panel shows that the receiver is gone";
    EXPECT_EQ(window.panelActions().disconnect->text(), QStringLiteral("C&onnect"));

    // The device comes back (a new r8sim on the same path); connecting again works.
    r8sim = StartR8a(link, log);
    ASSERT_TRUE(r8sim->started());
    window.Disconnect1Click();
    EXPECT_TRUE(state.linkState.isUp());
    window.Timer2Timer();
    EXPECT_FALSE(window.panelControls().commsLbl->isEnabled());
    test::ClickKeys(window, "9580\r");
    EXPECT_DOUBLE_EQ(state.panel.Frequency, 9580.0);
    EXPECT_TRUE(state.panel.PowerOn);
    EXPECT_TRUE(window.FormCloseQuery());
}

#endif

}  // namespace
}  // namespace orvane
