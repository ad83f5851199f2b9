/*
 * Checks the tables that turn parity, flow and clash values read from the INI files into list
 * items and turn items back into the values written. Reading accepts either case and maps an
 * unknown or empty letter to the blank item. Writing gives the lower-case letter, and the blank
 * item and NoItem write the same default as None.
 */
#include "comdeck/port_codings.h"

#include <gtest/gtest.h>

namespace orvane::comdeck {
namespace {

TEST(ParityCoding, ReadsLettersOfEitherCaseAndWritesTheItemsLetter) {
    const struct {
        QChar read;
        int item;
        const char* written;
    } cases[] = {
        {'e', ParityEven, "e"},  {'E', ParityEven, "e"},  {'o', ParityOdd, "o"},
        {'N', ParityNone, "n"},  {'m', ParityMark, "m"},  {'S', ParitySpace, "s"},
        {'x', ParityBlank, "n"}, {' ', ParityBlank, "n"}, {QChar(), ParityBlank, "n"},
    };
    // The round trip is not exact: a blank item read from 'x', a space or no character is written
    // back as n.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.read).toStdString());
        EXPECT_EQ(ParityItemForLetter(c.read), c.item);
        EXPECT_EQ(ParityLetter(c.item), QString(c.written));
    }
    EXPECT_EQ(ParityLetter(NoItem), QString("n"));
}

TEST(FlowCoding, ReadsLettersOfEitherCaseAndWritesTheItemsLetter) {
    const struct {
        QChar read;
        int item;
        const char* written;
    } cases[] = {
        {'x', FlowXonXoff, "x"},  {'X', FlowXonXoff, "x"}, {'p', FlowHardware, "p"},
        {'P', FlowHardware, "p"}, {'-', FlowNone, "-"},    {' ', FlowNone, "-"},
        {'h', FlowBlank, "-"},    {'n', FlowBlank, "-"},
    };
    // A space reads as None here, while 'h' and 'n' read as the blank item.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.read).toStdString());
        EXPECT_EQ(FlowItemForLetter(c.read), c.item);
        EXPECT_EQ(FlowLetter(c.item), QString(c.written));
    }
    EXPECT_EQ(FlowLetter(NoItem), QString("-"));
}

// Clash values are the item indexes, except that the blank item writes 0 like Off and NoItem
// writes -1.
TEST(ClashCoding, WritesTheItemIndexZeroForTheBlankItemAndMinusOneForNone) {
    EXPECT_EQ(ClashValue(ClashOff), QString("0"));
    EXPECT_EQ(ClashValue(ClashDelay), QString("1"));
    EXPECT_EQ(ClashValue(ClashWarn), QString("2"));
    EXPECT_EQ(ClashValue(ClashBlank), QString("0"));
    EXPECT_EQ(ClashValue(NoItem), QString("-1"));
}

// The selected index counts only while the text still matches its item. Otherwise the text is
// looked up among the items ignoring case, and an empty or single-space text names no item.
TEST(ShownItem, IsTheSelectedItemWhileShownElseTheItemTheTextNames) {
    const struct {
        int selected;
        const char* text;
        int expected;
    } cases[] = {
        {ClashWarn, "Warn", ClashWarn},  // selected and shown
        {ClashBlank, "", ClashBlank},    // the blank item chosen from the list
        {NoItem, "", NoItem},            // an emptied box names no item
        {NoItem, " ", NoItem},           // the blank of an absent key
        {NoItem, "delay", ClashDelay},   // typed, either case
        {ClashWarn, "Warm", NoItem},     // selected, then typed over
        {ClashWarn, "", NoItem},         // selected, then cleared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShownItem(kClashItems, c.selected, c.text), c.expected);
    }
}

}  // namespace
}  // namespace orvane::comdeck
