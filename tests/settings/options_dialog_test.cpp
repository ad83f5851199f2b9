/*
 * Tests the Options dialog, built by DialogFixture over a scoped work directory, a fake clock and
 * simulated serial ports mapped by the settings file. When given settings, the fixture opens the
 * link, powers the simulated receiver and reads its status before showing the dialog. Messages go
 * to scripted dialogs and program starts to a recorder, so nothing real opens. Each test clicks or
 * types into controls, then calls OKBtnClick or CancelBtnClick. It then checks the messages, the
 * in-memory settings, the written ORVSET.INI and the commands the simulator received. An empty
 * settings file stands for a first start.
 */
#include "settings/options_dialog.h"

#include "app/program_state.h"
#include "common/qstring_printer.h"
#include "platform/clock.h"
#include "platform/port_map.h"
#include "receiver/sim/sim_serial_port.h"
#include "support/scripted_dialogs.h"
#include "support/settings_file_ports.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace orvane::test {
namespace {

// Lines end in CRLF. The [PORTS] section maps COM1 to the simulated R8A and COM2 to the simulated
// R8, which the port tests depend on.
const QByteArray kR8aFile =
    "[OPTIONS]\r\nRADIO=2\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n"
    "[PORTS]\r\nCOM1=sim:r8a\r\nCOM2=sim:r8\r\n";

// Records the programs started instead of starting them.
class RecordingStarter final : public ProgramStarter {
public:
    // Each start is stored as one list, the program followed by its arguments, and reports success
    // as `works` says.
    bool start(const QString& program, const QStringList& arguments) override {
        started << (QStringList{program} + arguments);
        return works;
    }
    QList<QStringList> started;
    bool works = true;
};

// The Options dialog over the program's records, on the simulated receiver when the settings
// file names it.
struct DialogFixture {
    // The settings file is written before ProgramState is built over the work directory. An empty
    // file writes nothing, so the state starts with no settings, as on a first start.
    explicit DialogFixture(const QByteArray& file = kR8aFile) {
        if (!file.isEmpty()) dir.write(QStringLiteral("ORVSET.INI"), file);
        state = std::make_unique<ProgramState>(clock, ports.factory);
        if (!file.isEmpty()) {
            // With settings, the link is opened and the receiver powered and read first. The
            // dialog then shows a receiver that has reported its status.
            state->link.OpenLink();
            sim().setPower(true);
            state->receiver.ReadStatus();
        }
        auto devices = [] {
            return QList<SerialDeviceChoice>{{"/dev/ttyUSB0", "FT232R USB UART"},
                                             {"sim:r8", "Simulated Drake R8"},
                                             {"sim:r8a", "Simulated Drake R8A"}};
        };
        // Here the date-time program comes from the `dateTime` member and help contexts are
        // appended to `help`. Tests can therefore change the first and read the second after the
        // dialog is built.
        OptionsServices services{state->settings,
                                 state->ini,
                                 state->receiver,
                                 state->commands,
                                 dialogs,
                                 starter,
                                 devices,
                                 [this] { return dateTime; },
                                 [this](int context) { help << context; },
                                 {}};
        dlg = std::make_unique<TOptionsDlg>(services);
        // Calls FormShow once here, so each test starts with the controls already filled from the
        // settings.
        dlg->FormShow();
    }
    SimSerialPort& sim(const char* device = "sim:r8a") {
        return ports.factory.simulator(QString::fromLatin1(device));
    }
    // Keeps only the command entries of the simulator's transcript, in the order they were sent.
    QList<QByteArray> commands(const char* device = "sim:r8a") {
        QList<QByteArray> out;
        for (const auto& e : sim(device).transcript())
            if (e.kind == sim::TranscriptEntry::Kind::Command) out << e.bytes;
        return out;
    }
    const OptionsControls& c() const { return dlg->controls(); }
    static void click(QAbstractButton* button) { button->click(); }
    static void type(QLineEdit* edit, const QString& text) {
        // setText does not emit editingFinished, so the signal is sent by hand for the dialog to
        // take the value as typed.
        edit->setText(text);
        emit edit->editingFinished();
    }

