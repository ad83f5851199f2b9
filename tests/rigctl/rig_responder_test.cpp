/*
 * Feeds command lines to RigResponder over a FakeRig and compares the exact reply text and the set
 * calls the rig logged. Expect clears the log and builds a new responder for each line. The rig is
 * shared across a table, so later reads see what earlier changes stored. The tables cover reads in
 * each answer form, changes, bad arguments, refusals while scanning, powered off or with the link
 * down, meter calibration, the R8's missing meter, the dump_state layout, quit, and which parsed
 * lines wait for the receiver.
 */
#include "rigctl/rig_responder.h"
#include "rigctl/fake_rig.h"

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

struct Exchange {
    const char* line;
    const char* answer;
    // Empty when the line must leave the receiver untouched.
    const char* calls;  // the changes made, "|" between them
};

QByteArray Calls(const FakeRig& rig) {
    return rig.calls.join('|');
}

// A new responder for each line, so an exchange depends only on the rig's state, never on an
// earlier answer.
void Expect(FakeRig& rig, const Exchange& e) {
    rig.calls.clear();
    RigResponder responder(rig);
    EXPECT_EQ(responder.answer(QByteArray(e.line)).text, QByteArray(e.answer)) << e.line;
    EXPECT_EQ(Calls(rig), QByteArray(e.calls)) << e.line;
}

