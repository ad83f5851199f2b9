/*
 * Drives the memory windows (channel list, channel edit dialog, progress window, comment memo)
 * through MemoryCommands against the simulated receiver, checking what each window shows and what
 * reaches the radio. Each test builds a fresh WindowsFixture, so no state carries between tests.
 * The fixture's scripted dialogs hand out queued file choices and answers in the order they are
 * asked and record every message and its kind, which most assertions read back. Work that must
 * happen while a window is running is queued with a zero-delay QTimer, so it runs as soon as the
 * following call starts processing events.
 */
#include "memories/mem_edit_dlg.h"
#include "memories/mem_list.h"
#include "memories/mem_progress.h"
#include "memories/memory_commands.h"
#include "support/menu_mnemonics.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace orvane {
namespace {

// The memory windows on the simulated receiver, owned as the main window would own them.
const QString kFillQuestion =
    QStringLiteral("About to fill the radio's memories.\r\rAre you sure you want to continue?");

// Adds a MemoryCommands built on the base fixture's receiver, settings, profile, dialogs and bus,
// so its windows act on the same simulated radio the tests inspect.
struct WindowsFixture : test::TransferFixture {
    explicit WindowsFixture(int radio) : TransferFixture(radio) {
        // The commands and the base fixture's transfer append to the same pollLog, so a test sees
        // suspend (true) and resume (false) from either in one ordered list.
        commands.setPollSuspend([this](bool on) { pollLog << on; });
    }
    // Base class members are constructed before this member, so the references passed here are
    // already live.
    MemoryCommands commands{receiver, settings, ini, dialogs, bus};
};

TEST(MemoryWindows, TheListShowsOneRowPerChannelWithItsTitle) {
    // Radio 1 selects the R8 simulator, which this test expects to have 100 channels.
    WindowsFixture f(1);
    MemoryTable& t = f.commands.table();
    // The list converts this MHz entry to kHz for display: 14.02000 MHz shows as 14020.00 kHz in
    // row 6.
    t.setEntry(6, "*06 ?018:  14.02000*MHz\tCW net");
    t.fileName = QStringLiteral("/x/BANDS.MEM");
    t.comment = QStringLiteral("Summer list");
    t.changed = true;
    f.commands.ShowList();
    TMemList& list = f.commands.list();
    // The title joins the file's base name, an asterisk because the table is marked changed, and
    // the comment.
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Memories - [BANDS.MEM]* - Summer list"));
    ASSERT_EQ(list.list()->count(), 100);
    EXPECT_EQ(list.list()->item(0)->text(), QStringLiteral("\t00\t<none>"));
    EXPECT_EQ(list.list()->item(6)->text(),
              QStringLiteral("\t06\t14020.00\tkHz\t1\tOff\t -  \t6.0\tCW  \t -  \t-\t-\tCW net"));
    // The receiver is on: its channel's row is selected, Insert, Capture and Fill are enabled.
    EXPECT_EQ(list.selectedChannel(), f.panel.ChannelNo);
    // These actions depend on the receiver being on after ShowList read its state.
    EXPECT_TRUE(list.actions().save->isEnabled());
    EXPECT_TRUE(list.actions().capture->isEnabled());
    EXPECT_TRUE(list.actions().insert->isEnabled());
    EXPECT_TRUE(list.actions().modify->isEnabled());
    // Changing power does not update the menus by itself; SetMenus re-evaluates which actions are
    // enabled.
    f.panel.PowerOn = false;
    list.SetMenus();
    EXPECT_FALSE(list.actions().fill->isEnabled());
    EXPECT_FALSE(list.actions().insert->isEnabled());
}

// File > Export channels writes the list for CHIRP; File > Import channels reads a gqrx list
// into the free channels, shows them and says which lines did not fit.
TEST(MemoryWindows, ChannelListsGoToAndComeFromOtherPrograms) {
    // Radio 2 selects the R8A simulator.
    WindowsFixture f(2);
    MemoryTable& t = f.commands.table();
    t.setEntry(0, "*000 202<:   9580.00*KHz\tBBC WS");
    f.commands.ShowList();
    TMemList& list = f.commands.list();
    // Queues the answer for the next file dialog, which the export action opens.
    f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("CHIRP.CSV")));
    list.actions().exportChirp->trigger();
    const QByteArray chirp = f.dir.read(QStringLiteral("CHIRP.CSV"));
    // CHIRP takes MHz with six decimals: the entry's 9580.00 KHz becomes 9.580000.
    EXPECT_TRUE(chirp.contains("\r\n0,BBC WS,9.580000,")) << chirp.constData();

    // gqrx lines give the frequency in Hz; the third line's WFM modulation cannot be stored, so it
    // is reported instead of imported.
    f.dir.write(QStringLiteral("bookmarks.csv"),
                "# Frequency ; Name ; Modulation ; Bandwidth; Tags\n"
                "6070000; CFRX; AM; 6000; x\n"
                "6070000; Wide; WFM (mono); 160000; x\n");
    f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("bookmarks.csv")));
    // Answers are consumed in order: Ok closes the import report, No declines the fill offer that
    // follows.
    f.dialogs.script.answer(Answer::Ok);
    f.dialogs.script.answer(Answer::No);  // no fill now
    list.actions().importGqrx->trigger();
    EXPECT_TRUE(t.changed);
    // Channel 0 already holds BBC WS, so the import lands in the first free channel, 1; 6070000 Hz
    // shows as 6070.00 kHz.
    EXPECT_TRUE(list.list()->item(1)->text().contains(QLatin1String("6070.00")));
    EXPECT_TRUE(list.list()->item(1)->text().endsWith(QLatin1String("CFRX")));
    const QStringList messages = f.dialogs.script.messages();
    // Three messages: the export count, the import report and the fill offer.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("1 channel written to CHIRP.CSV."));
    EXPECT_TRUE(messages[1].startsWith(
        QStringLiteral("1 channel imported from bookmarks.csv.\r1 line did not fit and was "
                       "left out:\rline 3: the modulation \"WFM (mono)\"")))
        << messages[1].toStdString();
}

