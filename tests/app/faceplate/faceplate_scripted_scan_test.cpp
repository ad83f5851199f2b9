// The whole main window on a scripted port and a fake clock: an A-B scan from the panel's scan
// button, with the scan parameters chosen in the Options dialog it opens, followed through the
// commands the port received and the panel's frequency display.
#include "app/faceplate.h"
#include "app/program_state.h"
#include "app/scan_mode.h"
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"
#include "platform/clock.h"
#include "receiver/receiver_model.h"
#include "receiver/sim/status_record.h"
#include "settings/options_form.h"
#include "support/fake_port_factory.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace orvane {
namespace {

constexpr int kScanTickMs = 10;    // the panel's scan timer
constexpr qint64 kHzPerUnit = 10;  // "F" counts HF frequencies in 10 Hz
constexpr int kFrequencyDigits = 7;

// An R8A as a script on the fake port: "F" tunes the active VFO, "VA" / "VB" choose one, "RA"
// reports the active VFO's frequency in a status record; every other command gets the short
// reply. The frequency commands it took are kept in order.
class ScriptedR8a {
public:
    QByteArray answer(const QByteArray& written) {
        const QByteArray shortReply = QByteArray("\r\n").right(traits().shortReply);
        if (written == "RA\r") {
            sim::StatusInput in;
            in.settings.frequencyHz = hz_[vfo_];
            in.vfoA = vfo_ == 0;
            return sim::BuildStatusRecord(in);
        }
        if (written == "VA\r" || written == "VB\r") {
            vfo_ = written == "VA\r" ? 0 : 1;
            return shortReply;
        }
        if (written.startsWith('F') && written.size() == 1 + kFrequencyDigits + 1) {
            hz_[vfo_] = written.mid(1, kFrequencyDigits).toLongLong() * kHzPerUnit;
            tunedKHz << hz_[vfo_] / 1000.0;
            return QByteArray("\r\n").right(traits().frequencyReply);
        }
        if (written == "RS\r") return QByteArray("\r\n").right(traits().scanResumeReply);
        return shortReply;
    }

    QList<double> tunedKHz;

private:
    static const ReceiverTraits& traits() { return Traits(ReceiverModel::R8A); }

    std::array<qint64, 2> hz_{5975000, 5975000};
    int vfo_ = 0;
};

TEST(FacePlateScriptedPort, AnABScanStepsBetweenTheVfosUntilTheScanButtonStopsIt) {
    test::ScopedWorkDir dir;
    dir.write(QStringLiteral("ORVSET.INI"),
              "[OPTIONS]\r\nRADIO=2\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n");
    FakeClock clock;
    ScriptedR8a receiver;
    test::FakePortFactory ports;
    ports.responder = [&receiver](const QByteArray& written) { return receiver.answer(written); };
    ProgramState state(clock, ports);
    ScriptedDialogs dialogs;
    TFacePlate window(state, dialogs);
    window.FormShow();
    window.pollTimer()->stop();
    ASSERT_TRUE(state.linkState.isUp());
    ASSERT_TRUE(state.panel.PowerOn) << "the first refresh read the scripted status record";

    // VFO B at 9515 kHz, VFO A at 9500 kHz: the scan's range.
    window.VFOBtnClick();
    test::ClickKeys(window, "9515\r");
    window.VFOBtnClick();
    test::ClickKeys(window, "9500\r");
    ASSERT_EQ(receiver.tunedKHz, (QList<double>{9515, 9500}));
    receiver.tunedKHz.clear();

    // No scan mode is set: the scan button opens the Options dialog on its Scan page, where
    // the user picks an A-B seek, and the scan starts.
    QList<int> pages;
    window.setOptionsDialog([&](int page) {
        pages << page;
        state.settings.scanMode = int(ScanMode::AB);
        state.settings.scanType = int(ScanType::Seek);
        return true;
    });
    auto* scanButton = window.panelControls().scanBtn;
    ASSERT_NE(scanButton, nullptr);
    scanButton->click();
    EXPECT_EQ(pages, QList<int>{int(OptionsPage::Scan)});
    ASSERT_TRUE(window.programScanning());
    EXPECT_TRUE(receiver.tunedKHz.isEmpty()) << "finding the range tunes nothing";

    // Each tick of the scan timer steps once; past VFO B the scan starts again at VFO A.
    const auto freqText = [&window] { return window.panelControls().freqLbl->text(); };
    const QList<double> expected{9505, 9510, 9515, 9500, 9505};
    QStringList shown;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        clock.advance(kScanTickMs);
        window.Timer3Timer();
        shown << freqText();
    }
    EXPECT_EQ(receiver.tunedKHz, expected);
    EXPECT_EQ(shown, (QStringList{QStringLiteral(" 9505.00"), QStringLiteral(" 9510.00"),
                                  QStringLiteral(" 9515.00"), QStringLiteral(" 9500.00"),
                                  QStringLiteral(" 9505.00")}));

    // The scan button again stops it: no more steps go out.
    scanButton->click();
    EXPECT_FALSE(window.programScanning());
    EXPECT_FALSE(scanButton->isChecked());
    clock.advance(kScanTickMs);
    window.Timer3Timer();
    EXPECT_EQ(receiver.tunedKHz, expected);
    EXPECT_EQ(freqText(), QStringLiteral(" 9505.00"));
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("scan"), Qt::CaseInsensitive).isEmpty());
}

}  // namespace
}  // namespace orvane
