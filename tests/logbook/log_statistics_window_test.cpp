// Tools > Log statistics: the window on the current log, the headline as QSL replies come in,
// and its CSV and PDF exports with their failures.
#include "logbook/log_statistics_window.h"

#include "logbook/log_file.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/statistics_pages.h"
#include "platform/file_replace.h"
#include "settings/settings.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The schedule gives the log's first two stations their country codes, AUS and HOL. The countries
// table shows those codes, and no other shown source gives them. It is written as sked-a97.csv in
// the work directory beside the log.
const QByteArray kWindowSeason =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "9580;0000-2400;;AUS;Radio Australia;E;Pac;;1;;\r\n"
    "6020;0000-2400;;HOL;Radio Netherlands;D;Eu;;1;;\r\n";

// Three entries in three countries. The first two match the schedule's stations by name. The third
// has no schedule row and carries its own country in an "ITU: GNE" note after the \xff\t\t
// separator. Each line ends in "\r\n", so splitting on '\n' leaves a trailing '\r' that reply()
// chops off.
const QByteArray kWindowLog =
    " 9580.00\tkHz\t1130m\t05 Mar 97\tAM\t\t45444\t\tRadio Australia\r\n"
    " 6020.00\tkHz\t1830s\t10 Jan 98\tAM\t\t\t\tRadio Netherlands\r\n"
    " 5005.00\tkHz\t0200t\t15 Jan 98\tAM\t\t\t\tRadio Bata\xff\t\tITU: GNE\r\n";

// Each test gets a fresh work directory holding MY.LOG and the schedule, with settings pointing at
// the log. The window is declared last because members are built in declaration order, and it
// needs settings, dialogs, fileOps and the directory to exist already.
class StatisticsWindow : public testing::Test {
protected:
    StatisticsWindow() {
        dir.write(QStringLiteral("MY.LOG"), kWindowLog);
        dir.write(QStringLiteral("sked-a97.csv"), kWindowSeason);
        settings.logFile = dir.file(QStringLiteral("MY.LOG"));
    }
    // The QSL file with a reply of this kind to the entry of log line `line`.
    void reply(int line, QslReplyKind kind) {
        // A FaultyFileOps with nothing arranged takes the real file steps, so this overload writes
        // the QSL file normally.
        test::FaultyFileOps ops;
        reply(line, kind, ops);
    }
    // Reads the current QSL file first so that earlier replies survive; the read's result is
    // ignored, so a missing file starts an empty book. It then replaces the record for one log
    // line and writes the whole book with the given ops. The ASSERT only ends this helper, not the
    // calling test.
    void reply(int line, QslReplyKind kind, FileOps& ops) {
        QslBook book;
        (void)ReadQslSidecar(settings.logFile, book);
        // The log line, without its '\r', gives the record's key fields. Dereferencing the
        // optional assumes QslRecordFor recognises every line of kWindowLog.
        QslRecord r = *QslRecordFor(QString::fromLatin1(kWindowLog.split('\n')[line].chopped(1)));
        // Both dates fall after every entry's date in 1997 and 1998, so the record is not refused
        // as earlier than its entry.
        r.sent = QDate(1998, 2, 1);
        r.received = QDate(1998, 3, 1);
        r.replyKind = kind;
        book.set(r);
        ASSERT_TRUE(WriteQslSidecar(settings.logFile, book, ops));
    }
    // Open starts the count. waitForStatistics(10000) waits at most ten seconds for the result,
    // and the test stops if the result never arrives.
    void open() {
        window.Open();
        ASSERT_TRUE(window.waitForStatistics(10000));
    }

    test::ScopedWorkDir dir;
    Settings settings;
    ScriptedDialogs dialogs;
    test::FaultyFileOps fileOps;
    TLogStatistics window{settings, dialogs, fileOps, dir.path()};
};

