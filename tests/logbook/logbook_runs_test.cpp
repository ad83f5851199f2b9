// Export, report and printing runs with scripted dialogs, a recorded print status and pages
// recorded (or written as PDF).
#include "logbook/logbook_runs.h"
#include "common/qstring_printer.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "support/fault_injection.h"
#include "support/recording_target.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {
namespace {

using test::DrawnPage;

// Builds one entry with its frequency right-aligned to five places, then ".00". For example,
// Entry(7) gives " 5007.00" and station "Station 7", so entries are told apart by number.
QByteArray Entry(int i) {
    return QStringLiteral("%1.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tStation %2")
        .arg(5000 + i, 5)
        .arg(i)
        .toLatin1();
}

// The fake clock fixes the print date that pages show as "05 Mar 26". The log and any export
// format are written into the work directory per test.
class RunsTest : public testing::Test {
protected:
    RunsTest() {
        settings.logFile = dir.file(QStringLiteral("TEST.LOG"));
        settings.radio = ReceiverModel::R8A;
    }
    // Joins the lines with "\r\n" after each line, as the logs in these tests are written.
    void writeLog(const QList<QByteArray>& lines) {
        QByteArray bytes;
        for (const QByteArray& line : lines) bytes += line + "\r\n";
        dir.write(QStringLiteral("TEST.LOG"), bytes);
    }
    // Writes a format file and makes it the export format that LogExport and to-file printing use.
    void useExportFormat(const QByteArray& text) {
        dir.write(QStringLiteral("EXP.FML"), text);
        settings.logForm = dir.file(QStringLiteral("EXP.FML"));
    }
    // A page range of 0 to 0 prints every page, as the two-page test shows. With selectionOnly
    // set, the lines passed to PrintLog are printed instead of the whole log.
    static PrintRequest Printer(int from = 0, int to = 0, bool selection = false) {
        PrintRequest r;
        r.fromPage = from;
        r.toPage = to;
        r.selectionOnly = selection;
        return r;
    }
    // A print request to a file. A ".pdf" name yields a PDF. The other names in these tests lead
    // to text output, for which a file dialog is scripted where one is asked.
    static PrintRequest ToFile(const QString& path) {
        PrintRequest r;
        r.toFile = true;
        r.fileName = path;
        return r;
    }

    test::ScopedWorkDir dir;
    Settings settings;
    FileProfile ini{QStringLiteral("ORVSET.INI")};
    FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 30))};
    ScriptedDialogs dialogs;
    test::FakeStatus status;
    test::RecordingFactory targets;
    test::FaultyFileOps fileOps;  // real steps unless a test makes one fail
    // Declared last so that every member it is built from exists first.
    LogbookRuns runs{settings, ini, clock, dialogs, status, targets, fileOps};
};

TEST_F(RunsTest, FiftySixLinesPrintOnTwoPages) {
    // 28 entries with one note each: 56 printed lines.
    QList<QByteArray> log;
    // Each entry is followed by one note after the \xff\t\t separator, so every entry prints as
    // two lines.
    for (int i = 0; i < 28; ++i) log << Entry(i) + "\xff\t\tnote " + QByteArray::number(i);
    writeLog(log);
    dialogs.print(Printer());
    runs.PrintLog(nullptr);

    ASSERT_EQ(targets.made.size(), 1u);
    const auto& pages = targets.last()->device.pages;
    // At 55 lines to a page, 56 lines need two pages.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(status.pages, (QStringList{"Page 1 of 2 from", "Page 2 of 2 from"}));
    // The status window's first opening joins the page text, the log path and the target with '|'.
    EXPECT_EQ(status.opened.first(), QStringLiteral("Page 1 of 2 from|") + settings.logFile +
                                         QStringLiteral("|to Test Printer"));
    // The print job is titled with the log's path.
    EXPECT_EQ(targets.last()->documentTitle, settings.logFile);
    EXPECT_TRUE(targets.last()->ended);

    const DrawnPage& first = pages[0];
    EXPECT_TRUE(first.hasText(QStringLiteral("Orvane Radio Log")));
    EXPECT_TRUE(first.hasText(QStringLiteral("Page 1")));
    EXPECT_TRUE(first.hasText(QStringLiteral("Station Name")));
    EXPECT_TRUE(first.hasText(QStringLiteral("Log File: ") + settings.logFile));
    EXPECT_TRUE(first.hasText(QStringLiteral("05 Mar 26")));
    // The note is drawn at 1.24 inches (300 dots per inch).
    const test::DrawnText* note = first.find(QStringLiteral("note 0"));
    ASSERT_NE(note, nullptr);
    // The position is floating point, so it is rounded before it is compared.
    EXPECT_EQ(std::lround(note->at.x()), 372);
    // Page 2: the 56th line (the last note) and 54 empty ruled rows; each of the 55 rows has
    // its rule, plus the table's top rule and the closing rule.
    const DrawnPage& second = pages[1];
    EXPECT_TRUE(second.hasText(QStringLiteral("Page 2")));
    EXPECT_TRUE(second.hasText(QStringLiteral("note 27")));
    // Station 27's entry line is the 55th line and stays on page 1; only its note moves over.
    EXPECT_FALSE(second.hasText(QStringLiteral("Station 27")));
    EXPECT_EQ(second.horizontalLines(), 54 + 2);
}

