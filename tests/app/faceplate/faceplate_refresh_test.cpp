/*
 * Tests that drive the front panel against a simulated receiver and check how its controls,
 * labels, meter and sent commands follow mode, antenna, scanning, signal level, frequency, power
 * and the link. Each test builds its own PanelOnSimulator, changes state through panel handlers or
 * the simulator, then checks with p.expect against lists of Want entries, reads panel state, or
 * reads the commands recorded since the last clear(). Because the command record starts at
 * construction, tests call clear() just before the step whose commands they count. The last tests
 * give the program one receiver model and the cable the other, to check how wrong-length records
 * are handled.
 */
#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>

#include <functional>

namespace orvane {
namespace {

using test::CustomSettings;
using test::PanelOnSimulator;
using test::Want;

// Counts exact matches only, so the command must carry its trailing "\r"; a command never sent
// gives 0.
int Count(const QList<QByteArray>& commands, const QByteArray& command) {
    return static_cast<int>(commands.count(command));
}

// Table-driven: each case names its setup and the wants that must hold afterwards, and the default
// panel (AM, first antenna) is the first case with no setup.
TEST(FacePlateRefresh, ControlStatesFollowModeAntennaAndTheReceiversScan) {
    struct Case {
        const char* name;
        std::function<void(PanelOnSimulator&)> setUp;
        QList<Want> wants;
    };
    const QList<Case> cases = {
        {"AM on antenna 1",
         [](PanelOnSimulator&) {},
         {{PanelItem::ModeLst, 1, -1, -1, 0},
          {PanelItem::Mode1, 1},
          {PanelItem::AGCLst, 1, -1, -1, 1},
          {PanelItem::AGC1, 1},
          {PanelItem::BWLst, 1, -1, -1, 1},
          {PanelItem::Bandwidth1, 1},
          {PanelItem::NoiseBtn, 1},
          {PanelItem::Noiseblanker1, 1},
          {PanelItem::NotchBtn, 1},
          {PanelItem::Notch1, 1},
          {PanelItem::SyncBtn, 1},
          {PanelItem::Synchro1, 1},
          {PanelItem::RFLst, 1, -1, -1, 1},
          {PanelItem::RF1, 1},
          {PanelItem::AntLst, 1, -1, -1, 0}}},
        {"FM: AGC blank, bandwidth 12., blanker and notch off limits",
         [](PanelOnSimulator& p) { p.choose(PanelItem::ModeLst, 1); },
         {{PanelItem::ModeLst, 1, -1, -1, 1},
          {PanelItem::Mode1, 1},
          {PanelItem::AGCLst, 0, -1, -1, 3},
          {PanelItem::AGC1, 0},
          {PanelItem::BWLst, 0, -1, -1, 0},
          {PanelItem::Bandwidth1, 0},
          {PanelItem::NoiseBtn, 0},
          {PanelItem::Noiseblanker1, 0},
          {PanelItem::NotchBtn, 0},
          {PanelItem::Notch1, 0},
          {PanelItem::SyncBtn, 0},
          {PanelItem::Synchro1, 0},
          {PanelItem::RFLst, 1, -1, -1, 1},
          {PanelItem::RF1, 1}}},
        {"antenna C: RF blank",
         [](PanelOnSimulator& p) { p.choose(PanelItem::AntLst, 2); },
         {{PanelItem::AntLst, 1, -1, -1, 2},
          {PanelItem::Antenna1, 1},
          {PanelItem::RFLst, 0, -1, -1, 3},
          {PanelItem::RF1, 0},
          {PanelItem::AGCLst, 1},
          {PanelItem::AGC1, 1},
          {PanelItem::ModeLst, 1},
          {PanelItem::SyncBtn, 1}}},
        {"the receiver scans on its own",
         [](PanelOnSimulator& p) {
             // The simulator starts its own scan; UpdateDisplay then refreshes the panel so the
             // wants below see the scanning state.
             p.sim().setScanning(true);
             p.window->UpdateDisplay();
         },
         {// What stays usable: the large tuning buttons, the station list, the scan button.
          {PanelItem::DownBtn, 1},
          {PanelItem::UpBtn, 1},
          {PanelItem::StationLst, 1},
          {PanelItem::ScanBtn, 1, 1},
          {PanelItem::Scanmode1, 1, 1},
          {PanelItem::ScanLbl, -1, -1, 1},
          {PanelItem::Other1, 1},
          {PanelItem::Showlist1, 1},
          // The R8A in memory mode offers memory tune (MemTune1 follows RADIO and MemMode).
          {PanelItem::MemTune1, 1},
          {PanelItem::MemLbl, -1, -1, 1},
          // Everything else is disabled.
          {PanelItem::Exit1, 0},
          {PanelItem::Options1, 0},
          {PanelItem::PowerBtn, 0},
          {PanelItem::Power1, 0, 1},
          {PanelItem::Btn0, 0},
          {PanelItem::Btn5, 0},
          {PanelItem::Btn9, 0},
          {PanelItem::BtnDec, 0},
          {PanelItem::BtnBS, 0},
          {PanelItem::BtnEnter, 0},
          {PanelItem::DownLBtn, 0},
          {PanelItem::UpLBtn, 0},
          {PanelItem::VFOBtn, 0},
          {PanelItem::VFO1, 0},
          {PanelItem::VFOEqBtn, 0},
          {PanelItem::AB1, 0},
          {PanelItem::AntLst, 0},
          {PanelItem::Antenna1, 0},
          {PanelItem::RFLst, 0},
          {PanelItem::RF1, 0},
          {PanelItem::AGCLst, 0},
          {PanelItem::AGC1, 0},
          {PanelItem::BWLst, 0},
          {PanelItem::Bandwidth1, 0},
          {PanelItem::ModeLst, 0},
          {PanelItem::Mode1, 0},
          {PanelItem::SyncBtn, 0},
          {PanelItem::Synchro1, 0},
          {PanelItem::NoiseBtn, 0},
          {PanelItem::Noiseblanker1, 0},
          {PanelItem::NotchBtn, 0},
          {PanelItem::Notch1, 0},
          {PanelItem::TapeBtn, 0},
          {PanelItem::TapeVOX1, 0},
          {PanelItem::StepLst, 0},
          {PanelItem::Stepsize1, 0},
          {PanelItem::SmallStepsize1, 0},
          {PanelItem::OffsetLst, 0},
          {PanelItem::Offset1, 0},
          {PanelItem::MemBtn, 0, 1},
          {PanelItem::Memorymode1, 0, 1},
          {PanelItem::Scanpause1, 0},
          {PanelItem::Scanparameters1, 0},
          {PanelItem::TimerBtn, 0},
          {PanelItem::Timer1, 0},
          {PanelItem::Timerparameters1, 0},
          {PanelItem::CommsBtn, 0},
          {PanelItem::Disconnect1, 0},
          {PanelItem::Capture1, 0},
          {PanelItem::Fillradio1, 0},
          {PanelItem::Insertchannel1, 0}}},
    };
    // A fresh panel per case keeps one case's mode or antenna change from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelOnSimulator p;
        c.setUp(p);
        p.expect(c.wants);
    }
}

// Shows that the panel learns of the scan's end through the poll alone, without asking, and
// answers it with a single RS.
TEST(FacePlateRefresh, TheEndOfTheReceiversScanIsReadFromTheQueueAndAnsweredWithRs) {
    PanelOnSimulator p;
    p.sim().setScanning(true);
    p.window->UpdateDisplay();
    ASSERT_TRUE(p.state->panel.RxScan);
    // One poll while the simulator still scans must leave RxScan set, so the flag is not cleared
    // by any poll.
    p.tick();
    EXPECT_TRUE(p.state->panel.RxScan);
    // Cleared here so the check below sees only what the scan's end caused.
    p.clear();

    p.sim().setScanning(false);
    // Bounded at 20 polls so a panel that never sees the end fails the test instead of hanging;
    // the loop stops as soon as RxScan clears.
    for (int i = 0; i < 20 && p.state->panel.RxScan; ++i) p.tick();
    EXPECT_FALSE(p.state->panel.RxScan);
    // The records come by themselves: nothing is asked for; the scan's end gets one "RS".
    EXPECT_EQ(p.commands(), QList<QByteArray>{"RS\r"});
    // After the scan the controls that were disabled come back and the scan button and label show
    // off.
    p.expect({{PanelItem::Exit1, 1},
              {PanelItem::PowerBtn, 1},
              {PanelItem::ScanBtn, 1, 0},
              {PanelItem::ScanLbl, -1, -1, 0}});
}

// Each pair is a raw status reading and the meter level it must give, taken at both sides of each
// step: 21 gives 1 but 22 gives 2, 149 gives 9 but 150 gives 10, and 255 still gives 14.
TEST(FacePlateRefresh, SMeterLevels) {
    // R8A: the raw reading of the status record.
    const std::pair<int, int> r8a[] = {{0, 0},    {1, 0},    {2, 1},    {21, 1},
                                       {22, 2},   {149, 9},  {150, 10}, {192, 10},
                                       {193, 11}, {232, 13}, {233, 14}, {255, 14}};
    // One panel serves every reading; each UpdateDisplay picks up the new signal before the
    // checks.
    PanelOnSimulator p;
    for (const auto& [raw, level] : r8a) {
        SCOPED_TRACE(raw);
        p.sim().setSignal(raw);
        p.window->UpdateDisplay();
        EXPECT_EQ(p.state->panel.SMeterRaw, raw);
        EXPECT_EQ(p.window->meterLevel(), level);
    }

    // R8: no reading; the carrier-detect line stands in, seen by the poll.
    PanelOnSimulator r8(1);
    EXPECT_EQ(r8.window->meterLevel(), 0);
    r8.sim().setCarrier(true);
    // The level changes only after a poll, which is what reads the carrier line: 8 with carrier,
    // back to 0 without.
    r8.tick();
    EXPECT_EQ(r8.window->meterLevel(), 8);
    r8.sim().setCarrier(false);
    r8.tick();
    EXPECT_EQ(r8.window->meterLevel(), 0);
}

// Each case tunes a fresh panel and checks the eight-character frequency text and the band label;
// 9580 kHz is padded with a leading space to " 9580.00".
TEST(FacePlateRefresh, BandLabels) {
    struct Case {
        double kHz;
        bool megahertz;  // the R8A shows MHz
        QString frequency;
        QString band;
    } cases[] = {
        {15345.0, false, "15345.00", " 19m"},
        {15345.0, true, "15.34500", " 19m"},
        {145000.0, true, "145.0000", " VHF"},
        {10100.0, false, "10100.00", " SW "},
        {9580.0, false, " 9580.00", " 31m"},
        // The R8A shows a VHF frequency in kHz as it was tuned.
        {35000.0, false, "35000.00", " VHF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency.toStdString());
        PanelOnSimulator p;
        p.tune(c.kHz);
        // Switches the display to MHz, so 15345 kHz reads "15.34500".
        if (c.megahertz) p.window->FreqLbl2BtnClick();
        EXPECT_EQ(p.freqText(), c.frequency);
        EXPECT_EQ(p.label(PanelItem::BandLbl), c.band);
        p.expect({{PanelItem::BandLbl, -1, -1, 1}, {PanelItem::FreqLbl2, -1, -1, 1}});
    }
}

// The power switch turns the panel off and on; the count of RS after the last clear proves the
// second switch-on sends no RS.
TEST(FacePlateRefresh, PowerOffDisablesThePanelAndRsIsSentOnlyOnce) {
    PanelOnSimulator p;
    EXPECT_EQ(Count(p.commands(), "RS\r"), 1) << "the first refresh with power on";
    // Notch, noise blanker and tape VOX are switched on so the switch-off can be seen clearing
    // their buttons and the switch-on seen restoring only the notch.
    p.window->NotchBtnClick();
    p.window->NoiseBlanker1Clicked();
    p.window->TapeBtnClick();
    p.expect(
        {{PanelItem::NotchBtn, 1, 1}, {PanelItem::NoiseBtn, 1, 1}, {PanelItem::TapeBtn, 1, 1}});
    p.clear();

    p.window->PowerBtnClick();
    // Tape VOX is disarmed with TF before the receiver gets PF.
    EXPECT_EQ(p.commands().value(0), "TF\r") << "tape VOX is disarmed first";
    EXPECT_TRUE(p.commands().contains("PF\r"));
    EXPECT_FALSE(p.state->panel.PowerOn);
    EXPECT_EQ(p.freqText(), QStringLiteral("O  F  F "));
    EXPECT_EQ(p.label(PanelItem::VFOLbl), QStringLiteral(" "));
    EXPECT_EQ(p.window->panelActions().vfo->text(), QStringLiteral("&VFO  "));
    // Switched off, the meter reads -1, unlike 0 for no signal.
    EXPECT_EQ(p.window->meterLevel(), -1);
    p.expect({
        {PanelItem::PowerBtn, 1, 0},
        {PanelItem::Power1, 1, 0},
        {PanelItem::Exit1, 1},
        {PanelItem::Options1, 1},
        {PanelItem::CommsBtn, 1},
        {PanelItem::Disconnect1, 1},
        {PanelItem::Showlist1, 1},
        {PanelItem::FreqLbl2, -1, -1, 0},
        {PanelItem::BandLbl, -1, -1, 0},
        {PanelItem::Btn0, 0},
        {PanelItem::Btn7, 0},
        {PanelItem::BtnDec, 0},
        {PanelItem::BtnBS, 0},
        {PanelItem::BtnEnter, 0},
        {PanelItem::DownLBtn, 0},
        {PanelItem::DownBtn, 0},
        {PanelItem::UpBtn, 0},
        {PanelItem::UpLBtn, 0},
        {PanelItem::StationLst, 0},
        {PanelItem::VFOBtn, 0},
        {PanelItem::VFO1, 0},
        {PanelItem::VFOLbl, 0},
        {PanelItem::VFOEqBtn, 0},
        {PanelItem::AB1, 0, 0},
        {PanelItem::AntLst, 0, -1, -1, 3},
        {PanelItem::Antenna1, 0},
        {PanelItem::RFLst, 0, -1, -1, 3},
        {PanelItem::RF1, 0},
        {PanelItem::AGCLst, 0, -1, -1, 3},
        {PanelItem::AGC1, 0},
        {PanelItem::BWLst, 0, -1, -1, 6},
        {PanelItem::Bandwidth1, 0},
        {PanelItem::ModeLst, 0, -1, -1, 6},
        {PanelItem::Mode1, 0},
        {PanelItem::SyncBtn, 0},
        {PanelItem::Synchro1, 0, 0},
        {PanelItem::NoiseBtn, 0, 0},
        {PanelItem::Noiseblanker1, 0, 0},
        {PanelItem::NoiseGrp, -1, -1, 0},
        {PanelItem::NoiseNCB, -1, 0},
        {PanelItem::NoiseWCB, -1, 0},
        {PanelItem::NotchBtn, 0, 0},
        {PanelItem::Notch1, 0, 0},
        {PanelItem::NotchLbl, -1, -1, 0},
        {PanelItem::TapeBtn, 0, 0},
        {PanelItem::TapeVOX1, 0, 0},
        {PanelItem::TapeLbl, -1, -1, 0},
        {PanelItem::Other1, 0},
        {PanelItem::StepLst, 0, -1, -1, 0},
        {PanelItem::Stepsize1, 0},
        {PanelItem::SmallStepsize1, 0},
        {PanelItem::OffsetLst, 0, -1, -1, 0},
        {PanelItem::Offset1, 0},
        {PanelItem::MemBtn, 0, 0},
        {PanelItem::Memorymode1, 0, 0},
        {PanelItem::MemTune1, 0},
        {PanelItem::MemLbl, -1, -1, 0},
        {PanelItem::MemNoLbl, -1, -1, 0},
        {PanelItem::ScanBtn, 0, 0},
        {PanelItem::Scanmode1, 0, 0},
        {PanelItem::ScanLbl, -1, -1, 0},
        {PanelItem::ScanTypeLbl, -1, -1, 0},
        {PanelItem::Scanpause1, 0, 0},
        {PanelItem::Scanparameters1, 0},
        {PanelItem::TimerBtn, 0, 0},
        {PanelItem::Timer1, 0},
        {PanelItem::TimerLbl, -1, -1, 0},
        {PanelItem::Capture1, 0},
        {PanelItem::Fillradio1, 0},
        {PanelItem::Insertchannel1, 0},
    });

    // Switching back on restores the frequency, step and offset selections and the notch, while
    // tape VOX stays off.
    p.window->PowerBtnClick();
    EXPECT_TRUE(p.commands().contains("PO\r"));
    EXPECT_TRUE(p.state->panel.PowerOn);
    EXPECT_EQ(p.freqText(), QStringLiteral(" 5975.00"));
    // The step and offset selections come back; the receiver's notch is still on.
    p.expect({{PanelItem::StepLst, 1, -1, -1, 5},
              {PanelItem::OffsetLst, 1, -1, -1, 3},
              {PanelItem::Btn7, 1},
              {PanelItem::PowerBtn, 1, 1},
              {PanelItem::NotchBtn, 1, 1},
              {PanelItem::TapeBtn, 1, 0}});
    EXPECT_EQ(Count(p.commands(), "RS\r"), 0) << "not again after a power off and on";
}

// With the link down the power switch toggles nothing on either side: no command is sent and the
// panel keeps its frequency and enabled keys.
TEST(FacePlateRefresh, WithTheLinkDownThePowerSwitchSendsNothingAndKeepsThePanel) {
    PanelOnSimulator p;
    p.tune(9580.0);
    // The disconnect item toggles; after this first click its text offers to connect.
    p.window->Disconnect1Click();
    EXPECT_EQ(p.window->panelActions().disconnect->text(), QStringLiteral("C&onnect"));
    p.expect({{PanelItem::CommsBtn, 1, 1}});
    p.clear();

    p.window->PowerBtnClick();
    EXPECT_TRUE(p.commands().isEmpty());
    EXPECT_TRUE(p.state->panel.PowerOn);
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
    p.expect({{PanelItem::PowerBtn, 1, 1}, {PanelItem::Btn5, 1}});

    // The second click reconnects; RA is among the commands then sent, and power was never
    // switched.
    p.window->Disconnect1Click();
    EXPECT_EQ(p.window->panelActions().disconnect->text(), QStringLiteral("Disc&onnect"));
    EXPECT_TRUE(p.commands().contains("RA\r"));
    EXPECT_TRUE(p.state->panel.PowerOn) << "the receiver was never switched";
}

// The receiver model of the settings file against the other model on the cable: each answer
// has the other length, so the program reads cut or overlong records.
QByteArray TwoPortSettings(int radio) {
    // Builds a settings file with the given RADIO and PORT=2, where COM2 holds the simulator of
    // the same model and COM1 the other; with radio 1, COM2 is sim:r8 and COM1 sim:r8a.
    return "[OPTIONS]\r\nRADIO=" + QByteArray::number(radio) +
           "\r\nPORT=2\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n[PORTS]\r\n"
           "COM1=" +
           QByteArray(radio == 1 ? "sim:r8a" : "sim:r8") +
           "\r\nCOM2=" + QByteArray(radio == 1 ? "sim:r8" : "sim:r8a") + "\r\n";
}

// The port is changed between the two toggles, so the reconnect opens COM1 and the mismatched
// simulator.
void SwitchToPort1(PanelOnSimulator& p) {
    p.window->Disconnect1Click();
    p.state->settings.port = 1;
    p.window->Disconnect1Click();
}

// Two scopes, each with its own panel, cover the two directions of the mismatch.
TEST(FacePlateRefresh, AReceiverAnsweringGarbage) {
    {
        SCOPED_TRACE(
            "R8 program, R8A answers: a record of the right length without its line "
            "feed reads as blanks, power off");
        PanelOnSimulator p(CustomSettings{TwoPortSettings(1), "sim:r8"});
        p.tune(9580.0);
        ASSERT_TRUE(p.state->panel.PowerOn);
        SwitchToPort1(p);
        EXPECT_FALSE(p.state->panel.PowerOn);
        EXPECT_EQ(p.freqText(), QStringLiteral("O  F  F "));
        // Neither the power switch nor a keyed 5975 brings the panel back: after five polls and a
        // refresh it still shows off with the keypad disabled.
        p.window->PowerBtnClick();
        p.clickKeys("5975\r");
        for (int i = 0; i < 5; ++i) p.tick();
        p.window->UpdateDisplay();
        EXPECT_EQ(p.freqText(), QStringLiteral("O  F  F "));
        p.expect({{PanelItem::Btn5, 0}, {PanelItem::PowerBtn, 1, 0}});
    }
    {
        SCOPED_TRACE("R8A program, R8 answers: short records are invalid, the panel stays");
        PanelOnSimulator p(CustomSettings{TwoPortSettings(2), "sim:r8a"});
        // Tuned while on the matching port, the panel must keep this frequency once it switches to
        // the R8 answering with short records.
        p.tune(9580.0);
        SwitchToPort1(p);
        EXPECT_TRUE(p.state->panel.PowerOn);
        EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
        p.window->Command(1216, 0);
        // After five polls and a refresh the panel is still powered with its keypad enabled, as
        // the short records were discarded.
        for (int i = 0; i < 5; ++i) p.tick();
        p.window->UpdateDisplay();
        EXPECT_TRUE(p.state->panel.PowerOn);
        p.expect({{PanelItem::Btn5, 1}, {PanelItem::PowerBtn, 1, 1}});
    }
}

}  // namespace
}  // namespace orvane