TEST_F(StatisticsWindow, TheHeadlineFollowsTheRepliesOfTheCurrentLog) {
    open();
    // No QSL file exists yet, so nothing is confirmed; three countries come from the three
    // entries.
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 3, confirmed: 0"));
    // The table pointer is taken once. The later re-opens must reuse the same widget, or the check
    // on row 2 would read a deleted table.
    QTableWidget* countries = window.table(StatTable::Countries);
    ASSERT_EQ(countries->rowCount(), 3);
    EXPECT_EQ(countries->item(0, 0)->text(), QStringLiteral("AUS"));
    // Row 1 is GNE, the code taken from the third entry's note, not from the schedule.
    EXPECT_EQ(countries->item(1, 0)->text(), QStringLiteral("GNE")) << "the listener's own code";

    reply(1, QslReplyKind::Card);
    reply(0, QslReplyKind::None);  // a reply that confirms nothing
    // Opening again re-reads the QSL file; the headline follows the replies written since the
    // first open.
    open();
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 3, confirmed: 1"));
    // Row 2 is HOL and column 3 is its confirmed count.
    EXPECT_EQ(countries->item(2, 3)->text(), QStringLiteral("1")) << "HOL's confirmed entry";

    // Another log chosen: the window counts that one when opened again.
    dir.write(QStringLiteral("OTHER.LOG"), kWindowLog.left(kWindowLog.indexOf('\n') + 1));
    settings.logFile = dir.file(QStringLiteral("OTHER.LOG"));
    open();
    // None confirmed: the replies were written to the QSL file of MY.LOG, and the new log has its
    // own.
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 1, confirmed: 0"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// `shown` counts statisticsShown signals so that a hidden window's recount can later be told apart
// from one it shows.
TEST_F(StatisticsWindow, RefreshAndTheProgramsWritesOfTheLogCountItAnew) {
    int shown = 0;
    QObject::connect(&window, &TLogStatistics::statisticsShown, [&shown] { ++shown; });
    open();
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 3, confirmed: 0"));

    // A reply written behind the window's back: F5 counts it.
    reply(1, QslReplyKind::Card);
    // F5 is delivered synchronously to the window, which starts a new count of the reply written
    // behind its back. The wait below catches the result.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&window, &f5);
    ASSERT_TRUE(window.waitForStatistics(10000));
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 3, confirmed: 1"));

    // The program's own writes of the QSL file and the log count anew; other files do not.
    NotifyingFileOps notifying(fileOps);
    notifying.setWritten([this](const QString& path) { window.FileWritten(path); });
    reply(0, QslReplyKind::Card, notifying);
    ASSERT_TRUE(window.waitForStatistics(10000));
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 3, confirmed: 2"));
    // The added entry is a second GNE entry, so entries rise from 3 to 4 while countries stay at
    // 3.
    ASSERT_TRUE(AddLogLine(settings.logFile,
                           QStringLiteral(" 7100.00\tkHz\t0300\t01 Feb 98\tAM\t\t\t\tRadio "
                                          "Bata\xff\t\tITU: GNE"),
                           notifying));
    ASSERT_TRUE(window.waitForStatistics(10000));
    EXPECT_EQ(window.statistics().totals.entries, 4);
    // Snapshot of shown counts so that the steps below can prove that neither of them showed a
    // recount.
    const int counted = shown;
    // A write to an unrelated file goes through the same notifier but must not start a count.
    ASSERT_TRUE(
        ReplaceFiles({FileContents(dir.file(QStringLiteral("other.txt")), "x")}, notifying));
    window.hide();
    reply(2, QslReplyKind::Card, notifying);  // a hidden window waits for its next Open
    // The wait succeeds, yet `shown` stays at its snapshot and the headline still says 2
    // confirmed. Neither the other.txt write nor the hidden window's QSL write was shown.
    EXPECT_TRUE(window.waitForStatistics(10000));
    EXPECT_EQ(shown, counted);
    EXPECT_EQ(window.headline()->text(), QStringLiteral("Countries heard: 3, confirmed: 2"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StatisticsWindow, TheNameTakesTheRoomOfItsTable) {
    // One entry with a long station name replaces the fixture's log before the window opens.
    dir.write(QStringLiteral("MY.LOG"),
              " 9580.00\tkHz\t1130m\t05 Mar 97\tAM\t\t\t\tVoice of the Long Name Station\r\n");
    open();
    QTableWidget* stations = window.table(StatTable::Stations);
    // The stations table must be the current tab and events processed before its column widths
    // reflect a laid-out view.
    window.tabs()->setCurrentWidget(stations);
    QApplication::processEvents();
    const int name = stations->columnWidth(0);
    // The name column is at least as wide as its text, and every other column is narrower.
    EXPECT_GE(name, stations->fontMetrics().horizontalAdvance(stations->item(0, 0)->text()));
    for (int column = 1; column < stations->columnCount(); ++column)
        EXPECT_LT(stations->columnWidth(column), name) << column;
}

TEST_F(StatisticsWindow, AMissingLogIsSaidAndNothingIsExported) {
    // GONE.LOG is never written, so opening fails.
    settings.logFile = dir.file(QStringLiteral("GONE.LOG"));
    open();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Exactly one message, starting with the missing file's name; the headline replaces the
    // counts.
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("ERROR: GONE.LOG")));
    EXPECT_EQ(window.headline()->text(), QStringLiteral("The log could not be read."));
}

TEST_F(StatisticsWindow, ExportsWriteTheCsvAndAPdf) {
    open();
    dialogs.chooseFile(dir.file(QStringLiteral("heard.csv")));
    window.ExportCsvClick();
    // The CSV file holds exactly what LogStatisticsCsv makes of the statistics shown.
    EXPECT_EQ(dir.read(QStringLiteral("heard.csv")), LogStatisticsCsv(window.statistics()));
    // No suffix is chosen, and the PDF export appends ".pdf", which the next read relies on.
    dialogs.chooseFile(dir.file(QStringLiteral("heard")));  // the suffix is added
    window.ExportPdfClick();
    const QByteArray pdf = dir.read(QStringLiteral("heard.pdf"));
    // A PDF file begins with the "%PDF" header; the first 20 bytes are printed if it does not.
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StatisticsWindow, AFailedExportKeepsTheOldFileAndSaysWhy) {
    open();
    // An existing target with known contents shows whether a failed export touched it.
    dir.write(QStringLiteral("heard.csv"), "old figures");
    // The directory listing before any export; after each fault no temporary or partial file may
    // remain.
    const QStringList before = test::FilesIn(dir.path());
    // For each rewrite fault a separate window runs on its own faulty ops, so the fixture's window
    // and files stay untouched.
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        test::FaultyFileOps faulty;
        fault.arrange(faulty);
        TLogStatistics failing{settings, dialogs, faulty, dir.path()};
        failing.Open();
        ASSERT_TRUE(failing.waitForStatistics(10000));
        // Drops any message from the failing window's Open so that the checks below see only the
        // export's.
        dialogs.clear();
        // Both exports target the same heard.csv, so the PDF path's failure must also keep the old
        // CSV contents.
        for (bool pdf : {false, true}) {
            dialogs.chooseFile(dir.file(QStringLiteral("heard.csv")));
            faulty.renames = 0;  // each export's rename is its first
            std::optional<test::FileSizeLimit> limit;
            // For disk-full faults a size limit of 8 bytes holds only during the click. It is
            // reset right after, so the read of the old file is not limited.
            if (fault.diskFull) limit.emplace(8);
            pdf ? failing.ExportPdfClick() : failing.ExportCsvClick();
            limit.reset();
            EXPECT_EQ(dir.read(QStringLiteral("heard.csv")), QByteArray("old figures"))
                << fault.name << (pdf ? " (PDF)" : " (CSV)");
            ASSERT_FALSE(dialogs.messages().isEmpty()) << fault.name;
            // The message names the target and a '\r' follows the name; the text ends by saying
            // nothing was exported.
            EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("ERROR: heard.csv\r")))
                << fault.name;
            EXPECT_TRUE(dialogs.messages().last().endsWith(QStringLiteral("Nothing was exported.")))
                << fault.name;
        }
        EXPECT_EQ(test::FilesIn(dir.path()), before) << fault.name << ": no file left behind";
    }
}

