// The logbook's windows on the offscreen platform: the Log Entry dialog, the Log Display and
// the commands the main window hands over.
#include "app/program_state.h"
#include "common/qstring_printer.h"
#include "logbook/format_editor.h"
#include "logbook/log_entry_dialog.h"
#include "logbook/log_list.h"
#include "logbook/log_list_qsl.h"
#include "logbook/logbook_commands.h"
#include "logbook/reception_report_window.h"
#include "schedule/schedule_tables.h"
#include "settings/listener_settings.h"
#include "signal/signal_recorder.h"
#include "signal/signal_sidecar.h"
#include "support/fault_injection.h"
#include "support/menu_mnemonics.h"
#include "support/scripted_dialogs.h"
#include "support/settings_file_ports.h"
#include "support/test_dir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Three entries. The first is in the older layout, which the Log Display shows converted. The
// second carries three notes after \xff\t\t separators. The third is given in MHz and has a call
// field.
const QByteArray kLog =
    " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tR Aus\r\n"
    " 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t\t3\t\tCFRX\xff\t\tone\xff\t\ttwo\xff\t\tthree\r\n"
    "15.0000\tMHz\t2200f\t07 Mar 97\tUSB\t\t44333\tW1AW\tHam\r\n";

// Runs a step once the next modal dialog is up.
void WhenModal(std::function<void()> step) {
    // A zero-delay timer runs the step from the event loop. Because the modal dialog's exec loop
    // turns that loop, the step runs while the dialog is up. It must be queued before the call
    // that opens the dialog, and it must close the dialog, or that call never returns.
    QTimer::singleShot(0, std::move(step));
}

class WindowsTest : public testing::Test {
protected:
    // The panel is on at 9580 kHz in AM; these values fill a new entry in the Add dialog.
    WindowsTest() {
        dir.write(QStringLiteral("TEST.LOG"), kLog);
        state.settings.logFile = dir.file(QStringLiteral("TEST.LOG"));
        state.settings.radio = ReceiverModel::R8A;
        state.settings.time = 0.0;
        state.panel.PowerOn = true;
        state.panel.Frequency = 9580.0;
        state.panel.FreqUnit = FrequencyUnit::KHz;
        state.panel.ModeIndex = ReceiverMode::AM;
    }
    QByteArray log() const { return dir.read(QStringLiteral("TEST.LOG")); }
    // The parts of ProgramState that LogbookCommands takes, in the order its braces list them.
    LogbookParts parts() {
        return {state.settings, state.ini, state.clock,     state.panel,
                state.receiver, state.db,  state.QueryText, state.commands};
    }

    test::ScopedWorkDir dir;
    // 14:30 on 2026-03-02 is the time of new entries, the "today" of QSL marks and the day in
    // suggested file names. The report sent on 2026-01-01 is 31 + 28 + 1 = 60 days earlier.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(14, 30))};
    test::SettingsFilePorts ports{clock};
    ProgramState state{clock, ports.factory};
    ScriptedDialogs dialogs;
};

TEST_F(WindowsTest, AddFillsFromThePanelAndAppends) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    // QueryText fills the station of a new entry and is cleared once the entry is added.
    state.QueryText = QStringLiteral("Radio Prague");
    TLogEDlg& dlg = logbook.entryDialog();
    LogEntryForm seen;
    QString title;
    WhenModal([&] {
        seen = dlg.form();
        title = dlg.windowTitle();
        dlg.controls().sinpoEdit->setText(QStringLiteral("45444"));
        dlg.controls().notesEdit->setPlainText(QStringLiteral("first\nsecond"));
        dlg.controls().okBtn->click();
    });
    logbook.Command(Cmd::LogEntry);
    EXPECT_EQ(title, QStringLiteral("Add Log Entry - [TEST.LOG]"));
    // The panel's 9580.0 is shown in width 8 with two decimals, and the mode is padded to four
    // characters.
    EXPECT_EQ(seen.freq, QStringLiteral(" 9580.00"));
    EXPECT_EQ(seen.unit, UnitChoice::KHz);
    EXPECT_EQ(seen.mode, QStringLiteral("AM  "));
    EXPECT_EQ(seen.station, QStringLiteral("Radio Prague"));
    // Only the length of the time is checked, five characters like "1430m", since the time depends
    // on the clock's reading.
    EXPECT_EQ(seen.time.size(), 5);
    EXPECT_TRUE(state.QueryText.isEmpty());
    EXPECT_TRUE(log().startsWith(kLog));
    const QByteArray added = log().mid(kLog.size());
    EXPECT_TRUE(added.startsWith(" 9580.00\tkHz\t"));
    // The two typed note lines are stored after \xff\t\t separators on the one log line.
    EXPECT_TRUE(added.endsWith("\tAM\t\t45444\t\tRadio Prague\xff\t\tfirst\xff\t\tsecond\r\n"));
}

TEST_F(WindowsTest, AnEntryCarriesItsSignalRecordInAFileItsNotesName) {
    // Readings every 30 s from 14:20 to 14:40 UTC; the entry is made at 14:30.
    SignalRecorder recorder(clock, dir.path());
    // 41 readings every 30 seconds from 14:20 to 14:40, with raw values 100 to 140.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(14, 20), Qt::UTC));
    for (int i = 0; i <= 40; ++i) {
        state.panel.SMeterRaw = 100 + i;
        EXPECT_FALSE(recorder.record(state.panel));
        clock.advance(30'000);
    }
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(14, 30), Qt::UTC));
    // The panel's reading now is 0, so the values in the file can only come from the recorder.
    state.panel.SMeterRaw = 0;
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogEDlg& dlg = logbook.entryDialog();
    dlg.setSignalRecord(&recorder);
    bool offered = false;
    WhenModal([&] {
        // The signal box is offered only when it is both visible and enabled.
        offered = dlg.controls().signalBox->isVisible() && dlg.controls().signalBox->isEnabled();
        dlg.controls().signalBox->setChecked(true);
        dlg.controls().notesEdit->setPlainText(QStringLiteral("fading"));
        dlg.controls().okBtn->click();
    });
    logbook.Command(Cmd::LogEntry);
    EXPECT_TRUE(offered);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();

    // The log keeps its format: the new line is an ordinary entry whose notes name the file.
    EXPECT_TRUE(log().startsWith(kLog));
    const QString added = QString::fromLatin1(log().mid(kLog.size())).trimmed();
    const LogEntryForm back = FormFromLine(added);
    // The file's name becomes the first note, ahead of the typed note, so the log line keeps its
    // usual format.
    EXPECT_EQ(back.notes, (QStringList{QStringLiteral("Signal record: SIG-20260302-143000.CSV"),
                                       QStringLiteral("fading")}));
    const QString name = SignalSidecarOf(added);
    ASSERT_EQ(name, QStringLiteral("SIG-20260302-143000.CSV"));
    // The file beside the log holds the readings of 14:25 to 14:35.
    const SignalFileLoad record = ParseSignalFile(dir.read(name), name);
    EXPECT_EQ(record.badLines, 0);
    // 14:25 to 14:35 are readings 10 to 30: 21 readings with raw values 110 to 130, all at the
    // panel's 9580 kHz.
    ASSERT_EQ(record.readings.size(), 21u);
    EXPECT_EQ(record.readings.front().raw, 110);
    EXPECT_EQ(record.readings.back().raw, 130);
    EXPECT_DOUBLE_EQ(record.readings.front().kHz, 9580.0);
}

