/*
 * Tests the memory-channel editing logic at two levels. The pure functions of memory_edit (Ok,
 * SetDisplay, ChooseListValue, FormShow, ReadDroppedRow) are checked directly on EditRecord
 * values. The MemoryEditing commands are driven against the simulated receiver of the transfer
 * fixture. ScriptedEditDialogs stands in for the channel and comment dialogs: it records each
 * record shown, can alter it the way a user would, and answers OK or Cancel. The fixture tests
 * then check the memory table entries, the commands the simulator received, the progress captions
 * and the poll log.
 */
#include "memories/memory_edit.h"
#include "memories/memory_editing.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace memory_edit;

// Answers the Memory Channel dialog as a user would: OK on what it shows, or Cancel.
class ScriptedEditDialogs final : public MemoryEditDialogs {
public:
    // The record is appended to shown before the edit hook runs, so tests see what the dialog was
    // opened with; the answer is ok whether or not the hook changed anything.
    bool ShowChannelDialog(EditRecord& r) override {
        shown << r;
        if (edit) edit(r);
        return ok;
    }
    // The comment the dialog opened with is kept for checking; an empty newComment plays the part
    // of Cancel.
    std::optional<QString> ShowCommentDialog(const QString& comment) override {
        seenComment = comment;
        return newComment;
    }
    QList<EditRecord> shown;
    // When left empty, the dialog accepts the record exactly as shown.
    std::function<void(EditRecord&)> edit;
    // Set to false to make every channel dialog answer Cancel.
    bool ok = true;
    QString seenComment;
    std::optional<QString> newComment;
};

// The record behind a frequency-list row: its frequency and its two target characters.
RowTuning FreqRow(const char* freq, const char* code) {
    return {QString::fromLatin1(freq).toDouble(), QString::fromLatin1(code)};
}

// Units index 1 multiplies by 1000 (see the next test, where "9.58" becomes 9580 kHz). So
// "174.001" in that unit is 174001 kHz and is refused, while "174000" kHz passes. "55" in that
// unit is 55000 kHz and passes. 30000 and 35000 kHz pass but 32000 kHz is refused.
TEST(MemoryEdit, IllegalFrequenciesAreRefusedWithTheMessage) {
    const struct {
        const char* text;
        int units;
        bool legal;
    } cases[] = {
        {"32000", 0, false}, {"35000", 0, true},    {"174000", 0, true}, {"99.99", 0, false},
        {"30000", 0, true},  {"174.001", 1, false}, {"55", 1, true},     {"abc", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EditRecord r;
        OkInput in;
        in.freqText = QString::fromLatin1(c.text);
        in.unitsIndex = c.units;
        in.channelText = QStringLiteral("05");
        // Ok copies the controls into r and returns a Result whose ok() says whether they were
        // accepted.
        const Result ok = Ok(r, in, ReceiverModel::R8);
        EXPECT_EQ(ok.ok(), c.legal);
    }
    EditRecord r;
    OkInput in;
    // The refusal message quotes the frequency without its leading blanks, followed by kHz.
    in.freqText = QStringLiteral("  32000.00");
    in.channelText = QStringLiteral("05");
    EXPECT_EQ(
        Ok(r, in, ReceiverModel::R8).reason(),
        QStringLiteral("ERROR: Illegal frequency.\r\rYour radio does not tune to 32000.00 kHz."));
}

// Worked through: "9.58" with unitsIndex 1 stores 9580.0 kHz and Units 2, so the stored unit is
// the index plus one. "007" becomes channel 7, a checked notch is stored as 2, and the notes lines
// are joined with no separator. The R8 refuses channel 100 and the R8A refuses 440, naming the
// Channel field and the 000 to 439 range.
TEST(MemoryEdit, OkTakesTheControlsAndRefusesAChannelOutsideTheReceiver) {
    EditRecord r;
    OkInput in;
    in.freqText = QStringLiteral("9.58");
    in.unitsIndex = 1;
    in.channelText = QStringLiteral("007");
    in.notch = true;
    in.notesLines = QStringList{QStringLiteral("BBC "), QStringLiteral("WS")};
    in.fill = true;
    ASSERT_TRUE(Ok(r, in, ReceiverModel::R8A).ok());
    EXPECT_DOUBLE_EQ(r.Freq, 9580.0);
    EXPECT_EQ(r.Units, 2);
    EXPECT_EQ(r.Channel, 7);
    EXPECT_EQ(r.Notch, 2);
    EXPECT_EQ(r.Notes, QStringLiteral("BBC WS"));
    EXPECT_TRUE(r.FillChannel);
    in.channelText = QStringLiteral("100");
    EXPECT_FALSE(Ok(r, in, ReceiverModel::R8).ok());
    in.channelText = QStringLiteral("440");
    const Result refused = Ok(r, in, ReceiverModel::R8A);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.subject(), QStringLiteral("Channel"));
    EXPECT_TRUE(refused.reason().contains(QStringLiteral("000 to 439")));
}

