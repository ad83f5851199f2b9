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

// Capture and fill through the real serial link on the pseudo-terminal of an r8sim R8A, on the
// system clock, in a temporary working folder.
struct PtyTransfer {
    explicit PtyTransfer(const QString& device)
        : ports_ini("[PORTS]\r\nCOM1=" + QFile::encodeName(device) + "\r\n") {
        settings.port = 1;
        settings.radio = ReceiverModel::R8A;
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
    // Sends every command (each ends in CR and is answered CR LF) and stops at the first that
    // is not answered.
    bool send(const QList<QByteArray>& commands) {
        for (const QByteArray& c : commands)
            if (!receiver.Send(c + '\r', 2)) return false;
        return true;
    }
    // Stores the settings in effect as channel ch, and names it when a name is given.
    bool store(int ch, const QByteArray& name) {
        if (!receiver.Send("PR\r", 0)) return false;
        if (!receiver.Send(QByteArray::number(ch).rightJustified(3, '0') + '\r', 2)) return false;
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
QByteArray WithoutVfoBit(QByteArray entry) {
    constexpr int kS5 = 9;  // R8A: "*ccc " and four status characters before it
    if (entry.size() > kS5) entry[kS5] = static_cast<char>(entry[kS5] & ~8);
    return entry;
}

class MemoryOnR8sim : public ::testing::Test {
protected:
    void SetUp() override {
        link_ = dir_.file(QStringLiteral("ttyR8"));
        r8sim_ = std::make_unique<R8simProcess>(
            QStringLiteral(R8SIM_PATH),
            QStringList{QStringLiteral("--model"), QStringLiteral("r8a"), QStringLiteral("--link"),
                        link_, QStringLiteral("--log"), dir_.file(QStringLiteral("r8sim.log"))});
        ASSERT_TRUE(r8sim_->started());
        f_ = std::make_unique<PtyTransfer>(link_);
        ASSERT_TRUE(f_->open());
    }
    void TearDown() override {
        f_.reset();  // the link closes before r8sim quits
        r8sim_.reset();
    }

    // Four channels with every setting moved away from the defaults, names with blanks, both
    // display units, the first and the last channel; then VFO A back on 5975 kHz.
    void ProgramChannels() {
        PtyTransfer& f = *f_;
        ASSERT_TRUE(f.send({"SK", "F0958000", "M6", "W6", "AS", "A2", "G0", "NF", "BF", "SO"}));
        ASSERT_TRUE(f.store(0, "BBC_WS"));
        ASSERT_TRUE(f.send({"F1402000", "M4", "W0", "AO", "A1", "G-", "NO", "BW", "SF"}));
        ASSERT_TRUE(f.store(37, "CW"));
        ASSERT_TRUE(f.send({"SM", "F0730000", "M2", "W2", "AF", "G+", "NF", "BN"}));
        ASSERT_TRUE(f.store(123, {}));
        ASSERT_TRUE(f.send({"SK", "F2185000", "M1", "W4", "AS", "G0", "BF"}));
        ASSERT_TRUE(f.store(439, "LAST_CH"));
        ASSERT_TRUE(f.send({"F0597500", "M6", "W6"}));
        ASSERT_EQ(f.receiver.ReadStatus(), StatusResult::Valid);
    }

    test::ScopedWorkDir dir_;
    QString link_;
    std::unique_ptr<R8simProcess> r8sim_;
    std::unique_ptr<PtyTransfer> f_;
};

TEST_F(MemoryOnR8sim, CaptureClearFillAndCaptureAgainGiveTheFile) {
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
    for (int ch = 0; ch < kMemoryChannels; ++ch) ASSERT_TRUE(file.programmed(ch)) << ch;
    const struct {
        int channel;
        double kHz;
        int unit, ant, rf, agc, bw, mode, blanker, notch;
        bool sync;
        QByteArray notes;
    } programmed[] = {
        {0, 9580.0, 1, 1, 1, 1, 1, 0, 0, 1, true, "BBC WS"},
        {37, 14020.0, 1, 0, 0, 0, 5, 2, 2, 2, false, "CW"},
        {123, 7300.0, 2, 0, 2, 2, 3, 4, 1, 1, false, {}},
        {439, 21850.0, 1, 0, 1, 1, 2, 5, 0, 1, false, "LAST CH"},
    };
    for (const auto& p : programmed) {
        SCOPED_TRACE(p.channel);
        const ChannelSettings s = memory_entry::Decode(file.entry(p.channel));
        EXPECT_DOUBLE_EQ(s.frequency, p.kHz);
        EXPECT_EQ(s.unit, p.unit);
        EXPECT_EQ(s.ant, p.ant);
        EXPECT_EQ(s.rf, p.rf);
        EXPECT_EQ(s.agc, p.agc);
        EXPECT_EQ(s.bw, p.bw);
        EXPECT_EQ(s.mode, p.mode);
        EXPECT_EQ(s.blanker, p.blanker);
        EXPECT_EQ(s.notch, p.notch);
        EXPECT_EQ(s.sync, p.sync);
        EXPECT_EQ(s.notes, p.notes);
    }
    for (int ch = 0; ch < kMemoryChannels; ++ch) EXPECT_EQ(f.table.entry(ch), file.entry(ch));

    // Cleared: channel 0 has lost its name and its frequency.
    ASSERT_TRUE(f.send({"EAY", "C000"}));
    const QByteArray cleared = r8sim_->status();
    EXPECT_FALSE(cleared.contains("9580.00")) << cleared.constData();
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
        EXPECT_EQ(WithoutVfoBit(reread.entry(ch)), WithoutVfoBit(file.entry(ch))) << ch;
}

TEST_F(MemoryOnR8sim, AnUnpluggedReceiverMidCaptureLeavesTheTableAndGetsItsStateBack) {
    PtyTransfer& f = *f_;
    ProgramChannels();
    const QByteArray before = r8sim_->status();
    f.table.setEntry(7, "*007 202<:   7300.00*KHz");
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
    EXPECT_EQ(f.table.entry(7), "*007 202<:   7300.00*KHz");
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

}  // namespace
}  // namespace orvane
