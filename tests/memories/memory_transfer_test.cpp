#include "memories/memory_file.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <cctype>

namespace orvane {
namespace {

using sim::Agc;
using sim::Antenna;
using sim::Bandwidth;
using sim::Blanker;
using sim::Mode;
using sim::RfGain;
using sim::TuningSettings;
using test::TransferFixture;

TuningSettings Tuning(qint64 hz, Mode mode = Mode::AM) {
    TuningSettings t;
    t.frequencyHz = hz;
    t.mode = mode;
    return t;
}

QString MemFileKey(const MemoryProfile& ini) {
    return ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("MEMFILE"),
                          QStringLiteral("-"));
}

// The commands sent for one channel: from the command after the previous "PR" up to its own.
QList<QByteArray> CommandsBeforeStore(const QList<QByteArray>& commands, int storeIndex) {
    int begin = 0;
    int seen = 0;
    for (int i = 0; i < commands.size(); ++i) {
        if (commands[i] != "PR\r") continue;
        if (seen == storeIndex) return commands.mid(begin, i - begin);
        ++seen;
        begin = i + 2;  // after "PR" and the channel number
    }
    return {};
}

TEST(Capture, FromChannel37OfAnR8ReadsEveryChannelAndRestoresTheReceiver) {
    TransferFixture f(1);
    f.rx().storeChannel(38, Tuning(7300000, Mode::LSB));
    f.rx().storeChannel(37, Tuning(15345000));
    f.rx().storeChannel(0, Tuning(9580000));
    f.send("C037");  // channel 37, then back to frequency mode on VFO A
    f.send("F\r");
    f.send("VB\r", 1);
    f.send("F0600000", 2);
    f.send("VA\r", 1);
    f.send("F0597500", 2);
    ASSERT_EQ(f.panel.ChannelNo, 37);
    ASSERT_EQ(f.panel.MemMode, MemoryMode::Frequency);
    f.sim().clearTranscript();
    f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("CAPT.MEM")));

    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Done);

    // Channels 38..99, then 00..37: the progress reaches 100 of 100.
    ASSERT_EQ(f.progress.steps.size(), 100);
    EXPECT_EQ(f.progress.steps.first(), 1);
    EXPECT_EQ(f.progress.steps.last(), 100);
    EXPECT_EQ(f.progress.totals, QList<int>{100});
    EXPECT_EQ(f.progress.captions, QStringList{QStringLiteral("Memory Capture")});
    EXPECT_EQ(f.progress.texts, QStringList{QStringLiteral("Wait...  Capturing Memories.")});
    EXPECT_EQ(f.commands().count("RA\r"), 100 + 1);  // and the refresh at the end
    EXPECT_EQ(f.commands().count("U"), 100);

    // Columns 1-23 of each record, as the receiver sent them.
    EXPECT_EQ(f.table.entry(38), "*38 30041   7.30000 MHz");
    EXPECT_EQ(f.table.entry(37), "*37 302<1  15.34500 MHz");
    EXPECT_TRUE(f.table.entry(0).startsWith("*00 "));
    EXPECT_FALSE(f.table.changed);  // saved
    EXPECT_EQ(f.table.fileName, f.dir.file(QStringLiteral("CAPT.MEM")));
    EXPECT_EQ(MemFileKey(f.ini), f.dir.file(QStringLiteral("CAPT.MEM")));
    MemoryTable reread;
    ASSERT_TRUE(ReadMemoryFile(f.dir.file(QStringLiteral("CAPT.MEM")), reread).loaded);
    EXPECT_EQ(reread.entry(38), f.table.entry(38));

    // Frequency mode on VFO A as before; VFO B kept its own frequency.
    EXPECT_FALSE(f.rx().channelMode());
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
    EXPECT_EQ(f.rx().vfo(sim::Vfo::A).frequencyHz, 5975000);
    EXPECT_EQ(f.rx().vfo(sim::Vfo::B).frequencyHz, 6000000);
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
}

TEST(Capture, AnR8AWithNamesKeepsThemAfterATabAndRestoresMemoryTune) {
    TransferFixture f(2);
    f.rx().storeChannel(5, Tuning(9580000), false, "BBC");
    f.rx().storeChannel(6, Tuning(6000000), true, "       ");
    f.send("C004\r");
    f.send("CTO\r");
    f.panel.MemTune = true;
    f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("NAMES.MEM")));

    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Done);

    EXPECT_EQ(f.table.entry(5), "*005 302<8   9580.00 kHz\tBBC");
    EXPECT_EQ(f.table.entry(6), "*006 302<9   6.00000 MHz");
    EXPECT_EQ(f.progress.steps.last(), 440);
    // Channel mode on channel 004 with memory tune on, as before.
    EXPECT_TRUE(f.rx().channelMode());
    EXPECT_EQ(f.rx().channel(), 4);
    EXPECT_TRUE(f.rx().memoryTune());
    EXPECT_TRUE(f.panel.MemTune);
}

