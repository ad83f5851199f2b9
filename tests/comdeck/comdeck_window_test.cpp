/*
 * Drives the serial-port panel TComDeck1 through its widgets over real or in-memory WIN.INI and
 * SYSTEM.INI profiles, and checks byte for byte what it shows and writes. The fixture writes both
 * files into a temporary folder and builds the window on two FileProfile objects and a
 * ScriptedDialogs, which records each message box and gives scripted answers. Tests then pick a
 * port, type or choose values, click a button and compare the files. WIN.INI holds a port's rate,
 * parity, bits, stop and flow on one line, and SYSTEM.INI holds the driver and the per-port IRQ,
 * base, clash and FIFO keys. Two tests without the fixture swap in a journalling profile or
 * injected file faults to check the write order and the handling of failures.
 */
#include "comdeck/comdeck_window.h"
#include "support/fault_injection.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

namespace orvane::comdeck {
namespace {

// CRLF text with COM1 and COM2 set in [Ports] between other sections, so tests can check that only
// the chosen port's line changes. COM2's parity and flow letters are upper case, while written
// letters come out lower case.
const QByteArray kWinIni =
    "[windows]\r\n"
    "load=\r\n"
    "[Ports]\r\n"
    "COM1:=9600,n,8,1,x\r\n"
    "COM2:=19200,E,7,2,P\r\n"
    "LPT1:=\r\n"
    "[Desktop]\r\n"
    "Wallpaper=(None)\r\n";

// Types the text into the box key by key, as the user would.
void TypeKeys(QWidget* box, const QString& text) {
    // Each character goes as a key press carrying that text, so the box's own typing limits apply
    // as they would to the user, which setText would bypass. No release event is sent.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
    }
}

// COM1 has all four [386Enh] keys and COM2 only its IRQ, so tests see both shown values and keys
// that writing must add. The comm.drv entry in [boot] is the driver shown for every port.
const QByteArray kSystemIni =
    "[boot]\r\n"
    "shell=progman.exe\r\n"
    "comm.drv=comm.drv\r\n"
    "[386Enh]\r\n"
    "COM1Irq=4\r\n"
    "COM1Base=3F8\r\n"
    "COM1AutoAssign=2\r\n"
    "COM1FIFO=1\r\n"
    "COM2Irq=3\r\n"
    "[drivers]\r\n"
    "timer=timer.drv\r\n";

// The panel on a WIN.INI and a SYSTEM.INI in a temporary folder, with scripted dialogs.
class ComDeckWindow : public ::testing::Test {
protected:
    // Rewrites both files before building the window, so calling it again starts a fresh window on
    // fresh contents. processEvents lets work queued by show() run, and that is where read errors
    // are reported.
    void Open(const QByteArray& winIni = kWinIni, const QByteArray& systemIni = kSystemIni) {
        dir_.write("WIN.INI", winIni);
        dir_.write("SYSTEM.INI", systemIni);
        window_ = std::make_unique<TComDeck1>(win_, sys_, dialogs_);
        window_->show();
        QCoreApplication::processEvents();
    }

    const ComDeckControls& ui() const { return window_->controls(); }
    QCheckBox* Fifo() const { return ui().cbx_port_fifo; }
    static void Click(QPushButton* button) { button->click(); }
    void ChoosePort(int port) const { ui().cb_port_num->setCurrentIndex(port - 1); }
    // Selecting all first makes the typed text replace the box's contents instead of being
    // inserted at the cursor.
    void Type(QComboBox* box, const QString& text) const {
        box->lineEdit()->selectAll();
        TypeKeys(box->lineEdit(), text);
    }

    QByteArray WinIni() const { return dir_.read("WIN.INI"); }
    QByteArray SystemIni() const { return dir_.read("SYSTEM.INI"); }

