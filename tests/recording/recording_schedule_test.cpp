/*
 * Tests the recording schedule in four parts: checks of single entries and of clashes between
 * weekly entries, the listing of start times over a period, the text form of RECSKED.CSV with its
 * damaged lines, and the ScheduleRunner driven by a FakeClock against a FakeDesk. Entries are
 * built by Entry from a day mask and an HHMM start, and every time is UTC in December 2026. The
 * file tests save through FileOps, and some inject faults, so that a failed save can be shown to
 * change neither the schedule in memory nor the folder. The runner tests share RunnerFixture,
 * which holds a schedule in a scoped work folder and a runner whose reports go to a list; wake
 * moves the clock to the runner's next wake time and then calls check.
 */
#include "recording/recording_schedule.h"
#include "recording/schedule_runner.h"

#include "platform/clock.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Bit 0 is Sunday and bit 6 Saturday, the order of the file's smtwhfa letters: kMonday | kSaturday
// is written "-m----a".
constexpr quint8 kSunday = 1u << 0;
constexpr quint8 kMonday = 1u << 1;
constexpr quint8 kWednesday = 1u << 3;
constexpr quint8 kSaturday = 1u << 6;

// The tuning predicate given to the checks and the parser, 100 to 30000 kHz inclusive: 45 kHz
// fails, and so does NaN, since every comparison with NaN is false.
bool TunesHf(double kHz) {
    return kHz >= 100.0 && kHz <= 30000.0;
}

// The start is turned from HHMM into minutes of the day, 2330 giving 23*60+30 = 1410. Mode and
// passband keep the RecordingEntry defaults, which the good entry of the first test shows to pass
// the check.
RecordingEntry Entry(const QString& name, quint8 days, int hhmm, int minutes, double kHz = 5975) {
    RecordingEntry e;
    e.name = name;
    e.days = days;
    e.startMinute = hhmm / 100 * 60 + hhmm % 100;
    e.durationMinutes = minutes;
    e.kHz = kHz;
    return e;
}

// 2026-12-12 is a Saturday.
QDateTime Utc(int day, int hh, int mm, int ss = 0) {
    // With day 12 a Saturday, day 13 is Sunday, day 14 Monday and day 19 the next Saturday.
    return QDateTime(QDate(2026, 12, day), QTime(hh, mm, ss), Qt::UTC);
}

// --- entries and clashes

TEST(RecordingEntryCheck, RefusesEachBadFieldByNameAndReason) {
    // Each case spoils one field of a good entry, and the Result's subject must name the field the
    // check blames.
    struct Case {
        const char* field;
        std::function<void(RecordingEntry&)> spoil;
    };
    // The Bandwidth cases show that mode and passband must fit each other: FM with the default
    // passband fails, and so does the default mode with Fm12.
    const Case cases[] = {
        {"Days", [](RecordingEntry& e) { e.days = 0; }},
        {"Start", [](RecordingEntry& e) { e.startMinute = kMinutesPerDay; }},
        {"Duration", [](RecordingEntry& e) { e.durationMinutes = 0; }},
        {"Duration", [](RecordingEntry& e) { e.durationMinutes = kLongestRecordingMinutes + 1; }},
        {"Frequency", [](RecordingEntry& e) { e.kHz = 45; }},
        {"Frequency", [](RecordingEntry& e) { e.kHz = std::nan(""); }},
        {"Mode", [](RecordingEntry& e) { e.mode = ReceiverMode::Blank; }},
        {"Bandwidth", [](RecordingEntry& e) { e.mode = ReceiverMode::FM; }},
        {"Bandwidth", [](RecordingEntry& e) { e.passband = Passband::Fm12; }},
        {"Name", [](RecordingEntry& e) { e.name = QStringLiteral("  "); }},
        {"Name", [](RecordingEntry& e) { e.name = QStringLiteral("two\nlines"); }},
    };
    const RecordingEntry good = Entry(QStringLiteral("BBC"), kMonday, 300, 30);
    ASSERT_TRUE(CheckRecordingEntry(good, TunesHf).ok());
    for (const Case& c : cases) {
        RecordingEntry e = good;
        c.spoil(e);
        const Result r = CheckRecordingEntry(e, TunesHf);
        EXPECT_FALSE(r.ok()) << c.field;
        EXPECT_EQ(r.subject(), QLatin1String(c.field));
        EXPECT_FALSE(r.reason().isEmpty()) << c.field;
    }
}