TEST(Capture, ALinkThatFailsHalfWayLeavesTheTableAndRestoresTheState) {
    TransferFixture f(2);
    f.table.setEntry(7, "*007 202<:   7300.00*KHz");
    f.table.comment = QStringLiteral("before");
    f.table.fileName = f.dir.file(QStringLiteral("OLD.MEM"));
    f.progress.onStep = [&f](int done) {
        if (done == 10) f.sim().setDsr(false);
    };
    f.sim().clearTranscript();

    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Failed);

    EXPECT_EQ(f.table.entry(7), "*007 202<:   7300.00*KHz");
    EXPECT_FALSE(f.table.programmed(11));
    EXPECT_EQ(f.table.comment, QStringLiteral("before"));
    EXPECT_EQ(f.table.fileName, f.dir.file(QStringLiteral("OLD.MEM")));
    EXPECT_EQ(MemFileKey(f.ini), QStringLiteral("-"));
    EXPECT_EQ(f.progress.steps.size(), 10);
    EXPECT_EQ(f.progress.closed, 1);
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
    ASSERT_FALSE(f.dialogs.script.messages().isEmpty());
    EXPECT_TRUE(f.dialogs.script.messages().last().contains(QStringLiteral("did not answer")));
    // The way back was sent (into the unplugged line): VFO A, then the panel frequency.
    EXPECT_EQ(f.panel.Vfo, VfoChoice::A);
    EXPECT_FALSE(f.panel.MemTune);
    EXPECT_TRUE(f.ignored().contains("VA\r"));
    EXPECT_TRUE(f.ignored().contains("F0597500\r"));
}

TEST(Capture, AStopRequestEndsAfterTheCurrentChannelAndKeepsTheTable) {
    TransferFixture f(1);
    f.table.setEntry(3, "*03 202<:   7.30000*MHz");
    f.progress.stopAfter = 5;
    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Stopped);
    EXPECT_EQ(f.progress.steps.size(), 5);
    EXPECT_EQ(f.table.entry(3), "*03 202<:   7.30000*MHz");
    EXPECT_FALSE(f.rx().channelMode());
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
}

TEST(Capture, NoAnswerOrCancelSendsNothing) {
    TransferFixture f(1);
    f.sim().clearTranscript();
    f.dialogs.script.answer(Answer::No);
    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::NotStarted);
    f.table.changed = true;
    f.dialogs.script.answer(Answer::Yes);
    f.dialogs.script.answer(Answer::Cancel);  // the save prompt
    EXPECT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::NotStarted);
    EXPECT_TRUE(f.commands().isEmpty());
    EXPECT_TRUE(f.pollLog.isEmpty());
}

TEST(Fill, SendsOnlyProgrammedChannelsWithNamesAndOnlyTheSettingsThatDiffer) {
    TransferFixture f(2);
    // The fill works on VFO B (9580 kHz, AM): channel 10 is on the same frequency, channel 20 is
    // FM with notes, channel 30 is on antenna C.
    f.table.setEntry(10, "*010 302<:   9580.00*KHz");
    f.table.setEntry(20, "*020 ?::1:   9590.00*KHz\tBBC WS");
    f.table.setEntry(30, "*030 286<: 145.00000*MHz");
    f.table.fileName = f.dir.file(QStringLiteral("FILL.MEM"));
    f.sim().clearTranscript();

    EXPECT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);

    const QList<QByteArray> sent = f.commands();
    EXPECT_EQ(sent.count("PR\r"), 3);
    EXPECT_EQ(sent.count("EAY\r"), 1);
    EXPECT_TRUE(sent.contains("NCBBC_WS\r"));
    const QList<QByteArray> ch10 = CommandsBeforeStore(sent, 0);
    const QList<QByteArray> ch20 = CommandsBeforeStore(sent, 1);
    const QList<QByteArray> ch30 = CommandsBeforeStore(sent, 2);
    for (const QByteArray& c : ch10) EXPECT_FALSE(c.startsWith('F')) << c.constData();
    EXPECT_TRUE(ch20.contains("M5\r"));
    for (const QByteArray& c : ch20) {
        for (const char* other : {"A", "W", "B", "N"})
            EXPECT_FALSE(c.startsWith(other) && c != "AC\r" && c != "A1\r" && c != "A2\r")
                << c.constData();
    }
    EXPECT_TRUE(ch30.contains("AC\r"));
    for (const QByteArray& c : ch30) EXPECT_FALSE(c.startsWith('G')) << c.constData();

    EXPECT_EQ(f.rx().memory(10).settings.frequencyHz, 9580000);
    EXPECT_EQ(f.rx().memory(20).settings.mode, Mode::FM);
    EXPECT_EQ(f.rx().memory(20).name, "BBC WS ");
    EXPECT_EQ(f.rx().memory(30).settings.frequencyHz, 145000000);
    EXPECT_TRUE(f.rx().memory(30).unitMhz);
    EXPECT_FALSE(f.rx().memory(11).stored);
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
    EXPECT_EQ(MemFileKey(f.ini), f.dir.file(QStringLiteral("FILL.MEM")));
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
    EXPECT_EQ(f.progress.steps.last(), 440);
    EXPECT_EQ(f.progress.captions, QStringList{QStringLiteral("Memory Fill")});
}