    test::ScopedWorkDir dir_;
    // Declared after dir_ so they are built from the paths it creates; what the window writes
    // through them is read back by WinIni() and SystemIni().
    FileProfile win_{dir_.file("WIN.INI")};
    FileProfile sys_{dir_.file("SYSTEM.INI")};
    ScriptedDialogs dialogs_;
    std::unique_ptr<TComDeck1> window_;
};

// Port 3 has no line in [Ports] and no keys, so its boxes each show a single blank. The driver box
// shows the same value for every port.
TEST_F(ComDeckWindow, ShowsTheSettingsOfTheChosenPort) {
    Open();
    const struct {
        int port;
        const char *rate, *parity, *bits, *stop, *flow, *irq, *address, *clash;
        bool fifo;
    } cases[] = {
        {1, "9600", "None", "8", "1", "Xon/Xoff", "4", "3F8", "Warn", true},
        {2, "19200", "Even", "7", "2", "Hardware", "3", " ", " ", false},
        {3, " ", " ", " ", " ", " ", " ", " ", " ", false},  // no entry, no keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        ChoosePort(c.port);
        EXPECT_EQ(ui().cb_port_speed->currentText(), QString(c.rate));
        EXPECT_EQ(ui().cb_port_parity->currentText(), QString(c.parity));
        EXPECT_EQ(ui().cb_port_bits->currentText(), QString(c.bits));
        EXPECT_EQ(ui().cb_port_stop->currentText(), QString(c.stop));
        EXPECT_EQ(ui().cb_port_flow->currentText(), QString(c.flow));
        EXPECT_EQ(ui().cb_port_IRQ->currentText(), QString(c.irq));
        EXPECT_EQ(ui().e_port_address->text(), QString(c.address));
        EXPECT_EQ(ui().cb_port_clash->currentText(), QString(c.clash));
        EXPECT_EQ(Fifo()->isChecked(), c.fifo);
        EXPECT_EQ(ui().e_port_driver->text(), QString("comm.drv"));
    }
    // Choosing ports only reads and raises no message box.
    EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(ComDeckWindow, OkWritesTheSixValuesInOrderAndCloses) {
    Open();
    ChoosePort(2);
    Type(ui().cb_port_speed, "38400");
    ui().cb_port_parity->setCurrentIndex(4);  // Space
    ui().cb_port_flow->setCurrentIndex(2);    // None
    ui().e_port_address->setText("2F8");
    ui().cb_port_clash->setCurrentIndex(1);  // Delay
    Fifo()->setChecked(true);
    Click(ui().b_ok);

    // Exactly one box, the confirmation, comes before writing; the files below changing shows that
    // the scripted answer let the write go ahead.
    ASSERT_EQ(dialogs_.asked().size(), 1);
    const auto& asked = dialogs_.asked().front();
    EXPECT_EQ(asked.kind, BoxKind::Confirm);
    EXPECT_EQ(asked.caption, QString("Changing Serial Parameters"));
    EXPECT_EQ(asked.text,
              QString("WARNING:  This will change the parameters for the selected serial port.  "
                      "You may need to restart Windows for it to take effect.  Do you want to "
                      "continue?"));
    // The Space parity item writes 's' and the None flow item writes '-', while the untouched bits
    // and stop values are written back as read.
    QByteArray win = kWinIni;
    win.replace("COM2:=19200,E,7,2,P", "COM2:=38400,s,7,2,-");
    EXPECT_EQ(WinIni(), win);
    // Keys that were missing come at the end of the section, in the order they were written.
    QByteArray sys = kSystemIni;
    // Delay is item 1 of the clash box and is written as that index; a checked FIFO box writes 1.
    sys.replace("COM2Irq=3\r\n", "COM2Irq=3\r\nCOM2Base=2F8\r\nCOM2AutoAssign=1\r\nCOM2FIFO=1\r\n");
    EXPECT_EQ(SystemIni(), sys);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->result(), QDialog::Accepted);
}

TEST_F(ComDeckWindow, APortWithoutSettingsWritesTheBlanksItShows) {
    Open("[Ports]\r\n", "[boot]\r\n");
    Click(ui().b_ok);
    // With no settings, the boxes show blanks and OK writes them back: blank parity and flow fall
    // back to 'n' and '-', a blank clash to -1, and an unchecked FIFO to 0. The missing [386Enh]
    // section is added after a blank line.
    EXPECT_EQ(WinIni(), QByteArray("[Ports]\r\nCOM1:= ,n, , ,-\r\n"));
    EXPECT_EQ(SystemIni(), QByteArray("[boot]\r\ncomm.drv= \r\n\r\n[386Enh]\r\nCOM1Irq= \r\n"
                                      "COM1Base= \r\nCOM1AutoAssign=-1\r\nCOM1FIFO=0\r\n"));
}

TEST_F(ComDeckWindow, ParityAndFlowWriteTheLetterOfWhatTheBoxShows) {
    const struct {
        int parity;  // item chosen, or -1 to type the text
        const char* parityText;
        int flow;
        const char* flowText;
        const char* written;
    } cases[] = {
        {5, "", 3, "", "9600,n,8,1,-"},                // the blank items
        {1, "", 2, "", "9600,o,8,1,-"},                // Odd, None
        {-1, "mark", -1, "HARDWARE", "9600,m,8,1,p"},  // typed names of items
        {-1, "Evn", -1, "Xon", "9600,n,8,1,-"},        // typed text that names no item
    };
    // Typed text counts only when it names an item, in any case. 'Evn' and 'Xon' name none and
    // fall back to the same letters as the blank items.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Open();
        if (c.parity >= 0)
            ui().cb_port_parity->setCurrentIndex(c.parity);
        else
            Type(ui().cb_port_parity, c.parityText);
        if (c.flow >= 0)
            ui().cb_port_flow->setCurrentIndex(c.flow);
        else
            Type(ui().cb_port_flow, c.flowText);
        Click(ui().b_ok);
        EXPECT_TRUE(WinIni().contains("COM1:=" + QByteArray(c.written) + "\r\n"))
            << WinIni().data();
    }
}