// Entries are compared as weekly intervals whose ends are exclusive, and an entry that runs past
// midnight goes on into the next day, Saturday wrapping into Sunday.
TEST(RecordingClash, FindsOverlapsAcrossMidnightAndTheWeekEnd) {
    struct Case {
        const char* what;
        RecordingEntry existing;
        RecordingEntry added;
        bool clash;
    };
    // Worked numbers: 03:00 for 60 minutes ends at 04:00, so B at 04:00 does not clash; Saturday
    // 23:30 for 60 ends at Sunday 00:30, over B's 00:00-00:15; Saturday 23:50 for 30 ends at
    // Sunday 00:20, over A's 00:10-00:30.
    const Case cases[] = {
        {"same day, inside", Entry("A", kMonday, 300, 60), Entry("B", kMonday, 330, 10), true},
        {"back to back", Entry("A", kMonday, 300, 60), Entry("B", kMonday, 400, 30), false},
        {"other day", Entry("A", kMonday, 300, 60), Entry("B", kWednesday, 300, 60), false},
        {"Saturday into Sunday", Entry("A", kSaturday, 2330, 60), Entry("B", kSunday, 0, 15), true},
        {"Saturday ends at midnight", Entry("A", kSaturday, 2300, 60), Entry("B", kSunday, 0, 15),
         false},
        {"Sunday into Monday", Entry("A", kSunday, 2350, 20), Entry("B", kMonday, 5, 5), true},
        {"added starts before, runs into", Entry("A", kSunday, 10, 20),
         Entry("B", kSaturday, 2350, 30), true},
        {"a whole day", Entry("A", kEveryDay, 0, kMinutesPerDay), Entry("B", kMonday, 1200, 1),
         true},
    };
    for (const Case& c : cases) {
        // The clash's subject is the name of the existing entry met, not the added one's, and its
        // reason quotes that name.
        const Result r = CheckRecordingClash({c.existing}, c.added);
        EXPECT_EQ(!r.ok(), c.clash) << c.what;
        if (c.clash) {
            EXPECT_EQ(r.subject(), QStringLiteral("A")) << c.what;
            EXPECT_TRUE(r.reason().contains(QStringLiteral("\"A\""))) << c.what;
        }
    }
    // The clash names the day and times of the entry met.
    const Result r =
        CheckRecordingClash({Entry("Late show", kSaturday, 2330, 60)}, Entry("B", kSunday, 0, 15));
    // The times shown are the existing entry's, its end carried over midnight as 00:30.
    EXPECT_EQ(r.reason(), QStringLiteral("It overlaps \"Late show\" on Sat 23:30-00:30 UTC."));
    // An edited entry does not clash with what it was.
    EXPECT_TRUE(
        CheckRecordingClash({Entry("A", kMonday, 300, 60)}, Entry("A", kMonday, 310, 60), 0).ok());
}

