/*
 * Checks the signal log format and the SignalRecorder that writes it. Each reading becomes one CSV
 * line that must parse back to the same values. ParseSignalFile skips damaged lines but counts
 * them and reports the first one by number in a message naming the file. In the fixture tests the
 * recorder stamps each PanelState from a FakeClock set one second before midnight UTC and appends
 * it to the file of its UTC day in a scoped folder. It also prunes days beyond its limit and calls
 * its listener. record returns an empty optional when it succeeds and a message when a file cannot
 * be written.
 */
#include "signal/signal_recorder.h"

#include "common/qstring_printer.h"
#include "platform/clock.h"
#include "receiver/meter_scale.h"
#include "receiver/panel_state.h"
#include "support/test_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvane {
namespace {

QDateTime Utc(int y, int m, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s), Qt::UTC);
}

// A powered-on panel tuned to kHz; mode and bw are indexes turned into panel values by ModeAt and
// PassbandAt.
PanelState Tuned(double kHz, int raw, int mode = 0, int bw = 1) {
    PanelState p;
    p.PowerOn = true;
    p.Frequency = kHz;
    p.ModeIndex = ModeAt(mode);
    p.BwIndex = PassbandAt(bw);
    p.SMeterRaw = raw;
    return p;
}

// An unreadable or missing file reads as empty, so a comparison with expected contents simply
// fails.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SignalLine, WritesEveryFieldAndReadsBack) {
    SignalReading r;
    r.utcMs = Utc(2026, 12, 13, 18, 40, 41).toMSecsSinceEpoch() + 500;
    r.kHz = 5975.0;
    r.mode = 5;
    r.bw = 3;
    r.raw = 149;
    // The line holds the UTC stamp with milliseconds, kHz to three decimals, mode name, bandwidth,
    // raw value and S-level text, ended by CRLF.
    const QByteArray line = SignalLine(r);
    EXPECT_EQ(QString::fromLatin1(line),
              QStringLiteral("2026-12-13 18:40:41.500,5975.000,USB,2.3,149,S9\r\n"));
    // The name is used only in messages, so any name does.
    const SignalFileLoad load = ParseSignalFile(SignalFileHeader() + line, QStringLiteral("x"));
    ASSERT_EQ(load.readings.size(), 1u);
    EXPECT_EQ(load.readings[0].utcMs, r.utcMs);
    EXPECT_DOUBLE_EQ(load.readings[0].kHz, 5975.0);
    EXPECT_EQ(load.readings[0].mode, 5);
    EXPECT_EQ(load.readings[0].bw, 3);
    EXPECT_EQ(load.readings[0].raw, 149);
    EXPECT_TRUE(load.message.isEmpty());
}

