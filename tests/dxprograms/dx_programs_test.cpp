/*
 * Checks the DXSHOWS.TXT model with no window. BuildDxList turns file bytes and a DxTimes into
 * rows with day headers, marks, on-air flags and one-based line numbers. DxPrograms builds that
 * list from the file in a scratch directory and writes marks, edits and a first line back. Each
 * edit must leave the file and the list in step, so later rows still show their own lines.
 * FaultyFileOps and a size limit inject failures into the rewrite; every failing edit must leave
 * the file, the directory and the rows untouched, and must work once real FileOps are restored.
 */
#include "dxprograms/dx_programs.h"
#include "platform/clock.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace test;

// Passes for a success; a failure shows its reason.
::testing::AssertionResult Done(const Result& result) {
    // Turns a Result into a gtest verdict that carries its reason, so a failed build or edit says
    // why.
    if (result.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.reason().toStdString();
}

// A DXSHOWS.TXT line: time, mark, the seven weekday columns, separator, programme, station,
// notes.
QByteArray Show(const char* time, char mark, const char* days, const char* programme,
                const char* station, const char* notes = "") {
    // Notes go one space after the padded station and the line is left untrimmed; without notes
    // the trailing padding is trimmed off. No line end is added. Notes start at zero-based index
    // 57: 4 time, 1 mark, 7 days, 1 space, 18 programme, 25 station, 1 space.
    QByteArray line = QByteArray(time) + mark + QByteArray(days).leftJustified(7) + ' ' +
                      QByteArray(programme).leftJustified(18) +
                      QByteArray(station).leftJustified(25);
    if (*notes) return line + ' ' + notes;
    return line.trimmed();
}

const QByteArray kFile = Show("2300", ' ', "smtwhfa", "Late Show", "Radio Every") + "\r\n" +  // 1
                         Show("2330", '*', "      a", "Saturday DX", "Radio Sat") + "\r\n" +  // 2
                         Show("0015", ' ', "s", "Early Sunday", "Radio Sun") + "\r\n" +       // 3
                         Show("0100", ' ', "s", "Sunday Mailbag", "Radio Sun", "QSL news") +
                         "\r\n" +                                                        // 4
                         Show("1200", ' ', " m", "Monday Only", "Radio Mon") + "\r\n" +  // 5
                         Show("2300", ' ', "s", "Sunday Late", "Radio Sun") + "\r\n";    // 6

// Sunday 00:30: the list starts in Saturday's hour 23.
DxTimes SundayHalfPastMidnight() {
    // Days count from 1 for Sunday, as DxTimesNow gives 2 for a Monday clock, so the 7 and the 1
    // here are Saturday and Sunday.
    return {7, 23, 1, 30, QStringLiteral("0030")};
}

QStringList Texts(const DxList& list) {
    QStringList texts;
    // Header rows shorten to their five-character day tag, such as "[Sat]", and programme rows to
    // their four-digit time.
    for (const DxRow& row : list.rows) texts << (row.header ? row.text.left(5) : row.text.left(4));
    return texts;
}

TEST(DxList, AfterMidnightStartsWithYesterdaysLastHour) {
    DxNames names;
    const DxList list = BuildDxList(kFile, names, SundayHalfPastMidnight());
    EXPECT_EQ(Texts(list), (QStringList{"[Sat]", "2300", "2330", "[Sun]", "0015", "0100"}));
    // A header is its day tag padded with 75 '=' characters.
    EXPECT_EQ(list.rows[0].text, QStringLiteral("[Sat]") + QString(75, QLatin1Char('=')));
    EXPECT_EQ(list.remembered, 5);  // 0100 is the first at or after 00:30
    EXPECT_TRUE(list.rows[2].marked);
    EXPECT_FALSE(list.rows[1].marked);
    EXPECT_EQ(list.rows[5].line, 4);
    // Row text joins the time, the padded programme, the padded station and the notes with tabs.
    EXPECT_EQ(list.rows[5].text,
              QStringLiteral("0100\tSunday Mailbag    \tRadio Sun                \tQSL news"));
    // Without notes there is no trailing tab, but the station is padded back to 25 even though the
    // file line was trimmed.
    EXPECT_EQ(list.rows[4].text,
              QStringLiteral("0015\tEarly Sunday      \tRadio Sun                "));
    EXPECT_EQ(DxCaption(SundayHalfPastMidnight()),
              QStringLiteral("Today's SWBC Programs - [as of 0030s]"));
}

TEST(DxList, MondayOnlyProgrammeOnlyInAMondayPass) {
    DxNames names;
    names.append(QStringLiteral("Radio Mon"));
    // Monday 11:30: Monday from 10:00, then Tuesday before 10:00.
    const DxList monday = BuildDxList(kFile, names, {2, 10, 2, 1130, QStringLiteral("1130")});
    EXPECT_EQ(Texts(monday), (QStringList{"[Mon]", "2300", "1200", "[Tue]"}));
    // Radio Mon is in the names, so its row is on the air; Radio Every is not.
    EXPECT_TRUE(monday.rows[2].onAir);
    EXPECT_FALSE(monday.rows[1].onAir);
    EXPECT_EQ(monday.remembered, 1);  // rows keep the file's order: 2300 comes first
    const DxList tuesday = BuildDxList(kFile, names, {3, 10, 3, 1130, QStringLiteral("1130")});
    // In the Tuesday pass the Monday-only line has no matching day column.
    EXPECT_FALSE(Texts(tuesday).contains(QStringLiteral("1200")));
}

TEST(DxList, TwelveHourDisplayChangesOnlyTheShownTime) {
    FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(15, 30)));  // Monday afternoon
    // At 15:30 the list starts at hour 14, one hour back. With 1 as the last argument, only the
    // shown text turns into the twelve-hour 0330.
    const DxTimes times = DxTimesNow(clock, 0.0, 1);
    EXPECT_EQ(times.startHour, 14);
    EXPECT_EQ(times.now, 1530);
    EXPECT_EQ(times.startDay, 2);
    EXPECT_EQ(times.nowText, QStringLiteral("0330"));
    // Just after midnight the hour before is yesterday's.
    clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(0, 30)));
    const DxTimes night = DxTimesNow(clock, 0.0, 2);
    EXPECT_EQ(night.startDay, 1);
    EXPECT_EQ(night.startHour, 23);
    EXPECT_EQ(night.today, 2);
}