// The import's report counts in the right number and shows as what happened: everything came
// in (information), some lines were left out (warning), nothing came in (error).
TEST(MemoryWindows, TheImportReportSaysHowMuchCameIn) {
    // A line the radio can hold, and one it cannot because of its WFM modulation.
    const QByteArray fits = "6070000; CFRX; AM; 6000; x\n";
    const QByteArray wide = "6070000; Wide; WFM (mono); 160000; x\n";
    const struct {
        QByteArray lines;
        BoxKind kind;
        const char* begins;
    } cases[] = {
        {fits, BoxKind::Information, "1 channel imported from bookmarks.csv.\r\r"},
        {fits + fits, BoxKind::Information, "2 channels imported from bookmarks.csv.\r\r"},
        {fits + wide, BoxKind::Warning,
         "1 channel imported from bookmarks.csv.\r1 line did not fit and was left out:\r"},
        {fits + wide + wide, BoxKind::Warning,
         "1 channel imported from bookmarks.csv.\r2 lines did not fit and were left out:\r"},
        {wide, BoxKind::Error,
         "0 channels imported from bookmarks.csv.\r1 line did not fit and was left out:\r"},
    };
    // Each case gets a fresh fixture, so the imports never meet occupied channels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begins);
        WindowsFixture f(2);
        // With the receiver off no fill is offered, leaving only the file choice and the report to
        // be recorded.
        f.panel.PowerOn = false;
        f.commands.ShowList();
        TMemList& list = f.commands.list();
        // SetMenus applies the power-off state before the import runs.
        list.SetMenus();
        f.dir.write(QStringLiteral("bookmarks.csv"),
                    "# Frequency ; Name ; Modulation ; Bandwidth; Tags\n" + c.lines);
        f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("bookmarks.csv")));
        list.actions().importGqrx->trigger();
        const auto& asked = f.dialogs.script.asked();
        ASSERT_EQ(asked.size(), 2);
        // The report is the second recorded request, after the file choice; its kind follows how
        // much came in.
        EXPECT_EQ(asked[1].kind, c.kind);
        EXPECT_TRUE(asked[1].text.startsWith(QLatin1String(c.begins)))
            << asked[1].text.toStdString();
    }
}

