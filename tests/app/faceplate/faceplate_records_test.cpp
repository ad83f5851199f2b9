// The memory list, the log display and the DX programmes list open from the panel's menus and
// speed buttons.
#include <QLabel>
#include "app/faceplate.h"
#include "app/records_wiring.h"
#include "logbook/log_list.h"
#include "logbook/log_list_qsl.h"
#include "logbook/log_statistics_window.h"
#include "logbook/logbook_commands.h"
#include "panel_on_simulator.h"
#include "recording/recording_schedule_window.h"
#include "recording/schedule_runner.h"
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>

namespace orvane {
namespace {

// The shown top-level window of the class, or nullptr.
QWidget* ShownWindow(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            QLatin1String(w->metaObject()->className()) == QLatin1String(className))
            return w;
    return nullptr;
}

TEST(FacePlateRecords, MenuItemsAndSpeedButtonsOpenTheirWindows) {
    struct Case {
        QAction* PanelActions::*item;
        QToolButton* PanelControls::*button;  // the speed button that does the same, or nullptr
        const char* window;
    };
    const Case cases[] = {
        {&PanelActions::showList, nullptr, "orvane::TMemList"},
        {&PanelActions::showLog, &PanelControls::logBtn, "orvane::TLogList"},
        {&PanelActions::dxShows, &PanelControls::dxBtn, "orvane::TDXList"},
        {&PanelActions::recordingSchedule, nullptr, "orvane::TRecordingSchedule"},
    };
    for (const Case& c : cases) {
        for (const bool byButton : {false, true}) {
            if (byButton && !c.button) continue;
            SCOPED_TRACE(std::string(c.window) + (byButton ? " (button)" : " (menu)"));
            test::PanelOnSimulator p;
            p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
            p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
            EXPECT_EQ(ShownWindow(c.window), nullptr);
            if (byButton) {
                QToolButton* button = p.ui().*c.button;
                ASSERT_NE(button, nullptr);
                button->click();
            } else {
                QAction* item = p.items().*c.item;
                ASSERT_NE(item, nullptr);
                item->trigger();
            }
            EXPECT_NE(ShownWindow(c.window), nullptr);
        }
    }
}

// An open Log Statistics window counts anew when the logbook writes the log's QSL file.
TEST(FacePlateRecords, TheStatisticsFollowTheLogbooksWritesOfTheQslFile) {
    test::PanelOnSimulator p;
    const QByteArray entry = " 9580.00\tkHz\t1130m\t05 Mar 97\tAM\t\t45444\t\tRadio Australia";
    p.dir.write(QStringLiteral("ORVSET.LOG"), entry + "\r\n");
    p.state->settings.logFile = p.dir.file(QStringLiteral("ORVSET.LOG"));
    TLogStatistics& statistics = p.window->records().logStatistics();
    int counted = 0;
    QObject::connect(&statistics, &TLogStatistics::statisticsShown, [&counted] { ++counted; });
    p.items().logStatistics->trigger();
    ASSERT_TRUE(statistics.waitForStatistics(10000));
    ASSERT_EQ(counted, 1);

    LogListQsl& qsl = p.window->records().logbook().logList().qsl();
    qsl.Load(p.state->settings.logFile);
    ASSERT_TRUE(qsl.MarkReportSent(QString::fromLatin1(entry), QslSentVia::Post));
    ASSERT_TRUE(statistics.waitForStatistics(10000));
    EXPECT_EQ(counted, 2) << "the QSL file written: counted anew";
    statistics.close();
}

// At the first showing the recording schedule is read from the data folder: a damaged line is
// named, and a start that passed while the program was not running is listed, not recorded.
TEST(FacePlateRecords, TheFirstShowingTellsTheScheduleFilesDamageAndMissedStarts) {
    test::PanelOnSimulator p(2, {}, false);
    const QDateTime now = p.clock.now().toUTC();
    const QDateTime earlier = now.addSecs(-2 * 3600);
    p.dir.write(QStringLiteral("RECSKED.CSV"),
                "LastCheck," + now.addDays(-1).toString("yyyy-MM-dd HH:mm:ss").toLatin1() +
                    "\r\nsmtwhfa," + earlier.toString("HHmm").toLatin1() +
                    ",30,5975.00,AM,6.0,Morning show\r\nnot an entry\r\n");
    p.window->FormShow();
    p.window->pollTimer()->stop();
    // The boxes of the schedule, after the one saying the test folder holds no database.
    const QStringList messages =
        p.dialogs.messages().filter(QRegularExpression("^(RECSKED|Sched)"));
    ASSERT_EQ(messages.size(), 2) << p.dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("RECSKED.CSV: Line 3 could not be read and was left "
                                          "out. The other recordings are kept.\nLine 3: It has "
                                          "fewer than 7 fields (Days,UTC,Minutes,kHz,Mode,"
                                          "Bandwidth,Name)."));
    EXPECT_EQ(messages[1],
              QStringLiteral("Scheduled recordings missed while Orvane was not running:\n"
                             "Morning show, ") +
                  QLocale::c().toString(earlier, QStringLiteral("ddd dd MMM yyyy HH:mm")) +
                  QLatin1Char('-') +
                  QLocale::c().toString(earlier.addSecs(1800), QStringLiteral("HH:mm")) +
                  QStringLiteral(" UTC"));
    // The file now knows the program checked it, and keeps the damaged line.
    const QByteArray file = p.dir.read(QStringLiteral("RECSKED.CSV"));
    EXPECT_TRUE(file.contains("LastCheck," + now.toString("yyyy-MM-dd HH:mm:ss").toLatin1()));
    EXPECT_TRUE(file.endsWith("not an entry\r\n"));
}

