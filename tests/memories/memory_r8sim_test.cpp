#include "memories/memory_file.h"
#include "support/r8sim_process.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace orvane {
namespace {

using test::HookedDialogs;
using test::R8simProcess;
using test::RecordingProgress;
using test::RefreshingBus;

// A link host that runs a test's action after a failed exchange (where the link beeps).
class HookedHost final : public LinkHost {
public:
    void BusyCursor(bool) override {}
    void Beep() override {
        ++beeps;
        if (onBeep) onBeep();
    }
    std::function<void()> onBeep;
    int beeps = 0;
};

// Capture and fill through the real serial link on the pseudo-terminal of an r8sim receiver, on
// the system clock, in a temporary working folder.
struct PtyTransfer {
    PtyTransfer(const QString& device, ReceiverModel model)
        : ports_ini("[PORTS]\r\nCOM1=" + QFile::encodeName(device) + "\r\n") {
        settings.port = 1;
        settings.radio = model;
        settings.winBuffer = 1;
        settings.antenna = 1;
        bus.receiver = &receiver;
        transfer.setPollSuspend([this](bool on) { pollLog << on; });
        link.setHost(host);
    }
    bool open() {
        link.OpenLink();
        return state.isUp() && receiver.ReadStatus() == StatusResult::Valid;
    }
    // Sends every command as the model takes it and stops at the first that is not answered.
    // "F" and "C" (alone or with their digits) answer CR LF; the other commands the model's
    // short reply. An R8 takes the digits without CR.
    bool send(const QList<QByteArray>& commands) {
        const ReceiverTraits& traits = Traits(settings.radio);
        for (QByteArray c : commands) {
            const bool tuning = c.startsWith('F') || c.startsWith('C');
            if (c.size() == 1 || !tuning || traits.crAfterCommands) c += '\r';
            if (!receiver.Send(c, tuning ? 2 : traits.shortReply)) return false;
        }
        return true;
    }
    // Stores the settings in effect as channel ch, and names it (R8A) when a name is given.
    bool store(int ch, const QByteArray& name) {
        const ReceiverTraits& traits = Traits(settings.radio);
        if (!receiver.Send("PR\r", 0)) return false;
        QByteArray digits = QByteArray::number(ch).rightJustified(traits.channelDigits, '0');
        if (traits.crAfterCommands) digits += '\r';
        if (!receiver.Send(digits, 2)) return false;
        return name.isEmpty() || send({"NC" + name});
    }

    MemoryProfile ports_ini;
    SystemClock clock;
    DevicePortFactory ports{ports_ini, clock};
    Settings settings;
    LinkState state;
    PanelState panel;
    HookedHost host;
    SerialLink link{settings, state, panel, ports, clock, host};
    RefreshingBus bus;
    Receiver receiver{link, panel, clock, bus};
    MemoryProfile ini;
    MemoryTable table;
    HookedDialogs dialogs;
    NoMemoryList list;
    MemoryFiles files{table, settings, ini, dialogs, list};
    RecordingProgress progress;
    MemoryTransfer transfer{receiver, table, files, dialogs, bus, progress};
    QList<bool> pollLog;
};

// An entry with the VFO bit of its fifth status character cleared: a channel stored from the
// other VFO differs only there.
QByteArray WithoutVfoBit(QByteArray entry, ReceiverModel model) {
    const int s5 = Traits(model).channelDigits + 6;  // "*", the channel, a blank, S1..S4
    if (entry.size() > s5) entry[s5] = static_cast<char>(entry[s5] & ~8);
    return entry;
}

class MemoryOnR8sim : public ::testing::TestWithParam<ReceiverModel> {
protected:
    void SetUp() override {
        link_ = dir_.file(QStringLiteral("ttyR8"));
        ASSERT_NO_FATAL_FAILURE(StartReceiver());
        f_ = std::make_unique<PtyTransfer>(link_, model());
        ASSERT_TRUE(f_->open());
    }
    void TearDown() override {
        f_.reset();  // the link closes before r8sim quits
        r8sim_.reset();
    }

    ReceiverModel model() const { return GetParam(); }
    bool r8a() const { return model() == ReceiverModel::R8A; }
    int channels() const { return Traits(model()).channelCount; }
    // The channel in the middle of the four programmed ones.
    int middle() const { return r8a() ? 123 : 77; }

