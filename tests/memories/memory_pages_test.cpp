// The printed memory list: its pages for the two models through the print run, with scripted
// dialogs, a recorded print status and recorded pages; the memory table as the printout reads
// it; the footer on real paper sizes.
#include "memories/memory_pages.h"
#include "common/page_run.h"
#include "memories/memory_print_table.h"
#include "memories/memory_table.h"
#include "support/page_bottom.h"
#include "support/recording_target.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::DrawnPage;

class MemoryPrintTest : public testing::Test {
protected:
    static PrintRequest Printer(int from = 0, int to = 0) {
        PrintRequest r;
        r.fromPage = from;
        r.toPage = to;
        return r;
    }
    void Print(const MemoryPrintSource& memories) {
        PrintMemoryList(memories, model, QStringLiteral("Thursday, March 5, 2026"), run);
    }

    ReceiverModel model = ReceiverModel::R8A;
    ScriptedDialogs dialogs;
    test::FakeStatus status;
    test::RecordingFactory targets;
    PageRun run{dialogs, status, targets};
};

// A memory table where channels divisible by 3 are empty.
class Memories final : public MemoryPrintSource {
public:
    MemoryPrintRow channel(int n) const override {
        MemoryPrintRow row;
        row.inUse = n % 3 != 0;
        row.frequency = n % 2 ? 9.58 : 15000.0 + n;
        row.storedInKHz = n % 2 == 0;
        row.notes = QStringLiteral("ch%1").arg(n);
        return row;
    }
    QString fileName() const override { return QStringLiteral("/home/u/Lists.mem"); }
};

TEST_F(MemoryPrintTest, PagesOfTheTwoModels) {
    Memories memories;
    PrintRequest lastPage = Printer(5, 5);
    dialogs.print(lastPage);
    Print(memories);
    ASSERT_EQ(targets.last()->device.pages.size(), 1u);
    EXPECT_EQ(status.pages, QStringList{"Page 5 of 5 from"});
    const DrawnPage& page5 = targets.last()->device.pages[0];
    EXPECT_TRUE(page5.hasText(QStringLiteral("Page 5")));
    EXPECT_TRUE(page5.hasText(QStringLiteral("400")));
    EXPECT_TRUE(page5.hasText(QStringLiteral("439")));
    EXPECT_FALSE(page5.hasText(QStringLiteral("440")));
    EXPECT_TRUE(page5.hasText(QStringLiteral("Bank 43")));
    EXPECT_FALSE(page5.hasText(QStringLiteral("Bank 45")));
    // The path as it is on this system, not in capitals (a file that would not exist).
    EXPECT_TRUE(page5.hasText(QStringLiteral("Memory File: /home/u/Lists.mem")));
    EXPECT_EQ(targets.last()->documentTitle, QStringLiteral("/home/u/Lists.mem"));
    ASSERT_FALSE(status.opened.isEmpty());
    EXPECT_TRUE(status.opened.last().contains(QStringLiteral("|/home/u/Lists.mem|")))
        << status.opened.last().toStdString();
    EXPECT_TRUE(page5.hasText(QStringLiteral("ch401")));
    EXPECT_FALSE(page5.hasText(QStringLiteral("ch402")));  // 402 = 3 x 134: not in use
    EXPECT_TRUE(page5.hasText(QStringLiteral(" 9.58000")));
    EXPECT_TRUE(page5.hasText(QStringLiteral("15400.00")));
    EXPECT_TRUE(page5.hasText(QStringLiteral("<none>")));
    // Channels 400-439 fill four groups of the first column; the rest has no headings.
    int mem = 0;
    for (const auto& t : page5.texts) mem += t.text == QLatin1String("Mem");
    EXPECT_EQ(mem, 4);

    model = ReceiverModel::R8;
    status.pages.clear();
    dialogs.print(Printer());
    Print(memories);
    ASSERT_EQ(targets.last()->device.pages.size(), 1u);
    const DrawnPage& r8 = targets.last()->device.pages[0];
    EXPECT_FALSE(r8.hasText(QStringLiteral("Page 1")));
    EXPECT_TRUE(r8.hasText(QStringLiteral("00")));
    EXPECT_TRUE(r8.hasText(QStringLiteral("99")));
    EXPECT_TRUE(r8.hasText(QStringLiteral("Bank 9")));
    EXPECT_TRUE(r8.hasText(QStringLiteral(" 9580.00")));  // an R8 shows 9.58 MHz in kHz
    EXPECT_EQ(status.pages, QStringList{"Page 1 of 1 from"});
}

TEST(MemoryTableSource, EntriesGiveTheirStoredValues) {
    MemoryTable table;
    table.fileName = QStringLiteral("/home/u/Lists.mem");
    table.setEntry(7, "*07 00000  15.20000*MHz\tBBC");
    table.setEntry(401, "*401 00000   9580.00*KHz");
    const MemoryTablePrintSource source(table);
    const MemoryPrintRow r8 = source.channel(7);
    EXPECT_TRUE(r8.inUse);
    EXPECT_DOUBLE_EQ(r8.frequency, 15.2);
    EXPECT_FALSE(r8.storedInKHz);
    EXPECT_EQ(r8.notes, QStringLiteral("BBC"));
    EXPECT_EQ(MemoryRowTextsOf(7, r8, ReceiverModel::R8).frequency, QStringLiteral("15200.00"));
    const MemoryPrintRow r8a = source.channel(401);
    EXPECT_TRUE(r8a.storedInKHz);
    EXPECT_EQ(MemoryRowTextsOf(401, r8a, ReceiverModel::R8A).frequency, QStringLiteral(" 9580.00"));
    EXPECT_EQ(MemoryRowTextsOf(401, r8a, ReceiverModel::R8A).unit, QStringLiteral("kHz"));
    EXPECT_FALSE(source.channel(8).inUse);
    EXPECT_EQ(MemoryRowTextsOf(8, source.channel(8), ReceiverModel::R8).frequency,
              QStringLiteral("<none>"));
    EXPECT_EQ(source.fileName(), table.fileName);
}

// Every channel empty, in a file whose name has descenders.
class EmptyChannels final : public MemoryPrintSource {
public:
    MemoryPrintRow channel(int) const override { return {}; }
    QString fileName() const override { return QStringLiteral("/home/gary/lists.mem"); }
};

TEST(PrintedMemoryPages, TheFooterEndsInsideThePrintableAreaWithItsDescenders) {
    const EmptyChannels channels;
    const MemoryPageRenderer memories(channels, ReceiverModel::R8A,
                                      QStringLiteral("Sunday, January 17, 2027"));
    test::ExpectTheFooterInsideThePrintableArea(
        [&](QPainter& p, const QRect& area) { memories.drawPage(p, area, 5); });
}

}  // namespace
}  // namespace orvane