TEST(MeterScale, ContinuousAndInStepWithTheMeterLevels) {
    struct Case {
        int raw;
        int level;
    };
    // Pairs at the level boundaries, e.g. raw 21 is still level 1 and 22 is level 2, and 232/233
    // step from 13 to 14.
    const Case cases[] = {{0, 0},   {1, 0},    {2, 1},    {21, 1},   {22, 2},
                          {149, 9}, {150, 10}, {232, 13}, {233, 14}, {255, 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(MeterLevelOfRaw(c.raw), c.level) << c.raw;
        // The continuous value rounds to within half a level of the meter's level.
        EXPECT_LE(std::abs(MeterScaleOfRaw(c.raw) - c.level), 0.5 + 1e-9) << c.raw;
    }
    double previous = -1.0;
    // The continuous scale never falls as raw rises, over the whole raw range.
    for (int raw = 0; raw <= kMeterRawMax; ++raw) {
        EXPECT_GE(MeterScaleOfRaw(raw), previous) << raw;
        previous = MeterScaleOfRaw(raw);
    }
    EXPECT_DOUBLE_EQ(MeterScaleOfRaw(255), 14.0);
    EXPECT_EQ(SignalLevelText(9.0), QStringLiteral("S9"));
    EXPECT_EQ(SignalLevelText(14.0), QStringLiteral("S9+60"));
}

TEST(SignalFile, DamagedAndTruncatedLinesAreCountedAndTheRestLoads) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int readings;
        int bad;
        int firstBad;
    };
    const QByteArray a = "2026-12-13 10:00:00.000,5975.000,AM,6.0,100,S7\r\n";
    const QByteArray b = "2026-12-13 10:00:00.500,5975.000,AM,6.0,120,S8\r\n";
    const QByteArray h = SignalFileHeader();
    const Case cases[] = {
        {"whole", h + a + b, 2, 0, 0},
        {"no header, LF ends", QByteArray(a).replace("\r", "") + b, 2, 0, 0},
        {"last line cut short", h + a + b.left(38), 1, 1, 3},
        {"garbage in the middle", h + a + "\x01\xff,,zz\r\n" + b, 2, 1, 3},
        {"bad month", h + QByteArray(a).replace("-12-", "-13-") + b, 1, 1, 2},
        {"raw over 255", h + QByteArray(a).replace(",100,", ",300,") + b, 1, 1, 2},
        {"unknown mode", h + QByteArray(a).replace(",AM,", ",XX,") + b, 1, 1, 2},
        {"extra field", h + QByteArray(a).replace("S7", "S7,1") + b, 1, 1, 2},
        {"over-long line", h + QByteArray(200, '9') + "\r\n" + b, 1, 1, 2},
        // A line is kept only as the line its reading writes, so that a save keeps it as read.
        {"bare CR in the level", h + QByteArray(a).replace("S7", "S\r7") + b, 1, 1, 2},
        {"CR after the level", h + QByteArray(a).replace("S7", "S7\r") + b, 1, 1, 2},
        {"level not of the raw value", h + QByteArray(a).replace("S7", "S9") + b, 1, 1, 2},
        {"kHz beyond the written digits", h + QByteArray(a).replace("5975.000", "5975.0004") + b, 1,
         1, 2},
        {"far year with a CR", h + QByteArray(a).replace("2026", "4052").replace("S7", "S7\rx") + b,
         1, 1, 2},
        {"empty", QByteArray(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The message must name the file and the first bad line.
        const SignalFileLoad load = ParseSignalFile(c.bytes, QStringLiteral("SIGNAL-20261213.CSV"));
        EXPECT_EQ(int(load.readings.size()), c.readings) << c.name;
        EXPECT_EQ(load.badLines, c.bad) << c.name;
        EXPECT_EQ(load.firstBadLine, c.firstBad) << c.name;
        if (c.bad > 0) {
            EXPECT_TRUE(load.message.contains(QStringLiteral("SIGNAL-20261213.CSV"))) << c.name;
            EXPECT_TRUE(load.message.contains(QStringLiteral("line %1").arg(c.firstBad))) << c.name;
        } else {
            EXPECT_TRUE(load.message.isEmpty()) << c.name;
        }
    }
}

TEST(SignalFileName, NamesAndDays) {
    EXPECT_EQ(SignalFileName(QDate(2026, 1, 2)), QStringLiteral("SIGNAL-20260102.CSV"));
    // The day is read from the name alone, ignoring the folder and letter case.
    EXPECT_EQ(SignalFileDay(QStringLiteral("/x/SIGNAL-20260102.CSV")), QDate(2026, 1, 2));
    EXPECT_EQ(SignalFileDay(QStringLiteral("signal-20260102.csv")), QDate(2026, 1, 2));
    // An invalid month, a seven-digit date or another prefix gives an invalid date.
    EXPECT_FALSE(SignalFileDay(QStringLiteral("SIGNAL-20261302.CSV")).isValid());
    EXPECT_FALSE(SignalFileDay(QStringLiteral("SIGNAL-2026010.CSV")).isValid());
    EXPECT_FALSE(SignalFileDay(QStringLiteral("NOTES-20260102.CSV")).isValid());
}

class RecorderTest : public ::testing::Test {
protected:
    test::ScopedWorkDir dir;
    // One second before midnight UTC, so small clock steps cross into the next day.
    FakeClock clock{Utc(2026, 12, 13, 23, 59, 59)};
};

TEST_F(RecorderTest, RecordsUtcFrequencyModeAndBandwidthAcrossADayBoundary) {
    // The clock's local zone must not matter: the stamp is UTC.
    clock.setNow(Utc(2026, 12, 13, 23, 59, 59).toLocalTime());
    SignalRecorder rec(clock, dir.path());
    EXPECT_FALSE(rec.record(Tuned(5975.0, 100)));
    clock.advance(500);
    PanelState moved = Tuned(6000.0, 140, 4, 2);
    // The offset is added to the tuned frequency, so the reading is 6000.5 kHz.
    moved.Offset = 0.5;
    EXPECT_FALSE(rec.record(moved));
    // Two 500 ms steps land exactly on midnight, so this reading goes to the next day's file.
    clock.advance(500);  // 00:00:00.000 of the next day
    EXPECT_FALSE(rec.record(Tuned(6000.0, 150)));

    ASSERT_EQ(rec.readings().size(), 3u);
    EXPECT_DOUBLE_EQ(rec.readings()[1].kHz, 6000.5);
    EXPECT_EQ(rec.readings()[1].mode, 4);
    EXPECT_EQ(rec.readings()[1].bw, 2);
    // Each day's file starts with the header, and a reading goes to the file of its UTC day.
    EXPECT_EQ(ReadFile(dir.file(QStringLiteral("SIGNAL-20261213.CSV"))),
              SignalFileHeader() + "2026-12-13 23:59:59.000,5975.000,AM,6.0,100,S7\r\n" +
                  "2026-12-13 23:59:59.500,6000.500,LSB,4.0,140,S9\r\n");
    EXPECT_EQ(ReadFile(dir.file(QStringLiteral("SIGNAL-20261214.CSV"))),
              SignalFileHeader() + "2026-12-14 00:00:00.000,6000.000,AM,6.0,150,S9+12\r\n");
    // The frequency change shows in the day's readings as loaded back.
    const SignalFileLoad day = rec.loadDay(QDate(2026, 12, 13));
    ASSERT_EQ(day.readings.size(), 2u);
    EXPECT_DOUBLE_EQ(day.readings[0].kHz, 5975.0);
    EXPECT_DOUBLE_EQ(day.readings[1].kHz, 6000.5);
}

TEST_F(RecorderTest, KeepsOnlyTheCappedDaysOnDiskAndInMemory) {
    dir.write(QStringLiteral("SIGNAL-20261201.CSV"), SignalFileHeader());
    dir.write(QStringLiteral("SIGNAL-20261211.CSV"), SignalFileHeader());
    dir.write(QStringLiteral("SIGNAL-20261212.CSV"), SignalFileHeader());
    dir.write(QStringLiteral("SIGNAL-NOTADATE.CSV"), "keep");
    dir.write(QStringLiteral("OTHER.CSV"), "keep");
    // Keeping 2 days: on the first record the 1st and 11th go and the 12th stays beside the 13th,
    // while names without a date are left alone.
    SignalRecorder rec(clock, dir.path(), 2);
    EXPECT_FALSE(rec.record(Tuned(5975.0, 100)));  // 13 December
    const auto present = [&] {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' '));
    };
    EXPECT_EQ(present(), QStringLiteral("OTHER.CSV SIGNAL-20261212.CSV SIGNAL-20261213.CSV "
                                        "SIGNAL-NOTADATE.CSV"));
    // One second on is midnight, a new day, so the oldest kept day is removed.
    clock.advance(1000);  // 14 December: the 12th goes
    EXPECT_FALSE(rec.record(Tuned(5975.0, 100)));
    EXPECT_EQ(present(), QStringLiteral("OTHER.CSV SIGNAL-20261213.CSV SIGNAL-20261214.CSV "
                                        "SIGNAL-NOTADATE.CSV"));
    // Lowering the limit prunes at once, on disk and in the readings held in memory.
    rec.setKeepDays(1);
    EXPECT_EQ(present(), QStringLiteral("OTHER.CSV SIGNAL-20261214.CSV SIGNAL-NOTADATE.CSV"));
    ASSERT_EQ(rec.readings().size(), 1u);
    // A limit below the minimum is raised to kSignalDaysMin.
    rec.setKeepDays(0);
    EXPECT_EQ(rec.keepDays(), kSignalDaysMin);
}