// The R8A gets a name only for an entry in its own layout (TAB in column 25); an entry from an
// R8 file keeps its notes after a TAB in column 24 and names nothing.
TEST(Fill, OnlyAnEntryWithATabInColumn25NamesItsChannel) {
    TransferFixture f(2);
    f.table.setEntry(5, "*05 202<:   9.58000*MHz\tVOA");
    f.table.setEntry(6, "*006 202<:   9590.00*KHz\tBBC");
    f.sim().clearTranscript();
    EXPECT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);
    QList<QByteArray> names;
    for (const QByteArray& c : f.commands())
        if (c.startsWith("NC")) names << c;
    EXPECT_EQ(names, QList<QByteArray>{"NCBBC\r"});
    EXPECT_TRUE(f.rx().memory(5).stored);
    EXPECT_EQ(f.rx().memory(5).name.trimmed(), QByteArray());
    EXPECT_EQ(f.rx().memory(6).name.trimmed(), QByteArray("BBC"));
}

TEST(Fill, AStoredChannelNeverInheritsSyncOrTheOffset) {
    TransferFixture f(1);
    f.panel.Offset = 1.5;
    f.table.setEntry(1, "*01 202<>   9.58000*MHz");  // AM, sync on
    f.table.setEntry(2, "*02 202<:   9.59000*MHz");  // AM, sync off
    EXPECT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);
    EXPECT_TRUE(f.rx().memory(1).settings.sync);
    EXPECT_FALSE(f.rx().memory(2).settings.sync);
    EXPECT_EQ(f.rx().memory(1).settings.frequencyHz, 9580000);
    EXPECT_EQ(f.rx().memory(2).settings.frequencyHz, 9590000);
}

TEST(Fill, AFailedChannelOffersAbortRetryIgnore) {
    const struct {
        ErrorChoice choice;
        TransferOutcome outcome;
        bool channel12Stored;
        bool channel13Stored;
        bool backInChannelMode;  // an aborted fill stays in frequency mode
    } cases[] = {
        {ErrorChoice::Abort, TransferOutcome::Stopped, false, false, false},
        {ErrorChoice::Retry, TransferOutcome::Done, true, true, true},
        {ErrorChoice::Ignore, TransferOutcome::Done, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        TransferFixture f(1);
        f.send("C\r");  // channel mode on channel 00
        f.table.setEntry(12, "*12 202<:   9.58000*MHz");
        f.table.setEntry(13, "*13 202<:   9.59000*MHz");
        f.table.fileName = f.dir.file(QStringLiteral("F.MEM"));
        f.progress.onStep = [&f](int done) {
            if (done == 11) f.sim().setDsr(false);  // channel 12 finds the line unplugged
        };
        f.dialogs.onError = [&f] {
            if (!f.rx().lines().dsr)
                f.sim().setDsr(true);
            else
                f.dialogs.script.choose(ErrorChoice::Ignore);  // should not come again
        };
        f.dialogs.script.choose(c.choice);

        EXPECT_EQ(f.transfer.CMMemoryFill(), c.outcome);
        const QStringList asked = f.dialogs.script.messages();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.last(),
                  QStringLiteral("An error occurred when trying to fill channel 12."));
        EXPECT_EQ(f.rx().memory(12).stored, c.channel12Stored);
        EXPECT_EQ(f.rx().memory(13).stored, c.channel13Stored);
        // First VFO; channel mode again and MEMFILE only after a whole fill.
        EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
        EXPECT_EQ(f.rx().channelMode(), c.backInChannelMode);
        EXPECT_EQ(MemFileKey(f.ini) != QStringLiteral("-"), c.outcome == TransferOutcome::Done);
        EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
    }
}