// An import that would overwrite channels holding frequencies (here gqrx channels not saved
// yet) first asks, naming them; No leaves the list as it was, Yes takes the imported channels.
TEST(MemoryWindows, AnImportAsksBeforeItReplacesChannelsThatHoldFrequencies) {
    // Runs the same import once declining and once accepting the replacement question.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        WindowsFixture f(2);
        f.panel.PowerOn = false;
        f.commands.ShowList();
        TMemList& list = f.commands.list();
        list.SetMenus();
        MemoryTable& t = f.commands.table();
        // Three lines fill the empty table's channels 0 to 2, giving the CHIRP import something to
        // overwrite.
        f.dir.write(QStringLiteral("bookmarks.csv"),
                    "# Frequency ; Name ; Modulation ; Bandwidth; Tags\n"
                    "6070000; CFRX; AM; 6000; x\n"
                    "5000000; WWV; AM; 6000; x\n"
                    "7200000; Ham; LSB; 2300; x\n");
        f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("bookmarks.csv")));
        list.actions().importGqrx->trigger();
        // Channel 2 being programmed confirms all three lines went into channels 0 to 2.
        ASSERT_TRUE(t.programmed(2));
        ASSERT_TRUE(t.changed);
        // Snapshots of rows and entries for channels 0 to 3 let the test tell afterwards whether
        // each one changed.
        QStringList rows;
        for (int ch = 0; ch < 4; ++ch) rows << list.list()->item(ch)->text();
        std::vector<QByteArray> entries;
        for (int ch = 0; ch < 4; ++ch) entries.push_back(t.entry(ch));

        // Clearing the script drops the first import's messages so the indexes below refer to the
        // CHIRP import only.
        f.dialogs.script.clear();
        // CHIRP locations 0 to 3: the first three are occupied, location 3 is free.
        f.dir.write(QStringLiteral("CHIRP.CSV"),
                    "Location,Name,Frequency,Mode\r\n"
                    "0,BBC,9.580000,AM\r\n1,DW,6.075000,AM\r\n"
                    "2,RRI,11.940000,AM\r\n3,VOA,15.580000,AM\r\n");
        f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("CHIRP.CSV")));
        f.dialogs.script.answer(answer);
        list.actions().importChirp->trigger();

        const QStringList messages = f.dialogs.script.messages();
        ASSERT_GE(messages.size(), 1);
        // The question names only the occupied channels, 000 to 002, not the free channel 3.
        EXPECT_EQ(messages[0], QStringLiteral("Channels 000-002 already hold frequencies. "
                                              "Replace them with the imported ones?"));
        // The question's kind is Confirm; entry 0 of asked() is the file choice.
        EXPECT_EQ(f.dialogs.script.asked()[1].kind, BoxKind::Confirm);
        for (int ch = 0; ch < 4; ++ch) {
            SCOPED_TRACE(ch);
            // On No every channel, including the free channel 3, stays as it was; on Yes all four
            // take the imported values.
            EXPECT_EQ(t.entry(ch) == entries[ch], answer == Answer::No);
            EXPECT_EQ(list.list()->item(ch)->text() == rows[ch], answer == Answer::No);
        }
        // No reports nothing: nothing was imported.
        EXPECT_EQ(messages.size(), answer == Answer::No ? 1 : 2);
    }
}

// Imported channels are in the list only: the message says so, and with the receiver on the
// fill is offered at once; Yes fills the radio.
TEST(MemoryWindows, AnImportSaysTheChannelsAreOnlyInTheListAndOffersTheFill) {
    // Whether the receiver is on, the answer to the fill offer, and whether the offer and the fill
    // are expected.
    const struct {
        bool powerOn;
        Answer offer;
        bool offered;
        bool filled;
    } cases[] = {
        {true, Answer::Yes, true, true},
        {true, Answer::No, true, false},
        {false, Answer::Yes, false, false},
    };
    for (const auto& c : cases) {
        // Labels each case as power/answer, for example "1/0" for receiver on and offer declined.
        SCOPED_TRACE(std::to_string(c.powerOn) + "/" + std::to_string(c.offer == Answer::Yes));
        WindowsFixture f(2);
        f.commands.ShowList();
        TMemList& list = f.commands.list();
        // Set after ShowList, so SetMenus below is what applies it.
        f.panel.PowerOn = c.powerOn;
        list.SetMenus();
        f.dir.write(QStringLiteral("bookmarks.csv"),
                    "# Frequency ; Name ; Modulation ; Bandwidth; Tags\n"
                    "6070000; CFRX; AM; 6000; x\n");
        f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("bookmarks.csv")));
        // Ok closes the report; the next answer goes to the fill offer, and is left unused when no
        // offer is made.
        f.dialogs.script.answer(Answer::Ok);
        f.dialogs.script.answer(c.offer);
        list.actions().importGqrx->trigger();

        const QStringList messages = f.dialogs.script.messages();
        ASSERT_GE(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral(
            "1 channel imported from bookmarks.csv.\r\rThe imported channels are only in this "
            "list: until they are filled into the radio, a double-click on a row recalls the "
            "radio's own channel.")))
            << messages[0].toStdString();
        // Only with the receiver off does the report end by telling the user to fill later.
        EXPECT_EQ(messages[0].endsWith(QStringLiteral(" Fill the radio when the receiver is on.")),
                  !c.powerOn);
        EXPECT_EQ(
            messages.contains(QStringLiteral("Fill the radio's memories with this list now?")),
            c.offered);
        // The offer's Yes is the fill's confirmation: the fill does not ask again.
        EXPECT_FALSE(messages.contains(kFillQuestion));
        // The simulator's channel 0 is stored only when the offer was made and accepted.
        EXPECT_EQ(f.rx().memory(0).stored, c.filled);
        if (c.filled) {
            // The gqrx line's 6070000 Hz reaches the radio unchanged.
            EXPECT_EQ(f.rx().memory(0).settings.frequencyHz, 6070000);
        }
    }
    // Tools > Fill still asks its own question; No fills nothing.
    WindowsFixture f(2);
    // The table needs an entry so Tools > Fill has something to send.
    f.commands.table().setEntry(0, "*000 202<:   9580.00*KHz\tBBC WS");
    f.commands.ShowList();
    TMemList& list = f.commands.list();
    list.SetMenus();
    // Declines the fill's own confirmation.
    f.dialogs.script.answer(Answer::No);
    list.actions().fill->trigger();
    // The fill asked exactly one question, its own, and with No stored nothing.
    EXPECT_EQ(f.dialogs.script.messages(), QStringList{kFillQuestion});
    EXPECT_FALSE(f.rx().memory(0).stored);
}