TEST(DxList, StopsAtOneHundredFiftyRows) {
    QByteArray file;
    // 200 every-day lines, more than the list holds.
    for (int i = 0; i < 200; ++i) file += Show("1200", ' ', "smtwhfa", "Show", "Radio") + "\r\n";
    DxNames names;
    const DxList list = BuildDxList(file, names, {1, 11, 1, 1130, QStringLiteral("1130")});
    // Rows hold the header too, so the cap of 150 counts it.
    EXPECT_EQ(list.rows.size(), 150u);
}

// DXSHOWS.TXT in a temporary directory with its list built at Sunday 00:30.
struct DxFixture {
    DxFixture() {
        dir.write(QStringLiteral("DXSHOWS.TXT"), kFile);
        // The build is checked here, so every test starts from the six-row Sunday list.
        EXPECT_TRUE(Done(programs.build(names, SundayHalfPastMidnight())));
    }
    // Splitting at LF leaves each line's CR on it and an empty last piece after the final line
    // end.
    QList<QByteArray> lines() const { return dir.read(QStringLiteral("DXSHOWS.TXT")).split('\n'); }
    ScopedWorkDir dir;
    DxNames names;
    DxPrograms programs{dir.path()};
};

TEST(DxEdits, MarkWritesColumnFiveOfExactlyThatLine) {
    DxFixture f;
    ASSERT_TRUE(Done(f.programs.mark(1)));  // 2300, line 1
    QByteArray expected = kFile;
    expected[4] = '*';
    EXPECT_EQ(f.dir.read(QStringLiteral("DXSHOWS.TXT")), expected);
    EXPECT_TRUE(f.programs.list().rows[1].marked);
    // Marking again clears the star and restores the exact bytes, and no TEMP.DX is left behind.
    ASSERT_TRUE(Done(f.programs.mark(1)));
    EXPECT_EQ(f.dir.read(QStringLiteral("DXSHOWS.TXT")), kFile);
    EXPECT_FALSE(QFile::exists(f.dir.file(QStringLiteral("TEMP.DX"))));
    // A header row is refused with an empty reason, so there is no error to show.
    const Result header = f.programs.mark(0);  // a header row
    EXPECT_FALSE(header.ok());
    EXPECT_TRUE(header.reason().isEmpty());
}