// The schedule window's line of the next recording moves on when a recording starts.
TEST(FacePlateRecords, TheNextRecordingLineMovesOnAtAStart) {
    test::PanelOnSimulator p(2, {}, false);
    const QDateTime now = p.clock.now().toUTC();
    QDateTime start = now.addSecs(120);
    start.setTime(QTime(start.time().hour(), start.time().minute()));
    p.dir.write(QStringLiteral("RECSKED.CSV"),
                "smtwhfa," + start.toString("HHmm").toLatin1() + ",30,5975.00,AM,6.0,Evening\r\n");
    p.formShow();
    TRecordingSchedule& window = p.window->records().recordingSchedule();
    window.Open();
    const auto next = [](const QDateTime& t) {
        return QStringLiteral("Next: Evening, ") +
               QLocale::c().toString(t, QStringLiteral("ddd dd MMM HH:mm")) +
               QStringLiteral(" UTC");
    };
    EXPECT_EQ(window.nextLabel->text(), next(start));
    p.clock.setNow(start.addSecs(5));
    p.window->records().scheduleRunner().check();
    EXPECT_EQ(window.nextLabel->text(), next(start.addDays(1)));
    window.close();
}

// The three windows open below the main window, cascade with each other as the query windows
// do, and Tools > Close windows closes them all.
TEST(FacePlateRecords, WindowsCascadeBelowThePanelAndCloseTogether) {
    test::PanelOnSimulator p;
    p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
    p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
    p.window->move(0, 0);
    const QRect main = p.window->frameGeometry();
    const QPoint below(main.left(), main.top() + main.height() + 1);

    struct Case {
        QAction* PanelActions::*item;
        const char* window;
        QPoint offset;
    };
    const Case cases[] = {
        {&PanelActions::showList, "orvane::TMemList", {0, 0}},
        {&PanelActions::showLog, "orvane::TLogList", {19, 19}},
        {&PanelActions::dxShows, "orvane::TDXList", {38, 38}},
    };
    QAction* close = p.window->panelActions().closeWindows;
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        (p.items().*c.item)->trigger();
        QWidget* w = ShownWindow(c.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frameGeometry().topLeft(), below + c.offset);
    }
    EXPECT_TRUE(close->isEnabled());

    close->trigger();
    for (const Case& c : cases) EXPECT_EQ(ShownWindow(c.window), nullptr) << c.window;
    EXPECT_FALSE(close->isEnabled());
}

// File > Exit ends the program with every window it shows, the windows without a parent too.
TEST(FacePlateRecords, ExitClosesEveryWindowWithTheMainWindow) {
    test::PanelOnSimulator p;
    p.dir.write(QStringLiteral("DXSHOWS.TXT"), QByteArray());
    p.dir.write(QStringLiteral("ORVSET.LOG"), QByteArray());
    p.window->show();
    for (QAction* PanelActions::*item :
         {&PanelActions::showList, &PanelActions::showLog, &PanelActions::dxShows})
        (p.items().*item)->trigger();
    for (const char* window : {"orvane::TMemList", "orvane::TLogList", "orvane::TDXList"})
        ASSERT_NE(ShownWindow(window), nullptr) << window;

    p.items().exit->trigger();
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) open << QLatin1String(w->metaObject()->className());
    EXPECT_EQ(open, QStringList{});
}

}  // namespace
}  // namespace orvane