// SetDisplay forces values that cannot apply to the record's frequency or mode, and returns which
// controls stay enabled.
TEST(MemoryEdit, SetDisplayRules) {
    EditRecord r;
    r.Freq = 145000.0;
    r.Ant = 0;
    r.RF = 2;
    // At 145000 kHz the antenna is forced to 2, and RF is set to its blank item with the control
    // disabled.
    SettingsEnabling e = SetDisplay(r, 1, ReceiverModel::R8);
    EXPECT_EQ(r.Ant, 2);
    EXPECT_EQ(r.RF, 3);  // blank
    EXPECT_FALSE(e.rf);

    r.Freq = 15000.0;
    e = SetDisplay(r, 2, ReceiverModel::R8);
    EXPECT_EQ(r.Ant, 1);  // the primary antenna (port 2)
    EXPECT_EQ(r.RF, 1);   // Off
    EXPECT_TRUE(e.rf);

    // Below 1800 kHz the R8A keeps RF 2, while the R8 drops it to 1 for the same record.
    r.Freq = 1500.0;
    r.RF = 2;
    SetDisplay(r, 1, ReceiverModel::R8A);
    EXPECT_EQ(r.RF, 2);  // the R8A keeps the preamplifier below 1800 kHz
    SetDisplay(r, 1, ReceiverModel::R8);
    EXPECT_EQ(r.RF, 1);

    // In FM, bandwidth, AGC, blanker and notch are forced to fixed items, sync is cleared, and all
    // of those controls are disabled.
    r.Mode = 1;  // FM
    r.Sync = true;
    e = SetDisplay(r, 1, ReceiverModel::R8);
    EXPECT_EQ(r.BW, 0);  // "12."
    EXPECT_EQ(r.AGC, 3);
    EXPECT_EQ(r.Blanker, 3);
    EXPECT_EQ(r.Notch, 1);
    EXPECT_FALSE(r.Sync);
    EXPECT_FALSE(e.bw || e.agc || e.notch || e.blanker || e.sync);

    // Leaving FM for USB through the list re-chooses bandwidth, AGC and blanker and enables their
    // controls again; sync stays disabled in USB.
    ASSERT_TRUE(ChooseListValue(r, EditList::Mode, 5));  // USB
    e = SetDisplay(r, 1, ReceiverModel::R8);
    EXPECT_EQ(r.BW, 1);   // "6.0"
    EXPECT_EQ(r.AGC, 2);  // Fast
    EXPECT_EQ(r.Blanker, 0);
    EXPECT_TRUE(e.bw && e.agc && e.notch && e.blanker);
    EXPECT_FALSE(e.sync);
}

// Refused choices return false and leave the record unchanged (BW stays 2): bandwidth items 0 and
// 6, and item 3 of the antenna and blanker lists. Item 5 is accepted and ListValue reads it back.
TEST(MemoryEdit, BlankItemsAndTwelveKilohertzCannotBeChosen) {
    EditRecord r;
    r.BW = 2;
    EXPECT_FALSE(ChooseListValue(r, EditList::BW, 0));
    EXPECT_FALSE(ChooseListValue(r, EditList::BW, 6));
    EXPECT_FALSE(ChooseListValue(r, EditList::Ant, 3));
    EXPECT_FALSE(ChooseListValue(r, EditList::Blanker, 3));
    EXPECT_EQ(r.BW, 2);
    EXPECT_TRUE(ChooseListValue(r, EditList::BW, 5));
    EXPECT_EQ(ListValue(r, EditList::BW), 5);
}

// The caption uses only the file's base name. The help context depends on the dialog mode, and the
// frequency text is formatted in the chosen unit.
TEST(MemoryEdit, FormShowCaptionFrequencyTextAndEnabling) {
    EditRecord r;
    r.mode = DialogMode::Modify;
    r.Freq = 9580.0;
    DialogSetup d = FormShow(r, ReceiverModel::R8A, QStringLiteral("/x/BANDS.MEM"),
                             "*005 202<:   9580.00*KHz", true, 2, 1);
    EXPECT_EQ(d.caption, QStringLiteral("Modify Memory Channel - [BANDS.MEM]"));
    EXPECT_EQ(d.helpContext, 221);
    EXPECT_EQ(d.freqText, QStringLiteral(" 9580.00"));
    EXPECT_EQ(d.units, 1);
    EXPECT_FALSE(d.channelEnabled);
    EXPECT_TRUE(d.freqEnabled);
    EXPECT_EQ(d.channelItems, 440);

    // Inserting from the tuning at 145000 kHz shows "145.0000" in the second unit, with the
    // settings disabled and fill unchecked.
    r.mode = DialogMode::InsertTuning;
    r.Freq = 145000.0;
    d = FormShow(r, ReceiverModel::R8, QStringLiteral("<Untitled>"), {}, false, 1, 1);
    EXPECT_EQ(d.caption, QStringLiteral("Insert Memory Channel - [<Untitled>]"));
    EXPECT_EQ(d.helpContext, 432);
    EXPECT_EQ(d.freqText, QStringLiteral("145.0000"));
    EXPECT_EQ(d.units, 2);
    EXPECT_FALSE(d.settingsEnabled);
    EXPECT_FALSE(d.fillChecked);
}