TEST_F(ComDeckWindow, ClashingShowsTheItemOfTheValueAndWritesItsIndex) {
    const struct {
        const char* value;
        int choose;  // item the user picks before OK, or -1
        const char* shown;
        const char* written;
    } cases[] = {
        {"2", -1, "Warn", "2"},
        {"7", -1, "", "-1"},
        {"-1", -1, "", "-1"},
        {"1", 3, "", "0"},  // the blank item
    };
    // A value outside the box's items, such as 7 or -1, shows an empty text and is written as -1.
    // Picking the blank item at index 3 writes 0 instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QByteArray sys = kSystemIni;
        sys.replace("COM1AutoAssign=2", "COM1AutoAssign=" + QByteArray(c.value));
        Open(kWinIni, sys);
        if (c.choose >= 0) ui().cb_port_clash->setCurrentIndex(c.choose);
        EXPECT_EQ(ui().cb_port_clash->currentText(), QString(c.shown));
        Click(ui().b_ok);
        EXPECT_TRUE(SystemIni().contains("COM1AutoAssign=" + QByteArray(c.written) + "\r\n"));
    }
}

// Only the first character decides, so 10 checks the box. A missing key leaves the box unchecked,
// and OK then writes 0.
TEST_F(ComDeckWindow, FifoIsCheckedWhenTheValueBeginsWithOne) {
    const struct {
        const char* line;
        bool checked;
    } cases[] = {{"COM1FIFO=1", true}, {"COM1FIFO=10", true}, {"COM1FIFO=0", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QByteArray sys = kSystemIni;
        sys.replace("COM1FIFO=1\r\n", c.line[0] ? QByteArray(c.line) + "\r\n" : QByteArray());
        Open(kWinIni, sys);
        EXPECT_EQ(Fifo()->isChecked(), c.checked);
        Click(ui().b_ok);
        EXPECT_TRUE(SystemIni().contains(c.checked ? "COM1FIFO=1\r\n" : "COM1FIFO=0\r\n"));
    }
}

TEST_F(ComDeckWindow, NoAtTheWarningWritesNothingAndKeepsTheChanges) {
    Open();
    Type(ui().cb_port_speed, "1200");
    // Answering No keeps both files unchanged and the window open, with the typed speed still in
    // the box.
    dialogs_.answer(Answer::No);
    Click(ui().b_ok);
    EXPECT_EQ(WinIni(), kWinIni);
    EXPECT_EQ(SystemIni(), kSystemIni);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(ui().cb_port_speed->currentText(), QString("1200"));
}

TEST_F(ComDeckWindow, AnotherPortDropsUnsavedChangesButNotTheDriver) {
    QByteArray win = kWinIni;
    Open(win.replace("COM2:=19200,E,7,2,P", "COM2:=2400,N,8,1,X"));
    Type(ui().cb_port_speed, "1200");
    Type(ui().cb_port_parity, "Odd");
    Type(ui().cb_port_flow, "junk");
    ui().e_port_driver->setText("serial.drv");
    // The driver is read once: a change of the file after the start is not shown.
    QByteArray changed = kSystemIni;
    dir_.write("SYSTEM.INI", changed.replace("comm.drv=comm.drv", "comm.drv=other.drv"));
    // Switching ports refills the port boxes, dropping the typed speed, parity and flow, while the
    // driver box keeps its edit. Port 2's upper-case N and X show as None and Xon/Xoff.
    ChoosePort(2);  // the same parity and flow items as port 1
    EXPECT_EQ(ui().cb_port_speed->currentText(), QString("2400"));
    EXPECT_EQ(ui().cb_port_parity->currentText(), QString("None"));
    EXPECT_EQ(ui().cb_port_flow->currentText(), QString("Xon/Xoff"));
    ChoosePort(1);
    EXPECT_EQ(ui().cb_port_speed->currentText(), QString("9600"));
    EXPECT_EQ(ui().e_port_driver->text(), QString("serial.drv"));
}

// Cancel and close both hide the window without a confirmation and without touching either file.
// Open is called twice so the second check starts on a fresh window.
TEST_F(ComDeckWindow, CancelAndClosingWriteNothing) {
    Open();
    Type(ui().cb_port_speed, "1200");
    Click(ui().b_cancel);
    EXPECT_FALSE(window_->isVisible());
    Open();
    Type(ui().cb_port_speed, "1200");
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(WinIni(), kWinIni);
    EXPECT_EQ(SystemIni(), kSystemIni);
    EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(ComDeckWindow, HelpShowsTheMiniHelp) {
    Open();
    Click(ui().b_help);
    ASSERT_EQ(dialogs_.asked().size(), 1);
    const auto& asked = dialogs_.asked().front();
    EXPECT_EQ(asked.kind, BoxKind::Information);
    EXPECT_EQ(asked.caption, QString("16-Bit Serial Control Panel Mini-Help"));
    EXPECT_EQ(asked.text.size(), 253);
    EXPECT_FALSE(asked.text.contains('\n'));
    const QStringList lines = asked.text.split('\r');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QString(" Comm Port: Serial port number."));
    EXPECT_EQ(lines[7], QString("    FIFO:     FIFO buffer used?"));
    for (int i = 4; i < 8; ++i) EXPECT_NE(lines[i].at(14), ' ') << lines[i].toStdString();
    EXPECT_TRUE(window_->isVisible());
}

// The window is built by hand to check that a clash value that is not an integer raises no box
// while the window is constructed, but an Error box once it is shown. The clash box is then blank,
// while the FIFO key of the same port is still read.
TEST_F(ComDeckWindow, AnUnreadableClashValueIsReportedOnceTheWindowIsUp) {
    QByteArray sys = kSystemIni;
    sys.replace("COM1AutoAssign=2", "COM1AutoAssign=Warn");
    sys.replace("COM2Irq=3\r\n", "COM2Irq=3\r\nCOM2AutoAssign=x1\r\nCOM2FIFO=1\r\n");
    dir_.write("WIN.INI", kWinIni);
    dir_.write("SYSTEM.INI", sys);
    window_ = std::make_unique<TComDeck1>(win_, sys_, dialogs_);
    EXPECT_TRUE(dialogs_.asked().isEmpty());  // nothing while the window is being created
    window_->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].kind, BoxKind::Error);
    EXPECT_EQ(dialogs_.asked()[0].text, QString("'Warn' is not a valid integer value"));
    EXPECT_EQ(dialogs_.asked()[0].caption, QString("16-Bit Serial Control Panel"));
    EXPECT_EQ(ui().cb_port_clash->currentText(), QString());
    EXPECT_TRUE(Fifo()->isChecked());

    // Later the message comes at once, and the FIFO box still shows the new port's value.
    Fifo()->setChecked(false);
    ChoosePort(2);
    ASSERT_EQ(dialogs_.asked().size(), 2);
    EXPECT_EQ(dialogs_.asked()[1].text, QString("'x1' is not a valid integer value"));
    EXPECT_TRUE(Fifo()->isChecked());
    // Reading errors write nothing back to the file.
    EXPECT_EQ(SystemIni(), sys);
}

