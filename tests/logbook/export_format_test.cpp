// Export templates, tag replacement, note wrapping, format checks and the report.
#include "logbook/export_format.h"
#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Turns each '|' into the 0xFF that starts a note line, so log lines and expectations can be
// written as plain literals.
QString L(const char* text) {
    QString s = QString::fromLatin1(text);
    s.replace(u'|', QChar(0xFF));
    return s;
}

// kFull has every field up to the station filled, kBare has nothing after the mode, and kNoDate
// has only frequency, unit and station.
const char kFull[] = "15000.00\tkHz\t1430m\t05 Mar 97\tAM\t\t45444\tW1AW\tRadio X";
const char kBare[] = "15000.00\tkHz\t1430m\t05 Mar 97\tAM\t\t\t\t";
const char kNoDate[] = " 9580.00\tkHz\t\t\t\t\t\t\tR";

struct ExportCase {
    const char* name;
    QStringList format;
    const char* logLine;
    const char* expected;
};

class ExportCases : public testing::TestWithParam<ExportCase> {};

TEST_P(ExportCases, WritesTheEntryThroughTheTemplate) {
    const ExportCase& c = GetParam();
    QString out;
    // Each template line is written followed by CRLF, and each filled tag by one blank, as in '05
    // Mar 97 ' before the literal blank.
    ExportTemplate(c.format).write(L(c.logLine), out);
    EXPECT_EQ(out, L(c.expected));
}

