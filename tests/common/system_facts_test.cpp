/*
 * Tests the pure parsers and formatters behind the system facts report, then one live read.
 * Meminfo and cpuinfo contents are passed in as strings, so each parsing rule is checked without
 * the real /proc files. SystemLine and MemoryLine turn a SystemFacts value into report lines, and
 * DatabaseLine covers the database summary. The last test reads the running machine through
 * LinuxSystemFacts.
 */
#include "common/system_facts.h"

#include "common/qstring_printer.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SystemFacts, ReadsAvailableMemoryFromMeminfo) {
    const struct {
        const char* text;
        std::optional<qint64> bytes;
    } cases[] = {
        {"MemTotal:       16310676 kB\nMemFree:         1021212 kB\n"
         "MemAvailable:    9123456 kB\nBuffers:          200000 kB\n",
         qint64{9123456} * 1024},
        // Kernels before 3.14 have no MemAvailable: free plus buffers plus page cache.
        {"MemTotal: 2000000 kB\nMemFree: 100000 kB\nBuffers: 20000 kB\nCached: 300000 kB\n",
         qint64{420000} * 1024},
        {"", std::nullopt},
        {"MemAvailable: lots kB\n", std::nullopt},
    };
    // MemAvailable is used when present. Otherwise the result is 100000 + 20000 + 300000 = 420000
    // kB, and kB are scaled by 1024. Empty or non-numeric text yields no value.
    for (const auto& c : cases) EXPECT_EQ(AvailableMemoryInMeminfo(c.text), c.bytes) << c.text;
}

TEST(SystemFacts, FindsTheCoprocessorInCpuinfo) {
    const struct {
        const char* text;
        const char* architecture;
        bool present;
    } cases[] = {
        {"processor\t: 0\nfpu\t\t: yes\nflags\t\t: fpu vme de pse tsc\n", "x86_64", true},
        {"processor\t: 0\nfpu\t\t: no\nflags\t\t: vme de pse tsc\n", "i386", false},
        {"processor\t: 0\nFeatures\t: fp asimd evtstrm aes\n", "arm64", true},
        {"processor\t: 0\nFeatures\t: half thumb vfpv3 tls\n", "arm", true},
        {"processor\t: 0\nFeatures\t: half thumb tls\n", "arm", false},
        // Nothing reported (unreadable /proc): the architectures that always carry one.
        {"", "x86_64", true},
        {"", "arm", false},
    };
    // On x86 the fpu line decides. On ARM a Features flag such as fp or vfpv3 counts. With no
    // text, the answer falls back on the architecture alone.
    for (const auto& c : cases)
        EXPECT_EQ(CoprocessorInCpuinfo(c.text, QString::fromLatin1(c.architecture)), c.present)
            << c.text << c.architecture;
}

TEST(SystemFacts, AboutLinesSayModeCoprocessorMemoryAndHandles) {
    const struct {
        SystemFacts facts;
        const char* system;
        const char* memory;
    } cases[] = {
        {{ProcessorMode::Enhanced, true, 8'123'456'789, 97},
         "Enhanced (386) Mode, Math Coprocessor Present",
         "8123456 kb Free Memory, 97% Free File Handles"},
        {{ProcessorMode::Standard, false, 999, 0},
         "Standard Mode, Math Coprocessor Not Present",
         "0 kb Free Memory, 0% Free File Handles"},
        {{ProcessorMode::Other, true, 1000, 100},
         "Math Coprocessor Present",
         "1 kb Free Memory, 100% Free File Handles"},
    };
    for (const auto& c : cases) {
        // Mode Other leaves out the mode part of the line. Memory is shown as bytes divided by
        // 1000 and truncated, so 999 bytes show as 0 kb and 1000 as 1.
        EXPECT_EQ(SystemLine(c.facts), QString::fromLatin1(c.system));
        EXPECT_EQ(MemoryLine(c.facts), QString::fromLatin1(c.memory));
    }
    EXPECT_EQ(ModeOfArchitecture("x86_64"), ProcessorMode::Enhanced);
    EXPECT_EQ(ModeOfArchitecture("arm64"), ProcessorMode::Other);
    // (1024 - 24) * 100 / 1024 = 97.6, which is truncated to 97. A first value above the second
    // gives 0, and a second value of zero gives 0 rather than a division.
    EXPECT_EQ(FreePercent(24, 1024), 97);
    EXPECT_EQ(FreePercent(2000, 1024), 0);
    EXPECT_EQ(FreePercent(3, 0), 0);
}

TEST(SystemFacts, DatabaseLineNeedsALoadedDatabase) {
    // A first value of zero means not loaded, whatever the second value is.
    EXPECT_EQ(DatabaseLine(0, 0), QStringLiteral("Database not loaded"));
    EXPECT_EQ(DatabaseLine(0, 12), QStringLiteral("Database not loaded"));
    EXPECT_EQ(DatabaseLine(9999, 999),
              QStringLiteral("9999 Frequencies, 999 Stations in Database"));
}

TEST(SystemFacts, ThisLinuxMachineReportsMemoryAndHandles) {
    // This runs against the host's own /proc, so only bounds are checked; the exact values vary
    // from machine to machine.
    const SystemFacts facts = LinuxSystemFacts().read();
    EXPECT_GT(facts.freeMemoryBytes, 0);
    EXPECT_GT(facts.freeHandlesPercent, 0);  // a test program holds few files open
    EXPECT_LE(facts.freeHandlesPercent, 100);
}

}  // namespace
}  // namespace orvane
