/*
 * Checks the COM port settings code against small in-memory profiles. It covers parsing a
 * comma-separated line-settings entry into rate, parity, data bits, stop bits and flow, reading
 * one port's values from a Ports profile and a 386Enh profile, composing the entries written back,
 * and finding a settings file by name. Each table-driven test makes one call per case and compares
 * every resulting field, with SCOPED_TRACE naming the input that failed.
 */
#include "comdeck/port_settings.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane::comdeck {
namespace {

// The form a choice takes when the profile has no entry at all: no list item, and a single space
// as text, the same blank the text fields then show.
const Choice kBlankText{NoItem, " "};

// A recognised choice: the list item with empty text.
Choice Item(int item) {
    return {item, {}};
}

TEST(ShowLineSettings, ReadsTheFiveFieldsAndCopesWithMissingOrExtraFields) {
    // Parity and flow letters match in either case ("E" is even, "P" hardware). An empty or "-"
    // flow gives FlowNone, while an unknown letter gives the Blank item. A fourth field is kept as
    // stop bits even when fractional, and fields past the fifth are ignored. An absent entry shows
    // single blanks rather than empty texts.
    const struct {
        const char* entry;
        const char* rate;
        Choice parity;
        const char* bits;
        const char* stop;
        Choice flow;
    } cases[] = {
        {"9600,n,8,1,x", "9600", Item(ParityNone), "8", "1", Item(FlowXonXoff)},
        {"19200,E,7,2,P", "19200", Item(ParityEven), "7", "2", Item(FlowHardware)},
        {"9600,n,8,1,", "9600", Item(ParityNone), "8", "1", Item(FlowNone)},  // empty flow
        {"9600,n,8,1,-", "9600", Item(ParityNone), "8", "1", Item(FlowNone)},
        {"9600,n,8,1,q", "9600", Item(ParityNone), "8", "1", Item(FlowBlank)},
        {"9600,z,8,1,x", "9600", Item(ParityBlank), "8", "1", Item(FlowXonXoff)},
        {"9600,o,8,1.5", "9600", Item(ParityOdd), "8", "1.5", Item(FlowNone)},  // four fields
        {"9600,n,8,1,x,p,e", "9600", Item(ParityNone), "8", "1", Item(FlowXonXoff)},
        {"9600", "9600", Item(ParityBlank), "", "", Item(FlowNone)},
        {",,,,", "", Item(ParityBlank), "", "", Item(FlowNone)},
        {"", " ", kBlankText, " ", " ", kBlankText},  // no entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        PortValues v;
        ShowLineSettings(c.entry, v);
        EXPECT_EQ(v.rate, QString(c.rate));
        EXPECT_EQ(v.parity, c.parity);
        EXPECT_EQ(v.bits, QString(c.bits));
        EXPECT_EQ(v.stop, QString(c.stop));
        EXPECT_EQ(v.flow, c.flow);
    }
}

TEST(ReadPort, ShowsAbsentKeysAsASingleBlankAndReadsFifoAndClash) {
    // A missing AutoAssign key shows kBlankText, and 0 and 2 select an item. Any other whole
    // number, or an empty value, gives no item with empty text. Only a value that is not a number,
    // like "2x", is also handed out in unreadableClash.
    const struct {
        const char* line;  // the [386Enh] line of COM1, or nothing
        Choice clash;
        bool fifo;
        std::optional<QString> unreadable;
    } cases[] = {
        {nullptr, kBlankText, false, std::nullopt},
        {"COM1AutoAssign=2", Item(ClashWarn), false, std::nullopt},
        {"COM1AutoAssign=0", Item(ClashOff), false, std::nullopt},
        {"COM1AutoAssign=7", {NoItem, ""}, false, std::nullopt},
        {"COM1AutoAssign=-1", {NoItem, ""}, false, std::nullopt},
        {"COM1AutoAssign=", {NoItem, ""}, false, std::nullopt},
        {"COM1AutoAssign=2x", {NoItem, ""}, false, QString("2x")},
        {"COM1FIFO=1", kBlankText, true, std::nullopt},
        {"COM1FIFO=10", kBlankText, true, std::nullopt},
        {"COM1FIFO=0", kBlankText, false, std::nullopt},
        {"COM1FIFO=", kBlankText, false, std::nullopt},
        {"COM1FIFO=01", kBlankText, false, std::nullopt},
    };
    // Only COM2 has line settings here, and sys also holds a COM2 key. So every COM1 text reads as
    // the single blank, and no COM2 value may show up for port 1.
    const MemoryProfile win("[Ports]\r\nCOM2:=9600,n,8,1,x\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "absent");
        QByteArray text = "[386Enh]\r\nCOM2Irq=4\r\n";
        if (c.line) text += QByteArray(c.line) + "\r\n";
        const MemoryProfile sys(text);
        const PortReading r = ReadPort(win, sys, 1);
        EXPECT_EQ(r.values.rate, QString(" "));
        EXPECT_EQ(r.values.irq, QString(" "));
        EXPECT_EQ(r.values.address, QString(" "));
        EXPECT_EQ(r.values.clash, c.clash);
        EXPECT_EQ(r.values.fifo, c.fifo);
        EXPECT_EQ(r.unreadableClash, c.unreadable);
    }
}

TEST(ReadPort, CutsValuesToTheirBuffer) {
    // 300 characters, longer than the 255 each read value is cut to.
    const QByteArray longValue(300, 'A');
    const MemoryProfile win("[Ports]\r\nCOM3:=" + longValue + ",n,8,1,x\r\n");
    const MemoryProfile sys("[boot]\r\ncomm.drv=" + longValue +
                            "\r\n[386Enh]\r\nCOM3Base=" + longValue + "\r\n");
    EXPECT_EQ(ReadDriver(sys), QString(longValue.left(255)));
    const PortReading r = ReadPort(win, sys, 3);
    EXPECT_EQ(r.values.rate, QString(longValue.left(255)));  // the rest of the entry is cut off
    // Cutting at 255 drops everything after the rate, so flow falls back to FlowNone, as for an
    // entry holding only a rate.
    EXPECT_EQ(r.values.flow, Item(FlowNone));
    EXPECT_EQ(r.values.address, QString(longValue.left(255)));
}

TEST(ComposeEntries, BuildsTheLineSettingsAndCutsOverlongTexts) {
    PortValues v;
    v.rate = "19200";
    v.parity = Item(ParityEven);
    v.bits = "7";
    v.stop = "1.5";
    v.flow = Item(FlowBlank);
    v.irq = "11";
    v.address = "2F8";
    v.clash = Item(ClashBlank);
    v.fifo = true;
    // Parity is written as a lower-case letter, FlowBlank as "-", ClashBlank as "0" and fifo as
    // "1", and the 300-character driver name is cut to 255.
    const PortEntries e = ComposeEntries(QString(300, 'd'), v);
    EXPECT_EQ(e.lineSettings, QString("19200,e,7,1.5,-"));
    EXPECT_EQ(e.driver, QString(255, 'd'));
    EXPECT_EQ(e.irq, QString("11"));
    EXPECT_EQ(e.address, QString("2F8"));
    EXPECT_EQ(e.clash, QString("0"));
    EXPECT_EQ(e.fifo, QString("1"));
}

// A lower-case file on disk answers an upper-case request, and a missing file yields the requested
// name unchanged. Once a file with the exact name exists, that one is returned.
TEST(SettingsFilePath, FindsTheFileWhateverTheCaseOfItsName) {
    test::ScopedWorkDir dir;
    dir.write("system.ini", "[boot]\r\n");
    EXPECT_EQ(SettingsFilePath(dir.path(), "SYSTEM.INI"), dir.file("system.ini"));
    EXPECT_EQ(SettingsFilePath(dir.path(), "WIN.INI"), dir.file("WIN.INI"));  // created later
    dir.write("SYSTEM.INI", "[boot]\r\n");
    EXPECT_EQ(SettingsFilePath(dir.path(), "SYSTEM.INI"), dir.file("SYSTEM.INI"));
}

}  // namespace
}  // namespace orvane::comdeck