TEST_F(WindowsTest, ASignalRecordThatCannotBeWrittenKeepsTheEntryUnwritten) {
    SignalRecorder recorder(clock, dir.path());
    EXPECT_FALSE(recorder.record(state.panel));
    test::FaultyFileOps failing;
    // Every write fails, so the signal file cannot be written.
    failing.failWrites = true;
    // The dialog is built directly on the failing ops instead of through LogbookCommands.
    TLogEDlg dlg({state.settings, state.panel, state.clock, state.db, state.QueryText,
                  [] { return ReceiverModel::R8A; }},
                 dialogs, failing);
    dlg.setSignalRecord(&recorder);
    bool stillOpen = false;
    WhenModal([&] {
        dlg.controls().signalBox->setChecked(true);
        dlg.controls().okBtn->click();
        // After OK the dialog is still up; the step then rejects it so that Add can return.
        stillOpen = dlg.isVisible();
        dlg.reject();
    });
    EXPECT_FALSE(dlg.Add());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(log(), kLog);
}

TEST(SignalSidecar, OnlyAPlainSidecarNameIsTakenFromALogLine) {
    struct Case {
        const char* line;
        const char* name;
    };
    // A name is taken only in the exact form SIG-, eight digits, '-', six digits, ".CSV". A name
    // with a directory part, with an extra suffix or with a seven-digit date gives an empty
    // result. Text after the name in a later note does not matter.
    const Case cases[] = {
        {"x\xff\t\tSignal record: SIG-20260302-143000.CSV", "SIG-20260302-143000.CSV"},
        {"x\xff\t\tSignal record: SIG-20260302-143000.CSV\xff\t\tmore", "SIG-20260302-143000.CSV"},
        {"x\xff\t\tSignal record: ../SIG-20260302-143000.CSV", ""},
        {"x\xff\t\tSignal record: SIG-20260302-143000.CSV.sh", ""},
        {"x\xff\t\tSignal record: SIG-2026030-143000.CSV", ""},
        {"x\xff\t\tno record", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignalSidecarOf(QString::fromLatin1(c.line)), QString::fromLatin1(c.name))
            << c.line;
}

TEST_F(WindowsTest, TheShortFieldsShowTheirWholeValueBesideLongStationNames) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogEDlg& dlg = logbook.entryDialog();
    // A 25-character station name widens the combo box. The short fields beside it must still show
    // their longest value.
    dlg.controls().statLst->addItem(QString(25, u'W'));
    dlg.show();
    QApplication::processEvents();
    const LogEntryControls& c = dlg.controls();
    for (const QLineEdit* edit : {c.dateEdit, c.timeEdit, c.freqEdit, c.sinpoEdit}) {
        // The room needed is the width of maxLength zeros plus 4 pixels.
        const int text = edit->fontMetrics().horizontalAdvance(QString(edit->maxLength(), u'0'));
        EXPECT_GE(edit->width(), text + 4) << edit->objectName().toStdString();
    }
    dlg.hide();
}

TEST_F(WindowsTest, LogDisplayShowsEditsAndDeletes) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Log Display - [TEST.LOG]"));
    ASSERT_EQ(list.model().rowCount(), 3);
    // The older line is shown converted; the entry with three notes is four rows high.
    EXPECT_EQ(list.model().line(0),
              QStringLiteral(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus"));
    // The entry with three notes is four lines high: 64 pixels, which is 16 for each line.
    EXPECT_EQ(list.list()->sizeHintForIndex(list.model().index(1)).height(), 64);
    // The last entry is current.
    EXPECT_EQ(list.list()->currentIndex().row(), 2);
    EXPECT_TRUE(list.actions().modify->isEnabled());
    // Two selected: Modify and Delete off, both lines go to an export.
    list.list()->selectAll();
    EXPECT_FALSE(list.actions().modify->isEnabled());
    EXPECT_FALSE(list.actions().popupErase->isEnabled());
    EXPECT_EQ(list.selectedLines().size(), 3);

    // Modify the first entry: the dialog shows its notes; the file keeps the other lines.
    list.list()->selectionModel()->setCurrentIndex(list.model().index(1),
                                                   QItemSelectionModel::ClearAndSelect);
    TLogEDlg& dlg = logbook.entryDialog();
    QStringList notesShown;
    WhenModal([&] {
        notesShown = dlg.form().notes;
        dlg.controls().callEdit->setText(QStringLiteral("VE3"));
        dlg.controls().okBtn->click();
    });
    list.ModifyClick();
    EXPECT_EQ(notesShown, (QStringList{"one", "two", "three"}));
    const QList<QByteArray> lines = log().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0] + '\n', kLog.left(kLog.indexOf('\n') + 1));
    // The new call fills the call field of the second entry, which was empty. The notes and every
    // other field stay as they were.
    EXPECT_EQ(lines[1],
              QByteArray(" 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t\t3\tVE3\tCFRX\xff\t\tone\xff\t\ttwo"
                         "\xff\t\tthree\r"));
    // The model's line equals the file's line without its trailing '\r'.
    EXPECT_EQ(list.model().line(1), QString::fromLatin1(lines[1].chopped(1)));

    // Delete the last entry: the new last one is selected.
    list.list()->selectionModel()->setCurrentIndex(list.model().index(2),
                                                   QItemSelectionModel::ClearAndSelect);
    // Delete opens the entry dialog in delete mode; OK confirms it.
    WhenModal([&] { dlg.controls().okBtn->click(); });
    list.DeleteClick();
    EXPECT_EQ(list.model().rowCount(), 2);
    // With the last row gone, the row before it becomes current.
    EXPECT_EQ(list.list()->currentIndex().row(), 1);
    EXPECT_EQ(log().count('\n'), 2);
}

// Alt and a letter picks one item: no menu of the Log Display (menu bar, menus, submenus,
// pop-up) gives one letter to two of its items.
TEST_F(WindowsTest, NoMenuOfTheLogDisplayGivesOneLetterToTwoItems) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    const TLogList& list = logbook.logList();
    // MnemonicClashes reports letters shared within one menu; an empty list means none.
    EXPECT_EQ(test::MnemonicClashes(list), QStringList{});
    EXPECT_EQ(test::MnemonicOf(QStringLiteral("Export for other &loggers")), u'l');
    // "&&" is a literal ampersand, so the letter comes from "&D" and is given in lower case.
    EXPECT_EQ(test::MnemonicOf(QStringLiteral("R && &D")), u'd');
    EXPECT_TRUE(test::MnemonicOf(QStringLiteral("None")).isNull());
}

TEST_F(WindowsTest, LogDisplayShowsTheNewestEntryWhenItOpensAndAfterAnAdd) {
    QByteArray longLog;
    // 60 copies give 180 rows, more than a 400 by 200 window can show at once.
    for (int i = 0; i < 60; ++i) longLog += kLog;
    dir.write(QStringLiteral("TEST.LOG"), longLog);
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = logbook.logList();
    list.resize(400, 200);
    // Events are processed first so that scrolling has happened. The newest row counts as shown
    // only if it is current and lies entirely within the viewport.
    const auto newestShown = [&list] {
        QCoreApplication::processEvents();
        const QModelIndex last = list.model().index(list.model().rowCount() - 1);
        const QRect shown = list.list()->visualRect(last);
        return list.list()->currentIndex() == last && shown.top() >= 0 &&
               shown.bottom() < list.list()->viewport()->height();
    };
    logbook.CMToolsLog();
    ASSERT_TRUE(list.isVisible());
    EXPECT_TRUE(newestShown()) << "when the log opens";

    // The list is moved to the top before the Add, so the next check proves that the Add itself
    // scrolls to the new row.
    list.list()->scrollToTop();
    list.list()->setCurrentIndex(list.model().index(0));
    TLogEDlg& dlg = logbook.entryDialog();
    WhenModal([&] { dlg.controls().okBtn->click(); });
    logbook.Command(Cmd::LogEntry);
    // 180 rows plus the one added.
    ASSERT_EQ(list.model().rowCount(), 181);
    EXPECT_TRUE(newestShown()) << "after an add";
}

