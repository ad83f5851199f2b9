#include "bandscan/sweep_file.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QDateTime>
#include <QFile>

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

// The chooser's days: the files named as the program names them, the newest first.
TEST(BandScanFile, DaysWithAFileNewestFirst) {
    test::ScopedWorkDir dir;
    for (const char* name :
         {"BANDSCAN-20261213.CSV", "BANDSCAN-20261214.CSV", "BANDSCAN-20261201.CSV",
          "BANDSCAN-20261332.CSV", "bandscan-20261215.csv", "BANDSCAN-2026121.CSV",
          "SIGNAL-20261216.CSV"}) {
        QFile f(dir.file(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(BandScanDays(dir.path()),
              (std::vector<QDate>{QDate(2026, 12, 14), QDate(2026, 12, 13), QDate(2026, 12, 1)}));
    EXPECT_TRUE(BandScanDays(dir.file("none")).empty());
}

// A day's sweeps for the picture: those over the newest sweep's range (a sweep that lost a
// line stays), at most the newest few; carriers only when nothing in the file is a meter reading
// and the receiver is an R8.
TEST(BandScanFile, TheNewestRangesSweepsAreShown) {
    const qint64 at = Utc("2026-12-14T20:00:00Z");
    const std::vector<SweepPass> day = {
        Pass(at, {{5950, 0}, {5955, 1}, {5960, 1}}),
        Pass(at + 10000, {{9500, 1}, {9505, 0}}),
        Pass(at + 20000, {{5950, 1}, {5960, 0}}),  // a line lost
        Pass(at + 30000, {{5950, 0}, {5955, 0}, {5960, 1}}),
    };
    const struct {
        ReceiverModel model;
        int most;
        std::size_t sweeps;
        int leftOut;
        bool carrierOnly;
    } cases[] = {
        {ReceiverModel::R8, 100, 3, 0, true},
        {ReceiverModel::R8A, 100, 3, 0, false},
        {ReceiverModel::R8, 2, 2, 1, true},
    };
    for (const auto& c : cases) {
        const LoadedSweeps shown = SweepsOfNewestRange(day, c.model, c.most);
        ASSERT_EQ(shown.sweeps.size(), c.sweeps);
        EXPECT_EQ(shown.otherRanges, 1);
        EXPECT_EQ(shown.leftOut, c.leftOut);
        EXPECT_EQ(shown.steps, (std::vector<double>{5950, 5955, 5960}));
        EXPECT_EQ(shown.sweeps.back().readings.front().utcMs, at + 30000 + 200);
        for (const SweepPass& pass : shown.sweeps) EXPECT_EQ(pass.carrierOnly, c.carrierOnly);
    }
    EXPECT_TRUE(SweepsOfNewestRange({}, ReceiverModel::R8A, 100).sweeps.empty());
}

// A day file holding an R8A's sweeps and the R8's, shown on the R8: each sweep is read as what
// it is, a meter sweep by its levels and a carrier sweep by its carriers.
TEST(BandScanFile, CarriersOnlyIsDecidedPerSweep) {
    const qint64 at = Utc("2026-12-14T20:00:00Z");
    const std::vector<SweepPass> day = {
        Pass(at, {{5950, 0}, {5955, 180}, {5960, 40}}),       // the R8A
        Pass(at + 10000, {{5950, 0}, {5955, 1}, {5960, 1}}),  // the R8
        Pass(at + 20000, {{9500, 200}, {9505, 0}}),           // another range, with a meter reading
        Pass(at + 30000, {{5950, 1}, {5955, 0}, {5960, 0}}),  // the R8
    };
    const struct {
        ReceiverModel model;
        std::vector<bool> carrierOnly;
    } cases[] = {
        {ReceiverModel::R8, {false, true, true}},
        {ReceiverModel::R8A, {false, false, false}},
    };
    for (const auto& c : cases) {
        const LoadedSweeps shown = SweepsOfNewestRange(day, c.model, 100);
        ASSERT_EQ(shown.sweeps.size(), c.carrierOnly.size());
        for (std::size_t i = 0; i < c.carrierOnly.size(); ++i)
            EXPECT_EQ(shown.sweeps[i].carrierOnly, c.carrierOnly[i]) << i;
    }
}

// A pass cut short (stopped, tuned away, the link lost) is kept in the file with the steps it
// read: it is one of its range's sweeps, marked as cut short, even when it is the newest.
TEST(BandScanFile, SweepsCutShortStayWithTheirRange) {
    const qint64 at = Utc("2026-12-14T20:00:00Z");
    const std::vector<SweepPass> day = {
        Pass(at, {{5950, 10}, {5955, 20}, {5960, 30}}),
        Pass(at + 10000, {{5950, 10}, {5955, 20}}),
        Pass(at + 20000, {{5950, 10}}),
    };
    const LoadedSweeps shown = SweepsOfNewestRange(day, ReceiverModel::R8A, 100);
    ASSERT_EQ(shown.sweeps.size(), 3u);
    EXPECT_EQ(shown.otherRanges, 0);
    EXPECT_EQ(shown.steps, (std::vector<double>{5950, 5955, 5960}));
    EXPECT_FALSE(shown.sweeps[0].cutShort);
    EXPECT_TRUE(shown.sweeps[1].cutShort);
    EXPECT_TRUE(shown.sweeps[2].cutShort);
}

}  // namespace
}  // namespace orvane