// Draws two bars into a 200 by 160 image. Columns x=50 and x=150 fall on the first and second bar,
// and the tests read where each colour starts.
TEST(LogStatisticsChart, BarsFollowTheEntriesAndTheConfirmedPart) {
    // Two bars: 4 entries (1 confirmed) and 2 entries; the taller bar reaches higher.
    const std::vector<StatRow> rows{{QStringLiteral("31m"), 4, 2, 1, QDate()},
                                    {QStringLiteral("49m"), 2, 1, 0, QDate()}};
    QImage image(200, 160, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintStatChart(painter, image.rect(), StatTable::Bands, rows, kChartBars);
    painter.end();
    // Scans one pixel column from the top and returns the first row painted in the colour, or -1
    // if there is none. A smaller result means a taller part.
    const auto topOfColour = [&image](int x, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour) return y;
        return -1;
    };
    const QRgb heard = QColor(0x4a, 0x7f, 0xb5).rgb();
    const QRgb confirmed = QColor(0x1f, 0x4e, 0x2b).rgb();
    const int first = topOfColour(50, heard);
    const int second = topOfColour(150, heard);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // The bar for 4 entries starts higher, at a smaller y, than the bar for 2.
    EXPECT_LT(first, second);
    // The confirmed part of the first bar starts below that bar's top, so the two colours stack
    // within one bar.
    EXPECT_GT(topOfColour(50, confirmed), first) << "the confirmed quarter is lower";
    // The second row has 0 confirmed, so no confirmed colour appears in its column.
    EXPECT_EQ(topOfColour(150, confirmed), -1);
}

}  // namespace
}  // namespace orvane