TEST_F(WindowsTest, AFailedModifyIsShownAndKeepsTheDialogOpen) {
    // Fails at the rename, as a read-only folder or a full disk would.
    test::FaultyFileOps failing;
    // The first rename fails after the new file has been written, so the log keeps its old
    // contents.
    failing.failRename = 0;
    TLogEDlg dlg({state.settings, state.panel, state.clock, state.db, state.QueryText,
                  [] { return ReceiverModel::R8A; }},
                 dialogs, failing);
    const QString line = QStringLiteral(" 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\t\tR Aus");
    bool stillOpen = false;
    WhenModal([&] {
        dlg.controls().okBtn->click();
        stillOpen = dlg.isVisible();
        dlg.reject();
    });
    // Modify returns false. The step saw the dialog still open after OK and then rejected it.
    EXPECT_FALSE(dlg.Modify(0, line));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("ERROR: TEST.LOG\r")));
    EXPECT_EQ(log(), kLog);
}

TEST_F(WindowsTest, DeleteModeLocksTheFields) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogEDlg& dlg = logbook.entryDialog();
    bool notesEnabled = true;
    bool logFileButton = true;
    QString title;
    WhenModal([&] {
        // In delete mode the notes are read-only and the log-file button is hidden; the step
        // closes the dialog with reject.
        notesEnabled = dlg.controls().notesEdit->isEnabled();
        logFileButton = dlg.controls().logFileBtn->isVisible();
        title = dlg.windowTitle();
        dlg.reject();
    });
    // Delete returns false when its dialog is rejected, and the log stays unchanged.
    EXPECT_FALSE(dlg.Delete(0, QStringLiteral(" 9580.00\tkHz\t\t\t\t\t\t\tX")));
    EXPECT_FALSE(notesEnabled);
    EXPECT_FALSE(logFileButton);
    EXPECT_EQ(title, QStringLiteral("Delete Log Entry - [TEST.LOG]"));
    EXPECT_EQ(dlg.helpContext(), 622);
    EXPECT_EQ(log(), kLog);
}

TEST_F(WindowsTest, MissingLogAndLogOpen) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    state.settings.logFile = dir.file(QStringLiteral("NONE.LOG"));
    logbook.CMToolsLog();
    // A missing log shows no list, only the error.
    EXPECT_FALSE(logbook.logListShown());
    EXPECT_EQ(dialogs.messages(), QStringList{"ERROR: NONE.LOG\rFile not found or other error."});

    dialogs.chooseFile(dir.file(QStringLiteral("NEW.LOG")));
    // Opening a log that does not exist creates it, makes it the current log and stores it under
    // LOGFILE in the profile's OPTIONS section.
    EXPECT_TRUE(logbook.Command(Cmd::LogOpen));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("NEW.LOG"))));
    EXPECT_EQ(state.settings.logFile, dir.file(QStringLiteral("NEW.LOG")));
    EXPECT_EQ(state.ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("LOGFILE"), QString()),
              dir.file(QStringLiteral("NEW.LOG")));
    logbook.CMToolsLog();
    EXPECT_TRUE(logbook.logListShown());
    // The new log is empty: no rows and nothing to modify.
    EXPECT_EQ(logbook.logList().model().rowCount(), 0);
    EXPECT_FALSE(logbook.logList().actions().modify->isEnabled());
    EXPECT_FALSE(logbook.Command(Cmd::Refresh));
}

TEST_F(WindowsTest, FormEditorRefusesElevenLinesAndSaves) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TFormEdit& editor = logbook.formEditor();
    QString caption;
    bool openAfterRefusal = false;
    WhenModal([&] {
        caption = editor.windowTitle();
        // The inserted tag makes the first line; the ten appended lines bring the total to 11.
        editor.InsertTag(QStringLiteral("[date]"));
        editor.memo()->appendPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
        // The first OK is refused and leaves the editor open. The second saves two lines under the
        // chosen name and closes it.
        editor.OKBtnClick();
        openAfterRefusal = editor.isVisible();
        editor.memo()->setPlainText(QStringLiteral("[date] [stat]\n[note]"));
        dialogs.chooseFile(dir.file(QStringLiteral("MY.FML")));
        editor.OKBtnClick();
    });
    EXPECT_TRUE(editor.Edit(FormatKind::Export));
    EXPECT_EQ(caption, QStringLiteral("Log Export Format - [<Untitled>]"));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(dialogs.messages().first(),
              QStringLiteral("The export format cannot exceed 10 lines."));
    // Newlines from the editor are stored as "\r\n".
    EXPECT_EQ(dir.read(QStringLiteral("MY.FML")), QByteArray("[date] [stat]\r\n[note]\r\n"));
    EXPECT_EQ(state.settings.logForm, dir.file(QStringLiteral("MY.FML")));
}

// File > Export for other loggers: the selected entries as ADIF, every entry as CSV, each to
// the file named in the save dialog, and a message that counts them.
TEST_F(WindowsTest, TheLogGoesToOtherLoggersAllOrSelected) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    // Only the third entry, the one with a call field, is selected for ADIF.
    list.list()->selectionModel()->setCurrentIndex(list.model().index(2),
                                                   QItemSelectionModel::ClearAndSelect);
    dialogs.chooseFile(dir.file(QStringLiteral("SEL.ADI")));
    list.actions().adifSelected->trigger();
    const QByteArray adif = dir.read(QStringLiteral("SEL.ADI"));
    // One record, so one <EOR>; the call is written with its length, 4.
    EXPECT_EQ(adif.count("<EOR>"), 1);
    EXPECT_TRUE(adif.contains("<CALL:4>W1AW ")) << adif.constData();
    dialogs.chooseFile(dir.file(QStringLiteral("ALL.CSV")));
    list.actions().csvAll->trigger();
    const QByteArray csv = dir.read(QStringLiteral("ALL.CSV"));
    // The header, three entries, and the two line breaks between the three notes of one.
    EXPECT_EQ(csv.count("\r\n"), 1 + 3 + 2);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], QStringLiteral("1 entries written to SEL.ADI."));
    EXPECT_EQ(dialogs.messages()[1], QStringLiteral("3 entries written to ALL.CSV."));
}

// Each format's save dialog offers its own filter and All Files, and a name typed without a
// suffix gets the format's.
TEST_F(WindowsTest, EachLoggerFormatOffersItsFilterAndAddsItsSuffix) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    struct Case {
        QAction* action;
        const char* filter;
        const char* written;
        const char* starts;
    };
    const Case cases[] = {
        {list.actions().adifAll, "ADIF files (*.adi *.ADI)", "log1.adi", "Reception log"},
        {list.actions().adxAll, "ADX files (*.adx *.ADX)", "log1.adx", "<?xml"},
        {list.actions().csvAll, "CSV files (*.csv *.CSV)", "log1.csv", "Date,Time"},
    };
    for (const Case& c : cases) {
        // Messages and file requests are cleared so that each case checks only its own dialog and
        // message.
        dialogs.clear();
        dialogs.chooseFile(dir.file(QStringLiteral("log1")));
        c.action->trigger();
        // The first request is the save dialog. Its filter list puts the format's own filter
        // before All Files.
        ASSERT_FALSE(dialogs.asked().isEmpty());
        const FileDialogRequest& request = dialogs.asked().first().file;
        EXPECT_EQ(request.filters,
                  (QStringList{QLatin1String(c.filter), QStringLiteral("All Files (*.*)")}));
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_TRUE(dir.read(QLatin1String(c.written)).startsWith(c.starts)) << c.written;
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("3 entries written to ") +
                                                   QLatin1String(c.written) + QLatin1Char('.'));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("log1"))));
}