// A whole fill from channel mode ends with the return to channel mode and nothing after it:
// no channel is selected to take the receiver back to the channel it was on before.
TEST(Fill, AWholeFillEndsWithTheReturnToChannelMode) {
    TransferFixture f(1);
    f.send("C037");  // channel mode on channel 37
    ASSERT_EQ(f.panel.MemMode, MemoryMode::Channel);
    ASSERT_EQ(f.panel.ChannelNo, 37);
    f.table.setEntry(12, "*12 202<:   9.58000*MHz");
    f.table.setEntry(13, "*13 202<:   9.59000*MHz");
    f.sim().clearTranscript();

    EXPECT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);

    const QList<QByteArray> sent = f.commands();
    const qsizetype lastStore = sent.lastIndexOf("PR\r");
    ASSERT_GE(lastStore, 0);
    for (const QByteArray& c : sent.mid(lastStore + 2))
        EXPECT_FALSE(c.size() > 1 && c[0] == 'C' && std::isdigit(static_cast<uchar>(c[1])))
            << "a channel selected after the fill: " << c.constData();
    EXPECT_TRUE(f.rx().channelMode());
    EXPECT_EQ(f.panel.MemMode, MemoryMode::Channel);
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
}

// A port that is gone fails every channel: the first Abort or Ignore ends the fill with one
// message instead of a box per channel.
TEST(Fill, ALostLinkStopsAfterTheFirstBoxWithOneMessage) {
    const struct {
        const char* name;
        ErrorChoice choice;
        bool unplug;  // the device vanished; otherwise the link was closed after DSR went away
    } cases[] = {
        {"unplugged, Ignore", ErrorChoice::Ignore, true},
        {"unplugged, Abort", ErrorChoice::Abort, true},
        {"link closed, Ignore", ErrorChoice::Ignore, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferFixture f(1);
        f.send("C\r");
        for (int ch = 12; ch <= 40; ++ch) f.table.setEntry(ch, "*12 202<:   9.58000*MHz");
        f.table.fileName = f.dir.file(QStringLiteral("F.MEM"));
        f.progress.onStep = [&f, &c](int done) {
            if (done != 11) return;
            if (c.unplug)
                f.sim().setVanished(true);
            else
                f.link.CloseLinkWatchingLines();
        };
        f.dialogs.script.choose(c.choice);
        f.dialogs.script.choose(c.choice);

        EXPECT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Failed);
        const QList<ScriptedDialogs::Asked>& asked = f.dialogs.script.asked();
        ASSERT_EQ(asked.size(), 3);  // the confirmation, one box, one message
        EXPECT_EQ(asked[1].text,
                  QStringLiteral("An error occurred when trying to fill channel 12."));
        EXPECT_EQ(asked[2].kind, BoxKind::Error);
        EXPECT_TRUE(asked[2].text.startsWith(
            QStringLiteral("The link to the receiver was lost at channel 12")))
            << asked[2].text.toStdString();
        EXPECT_LE(f.progress.steps.size(), 12);
        EXPECT_EQ(f.progress.closed, 1);
        EXPECT_EQ(MemFileKey(f.ini), QStringLiteral("-"));
        EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
    }
}

TEST(Fill, ChannelNumbersInMessagesAreWhole) {
    TransferFixture f(2);
    f.table.setEntry(123, "*123 202<:   9580.00*KHz");
    f.progress.onStep = [&f](int done) {
        if (done == 122) f.sim().setDsr(false);
    };
    f.dialogs.onError = [&f] { f.sim().setDsr(true); };
    EXPECT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Stopped);
    EXPECT_EQ(f.dialogs.script.messages().last(),
              QStringLiteral("An error occurred when trying to fill channel 123."));
}