// The Saturday entry has index 1 but starts first, so starts come sorted by time, and each start
// carries the index of its entry.
TEST(RecordingStarts, ListsTheStartsOfAPeriodInOrderAcrossTheWeek) {
    const std::vector<RecordingEntry> entries = {Entry("Sun", kSunday, 100, 30),
                                                 Entry("Sat", kSaturday, 2330, 60)};
    // Saturday 12 Dec 20:00 to Sunday 13 Dec 02:00.
    const auto starts = RecordingStarts(entries, Utc(12, 20, 0), Utc(13, 2, 0));
    // The period holds two starts: Saturday 23:30 (ending Sunday 00:30) and Sunday 01:00.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].entry, 1);
    EXPECT_EQ(starts[0].startUtc, Utc(12, 23, 30));
    EXPECT_EQ(starts[0].endUtc, Utc(13, 0, 30));
    EXPECT_EQ(starts[1].startUtc, Utc(13, 1, 0));
    // The period excludes its beginning and includes its end.
    EXPECT_TRUE(RecordingStarts(entries, Utc(13, 1, 0), Utc(13, 2, 0)).empty());
    // A start equal to the period's beginning is left out and one equal to its end is kept, so
    // consecutive periods never share a start.
    EXPECT_EQ(RecordingStarts(entries, Utc(13, 0, 0), Utc(13, 1, 0)).size(), 1u);
    // The next start from Sunday 01:00 is the next Saturday's.
    EXPECT_EQ(NextRecordingStart(entries, Utc(13, 1, 0)), Utc(19, 23, 30));
    // From Sunday 01:00 the Sunday start at that very moment is not next, which makes it the
    // following Saturday's 23:30; an empty list has no next start.
    EXPECT_FALSE(NextRecordingStart({}, Utc(13, 1, 0)).has_value());
}

// --- the file

TEST(RecordingScheduleFile, RoundTripsEntriesAndTheLastCheck) {
    // The name holds a comma, and the round trip shows that the name field, being last, is read to
    // the end of its line.
    RecordingEntry fm = Entry(QStringLiteral("Local FM, relay"), kEveryDay, 1805, 90, 98500.25);
    fm.mode = ReceiverMode::FM;
    fm.passband = Passband::Fm12;
    RecordingEntry usb = Entry(QStringLiteral("Volmet"), kMonday | kSaturday, 2359, 2, 5505);
    usb.mode = ReceiverMode::USB;
    usb.passband = Passband::Khz2_3;
    const std::vector<RecordingEntry> entries = {fm, usb};
    // Lines end in CRLF and LastCheck follows the header, with kHz written to two decimals and the
    // bandwidths written as "12." and "2.3".
    const QByteArray bytes = FormatRecordingSchedule(entries, Utc(14, 1, 2, 3));
    EXPECT_EQ(bytes,
              "Days,UTC,Minutes,kHz,Mode,Bandwidth,Name\r\n"
              "LastCheck,2026-12-14 01:02:03\r\n"
              "smtwhfa,1805,90,98500.25,FM,12.,Local FM, relay\r\n"
              "-m----a,2359,2,5505.00,USB,2.3,Volmet\r\n");
    // With a null tuning predicate the FM entry at 98500.25 kHz, out of TunesHf's range, is read
    // back as it was.
    const RecordingScheduleLoad load = ParseRecordingSchedule(bytes, "RECSKED.CSV", nullptr);
    EXPECT_EQ(load.entries, entries);
    EXPECT_EQ(load.lastCheckUtc, Utc(14, 1, 2, 3));
    EXPECT_TRUE(load.badLines.empty());
    EXPECT_TRUE(load.message.isEmpty());
}

TEST(RecordingScheduleFile, LeavesOutDamagedAndClashingLinesAndNamesThem) {
    const QByteArray bytes =
        "Days,UTC,Minutes,kHz,Mode,Bandwidth,Name\n"
        "-m-----,0300,60,5975.00,AM,6.0,Good one\n"
        "-m-----,0360,60,5975.00,AM,6.0,Bad minute\n"           // 3
        "-m-----,0330,30,6000.00,AM,6.0,Clashes with line 2\n"  // 4
        "\n"
        "-x-----,0500,30,6000.00,AM,6.0,Bad day\n"  // 6
        "-m-----,0500,30,6000.00,AM,6.0\n"          // 7: cut short
        "-m-----,0500,30,45.00,AM,6.0,Not tuned\n"  // 8
        "-m-----,0500,30,6000.00,XX,6.0,No mode\n"  // 9
        "LastCheck,yesterday\n"                     // 10
        "--t----,0500,30,6000.00,CW,0.5,Good two\r\n";
    const RecordingScheduleLoad load = ParseRecordingSchedule(bytes, "RECSKED.CSV", TunesHf);
    ASSERT_EQ(load.entries.size(), 2u);
    EXPECT_EQ(load.entries[0].name, QStringLiteral("Good one"));
    EXPECT_EQ(load.entries[1].name, QStringLiteral("Good two"));
    // A bad LastCheck line is counted among the bad lines like any entry.
    EXPECT_EQ(load.badLines, (std::vector<int>{3, 4, 6, 7, 8, 9, 10}));
    EXPECT_EQ(load.message,
              QStringLiteral(
                  "RECSKED.CSV: Lines 3, 4, 6, 7, 8, 9, 10 could not be read and were left out. "
                  "The other recordings are kept.\n"
                  "Line 3: The start \"0360\" is not a time HHMM from 0000 to 2359.\n"
                  "Line 4: It overlaps \"Good one\" on Mon 03:00-04:00 UTC.\n"
                  "Line 6: The days \"-x-----\" are not smtwhfa with - for a day off.\n"
                  "Line 7: It has fewer than 7 fields (Days,UTC,Minutes,kHz,Mode,Bandwidth,Name).\n"
                  "Line 8: Frequency: The receiver does not tune 45.00 kHz.\n"
                  "Line 9: The mode \"XX\" is not one Orvane knows.\n"
                  "Line 10: The time of the last check is not yyyy-mm-dd hh:mm:ss."));
    // The damaged LastCheck leaves no time of last check at all.
    EXPECT_FALSE(load.lastCheckUtc.isValid());
}

