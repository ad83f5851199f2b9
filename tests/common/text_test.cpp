/*
 * Tests the fixed-width text helpers. TextBuffer is a field of fixed size padded with blanks, and
 * the free functions cut, upper-case, trim, pad and format text for fixed-column records and
 * reports. Each test checks one helper at its edges: negative or oversized counts, empty input, a
 * null pointer, and values too long for their field.
 */
#include "common/text.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane {
namespace {

TEST(TextBuffer, ClearTextBlanksEveryByteAndEmptiesTheField) {
    TextBuffer<6> field;
    // The text fills all six bytes. ClearText then sets the length to 0 and sets every byte to a
    // blank.
    field.assign("xyzuvw");
    ClearText(field);
    EXPECT_EQ(field.length, 0);
    EXPECT_EQ(field.raw(), QByteArray("      "));

    // A shorter text sets the length, so text() returns just those bytes while raw() returns the
    // whole field, padded with blanks.
    field.assign("ab");
    EXPECT_EQ(field.text(), QByteArray("ab"));
    EXPECT_EQ(field.raw(), QByteArray("ab    "));

    // Text longer than the field is cut to its six bytes.
    field.assign("longer than six");
    EXPECT_EQ(field.text(), QByteArray("longer"));
}

TEST(Text, CutTextKeepsTheFirstCharacters) {
    const QString longText = QString(200, 'a') + QString(100, 'b');
    // The default limit is 255, so 300 characters become 255. A negative limit gives an empty
    // string.
    EXPECT_EQ(CutText(longText), longText.left(255));
    EXPECT_EQ(CutText("abcdef", 4), "abcd");
    EXPECT_EQ(CutText("abc", 10), "abc");
    EXPECT_EQ(CutText("abc", -1), "");
}

TEST(Text, UpperTextChangesOnlyAsciiLetters) {
    // Latin-1 letters above 127 are left unchanged; only a to z are raised.
    EXPECT_EQ(UpperText(QString::fromLatin1("az AZ {`} 09 \xE9\xFF")),
              QString::fromLatin1("AZ AZ {`} 09 \xE9\xFF"));
}

TEST(Text, TrimmingRemovesBlanksOnly) {
    struct Case {
        QString in, leading, trailing, both;
    };
    // Only the space character counts as a blank, so trimming stops at a tab.
    const std::vector<Case> cases = {
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\t a \t", "\t a \t", "\t a \t", "\t a \t"},
        {" \tx", "\tx", " \tx", "\tx"},
    };
    for (const Case& c : cases) {
        QString leading = c.in;
        TrimLeading(leading);
        QString trailing = c.in;
        TrimTrailing(trailing);
        EXPECT_EQ(leading, c.leading) << '"' << c.in.toStdString() << '"';
        EXPECT_EQ(trailing, c.trailing) << '"' << c.in.toStdString() << '"';
        EXPECT_EQ(TrimText(c.in), c.both) << '"' << c.in.toStdString() << '"';
    }
}

TEST(Text, TrimCTextCutsAt255ThenTrims) {
    EXPECT_EQ(TrimCText(nullptr), "");
    EXPECT_EQ(TrimCText("  Radio Nederland  "), "Radio Nederland");
    // The blanks that end the first 255 characters go with the trim; the rest is dropped.
    const QByteArray longText = QByteArray(250, 'x') + QByteArray(10, ' ') + "tail";
    // The first 255 characters are 250 x's followed by 5 blanks, so the trim leaves the 250 x's
    // and "tail" is never reached.
    EXPECT_EQ(TrimCText(longText.constData()), QString(250, 'x'));
}

TEST(Text, TrimCopyCutsFixedColumns) {
    struct Case {
        int start, count;
        QString expected;
    };
    const QString record = "  9580.00 R Australia  ";
    // start is 1-based, and a start below 1 is taken as 1 with the count kept. So {0, 4} reads "
    // 95", which trims to "95". The record is 23 characters long, so a start of 24 or more gives
    // an empty string, and so does a count of zero or less.
    const std::vector<Case> cases = {
        {1, 9, "9580.00"}, {11, 1, "R"},       {13, 20, "Australia"},
        {0, 4, "95"},      {-5, 9, "9580.00"}, {24, 3, ""},
        {100, 3, ""},      {3, 0, ""},         {3, -2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimCopy(record, c.start, c.count), c.expected) << c.start << ',' << c.count;
}

TEST(Text, BlanksAndEqualsRuleAreCapped) {
    // Blanks stops at 89 characters and EqualsRule at 10. A negative count gives an empty string
    // from both.
    EXPECT_EQ(Blanks(100), QString(89, ' '));
    EXPECT_EQ(Blanks(3), "   ");
    EXPECT_EQ(Blanks(-1), "");
    EXPECT_EQ(EqualsRule(12), "==========");
    EXPECT_EQ(EqualsRule(4), "====");
    EXPECT_EQ(EqualsRule(-3), "");
}

TEST(Text, DigitValues) {
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('a'), 10);
    EXPECT_EQ(HexDigitValue('F'), 15);

    EXPECT_EQ(HHMMValue("0000"), 0);
    EXPECT_EQ(HHMMValue("2359"), 2359);
    // Only the first four characters are read, so trailing text is ignored.
    EXPECT_EQ(HHMMValue("0030xyz"), 30);
    // Missing characters count as the blanks of a cleared field: (1, 2, -16, -16).
    EXPECT_EQ(HHMMValue("12"), 1000 + 200 - 160 - 16);
    // No validation, 16-bit arithmetic: 'z' is 122, so 74 * 1111 = 82214 wraps to 16678.
    EXPECT_EQ(HHMMValue("zzzz"), 82214 - 65536);
}

TEST(Text, ZeroFilledNumbers) {
    struct Case {
        std::function<QString(int)> format;
        int value;
        QString expected;
    };
    const auto pad4 = [](int n) { return ZeroPad4(n); };
    const auto pad2 = [](int n) { return ZeroPad2(static_cast<unsigned>(n)); };
    // A number too long for its width keeps its leading digits: 12345 becomes "1234" and 123
    // becomes "12".
    const std::vector<Case> cases = {
        {pad4, 5, "0005"},         {pad4, 30, "0030"},      {pad4, 2359, "2359"},
        {pad4, 0, "0000"},         {pad4, 12345, "1234"},   {pad2, 5, "05"},
        {pad2, 0, "00"},           {pad2, 59, "59"},        {pad2, 123, "12"},
        {TwoDigits, 0, "00"},      {TwoDigits, 7, "07"},    {TwoDigits, 42, "42"},
        {TwoDigits, 123, "12"},    {ThreeDigits, 5, "005"}, {ThreeDigits, 42, "042"},
        {ThreeDigits, 123, "123"}, {ThreeDigits, 0, "000"}, {ThreeDigits, 1234, "123"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format(c.value), c.expected) << c.value;
}

TEST(Text, FixedTextRoundsToNearestAndRightAligns) {
    struct Case {
        double value;
        int width, decimals;
        QString expected;
    };
    // Text is padded on the left to the width. Halves round away from zero, as 0.125 → 0.13 and
    // -0.125 → -0.13 show. 2.675 gives 2.67 because the double lies just below 2.675. Negative
    // zero prints without a sign.
    const std::vector<Case> cases = {
        {15000.0, 8, 2, "15000.00"},     {9.5, 8, 4, "  9.5000"}, {20.0, 6, 2, " 20.00"},
        {-5.5, 6, 2, " -5.50"},          {0.125, 6, 2, "  0.13"}, {-0.125, 6, 2, " -0.13"},
        {2.675, 6, 2, "  2.67"},         {0.05, 4, 1, " 0.1"},    {-0.0, 6, 2, "  0.00"},
        {123456.789, 8, 2, "123456.79"},  // a longer text is never cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.value, c.width, c.decimals), c.expected) << c.value;
}

}  // namespace
}  // namespace orvane