// A capture, then a fill into a cleared receiver, gives back the same channels.
// A capture or a fill lets events in between its channels (its progress window does): the link
// stays busy all the while, so that nothing else (a network client) gets between its exchanges.
TEST(CaptureAndFill, EachRunHoldsTheLinkFromItsFirstExchangeToItsLast) {
    for (const LinkUse run : {LinkUse::Capture, LinkUse::Fill}) {
        TransferFixture f(2);
        f.table.setEntry(10, "*010 302<:   9580.00*KHz");
        LinkGuard& guard = f.link.guard();
        int frees = 0;
        QObject::connect(&guard, &LinkGuard::free, [&frees] { ++frees; });
        QList<bool> heldByRun;
        QList<int> freesAtSteps;
        f.progress.onStep = [&](int) {
            heldByRun << (guard.busy() && guard.holder() == run);
            freesAtSteps << frees;
        };
        const TransferOutcome outcome =
            run == LinkUse::Capture ? f.transfer.CMMemoryCapture() : f.transfer.CMMemoryFill();
        EXPECT_EQ(outcome, TransferOutcome::Done);
        ASSERT_FALSE(heldByRun.isEmpty());
        EXPECT_FALSE(heldByRun.contains(false));
        // Never free between two channels; free once it has ended.
        EXPECT_EQ(freesAtSteps.count(freesAtSteps.first()), freesAtSteps.size());
        EXPECT_FALSE(guard.busy());
        EXPECT_GT(frees, freesAtSteps.last());
    }
}

TEST(CaptureAndFill, RoundTripThroughAClearedReceiver) {
    for (int radio : {1, 2}) {
        SCOPED_TRACE(radio);
        TransferFixture f(radio);
        TuningSettings fm = Tuning(145500000, Mode::FM);
        fm.antenna = Antenna::AntC;
        TuningSettings cw = Tuning(14020000, Mode::CW);
        cw.bandwidth = Bandwidth::Bw0_5;
        cw.agc = Agc::Off;
        cw.rf = RfGain::Attenuator;
        cw.notch = true;
        cw.blanker = Blanker::Wide;
        TuningSettings am = Tuning(9580000);
        am.sync = true;
        am.antenna = Antenna::Ant2;
        f.rx().storeChannel(3, am, true, "BBC WS");
        f.rx().storeChannel(4, cw, false, "CW");
        f.rx().storeChannel(5, fm, true);
        f.rx().storeChannel(6, Tuning(7300000, Mode::USB), false);
        QList<sim::ChannelMemory> before;
        for (int ch = 0; ch < f.rx().channelCount(); ++ch) before << f.rx().memory(ch);

        f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("RT.MEM")));
        ASSERT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Done);
        const auto captured = f.table.entries;

        for (int ch = 0; ch < f.rx().channelCount(); ++ch)
            f.rx().storeChannel(ch, sim::ClearedChannelSettings(), false, {});
        f.send("VB\r", radio == 1 ? 1 : 2);
        f.send(radio == 1 ? "F1000000" : "F1000000\r");  // VFO B somewhere else
        f.send("VA\r", radio == 1 ? 1 : 2);
        ASSERT_EQ(f.transfer.CMMemoryFill(), TransferOutcome::Done);

        for (int ch = 0; ch < f.rx().channelCount(); ++ch) {
            SCOPED_TRACE(ch);
            const sim::ChannelMemory& m = f.rx().memory(ch);
            TuningSettings want = before[ch].settings;
            TuningSettings got = m.settings;
            // Settings the fill does not send: RF with antenna C, AGC/blanker/notch in FM.
            if (want.antenna == Antenna::AntC) got.rf = want.rf;
            if (want.mode == Mode::FM) {
                got.agc = want.agc;
                got.blanker = want.blanker;
                got.notch = want.notch;
                got.bandwidth = want.bandwidth;
            }
            EXPECT_EQ(got, want);
            if (radio == 2) {
                EXPECT_EQ(m.name, before[ch].name);
                EXPECT_EQ(m.unitMhz, before[ch].unitMhz);
            }
        }
        // And a second capture reads the same table.
        f.dialogs.script.answer(Answer::Yes);  // confirm
        f.dialogs.script.answer(Answer::No);   // do not save the first capture again
        f.dialogs.script.chooseFile(f.dir.file(QStringLiteral("RT2.MEM")));
        ASSERT_EQ(f.transfer.CMMemoryCapture(), TransferOutcome::Done);
        for (int ch = 0; ch < f.rx().channelCount(); ++ch) {
            const ChannelSettings s = memory_entry::Decode(captured[ch].text());
            if (s.mode == 1 || s.ant == 2) continue;  // see above: settings the fill leaves
            // The VFO bit of S5 tells which VFO was in use; the rest must match.
            QByteArray a = captured[ch].text(), b = f.table.entries[ch].text();
            const int s5 = radio == 1 ? 8 : 9;
            a[s5] = static_cast<char>(a[s5] & ~8);
            b[s5] = static_cast<char>(b[s5] & ~8);
            EXPECT_EQ(a, b) << ch;
        }
    }
}

}  // namespace
}  // namespace orvane