// An IRQ of 11 read from the file is shown in full, though typing a third digit is refused. Each
// case then types past a box's limit and checks that only the accepted part is kept.
TEST_F(ComDeckWindow, TypingLimitsStopTypingButKeepLongerValuesRead) {
    QByteArray sys = kSystemIni;
    Open(kWinIni, sys.replace("COM1Irq=4", "COM1Irq=11"));
    QLineEdit* irq = ui().cb_port_IRQ->lineEdit();
    EXPECT_EQ(irq->text(), QString("11"));
    irq->end(false);
    TypeKeys(irq, "5");
    EXPECT_EQ(irq->text(), QString("11"));
    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ui().cb_port_speed->lineEdit(), "1152000", "115200"},
        {ui().cb_port_stop->lineEdit(), "1.55", "1.5"},
        {ui().e_port_address, "03F8h", "03F8"},
        {ui().cb_port_flow->lineEdit(), "Hardware!", "Hardware"},
        {ui().e_port_driver, "\xc3\xa9\xe2\x82\xac.drv", "\xc3\xa9.drv"},  // no euro sign
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.edit->selectAll();
        TypeKeys(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.kept));
    }
    Click(ui().b_ok);
    // OK writes the IRQ read from the file unchanged, and the driver name is stored in SYSTEM.INI
    // as one byte per character rather than as UTF-8.
    EXPECT_TRUE(SystemIni().contains("COM1Irq=11\r\n"));
    EXPECT_TRUE(SystemIni().contains("comm.drv=\xe9.drv\r\n"));
}