// A missing date is written as one blank, so '<[date]>' gives two. [freq:10:3] pads 15000.000 to
// width 10, and [freq:1:0] grows past its width to 9580. Only the first of two equal tags is
// replaced. [SINPO] is the key SINP with 'O' as its after-decoration, while lower-case [sinp]
// matches nothing. A line holding only [note] is dropped when there are no notes, while a labelled
// one is kept. A log line starting with two tabs is an older note and gets only the note line.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportCases,
    testing::Values(
        ExportCase{"DateAndStation", {"[date] [stat]"}, kFull, "05 Mar 97  Radio X \r\n"},
        ExportCase{"DateWithoutStation", {"[date] [stat]"}, kBare, "05 Mar 97  \r\n"},
        ExportCase{"NoDateGivesABlank", {"<[date]>"}, kNoDate, "<  >\r\n"},
        ExportCase{"NumberForm", {"[freq:10:3]/"}, kFull, " 15000.000 /\r\n"},
        ExportCase{"NumberRounds", {"[freq:1:0]"}, kNoDate, "9580 \r\n"},
        ExportCase{"DecoratedCall", {"[(call)]end"}, kFull, "(W1AW) end\r\n"},
        ExportCase{"DecoratedCallEmpty", {"[(call)]end"}, kBare, "end\r\n"},
        ExportCase{"SecondTagStaysLiteral", {"[date][date]"}, kFull, "05 Mar 97 [date]\r\n"},
        ExportCase{"KeysAreCaseSensitive", {"[sinp] [SINPO]"}, kFull, "[sinp] 45444O \r\n"},
        ExportCase{"AllFields",
                   {"[freq][mult][time][mode][rate][SINP][call]"},
                   kFull,
                   "15000.00 kHz 1430m AM 45444 W1AW \r\n"},
        ExportCase{"OpenBracketWithoutClose", {"[date] [stat"}, kFull, "05 Mar 97  [stat\r\n"},
        ExportCase{"OnlyAnOpenBracket", {"x [ [date"}, kFull, "x [ [date\r\n"},
        ExportCase{"TwoLines", {"[date]", "[stat]"}, kFull, "05 Mar 97 \r\nRadio X \r\n"},
        ExportCase{"NoteLineDroppedWithoutNotes",
                   {"[date]", "[note]", "[stat]"},
                   kFull,
                   "05 Mar 97 \r\nRadio X \r\n"},
        ExportCase{
            "LastNoteLineDroppedWithoutNotes", {"[date]", "[note]"}, kFull, "05 Mar 97 \r\n"},
        ExportCase{"OnlyNoteLineWithoutNotes", {"[note]"}, kFull, ""},
        ExportCase{"LabelledNoteLineWithoutNotes",
                   {"Notes: [note]", "[stat]"},
                   kFull,
                   "Notes: \r\nRadio X \r\n"},
        ExportCase{"NotesJoinedByBlanks",
                   {"[call] [note]", "--"},
                   "15000.00\tkHz\t\t\t\t\t\tW1AW\tX|\t\tone|\t\ttwo",
                   "W1AW  one two\r\n--\r\n"},
        ExportCase{"OlderNoteLine", {"[date]", "N: [note]"}, "\t\tseparate", "N: separate \r\n"},
        ExportCase{"FreeTextCopied", {"[date]"}, "Heard at home", "Heard at home\r\n"},
        ExportCase{"SingleBlankSkipped", {"[date]"}, " ", ""}),
    [](const testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

TEST(ExportNotes, LongNotesWrapAtTheTagColumn) {
    // 15 words of 9 letters and a blank: 150 characters. "[note]" stands at column 8, so each
    // piece holds at most 72 characters and ends with the blank after its last whole word.
    QString notes;
    for (int i = 0; i < 15; ++i) notes += QStringLiteral("word%1abcd ").arg(i % 10);
    notes.chop(1);
    ASSERT_EQ(notes.size(), 149);
    // Appends one note line after kFull, which has no notes of its own.
    const QString line = L(kFull) + QChar(0xFF) + QStringLiteral("\t\t") + notes;
    QString out;
    ExportTemplate({QStringLiteral("Notes: [note]")}).write(line, out);
    const QStringList pieces = out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(pieces.size(), 4);  // three pieces and the empty text after the last line end
    // The first piece takes seven words: 70 characters, including the blank after the seventh. An
    // eighth word would reach 80, over the 72 allowed. Later pieces are indented by seven blanks
    // so they start under the tag.
    EXPECT_EQ(pieces[0], QStringLiteral("Notes: ") + notes.left(70));
    EXPECT_EQ(pieces[1], QString(7, u' ') + notes.mid(70, 70));
    EXPECT_EQ(pieces[2], QString(7, u' ') + notes.mid(140));
    EXPECT_TRUE(pieces[0].endsWith(u' '));
}

TEST(ExportNotes, AWordLongerThanTheWidthIsCut) {
    const QString word(100, u'x');
    const QString line = L(kFull) + QChar(0xFF) + QStringLiteral("\t\t") + word;
    QString out;
    ExportTemplate({QStringLiteral("[note]")}).write(line, out);
    // With the tag at column 1 a piece holds 79 characters, as it held 72 at column 8. A single
    // 100-character word has no blank to break at, so it is cut into 79 and 21. The second piece
    // gets no indent because nothing stood before the tag.
    EXPECT_EQ(out, word.left(79) + QStringLiteral("\r\n") + word.mid(79) + QStringLiteral("\r\n"));
}

TEST(ExportFormat, SaveChecks) {
    QStringList eleven;
    for (int i = 0; i < 11; ++i) eleven << QStringLiteral("[date]");
    // Export formats are limited to ten lines; report formats are not, and 22 lines pass here.
    // [note] may follow a label but may not share its line with another tag. In a report [logE]
    // must stand alone, and a stray ']' after it counts as other text.
    EXPECT_EQ(FormatSaveError(eleven, FormatKind::Export),
              QStringLiteral("The export format cannot exceed 10 lines."));
    EXPECT_EQ(FormatSaveError(eleven.mid(1), FormatKind::Export), QString());
    EXPECT_EQ(FormatSaveError(eleven + eleven, FormatKind::Report), QString());
    EXPECT_EQ(FormatSaveError({QStringLiteral("[note] [date]")}, FormatKind::Export),
              QStringLiteral("The [note] field must be on it's own line."));
    EXPECT_EQ(FormatSaveError({QStringLiteral("Notes: [note]")}, FormatKind::Export), QString());
    EXPECT_EQ(FormatSaveError({QStringLiteral("[logE]]")}, FormatKind::Report),
              QStringLiteral("The [logE] field must be on it's own line."));
}

TEST(ExportFormat, OnlyTheFirstTenLinesAreUsed) {
    QStringList format;
    for (int i = 0; i < 12; ++i) format << QStringLiteral("%1").arg(i);
    QString out;
    ExportTemplate(format).write(L(kFull), out);
    // Lines past the tenth are ignored, not refused: twelve lines in, ten CRLFs out.
    EXPECT_EQ(out.count(QStringLiteral("\r\n")), 10);
}

TEST(Report, HeaderTagsAndExportedEntries) {
    LogDetails details{QStringLiteral(" Jo Listener "), QStringLiteral("1 Road"),   QString(),
                       QStringLiteral("Drake R8"),      QStringLiteral("Longwire"), QString()};
    const QStringList format = {"From: [dxer] [dxer]", "[add1][add2]", "Rx [rcvr] / [ant] [cndx]",
                                "  [logE]", "end"};
    const QStringList exported = {"line 1", "line 2"};
    // Report tags add no trailing blank, unlike export ones, so [add1][add2] with an empty second
    // gives '1 Road'. [dxer] is trimmed and only its first occurrence is replaced. An empty [cndx]
    // leaves the blank before it. The indented [logE] line is replaced by the exported lines
    // without its indent.
    EXPECT_EQ(ReportLines(format, details, exported),
              (QStringList{"From: Jo Listener [dxer]", "1 Road", "Rx Drake R8 / Longwire ",
                           "line 1", "line 2", "end"}));
    // Without [logE] the entries appear nowhere.
    EXPECT_EQ(ReportLines({"[dxer]", "end"}, details, exported),
              (QStringList{"Jo Listener", "end"}));
}

TEST(Export, ReplaceTagForms) {
    // The value goes between the decorations inside the brackets, followed by one blank, so 'a [x
    // note y] b' becomes 'a x N y  b'. An empty value removes the bracket and its decorations and
    // leaves the two outer blanks. A bracket that is never closed stays as it is.
    EXPECT_EQ(
        ReplaceTag(QStringLiteral("a [x note y] b"), QStringLiteral("note"), QStringLiteral("N")),
        QStringLiteral("a x N y  b"));
    EXPECT_EQ(ReplaceTag(QStringLiteral("a [x note y] b"), QStringLiteral("note"), QString()),
              QStringLiteral("a  b"));
    EXPECT_EQ(ReplaceTag(QStringLiteral("[a] [note"), QStringLiteral("note"), QStringLiteral("N")),
              QStringLiteral("[a] [note"));
}

}  // namespace
}  // namespace orvane