TEST(DxEdits, ModifyKeepsTheWeekdayColumns) {
    DxFixture f;
    DxEditRecord record;
    ASSERT_EQ(
        CheckDxEntry(QStringLiteral("2345"), QStringLiteral("Renamed"), QStringLiteral("Radio Sat"),
                     {QStringLiteral("New notes")}, false, record),
        QString());
    int current = -1;
    ASSERT_TRUE(Done(f.programs.edit(2, DxEdit::Modify, record, current)));
    EXPECT_EQ(f.lines()[1],
              Show("2345", ' ', "      a", "Renamed", "Radio Sat", "New notes") + "\r");
    EXPECT_EQ(f.lines()[0] + '\n',
              Show("2300", ' ', "smtwhfa", "Late Show", "Radio Every") + "\r\n");
    EXPECT_FALSE(f.programs.list().rows[2].marked);
    EXPECT_TRUE(f.programs.list().rows[2].text.startsWith(QLatin1String("2345\tRenamed")));
}

TEST(DxEdits, InsertAfterASaturdayOnlyProgrammeIsSaturdayOnly) {
    DxFixture f;
    DxEditRecord record;
    ASSERT_EQ(CheckDxEntry(QStringLiteral("2350"), QStringLiteral("New Show"),
                           QStringLiteral("Radio New"), {}, true, record),
              QString());
    int current = -1;
    // Heard true writes '*' into the new line, which takes the Saturday-only days of the line it
    // follows.
    ASSERT_TRUE(Done(f.programs.edit(2, DxEdit::InsertAfter, record, current)));
    const QList<QByteArray> lines = f.lines();
    EXPECT_EQ(lines[2], Show("2350", '*', "      a", "New Show", "Radio New") + "\r");
    EXPECT_EQ(lines.size(), 8);  // seven lines and the empty piece after the last line end
    const DxList& list = f.programs.list();
    EXPECT_EQ(current, 3);
    std::vector<int> numbers;
    for (const DxRow& row : list.rows) numbers.push_back(row.line);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 0, 4}));  // line 5's row dropped off
    // Every row still shows its own line.
    for (const DxRow& row : list.rows) {
        if (row.header) continue;
        // Rebuilding each row's text from its numbered line, less the CR, checks that list and
        // file agree.
        EXPECT_EQ(row.text, DxRowText(QString::fromLatin1(lines[row.line - 1].chopped(1))));
    }
}

TEST(DxEdits, InsertBeforeMovesTheCurrentLineDown) {
    DxFixture f;
    DxEditRecord record;
    ASSERT_EQ(CheckDxEntry(QStringLiteral("0005"), QStringLiteral("First"), QStringLiteral("Radio"),
                           {}, false, record),
              QString());
    int current = -1;
    ASSERT_TRUE(Done(f.programs.edit(4, DxEdit::InsertBefore, record, current)));
    const QList<QByteArray> lines = f.lines();
    EXPECT_EQ(lines[2], Show("0005", ' ', "s", "First", "Radio") + "\r");
    EXPECT_EQ(current, 4);
    for (const DxRow& row : f.programs.list().rows) {
        if (row.header) continue;
        EXPECT_EQ(row.text, DxRowText(QString::fromLatin1(lines[row.line - 1].chopped(1))));
    }
}