TEST_F(WindowsTest, QslAListenerMarksAReportSentFiltersAndEditsTheEntry) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    TQslDlg& qslDlg = list.qsl().dialog();
    list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                   QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(list.actions().popupQsl->isEnabled());
    WhenModal([&] {
        // The via box index 1 is what the sidecar stores as "e-mail".
        qslDlg.controls().sentBox->setChecked(true);
        qslDlg.controls().sentDate->setDate(QDate(2026, 1, 1));
        qslDlg.controls().sentVia->setCurrentIndex(1);
        qslDlg.controls().note->setText(QStringLiteral("to the DX editor"));
        qslDlg.controls().okBtn->click();
    });
    list.actions().popupQsl->trigger();
    // The QSL sidecar sits beside the log as TEST.QSL. It holds a header line and one line of nine
    // comma fields per record: entry date, time, frequency with unit, station, report date, via,
    // reply date, reply kind and note.
    const QByteArray header = QslSidecarHeader().toLatin1() + "\r\n";
    EXPECT_EQ(
        dir.read(QStringLiteral("TEST.QSL")),
        header + "05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,e-mail,,,to the DX editor\r\n");
    // "S" marks a report sent without a reply; entries with no record have no mark.
    EXPECT_EQ(list.model().index(0).data(LogListModel::QslMarkRole).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(list.model().index(1).data(LogListModel::QslMarkRole).toString(), QString());
    EXPECT_EQ(log(), kLog) << "the log itself is never touched";
    // The ADIF export carries it.
    dialogs.chooseFile(dir.file(QStringLiteral("QSL.ADI")));
    list.actions().adifAll->trigger();
    const QByteArray adif = dir.read(QStringLiteral("QSL.ADI"));
    // The ADIF export takes the sent date and via from the sidecar.
    EXPECT_EQ(adif.count("<QSL_SENT:1>Y <QSL_SENT_VIA:1>E <QSLSDATE:8>20260101 <QSL_RCVD:1>R "), 1)
        << adif.constData();
    ASSERT_EQ(dialogs.messages().size(), 1);
    dialogs.clear();

    // The filters: the report went 60 days before the clock's day.
    struct Case {
        int choice;
        int days;
        int rows;
    };
    for (const Case& c :
         {Case{1, 0, 1}, Case{2, 90, 0}, Case{2, 30, 1}, Case{3, 0, 0}, Case{0, 0, 3}}) {
        list.qsl().daysBox()->setValue(std::max(c.days, 1));
        list.qsl().filterBox()->setCurrentIndex(c.choice);
        EXPECT_EQ(list.model().rowCount(), c.rows) << c.choice << " " << c.days;
    }

    // Under the filter, the one entry shown is edited and then deleted: its QSL line goes along.
    list.qsl().filterBox()->setCurrentIndex(1);
    ASSERT_EQ(list.model().rowCount(), 1);
    list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                   QItemSelectionModel::ClearAndSelect);
    TLogEDlg& dlg = logbook.entryDialog();
    WhenModal([&] {
        dlg.controls().statLst->setEditText(QStringLiteral("Radio Australia"));
        dlg.controls().okBtn->click();
    });
    list.ModifyClick();
    // Renaming the station in the log renames it in the sidecar line too, keeping its dates.
    EXPECT_TRUE(dir.read(QStringLiteral("TEST.QSL")).contains(",Radio Australia,2026-01-01,"));
    ASSERT_EQ(list.model().rowCount(), 1);
    EXPECT_TRUE(list.model().line(0).endsWith(QStringLiteral("Radio Australia")));
    WhenModal([&] { dlg.controls().okBtn->click(); });
    list.DeleteClick();
    EXPECT_EQ(list.model().rowCount(), 0);
    // Deleting the entry removes its sidecar line and leaves only the header.
    EXPECT_EQ(dir.read(QStringLiteral("TEST.QSL")), header);
    // The log loses its first line, the entry that was deleted.
    EXPECT_EQ(log(), kLog.mid(kLog.indexOf('\n') + 1));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(WindowsTest, QslAFailedSaveKeepsTheDialogOpenAndChangesNothing) {
    const QByteArray sidecar = QslSidecarHeader().toLatin1() +
                               "\r\n05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,post,,,\r\n";
    dir.write(QStringLiteral("TEST.QSL"), sidecar);
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                   QItemSelectionModel::ClearAndSelect);
    TQslDlg& qslDlg = list.qsl().dialog();
    bool stillOpen = false;
    WhenModal([&] {
        qslDlg.controls().replyBox->setChecked(true);
        {
            // 16 bytes are fewer than the sidecar's rewrite needs, so the save fails. The limit
            // ends at the brace, before the step checks whether the dialog is still up.
            test::FileSizeLimit diskFull(16);
            qslDlg.controls().okBtn->click();
        }
        stillOpen = qslDlg.isVisible();
        qslDlg.reject();
    });
    list.QslClick();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("ERROR: TEST.QSL\r")))
        << dialogs.messages()[0].toStdString();
    // The sidecar keeps its earlier bytes, and the entry keeps the "S" mark.
    EXPECT_EQ(dir.read(QStringLiteral("TEST.QSL")), sidecar);
    EXPECT_EQ(list.model().index(0).data(LogListModel::QslMarkRole).toString(),
              QStringLiteral("S"));
}

// Dates that cannot be are refused with a message naming the date; the dialog stays open and
// nothing is written.
TEST_F(WindowsTest, QslImpossibleDatesAreRefusedNamingTheDate) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                   QItemSelectionModel::ClearAndSelect);
    TQslDlg& qslDlg = list.qsl().dialog();
    const struct {
        // An invalid date leaves that box unchecked, and an empty `refused` means the case must
        // save.
        QDate sent;  // invalid: no report
        QDate received;
        const char* refused;  // empty: saved
    } cases[] = {
        {QDate(1997, 3, 1), QDate(),
         "The report's date 1997-03-01 is before the entry's date 1997-03-05"},
        {QDate(2026, 1, 10), QDate(2026, 1, 5),
         "The reply's date 2026-01-05 is before the report's date 2026-01-10"},
        {QDate(), QDate(1997, 3, 4),
         "The reply's date 1997-03-04 is before the entry's date 1997-03-05"},
        {QDate(1997, 3, 5), QDate(1997, 3, 5), ""},
    };
    // Each case reopens the dialog on the first entry, dated 05 Mar 97. A report before that day,
    // a reply before the report and a reply before the entry are each refused. Report and reply
    // both on the entry's day are saved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        dialogs.clear();
        bool stillOpen = false;
        WhenModal([&] {
            qslDlg.controls().sentBox->setChecked(c.sent.isValid());
            if (c.sent.isValid()) qslDlg.controls().sentDate->setDate(c.sent);
            qslDlg.controls().replyBox->setChecked(c.received.isValid());
            if (c.received.isValid()) qslDlg.controls().replyDate->setDate(c.received);
            qslDlg.controls().okBtn->click();
            stillOpen = qslDlg.isVisible();
            if (stillOpen) qslDlg.reject();
        });
        list.QslClick();
        if (*c.refused) {
            EXPECT_TRUE(stillOpen);
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages()[0].startsWith(QLatin1String(c.refused)))
                << dialogs.messages()[0].toStdString();
            // No sidecar existed before, and a refusal must not create one.
            EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("TEST.QSL"))));
        } else {
            EXPECT_FALSE(stillOpen);
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_TRUE(
                dir.read(QStringLiteral("TEST.QSL")).contains(",1997-03-05,post,1997-03-05,"));
        }
    }
}