// From the default panel: 9580.0 kHz reads back as 9580000 Hz and Khz6_0 as 6000. The prefixes
// "+", ";" and "|" pick the extended form and its separator.
TEST(RigResponder, ReadsAnswerFromThePanelStateInEachForm) {
    const Exchange cases[] = {
        {"f", "9580000\n", ""},
        {"\\get_freq", "9580000\n", ""},
        {"+f", "get_freq:\nFrequency: 9580000\nRPRT 0\n", ""},
        {";f", "get_freq:;Frequency: 9580000;RPRT 0\n", ""},
        {"|\\get_freq", "get_freq:|Frequency: 9580000|RPRT 0\n", ""},
        {"m", "AM\n6000\n", ""},
        {"+m", "get_mode:\nMode: AM\nPassband: 6000\nRPRT 0\n", ""},
        {"v", "VFOA\n", ""},
        {"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n", ""},
        {"s", "0\nVFOA\n", ""},
        {"+s", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n", ""},
        {"t", "0\n", ""},
        {"+t", "get_ptt:\nPTT: 0\nRPRT 0\n", ""},
        {"e", "0\n", ""},
        {"+e", "get_mem:\nMemory#: 0\nRPRT 0\n", ""},
        {"\\chk_vfo", "0\n", ""},
        {"+\\chk_vfo", "ChkVFO: 0\n", ""},
        {"\\get_powerstat", "1\n", ""},
        {"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n", ""},
        {"_", "Drake R8A via Orvane\n", ""},
        {"+\\get_info", "get_info:\nInfo: Drake R8A via Orvane\nRPRT 0\n", ""},
        {"\\get_lock_mode", "0\n", ""},
        {"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n", ""},
        {"\\set_lock_mode 1", "RPRT 0\n", ""},
        {"\\get_vfo_info VFOA", "9580000\nAM\n6000\n0\n0\n", ""},
        {"+\\get_vfo_info VFOA",
         "get_vfo_info: VFOA\nFreq: 9580000\nMode: AM\nWidth: 6000\nSplit: 0\nSatMode: 0\nRPRT 0\n",
         ""},
        // Several commands on a line, each with its own answer form.
        {"fmv", "9580000\nAM\n6000\nVFOA\n", ""},
        {"+f +m +v",
         "get_freq:\nFrequency: 9580000\nRPRT 0\nget_mode:\nMode: AM\nPassband: 6000\nRPRT 0\n"
         "get_vfo:\nVFO: VFOA\nRPRT 0\n",
         ""},
        {"+fm", "get_freq:\nFrequency: 9580000\nRPRT 0\nAM\n6000\n", ""},
        // A prefix before any letter of a word answers that command in its form.
        {"+f+m",
         "get_freq:\nFrequency: 9580000\nRPRT 0\nget_mode:\nMode: AM\nPassband: 6000\nRPRT 0\n",
         ""},
        {"f;v", "9580000\nget_vfo:;VFO: VFOA;RPRT 0\n", ""},
        {"f VFOA", "9580000\n", ""},
        {"v f s m t", "VFOA\n9580000\n0\nVFOA\nAM\n6000\n0\n", ""},
    };
    // No case here sets anything, so the single rig keeps its defaults throughout.
    FakeRig rig;
    for (const Exchange& e : cases) Expect(rig, e);
}

TEST(RigResponder, ChangesGoToTheReceiverAndTheNextReadShowsThem) {
    const Exchange cases[] = {
        {"F 9580000", "RPRT 0\n", "freq 9580.00"},
        {"F VFOA 7100000", "RPRT 0\n", "freq 7100.00"},
        {"+F 9580000", "set_freq: 9580000\nRPRT 0\n", "freq 9580.00"},
        {"\\set_freq 9580004.7", "RPRT 0\n", "freq 9580.00"},
        {"F 15400000 f", "RPRT 0\n15400000\n", "freq 15400.00"},
        {"M USB 2400", "RPRT 0\n", "mode 5 3"},
        {"M LSB 1600", "RPRT 0\n", "mode 4 4"},
        {"M LSB 1000", "RPRT 0\n", "mode 4 5"},
        {"M CW 400", "RPRT 0\n", "mode 2 5"},
        // 0 is the mode's normal passband, -1 keeps the filter.
        {"M AM 0 m", "RPRT 0\nAM\n6000\n", "mode 0 1"},
        {"M USB 0", "RPRT 0\n", "mode 5 3"},
        {"M RTTY 0", "RPRT 0\n", "mode 3 5"},
        {"M AM -1 m", "RPRT 0\nAM\n500\n", "mode 0 -1"},
        {"M FM 0", "RPRT 0\n", "mode 1 -1"},
        {"M FM 12000", "RPRT 0\n", "mode 1 -1"},
        {"M usb 9000 m", "RPRT 0\nUSB\n6000\n", "mode 5 1"},
        {"+M USB 2400", "set_mode: USB 2400\nRPRT 0\n", "mode 5 3"},
        {"V VFOB v", "RPRT 0\nVFOB\n", "vfo 1"},
        {"V MEM v", "RPRT 0\nMEM\n", "vfo 2"},
        {"V VFOA", "RPRT 0\n", "vfo 0"},
        {"V currVFO", "RPRT 0\n", ""},
        {"E 123 e", "RPRT 0\n123\n", "channel 123"},
        {"\\set_powerstat 0 \\get_powerstat", "RPRT 0\n0\n", "power 0"},
        {"\\set_powerstat 1", "RPRT 0\n", "power 1"},
        {"\\set_powerstat 1", "RPRT 0\n", ""},
        {"T 0", "RPRT 0\n", ""},
        {"T 1", "RPRT -11\n", ""},
        {"+T 1", "set_ptt: 1\nRPRT -11\n", ""},
    };
    // One rig for the whole table, so later reads see earlier changes. The second "\\set_powerstat
    // 1" logs nothing because power is already on, and "V currVFO" logs nothing either.
    FakeRig rig;
    for (const Exchange& e : cases) Expect(rig, e);
}

TEST(RigResponder, BadArgumentsAndUnknownCommandsChangeNothing) {
    const Exchange cases[] = {
        {"F abc", "RPRT -1\n", ""},
        {"F", "RPRT -1\n", ""},
        {"F 50000", "RPRT -1\n", ""},
        {"F 31000000", "RPRT -1\n", ""},
        {"F nan", "RPRT -1\n", ""},
        {"F 1e300", "RPRT -1\n", ""},
        {"M PKTUSB 2400", "RPRT -1\n", ""},
        {"M USB wide", "RPRT -1\n", ""},
        {"M USB", "RPRT -1\n", ""},
        {"V VFOC", "RPRT -1\n", ""},
        {"E 440", "RPRT -1\n", ""},
        {"E -1", "RPRT -1\n", ""},
        {"E 1x", "RPRT -1\n", ""},
        {"T on", "RPRT -1\n", ""},
        {"l", "RPRT -1\n", ""},
        {"l SWR", "RPRT -1\n", ""},
        {"\\set_powerstat 7", "RPRT -1\n", ""},
        {"\\get_vfo_info VFOZ", "RPRT -1\n", ""},
        {"X", "RPRT -4\n", ""},
        {"\\set_split_vfo 1 VFOB", "RPRT -4\n", ""},
        {"\\", "RPRT -4\n", ""},
        // An unknown command ends the line: what follows it is not run.
        {"f Z F 7000000", "9580000\nRPRT -4\n", ""},
        {"Ff", "RPRT -1\n", ""},
        {"", "", ""},
        {"   \t\r", "", ""},
    };
    // Every case here leaves calls empty. In "f Z F 7000000" the read before Z still answers, but
    // the F after the unknown Z never reaches the rig.
    FakeRig rig;
    for (const Exchange& e : cases) Expect(rig, e);
}

TEST(RigResponder, ChangesWhileScanningOffOrWithTheLinkDownAreRefusedAndReadsStillAnswer) {
    struct Case {
        bool linkUp;
        bool powerOn;
        bool scanning;  // the receiver scans by itself
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        // The panel takes no keypad entry while the receiver scans: nothing is tuned.
        {true, true, true, "F 9580000", "RPRT -9\n"},
        {true, true, true, "M USB 2400", "RPRT -9\n"},
        {true, true, true, "V VFOB", "RPRT -9\n"},
        {true, true, true, "E 5", "RPRT -9\n"},
        {true, true, true, "+F 9580000 f", "set_freq: 9580000\nRPRT -9\n9580000\n"},
        {true, false, false, "F 9580000", "RPRT -20\n"},
        {true, false, false, "M USB 2400", "RPRT -20\n"},
        {true, false, false, "V VFOB", "RPRT -20\n"},
        {true, false, false, "E 5", "RPRT -20\n"},
        {true, false, false, "f", "9580000\n"},
        {true, false, false, "\\get_powerstat", "0\n"},
        {false, true, false, "F 9580000", "RPRT -6\n"},
        {false, true, false, "\\set_powerstat 0", "RPRT -6\n"},
        {false, true, false, "f m", "9580000\nAM\n6000\n"},
        {false, false, false, "+F 9580000", "set_freq: 9580000\nRPRT -6\n"},
    };
    // A fresh rig for each case. Scanning answers -9, power off -20 and link down -6, yet reads
    // still answer from the panel state.
    for (const Case& c : cases) {
        FakeRig rig;
        rig.up = c.linkUp;
        rig.state.PowerOn = c.powerOn;
        rig.state.RxScan = c.scanning;
        RigResponder responder(rig);
        EXPECT_EQ(responder.answer(QByteArray(c.line)).text, QByteArray(c.answer)) << c.line;
        // A refused change must not even reach the rig's setters.
        EXPECT_TRUE(rig.calls.isEmpty()) << c.line;
    }
}

TEST(RigResponder, StrengthFollowsTheMeterCalibration) {
    // Calibration points: raw 0 is -54 and 135 is 0. From 233 up the reading holds at 60, and
    // negatives hold at -54.
    const std::pair<int, int> cases[] = {{0, -54},  {2, -48},  {135, 0},  {150, 12},
                                         {233, 60}, {255, 60}, {-5, -54}, {400, 60}};
    for (const auto& [raw, db] : cases) EXPECT_EQ(StrengthFromRaw(raw), db) << raw;
    // Between two points the reading is interpolated and never steps back.
    for (int raw = 1; raw <= 255; ++raw) EXPECT_GE(StrengthFromRaw(raw), StrengthFromRaw(raw - 1));

    FakeRig rig;
    rig.state.SMeterRaw = 135;
    // raw 135 sits on the 0 point; RAWSTR gives the raw value itself.
    Expect(rig, {"l STRENGTH", "0\n", ""});
    Expect(rig, {"+l STRENGTH", "get_level: STRENGTH\n0\nRPRT 0\n", ""});
    Expect(rig, {"l RAWSTR", "135\n", ""});
}

// The R8's status record carries no meter reading: no level is offered, and asking for one
// is answered "not available" whatever the panel's meter field holds.
TEST(RigResponder, TheR8OffersNoMeterReading) {
    // Two meter values show that the answer does not depend on the field.
    for (const int raw : {0, 135}) {
        FakeRig rig;
        rig.receiverModel = ReceiverModel::R8;
        rig.state.SMeterRaw = raw;
        Expect(rig, {"l STRENGTH", "RPRT -11\n", ""});
        Expect(rig, {"l RAWSTR", "RPRT -11\n", ""});
        Expect(rig, {"+l STRENGTH", "get_level: STRENGTH\nRPRT -11\n", ""});
        // An unknown level name stays -1 (bad argument), unlike the -11 for a known but
        // unavailable one.
        Expect(rig, {"l SWR", "RPRT -1\n", ""});
        RigResponder responder(rig);
        const QByteArray caps = responder.answer(QByteArray("\\dump_caps")).text;
        EXPECT_TRUE(caps.contains("Get level: \n")) << caps.constData();
        EXPECT_TRUE(caps.contains("Can get Level:\tN\n")) << caps.constData();
        const QList<QByteArray> state = responder.dumpState().split('\n');
        // The get-levels mask stands four lines above the VFO operations.
        const qsizetype vfoOps = state.indexOf("vfo_ops=0x0");
        // The levels mask four lines above vfo_ops must be 0x0, the same place that reads
        // 0x44000000 for a model with a meter.
        ASSERT_GE(vfoOps, 4);
        EXPECT_EQ(state[vfoOps - 4], "0x0");
    }
}

// The lines a Hamlib network client (model 2) reads when it opens, in its order and format.
TEST(RigResponder, DumpStateHasTheLayoutHamlibClientsRead) {
    FakeRig rig;
    RigResponder responder(rig);
    const QByteArray state = responder.answer(QByteArray("\\dump_state")).text;
    QList<QByteArray> lines = state.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());  // the block ends with a line end
    int i = 0;
    EXPECT_EQ(lines[i++], "1");     // protocol version
    EXPECT_EQ(lines[i++], "9002");  // model
    EXPECT_EQ(lines[i++], "0");     // region
    int ranges = 0;
    // Receive ranges run until the all-zero line of seven fields; there are three of them.
    for (; lines[i] != "0 0 0 0 0 0 0"; ++i, ++ranges)
        EXPECT_EQ(lines[i].split(' ').size(), 7) << lines[i].constData();
    EXPECT_EQ(ranges, 3);
    // The line after that terminator is the transmit list's own terminator, so no transmit range
    // is given.
    EXPECT_EQ(lines[++i], "0 0 0 0 0 0 0");  // no transmit ranges
    for (++i; lines[i] != "0 0"; ++i) EXPECT_EQ(lines[i].split(' ').size(), 2);  // steps
    for (++i; lines[i] != "0 0"; ++i) EXPECT_EQ(lines[i].split(' ').size(), 2);  // filters
    // Skips 13 lines: the four settings, the preamp and attenuator lines, then the six masks,
    // which leaves i just past them.
    i += 1 + 4 + 2 + 6;  // RIT, XIT, IF shift, announces; preamps, attenuators; the masks
    EXPECT_EQ(lines[i - 4], "0x44000000");  // get levels: STRENGTH and RAWSTR
    // Every line from here to just before "done" is a key=value pair.
    for (; i < lines.size() - 1; ++i) EXPECT_TRUE(lines[i].contains('=')) << lines[i].constData();
    EXPECT_EQ(lines.last(), "done");

    const QByteArray extended = responder.answer(QByteArray("+\\dump_state")).text;
    // The extended form wraps the same block in a header line and a trailing RPRT 0.
    EXPECT_EQ(extended, "dump_state:\n" + state + "RPRT 0\n");
    EXPECT_TRUE(responder.answer(QByteArray("\\dump_caps")).text.endsWith("RPRT 0\n"));
    EXPECT_TRUE(responder.answer(QByteArray("+\\dump_caps")).text.startsWith("dump_caps:\n"));
}

TEST(RigResponder, QuitAnswersAndClosesWithoutRunningTheRest) {
    FakeRig rig;
    RigResponder responder(rig);
    // The read runs, q answers RPRT 0 and asks to close, and the F after it never reaches the rig.
    const RigAnswer a = responder.answer(QByteArray("f q F 7000000"));
    EXPECT_EQ(a.text, "9580000\nRPRT 0\n");
    EXPECT_TRUE(a.close);
    EXPECT_TRUE(rig.calls.isEmpty());
}

TEST(RigResponder, OnlyCompleteChangesWaitForTheReceiver) {
    const std::pair<const char*, bool> cases[] = {
        {"f m v t", false},          {"F 7000000", true}, {"f M USB 2400", true}, {"F", false},
        {"\\set_powerstat 1", true}, {"T 1", false},      {"X F 7000000", false}};
    // Only a line holding a set command with its arguments counts: a bare "F", a refused PTT, or
    // any line that starts with an unknown command does not.
    for (const auto& [line, changes] : cases)
        EXPECT_EQ(RigResponder::ChangesReceiver(ParseRigLine(line)), changes) << line;
}

}  // namespace
}  // namespace orvane::test