// Two profiles in memory that note every store in one journal and can refuse one of them.
class JournalProfile final : public Profile {
public:
    // Both profiles share the journal and the refusal index through pointers. One list therefore
    // records the order of stores across the two files, and the test can change refuseAt after
    // building them.
    JournalProfile(QString name, QStringList* journal, int* refuseAt)
        : name_(std::move(name)), journal_(journal), refuseAt_(refuseAt) {}
    bool exists() const override { return true; }
    const QByteArray& contents() const { return contents_; }

protected:
    QByteArray load() const override { return contents_; }
    bool store(const QByteArray& contents) override {
        // A store is refused when the journal already holds refuseAt entries. A refused store
        // neither logs nor changes the contents, and -1 never matches.
        if (journal_->size() == *refuseAt_) return false;
        journal_->append(name_);
        contents_ = contents;
        return true;
    }

private:
    QString name_;
    QStringList* journal_;
    int* refuseAt_;
    QByteArray contents_;
};

TEST(ComDeckWrites, GoToWinIniFirstAndAFailedWriteIsReportedWithTheWindowLeftOpen) {
    QStringList journal;
    int refuseAt = 3;  // the fourth write, COM1Base
    JournalProfile win("WIN.INI", &journal, &refuseAt);
    JournalProfile sys("SYSTEM.INI", &journal, &refuseAt);
    ScriptedDialogs dialogs;
    TComDeck1 window(win, sys, dialogs);
    window.show();
    window.controls().b_ok->click();
    // Each value is stored by a separate write of its whole file: first the WIN.INI port line,
    // then comm.drv and COM1Irq in SYSTEM.INI. The refused fourth write stops the rest.
    EXPECT_EQ(journal, QStringList({"WIN.INI", "SYSTEM.INI", "SYSTEM.INI"}));
    EXPECT_EQ(sys.contents(), QByteArray("[boot]\r\ncomm.drv= \r\n\r\n[386Enh]\r\nCOM1Irq= \r\n"));
    // The first box is the confirmation and the second is the error naming the key, section and
    // file that failed. The window stays open so OK can be tried again.
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].kind, BoxKind::Error);
    EXPECT_TRUE(dialogs.asked()[1].text.contains("COM1Base in section [386Enh] of SYSTEM.INI"));
    EXPECT_TRUE(window.isVisible());

    refuseAt = -1;  // the file can be written again: OK now writes all six
    window.controls().b_ok->click();
    // The retry writes all six values again, including the three already stored.
    EXPECT_EQ(journal.size(), 3 + 6);
    EXPECT_FALSE(window.isVisible());
}