// An insert keeps the list's number of rows by dropping its last row; the file keeps every
// programme. Only a new row that is itself the last row stays in addition.
TEST(DxEdits, AnInsertKeepsTheNumberOfRows) {
    // Each case gives the row acted on, the edit, the row count expected afterwards and the row
    // that becomes current. After the last row, the new row is itself last, so nothing drops and
    // seven rows remain.
    const struct {
        const char* name;
        int row;
        DxEdit edit;
        int rowsAfter;
        int current;
    } cases[] = {
        {"before the first programme", 1, DxEdit::InsertBefore, 6, 1},
        {"after a middle programme", 4, DxEdit::InsertAfter, 6, 5},
        {"after the last row", 5, DxEdit::InsertAfter, 7, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DxFixture f;
        ASSERT_EQ(f.programs.list().rows.size(), 6u);
        DxEditRecord record;
        ASSERT_EQ(CheckDxEntry(QStringLiteral("0030"), QStringLiteral("New"),
                               QStringLiteral("Radio New"), {}, false, record),
                  QString());
        int current = -1;
        // In every case, current ends on the new row.
        ASSERT_TRUE(Done(f.programs.edit(c.row, c.edit, record, current)));
        const DxList& list = f.programs.list();
        EXPECT_EQ(static_cast<int>(list.rows.size()), c.rowsAfter);
        EXPECT_EQ(current, c.current);
        EXPECT_TRUE(list.rows[current].text.startsWith(QLatin1String("0030\tNew")));
        const QList<QByteArray> lines = f.lines();
        EXPECT_EQ(lines.size(), 8);  // seven programmes and the piece after the last line end
        for (const DxRow& row : list.rows) {
            if (row.header) continue;
            EXPECT_EQ(row.text, DxRowText(QString::fromLatin1(lines[row.line - 1].chopped(1))));
        }
    }
}

TEST(DxEdits, DeleteThenMarkChangesTheLineThatRowShows) {
    DxFixture f;
    int current = -1;
    ASSERT_TRUE(Done(f.programs.edit(1, DxEdit::Delete, DxEditRecord{}, current)));
    EXPECT_EQ(current, 1);
    ASSERT_EQ(f.programs.list().rows[1].line, 1);  // 2330, now line 1
    // The mark therefore lands on the 2330 line and clears its star.
    ASSERT_TRUE(Done(f.programs.mark(1)));
    const QList<QByteArray> lines = f.lines();
    // Five lines and the empty piece.
    EXPECT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], Show("2330", ' ', "      a", "Saturday DX", "Radio Sat") + "\r");
    EXPECT_EQ(f.programs.list().rows[4].line, 3);
}

TEST(DxEdits, LastLineEndingInCarriageReturnsIsMarkedTwiceAndKeptByteForByte) {
    // A CR without a LF after it belongs to the line: the first mark dropped one, so that the
    // second found the row changed and refused.
    for (const char* end : {"\r", "\r\r"}) {
        SCOPED_TRACE(strlen(end));
        // No LF follows, so all the CRs belong to the one line and must survive both marks.
        const QByteArray file = Show("2300", ' ', "smtwhfa", "Late Show", "Radio Every") + end;
        ScopedWorkDir dir;
        dir.write(QStringLiteral("DXSHOWS.TXT"), file);
        DxPrograms programs{dir.path()};
        DxNames names;
        ASSERT_TRUE(Done(programs.build(names, SundayHalfPastMidnight())));
        ASSERT_TRUE(Done(programs.mark(1)));
        QByteArray marked = file;
        marked[4] = '*';
        EXPECT_EQ(dir.read(QStringLiteral("DXSHOWS.TXT")), marked);
        ASSERT_TRUE(Done(programs.mark(1)));
        EXPECT_EQ(dir.read(QStringLiteral("DXSHOWS.TXT")), file);
    }
}