// Each add, replace or remove takes a time that becomes the last check, so the reload below finds
// B2 alone and the time of the remove.
TEST(RecordingScheduleFile, ChangesSurviveARestartAndAFailedSaveChangesNothing) {
    const test::ScopedWorkDir dir;
    FileOps ops;
    RecordingSchedule schedule(dir.path(), TunesHf, ops);
    ASSERT_TRUE(schedule.load().ok());  // no file yet: an empty schedule
    ASSERT_TRUE(schedule.add(Entry("A", kMonday, 300, 60), Utc(14, 1, 0)).ok());
    ASSERT_TRUE(schedule.add(Entry("B", kMonday, 500, 60), Utc(14, 1, 0)).ok());
    ASSERT_TRUE(schedule.replace(1, Entry("B2", kMonday, 600, 60), Utc(14, 1, 5)).ok());
    ASSERT_TRUE(schedule.remove(0, Utc(14, 1, 6)).ok());

    RecordingSchedule again(dir.path(), TunesHf, ops);
    ASSERT_TRUE(again.load().ok());
    ASSERT_EQ(again.entries().size(), 1u);
    EXPECT_EQ(again.entries()[0].name, QStringLiteral("B2"));
    EXPECT_EQ(again.lastCheckUtc(), Utc(14, 1, 6));

    // A clash is refused before anything is written.
    const auto before = test::FolderContents(dir.path());
    // The clash is found against B2 at 06:00-07:00, and it is refused before anything reaches the
    // folder.
    const Result clash = again.add(Entry("C", kMonday, 630, 10), Utc(14, 2, 0));
    EXPECT_EQ(clash.subject(), QStringLiteral("B2"));
    EXPECT_EQ(test::FolderContents(dir.path()), before);

    // For each injected fault, or for a file size limit of 16 bytes standing for a full disk, the
    // add must fail and leave the entries, the last check and the folder as they were.
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        test::FaultyFileOps faulty;
        fault.arrange(faulty);
        RecordingSchedule s(dir.path(), TunesHf, faulty);
        ASSERT_TRUE(s.load().ok());
        std::optional<test::FileSizeLimit> limit;
        if (fault.diskFull) limit.emplace(16);
        const Result added = s.add(Entry("D", kSunday, 100, 10), Utc(14, 3, 0));
        // The limit is lifted just after the add, so that neither the checks below nor the next
        // fault's round write under it.
        limit.reset();
        EXPECT_FALSE(added.ok()) << fault.name;
        EXPECT_FALSE(added.reason().isEmpty()) << fault.name;
        EXPECT_EQ(s.entries(), again.entries()) << fault.name;
        EXPECT_EQ(s.lastCheckUtc(), Utc(14, 1, 6)) << fault.name;
        EXPECT_EQ(test::FolderContents(dir.path()), before) << fault.name;
    }
}