    // Members are built in this order: the work directory exists before the state reads from it,
    // and the clock exists before the ports that take it.
    ScopedWorkDir dir;
    FakeClock clock;
    SettingsFilePorts ports{clock};
    std::unique_ptr<ProgramState> state;
    ScriptedDialogs dialogs;
    RecordingStarter starter;
    std::optional<DateTimeProgram> dateTime;
    QList<int> help;
    // Declared last, so the dialog is destroyed before the state, dialogs and starter it was
    // given.
    std::unique_ptr<TOptionsDlg> dlg;
};

TEST(OptionsDialog, FirstStartCannotCloseUntilTheBasicSettingsAreSet) {
    // With no settings, both Cancel and reject are refused with the same message each time, which
    // gives two messages. The dialog moves to the Comms page and writes no file.
    DialogFixture f(QByteArray{});
    f.dlg->show();
    f.dlg->setPage(int(OptionsPage::Log));
    EXPECT_FALSE(f.dlg->CancelBtnClick());
    f.dlg->reject();  // Esc and the window's close do the same
    EXPECT_TRUE(f.dlg->isVisible());
    EXPECT_EQ(f.dialogs.messages(),
              QStringList(2, QStringLiteral("Valid serial ports are only 1 through 4.")));
    EXPECT_EQ(f.dlg->page(), int(OptionsPage::Comms));
    EXPECT_FALSE(f.state->ini.exists());

    f.click(f.c().rxPort->button(0));
    // Choosing the first port fills in its standard address, shown in hex.
    EXPECT_EQ(f.c().ioEdit->text(), QStringLiteral("03F8"));
    f.click(f.c().commsMethod->button(0));
    f.c().hourLst->setCurrentIndex(1);
    f.c().minLst->setCurrentIndex(0);
    f.dialogs.clear();
    // OK is refused until a receiver model is chosen, and the dialog moves to the Radio page. Once
    // the model, antenna and device are set, OK closes and writes the file.
    EXPECT_FALSE(f.dlg->OKBtnClick());
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{QStringLiteral("Must define the proper receiver.")});
    EXPECT_EQ(f.dlg->page(), int(OptionsPage::Radio));
    f.click(f.c().radioGrp->button(1));
    f.click(f.c().antPort->button(0));
    f.c().deviceBox->setEditText(QStringLiteral("sim:r8a"));
    ASSERT_TRUE(f.dlg->OKBtnClick());
    EXPECT_FALSE(f.dlg->isVisible());
    EXPECT_TRUE(f.state->ini.exists());
    EXPECT_EQ(f.state->settings.port, 1);
    EXPECT_DOUBLE_EQ(f.state->settings.time, 1.0);
    EXPECT_EQ(DevicePathFor(f.state->ini, 1), QStringLiteral("sim:r8a"));
}

TEST(OptionsDialog, CancelAfterARefusedOkKeepsEverySettingOfBefore) {
    const struct {
        const char* hfStep;
        const char* txPace;
        const char* refusal;
    } cases[] = {
        {"0.50", "150", "TX Pace must range within 0 to 100."},
        // Taken into the record, this step would refuse every Cancel after it.
        {"5", "0", "Small HF stepsize must range between 0.01 and 1.00 kHz."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hfStep);
        // The extra keys go in before [PORTS], so they land in the [OPTIONS] section.
        DialogFixture f(QByteArray(kR8aFile).replace(
            "[PORTS]", "HSTEP= 0.01\r\nLOCAL=2\r\nTXPACE=   0\r\n[PORTS]"));
        const Settings before = f.state->settings;
        ASSERT_DOUBLE_EQ(before.hStep, 0.01);
        ASSERT_EQ(before.local, 2);
        f.dlg->show();
        f.click(f.c().localTime->button(0));
        f.click(f.c().commsMethod->button(0));  // the direct method paces its characters
        f.c().hfStepE->setText(QLatin1String(c.hfStep));
        f.c().charEdit->setText(QLatin1String(c.txPace));
        f.dialogs.clear();
        // Each case gets one refusal, from an out-of-range TX pace or HF step. Cancel must still
        // close and leave every setting as it was loaded.
        EXPECT_FALSE(f.dlg->OKBtnClick());
        EXPECT_EQ(f.dialogs.messages(), QStringList{QLatin1String(c.refusal)});

        EXPECT_TRUE(f.dlg->CancelBtnClick());
        EXPECT_FALSE(f.dlg->isVisible());
        EXPECT_DOUBLE_EQ(f.state->settings.hStep, before.hStep);
        EXPECT_EQ(f.state->settings.local, before.local);
        EXPECT_EQ(f.state->settings.txPace, before.txPace);
        EXPECT_EQ(f.state->settings.winBuffer, before.winBuffer);
    }
}