TEST_F(WindowsTest, QslDamagedLinesAreNamedAndLinesWithoutEntryListed) {
    dir.write(QStringLiteral("TEST.QSL"),
              QslSidecarHeader().toLatin1() +
                  "\r\n05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,post,,,\r\n"
                  "01 Jan 96,0100s,6070.00 kHz,CFRX,someday,post,,,\r\n"
                  "02 Feb 02,0200,5000 kHz,Gone,2026-01-02,post,2026-02-02,card,\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Opening the log names the damaged line once, by its line number.
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("line 3: the report date")))
        << dialogs.messages()[0].toStdString();
    // The readable line for the first entry still gives it its mark.
    EXPECT_EQ(list.model().index(0).data(LogListModel::QslMarkRole).toString(),
              QStringLiteral("S"));
    EXPECT_TRUE(
        list.qsl().statusLabel()->text().contains(QStringLiteral("1 QSL line without its entry")));
    // Opening the log again names the same damage only once.
    list.Reload();
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The list of lines without an entry shows each line's date, time, frequency and station with
    // what it records.
    list.actions().qslOrphans->trigger();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains(
        QStringLiteral("02 Feb 02  0200  5000 kHz  Gone: Report sent 2026-01-02 by post")))
        << dialogs.messages()[1].toStdString();
}

// Damaged lines are told when the log is opened, not after each change of the log, and the
// rewrites keep them on their line.
TEST_F(WindowsTest, QslDamagedLinesAreToldOnOpeningAndStayOnTheirLine) {
    // The damaged line is the second record, between the first and third entries' lines.
    const QByteArray damaged = "01 Jan 96,0100s,6070.00 kHz,CFRX,someday,post,,,";
    dir.write(QStringLiteral("TEST.QSL"),
              QslSidecarHeader().toLatin1() +
                  "\r\n05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,post,,,\r\n" + damaged +
                  "\r\n07 Mar 97,2200f,15.0000 MHz,Ham,2026-01-03,post,,,\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The damage is told once, as a warning, when the log opens.
    EXPECT_EQ(dialogs.asked()[0].kind, BoxKind::Warning);
    dialogs.clear();
    TLogEDlg& dlg = logbook.entryDialog();
    list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                   QItemSelectionModel::ClearAndSelect);
    // Renaming the first entry rewrites the sidecar. Deleting the third removes its line. Neither
    // rewrite may drop or move the damaged line or name it again.
    WhenModal([&] {
        dlg.controls().statLst->setEditText(QStringLiteral("Radio Australia"));
        dlg.controls().okBtn->click();
    });
    list.ModifyClick();
    list.list()->selectionModel()->setCurrentIndex(list.model().index(2),
                                                   QItemSelectionModel::ClearAndSelect);
    WhenModal([&] { dlg.controls().okBtn->click(); });
    list.DeleteClick();
    EXPECT_EQ(list.model().rowCount(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QList<QByteArray> lines = dir.read(QStringLiteral("TEST.QSL")).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], "05 Mar 97,1430m,9580.00 kHz,Radio Australia,2026-01-01,post,,,\r");
    EXPECT_EQ(lines[2], damaged + "\r");
    // Header, renamed line, damaged line and the empty piece after the last "\r\n": four pieces.
    EXPECT_EQ(lines.size(), 4);
}

TEST_F(WindowsTest, QslAnEntryWithADamagedLineIsWarnedAndItsSaveReplacesThatLine) {
    const QByteArray damaged = "01 Jan 96,0100s,6070.00 kHz,CFRX,someday,post,,,";
    dir.write(QStringLiteral("TEST.QSL"), QslSidecarHeader().toLatin1() +
                                              "\r\n05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,"
                                              "post,,,\r\n" +
                                              damaged + "\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    logbook.CMToolsLog();
    TLogList& list = logbook.logList();
    ASSERT_EQ(dialogs.messages().size(), 1);  // the damage is named on opening
    // Row 1 is the entry whose only sidecar line is damaged.
    list.list()->selectionModel()->setCurrentIndex(list.model().index(1),
                                                   QItemSelectionModel::ClearAndSelect);
    TQslDlg& qslDlg = list.qsl().dialog();
    QString shown;
    WhenModal([&] {
        // The dialog's state text names the damaged line and shows it, instead of saying that
        // nothing is recorded.
        shown = qslDlg.controls().state->text();
        qslDlg.controls().replyBox->setChecked(true);
        qslDlg.controls().replyDate->setDate(QDate(2026, 2, 20));
        qslDlg.controls().okBtn->click();
    });
    list.QslClick();
    EXPECT_TRUE(shown.contains(QStringLiteral("line 3 for this entry is damaged")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromLatin1(damaged))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Nothing recorded yet"))) << shown.toStdString();
    const QByteArray qsl = dir.read(QStringLiteral("TEST.QSL"));
    // The save replaces the damaged line. One line for the entry remains, with empty report fields
    // and the reply dated 2026-02-20, stored as "card" although no kind was chosen.
    EXPECT_EQ(qsl.count("01 Jan 96,0100s,6070.00 kHz,CFRX,"), 1) << qsl.constData();
    EXPECT_TRUE(qsl.contains("01 Jan 96,0100s,6070.00 kHz,CFRX,,,2026-02-20,card,\r\n"))
        << qsl.constData();
    // "C" marks a confirmed reply.
    EXPECT_EQ(list.model().index(1).data(LogListModel::QslMarkRole).toString(),
              QStringLiteral("C"));
}

TEST_F(WindowsTest, QslTheListOfLinesWithoutEntryNamesTheUnreadableLines) {
    struct Case {
        QByteArray extra;  // lines after a readable one whose entry is in the log
        const char* opening;
    };
    // With no extra line, every line has its entry. With only an unreadable line, the opening
    // sentence is limited to the lines that could be read. With an orphan line plus a broken line,
    // one orphan is counted and the broken line is named.
    const Case cases[] = {
        {"", "TEST.QSL: every QSL line has its entry in the log."},
        {"01 Jan 96,0100s,6070.00 kHz,CFRX,someday,post,,,\r\n",
         "TEST.QSL: every QSL line that could be read has its entry in the log."},
        {"02 Feb 02,0200,5000 kHz,Gone,2026-01-02,post,,,\r\nbroken\r\n",
         "TEST.QSL: 1 QSL line has no entry in the log."},
    };
    for (const Case& c : cases) {
        dir.write(QStringLiteral("TEST.QSL"),
                  QslSidecarHeader().toLatin1() +
                      "\r\n05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,post,,,\r\n" + c.extra);
        // A new dialog script and a new LogbookCommands for each case, so no message or window
        // state carries over.
        ScriptedDialogs boxes;
        LogbookCommands logbook(parts(), boxes, nullptr);
        logbook.CMToolsLog();
        // Clears the damage warning given on opening, leaving the list's message as the only one.
        boxes.clear();
        logbook.logList().actions().qslOrphans->trigger();
        ASSERT_EQ(boxes.messages().size(), 1);
        const QString text = boxes.messages()[0];
        EXPECT_TRUE(text.startsWith(QLatin1String(c.opening))) << text.toStdString();
        const bool unreadable = c.extra.contains("someday") || c.extra.contains("broken");
        EXPECT_EQ(text.contains(QStringLiteral("1 line could not be read")), unreadable)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\rline 3: the report date \"someday\"")),
                  c.extra.contains("someday"))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\rline 4: 1 fields instead of 9")),
                  c.extra.contains("broken"))
            << text.toStdString();
    }
}