TEST(DxEdits, FileChangedBehindTheListIsNotWritten) {
    DxFixture f;
    f.dir.write(QStringLiteral("DXSHOWS.TXT"), kFile.mid(kFile.indexOf('\n') + 1));
    const Result result = f.programs.mark(1);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.subject(), f.programs.filePath());
    // The mark is refused with a changed-file reason naming the file, and the rewritten file is
    // left as it is.
    EXPECT_TRUE(result.reason().contains(QLatin1String("has changed")));
    EXPECT_EQ(f.dir.read(QStringLiteral("DXSHOWS.TXT")), kFile.mid(kFile.indexOf('\n') + 1));
}

// The list's rows as the window shows them: text, mark and line number.
QStringList RowsOf(const DxList& list) {
    // A snapshot of each row's text, mark and line number, for comparing the list before and after
    // a failed edit.
    QStringList rows;
    for (const DxRow& row : list.rows)
        rows << row.text + (row.marked ? u'*' : u' ') + QString::number(row.line);
    return rows;
}

TEST(DxEdits, AFailedRewriteLeavesTheFileAndTheListAsTheyWere) {
    DxEditRecord record;
    ASSERT_EQ(CheckDxEntry(QStringLiteral("2350"), QStringLiteral("New Show"),
                           QStringLiteral("Radio New"), {}, true, record),
              QString());
    using Edit = std::function<Result(DxPrograms&)>;
    // Makes an edit of row 2 of the given kind with a copy of the checked record, so each run
    // starts from the same input.
    auto edit = [record](DxEdit kind) -> Edit {
        return [record, kind](DxPrograms& programs) {
            int current = -1;
            return programs.edit(2, kind, record, current);
        };
    };
    const struct {
        const char* name;
        Edit run;
    } edits[] = {
        {"mark", [](DxPrograms& programs) { return programs.mark(2); }},
        {"modify", edit(DxEdit::Modify)},
        {"insert after", edit(DxEdit::InsertAfter)},
        {"delete", edit(DxEdit::Delete)},
    };
    // Every injected rewrite fault is tried with every edit, each time in a fresh fixture.
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(fault.name) + ", " + e.name);
            DxFixture f;
            test::FaultyFileOps ops;
            fault.arrange(ops);
            f.programs.setFileOps(ops);
            const QStringList rows = RowsOf(f.programs.list());
            Result done;
            {
                // The size limit is set only for disk-full faults and ends with this block, before
                // the retry.
                std::optional<test::FileSizeLimit> limit;
                if (fault.diskFull) limit.emplace(16);
                done = e.run(f.programs);
            }
            EXPECT_FALSE(done.ok());
            EXPECT_EQ(done.subject(), f.programs.filePath());
            EXPECT_TRUE(done.reason().startsWith(QStringLiteral("ERROR: DXSHOWS.TXT\r")))
                << done.reason().toStdString();
            // The failed rewrite leaves the original bytes, no temporary file and the same rows.
            EXPECT_EQ(f.dir.read(QStringLiteral("DXSHOWS.TXT")), kFile);
            EXPECT_EQ(test::FilesIn(f.dir.path()), QStringList{QStringLiteral("DXSHOWS.TXT")});
            EXPECT_EQ(RowsOf(f.programs.list()), rows);
            // The list still matches the file: the edit goes through once the fault is gone.
            FileOps real;
            f.programs.setFileOps(real);
            // The retry with real file operations succeeds, so the list still matches the file.
            EXPECT_TRUE(Done(e.run(f.programs)));
            EXPECT_NE(f.dir.read(QStringLiteral("DXSHOWS.TXT")), kFile);
        }
    }
}