TEST(RecordingScheduleFile, ASaveKeepsTheLinesLeftOutAndAnUnreadableFileIsNeverReplaced) {
    const test::ScopedWorkDir dir;
    FileOps ops;
    const QByteArray damaged = "-m-----,0360,60,5975.00,AM,6.0,Bad minute";
    dir.write(QStringLiteral("RECSKED.CSV"),
              "-m-----,0300,60,5975.00,AM,6.0,Good\r\n" + damaged + "\r\n");
    RecordingSchedule schedule(dir.path(), TunesHf, ops);
    ASSERT_TRUE(schedule.load().ok());
    EXPECT_EQ(schedule.message(),
              QStringLiteral("RECSKED.CSV: Line 2 could not be read and was left out. The other "
                             "recordings are kept.\nLine 2: The start \"0360\" is not a time "
                             "HHMM from 0000 to 2359."));
    // The save writes the good entry, the damaged line and the new entry; the reload gets two
    // entries and still reports the damaged line.
    ASSERT_TRUE(schedule.add(Entry("New", kSunday, 100, 10), Utc(14, 1, 0)).ok());
    // The damaged line stays in the file for the listener to mend.
    EXPECT_TRUE(dir.read(QStringLiteral("RECSKED.CSV")).contains("\r\n" + damaged + "\r\n"));
    RecordingSchedule again(dir.path(), TunesHf, ops);
    ASSERT_TRUE(again.load().ok());
    EXPECT_EQ(again.entries().size(), 2u);
    EXPECT_FALSE(again.message().isEmpty());

    // A schedule file that cannot be read (here a folder in its place) is left as it is.
    const test::ScopedWorkDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("RECSKED.CSV")));
    // A folder in the file's place makes load fail. The add after it is refused with the file path
    // as subject, the folder is not replaced, and no entries appear.
    RecordingSchedule unreadable(other.path(), TunesHf, ops);
    EXPECT_FALSE(unreadable.load().ok());
    const Result refused = unreadable.add(Entry("New", kSunday, 100, 10), Utc(14, 1, 0));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.subject(), unreadable.filePath());
    EXPECT_TRUE(QFileInfo(unreadable.filePath()).isDir());
    EXPECT_TRUE(unreadable.entries().empty());
}

// A line left out stays where it stood among the entries, byte for byte (its own line end,
// or none at the end of the file), through every kind of change.
TEST(RecordingScheduleFile, ALineLeftOutStaysInPlaceByteForByte) {
    // The input has no LastCheck line and mixes line ends: a bad line ending in LF, and a bad last
    // line with no end at all.
    const QByteArray header = "Days,UTC,Minutes,kHz,Mode,Bandwidth,Name\r\n";
    const QByteArray a = "-m-----,0300,60,5975.00,AM,6.0,A\r\n";
    const QByteArray bad = "-m-----,0360,60,5975.00,AM,6.0,Bad\n";  // a Unix line end
    const QByteArray b = "-m-----,0500,60,5975.00,AM,6.0,B\r\n";
    const QByteArray badLast = "--t----,9999,60,5975.00,AM,6.0,Bad at the end";  // no end
    const QByteArray stamp = "LastCheck,2026-12-14 01:00:00\r\n";
    const QByteArray c = "-m-----,0700,60,5975.00,AM,6.0,C\r\n";
    const QByteArray bMoved = "-m-----,0700,60,5975.00,AM,6.0,B\r\n";
    // In each case the rewritten file starts with the header and a new LastCheck line, then the
    // entries and left-out lines in their old order.
    struct Case {
        const char* change;
        std::function<Result(RecordingSchedule&)> apply;
        QByteArray after;  // the file's entries and left-out lines after the stamp
    };
    // Adding C after the unterminated last line first gives it CRLF; removing entry 0 drops A but
    // keeps the bad line that followed it; the edit rewrites B where it stood.
    const Case cases[] = {
        {"stamp", [](RecordingSchedule& s) { return s.stampLastCheck(Utc(14, 1, 0)); },
         a + bad + b + badLast},
        {"add",
         [](RecordingSchedule& s) { return s.add(Entry("C", kMonday, 700, 60), Utc(14, 1, 0)); },
         a + bad + b + badLast + "\r\n" + c},
        {"remove the entry before", [](RecordingSchedule& s) { return s.remove(0, Utc(14, 1, 0)); },
         bad + b + badLast},
        {"remove the entry after", [](RecordingSchedule& s) { return s.remove(1, Utc(14, 1, 0)); },
         a + bad + badLast},
        {"edit",
         [](RecordingSchedule& s) {
             return s.replace(1, Entry("B", kMonday, 700, 60), Utc(14, 1, 0));
         },
         a + bad + bMoved + badLast},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.change);
        const test::ScopedWorkDir dir;
        FileOps ops;
        dir.write(QStringLiteral("RECSKED.CSV"), header + a + bad + b + badLast);
        RecordingSchedule schedule(dir.path(), TunesHf, ops);
        ASSERT_TRUE(schedule.load().ok());
        ASSERT_EQ(schedule.entries().size(), 2u);
        ASSERT_TRUE(row.apply(schedule).ok());
        EXPECT_EQ(dir.read(QStringLiteral("RECSKED.CSV")), header + stamp + row.after);
    }
}