// Each case gives the mode and bandwidth that ReadDroppedRow derives from a row code and the
// current base mode. "FU" yields bandwidth 3 from AM, but keeps bandwidth 1 when the base mode is
// already 5; "AM" yields mode 0 from either base.
TEST(MemoryEdit, DroppedRowModeCodes) {
    const struct {
        const char* code;
        int baseMode;
        int mode;
        int bw;
    } cases[] = {
        {"  ", 0, 0, 1}, {"FC", 0, 2, 5}, {"fF", 0, 1, 0}, {"FL", 0, 4, 3},
        {"FR", 0, 3, 3}, {"FU", 0, 5, 3}, {"FU", 5, 5, 1},  // already USB: base kept
        {"AM", 5, 0, 1}, {"AM", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const DroppedRow d = ReadDroppedRow(FreqRow("9580", c.code), 1, c.baseMode);
        EXPECT_DOUBLE_EQ(d.freq, 9580.0);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.bw, c.bw);
    }
}

// The editing commands on the simulated receiver.
struct EditingFixture : test::TransferFixture {
    explicit EditingFixture(int radio) : TransferFixture(radio) {}
    ScriptedEditDialogs edits;
    // edits is declared before editing, so it is already built when editing takes it as a
    // constructor argument.
    MemoryEditing editing{receiver, table, transfer, dialogs, bus, list, edits, progress};
};

// Radio 1 has channels 00 to 99. The dialog appears once, for the first row, and its trimmed notes
// are copied to the filled channel. Channels 98 and 99 are programmed, the third row is dropped
// rather than wrapping to channel 0, and two PR commands are sent with progress steps 1 and 2.
TEST(MemoryEditing, ThreeRowsDroppedOnChannel98OfAnR8FillChannels98And99AndStop) {
    EditingFixture f(1);
    // Selects channel 98 on the receiver so the drop starts filling there.
    f.send("C098");
    ASSERT_EQ(f.panel.ChannelNo, 98);
    // Clearing the transcript makes commands() count only what the drop sends.
    f.sim().clearTranscript();
    f.editing.CMDropFreqInsert(
        {FreqRow("9580", "  "), FreqRow("15345", "FU"), FreqRow("7300", "  ")},
        QStringLiteral("  BBC World Service "));

    ASSERT_EQ(f.edits.shown.size(), 1);
    EXPECT_EQ(f.edits.shown[0].Channel, 98);
    EXPECT_EQ(f.edits.shown[0].Notes, QStringLiteral("BBC World Service"));
    EXPECT_TRUE(f.table.programmed(98));
    EXPECT_TRUE(f.table.programmed(99));
    EXPECT_FALSE(f.table.programmed(0));
    EXPECT_EQ(f.table.entry(98), "*98 202<:   9.58000*MHz\tBBC World Service");
    EXPECT_EQ(f.table.entry(99), "*99 200::  15.34500*MHz\tBBC World Service");  // USB, 2.3
    EXPECT_EQ(f.commands().count("PR\r"), 2);
    EXPECT_EQ(f.rx().memory(99).settings.mode, sim::Mode::USB);
    EXPECT_EQ(f.progress.captions, QStringList{QStringLiteral("Filling Memories")});
    EXPECT_EQ(f.progress.steps, (QList<int>{1, 2}));
    // Back on VFO A in channel mode on channel 98.
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
    EXPECT_TRUE(f.rx().channelMode());
    EXPECT_EQ(f.rx().channel(), 98);
    EXPECT_EQ(f.pollLog, (QList<bool>{true, false}));
}

// Cancelling the first row's dialog ends the whole drop: no entry, no changed flag, no receiver
// commands and no poll calls.
TEST(MemoryEditing, CancellingTheFirstDroppedRowChangesNothing) {
    EditingFixture f(1);
    f.edits.ok = false;
    f.sim().clearTranscript();
    f.editing.CMDropFreqInsert({FreqRow("9580", "  "), FreqRow("7300", "  ")}, QStringLiteral("x"));
    EXPECT_FALSE(f.table.programmed(0));
    EXPECT_FALSE(f.table.changed);
    EXPECT_TRUE(f.commands().isEmpty());
    EXPECT_TRUE(f.pollLog.isEmpty());
}