TEST(DxEdits, AFileThatVanishesBeforeTheWriteComesBackWhole) {
    DxFixture f;
    test::FaultyFileOps ops;
    // The file is deleted just before the write.
    ops.beforeWrite = [&f] { QFile::remove(f.dir.file(QStringLiteral("DXSHOWS.TXT"))); };
    f.programs.setFileOps(ops);
    // The mark still succeeds. The file comes back whole with the star, and nothing else is in the
    // directory.
    ASSERT_TRUE(Done(f.programs.mark(1)));
    QByteArray expected = kFile;
    expected[4] = '*';
    EXPECT_EQ(f.dir.read(QStringLiteral("DXSHOWS.TXT")), expected);
    EXPECT_EQ(test::FilesIn(f.dir.path()), QStringList{QStringLiteral("DXSHOWS.TXT")});
}

TEST(DxEdits, MissingFileIsReported) {
    ScopedWorkDir dir;
    DxPrograms programs(dir.path());
    DxNames names;
    const Result result = programs.build(names, SundayHalfPastMidnight());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.subject(), programs.filePath());
    EXPECT_EQ(result.reason(),
              QStringLiteral("ERROR: DXSHOWS.TXT\rFile not found or other error."));
    EXPECT_TRUE(programs.list().rows.empty());
}

// With no DXSHOWS.TXT, the first programme starts the file; a fault leaves no file and no
// TEMP.DX, and the next try works. A file that appeared meanwhile is never written over.
TEST(DxEdits, TheFirstProgrammeStartsAMissingFile) {
    DxEditRecord record;
    ASSERT_EQ(CheckDxEntry(QStringLiteral("2100"), QStringLiteral("Mailbag"),
                           QStringLiteral("Radio New"), {}, true, record),
              QString());
    // Heard true gives the '*', the new line gets all seven days, and without notes the line is
    // trimmed.
    const QByteArray started = "2100*smtwhfa Mailbag           Radio New\r\n";
    for (const test::InjectedFault& fault : test::RewriteFaults()) {
        SCOPED_TRACE(fault.name);
        ScopedWorkDir dir;
        DxPrograms programs(dir.path());
        DxNames names;
        // Building without the file fails and leaves it flagged as missing.
        EXPECT_FALSE(programs.build(names, SundayHalfPastMidnight()).ok());
        ASSERT_TRUE(programs.fileMissing());
        test::FaultyFileOps ops;
        fault.arrange(ops);
        programs.setFileOps(ops);
        Result done;
        {
            std::optional<test::FileSizeLimit> limit;
            if (fault.diskFull) limit.emplace(16);
            done = programs.startFile(record);
        }
        EXPECT_FALSE(done.ok());
        EXPECT_TRUE(done.reason().startsWith(QStringLiteral("ERROR: DXSHOWS.TXT\r")))
            << done.reason().toStdString();
        // A faulted start leaves the directory empty: no DXSHOWS.TXT and no TEMP.DX.
        EXPECT_TRUE(test::FilesIn(dir.path()).isEmpty());
        FileOps real;
        programs.setFileOps(real);
        ASSERT_TRUE(Done(programs.startFile(record)));
        EXPECT_EQ(dir.read(QStringLiteral("DXSHOWS.TXT")), started);
        EXPECT_FALSE(programs.fileMissing());
    }

    ScopedWorkDir dir;
    DxPrograms programs(dir.path());
    DxNames names;
    EXPECT_FALSE(programs.build(names, SundayHalfPastMidnight()).ok());
    // The file appears after the failed build; startFile refuses and leaves it unchanged.
    dir.write(QStringLiteral("DXSHOWS.TXT"), kFile);
    EXPECT_FALSE(programs.startFile(record).ok());
    EXPECT_EQ(dir.read(QStringLiteral("DXSHOWS.TXT")), kFile);
}