// --- the runner on a fake clock

class FakeDesk final : public RecordingDesk {
public:
    // The desk logs every call in order. When failStart is set, a start fails with the request's
    // name as subject; a successful one clears manualRunning, so a test can tell that the start
    // came while a manual recording ran.
    Result startScheduled(const RecordingRequest& request) override {
        calls << QStringLiteral("start ") + request.name;
        last = request;
        if (!failStart.isEmpty()) return Result::Failure(request.name, failStart);
        manualRunning = false;  // a recording made by hand ends first
        return {};
    }
    Result stopScheduled() override {
        calls << QStringLiteral("stop");
        return {};
    }
    QString runningPath() const override { return {}; }
    QDateTime runningStartUtc() const override { return {}; }
    QString folder() const override { return {}; }

    QStringList calls;
    RecordingRequest last;
    QString failStart;
    bool manualRunning = false;
};

// dir is declared before schedule because the schedule's initializer uses dir.path(), and members
// are initialized in declaration order.
struct RunnerFixture : ::testing::Test {
    test::ScopedWorkDir dir;
    FileOps ops;
    RecordingSchedule schedule{dir.path(), TunesHf, ops};
    // Saturday 12 Dec 20:00 UTC, three and a half hours before the late entry of the first runner
    // test.
    FakeClock clock{Utc(12, 20, 0)};  // Saturday 20:00 UTC
    FakeDesk desk;
    QStringList reports;

    std::unique_ptr<ScheduleRunner> makeRunner() {
        auto runner = std::make_unique<ScheduleRunner>(schedule, clock);
        runner->setDesk(&desk);
        runner->setReport([this](const QString& text) { reports << text; });
        return runner;
    }
    // Moves the clock to when the runner's timer runs out and lets it run.
    void wake(ScheduleRunner& runner) {
        clock.setNow(runner.nextWakeUtc());
        runner.check();
    }
};