TEST(OptionsDialog, AtTheFirstStartTheLogsReceiverFollowsTheModelChosen) {
    const struct {
        const char* name;
        bool firstStart;
        const char* typed;  // written into the Log page's receiver first, or nullptr
        int model;          // button index: 0 R8, 1 R8A
        const char* shown;
    } cases[] = {
        {"R8 chosen", true, nullptr, 0, "Drake R8"},
        {"R8, then R8A", true, "Drake R8", 1, "Drake R8A"},
        {"a name of the listener's own", true, "Drake R8A #2", 0, "Drake R8A #2"},
        {"settings saved before", false, "Drake R8A", 0, "Drake R8A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At a first start, choosing a model renames the Log page's receiver, unless the listener
        // typed a name of their own. With saved settings, the name stays as it is.
        DialogFixture f(c.firstStart ? QByteArray{} : kR8aFile);
        if (c.typed) f.c().rcvrEdit->setText(QLatin1String(c.typed));
        f.click(f.c().radioGrp->button(c.model));
        EXPECT_EQ(f.c().rcvrEdit->text(), QLatin1String(c.shown));
    }
}

TEST(OptionsDialog, TheOffsetSignsShowPlainAndAreChosenWithAlt) {
    DialogFixture f;
    f.dlg->show();
    // The window must be active for the Alt shortcuts to reach its buttons.
    QApplication::setActiveWindow(f.dlg.get());
    f.dlg->setPage(int(OptionsPage::Time));
    EXPECT_EQ(f.c().timeOffset->button(0)->text(), QStringLiteral("+"));
    EXPECT_EQ(f.c().timeOffset->button(1)->text(), QStringLiteral("-"));
    // Alt with minus picks button 1 and Alt with plus picks button 0. Each click is awaited for up
    // to a second.
    for (const auto& [key, index] : {std::pair{Qt::Key_Minus, 1}, std::pair{Qt::Key_Plus, 0}}) {
        QTest::keyClick(f.dlg.get(), key, Qt::AltModifier);
        // A button's shortcut clicks it as a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.c().timeOffset->checkedId() == index; }, 1000));
    }
}

TEST(OptionsDialog, OpensCentredOnTheScreen) {
    DialogFixture f;
    // The parent is declared after the fixture, so it is destroyed first. The dialog is taken back
    // from it at the end so that only the fixture's pointer deletes it.
    QWidget panel;  // the main window, at the screen's corner
    panel.setGeometry(0, 0, 200, 100);
    panel.show();
    f.dlg->setParent(&panel, f.dlg->windowFlags());
    f.dlg->show();
    const QRect area = f.dlg->screen()->availableGeometry();
    // Centred on the screen's available area, not on the parent at the corner, with up to 8 pixels
    // allowed for the frame.
    EXPECT_LE((f.dlg->geometry().center() - area.center()).manhattanLength(), 8)
        << "a few pixels of frame at most";
    f.dlg->hide();
    f.dlg->setParent(nullptr, f.dlg->windowFlags());
}

TEST(OptionsDialog, WindowsWarningOncePerClickNeverWhileShowing) {
    DialogFixture f;  // WINBUFFER=1 already stored
    // Showing again with Via Windows already stored asks nothing. The warning comes only from a
    // click, and it comes on each click, even on the button already chosen.
    f.dlg->FormShow();
    EXPECT_TRUE(f.dialogs.asked().isEmpty());
    EXPECT_FALSE(f.c().charEdit->isEnabled());
    f.click(f.c().commsMethod->button(0));
    EXPECT_TRUE(f.c().charEdit->isEnabled());
    EXPECT_TRUE(f.dialogs.asked().isEmpty());
    f.click(f.c().commsMethod->button(1));
    f.click(f.c().commsMethod->button(1));
    ASSERT_EQ(f.dialogs.messages().size(), 2);
    EXPECT_TRUE(f.dialogs.messages()[0].startsWith(QStringLiteral("WARNING: The 'Via Windows'")));
}

TEST(OptionsDialog, PortClickSetsTheStandardAddressAndShowsItsDevice) {
    DialogFixture f;
    EXPECT_EQ(f.c().deviceBox->currentText(), QStringLiteral("sim:r8a"));
    // COM3 sets the address to 760, which is 0x2F8. With no mapping in the file, its device is
    // shown as /dev/ttyS2.
    f.click(f.c().rxPort->button(2));
    EXPECT_EQ(f.state->settings.baseAddr, 760);
    EXPECT_EQ(f.c().ioEdit->text(), QStringLiteral("02F8"));
    EXPECT_EQ(f.c().deviceBox->currentText(), QStringLiteral("/dev/ttyS2"));
    f.click(f.c().rxPort->button(1));
    EXPECT_EQ(f.c().deviceBox->currentText(), QStringLiteral("sim:r8"));
    // The device list keeps the three choices offered and does not grow with each port click.
    EXPECT_EQ(f.c().deviceBox->count(), 3);
}

TEST(OptionsDialog, OkWritesAndReopensTheLinkOnTheNewDevice) {
    DialogFixture f;
    ASSERT_TRUE(f.state->linkState.isUp());
    // After OK, the reopened link must reach the COM2 simulator. Its transcript gets commands once
    // the status is read.
    f.click(f.c().rxPort->button(1));  // COM2 = sim:r8
    f.click(f.c().radioGrp->button(0));
    f.type(f.c().lineEdit, QStringLiteral("50"));
    ASSERT_TRUE(f.dlg->OKBtnClick());
    EXPECT_TRUE(f.dialogs.asked().isEmpty()) << f.dialogs.messages().join('|').toStdString();
    EXPECT_EQ(f.state->settings.rxPace, 50);
    EXPECT_TRUE(f.state->linkState.isOpen());
    f.state->receiver.ReadStatus();
    EXPECT_FALSE(f.commands("sim:r8").isEmpty()) << "the panel now talks to COM2's receiver";
    const QByteArray file = f.dir.read(QStringLiteral("ORVSET.INI"));
    EXPECT_TRUE(file.contains("PORT=2\r\n"));
    // The pace is written right-aligned in four characters. The address is written in decimal:
    // 1000 is 0x3E8.
    EXPECT_TRUE(file.contains("RXPACE=  50\r\n"));
    EXPECT_TRUE(file.contains("BASEADDR=1000\r\n"));
}

TEST(OptionsDialog, DeviceThatCannotBeUsedIsNamedWithWhatToDo) {
    DialogFixture f;
    f.c().deviceBox->setEditText(QStringLiteral("/dev/ttyNOSUCH7"));
    // An unusable device does not stop OK from closing. One message names the device and says it
    // does not exist.
    ASSERT_TRUE(f.dlg->OKBtnClick());
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains(QStringLiteral("/dev/ttyNOSUCH7")));
    EXPECT_TRUE(f.dialogs.messages()[0].contains(QStringLiteral("does not exist")));

    // A file the user may not open stands for a port without the dialout group.
    f.dir.write(QStringLiteral("ttyLOCKED"), "");
    const QString locked = f.dir.file(QStringLiteral("ttyLOCKED"));
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    // Root ignores file permissions, so the locked file is tested only for other users.
    if (::geteuid() != 0) {
        EXPECT_TRUE(DeviceProblem(locked).contains(QStringLiteral("dialout")));
        EXPECT_TRUE(DeviceProblem(locked).contains(locked));
    }
    // Simulated devices are never opened as files, so they report no problem.
    EXPECT_TRUE(DeviceProblem(QStringLiteral("sim:r8")).isEmpty());
}