// No menu of the memory list gives one Alt letter to two of its items.
TEST(MemoryWindows, NoMenuOfTheListGivesOneLetterToTwoItems) {
    // MnemonicClashes lists every Alt letter shared by two items of one menu; an empty list means
    // none clash.
    WindowsFixture f(2);
    f.commands.ShowList();
    EXPECT_EQ(test::MnemonicClashes(f.commands.list()), QStringList{});
}

TEST(MemoryWindows, TheListScrollsSidewaysOnlyForNotesPastItsEdge) {
    WindowsFixture f(2);
    MemoryTable& t = f.commands.table();
    // A short note that fits inside the window's width.
    t.setEntry(0, "*000 202<>   9.58000*MHz\tBBC WS");
    f.commands.ShowList();
    QListWidget* box = f.commands.list().list();
    // A fixed size makes the scroll range independent of the default window size.
    f.commands.list().resize(640, 300);
    // Lets the layout run so the scroll bar's range is up to date.
    QApplication::processEvents();
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);

    // A long note far down the list widens it.
    t.setEntry(300, "*300 202<:   6070.00*KHz\t" + QByteArray(60, 'W'));
    // ShowList is called again to rebuild the rows with the new entry.
    f.commands.ShowList();
    QApplication::processEvents();
    // The 60-character note is wider than the window, so a horizontal scroll range appears.
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);
}

TEST(MemoryWindows, EnterOnARowRecallsTheChannel) {
    WindowsFixture f(2);
    f.commands.table().setEntry(42, "*042 202<:   9580.00*KHz");
    f.commands.ShowList();
    TMemList& list = f.commands.list();
    // Selects row 42 so the Return key acts on it.
    list.SelectChannel(42);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return is sent to the list widget itself, where the recall is handled.
    QApplication::sendEvent(list.list(), &enter);
    // The receiver is switched to channel mode on the selected channel.
    EXPECT_TRUE(f.rx().channelMode());
    EXPECT_EQ(f.rx().channel(), 42);
}

TEST(MemoryWindows, RecordsDroppedFromTheFrequencyListFillChannels) {
    // R8 has 100 channels, so 98 and 99 are the last two.
    WindowsFixture f(1);
    // Puts the receiver on channel 98 as the panel would, which makes 98 the first channel the
    // drop fills.
    f.send("C098");
    TMemList& list = f.commands.list();
    // Confirms the edit dialog once the drop opens it and events are processed.
    QTimer::singleShot(0, [&f] { f.commands.editDialog().OKBtnClicked(); });
    // Three records dropped with the name BBC, starting at the receiver's current channel.
    list.list()->onDrop({{9580.0, QStringLiteral("  ")},
                         {7300.0, QStringLiteral("FU")},
                         {6000.0, QStringLiteral("  ")}},
                        QStringLiteral("BBC"));
    EXPECT_TRUE(f.commands.table().programmed(98));
    EXPECT_TRUE(f.commands.table().programmed(99));
    // The third record finds no channel past 99 and is not wrapped round to channel 0.
    EXPECT_FALSE(f.commands.table().programmed(0));
    // Dropped records are also written to the radio, not only to the table.
    EXPECT_TRUE(f.rx().memory(99).stored);
    // The record's 7300.0 kHz is stored in the entry as 7.30000 MHz.
    EXPECT_TRUE(f.commands.table().entry(99).contains("7.30000"))
        << f.commands.table().entry(99).constData();
}

