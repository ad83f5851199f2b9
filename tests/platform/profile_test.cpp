#include "platform/profile.h"
#include "support/test_dir.h"

#include <QFile>
#include <gtest/gtest.h>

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

TEST(Profile, ReadsValuesAsTheClassicRulesSay)
{
    MemoryProfile p(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        int size;
        const char* expected;
    } cases[] = {
        {"OPTIONS", "TIME", "d", 256, "-5.50"},          // names case-insensitive, value trimmed
        {" options ", " time ", "d", 256, "-5.50"},      // names trimmed
        {"OPTIONS", "RADIO", "d", 256, "2"},             // LF line end; first key wins
        {"OPTIONS", "EMPTY", "d", 256, ""},              // key= is empty, not the default
        {"OPTIONS", "QUOTED", "d", 256, "  spaced  "},   // one pair of quotes removed
        {"OPTIONS", "SINGLE", "d", 256, "x"},
        {"OPTIONS", "MISMATCHED", "d", 256, "\"x'"},     // quotes must match
        {"OPTIONS", "LATE", "dflt  ", 256, "dflt"},      // only the first section counts
        {"OPTIONS", "no equals sign here", "d", 256, "d"},
        {"MISSING", "TIME", "def  ", 256, "def"},        // default without trailing blanks
        {"OPTIONS", "TIME", "d", 4, "-5."},              // cut to size - 1
        {"Other", "TIME", "d", 256, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(p.readString(c.section, c.key, c.def, c.size), QString(c.expected));
    }
}

TEST(Profile, ReadsIntegersAsTheClassicRulesSay)
{
    MemoryProfile p(kSample);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {
        {"NUM", 75}, {"HEX", 31}, {"NEG", -12}, {"NODIGITS", 99}, {"EMPTY", 99},
        {"MISSING", 99}, {"RADIO", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p.readInt("OPTIONS", c.key, 99), c.expected);
    }
}

TEST(Profile, WritesKeepEveryOtherLineByteForByte)
{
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

TEST(Profile, WriteAfterALastLineWithoutLineEnd)
{
    MemoryProfile p("[A]\r\nx=1");
    ASSERT_TRUE(p.writeString("A", "y", "2"));
    EXPECT_EQ(p.contents(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

TEST(Profile, RefusesWritesThatWouldCorruptTheFile)
{
    MemoryProfile p("[A]\r\nx=1\r\n");
    EXPECT_FALSE(p.writeString("A", "x", "1\r\n[B]"));
    EXPECT_FALSE(p.writeString("A", "k=v", "1"));
    EXPECT_FALSE(p.writeString("A", "line\nbreak", "1"));
    EXPECT_FALSE(p.writeString("A]", "x", "1"));
    EXPECT_FALSE(p.writeString("A", "", "1"));
    EXPECT_EQ(p.contents(), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(FileProfile, CreatesTheFileOnFirstWriteAndReadsRelativeToTheCurrentDirectory)
{
    test::ScopedWorkDir dir;
    FileProfile p("ORVSET.INI");
    EXPECT_FALSE(p.exists());
    EXPECT_EQ(p.readString("OPTIONS", "TIME", "20.0", 256), QString("20.0"));
    ASSERT_TRUE(p.writeString("OPTIONS", "TIME", " 20.00"));
    EXPECT_TRUE(p.exists());
    EXPECT_EQ(dir.read("ORVSET.INI"), QByteArray("[OPTIONS]\r\nTIME= 20.00\r\n"));
    EXPECT_EQ(p.readString("OPTIONS", "TIME", "", 256), QString("20.00"));
}

TEST(FileProfile, AFailedWriteIsReportedAndTouchesNothing)
{
    test::ScopedWorkDir dir;
    dir.write("ORVSET.INI", "[OPTIONS]\r\nRADIO=2\r\n");
    FileProfile p(dir.file("missing-folder/ORVSET.INI"));
    EXPECT_FALSE(p.writeString("OPTIONS", "RADIO", "1"));
    EXPECT_EQ(dir.read("ORVSET.INI"), QByteArray("[OPTIONS]\r\nRADIO=2\r\n"));
}

}  // namespace
}  // namespace orvane
