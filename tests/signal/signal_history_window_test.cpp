/*
 * Tests TSignalHistory, the window that plots a day of recorded signal readings, against a
 * recorder the fixture fills with an hour of readings before the window opens. The window takes
 * the recorder, panel state, a schedule, a settable clock, dialogs and file operations in one
 * bundle. Tests record more readings through the panel and watch the reading list, overlay list
 * and plot view follow. Others press keys at the plot, export through scripted file choices into
 * the work directory, make writes fail, and damage the day file to check the status label.
 */
#include "signal/signal_history_window.h"

#include "platform/clock.h"
#include "receiver/panel_state.h"
#include "schedule/schedule_fixture.h"
#include "signal/signal_recorder.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Every reading and clock value in these tests falls on the same UTC day, so they share one day
// file.
QDateTime Utc(int h, int mi, int s = 0) {
    return QDateTime(QDate(2026, 12, 13), QTime(h, mi, s), Qt::UTC);
}

// A window over a recorder whose day already holds an hour on 5975 and 6000 kHz.
class SignalHistoryTest : public ::testing::Test {
protected:
    SignalHistoryTest() {
        // s runs 0, 2, …, 3598: 1800 readings two seconds apart from 10:00:00.
        for (int s = 0; s < 3600; s += 2) {
            SignalReading r;
            r.utcMs = Utc(10, 0).toMSecsSinceEpoch() + s * 1000;
            // Multiples of 4 seconds get 5975 kHz and the rest 6000 kHz, so the two frequencies
            // alternate, 900 readings each.
            r.kHz = s % 4 == 0 ? 5975.0 : 6000.0;
            // raw cycles through the even values 100 to 148 as s % 50 repeats.
            r.raw = quint8(100 + s % 50);
            EXPECT_FALSE(recorder.record(r));
        }
        panel.PowerOn = true;
        // Tuned to 5975, the main trace, so the overlay list offers only 6000.
        panel.Frequency = 5975.0;
    }
    test::ScopedWorkDir dir;
    // 11:00, two seconds after the last stored reading at 10:59:58.
    FakeClock clock{Utc(11, 0)};
    SignalRecorder recorder{clock, dir.path()};
    PanelState panel;
    std::unique_ptr<ScheduleDatabase> db =
        test::ScheduleBuilder().add(1000, 1100, 0, "Radio Nederland", 5975.0).build();
    ScriptedDialogs dialogs;
    // Lets a test make writes fail, as the export test does.
    test::FaultyFileOps files;
    TSignalHistory window{{recorder, panel, *db, clock, dialogs, files}};
};

TEST_F(SignalHistoryTest, ShowsTheDayWithTheOtherFrequencyToOverlayAndFollowsLive) {
    window.show();
    // All 1800 stored readings load when the window shows.
    EXPECT_EQ(window.readings().size(), 1800u);
    QComboBox& overlay = window.overlayList();
    ASSERT_EQ(overlay.count(), 2);  // None, 6000 kHz (the tuned one is the main trace)
    EXPECT_EQ(overlay.itemText(1), QStringLiteral("6000.00 kHz"));
    overlay.setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(window.plotWidget().plot.overlayKHz, 6000.0);
    EXPECT_DOUBLE_EQ(window.plotWidget().plot.kHz, 5975.0);
    const PlotView before = window.plotWidget().plot.view;
    // The view starts at the first reading, 10:00.
    EXPECT_EQ(before.t0, Utc(10, 0).toMSecsSinceEpoch());

    // A reading taken later moves the view along; a new frequency joins the overlay list.
    clock.setNow(Utc(11, 5));
    panel.Frequency = 7300.0;
    panel.SMeterRaw = 90;
    // Recording from the panel adds reading 1801 at 11:05 on 7300 kHz.
    EXPECT_FALSE(recorder.record(panel));
    EXPECT_EQ(window.readings().size(), 1801u);
    EXPECT_EQ(window.plotWidget().plot.view.t1, Utc(11, 5).toMSecsSinceEpoch());
    EXPECT_EQ(window.plotWidget().plot.view.t1 - window.plotWidget().plot.view.t0,
              before.t1 - before.t0);
    // 7300 kHz joins as a third entry.
    EXPECT_EQ(overlay.count(), 3);
    EXPECT_DOUBLE_EQ(overlay.currentData().toDouble(), 6000.0);  // the choice stays
}