TEST_F(RunsTest, PageRangeAndSelectionCountPages) {
    QList<QByteArray> log;
    // 120 single-line entries at 55 to a page give three pages: 55, 55 and 10.
    for (int i = 0; i < 120; ++i) log << Entry(i);
    writeLog(log);

    dialogs.print(Printer(2, 3));
    runs.PrintLog(nullptr);
    EXPECT_EQ(targets.last()->device.pages.size(), 2u);
    EXPECT_EQ(status.pages, (QStringList{"Page 2 of 3 from", "Page 3 of 3 from"}));
    // Page 2 starts with entry 55 because entries 0 to 54 fill page 1.
    EXPECT_TRUE(targets.last()->device.pages[0].hasText(QStringLiteral("Station 55")));

    // Selection: only the selected entries, pages counted anew.
    status.pages.clear();
    // With selection, the given lines replace the log, so the two lines fit on one page and the
    // page count starts again.
    const QStringList selected = {QString::fromLatin1(Entry(7)), QString::fromLatin1(Entry(99))};
    dialogs.print(Printer(0, 0, true));
    runs.PrintLog(&selected);
    ASSERT_EQ(targets.last()->device.pages.size(), 1u);
    EXPECT_EQ(status.pages, QStringList{"Page 1 of 1 from"});
    const DrawnPage& page = targets.last()->device.pages[0];
    EXPECT_TRUE(page.hasText(QStringLiteral("Station 99")));
    // Entries that were not selected do not appear.
    EXPECT_FALSE(page.hasText(QStringLiteral("Station 8")));
}

TEST_F(RunsTest, AbortEndsTheJobAfterThePage) {
    QList<QByteArray> log;
    for (int i = 0; i < 200; ++i) log << Entry(i);
    writeLog(log);
    // 200 entries would need four pages. The status asks to abort after the first, and the job
    // must still be ended and the status closed once.
    status.abortAfterPages = 1;
    dialogs.print(Printer());
    runs.PrintLog(nullptr);
    EXPECT_EQ(targets.last()->device.pages.size(), 1u);
    EXPECT_TRUE(targets.last()->ended);
    EXPECT_EQ(status.closed, 1);
}

TEST_F(RunsTest, MissingLogAndCancelPrintNothing) {
    // No log has been written yet, so the error names TEST.LOG and nothing is printed.
    runs.PrintLog(nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList{"ERROR: TEST.LOG\rFile not found or other error."});
    writeLog({Entry(1)});
    // No print request is scripted this time, which the print dialog treats as cancelled.
    runs.PrintLog(nullptr);  // the print dialog is cancelled
    EXPECT_TRUE(targets.made.empty());
}

TEST_F(RunsTest, PrintToAFileRunsTheExport) {
    writeLog({Entry(1), Entry(2)});
    // The format line is applied to each entry, so two entries give two lines in OUT.TXT.
    useExportFormat("[freq] [stat]\r\n");
    const QString out = dir.file(QStringLiteral("OUT.TXT"));
    // The .prn name from the print dialog is not used. The export asks for its own file, and the
    // status names that file.
    dialogs.print(ToFile(dir.file(QStringLiteral("anything.prn"))));
    dialogs.chooseFile(out);
    runs.PrintLog(nullptr);
    EXPECT_TRUE(targets.made.empty());
    EXPECT_EQ(dir.read(QStringLiteral("OUT.TXT")),
              QByteArray(" 5001.00  Station 1 \r\n 5002.00  Station 2 \r\n"));
    EXPECT_EQ(status.opened,
              QStringList{QStringLiteral("Page 1 of 1 from|") + settings.logFile + "|to " + out});
}

