#include "app/faceplate.h"
#include "app/records_wiring.h"
#include "bandscan/band_scan_window.h"
#include "bandscan/sweep_plan.h"
#include "panel_on_simulator.h"
#include "shell/command_bus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace orvane::test {
namespace {

// Runs inside the next modal dialog once it is up, then closes it.
void AtTheNextDialog(std::function<void()> inside) {
    auto tries = std::make_shared<int>(0);
    auto look = std::make_shared<std::function<void()>>();
    *look = [tries, look, inside] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            inside();
            modal->close();
        } else if (++*tries < 50) {
            QTimer::singleShot(0, *look);
        }
    };
    QTimer::singleShot(0, *look);
}

// Every command that takes the tuned frequency during a band sweep takes the listener's, not
// the sweep's step: the sweep ends first and the receiver is back where the listener had it.
TEST(FacePlateBandSweep, CommandsDuringASweepSeeTheListenersFrequency) {
    const struct {
        const char* name;
        std::function<void(PanelOnSimulator&)> run;
        bool dialog;        // the command asks in a dialog: the frequency is looked at there
        double tunedAfter;  // the receiver's frequency afterwards (kHz)
    } cases[] = {
        {"log entry", [](PanelOnSimulator& p) { p.window->Command(Cmd::LogEntry, 0); }, true,
         6000.0},
        {"memory insert", [](PanelOnSimulator& p) { p.items().insertChannel->trigger(); }, true,
         6000.0},
        {"up button", [](PanelOnSimulator& p) { p.ui().upBtn->click(); }, false, 6005.0},
        {"keypad entry out of range", [](PanelOnSimulator& p) { p.clickKeys("99999\r"); }, false,
         6000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelOnSimulator p(2);
        p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
        p.tune(6000.0);
        TBandScan& scan = p.window->records().bandScan();
        scan.rangeList().setCurrentIndex(scan.limitsRow());
        scan.fromBox().setValue(9420);
        scan.toBox().setValue(9580);
        scan.dwellBox().setValue(kDwellMinMs);
        scan.passesBox().setValue(0);  // until stopped
        scan.StartSweep();
        ASSERT_TRUE(p.state->receiver.AwayFromListener());
        for (int i = 0; i < 200; ++i) {
            p.clock.advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QCoreApplication::processEvents();
        }
        ASSERT_GT(p.state->panel.Frequency, 9420.0);  // on a step of the sweep

        std::optional<double> seen;
        if (c.dialog) AtTheNextDialog([&] { seen = p.state->panel.Frequency; });
        c.run(p);
        EXPECT_FALSE(p.state->receiver.AwayFromListener());
        if (c.dialog) {
            ASSERT_TRUE(seen.has_value()) << "no dialog came up";
            EXPECT_DOUBLE_EQ(*seen, 6000.0);
        }
        EXPECT_DOUBLE_EQ(p.state->panel.Frequency, c.tunedAfter);
        EXPECT_EQ(p.sim().simulator().frequencyHz(), qint64(c.tunedAfter * 1000));
    }
}

// The panel's clock goes on ticking while a sweep holds the poll.
TEST(FacePlateBandSweep, TheClockTicksDuringASweep) {
    PanelOnSimulator p(2);
    p.clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(14, 29, 50), Qt::UTC));
    p.tune(6000.0);
    p.tick();
    const QString before = p.ui().timeL->text();
    EXPECT_TRUE(before.startsWith("14:29")) << qPrintable(before);
    TBandScan& scan = p.window->records().bandScan();
    scan.rangeList().setCurrentIndex(scan.limitsRow());
    scan.fromBox().setValue(9420);
    scan.toBox().setValue(9580);
    scan.passesBox().setValue(0);  // until stopped
    scan.StartSweep();
    ASSERT_TRUE(p.state->receiver.AwayFromListener());
    p.clock.advance(2 * 60 * 1000);
    p.tick();
    EXPECT_TRUE(p.ui().timeL->text().startsWith("14:31")) << qPrintable(p.ui().timeL->text());
    EXPECT_TRUE(p.state->receiver.AwayFromListener());  // the tick left the sweep alone
}

}  // namespace
}  // namespace orvane::test