TEST_F(SignalHistoryTest, KeysZoomAndPanInTheWindow) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.plotWidget().setFocus();
    const PlotView whole = window.plotWidget().plot.view;
    const qint64 width = whole.t1 - whole.t0;
    struct Case {
        Qt::Key key;
        qint64 width;   // of the view after the key
        qint64 moveT0;  // how far t0 moved
    };
    // Each key from the whole day.
    const Case cases[] = {{Qt::Key_Plus, qint64(width / 1.5), (width - qint64(width / 1.5)) / 2},
                          {Qt::Key_Left, width, -width / 10},
                          {Qt::Key_Right, width, width / 10}};
    // WholeDay resets the view before every key, so each case starts from the same width; Plus
    // narrows by 1.5 around the centre, so a 60-minute view becomes 40 minutes with t0 moved 10,
    // and Left or Right shift by a tenth; the 2 ms tolerance allows for rounding.
    for (const Case& c : cases) {
        window.WholeDay();
        QTest::keyClick(&window.plotWidget(), c.key);
        const PlotView v = window.plotWidget().plot.view;
        EXPECT_NEAR(double(v.t1 - v.t0), double(c.width), 2.0) << c.key;
        EXPECT_NEAR(double(v.t0 - whole.t0), double(c.moveT0), 2.0) << c.key;
    }
    window.WholeDay();
    QTest::keyClick(&window.plotWidget(), Qt::Key_Minus);
    // Minus widens the view past the whole day.
    EXPECT_GT(window.plotWidget().plot.view.t1 - window.plotWidget().plot.view.t0, width);
}

TEST_F(SignalHistoryTest, EscClosesTheWindow) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.plotWidget().setFocus();
    QTest::keyClick(&window.plotWidget(), Qt::Key_Escape);
    // Esc at the plot hides the window.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SignalHistoryTest, AKeyboardPanStopsFollowingAsADragDoes) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.plotWidget().setFocus();
    QCheckBox* follow = window.findChild<QCheckBox*>(QStringLiteral("FollowBox"));
    ASSERT_NE(follow, nullptr);
    ASSERT_TRUE(follow->isChecked());
    QTest::keyClick(&window.plotWidget(), Qt::Key_Left);
    const PlotView panned = window.plotWidget().plot.view;
    // One Left press clears the follow box.
    EXPECT_FALSE(follow->isChecked());
    // A live reading no longer takes the view back.
    clock.setNow(Utc(11, 0, 1));
    panel.SMeterRaw = 90;
    EXPECT_FALSE(recorder.record(panel));
    // With following off, the new reading at 11:00:01 leaves both ends of the view where the pan
    // put them.
    EXPECT_EQ(window.plotWidget().plot.view.t0, panned.t0);
    EXPECT_EQ(window.plotWidget().plot.view.t1, panned.t1);
    // Back to the newest reading: following again.
    QTest::keyClick(&window.plotWidget(), Qt::Key_Right);
    // Two Right presses, one more than the Left, bring the view back to the newest reading and
    // check the box again.
    QTest::keyClick(&window.plotWidget(), Qt::Key_Right);
    EXPECT_TRUE(follow->isChecked());
}