TEST_F(RunsTest, PrintToPdfWritesThePages) {
    QList<QByteArray> log;
    for (int i = 0; i < 60; ++i) log << Entry(i);
    writeLog(log);
    const QString pdf = dir.file(QStringLiteral("log.pdf"));
    dialogs.print(ToFile(pdf));
    runs.PrintLog(nullptr);
    const QByteArray bytes = dir.read(QStringLiteral("log.pdf"));
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // A page object is counted by "/Type /Page" plus the next byte. Without that byte, the "/Type
    // /Pages" tree node would also match. 60 entries at 55 to a page make two pages.
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        2);
}

TEST_F(RunsTest, ExportAskForFormatFileAndOverwrite) {
    writeLog({Entry(1)});
    // No format chosen.
    EXPECT_FALSE(runs.LogExport(ExportMode::All, {}));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("No export format has been loaded.  Please specify an export "
                             "format from the Log Display."));
    useExportFormat("[stat]");
    // Cancelled file dialog.
    EXPECT_FALSE(runs.LogExport(ExportMode::All, {}));
    // An existing target: No keeps it.
    dir.write(QStringLiteral("out.txt"), "keep");
    dialogs.chooseFile(dir.file(QStringLiteral("out.txt")));
    // No to the overwrite question leaves the existing file with "keep".
    dialogs.answer(Answer::No);
    EXPECT_FALSE(runs.LogExport(ExportMode::All, {}));
    // The name as it is on this system: "OUT.TXT" would be another file.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("out.txt exists.\rOverwrite out.txt ?"));
    EXPECT_EQ(dir.read(QStringLiteral("out.txt")), QByteArray("keep"));
    // Selected entries, older layout converted.
    dialogs.chooseFile(dir.file(QStringLiteral("out.txt")));
    dialogs.answer(Answer::Yes);
    // The selected line is in the older layout, with no empty fields around the signal report. It
    // is converted before the "[stat]" format is applied, which yields "Old ".
    EXPECT_TRUE(runs.LogExport(
        ExportMode::Selected, {QStringLiteral(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tOld")}));
    EXPECT_EQ(dir.read(QStringLiteral("out.txt")), QByteArray("Old \r\n"));
}

TEST_F(RunsTest, ReportToAFileAndToThePrinter) {
    writeLog({Entry(1)});
    useExportFormat("[date] [stat]");
    // The DXER value under LOG in the profile fills the report's [dxer] field.
    ASSERT_TRUE(
        ini.writeString(QStringLiteral("LOG"), QStringLiteral("DXER"), QStringLiteral("Jo")));
    dir.write(QStringLiteral("R.FMR"), "Report of [dxer]\r\n[logE]\r\nend\r\n");
    // The report format file exists but is not yet named in settings, so LogReport refuses.
    runs.LogReport({});
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("No report format has been loaded.  Please specify a report "
                             "format from the Log Display."));
    settings.rptForm = dir.file(QStringLiteral("R.FMR"));

    // Entry(3) is not in the log, which holds Entry(1). The report is built from the lines it is
    // given.
    const QStringList selected = {QString::fromLatin1(Entry(3))};
    dialogs.print(ToFile(QStringLiteral("x")));
    dialogs.chooseFile(dir.file(QStringLiteral("rep.txt")));
    runs.LogReport(selected);
    EXPECT_EQ(dir.read(QStringLiteral("rep.txt")),
              QByteArray("Report of Jo\r\n05 Mar 97  Station 3 \r\nend\r\n"));

    dialogs.print(Printer());
    // With a printer chosen, the same report is drawn on pages under the title "Log Report".
    runs.LogReport(selected);
    ASSERT_NE(targets.last(), nullptr);
    EXPECT_EQ(targets.last()->documentTitle, QStringLiteral("Log Report"));
    EXPECT_TRUE(targets.last()->device.pages[0].hasText(QStringLiteral("Report of Jo")));
    EXPECT_TRUE(targets.last()->device.pages[0].hasText(QStringLiteral("end")));
}

// Uses the RunsTest fixture under its own name.
class ReceptionReportPrint : public RunsTest {};

TEST_F(ReceptionReportPrint, TheReportGoesToThePrinterOrToATextFile) {
    const QStringList report = {QStringLiteral("Dear friends,"), QString(),
                                QStringLiteral("Yours, Jo")};
    dialogs.print(Printer());
    runs.PrintText(report, QStringLiteral("Reception report - R Aus"));
    ASSERT_NE(targets.last(), nullptr);
    EXPECT_EQ(targets.last()->documentTitle, QStringLiteral("Reception report - R Aus"));
    EXPECT_TRUE(targets.last()->device.pages[0].hasText(QStringLiteral("Dear friends,")));
    EXPECT_TRUE(targets.last()->device.pages[0].hasText(QStringLiteral("Yours, Jo")));

    dialogs.print(ToFile(dir.file(QStringLiteral("report.txt"))));
    runs.PrintText(report, QStringLiteral("Reception report - R Aus"));
    // Each line, including the empty one, ends in "\r\n", so the empty line shows as a doubled
    // break.
    EXPECT_EQ(dir.read(QStringLiteral("report.txt")),
              QByteArray("Dear friends,\r\n\r\nYours, Jo\r\n"));
    EXPECT_EQ(targets.made.size(), 1u) << "a text file needs no page target";

    // A cancelled print dialog prints nothing.
    dialogs.print(std::nullopt);
    runs.PrintText(report, QStringLiteral("x"));
    // Printing to a text file and the cancelled print made no page target; only the first printer
    // run did.
    EXPECT_EQ(targets.made.size(), 1u);
}

TEST_F(RunsTest, FormatSaveAsksANameAndStoresIt) {
    dialogs.chooseFile(dir.file(QStringLiteral("Mine.fml")));
    EXPECT_TRUE(
        runs.SaveFormat(FormatKind::Export, {QStringLiteral("[date]"), QStringLiteral("[note]")}));
    // The lines are stored with "\r\n" after each. The file becomes the export format in settings
    // and in the profile's OPTIONS section under LOGFORM.
    EXPECT_EQ(dir.read(QStringLiteral("Mine.fml")), QByteArray("[date]\r\n[note]\r\n"));
    EXPECT_EQ(settings.logForm, dir.file(QStringLiteral("Mine.fml")));
    EXPECT_EQ(ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("LOGFORM"), QString()),
              settings.logForm);
    QStringList eleven;
    for (int i = 0; i < 11; ++i) eleven << QStringLiteral("x");
    // Eleven lines are one over the limit of 10, so the save is refused and the earlier file stays
    // as it was.
    EXPECT_FALSE(runs.SaveFormat(FormatKind::Export, eleven));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("The export format cannot exceed 10 lines."));
    EXPECT_EQ(dir.read(QStringLiteral("Mine.fml")), QByteArray("[date]\r\n[note]\r\n"));
}

