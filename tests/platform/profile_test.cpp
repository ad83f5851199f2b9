#include "platform/profile.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>
#include <QFile>

namespace orvane {
namespace {

const QByteArray kSample =
    "; comment line\r\n"
    "[Options]\r\n"
    "  Time =  -5.50 \r\n"
    "RADIO=2\n"
    "empty=\r"
    "quoted = \"  spaced  \"\r\n"
    "single='x'\r\n"
    "mismatched=\"x'\r\n"
    "no equals sign here\r\n"
    "radio=1\r\n"
    "num=75abc\r\n"
    "hex=0x1F\r\n"
    "neg= -12\r\n"
    "nodigits=abc\r\n"
    "[OPTIONS]\r\n"
    "LATE=ignored\r\n"
    "[Other]\r\n"
    "TIME=other\r\n";

TEST(Profile, ReadsValuesAsTheClassicRulesSay) {
    MemoryProfile p(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        int size;
        const char* expected;
    } cases[] = {
        {"OPTIONS", "TIME", "d", 256, "-5.50"},         // names case-insensitive, value trimmed
        {" options ", " time ", "d", 256, "-5.50"},     // names trimmed
        {"OPTIONS", "RADIO", "d", 256, "2"},            // LF line end; first key wins
        {"OPTIONS", "EMPTY", "d", 256, ""},             // key= is empty, not the default
        {"OPTIONS", "QUOTED", "d", 256, "  spaced  "},  // one pair of quotes removed
        {"OPTIONS", "SINGLE", "d", 256, "x"},
        {"OPTIONS", "MISMATCHED", "d", 256, "\"x'"},  // quotes must match
        {"OPTIONS", "LATE", "dflt  ", 256, "dflt"},   // only the first section counts
        {"OPTIONS", "no equals sign here", "d", 256, "d"},
        {"MISSING", "TIME", "def  ", 256, "def"},  // default without trailing blanks
        {"OPTIONS", "TIME", "d", 4, "-5."},        // cut to size - 1
        // A quoted value loses its closing quote only when the whole of it fits.
        {"OPTIONS", "QUOTED", "d", 13, "  spaced  "},
        {"OPTIONS", "QUOTED", "d", 12, "  spaced  "},
        {"OPTIONS", "QUOTED", "d", 11, "  spaced "},
        {"OPTIONS", "SINGLE", "d", 2, ""},
        {"MISSING", "K", "\"abcdefgh\"", 9, "abcdefg"},  // the default too
        {"OPTIONS", "MISMATCHED", "d", 3, "\"x"},        // no pair, nothing removed
        {"Other", "TIME", "d", 256, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(p.readString(c.section, c.key, c.def, c.size), QString(c.expected));
    }
    const MemoryProfile cut("[A]\r\nk=\"abcdefgh\"\r\n");
    EXPECT_EQ(cut.readString("A", "k", "d", 9), QStringLiteral("abcdefg"));
    EXPECT_EQ(cut.readString("A", "k", "d", 10), QStringLiteral("abcdefgh"));
}

TEST(Profile, ReadsIntegersAsTheClassicRulesSay) {
    MemoryProfile p(kSample);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {
        {"NUM", 75},   {"HEX", 31},     {"NEG", -12}, {"NODIGITS", 0},
        {"EMPTY", 99}, {"MISSING", 99}, {"RADIO", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p.readInt("OPTIONS", c.key, 99), c.expected);
    }
    EXPECT_EQ(p.readInt("NOSECTION", "NUM", 99), 99);
    EXPECT_EQ(FileProfile("no-such-file.ini").readInt("OPTIONS", "NUM", 99), 99);
}

TEST(Profile, IntegerPrefixesAreLowerCaseAndFollowTheSign) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"-0x10", -16},    {"0o17", 15},  {"0b101", 5},  {"0X1f", 0},    {"0O17", 0},
        {"0B101", 0},      {"+0x1F", 31}, {"0x", 0},     {"0b102", 2},   {"0o78", 7},
        {"-", 0},          {"- 5", 0},    {"  -7x", -7}, {"\"12\"", 12}, {"0xFFFFFFFF", -1},
        {"4294967297", 1}, {"0xfg", 15},  {"abc", 0},    {"", 99},       {"017", 17},
        {"   ", 99},       {"\"\"", 99},  {"\"x\"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const MemoryProfile p("[A]\r\nk=" + QByteArray(c.value) + "\r\n");
        EXPECT_EQ(p.readInt("A", "k", 99), c.expected);
    }
}

TEST(Profile, SectionHeadersAndTheLeadingNamelessSection) {
    const MemoryProfile p(
        "lead=1\r\n"
        "[Br]ack]\r\n"
        "a=2\r\n"
        "[NoClose\r\n"
        "b=3\r\n"
        "[ Spaced ] ; note\r\n"
        "c=4\r\n"
        "[]\r\n"
        "lead=5\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"", "lead", "1"},     // keys before the first header: the section with no name
        {"Br]ack", "a", "2"},  // the name runs to the last ']'
        {"Br", "a", "d"},
        {"Br]ack", "b", "3"},  // "[NoClose" is no header, so b stays in Br]ack
        {"NoClose", "b", "d"},
        {"Spaced", "c", "4"},  // text after the last ']' is ignored
        {"", "c", "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(p.readString(c.section, c.key, "d", 256), QString(c.expected));
    }
}

TEST(Profile, QuotedValuesAreCutAsTheClassicReaderCutsThem) {
    // The opening quote goes when the value ends with the same quote; at most size - 1
    // characters of the rest are copied, and the last one copied goes only when the buffer
    // holds the whole rest (closing quote included).
    const MemoryProfile p("[A]\r\nlong=\"abcdefgh\"\r\n");
    struct Case {
        const char* key;
        const char* def;
        int size;
        const char* expected;
    } cases[] = {
        {"long", "d", 8, "abcdefg"},
        {"long", "d", 4, "abc"},
        {"long", "d", 2, "a"},
        {"long", "d", 9, "abcdefg"},
        {"long", "d", 64, "abcdefgh"},
        {"none", "\"def\"", 256, "def"},  // a default loses its quotes too
        {"none", "'x y'  ", 256, "x y"},  // after its trailing blanks
        {"none", "\"long\"", 4, "lon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + std::to_string(c.size));
        EXPECT_EQ(p.readString("A", c.key, c.def, c.size), QString(c.expected));
    }
}

TEST(Profile, WritesKeepEveryOtherLineByteForByte) {
    MemoryProfile p(kSample);
    ASSERT_TRUE(p.writeString("OPTIONS", "RADIO", "1"));
    ASSERT_TRUE(p.writeString("options", "NEWKEY", "  75"));
    ASSERT_TRUE(p.writeString("Other", "TIME", "x"));
    ASSERT_TRUE(p.writeString("NEWSEC", "A", "b"));
    QByteArray expected = kSample;
    expected.replace("RADIO=2\n", "RADIO=1\n");
    expected.replace("neg= -12\r\nnodigits=abc\r\n", "neg= -12\r\nnodigits=abc\r\nNEWKEY=  75\r\n");
    expected.replace("TIME=other\r\n", "TIME=x\r\n");
    expected += "\r\n[NEWSEC]\r\nA=b\r\n";
    EXPECT_EQ(p.contents(), expected);
    EXPECT_EQ(p.readString("OPTIONS", "NEWKEY", "", 256), QString("75"));
}

TEST(Profile, WriteAfterALastLineWithoutLineEnd) {
    MemoryProfile p("[A]\r\nx=1");
    ASSERT_TRUE(p.writeString("A", "y", "2"));
    EXPECT_EQ(p.contents(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

TEST(Profile, RefusesWritesThatWouldCorruptTheFile) {
    MemoryProfile p("[A]\r\nx=1\r\n");
    EXPECT_FALSE(p.writeString("A", "x", "1\r\n[B]"));
    EXPECT_FALSE(p.writeString("A", "k=v", "1"));
    EXPECT_FALSE(p.writeString("A", "line\nbreak", "1"));
    EXPECT_FALSE(p.writeString("A\r", "x", "1"));
    EXPECT_FALSE(p.writeString("A", "", "1"));
    EXPECT_FALSE(p.writeString("A", "[x]", "1"));   // would read back as a section header
    EXPECT_FALSE(p.writeString("A", " [x", "y]"));  // so would this line
    EXPECT_EQ(p.contents(), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(Profile, WritesReachEveryNameThatReadsBack) {
    MemoryProfile p("; lead\r\n[A]\r\nflag\r\nx=1\r\n  other  \r\n[B]\r\n");
    ASSERT_TRUE(p.writeString("A", "FLAG", "on"));  // a line holding just the key is replaced
    ASSERT_TRUE(p.writeString("A", "other", "2"));
    ASSERT_TRUE(p.writeString("A]", "k", "3"));  // "[A]]" reads back as "A]"
    ASSERT_TRUE(p.writeString("", "top", "4"));  // the nameless section before [A]
    ASSERT_TRUE(p.writeString("A", "[x", "5"));  // no ']' on the line: an ordinary key
    EXPECT_EQ(p.contents().toStdString(),
              std::string("; lead\r\ntop=4\r\n[A]\r\nflag=on\r\nx=1\r\nother=2\r\n"
                          "[x=5\r\n[B]\r\n\r\n[A]]\r\nk=3\r\n"));
    EXPECT_EQ(p.readString("A", "flag", "d", 256), QString("on"));
    EXPECT_EQ(p.readString("A]", "k", "d", 256), QString("3"));
    EXPECT_EQ(p.readString("", "top", "d", 256), QString("4"));
    EXPECT_EQ(p.readString("A", "[x", "d", 256), QString("5"));

    MemoryProfile empty;
    ASSERT_TRUE(empty.writeString("", "k", "v"));
    EXPECT_EQ(empty.contents(), QByteArray("k=v\r\n"));
}

TEST(FileProfile, CreatesTheFileOnFirstWriteAndReadsRelativeToTheCurrentDirectory) {
    test::ScopedWorkDir dir;
    FileProfile p("ORVSET.INI");
    EXPECT_FALSE(p.exists());
    EXPECT_EQ(p.readString("OPTIONS", "TIME", "20.0", 256), QString("20.0"));
    ASSERT_TRUE(p.writeString("OPTIONS", "TIME", " 20.00"));
    EXPECT_TRUE(p.exists());
    EXPECT_EQ(dir.read("ORVSET.INI"), QByteArray("[OPTIONS]\r\nTIME= 20.00\r\n"));
    EXPECT_EQ(p.readString("OPTIONS", "TIME", "", 256), QString("20.00"));
}

TEST(FileProfile, AFailedWriteIsReportedAndTouchesNothing) {
    test::ScopedWorkDir dir;
    dir.write("ORVSET.INI", "[OPTIONS]\r\nRADIO=2\r\n");
    FileProfile p(dir.file("missing-folder/ORVSET.INI"));
    EXPECT_FALSE(p.writeString("OPTIONS", "RADIO", "1"));
    EXPECT_EQ(dir.read("ORVSET.INI"), QByteArray("[OPTIONS]\r\nRADIO=2\r\n"));
}

TEST(FileProfile, InjectedFaultsLeaveTheFileWholeAndSayWhy) {
    const QByteArray old = "[OPTIONS]\r\nRADIO=2\r\n";
    for (int fault = 0; fault < 4; ++fault) {
        SCOPED_TRACE(fault);
        test::ScopedWorkDir dir;
        dir.write("ORVSET.INI", old);
        test::FaultyFileOps ops;
        FileProfile p("ORVSET.INI", &ops);
        Result written;
        if (fault == 0) {
            const test::FileSizeLimit diskFull(4);
            written = p.writeString("OPTIONS", "RADIO", "1");
        } else {
            if (fault == 1) ops.failWrites = true;  // the disk fills up
            if (fault == 2) ops.failRename = 0;     // the rename over the old file fails
            if (fault == 3) ops.failOpens = true;   // a read-only folder
            written = p.writeString("OPTIONS", "RADIO", "1");
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(written.subject(), QStringLiteral("[OPTIONS] RADIO"));
        EXPECT_TRUE(p.lastError().contains("ORVSET.INI")) << p.lastError().toStdString();
        EXPECT_EQ(dir.read("ORVSET.INI"), old);
        EXPECT_EQ(test::FilesIn(dir.path()), QStringList{"ORVSET.INI"});
        // The program goes on: the next write works.
        ops.failWrites = false;
        ops.failRename = -1;
        ops.failOpens = false;
        EXPECT_TRUE(p.writeString("OPTIONS", "RADIO", "1"));
        EXPECT_TRUE(p.lastError().isEmpty());
        EXPECT_EQ(p.readInt("OPTIONS", "RADIO", 0), 1);
    }
}

}  // namespace
}  // namespace orvane