TEST_F(SignalHistoryTest, ExportsTheVisibleRangeAsCsvPngAndPdf) {
    window.show();
    // The 6000 kHz overlay is selected before exporting.
    window.overlayList().setCurrentIndex(1);
    // The last ten minutes.
    window.plotWidget().plot.view = {Utc(10, 50).toMSecsSinceEpoch(),
                                     Utc(11, 0).toMSecsSinceEpoch()};
    dialogs.chooseFile(dir.file(QStringLiteral("out.csv")));
    window.ExportCsv();
    const QByteArray csv = dir.read(QStringLiteral("out.csv"));
    EXPECT_TRUE(csv.startsWith(SignalFileHeader()));
    // The 300 lines hold the readings of both frequencies together, since they alternate every two
    // seconds.
    EXPECT_EQ(csv.count('\n'), 1 + 300);  // 10:50:00 .. 10:59:58 every 2 s
    dialogs.chooseFile(dir.file(QStringLiteral("out.png")));
    window.ExportPicture();
    EXPECT_TRUE(dir.read(QStringLiteral("out.png")).startsWith("\x89PNG"));
    dialogs.chooseFile(dir.file(QStringLiteral("out.pdf")));
    window.ExportPicture();
    EXPECT_TRUE(dir.read(QStringLiteral("out.pdf")).startsWith("%PDF"));
    // No message appeared for the three exports that succeeded.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A disk that refuses the write leaves the old file and says why.
    files.failWrites = true;
    dialogs.chooseFile(dir.file(QStringLiteral("out.csv")));
    window.ExportCsv();
    // The failed write leaves the earlier file's bytes unchanged, and the one message names the
    // file.
    EXPECT_EQ(dir.read(QStringLiteral("out.csv")), csv);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("out.csv")));
}

TEST_F(SignalHistoryTest, ANameWithoutSuffixGetsTheOneOfItsFormat) {
    window.show();
    struct Case {
        const char* typed;
        int filter;  // the filter selected in the dialog, 0 for the first
        void (TSignalHistory::*run)();
        const char* written;
        QByteArray starts;
    };
    // The filter index picks the format when the typed name has no suffix: 0 gives CSV or PNG for
    // the two exports, 2 gives PDF; a name already ending in .PNG keeps it and is written as PNG
    // although filter 2 is selected.
    const Case cases[] = {
        {"sig1", 0, &TSignalHistory::ExportCsv, "sig1.csv", SignalFileHeader()},
        {"plot1", 0, &TSignalHistory::ExportPicture, "plot1.png", "\x89PNG"},
        {"plot2", 2, &TSignalHistory::ExportPicture, "plot2.pdf", "%PDF"},
        {"plot3.PNG", 2, &TSignalHistory::ExportPicture, "plot3.PNG", "\x89PNG"},
    };
    for (const Case& c : cases) {
        dialogs.chooseFile(dir.file(QLatin1String(c.typed)), c.filter);
        (window.*c.run)();
        EXPECT_TRUE(dir.read(QLatin1String(c.written)).startsWith(c.starts)) << c.typed;
        // No file is left under the bare typed name unless that is also the written name.
        EXPECT_FALSE(QFileInfo::exists(dir.file(QLatin1String(c.typed))) &&
                     QLatin1String(c.typed) != QLatin1String(c.written))
            << c.typed;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SignalHistoryTest, OnTheR8TheWindowSaysThereIsNoMeterReading) {
    bool meter = false;
    // The extra callable says whether the receiver reports a meter reading; the window asks it
    // again each time it is shown.
    TSignalHistory r8{{recorder, panel, *db, clock, dialogs, files, [&meter] { return meter; }}};
    r8.show();
    const QLabel* status = r8.findChild<QLabel*>(QStringLiteral("SignalStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("The R8 reports no S-meter reading")))
        << status->text().toStdString();
    r8.hide();
    meter = true;
    r8.show();
    // Showing again after meter turned true clears the status.
    EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
}

TEST_F(SignalHistoryTest, ADamagedDayFileSaysSoAndShowsTheRest) {
    QByteArray bytes = dir.read(SignalFileName(QDate(2026, 12, 13)));
    // Inserts a garbage line after the first line ending at or past byte 200, among the stored
    // readings.
    bytes.insert(bytes.indexOf('\n', 200) + 1, "garbage\r\n");
    dir.write(SignalFileName(QDate(2026, 12, 13)), bytes);
    window.show();
    // The damaged line is skipped and every real reading still loads, while the status counts the
    // damaged line.
    EXPECT_EQ(window.readings().size(), 1800u);
    const QLabel* status = window.findChild<QLabel*>(QStringLiteral("SignalStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains(QStringLiteral("1 damaged line")));
}

}  // namespace
}  // namespace orvane