TEST(MemoryWindows, TheChannelDialogOpensCentredOnTheScreen) {
    WindowsFixture f(1);
    TMemEditDlg& dlg = f.commands.editDialog();
    // Placed at the screen's corner, so a dialog centred on this window instead of the screen
    // would fail the check.
    QWidget list;  // the window the dialog belongs to, at the screen's corner
    list.setGeometry(0, 0, 200, 100);
    list.show();
    // Passing the dialog's own flags keeps it a separate top-level window after reparenting.
    dlg.setParent(&list, dlg.windowFlags());
    dlg.show();
    const QRect area = dlg.screen()->availableGeometry();
    // Allows up to 8 pixels of horizontal plus vertical offset between the two centres.
    EXPECT_LE((dlg.geometry().center() - area.center()).manhattanLength(), 8)
        << "a few pixels of frame at most";
    dlg.hide();
    // Detaches the dialog before the local widget is destroyed, since Qt deletes a widget's
    // children with it and the dialog belongs to the commands.
    dlg.setParent(nullptr, dlg.windowFlags());
}

TEST(MemoryWindows, TheChannelDialogRefusesAnIllegalFrequencyAndFollowsTheRules) {
    WindowsFixture f(1);
    TMemEditDlg& dlg = f.commands.editDialog();
    // A Modify of channel 5 at 9580 kHz on an R8 that is on.
    EditRecord r;
    r.mode = DialogMode::Modify;
    r.Freq = 9580.0;
    r.Channel = 5;
    EditContext c;
    c.model = ReceiverModel::R8;
    c.antennaSetting = 1;
    c.powerOn = true;
    dlg.FormShow(r, c);
    auto* freq = dlg.controls().freqEdit;
    auto* ant = dlg.controls().antLst;
    auto* rf = dlg.controls().rfLst;
    auto* bw = dlg.controls().bwLst;
    auto* mode = dlg.controls().modeLst;
    ASSERT_TRUE(freq && ant && rf && bw && mode);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Modify Memory Channel - []"));

    // Frequencies are in kHz; only 32000 is refused with a message, while 35000 and 174000 are
    // accepted.
    for (const char* text : {"32000", "35000", "174000"}) {
        f.dialogs.script.clear();
        freq->setText(QLatin1String(text));
        dlg.OKBtnClicked();
        const bool refused = !f.dialogs.script.messages().isEmpty();
        EXPECT_EQ(refused, QByteArray(text) == "32000") << text;
    }
    // The script is cleared on each pass, so this checks that accepting the last frequency,
    // 174000, raised no message.
    EXPECT_EQ(f.dialogs.script.asked().size(), 0);

    freq->setText(QStringLiteral("145000"));
    // Emitting editingFinished directly runs the frequency rules without a focus change.
    emit freq->editingFinished();
    // At 145000 kHz the antenna becomes C and the RF setting is fixed at index 3 and locked.
    EXPECT_EQ(ant->currentText(), QStringLiteral("C"));
    EXPECT_FALSE(rf->isEnabled());
    EXPECT_EQ(rf->currentIndex(), 3);
    freq->setText(QStringLiteral("15000"));
    emit freq->editingFinished();
    // Back at 15000 kHz the antenna returns to the first item and RF is Off and can be changed
    // again.
    EXPECT_EQ(ant->currentIndex(), 0);
    EXPECT_EQ(rf->currentText(), QStringLiteral("Off"));
    EXPECT_TRUE(rf->isEnabled());

    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // signal is emitted by hand to run the mode rules.
    mode->setCurrentIndex(1);
    emit mode->activated(1);  // FM
    // FM fixes the bandwidth at 12. and disables both it and the notch.
    EXPECT_EQ(bw->currentText(), QStringLiteral("12."));
    EXPECT_FALSE(bw->isEnabled());
    EXPECT_FALSE(dlg.controls().notchBox->isEnabled());
    mode->setCurrentIndex(5);
    emit mode->activated(5);  // USB
    // USB brings the bandwidth to 6.0, AGC to Fast and the blanker to Off.
    EXPECT_EQ(bw->currentText(), QStringLiteral("6.0"));
    EXPECT_EQ(dlg.controls().agcLst->currentText(), QStringLiteral("Fast"));
    EXPECT_EQ(dlg.controls().blankerLst->currentText(), QStringLiteral("Off"));
    // Choosing the blank seventh item is undone, and the previous bandwidth stays.
    bw->setCurrentIndex(6);
    emit bw->activated(6);  // the blank item cannot be chosen
    EXPECT_EQ(bw->currentText(), QStringLiteral("6.0"));
}

