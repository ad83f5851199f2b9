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

int Count(const QList<QByteArray>& commands, const QByteArray& command) {
    return static_cast<int>(commands.count(command));
}

TEST(FacePlateRefresh, ControlStatesFollowModeAntennaAndTheReceiversScan) {
    struct Case {
        const char* name;
        std::function<void(PanelOnSimulator&)> setUp;
        QList<Want> wants;
    };
    const QList<Case> cases = {
        {"AM on antenna 1",
         [](PanelOnSimulator&) {},
         {{"ModeLst", 1, -1, -1, 0},
          {"Mode1", 1},
          {"AGCLst", 1, -1, -1, 1},
          {"AGC1", 1},
          {"BWLst", 1, -1, -1, 1},
          {"Bandwidth1", 1},
          {"NoiseBtn", 1},
          {"Noiseblanker1", 1},
          {"NotchBtn", 1},
          {"Notch1", 1},
          {"SyncBtn", 1},
          {"Synchro1", 1},
          {"RFLst", 1, -1, -1, 1},
          {"RF1", 1},
          {"AntLst", 1, -1, -1, 0}}},
        {"FM: AGC blank, bandwidth 12., blanker and notch off limits",
         [](PanelOnSimulator& p) { p.choose("ModeLst", 1); },
         {{"ModeLst", 1, -1, -1, 1},
          {"Mode1", 1},
          {"AGCLst", 0, -1, -1, 3},
          {"AGC1", 0},
          {"BWLst", 0, -1, -1, 0},
          {"Bandwidth1", 0},
          {"NoiseBtn", 0},
          {"Noiseblanker1", 0},
          {"NotchBtn", 0},
          {"Notch1", 0},
          {"SyncBtn", 0},
          {"Synchro1", 0},
          {"RFLst", 1, -1, -1, 1},
          {"RF1", 1}}},
        {"antenna C: RF blank",
         [](PanelOnSimulator& p) { p.choose("AntLst", 2); },
         {{"AntLst", 1, -1, -1, 2},
          {"Antenna1", 1},
          {"RFLst", 0, -1, -1, 3},
          {"RF1", 0},
          {"AGCLst", 1},
          {"AGC1", 1},
          {"ModeLst", 1},
          {"SyncBtn", 1}}},
        {"the receiver scans on its own",
         [](PanelOnSimulator& p) {
             p.sim().setScanning(true);
             p.window->UpdateDisplay();
         },
         {// What stays usable: the large tuning buttons, the station list, the scan button.
          {"DownBtn", 1},
          {"UpBtn", 1},
          {"StationLst", 1},
          {"ScanBtn", 1, 1},
          {"Scanmode1", 1, 1},
          {"ScanLbl", -1, -1, 1},
          {"Other1", 1},
          {"Showlist1", 1},
          // The R8A in memory mode offers memory tune (MemTune1 follows RADIO and MemMode).
          {"MemTune1", 1},
          {"MemLbl", -1, -1, 1},
          // Everything else is disabled.
          {"Exit1", 0},
          {"Options1", 0},
          {"PowerBtn", 0},
          {"Power1", 0, 1},
          {"Btn0", 0},
          {"Btn5", 0},
          {"Btn9", 0},
          {"BtnDec", 0},
          {"BtnBS", 0},
          {"BtnEnter", 0},
          {"DownLBtn", 0},
          {"UpLBtn", 0},
          {"VFOBtn", 0},
          {"VFO1", 0},
          {"VFOEqBtn", 0},
          {"AB1", 0},
          {"AntLst", 0},
          {"Antenna1", 0},
          {"RFLst", 0},
          {"RF1", 0},
          {"AGCLst", 0},
          {"AGC1", 0},
          {"BWLst", 0},
          {"Bandwidth1", 0},
          {"ModeLst", 0},
          {"Mode1", 0},
          {"SyncBtn", 0},
          {"Synchro1", 0},
          {"NoiseBtn", 0},
          {"Noiseblanker1", 0},
          {"NotchBtn", 0},
          {"Notch1", 0},
          {"TapeBtn", 0},
          {"TapeVOX1", 0},
          {"StepLst", 0},
          {"Stepsize1", 0},
          {"SmallStepsize1", 0},
          {"OffsetLst", 0},
          {"Offset1", 0},
          {"MemBtn", 0, 1},
          {"Memorymode1", 0, 1},
          {"Scanpause1", 0},
          {"Scanparameters1", 0},
          {"TimerBtn", 0},
          {"Timer1", 0},
          {"Timerparameters1", 0},
          {"CommsBtn", 0},
          {"Disconnect1", 0},
          {"Capture1", 0},
          {"Fillradio1", 0},
          {"Insertchannel1", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelOnSimulator p;
        c.setUp(p);
        p.expect(c.wants);
    }
}

TEST(FacePlateRefresh, TheEndOfTheReceiversScanIsReadFromTheQueueAndAnsweredWithRs) {
    PanelOnSimulator p;
    p.sim().setScanning(true);
    p.window->UpdateDisplay();
    ASSERT_TRUE(p.state->panel.RxScan);
    p.tick();
    EXPECT_TRUE(p.state->panel.RxScan);
    p.clear();

    p.sim().setScanning(false);
    for (int i = 0; i < 20 && p.state->panel.RxScan; ++i) p.tick();
    EXPECT_FALSE(p.state->panel.RxScan);
    // The records come by themselves: nothing is asked for; the scan's end gets one "RS".
    EXPECT_EQ(p.commands(), QList<QByteArray>{"RS\r"});
    p.expect({{"Exit1", 1}, {"PowerBtn", 1}, {"ScanBtn", 1, 0}, {"ScanLbl", -1, -1, 0}});
}

TEST(FacePlateRefresh, SMeterLevels) {
    // R8A: the raw reading of the status record.
    const std::pair<int, int> r8a[] = {{0, 0},    {1, 0},    {2, 1},    {21, 1},
                                       {22, 2},   {149, 9},  {150, 10}, {192, 10},
                                       {193, 11}, {232, 13}, {233, 14}, {255, 14}};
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
    r8.tick();
    EXPECT_EQ(r8.window->meterLevel(), 8);
    r8.sim().setCarrier(false);
    r8.tick();
    EXPECT_EQ(r8.window->meterLevel(), 0);
}

TEST(FacePlateRefresh, BandLabels) {
    struct Case {
        double kHz;
        bool megahertz;  // the R8A shows MHz
        QString frequency;
        QString band;
    } cases[] = {
        {15345.0, false, "15345.00", " 19m"}, {15345.0, true, "15.34500", " 19m"},
        {145000.0, true, "145.0000", " VHF"}, {10100.0, false, "10100.00", " SW "},
        {9580.0, false, " 9580.00", " 31m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency.toStdString());
        PanelOnSimulator p;
        p.tune(c.kHz);
        if (c.megahertz) p.window->FreqLbl2BtnClick();
        EXPECT_EQ(p.freqText(), c.frequency);
        EXPECT_EQ(p.label("BandLbl"), c.band);
        p.expect({{"BandLbl", -1, -1, 1}, {"FreqLbl2", -1, -1, 1}});
    }
}

TEST(FacePlateRefresh, PowerOffDisablesThePanelAndRsIsSentOnlyOnce) {
    PanelOnSimulator p;
    EXPECT_EQ(Count(p.commands(), "RS\r"), 1) << "the first refresh with power on";
    p.window->NotchBtnClick();
    p.window->NoiseBlanker1Clicked();
    p.window->TapeBtnClick();
    p.expect({{"NotchBtn", 1, 1}, {"NoiseBtn", 1, 1}, {"TapeBtn", 1, 1}});
    p.clear();

    p.window->PowerBtnClick();
    EXPECT_EQ(p.commands().value(0), "TF\r") << "tape VOX is disarmed first";
    EXPECT_TRUE(p.commands().contains("PF\r"));
    EXPECT_FALSE(p.state->panel.PowerOn);
    EXPECT_EQ(p.freqText(), QStringLiteral("O  F  F "));
    EXPECT_EQ(p.label("VFOLbl"), QStringLiteral(" "));
    EXPECT_EQ(p.window->action("VFO1")->text(), QStringLiteral("&VFO  "));
    EXPECT_EQ(p.window->meterLevel(), -1);
    p.expect({
        {"PowerBtn", 1, 0},
        {"Power1", 1, 0},
        {"Exit1", 1},
        {"Options1", 1},
        {"CommsBtn", 1},
        {"Disconnect1", 1},
        {"Showlist1", 1},
        {"FreqLbl2", -1, -1, 0},
        {"BandLbl", -1, -1, 0},
        {"Btn0", 0},
        {"Btn7", 0},
        {"BtnDec", 0},
        {"BtnBS", 0},
        {"BtnEnter", 0},
        {"DownLBtn", 0},
        {"DownBtn", 0},
        {"UpBtn", 0},
        {"UpLBtn", 0},
        {"StationLst", 0},
        {"VFOBtn", 0},
        {"VFO1", 0},
        {"VFOLbl", 0},
        {"VFOEqBtn", 0},
        {"AB1", 0, 0},
        {"AntLst", 0, -1, -1, 3},
        {"Antenna1", 0},
        {"RFLst", 0, -1, -1, 3},
        {"RF1", 0},
        {"AGCLst", 0, -1, -1, 3},
        {"AGC1", 0},
        {"BWLst", 0, -1, -1, 6},
        {"Bandwidth1", 0},
        {"ModeLst", 0, -1, -1, 6},
        {"Mode1", 0},
        {"SyncBtn", 0},
        {"Synchro1", 0, 0},
        {"NoiseBtn", 0, 0},
        {"Noiseblanker1", 0, 0},
        {"NoiseGrp", -1, -1, 0},
        {"NoiseNCB", -1, 0},
        {"NoiseWCB", -1, 0},
        {"NotchBtn", 0, 0},
        {"Notch1", 0, 0},
        {"NotchLbl", -1, -1, 0},
        {"TapeBtn", 0, 0},
        {"TapeVOX1", 0, 0},
        {"TapeLbl", -1, -1, 0},
        {"Other1", 0},
        {"StepLst", 0, -1, -1, 0},
        {"Stepsize1", 0},
        {"SmallStepsize1", 0},
        {"OffsetLst", 0, -1, -1, 0},
        {"Offset1", 0},
        {"MemBtn", 0, 0},
        {"Memorymode1", 0, 0},
        {"MemTune1", 0},
        {"MemLbl", -1, -1, 0},
        {"MemNoLbl", -1, -1, 0},
        {"ScanBtn", 0, 0},
        {"Scanmode1", 0, 0},
        {"ScanLbl", -1, -1, 0},
        {"ScanTypeLbl", -1, -1, 0},
        {"Scanpause1", 0, 0},
        {"Scanparameters1", 0},
        {"TimerBtn", 0, 0},
        {"Timer1", 0},
        {"TimerLbl", -1, -1, 0},
        {"Capture1", 0},
        {"Fillradio1", 0},
        {"Insertchannel1", 0},
    });

    p.window->PowerBtnClick();
    EXPECT_TRUE(p.commands().contains("PO\r"));
    EXPECT_TRUE(p.state->panel.PowerOn);
    EXPECT_EQ(p.freqText(), QStringLiteral(" 5975.00"));
    // The step and offset selections come back; the receiver's notch is still on.
    p.expect({{"StepLst", 1, -1, -1, 5},
              {"OffsetLst", 1, -1, -1, 3},
              {"Btn7", 1},
              {"PowerBtn", 1, 1},
              {"NotchBtn", 1, 1},
              {"TapeBtn", 1, 0}});
    EXPECT_EQ(Count(p.commands(), "RS\r"), 0) << "not again after a power off and on";
}

TEST(FacePlateRefresh, WithTheLinkDownThePowerSwitchSendsNothingAndKeepsThePanel) {
    PanelOnSimulator p;
    p.tune(9580.0);
    p.window->Disconnect1Click();
    EXPECT_EQ(p.window->action("Disconnect1")->text(), QStringLiteral("C&onnect"));
    p.expect({{"CommsBtn", 1, 1}});
    p.clear();

    p.window->PowerBtnClick();
    EXPECT_TRUE(p.commands().isEmpty());
    EXPECT_TRUE(p.state->panel.PowerOn);
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
    p.expect({{"PowerBtn", 1, 1}, {"Btn5", 1}});

    p.window->Disconnect1Click();
    EXPECT_EQ(p.window->action("Disconnect1")->text(), QStringLiteral("Disc&onnect"));
    EXPECT_TRUE(p.commands().contains("RA\r"));
    EXPECT_TRUE(p.state->panel.PowerOn) << "the receiver was never switched";
}

// The receiver model of the settings file against the other model on the cable: each answer
// has the other length, so the program reads cut or overlong records.
QByteArray TwoPortSettings(int radio) {
    return "[OPTIONS]\r\nRADIO=" + QByteArray::number(radio) +
           "\r\nPORT=2\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n[PORTS]\r\n"
           "COM1=" +
           QByteArray(radio == 1 ? "sim:r8a" : "sim:r8") +
           "\r\nCOM2=" + QByteArray(radio == 1 ? "sim:r8" : "sim:r8a") + "\r\n";
}

void SwitchToPort1(PanelOnSimulator& p) {
    p.window->Disconnect1Click();
    p.state->settings.port = 1;
    p.window->Disconnect1Click();
}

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
        p.window->PowerBtnClick();
        p.clickKeys("5975\r");
        for (int i = 0; i < 5; ++i) p.tick();
        p.window->UpdateDisplay();
        EXPECT_EQ(p.freqText(), QStringLiteral("O  F  F "));
        p.expect({{"Btn5", 0}, {"PowerBtn", 1, 0}});
    }
    {
        SCOPED_TRACE("R8A program, R8 answers: short records are invalid, the panel stays");
        PanelOnSimulator p(CustomSettings{TwoPortSettings(2), "sim:r8a"});
        p.tune(9580.0);
        SwitchToPort1(p);
        EXPECT_TRUE(p.state->panel.PowerOn);
        EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
        p.window->Command(1216, 0);
        for (int i = 0; i < 5; ++i) p.tick();
        p.window->UpdateDisplay();
        EXPECT_TRUE(p.state->panel.PowerOn);
        p.expect({{"Btn5", 1}, {"PowerBtn", 1, 1}});
    }
}

}  // namespace
}  // namespace orvane