TEST_F(WindowsTest, QslTheDaysBoxFollowsTheFilterFromTheStart) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = logbook.logList();
    // Before any log is read (the window shown at a start), then through the choices.
    EXPECT_FALSE(list.qsl().daysBox()->isEnabled());
    logbook.CMToolsLog();
    for (int choice : {2, 1, 0, 3, 2}) {
        list.qsl().filterBox()->setCurrentIndex(choice);
        // The days box is on for choice 2 only, whatever the order of the changes.
        EXPECT_EQ(list.qsl().daysBox()->isEnabled(), choice == 2) << choice;
    }
}

class ReceptionReportWindow : public WindowsTest {
protected:
    // The Log Display with its first entry (R Aus, 9580 kHz) current.
    TLogList& OpenOnFirstEntry(LogbookCommands& logbook) {
        logbook.CMToolsLog();
        TLogList& list = logbook.logList();
        list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                       QItemSelectionModel::ClearAndSelect);
        // Replaces the opener of mailto and file URLs. It records each URL and returns `opens`, so
        // a test decides whether a mail or PDF program started.
        list.receptionReport().setUrlOpener([this](const QUrl& url) {
            opened << url;
            return opens;
        });
        return list;
    }
    QList<QUrl> opened;
    bool opens = true;
};

TEST_F(ReceptionReportWindow, TheFirstReportAsksForTheListenerThenSavesTextAndMarksItSent) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    int asked = 0;
    // The listener dialog is modal the first time a report opens. The step fills the name and
    // receiver and accepts it once.
    WhenModal([&] {
        ++asked;
        TListenerDlg& dlg = report.listenerDialog();
        dlg.controls().name->setText(QStringLiteral("Ann Listener"));
        dlg.controls().receiver->setText(QStringLiteral("Drake R8A"));
        dlg.controls().okBtn->click();
    });
    ASSERT_TRUE(list.actions().popupReceptionReport->isEnabled());
    list.actions().popupReceptionReport->trigger();
    EXPECT_EQ(asked, 1);
    // Accepting stores the details and the asked flag in the profile, so later reports skip the
    // dialog.
    EXPECT_TRUE(ListenerAsked(state.ini));
    EXPECT_EQ(ReadListenerSection(state.ini).name, QStringLiteral("Ann Listener"));
    ASSERT_TRUE(report.isVisible());
    const QString text = report.controls().text->toPlainText();
    for (const char* part :
         {"R Aus", "9580.00 kHz", "05 Mar 97", "1430 UTC", "45444", "Ann Listener", "Drake R8A"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // The listener edits the letter; it is saved as typed and marked sent by e-mail.
    report.controls().text->setPlainText(QStringLiteral("Dear friends,\nmy report"));
    dialogs.chooseFile(dir.file(QStringLiteral("REPORT.TXT")));
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(report.SaveText());
    // The edited text is written as typed, with "\r\n" line ends.
    EXPECT_EQ(dir.read(QStringLiteral("REPORT.TXT")), QByteArray("Dear friends,\r\nmy report\r\n"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0],
              QStringLiteral("Mark the report to R Aus as sent today by e-mail?"));
    // Yes to the mark question records a report sent today by e-mail, which gives the entry its
    // "S" mark.
    EXPECT_TRUE(dir.read(QStringLiteral("TEST.QSL"))
                    .contains("05 Mar 97,1430m,9580.00 kHz,R Aus,2026-03-02,e-mail,,,\r\n"));
    EXPECT_EQ(list.model().index(0).data(LogListModel::QslMarkRole).toString(),
              QStringLiteral("S"));

    // A save that fails says so, keeps the saved file and offers no mark.
    dialogs.clear();
    report.controls().text->setPlainText(QString(300, u'x'));
    dialogs.chooseFile(dir.file(QStringLiteral("REPORT.TXT")));
    {
        // 300 characters do not fit in 16 bytes. The save fails, the earlier REPORT.TXT is kept,
        // and no mark is offered, so the error is the only message.
        test::FileSizeLimit diskFull(16);
        EXPECT_FALSE(report.SaveText());
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("ERROR: REPORT.TXT\r")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("REPORT.TXT")), QByteArray("Dear friends,\r\nmy report\r\n"));

    // The next report does not ask again.
    report.close();
    dialogs.clear();
    list.ReceptionReportClick();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(report.isVisible());
}

TEST_F(ReceptionReportWindow, MailOpensTheMailProgramOrSavesTheTextWhenThereIsNone) {
    // The profile already records that the listener was asked, so no listener dialog opens.
    dir.write(QStringLiteral("ORVSET.INI"), "[LISTENER]\r\nNAME=Ann\r\nASKED=1\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    list.ReceptionReportClick();
    ASSERT_TRUE(report.isVisible());
    EXPECT_FALSE(report.controls().mail->isEnabled()) << "no address of the station yet";
    report.controls().stationMail->setText(QStringLiteral("qsl@example.org"));
    EXPECT_TRUE(report.controls().mail->isEnabled());
    report.controls().text->setPlainText(
        QStringLiteral("Subject: Report & more\nHello,\n50% heard"));
    dialogs.answer(Answer::No);
    EXPECT_TRUE(report.Mail());
    ASSERT_EQ(opened.size(), 1);
    // The first "Subject:" line becomes the subject and the rest becomes the body, with newlines
    // sent as %0D%0A. Space, '&', ',' and '%' are percent-encoded as %20, %26, %2C and %25.
    EXPECT_EQ(
        opened[0].toString(QUrl::FullyEncoded),
        QStringLiteral(
            "mailto:qsl@example.org?subject=Report%20%26%20more&body=Hello%2C%0D%0A50%25%20heard"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Mark the report to R Aus as sent today by e-mail?")});
    // No to the mark leaves the sidecar unwritten.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("TEST.QSL"))));

    // No mail program: a clear message and the text is saved.
    opens = false;
    dialogs.clear();
    dialogs.chooseFile(dir.file(QStringLiteral("MAIL.TXT")));
    // Ok dismisses the message that no mail program started. A save dialog follows, and then No to
    // the mark.
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::No);
    EXPECT_TRUE(report.Mail());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(
        dialogs.messages()[0].startsWith(QStringLiteral("No mail program could be started.")))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dir.read(QStringLiteral("MAIL.TXT")).startsWith("Subject: Report & more\r\n"));

    // No PDF viewer: the PDF is saved all the same, and the listener is told.
    dialogs.clear();
    // The opener still returns false, so the PDF cannot be shown. It is saved anyway, and the mark
    // offered for a PDF says by post instead of by e-mail.
    dialogs.chooseFile(dir.file(QStringLiteral("REPORT.pdf")));
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::No);
    EXPECT_TRUE(report.SavePdf());
    EXPECT_TRUE(dir.read(QStringLiteral("REPORT.pdf")).startsWith("%PDF-"));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("no program to show PDF files")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(dialogs.messages()[1],
              QStringLiteral("Mark the report to R Aus as sent today by post?"));
}

TEST_F(ReceptionReportWindow, ATemplateWithAnUnknownFieldIsNamedAndTheTextKept) {
    dir.write(QStringLiteral("ORVSET.INI"), "[LISTENER]\r\nASKED=1\r\n");
    // This template sorts first among those offered, so it is tried first. [frq] is not a known
    // field.
    dir.write(QStringLiteral("AAMINE.FMR"), "Dear [stat],\r\nheard on [frq] kHz\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    // The listener's own template comes first and cannot be filled: nothing opens.
    EXPECT_FALSE(report.Open(list.model().line(0)));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        dialogs.messages()[0],
        QStringLiteral("AAMINE.FMR\rUnknown field [frq] in line 2, column 10 of the template."));
    // Another template makes the report; going back to the faulty one keeps what is shown.
    report.controls().templates->setCurrentIndex(
        report.controls().templates->findText(QStringLiteral("RXLETTER.FMR")));
    ASSERT_TRUE(report.MakeFromTemplate());
    const QString letter = report.controls().text->toPlainText();
    EXPECT_TRUE(letter.contains(QStringLiteral("To R Aus"))) << letter.toStdString();
    report.controls().templates->setCurrentIndex(0);
    EXPECT_FALSE(report.MakeFromTemplate());
    // The refused template leaves the letter from RXLETTER.FMR in place, and the box goes back to
    // that template's name.
    EXPECT_EQ(report.controls().text->toPlainText(), letter);
    // The box names the template of the text shown, not the one refused.
    EXPECT_EQ(report.controls().templates->currentText(), QStringLiteral("RXLETTER.FMR"));
}