TEST(MemoryWindows, CaptureFromTheMenuShowsPOfNAndTheList) {
    WindowsFixture f(1);
    // The file the capture is saved to; the list's title shows its name afterwards.
    f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("C.MEM")));
    TMemProgress& progress = f.commands.progress();
    int seenTotal = 0;
    QString seenGauge;
    // Routes the capture's progress through the progress window so the probe can read it.
    f.commands.transfer().setProgress(progress);
    QTimer probe;
    // A zero-interval timer fires whenever the event loop runs during the capture, sampling the
    // window while it is visible.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!progress.isVisible()) return;
        seenTotal = progress.total();
        seenGauge = progress.gaugeText();
    });
    probe.start();
    TMemList& list = f.commands.list();
    list.SetMenus();
    list.actions().capture->trigger();
    probe.stop();
    // The R8's 100 channels make the total 100, shown in the gauge as "p of 100".
    EXPECT_EQ(seenTotal, 100);
    EXPECT_TRUE(seenGauge.endsWith(QStringLiteral(" of 100"))) << seenGauge.toStdString();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(f.commands.list().isVisible());
    // The title shows the new file without an asterisk, so the table is not marked changed.
    EXPECT_EQ(f.commands.list().windowTitle(), QStringLiteral("Memories - [C.MEM]"));
    // Polling was suspended once for the capture and resumed once afterwards.
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
}

TEST(MemoryWindows, EscOnTheProgressWindowStopsTheFill) {
    WindowsFixture f(2);
    // Forty channels to fill give Esc time to arrive before the fill finishes.
    for (int ch = 0; ch < 40; ++ch) f.commands.table().setEntry(ch, "*000 202<:   9580.00*KHz");
    TMemProgress& progress = f.commands.progress();
    // Esc is sent to the progress window once the fill starts processing events.
    QTimer::singleShot(0, [&progress] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&progress, &esc);
    });
    EXPECT_EQ(f.commands.transfer().CMMemoryFill(), TransferOutcome::Stopped);
    int stored = 0;
    // Counts the channels the simulator actually stored.
    for (int ch = 0; ch < f.rx().channelCount(); ++ch) stored += f.rx().memory(ch).stored ? 1 : 0;
    // Stopping leaves fewer than all forty channels stored.
    EXPECT_LT(stored, 40);
    EXPECT_FALSE(progress.isVisible());
    // After the stop the receiver is left on VFO A.
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
}

TEST(MemoryWindows, TheCommentMemoKeepsOneLineOfAtMost250Characters) {
    // The comment dialog runs on its own, with no fixture.
    TMemCmtDlg dlg;
    QPlainTextEdit* memo = dlg.edit();
    // Enter typed into the memo is OK: the comment comes back whole, on one line.
    QTimer::singleShot(0, [memo] {
        // Appends text containing a newline, then presses Return inside the memo to accept the
        // dialog.
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral(" and\nmore"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(memo, &enter);
    });
    // The newline comes back as a space, so the comment stays on one line.
    EXPECT_EQ(dlg.Execute(QStringLiteral("Summer list")),
              std::optional<QString>(QStringLiteral("Summer list and more")));

    // A pasted text longer than the comment is cut; Cancel gives nothing back.
    QString shown;
    QTimer::singleShot(0, [&] {
        memo->selectAll();
        // Replaces the text with 300 characters; the memo keeps only the first 250.
        memo->insertPlainText(QString(300, u'x'));
        shown = memo->toPlainText();
        // Reject closes the dialog as Cancel, so Execute returns no value.
        dlg.reject();
    });
    EXPECT_EQ(dlg.Execute(QStringLiteral("old")), std::nullopt);
    EXPECT_EQ(shown, QString(250, u'x'));
}

}  // namespace
}  // namespace orvane