// The receiver reports neither setting: no button is chosen, and the groups say why.
TEST(OptionsDialog, UnreportedDisplaySettingsShowNoChoiceAndSayWhy) {
    // Opened again over the R8A, whose status gives no value for the name or radio display.
    DialogFixture f;
    f.dlg->FormShow();
    for (const auto& [box, group] : {std::pair{f.c().radioNameDispBox, f.c().nameDisp},
                                     std::pair{f.c().radioDispBox, f.c().radioDisp}}) {
        SCOPED_TRACE(box->title().toStdString());
        EXPECT_EQ(group->checkedButton(), nullptr);
        EXPECT_TRUE(box->toolTip().contains(QStringLiteral("does not report")));
    }
}

TEST(OptionsDialog, DisplayPageCommandsActAtOnceButNotWhileShowing) {
    DialogFixture f;
    EXPECT_TRUE(f.c().radioNameDispBox->isEnabled());
    f.sim().clearTranscript();
    // Showing the dialog sends nothing. Each later click sends its one command at once, in click
    // order.
    f.dlg->FormShow();
    EXPECT_TRUE(f.commands().isEmpty());
    f.click(f.c().nameDisp->button(1));
    f.click(f.c().radioDisp->button(1));
    f.click(f.c().timeDisp->button(0));
    f.click(f.c().radioBrightBtn);
    f.click(f.c().stepBtn);
    EXPECT_EQ(f.commands(), (QList<QByteArray>{"NA\r", "TI\r", "TL\r", "LB\r", "ST\r"}));
    EXPECT_EQ(f.state->settings.clock, 1);

    // Choosing the R8 disables the display group but keeps the step button. In mode 1 it allows
    // banks up to index 9 only, and choosing the R8A allows index 43.
    f.click(f.c().radioGrp->button(0));  // R8: no display commands, no banks above 9
    EXPECT_EQ(f.state->settings.radio, ReceiverModel::R8);
    EXPECT_FALSE(f.c().radioNameDispBox->isEnabled());
    EXPECT_TRUE(f.c().stepBtn->isEnabled());
    f.c().modeLst->setCurrentIndex(1);
    EXPECT_TRUE(f.c().banks[9]->isEnabled());
    EXPECT_FALSE(f.c().banks[10]->isEnabled());
    f.click(f.c().radioGrp->button(1));
    EXPECT_TRUE(f.c().banks[43]->isEnabled());
    // Mode index 0 disables every bank. The delay list is enabled only with type index 1.
    f.c().modeLst->setCurrentIndex(0);
    EXPECT_FALSE(f.c().banks[0]->isEnabled());
    EXPECT_FALSE(f.c().delayLst->isEnabled());
    f.c().typeLst->setCurrentIndex(1);
    EXPECT_TRUE(f.c().delayLst->isEnabled());
}