TEST_F(ReceptionReportWindow, EachReportStartsWithoutTheLastAddressAndOffersANamedFile) {
    dir.write(QStringLiteral("ORVSET.INI"), "[LISTENER]\r\nNAME=Ann\r\nASKED=1\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    list.ReceptionReportClick();
    report.controls().stationMail->setText(QStringLiteral("qsl@abc.example.org"));
    // The same entry again keeps what was typed; another entry starts empty.
    list.ReceptionReportClick();
    EXPECT_EQ(report.controls().stationMail->text(), QStringLiteral("qsl@abc.example.org"));
    list.list()->selectionModel()->setCurrentIndex(list.model().index(1),
                                                   QItemSelectionModel::ClearAndSelect);
    list.ReceptionReportClick();
    // Another entry starts with no address, and Mail is off again.
    EXPECT_EQ(report.controls().stationMail->text(), QString());
    EXPECT_FALSE(report.controls().mail->isEnabled());

    // The save dialogs offer the station and the day as the file's name.
    dialogs.chooseFile(QString());
    dialogs.chooseFile(QString());
    EXPECT_FALSE(report.SavePdf());
    EXPECT_FALSE(report.SaveText());
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].file.directory, QStringLiteral("CFRX 2026-03-02.pdf"));
    EXPECT_EQ(dialogs.asked()[1].file.directory, QStringLiteral("CFRX 2026-03-02.txt"));
}

TEST_F(ReceptionReportWindow, CancellingTheFirstListenerQuestionSavesNothingAndAsksAgain) {
    // The name stored under DXER in the LOG section is offered as the listener's name.
    dir.write(QStringLiteral("ORVSET.INI"), "[LOG]\r\nDXER=Ann From The Log\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    QStringList offered;
    const auto cancel = [&] {
        offered << report.listenerDialog().controls().name->text();
        report.listenerDialog().reject();
    };
    WhenModal(cancel);
    list.ReceptionReportClick();
    // Cancelling writes no LISTENER section and leaves the asked flag off, so the dialog opens
    // again with the same name offered.
    EXPECT_FALSE(ListenerAsked(state.ini));
    EXPECT_EQ(ReadListenerSection(state.ini), ListenerDetails{});
    EXPECT_FALSE(dir.read(QStringLiteral("ORVSET.INI")).contains("[LISTENER]"));
    report.close();
    WhenModal(cancel);
    list.ReceptionReportClick();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Ann From The Log"),
                                    QStringLiteral("Ann From The Log")}));
    EXPECT_FALSE(ListenerAsked(state.ini));
}

TEST_F(ReceptionReportWindow, EditedTextIsOnlyThrownAwayWhenTheListenerSaysSo) {
    dir.write(QStringLiteral("ORVSET.INI"), "[LISTENER]\r\nNAME=Ann\r\nASKED=1\r\n");
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    QComboBox* templates = report.controls().templates;
    list.ReceptionReportClick();
    ASSERT_TRUE(report.isVisible());
    // Unedited text is made again from another template without a question.
    templates->setCurrentIndex(templates->findText(QStringLiteral("RXLETTER.FMR")));
    // Text the listener has not touched is replaced with no question.
    EXPECT_TRUE(report.MakeFromTemplate());
    EXPECT_TRUE(dialogs.asked().isEmpty());
    const QString made = report.controls().text->toPlainText();

    const QString mine = made + QStringLiteral("\nP.S. my own words");
    report.controls().text->setPlainText(mine);
    struct Step {
        const char* what;
        std::function<bool()> act;
    };
    // Each step would throw away the edited text. Each must ask first, and after No must return
    // false, keep the text, keep the template name and leave the window open.
    const Step steps[] = {
        {"another template",
         [&] {
             templates->setCurrentIndex(templates->findText(QStringLiteral("RXEMAIL.FMR")));
             return report.MakeFromTemplate();
         }},
        {"the same template", [&] { return report.MakeFromTemplate(); }},
        {"close", [&] { return report.close(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        dialogs.clear();
        dialogs.answer(Answer::No);
        EXPECT_FALSE(s.act());
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].kind, BoxKind::Confirm);
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("will be lost")));
        EXPECT_EQ(report.controls().text->toPlainText(), mine);
        EXPECT_EQ(templates->currentText(), QStringLiteral("RXLETTER.FMR"));
        EXPECT_TRUE(report.isVisible());
    }
    // Yes lets the edits go.
    dialogs.clear();
    dialogs.answer(Answer::Yes);
    templates->setCurrentIndex(templates->findText(QStringLiteral("RXEMAIL.FMR")));
    // Yes lets the new template replace the edits.
    EXPECT_TRUE(report.MakeFromTemplate());
    EXPECT_NE(report.controls().text->toPlainText(), mine);
    // A saved text is kept: closing after the save asks nothing.
    report.controls().text->setPlainText(mine);
    dialogs.clear();
    dialogs.chooseFile(dir.file(QStringLiteral("MINE.TXT")));
    dialogs.answer(Answer::No);
    // Saving counts as keeping the text: the two requests are the save dialog and the mark
    // question answered No, and closing adds none.
    EXPECT_TRUE(report.SaveText());
    EXPECT_TRUE(report.close());
    EXPECT_EQ(dialogs.asked().size(), 2) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ReceptionReportWindow, AReportAlreadyRecordedIsNamedAndKeptAndAReplyStays) {
    dir.write(QStringLiteral("ORVSET.INI"), "[LISTENER]\r\nNAME=Ann\r\nASKED=1\r\n");
    const QByteArray header = QslSidecarHeader().toLatin1() + "\r\n";
    // A report sent by post on 2026-01-01 and a card received on 2026-02-01 are already recorded
    // for the first entry.
    const QByteArray recorded =
        header + "05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,post,2026-02-01,card,\r\n";
    dir.write(QStringLiteral("TEST.QSL"), recorded);
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TLogList& list = OpenOnFirstEntry(logbook);
    TReceptionReport& report = list.receptionReport();
    list.ReceptionReportClick();
    ASSERT_TRUE(report.isVisible());

    // Printed (here to a text file): the mark is offered; No keeps the earlier report.
    PrintRequest toFile;
    toFile.toFile = true;
    toFile.fileName = dir.file(QStringLiteral("PRINTED.TXT"));
    dialogs.print(toFile);
    dialogs.answer(Answer::No);
    // Printing to a text file offers the mark. The question names the earlier report and the
    // reply. No leaves the sidecar byte for byte as it was.
    EXPECT_TRUE(report.Print());
    EXPECT_TRUE(QFileInfo::exists(toFile.fileName));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "A report to R Aus is already recorded as sent on 2026-01-01 by post. Record "
                  "it as sent today by post instead? No keeps the earlier report. The reply "
                  "received on 2026-02-01 stays recorded.")});
    EXPECT_EQ(dir.read(QStringLiteral("TEST.QSL")), recorded);
    // Yes records today's report and keeps the reply.
    dialogs.clear();
    dialogs.chooseFile(dir.file(QStringLiteral("R.TXT")));
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(report.SaveText());
    // Yes replaces the report's date and via with today and e-mail; the reply's date and kind
    // stay.
    EXPECT_EQ(dir.read(QStringLiteral("TEST.QSL")),
              header + "05 Mar 97,1430m,9580.00 kHz,R Aus,2026-03-02,e-mail,2026-02-01,card,\r\n");
    // A print that is cancelled offers nothing.
    dialogs.clear();
    // No print request is scripted, so the print is cancelled and no mark is offered.
    EXPECT_FALSE(report.Print());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // Deleting the entry says its record (with the reply) goes along; No keeps both.
    list.list()->selectionModel()->setCurrentIndex(list.model().index(0),
                                                   QItemSelectionModel::ClearAndSelect);
    dialogs.clear();
    dialogs.answer(Answer::No);
    // The question names the entry's sidecar record, both report and reply. No stops the delete
    // before the entry dialog opens, so the log is unchanged.
    list.DeleteClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("Deleting this entry of R Aus deletes its QSL record too (Report sent "
                       "2026-03-02 by e-mail; reply received 2026-02-01: card (confirmed)).")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(log(), kLog);
    dialogs.clear();
    dialogs.answer(Answer::Yes);
    // Yes is followed by the delete-mode entry dialog, whose OK removes the entry and its sidecar
    // line.
    WhenModal([&] { logbook.entryDialog().controls().okBtn->click(); });
    list.DeleteClick();
    EXPECT_EQ(log(), kLog.mid(kLog.indexOf('\n') + 1));
    EXPECT_EQ(dir.read(QStringLiteral("TEST.QSL")), header);

    // The report of the entry deleted meanwhile is not marked: the listener is told.
    dialogs.clear();
    dialogs.chooseFile(dir.file(QStringLiteral("R.TXT")));
    // The window still shows the deleted entry's report. Saving it works, but no mark is written,
    // and the message says the entry is gone.
    EXPECT_TRUE(report.SaveText());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("no longer in the log")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("TEST.QSL")), header);
}