    // A receiver as it leaves the factory: every channel empty.
    void StartReceiver() {
        r8sim_ = std::make_unique<R8simProcess>(
            QStringLiteral(R8SIM_PATH),
            QStringList{QStringLiteral("--model"),
                        r8a() ? QStringLiteral("r8a") : QStringLiteral("r8"),
                        QStringLiteral("--link"), link_, QStringLiteral("--log"),
                        dir_.file(QStringLiteral("r8sim.log"))});
        ASSERT_TRUE(r8sim_->started());
    }

    // Four channels with every setting moved away from the defaults (on the R8A also names
    // with blanks and both display units): the first, the last and two between; then VFO A
    // back on 5975 kHz.
    void ProgramChannels() {
        PtyTransfer& f = *f_;
        const auto unit = [this](const char* u) {
            return r8a() ? QList<QByteArray>{u} : QList<QByteArray>{};
        };
        const auto name = [this](const char* n) { return r8a() ? QByteArray(n) : QByteArray(); };
        ASSERT_TRUE(f.send(unit("SK") + QList<QByteArray>{"F0958000", "M6", "W6", "AS", "A2", "G0",
                                                          "NF", "BF", "SO"}));
        ASSERT_TRUE(f.store(0, name("BBC_WS")));
        ASSERT_TRUE(f.send({"F1402000", "M4", "W0", "AO", "A1", "G-", "NO", "BW", "SF"}));
        ASSERT_TRUE(f.store(37, name("CW")));
        ASSERT_TRUE(
            f.send(unit("SM") + QList<QByteArray>{"F0730000", "M2", "W2", "AF", "G+", "NF", "BN"}));
        ASSERT_TRUE(f.store(middle(), {}));
        ASSERT_TRUE(
            f.send(unit("SK") + QList<QByteArray>{"F2185000", "M1", "W4", "AS", "G0", "BF"}));
        ASSERT_TRUE(f.store(channels() - 1, name("LAST_CH")));
        ASSERT_TRUE(f.send({"F0597500", "M6", "W6"}));
        ASSERT_EQ(f.receiver.ReadStatus(), StatusResult::Valid);
    }

    test::ScopedWorkDir dir_;
    QString link_;
    std::unique_ptr<R8simProcess> r8sim_;
    std::unique_ptr<PtyTransfer> f_;
};

TEST_P(MemoryOnR8sim, CaptureClearFillAndCaptureAgainGiveTheFile) {
    PtyTransfer& f = *f_;
    ProgramChannels();
    const QByteArray before = r8sim_->status();
    ASSERT_TRUE(before.startsWith(" ")) << before.constData();  // frequency mode

    const QString first = dir_.file(QStringLiteral("CAPT.MEM"));
    f.dialogs.script.chooseFile(first);
    ASSERT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Done);
    EXPECT_EQ(r8sim_->status(), before) << "the receiver is back where it was";
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));

    MemoryTable file;
    ASSERT_TRUE(ReadMemoryFile(first, file).loaded);
    for (int ch = 0; ch < kMemoryChannels; ++ch) EXPECT_EQ(file.programmed(ch), ch < channels());
    // The R8 stores no display unit (its lines are in MHz) and no names.
    const struct {
        int channel;
        double kHz;
        int unit, ant, rf, agc, bw, mode, blanker, notch;
        bool sync;
        QByteArray notes;
    } programmed[] = {
        {0, 9580.0, 1, 1, 1, 1, 1, 0, 0, 1, true, "BBC WS"},
        {37, 14020.0, 1, 0, 0, 0, 5, 2, 2, 2, false, "CW"},
        {middle(), 7300.0, 2, 0, 2, 2, 3, 4, 1, 1, false, {}},
        {channels() - 1, 21850.0, 1, 0, 1, 1, 2, 5, 0, 1, false, "LAST CH"},
    };
    for (const auto& p : programmed) {
        SCOPED_TRACE(p.channel);
        const ChannelSettings s = memory_entry::Decode(file.entry(p.channel));
        EXPECT_DOUBLE_EQ(s.frequency, p.kHz);
        EXPECT_EQ(s.unit, r8a() ? p.unit : 2);
        EXPECT_EQ(s.ant, p.ant);
        EXPECT_EQ(s.rf, p.rf);
        EXPECT_EQ(s.agc, p.agc);
        EXPECT_EQ(s.bw, p.bw);
        EXPECT_EQ(s.mode, p.mode);
        EXPECT_EQ(s.blanker, p.blanker);
        EXPECT_EQ(s.notch, p.notch);
        EXPECT_EQ(s.sync, p.sync);
        EXPECT_EQ(s.notes, r8a() ? p.notes : QByteArray());
    }
    for (int ch = 0; ch < kMemoryChannels; ++ch) EXPECT_EQ(f.table.entry(ch), file.entry(ch));

    // Cleared: the R8A by its own command, the R8 (which has none) by a fresh receiver on the
    // same device. Channel 0 has lost its frequency and its name.
    if (r8a()) {
        ASSERT_TRUE(f.send({"EAY"}));
    } else {
        f.link.CloseLink();
        ASSERT_NO_FATAL_FAILURE(StartReceiver());
        ASSERT_TRUE(f.open());
    }
    ASSERT_TRUE(f.send({"C000"}));
    const QByteArray cleared = r8sim_->status();
    EXPECT_FALSE(cleared.contains("9580.00") || cleared.contains("9.58000")) << cleared.constData();
    EXPECT_FALSE(cleared.contains("BBC")) << cleared.constData();
    ASSERT_TRUE(f.send({"F"}));
    ASSERT_EQ(f.receiver.ReadStatus(), StatusResult::Valid);
    const QByteArray beforeFill = r8sim_->status();

    ASSERT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);
    EXPECT_EQ(r8sim_->status(), beforeFill);
    EXPECT_TRUE(f.dialogs.script.messages().filter(QStringLiteral("error")).isEmpty());

    // What the receiver holds now, read back by a second capture into another file.
    const QString again = dir_.file(QStringLiteral("AGAIN.MEM"));
    f.dialogs.script.chooseFile(again);
    ASSERT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Done);
    MemoryTable reread;
    ASSERT_TRUE(ReadMemoryFile(again, reread).loaded);
    for (int ch = 0; ch < kMemoryChannels; ++ch)
        EXPECT_EQ(WithoutVfoBit(reread.entry(ch), model()), WithoutVfoBit(file.entry(ch), model()))
            << ch;
}