// With a manual recording running, the scheduled start still goes to the desk, which ends the
// manual one.
TEST_F(RunnerFixture, RecordsFromStartToEndOverMidnightWithOneTimerToTheNextEvent) {
    RecordingEntry e = Entry(QStringLiteral("Saturday late"), kSaturday, 2330, 60, 9410);
    e.mode = ReceiverMode::USB;
    e.passband = Passband::Khz2_3;
    ASSERT_TRUE(schedule.add(e, clock.now()).ok());
    auto runner = makeRunner();
    desk.manualRunning = true;
    runner->begin();
    EXPECT_TRUE(desk.calls.isEmpty());
    // The timer waits at most a minute at a time, never a poll of seconds.
    EXPECT_EQ(runner->nextWakeUtc(), Utc(12, 20, 1));
    int wakes = 0;
    // Wakes are counted until the first desk call, capped at 1000 so a runner that never starts
    // cannot hang the test.
    while (desk.calls.isEmpty() && wakes < 1000) {
        wake(*runner);
        ++wakes;
    }
    // 20:00 to 23:30 is 210 minutes, and there is one wake for each.
    EXPECT_EQ(wakes, 210);  // 20:00 to 23:30, a wake a minute
    EXPECT_EQ(clock.now().toUTC(), Utc(12, 23, 30));
    EXPECT_EQ(desk.calls, QStringList{QStringLiteral("start Saturday late")});
    EXPECT_EQ(desk.last.kHz, 9410);
    EXPECT_EQ(desk.last.mode, ReceiverMode::USB);
    EXPECT_EQ(desk.last.passband, Passband::Khz2_3);
    EXPECT_FALSE(desk.manualRunning);  // the desk's start came while the manual one ran
    EXPECT_TRUE(runner->recording());
    // The wakes stop after the first call past the start, at most 60, which should be the stop at
    // Sunday 00:30.
    for (int i = 0; i < 60 && desk.calls.size() == 1; ++i) wake(*runner);
    EXPECT_EQ(clock.now().toUTC(), Utc(13, 0, 30));  // Sunday
    EXPECT_EQ(desk.calls.last(), QStringLiteral("stop"));
    EXPECT_FALSE(runner->recording());
    EXPECT_TRUE(reports.isEmpty());
    // The file knows the runner checked at the end.
    RecordingSchedule reread(dir.path(), TunesHf, ops);
    ASSERT_TRUE(reread.load().ok());
    EXPECT_EQ(reread.lastCheckUtc(), Utc(13, 0, 30));
}

// Morning (06:00-06:30) and Long (08:00-09:30) began before 09:10 and are reported; Long is not
// started late though 09:10 falls inside it, and Soon at 09:30 is still ahead.
TEST_F(RunnerFixture, StartsMissedWhileNotRunningAreReportedNotRecordedLate) {
    ASSERT_TRUE(schedule.add(Entry("Morning", kSunday, 600, 30), Utc(12, 20, 0)).ok());
    ASSERT_TRUE(schedule.add(Entry("Long", kSunday, 800, 90), Utc(12, 20, 0)).ok());
    ASSERT_TRUE(schedule.add(Entry("Soon", kSunday, 930, 30), Utc(12, 20, 0)).ok());
    // Orvane comes back on Sunday at 09:10, in the middle of "Long".
    clock.setNow(Utc(13, 9, 10));
    auto runner = makeRunner();
    runner->begin();
    EXPECT_TRUE(desk.calls.isEmpty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0],
              QStringLiteral("Scheduled recordings missed while Orvane was not running:\n"
                             "Morning, Sun 13 Dec 2026 06:00-06:30 UTC\n"
                             "Long, Sun 13 Dec 2026 08:00-09:30 UTC"));
    // Reported once: a second start finds nothing more.
    reports.clear();
    // A second runner on the same schedule reports nothing, so a missed start is reported only
    // once.
    auto second = makeRunner();
    second->begin();
    EXPECT_TRUE(reports.isEmpty());
    // The next entry still records at its time.
    EXPECT_EQ(runner->nextWakeUtc(), Utc(13, 9, 11));
    clock.setNow(Utc(13, 9, 30));
    runner->check();
    EXPECT_EQ(desk.calls, QStringList{QStringLiteral("start Soon")});
}

// Orvane started a moment after an entry began: the start passed while it was not running.
TEST_F(RunnerFixture, AStartPassedJustBeforeTheProgramStartedIsListedAsMissed) {
    ASSERT_TRUE(schedule.add(Entry("Just begun", kSunday, 930, 30), Utc(12, 20, 0)).ok());
    ASSERT_TRUE(schedule.add(Entry("Next", kSunday, 1030, 30), Utc(12, 20, 0)).ok());
    // 09:30:20, twenty seconds after Just begun's start: the runner's beginning does not start an
    // entry already under way but lists it as missed.
    clock.setNow(Utc(13, 9, 30, 20));
    auto runner = makeRunner();
    runner->begin();
    EXPECT_TRUE(desk.calls.isEmpty()) << "nothing is tuned or recorded at the program's start";
    EXPECT_FALSE(runner->recording());
    EXPECT_EQ(reports, QStringList{QStringLiteral("Scheduled recordings missed while Orvane was "
                                                  "not running:\n"
                                                  "Just begun, Sun 13 Dec 2026 09:30-10:00 UTC")});
    // The next entry records at its time.
    clock.setNow(Utc(13, 10, 30));
    runner->check();
    EXPECT_EQ(desk.calls, QStringList{QStringLiteral("start Next")});
}