TEST(ComDeckWrites, InjectedFaultsLeaveBothFilesByteForByte) {
    // Each pass breaks the file operations one way: a file size limit of 16, failing writes, a
    // failing rename, or failing opens. In every case both files must keep their bytes and no
    // other file may be left in the folder. An Error box must name WIN.INI, which is written
    // first, and the window must stay open.
    for (int fault = 0; fault < 4; ++fault) {
        SCOPED_TRACE(fault);
        test::ScopedWorkDir dir;
        dir.write("WIN.INI", kWinIni);
        dir.write("SYSTEM.INI", kSystemIni);
        test::FaultyFileOps ops;
        if (fault == 1) ops.failWrites = true;
        if (fault == 2) ops.failRename = 0;
        if (fault == 3) ops.failOpens = true;  // a read-only folder
        FileProfile win(dir.file("WIN.INI"), &ops);
        FileProfile sys(dir.file("SYSTEM.INI"), &ops);
        ScriptedDialogs dialogs;
        TComDeck1 window(win, sys, dialogs);
        window.show();
        {
            // The limit is scoped to the click, so reading the files back afterwards is not
            // affected by it.
            std::optional<test::FileSizeLimit> diskFull;
            if (fault == 0) diskFull.emplace(16);
            window.controls().b_ok->click();
        }
        EXPECT_EQ(dir.read("WIN.INI"), kWinIni);
        EXPECT_EQ(dir.read("SYSTEM.INI"), kSystemIni);
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList({"SYSTEM.INI", "WIN.INI"}));
        ASSERT_FALSE(dialogs.asked().isEmpty());
        EXPECT_EQ(dialogs.asked().back().kind, BoxKind::Error);
        EXPECT_TRUE(dialogs.asked().back().text.contains(dir.file("WIN.INI")))
            << dialogs.asked().back().text.toStdString();
        EXPECT_TRUE(window.isVisible());
    }
}

// Bytes from a fixed formula fill the files with arbitrary values around the sections. A 400-digit
// rate and a 300-digit IRQ show cut to 255 characters, visiting ports 2 to 8 must not fail, and
// answering No leaves both files exactly as they were.
TEST_F(ComDeckWindow, GarbageFilesShowWithoutHarmAndAreLeftAlone) {
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage += char((i * 37) % 256);
    const QByteArray win = "[Ports]\r\nCOM1:=" + QByteArray(400, '9') + ",,,,,,,,,,\r\n" + garbage;
    const QByteArray sys = garbage + "\r\n[386Enh]\r\nCOM1Irq=" + QByteArray(300, '7') + "\r\n";
    Open(win, sys);
    EXPECT_EQ(ui().cb_port_speed->currentText(), QString(255, '9'));
    EXPECT_EQ(ui().cb_port_IRQ->currentText(), QString(255, '7'));
    for (int port = 2; port <= 8; ++port) ChoosePort(port);
    dialogs_.answer(Answer::No);
    Click(ui().b_ok);
    EXPECT_EQ(WinIni(), win);
    EXPECT_EQ(SystemIni(), sys);
}

}  // namespace
}  // namespace orvane::comdeck