TEST_P(MemoryOnR8sim, AnUnpluggedReceiverMidCaptureLeavesTheTableAndGetsItsStateBack) {
    PtyTransfer& f = *f_;
    ProgramChannels();
    const QByteArray before = r8sim_->status();
    const QByteArray seven = r8a() ? "*007 202<:   7300.00*KHz" : "*07 202<:   7.30000*MHz";
    f.table.setEntry(7, seven);
    f.table.comment = QStringLiteral("before");
    f.table.fileName = dir_.file(QStringLiteral("OLD.MEM"));
    // The cable comes out after ten channels and is back once the link has given up.
    f.progress.onStep = [this](int done) {
        if (done == 10) r8sim_->control("dsr off");
    };
    f.host.onBeep = [this] { r8sim_->control("dsr on"); };

    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Failed);

    EXPECT_EQ(f.progress.steps.size(), 10);
    EXPECT_EQ(f.progress.closed, 1);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(f.table.entry(7), seven);
    for (int ch = 0; ch < kMemoryChannels; ++ch) {
        if (ch == 7) continue;
        EXPECT_FALSE(f.table.programmed(ch)) << ch;
    }
    EXPECT_EQ(f.table.comment, QStringLiteral("before"));
    EXPECT_EQ(f.table.fileName, dir_.file(QStringLiteral("OLD.MEM")));
    EXPECT_FALSE(QFileInfo::exists(dir_.file(QStringLiteral("OLD.MEM"))));
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
    ASSERT_FALSE(f.dialogs.script.messages().isEmpty());
    EXPECT_TRUE(f.dialogs.script.messages().last().contains(QStringLiteral("did not answer")));
    // Frequency mode on VFO A on its frequency, as before the capture.
    EXPECT_EQ(r8sim_->status(), before);
}

INSTANTIATE_TEST_SUITE_P(Models, MemoryOnR8sim,
                         testing::Values(ReceiverModel::R8, ReceiverModel::R8A),
                         [](const testing::TestParamInfo<ReceiverModel>& info) {
                             return info.param == ReceiverModel::R8 ? "R8" : "R8A";
                         });

}  // namespace
}  // namespace orvane