TEST(OptionsDialog, TimersAreEditedInPlaceAndABadTimeIsRefused) {
    DialogFixture f;
    f.dlg->setPage(int(OptionsPage::Timers));
    f.c().timerNo->setCurrentIndex(4);
    f.click(f.c().setBox);
    f.type(f.c().timeEdit, QStringLiteral("930"));
    f.type(f.c().freqEdit, QStringLiteral("9.58"));
    f.click(f.c().mHz);
    f.click(f.c().days[0]);
    f.type(f.c().notesEdit, QStringLiteral("RNZ Pacific"));
    // Each field is taken into timer 5's record as soon as editing finishes, before OK.
    const TimerEntry& t = f.state->settings.timers[4];
    EXPECT_TRUE(t.set);
    EXPECT_EQ(t.units, 1);
    EXPECT_EQ(t.days, kTimerSunday);
    EXPECT_EQ(t.notes, QStringLiteral("RNZ Pacific"));
    // "930" is stored as typed, but OK refuses it. The message numbers timers from 1, so index 4
    // is "Timer 5".
    EXPECT_FALSE(f.dlg->OKBtnClick());
    EXPECT_EQ(f.dialogs.messages().value(0),
              QStringLiteral("Timer 5: the time must be four digits HHMM from 0000 to 2359."));
    f.type(f.c().timeEdit, QStringLiteral("0930"));
    // Moving to another timer and back reloads the fields from the record, which shows the
    // frequency in its fixed format.
    f.c().timerNo->setCurrentIndex(0);
    f.c().timerNo->setCurrentIndex(4);
    EXPECT_EQ(f.c().freqEdit->text(), QStringLiteral(" 9.58000"));
    EXPECT_TRUE(f.c().days[0]->isChecked());
    EXPECT_TRUE(f.dlg->OKBtnClick());
}