TEST_F(RecorderTest, ATruncatedLastLineIsEndedBeforeTheNextReading) {
    // A last line with no line end, as after a cut-off write.
    dir.write(QStringLiteral("SIGNAL-20261213.CSV"),
              SignalFileHeader() + "2026-12-13 23:00:00.000,5975.000,AM,6.0,1");
    SignalRecorder rec(clock, dir.path());
    EXPECT_FALSE(rec.record(Tuned(5975.0, 100)));
    const SignalFileLoad load = rec.loadDay(QDate(2026, 12, 13));
    EXPECT_EQ(load.readings.size(), 1u);
    EXPECT_EQ(load.badLines, 1);
    EXPECT_EQ(load.firstBadLine, 2);
}

TEST_F(RecorderTest, AFileThatCannotBeWrittenIsToldOnceAndReadingsStayInMemory) {
    // A folder in the file's place cannot be opened for writing, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("SIGNAL-20261213.CSV")));
    SignalRecorder rec(clock, dir.path());
    const std::optional<QString> first = rec.record(Tuned(5975.0, 100));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->contains(QStringLiteral("SIGNAL-20261213.CSV")));
    clock.advance(100);
    // The failure is reported only once; later readings return an empty optional.
    EXPECT_FALSE(rec.record(Tuned(5975.0, 110)));
    EXPECT_EQ(rec.readings().size(), 2u);
    // The day's readings still come back from memory, though the file holds none.
    EXPECT_EQ(rec.loadDay(QDate(2026, 12, 13)).readings.size(), 2u);
}

TEST_F(RecorderTest, TellsItsListenerOfEachReading) {
    SignalRecorder rec(clock, dir.path());
    int heard = 0;
    // Called once per reading, so raw 7 and 8 sum to 15.
    rec.onRecorded = [&](const SignalReading& r) { heard += r.raw; };
    EXPECT_FALSE(rec.record(Tuned(5975.0, 7)));
    EXPECT_FALSE(rec.record(Tuned(5975.0, 8)));
    EXPECT_EQ(heard, 15);
}

}  // namespace
}  // namespace orvane