// A message box waits for the listener: a start due at the same check must not wait with it.
TEST_F(RunnerFixture, ADueStartIsMadeBeforeAnyMessageIsShown) {
    ASSERT_TRUE(schedule.add(Entry("Morning", kSunday, 600, 30), Utc(12, 20, 0)).ok());
    ASSERT_TRUE(schedule.add(Entry("Now", kSunday, 930, 30), Utc(12, 20, 0)).ok());
    auto runner = makeRunner();
    QStringList callsAtReport;
    // The report handler copies the desk's calls at the moment of the report, which shows whether
    // the start came first.
    runner->setReport([&](const QString& text) {
        reports << text;
        callsAtReport = desk.calls;
    });
    runner->begin();
    // The computer slept through "Morning" and wakes 20 s after "Now" began.
    clock.setNow(Utc(13, 9, 30, 20));
    runner->check();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("Morning")));
    EXPECT_FALSE(reports[0].contains(QStringLiteral("Now,")));
    EXPECT_EQ(callsAtReport, QStringList{QStringLiteral("start Now")});
    // The timer is set for the end before the box is shown.
    EXPECT_TRUE(runner->timer().isActive());
}

TEST_F(RunnerFixture, AStartTheDeskRefusesIsReportedOnceAndNotRetried) {
    ASSERT_TRUE(schedule.add(Entry("Refused", kSaturday, 2100, 30), clock.now()).ok());
    auto runner = makeRunner();
    runner->begin();
    // The failure is set after begin and before the start is due at 21:00.
    desk.failStart = QStringLiteral("No sound input is chosen.");
    clock.setNow(Utc(12, 21, 0));
    runner->check();
    EXPECT_EQ(reports, QStringList{QStringLiteral("The scheduled recording \"Refused\" could not "
                                                  "start: No sound input is chosen.")});
    EXPECT_FALSE(runner->recording());
    // Forty more wakes pass the entry's end at 21:30 with no further start, no stop and no second
    // report.
    for (int i = 0; i < 40; ++i) wake(*runner);
    EXPECT_EQ(desk.calls, QStringList{QStringLiteral("start Refused")});
    EXPECT_EQ(reports.size(), 1);
    // No stop for a recording that never began.
    EXPECT_FALSE(desk.calls.contains(QStringLiteral("stop")));
}

TEST_F(RunnerFixture, AStartMoreThanAMinuteLateWhileRunningIsMissedAndAnEditTakesEffect) {
    ASSERT_TRUE(schedule.add(Entry("Slept through", kSaturday, 2100, 5), clock.now()).ok());
    auto runner = makeRunner();
    runner->begin();
    // The machine slept: the timer runs out at 21:04.
    clock.setNow(Utc(12, 21, 4));
    runner->check();
    EXPECT_TRUE(desk.calls.isEmpty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("Slept through, Sat 12 Dec 2026 21:00-21:05")));
    // An entry added for two minutes later is waited for.
    ASSERT_TRUE(schedule.add(Entry("Added", kSaturday, 2106, 5), clock.now()).ok());
    // rearm recomputes the wake after the schedule changed: first 21:05 (a minute on), then 21:06,
    // when Added starts.
    runner->rearm();
    EXPECT_EQ(runner->nextWakeUtc(), Utc(12, 21, 5));
    wake(*runner);
    EXPECT_EQ(runner->nextWakeUtc(), Utc(12, 21, 6));
    EXPECT_TRUE(desk.calls.isEmpty());
    wake(*runner);
    EXPECT_EQ(desk.calls, QStringList{QStringLiteral("start Added")});
}

}  // namespace
}  // namespace orvane