TEST(OptionsDialog, TheTimeFieldTakesEveryKeyTyped) {
    // Typed after a click at the field's end, as a listener types a time into an unset timer.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"930", "930"}, {"0930", "0930"}, {"2359", "2359"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogFixture f;
        f.dlg->show();
        f.dlg->setPage(int(OptionsPage::Timers));
        f.c().timerNo->setCurrentIndex(2);
        QLineEdit* time = f.c().timeEdit;
        // Clicking near the right edge puts the cursor at the end, as a listener would. The
        // three-digit case shows no key is dropped by an input mask.
        QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(time->width() - 4, time->height() / 2));
        QTest::keyClicks(time, QLatin1String(c.typed));
        EXPECT_EQ(time->text(), QLatin1String(c.typed));
        emit time->editingFinished();
        EXPECT_EQ(f.state->settings.timers[2].time, QLatin1String(c.stored));
    }
}

TEST(OptionsDialog, PortSetupAndSetTimeStartTheirPrograms) {
    DialogFixture f;
    f.click(f.c().portBtn);
    ASSERT_EQ(f.starter.started.size(), 1);
    EXPECT_TRUE(f.starter.started[0][0].endsWith(QStringLiteral("comdeck")));

    // With no date-time program, nothing starts and the message points to timedatectl. Once one is
    // set, it starts with its arguments and no new message.
    f.click(f.c().timeBtn);  // no desktop program
    EXPECT_EQ(f.starter.started.size(), 1);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].contains(QStringLiteral("timedatectl")));

    f.dateTime = DateTimeProgram{QStringLiteral("/usr/bin/gnome-control-center"),
                                 {QStringLiteral("datetime")}};
    f.click(f.c().timeBtn);
    EXPECT_EQ(f.starter.started.value(1),
              (QStringList{"/usr/bin/gnome-control-center", "datetime"}));
    EXPECT_EQ(f.dialogs.messages().size(), 1);
}

TEST(OptionsDialog, ImmediateSettingsAndTheExtras) {
    DialogFixture f;
    // The hints and frequency-exception settings apply as soon as they are clicked, before OK.
    f.click(f.c().hintsBox);
    EXPECT_EQ(f.state->settings.hints, 0);
    f.c().fromFreq->setText(QStringLiteral("5000"));
    f.c().toFreq->setText(QStringLiteral("6000"));
    f.click(f.c().exceptBox);
    EXPECT_TRUE(f.state->settings.exFreq);
    EXPECT_DOUBLE_EQ(f.state->settings.exFreq2, 6000.0);
    EXPECT_TRUE(f.c().liveMeterBox->isChecked()) << "on by default for the R8A";
    f.click(f.c().liveMeterBox);
    // Scale index 2 is 150%. This fixture has no restart service, so OK only says the scale
    // applies at the next start.
    f.c().scaleLst->setCurrentIndex(2);
    ASSERT_TRUE(f.dlg->OKBtnClick());
    EXPECT_EQ(f.dialogs.messages(),
              QStringList{QStringLiteral(
                  "The panel scale of 150 % takes effect when the program is started again.")});
    EXPECT_EQ(f.state->settings.liveMeter, 0);
    EXPECT_EQ(f.state->settings.panelScale, 150);
    Settings reloaded;
    // Reading the file back checks that the live meter and scale were written, not just held in
    // memory.
    LoadSettings(f.state->ini, reloaded);
    EXPECT_EQ(reloaded.panelScale, 150);
    EXPECT_FALSE(LiveMeterOn(reloaded));
    f.click(f.c().helpBtn);
    EXPECT_EQ(f.help, QList<int>{kOptionsPageHelp});
}

