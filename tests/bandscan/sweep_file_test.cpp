#include "bandscan/sweep_file.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace orvane {
namespace {

qint64 Utc(const char* text) {
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toMSecsSinceEpoch();
}

SweepPass Pass(qint64 at, std::initializer_list<std::pair<double, int>> steps) {
    SweepPass pass;
    for (const auto& [kHz, reading] : steps) pass.readings.push_back({at += 200, kHz, reading});
    return pass;
}

// Sweeps append to the day's file under one header; a sweep over midnight goes to both days;
// the file reads back as its sweeps.
TEST(BandScanFile, SweepsAppendToTheDaysFile) {
    test::ScopedWorkDir dir;
    FileOps ops;
    ASSERT_TRUE(AppendBandScan(dir.path(),
                               Pass(Utc("2026-12-14T19:30:05Z"), {{5970, 60}, {5975, 180}}), ops));
    ASSERT_TRUE(AppendBandScan(dir.path(),
                               Pass(Utc("2026-12-14T23:59:59.700Z"), {{5970, 0}, {5975, 1}}), ops));
    EXPECT_EQ(BandScanFileName(QDate(2026, 12, 14)), "BANDSCAN-20261214.CSV");
    EXPECT_EQ(dir.read(QStringLiteral("BANDSCAN-20261214.CSV")),
              "UTC,kHz,Reading\r\n"
              "2026-12-14 19:30:05,5970.00,60\r\n"
              "2026-12-14 19:30:05,5975.00,180\r\n"
              "2026-12-14 23:59:59,5970.00,0\r\n");
    EXPECT_EQ(dir.read(QStringLiteral("BANDSCAN-20261215.CSV")),
              "UTC,kHz,Reading\r\n2026-12-15 00:00:00,5975.00,1\r\n");

    const BandScanLoad load =
        ParseBandScanFile(dir.read(QStringLiteral("BANDSCAN-20261214.CSV")), "x");
    ASSERT_EQ(load.sweeps.size(), 2u);
    EXPECT_EQ(load.sweeps[0].readings.size(), 2u);
    EXPECT_EQ(load.sweeps[0].readings[1].reading, 180);
    EXPECT_EQ(load.sweeps[0].readings[1].utcMs, Utc("2026-12-14T19:30:05Z"));
    EXPECT_EQ(load.badLines, 0);
    EXPECT_TRUE(load.message.isEmpty());
}

// Whatever fails, the day's file keeps what it held and the failure is reported.
TEST(BandScanFile, AFailedAppendLeavesTheFileWhole) {
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        test::ScopedWorkDir dir;
        const QByteArray old = "UTC,kHz,Reading\r\n2026-12-14 19:00:00,5975.00,180\r\n";
        dir.write(QStringLiteral("BANDSCAN-20261214.CSV"), old);
        test::FaultyFileOps ops;
        fault.arrange(ops);
        const SweepPass pass = Pass(Utc("2026-12-14T20:00:00Z"), {{5975, 170}});
        Result r;
        if (fault.diskFull) {
            const test::FileSizeLimit limit(old.size() + 4);
            r = AppendBandScan(dir.path(), pass, ops);
        } else {
            r = AppendBandScan(dir.path(), pass, ops);
        }
        EXPECT_FALSE(r) << fault.name;
        EXPECT_FALSE(r.reason().isEmpty()) << fault.name;
        EXPECT_EQ(test::FolderContents(dir.path()),
                  (QMap<QString, QByteArray>{{QStringLiteral("BANDSCAN-20261214.CSV"), old}}))
            << fault.name;
    }
}

// Damaged lines are named and skipped, every other line kept; a damaged line already in the
// file stays there when a sweep is appended.
TEST(BandScanFile, DamagedLinesAreNamedAndTheRestKept) {
    const QByteArray bytes =
        "UTC,kHz,Reading\r\n"
        "2026-12-14 19:30:05,5970.00,60\r\n"
        "2026-12-14 19:30:05,5975.00,256\r\n"  // reading out of range
        "2026-12-14 19:30:06,5980.00,30\r\n"
        "2026-13-14 19:30:06,5985.00,30\r\n"  // no such month
        "garbage\r\n"
        "2026-12-14 19:30:06,abc,30\r\n"
        "2026-12-14 19:30:06,5990.00,-1\r\n"
        "2026-12-14 19:31:00,5970.00,61\r\n"
        "2026-12-14 19:31:00,5975.00,18";  // cut short while it was written
    const BandScanLoad load = ParseBandScanFile(bytes, QStringLiteral("BANDSCAN-20261214.CSV"));
    ASSERT_EQ(load.sweeps.size(), 2u);
    EXPECT_EQ(load.sweeps[0].readings.size(), 2u);
    EXPECT_EQ(load.sweeps[1].readings.size(), 1u);
    EXPECT_EQ(load.badLines, 6);
    EXPECT_EQ(load.firstBadLine, 3);
    EXPECT_EQ(load.message,
              "BANDSCAN-20261214.CSV: 6 damaged line(s) skipped, the first at line 3; the other 3 "
              "readings were loaded.");

    test::ScopedWorkDir dir;
    dir.write(QStringLiteral("BANDSCAN-20261214.CSV"), bytes);
    FileOps ops;
    ASSERT_TRUE(AppendBandScan(dir.path(), Pass(Utc("2026-12-14T20:00:00Z"), {{5975, 170}}), ops));
    EXPECT_EQ(dir.read(QStringLiteral("BANDSCAN-20261214.CSV")),
              bytes + "\r\n2026-12-14 20:00:00,5975.00,170\r\n");
}

}  // namespace
}  // namespace orvane