TEST(DxEntry, TimeProgrammeAndStationChecks) {
    // Each case gives the three fields and the expected message; an empty message means accepted.
    const struct {
        const char* time;
        const char* programme;
        const char* station;
        const char* error;
    } cases[] = {
        {"930", "Show", "Radio", "Illegal time entered."},
        {"0930", "Show", "Radio", ""},
        {"2599", "Show", "Radio", ""},
        {" 0930 ", "Show", "Radio", ""},
        {"", "Show", "Radio", "Illegal time entered."},
        {"09:3", "Show", "Radio", "Illegal time entered."},
        {"0930", "  ", "Radio", "Illegal program name entered."},
        {"0930", "Show", "", "Illegal station name entered."},
    };
    // "2599" passes, and spaces around the time are trimmed. A three-digit time, an empty one or
    // one with a colon is refused. The time is checked before the names.
    for (const auto& c : cases) {
        DxEditRecord record;
        EXPECT_EQ(CheckDxEntry(QLatin1String(c.time), QLatin1String(c.programme),
                               QLatin1String(c.station), {}, false, record),
                  QLatin1String(c.error))
            << c.time;
    }
}

TEST(DxEntry, NotesAreJoinedTrimmedAndCut) {
    DxEditRecord record;
    CheckDxEntry(QStringLiteral("0930"), QStringLiteral("Show"), QStringLiteral("Radio"),
                 {QStringLiteral("  Contest"), QStringLiteral("results  ")}, true, record);
    // Note lines are trimmed and joined without a separator.
    EXPECT_EQ(record.notes, QStringLiteral("Contestresults"));
    CheckDxEntry(QStringLiteral("0930"), QStringLiteral("Show"), QStringLiteral("Radio"),
                 {QString(40, QLatin1Char('a')), QString(40, QLatin1Char('b'))}, true, record);
    // The joined notes are cut to 50 characters.
    EXPECT_EQ(record.notes, QString(40, QLatin1Char('a')) + QString(10, QLatin1Char('b')));
    // The programme and the station are padded to their column widths of 18 and 25.
    EXPECT_EQ(record.programme.size(), 18);
    EXPECT_EQ(record.station.size(), 25);
}

TEST(DxEntry, RecordOfARowIsTrimmed) {
    DxRow row{QStringLiteral("0100\tSunday Mailbag    \tRadio Sun                \tQSL news"),
              false, true, false, 4};
    // The row text is split at its tabs and each part is trimmed; heard follows the row's flag
    // that is set true here.
    const DxEditRecord record = DxRecordOfRow(row);
    EXPECT_EQ(record.time, QStringLiteral("0100"));
    EXPECT_EQ(record.programme, QStringLiteral("Sunday Mailbag"));
    EXPECT_EQ(record.station, QStringLiteral("Radio Sun"));
    EXPECT_EQ(record.notes, QStringLiteral("QSL news"));
    EXPECT_TRUE(record.heard);
}

TEST(DxEdits, ModifyWithTheRecordOfARowHoldingACarriageReturnKeepsTheRowOnItsLine) {
    // The station of this line ends in a CR that is not a line end; written back at the end of
    // the new line, it joined the LF into a CR LF and the row no longer showed its line.
    const QByteArray file =
        Show("2300", ' ', "smtwhfa", "Late Show", "Radio Every") + "\r  \n" +
        Show("2330", ' ', "smtwhfa", "Later Show", "Radio Every", "notes with a \r inside") + "\n";
    ScopedWorkDir dir;
    dir.write(QStringLiteral("DXSHOWS.TXT"), file);
    DxPrograms programs{dir.path()};
    DxNames names;
    ASSERT_TRUE(Done(programs.build(names, SundayHalfPastMidnight())));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        // Each row's own record goes back through Modify. The rewritten line must hold no CR and
        // must still yield the row's text.
        const DxEditRecord record = DxRecordOfRow(programs.list().rows[row]);
        int current = -1;
        ASSERT_TRUE(Done(programs.edit(row, DxEdit::Modify, record, current)));
        const QList<QByteArray> lines = dir.read(QStringLiteral("DXSHOWS.TXT")).split('\n');
        EXPECT_FALSE(lines[row - 1].contains('\r'));
        EXPECT_EQ(DxRowText(QString::fromLatin1(lines[row - 1])).toStdString(),
                  programs.list().rows[row].text.toStdString());
    }
}

}  // namespace
}  // namespace orvane