// The first call only looks at the dialog: for an empty channel it is seeded from the panel's
// frequency and mode. The second call edits to 7300 kHz with notes. The entry is written in kHz,
// the receiver memory gets the frequency in Hz and the notes padded to seven characters, and VFO A
// is left selected.
TEST(MemoryEditing, ModifyAnEmptyChannelStartsFromTheReceiverAndWritesIt) {
    EditingFixture f(2);
    f.editing.CMEditModify(12);
    ASSERT_EQ(f.edits.shown.size(), 1);
    EXPECT_DOUBLE_EQ(f.edits.shown[0].Freq, f.panel.Frequency);
    EXPECT_EQ(f.edits.shown[0].Mode, ListIndex(f.panel.ModeIndex));

    f.edits.edit = [](EditRecord& r) {
        r.Freq = 7300.0;
        r.Units = 1;
        r.Mode = 4;
        r.Notes = QStringLiteral("R NL");
        r.FillChannel = true;
        r.AddToList = true;
    };
    f.editing.CMEditModify(12);
    EXPECT_EQ(f.table.entry(12), "*012 3004:   7300.00*KHz\tR NL");
    EXPECT_TRUE(f.table.changed);
    EXPECT_EQ(f.rx().memory(12).settings.frequencyHz, 7300000);
    EXPECT_EQ(f.rx().memory(12).name, "R NL   ");
    EXPECT_EQ(f.rx().currentVfo(), sim::Vfo::A);
}

// The first call is answered No and leaves channel 7 programmed. The second call asks the question
// shown, then empties the table entry to a single blank, marks the table changed and clears the
// receiver's stored channel.
TEST(MemoryEditing, ClearAsksAndClearsTheR8AChannelToo) {
    EditingFixture f(2);
    f.rx().storeChannel(7, sim::TuningSettings{}, false, "X");
    f.table.setEntry(7, "*007 202<:   5975.00*KHz");
    f.dialogs.script.answer(Answer::No);
    f.editing.CMEditDelete(7);
    EXPECT_TRUE(f.table.programmed(7));
    f.editing.CMEditDelete(7);
    EXPECT_EQ(f.dialogs.script.messages().last(),
              QStringLiteral("Are you sure you want to clear channel 007?"));
    EXPECT_EQ(f.table.entry(7), " ");
    EXPECT_TRUE(f.table.changed);
    EXPECT_FALSE(f.rx().memory(7).stored);
}

// Recalling empty channel 41 leaves the receiver in VFO mode; programmed channel 42 switches it to
// channel mode and updates the panel.
TEST(MemoryEditing, RecallSelectsTheChannelAndIgnoresEmptyOnes) {
    EditingFixture f(1);
    f.table.setEntry(42, "*42 202<:   9.58000*MHz");
    f.editing.HandleInput(41);
    EXPECT_FALSE(f.rx().channelMode());
    f.editing.HandleInput(42);
    EXPECT_TRUE(f.rx().channelMode());
    EXPECT_EQ(f.rx().channel(), 42);
    EXPECT_EQ(f.panel.ChannelNo, 42);
}

TEST(MemoryEditing, InsertChannelStoresTheCurrentTuning) {
    EditingFixture f(1);
    f.send("F0733500", 2);
    f.send("C\r");
    f.send("F\r");
    f.edits.edit = [](EditRecord& r) {
        r.Channel = 3;
        r.FillChannel = false;
    };
    // The dialog opens in InsertTuning mode. The user picks channel 3 without fill, and the entry
    // is built from the receiver's current tuning of 7.335 MHz.
    f.editing.CMTuningChInsert();
    ASSERT_EQ(f.edits.shown.size(), 1);
    EXPECT_EQ(f.edits.shown[0].mode, DialogMode::InsertTuning);
    EXPECT_EQ(f.table.entry(3), "*03 302<:   7.33500*MHz");
}

// Accepting the comment dialog marks the table changed even when the text is identical; cancelling
// it leaves the flag alone.
TEST(MemoryEditing, EditCommentSetsTheFlagEvenWhenUnchanged) {
    EditingFixture f(1);
    f.table.comment = QStringLiteral("old");
    f.edits.newComment = QStringLiteral("old");
    f.editing.Editcomment();
    EXPECT_EQ(f.edits.seenComment, QStringLiteral("old"));
    EXPECT_TRUE(f.table.changed);
    f.table.changed = false;
    f.edits.newComment.reset();
    f.editing.Editcomment();
    EXPECT_FALSE(f.table.changed);
}

}  // namespace
}  // namespace orvane