TEST_F(ReceptionReportWindow, TheFormatEditorOffersTheReportFieldsThatHaveNoButton) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TFormEdit& editor = logbook.formEditor();
    QStringList offered;
    bool shownForExport = true;
    WhenModal([&] {
        auto* more = editor.findChild<QToolButton*>(QStringLiteral("FieldsBtn"));
        ASSERT_NE(more, nullptr);
        // Only the first word of each menu item is kept, the field tag.
        for (QAction* item : more->menu()->actions()) offered << item->text().section(u' ', 0, 0);
        const qsizetype lang = offered.indexOf(QStringLiteral("[lang]"));
        ASSERT_GE(lang, 0);
        // Choosing [lang] from the menu inserts it into the empty editor.
        more->menu()->actions().at(lang)->trigger();
        EXPECT_EQ(editor.memo()->toPlainText(), QStringLiteral("[lang]"));
        editor.reject();
    });
    editor.Edit(FormatKind::Report);
    // The entry's fields too: their buttons show for export formats only.
    EXPECT_EQ(
        offered,
        (QStringList{QStringLiteral("[date]"), QStringLiteral("[time]"), QStringLiteral("[freq]"),
                     QStringLiteral("[mult]"), QStringLiteral("[call]"), QStringLiteral("[stat]"),
                     QStringLiteral("[mode]"), QStringLiteral("[rate]"), QStringLiteral("[SINP]"),
                     QStringLiteral("[note]"), QStringLiteral("[tday]"), QStringLiteral("[loca]"),
                     QStringLiteral("[mail]"), QStringLiteral("[lang]"), QStringLiteral("[targ]"),
                     QStringLiteral("[ctry]"), QStringLiteral("[reco]"), QStringLiteral("[dtls]"),
                     QStringLiteral("[fkhz]"), QStringLiteral("[init]")}));
    WhenModal([&] {
        // For export formats the fields menu button is hidden.
        shownForExport = !editor.findChild<QToolButton*>(QStringLiteral("FieldsBtn"))->isHidden();
        editor.reject();
    });
    editor.Edit(FormatKind::Export);
    EXPECT_FALSE(shownForExport);
}

// A template a report cannot fill is named before it is saved; No keeps the editor open on it.
TEST_F(ReceptionReportWindow, TheFormatEditorWarnsBeforeSavingATemplateWithAnUnknownField) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TFormEdit& editor = logbook.formEditor();
    bool openAfterNo = false;
    bool openAfterYes = true;
    WhenModal([&] {
        editor.memo()->setPlainText(QStringLiteral("Dear [stat],\nheard on [frq] kHz"));
        // No to the warning about [frq] keeps the editor open with the text. Yes saves it under
        // MINE.FMR.
        dialogs.answer(Answer::No);
        editor.OKBtnClick();
        openAfterNo = editor.isVisible();
        dialogs.answer(Answer::Yes);
        dialogs.chooseFile(dir.file(QStringLiteral("MINE.FMR")));
        editor.OKBtnClick();
        openAfterYes = editor.isVisible();
        if (openAfterYes) editor.reject();
    });
    editor.Edit(FormatKind::Report);
    EXPECT_TRUE(openAfterNo);
    EXPECT_FALSE(openAfterYes);
    ASSERT_GE(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].kind, BoxKind::Confirm);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(
        QStringLiteral("Unknown field [frq] in line 2, column 10 of the template.")))
        << dialogs.messages()[0].toStdString();
    // The template is stored with the unknown field as typed.
    EXPECT_EQ(dir.read(QStringLiteral("MINE.FMR")),
              QByteArray("Dear [stat],\r\nheard on [frq] kHz\r\n"));

    // A template every field of which is known is saved without a word.
    dialogs.clear();
    // No file is scripted for this second save, yet MINE.FMR is rewritten and no message appears.
    WhenModal([&] {
        editor.memo()->setPlainText(QStringLiteral("Dear [stat],\nheard on [freq] kHz"));
        editor.OKBtnClick();
        if (editor.isVisible()) editor.reject();
    });
    editor.Edit(FormatKind::Report);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("MINE.FMR")),
              QByteArray("Dear [stat],\r\nheard on [freq] kHz\r\n"));
}

TEST_F(ReceptionReportWindow, NoControlOfTheReportWindowOrTheListenerDialogSharesALetter) {
    LogbookCommands logbook(parts(), dialogs, nullptr);
    TReceptionReport& report = logbook.logList().receptionReport();
    for (const QWidget* window : {static_cast<const QWidget*>(&report),
                                  static_cast<const QWidget*>(&report.listenerDialog())}) {
        QMap<QChar, QStringList> byLetter;
        // Each window's own controls (the dialog is a child of the report window).
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (const QChar letter = test::MnemonicOf(label->text());
                label->window() == window && !letter.isNull())
                byLetter[letter] << label->text();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (const QChar letter = test::MnemonicOf(button->text());
                button->window() == window && !letter.isNull())
                byLetter[letter] << button->text();
        // Each letter belongs to a single label or button of its window.
        for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << window->objectName().toStdString() << ": "
                                            << it.value().join(u'|').toStdString();
        // At least seven lettered controls are found in each window.
        EXPECT_GE(byLetter.size(), 7) << window->objectName().toStdString();
    }
}

TEST(LogbookHelp, EveryHelpContextHasAPage) {
    QFile page(test::SourcePath(QStringLiteral("src/app/help/orvane.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // Each help context used by these windows must have an anchor named "c" plus its number in the
    // help page.
    for (int context : {610, 620, 621, 622, 630, 632, 634, 635, 636, 637, 638, kQslHelp,
                        kReceptionReportHelp, kListenerHelp})
        EXPECT_TRUE(html.contains("name=\"c" + QByteArray::number(context) + "\"")) << context;
}

}  // namespace
}  // namespace orvane