TEST(OptionsDialog, ANewPanelScaleGoesToTheWindowsAtOnceWhereTheProgramCan) {
    const struct {
        bool canRescale;
        QList<int> rescaled;
        int restarts;
        QStringList asked;
    } cases[] = {
        {true, {200}, 0, {}},
        // The environment gave the scale: the restart is asked as before.
        {false, {200}, 1, {QLatin1String(kRestartForScale)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canRescale);
        DialogFixture f;
        int restarts = 0;
        QList<int> rescaled;
        // Rebuilt with restart and rescale services, so one test can see whether the program
        // rescaled at once or asked for a restart.
        OptionsServices services{f.state->settings,
                                 f.state->ini,
                                 f.state->receiver,
                                 f.state->commands,
                                 f.dialogs,
                                 f.starter,
                                 SerialDeviceChoices,
                                 nullptr,
                                 nullptr,
                                 [&] { ++restarts; },
                                 [&](int percent) {
                                     rescaled << percent;
                                     return c.canRescale;
                                 }};
        TOptionsDlg dlg(services);
        dlg.FormShow();
        // Index 3 is 200%. When the rescale reports success, no restart is asked. When it fails,
        // the restart question is answered Yes, which gives one restart.
        dlg.controls().scaleLst->setCurrentIndex(3);
        f.dialogs.clear();
        f.dialogs.answer(Answer::Yes);
        ASSERT_TRUE(dlg.OKBtnClick());
        EXPECT_EQ(rescaled, c.rescaled);
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(f.dialogs.messages(), c.asked);
        Settings reloaded;
        LoadSettings(f.state->ini, reloaded);
        EXPECT_EQ(reloaded.panelScale, 200);
        // The same scale again changes nothing.
        rescaled.clear();
        // With the scale unchanged on the second OK, the rescale service is not called.
        dlg.FormShow();
        ASSERT_TRUE(dlg.OKBtnClick());
        EXPECT_TRUE(rescaled.isEmpty());
    }
}

TEST(OptionsDialog, NewPanelScaleOffersARestart) {
    struct Case {
        int scaleIndex;
        Answer answer;
        int restarts;
    };
    // Yes gives one restart and No none. Index 0 leaves the scale as loaded, so nothing is asked.
    const Case cases[] = {{2, Answer::Yes, 1}, {3, Answer::No, 0}, {0, Answer::Yes, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleIndex);
        DialogFixture f;
        int restarts = 0;
        // The fixture's dialog has no restart: make one that has.
        OptionsServices services{f.state->settings,   f.state->ini, f.state->receiver,
                                 f.state->commands,   f.dialogs,    f.starter,
                                 SerialDeviceChoices, nullptr,      nullptr,
                                 [&] { ++restarts; }};
        TOptionsDlg dlg(services);
        dlg.FormShow();
        dlg.controls().scaleLst->setCurrentIndex(c.scaleIndex);
        f.dialogs.clear();
        f.dialogs.answer(c.answer);
        ASSERT_TRUE(dlg.OKBtnClick());
        EXPECT_EQ(restarts, c.restarts);
        const QStringList asked = f.dialogs.messages();
        EXPECT_EQ(asked,
                  c.scaleIndex == 0 ? QStringList{} : QStringList{QLatin1String(kRestartForScale)});
        Settings reloaded;
        LoadSettings(f.state->ini, reloaded);
        EXPECT_EQ(reloaded.panelScale, kPanelScales[c.scaleIndex]) << "written before";
    }
}

#ifdef R8SIM_PATH
TEST(OptionsDialog, ATypedPseudoTerminalOfR8simIsTakenAndTalkedTo) {
    DialogFixture f;
    const QString link = f.dir.file(QStringLiteral("ttyR8"));
    QProcess r8sim;
    // The simulator is asked to place its pseudo-terminal link in the work directory.
    r8sim.start(QStringLiteral(R8SIM_PATH),
                {QStringLiteral("--model"), QStringLiteral("r8a"), QStringLiteral("--link"), link});
    ASSERT_TRUE(r8sim.waitForStarted(5000));
    // Waits for the simulator's first output line, which comes once it is ready.
    while (!r8sim.canReadLine() && r8sim.waitForReadyRead(5000)) {
    }
    ASSERT_TRUE(QFileInfo(link).isSymLink());

    // A typed path is saved as COM1's device and shown again on the next FormShow. The link opened
    // on it must return a valid status.
    f.c().deviceBox->setEditText(link);
    ASSERT_TRUE(f.dlg->OKBtnClick());
    EXPECT_TRUE(f.dialogs.asked().isEmpty()) << f.dialogs.messages().join('|').toStdString();
    EXPECT_EQ(DevicePathFor(f.state->ini, 1), link);
    f.dlg->FormShow();
    EXPECT_EQ(f.c().deviceBox->currentText(), link) << "shown when opened again";
    ASSERT_TRUE(f.state->linkState.isUp());
    EXPECT_EQ(f.state->receiver.ReadStatus(), StatusResult::Valid);

    // Asked to quit first, and killed only if it has not ended within three seconds.
    r8sim.write("quit\n");
    if (!r8sim.waitForFinished(3000)) {
        r8sim.kill();
        r8sim.waitForFinished(3000);
    }
}
#endif

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

TEST(OptionsDialog, NetworkServerFieldsAreCheckedAndWritten) {
    struct Case {
        const char* address;
        const char* allow;
        const char* refusal;  // a part of the message, nullptr when OK closes
    };
    // A host name as the server address is refused. So is an allow list holding a host name. Only
    // numeric addresses and networks pass.
    const Case cases[] = {
        {"localhost", "", "address must be an IP address"},
        {"127.0.0.1", "192.168.1.0/24, pc.local", "allow list"},
        {"0.0.0.0", "192.168.1.0/24, 10.0.0.7", nullptr},
    };
    for (const Case& c : cases) {
        DialogFixture f;
        f.c().rigctlBox->setChecked(true);
        f.type(f.c().rigctlAddressEdit, QString::fromLatin1(c.address));
        f.type(f.c().rigctlPortEdit, QStringLiteral("4600"));
        f.type(f.c().rigctlAllowEdit, QString::fromLatin1(c.allow));
        const bool closed = f.dlg->OKBtnClick();
        EXPECT_EQ(closed, c.refusal == nullptr) << c.address;
        // On refusal, the dialog moves to the Comms page and no [RIGCTL] section is written.
        if (c.refusal) {
            EXPECT_TRUE(f.dialogs.messages().join('|').contains(QLatin1String(c.refusal)))
                << f.dialogs.messages().join('|').toStdString();
            EXPECT_EQ(f.dlg->page(), int(OptionsPage::Comms));
            EXPECT_FALSE(f.dir.read(QStringLiteral("ORVSET.INI")).contains("[RIGCTL]"));
            continue;
        }
        EXPECT_TRUE(f.state->settings.rigctl.enabled);
        EXPECT_EQ(f.state->settings.rigctl.port, 4600);
        // The section is written with the port right-aligned in five characters and the allow list
        // as typed.
        EXPECT_TRUE(f.dir.read(QStringLiteral("ORVSET.INI"))
                        .contains("[RIGCTL]\r\nENABLED=1\r\nADDRESS=0.0.0.0\r\nPORT= 4600\r\n"
                                  "ALLOW=192.168.1.0/24, 10.0.0.7\r\n"));
    }
}

}  // namespace
}  // namespace orvane::test
