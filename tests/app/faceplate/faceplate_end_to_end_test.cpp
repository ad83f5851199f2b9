#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTimer>

namespace orvane {
namespace {

#ifdef R8SIM_PATH

// The r8sim program serving an R8A on a pseudo-terminal reached through a link path, with its
// transcript in a log file.
class R8simProcess {
public:
    R8simProcess(const QString& link, const QString& log) {
        proc_.start(QStringLiteral(R8SIM_PATH),
                    {QStringLiteral("--model"), QStringLiteral("r8a"), QStringLiteral("--link"),
                     link, QStringLiteral("--log"), log});
        // The device path is printed once the link exists.
        if (proc_.waitForStarted(5000))
            while (!proc_.canReadLine() && proc_.waitForReadyRead(5000)) {
            }
        started_ = proc_.canReadLine();
    }
    ~R8simProcess() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.write("quit\n");
        if (!proc_.waitForFinished(3000)) {
            proc_.kill();
            proc_.waitForFinished(3000);
        }
    }
    bool started() const { return started_; }

private:
    QProcess proc_;
    bool started_ = false;
};

TEST(FacePlateEndToEnd, KeypadTuningReachesR8simThroughThePseudoTerminal) {
    test::ScopedWorkDir dir;
    const QString link = dir.file(QStringLiteral("ttyR8"));
    const QString log = dir.file(QStringLiteral("r8sim.log"));
    {
        R8simProcess r8sim(link, log);
        ASSERT_TRUE(r8sim.started());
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
            EXPECT_EQ(qobject_cast<QLabel*>(window.control(QStringLiteral("FreqLbl")))->text(),
                      QStringLiteral(" 9580.00"));
            EXPECT_DOUBLE_EQ(state.panel.Frequency, 9580.0);
            EXPECT_TRUE(window.FormCloseQuery());
        }
    }
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray transcript = file.readAll();
    EXPECT_TRUE(transcript.contains("RX command F0958000<CR>\n")) << transcript.constData();
}

#endif

}  // namespace
}  // namespace orvane