TEST_F(RunsTest, AFormatSaveThatFailsKeepsTheOldTemplateAndNamesIt) {
    const struct {
        FormatKind kind;
        const char* file;
    } kinds[] = {{FormatKind::Export, "LOG.FML"}, {FormatKind::Report, "RPT.FMR"}};
    const QByteArray old = "[date]\r\n";
    const QStringList lines = {QStringLiteral("[date]\t[freq]"), QStringLiteral("[note]")};
    // Every rewrite fault is tried for both kinds. Each kind's format setting first points at an
    // existing template holding `old`.
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(fault.name) + ", " + k.file);
            const QString name = QString::fromLatin1(k.file);
            dir.write(name, old);
            (k.kind == FormatKind::Export ? settings.logForm : settings.rptForm) = dir.file(name);
            // The directory listing before the save; a failed save must leave no extra file.
            const QStringList before = test::FilesIn(dir.path());
            dialogs.clear();
            // A fresh FaultyFileOps, then this round's fault, so faults from earlier rounds do not
            // carry over.
            fileOps = test::FaultyFileOps();
            fault.arrange(fileOps);
            bool saved = true;
            {
                std::optional<test::FileSizeLimit> limit;
                // A disk-full fault allows 4 bytes, fewer than the new template needs. The braces
                // end the limit before the checks read the files.
                if (fault.diskFull) limit.emplace(4);
                saved = runs.SaveFormat(k.kind, lines);
            }
            EXPECT_FALSE(saved);
            ASSERT_EQ(dialogs.messages().size(), 1);
            // The message starts with the template's file name and a '\r'.
            EXPECT_TRUE(dialogs.messages()[0].startsWith("ERROR: " + name + "\r"))
                << dialogs.messages()[0].toStdString();
            EXPECT_EQ(dir.read(name), old);
            EXPECT_EQ(test::FilesIn(dir.path()), before);
            // The editor's lines are saved once the fault is gone.
            fileOps = test::FaultyFileOps();
            EXPECT_TRUE(runs.SaveFormat(k.kind, lines));
            EXPECT_EQ(dir.read(name), QByteArray("[date]\t[freq]\r\n[note]\r\n"));
        }
    }
}

}  // namespace
}  // namespace orvane
