/*
 * Tests the QSL sidecar, a comma-separated file beside a log that holds one record of a report
 * sent and a reply received per log entry, matched by the entry's date, time, frequency and
 * station. Records come from log lines through QslRecordFor, are collected in a QslBook, written
 * by QslSidecarBytes and read back by ParseQslSidecar. Damaged lines are kept with a numbered
 * problem and written back in place. The fixture writes T.LOG and a two-record T.QSL, then checks
 * that edits, deletions and injected write failures keep the two files in step. The filters and
 * the marks run against a fixed date.
 */
#include "logbook/qsl_sidecar.h"

#include "logbook/log_file.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QByteArray kQslLog =
    " 9580.00\tkHz\t1430m\t05 Mar 97\tAM\t45444\tR Aus\r\n"
    "free text\r\n"
    " 6070.00\tkHz\t0100s\t01 Jan 96\tAM\t\t3\t\tCFRX\xff\t\tone\r\n"
    "15.0000\tMHz\t2200f\t07 Mar 97\tUSB\t\t44333\tW1AW\tHam\r\n";

// QslRecordFor is dereferenced without a check, so the line must be an entry. The way the report
// was sent defaults to post.
QslRecord QslSent(const QString& line, QDate sent, QslSentVia via = QslSentVia::Post) {
    QslRecord r = *QslRecordFor(line);
    r.sent = sent;
    r.sentVia = via;
    return r;
}

// The indexes 0 to 3 that the tests use are the four lines of kQslLog, in order.
QStringList QslLogLines() {
    return LogLinesOf(kQslLog);
}

TEST(QslSidecar, TheIdentityIsDateTimeFrequencyAndStationOfAnEntry) {
    const QStringList lines = QslLogLines();
    const std::optional<QslRecord> r = QslRecordFor(lines[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, QStringLiteral("05 Mar 97"));
    EXPECT_EQ(r->time, QStringLiteral("1430m"));
    EXPECT_EQ(r->frequency, QStringLiteral("9580.00 kHz"));
    EXPECT_EQ(r->station, QStringLiteral("R Aus"));
    // A record's key equals the key of its line, and this is how a record and a log entry find
    // each other.
    EXPECT_EQ(r->key(), QslKeyOf(lines[0]));
    EXPECT_FALSE(QslRecordFor(lines[1])) << "free text is no entry";
    // The notes are no part of the identity.
    EXPECT_EQ(QslKeyOf(lines[2]),
              QslKeyOf(QString(lines[2]).replace(QStringLiteral("one"), QStringLiteral("other"))));
    // The time is part of the identity: changing 1430m to 1431m gives another key.
    EXPECT_NE(QslKeyOf(lines[0]), QslKeyOf(QString(lines[0]).replace(QStringLiteral("1430m"),
                                                                     QStringLiteral("1431m"))));
}

// The QSL file starts with a header row, ends each line with CRLF and is encoded in Windows-1252.
TEST(QslSidecar, RoundTripInWindows1252WithCrLfAndAHeader) {
    const QStringList lines = QslLogLines();
    QslBook book;
    QslRecord a = QslSent(lines[0], QDate(2026, 3, 2), QslSentVia::EMail);
    a.received = QDate(2026, 4, 1);
    a.replyKind = QslReplyKind::EQsl;
    a.note = QStringLiteral("via \"Mr. X\", 5 \u20AC IRC");
    book.set(a);
    QslRecord b = *QslRecordFor(lines[3]);
    b.received = QDate(2026, 1, 9);
    b.replyKind = QslReplyKind::None;
    book.set(b);
    // Records are written in the order they were set. A note holding a comma is quoted with its
    // quotes doubled, the euro sign becomes the byte 0x80, and b's unset sent date and way are
    // left as empty fields.
    const QByteArray bytes = QslSidecarBytes(book);
    EXPECT_EQ(bytes,
              "Date,Time,Frequency,Station,Report sent,Sent by,Reply received,Reply kind,Note\r\n"
              "05 Mar 97,1430m,9580.00 kHz,R Aus,2026-03-02,e-mail,2026-04-01,e-QSL,"
              "\"via \"\"Mr. X\"\", 5 \x80 IRC\"\r\n"
              "07 Mar 97,2200f,15.0000 MHz,Ham,,,2026-01-09,none,\r\n");
    // The parse gives back equal records, and writing them again reproduces the same bytes.
    const QslBook back = ParseQslSidecar(bytes);
    EXPECT_TRUE(back.problems.empty());
    ASSERT_EQ(back.records().size(), 2u);
    EXPECT_EQ(back.records()[0], a);
    EXPECT_EQ(back.records()[1], b);
    EXPECT_EQ(QslSidecarBytes(back), bytes);
}

TEST(QslSidecar, AStationWithAWindows1252ByteFindsItsRecord) {
    // The log holds the byte 0x80 (read as Latin-1); the QSL file holds the same byte.
    const QString line =
        LogLinesOf(" 9580.00\tkHz\t1430\t05 Mar 97\tAM\t\t\t\tRadio \x80uro\r\n")[0];
    QslBook book;
    book.set(QslSent(line, QDate(2026, 1, 1)));
    // The station's byte 0x80 is written out as the same single byte, so the key parsed back still
    // matches QslKeyOf of the log line.
    EXPECT_TRUE(QslSidecarBytes(book).contains(",Radio \x80uro,"));
    const QslBook back = ParseQslSidecar(QslSidecarBytes(book));
    EXPECT_NE(back.find(QslKeyOf(line)), nullptr);
}

// Each damaged line is placed between a good line and a later valid line. In every case it must
// give exactly one problem, and both good records must still load.
TEST(QslSidecarBadInput, ADamagedLineIsNamedAndKeptTheRestLoads) {
    const QByteArray good = "05 Mar 97,1430m,9580.00 kHz,R Aus,2026-03-02,post,,,\r\n";
    struct Case {
        QByteArray line;
        const char* reason;
    };
    const Case cases[] = {
        {"05 Mar 97,1430m,9580.00 kHz,R Aus,2026-03-02,post,,", "8 fields instead of 9"},
        {"05 Mar 97,1430m,9580.00 kHz,X,2026-13-02,post,,,", "is no date"},
        {"05 Mar 97,1430m,9580.00 kHz,X,2026-03-02,pigeon,,,", "missing or unknown"},
        {"05 Mar 97,1430m,9580.00 kHz,X,,post,,,", "a way but no date"},
        {"05 Mar 97,1430m,9580.00 kHz,X,,,2026-01-01,postcard,", "missing or unknown"},
        {"05 Mar 97,1430m,9580.00 kHz,X,,,,card,", "a kind but no date"},
        {",1430m,9580.00 kHz,X,2026-03-02,post,,,", "date, time or frequency is missing"},
        {"05 Mar 97,1430m,9580.00 kHz,\"X,2026-03-02,post,,,", "quote"},
        {"05 Mar 97,1430m,9580.00 kHz,X,,,,,", "nothing is recorded"},
        {"05 Mar 97,1430m,9580.00 kHz,R Aus,2026-01-01,post,,,", "already has a line"},
        {QByteArray(5000, 'x'), "too long"},
        // Written again, a carriage return would become a blank and change the identity.
        {"05 Mar 97,1430m,9580.00 \rkHz,X,2026-03-02,post,,,", "a line end"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = QslSidecarHeader().toLatin1() + "\r\n" + good + c.line +
                                 "\r\n06 Mar 97,1500,6070 kHz,Y,,,,,later\r\n";
        const QslBook book = ParseQslSidecar(bytes);
        // The case that repeats R Aus's identity shows that a second line for a key already loaded
        // is a problem, not a replacement.
        ASSERT_EQ(book.problems.size(), 1u) << c.line.constData();
        // Problem line numbers count from 1 and include the header.
        EXPECT_EQ(book.problems[0].line, 3);
        EXPECT_TRUE(book.problems[0].reason.contains(QLatin1String(c.reason)))
            << c.line.constData() << " -> " << book.problems[0].reason.toStdString();
        EXPECT_EQ(book.records().size(), 2u) << c.line.constData();
        // Written again, the damaged line is still there, byte for byte, on its own line number.
        EXPECT_EQ(QslSidecarBytes(book), bytes) << c.line.constData();
    }
    // The text names the file without its directory, gives the number of problems, and lists each
    // problem as "line N: reason", with a carriage return before each one.
    const QString text =
        QslProblemsText(QStringLiteral("/x/MY.QSL"), {{3, "why", {}}, {7, "other", {}}});
    EXPECT_TRUE(text.startsWith(QStringLiteral("MY.QSL: 2 lines could not be read.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\rline 3: why\rline 7: other")));
}

// A damaged line keeps its line number while records come and go around it (a record removed
// before it is made up by the next record); records added go after it.
TEST(QslSidecarBadInput, DamagedLinesKeepTheirPlaceWhenRecordsComeAndGo) {
    // The damaged line has no sent, received or note values, so it is rejected with "nothing is
    // recorded".
    const QByteArray header = QslSidecarHeader().toLatin1() + "\r\n";
    const QByteArray a = "05 Mar 97,1430m,9580.00 kHz,A,2026-03-02,post,,,\r\n";
    const QByteArray bad = "05 Mar 97,1430m,9580.00 kHz,X,,,,,\r\n";
    const QByteArray b = "06 Mar 97,1500,6070 kHz,B,,,,,later\r\n";
    const QByteArray c = "07 Mar 97,1600,7000 kHz,C,,,,,new\r\n";
    QslBook book = ParseQslSidecar(header + a + bad + b);
    ASSERT_EQ(book.problems.size(), 1u);
    QslRecord added = *QslRecordFor(QStringLiteral(" 7000\tkHz\t1600\t07 Mar 97\tAM\t\t\t\tC"));
    added.note = QStringLiteral("new");
    book.set(added);
    // A newly set record goes after every line that was read, damaged lines included.
    EXPECT_EQ(QslSidecarBytes(book), header + a + bad + b + c);
    ASSERT_TRUE(book.remove(book.records().front().key()));
    EXPECT_EQ(QslSidecarBytes(book), header + b + bad + c);
}

// A damaged line that still yields date, time, frequency and station names the entry through
// problems[].key. Saving a record for that entry then drops the line.
TEST(QslSidecarBadInput, ADamagedLineNamesItsEntryAndASavedRecordTakesItsPlace) {
    const QString cfrx = QStringLiteral("01 Jan 96\t0100s\t6070.00 kHz\tCFRX");
    struct Case {
        QByteArray line;
        QString key;  // the entry the damaged line still names; empty: none
    };
    // The first three cases still give CFRX's identity, including the one with blanks around the
    // time and a quoted station. The last three lack the station or the time, or have an unclosed
    // quote, so they name no entry.
    const Case cases[] = {
        {"01 Jan 96,0100s,6070.00 kHz,CFRX,someday,post,,,", cfrx},
        {"01 Jan 96, 0100s ,6070.00 kHz,\"CFRX\",2026-01-01,pigeon,,,", cfrx},
        {"01 Jan 96,0100s,6070.00 kHz,CFRX,2026-01-01", cfrx},
        {"01 Jan 96,0100s,6070.00 kHz", QString()},
        {"01 Jan 96,,6070.00 kHz,CFRX,2026-01-01,post,,,", QString()},
        {"01 Jan 96,0100s,6070.00 kHz,\"CFRX,2026-01-01,post,,,", QString()},
    };
    const QslRecord saved = QslSent(QslLogLines()[2], QDate(2026, 2, 3));
    ASSERT_EQ(saved.key(), cfrx);
    for (const Case& c : cases) {
        QslBook book = ParseQslSidecar(QslSidecarHeader().toLatin1() + "\r\n" + c.line + "\r\n");
        ASSERT_EQ(book.problems.size(), 1u) << c.line.constData();
        EXPECT_EQ(book.problems[0].key, c.key) << c.line.constData();
        // damagedLineOf gives the index of the problem that names the key, or -1 when no problem
        // names it.
        EXPECT_EQ(book.damagedLineOf(cfrx), c.key.isEmpty() ? -1 : 0) << c.line.constData();
        // The record saved for the entry replaces a line that names it; any other line stays.
        book.set(saved);
        // dropDamagedLines returns how many problems for the key it removed.
        EXPECT_EQ(book.dropDamagedLines(cfrx), c.key.isEmpty() ? 0 : 1);
        const QByteArray bytes = QslSidecarBytes(book);
        // When the damaged line named CFRX, only the saved record remains. Otherwise both the
        // damaged line and the record are written.
        EXPECT_EQ(bytes.count("01 Jan 96,"), c.key.isEmpty() ? 2 : 1) << bytes.constData();
        EXPECT_EQ(bytes.contains(c.line), c.key.isEmpty()) << bytes.constData();
        // problems and keptLines are removed together, so their sizes stay equal.
        EXPECT_EQ(book.problems.size(), book.keptLines.size());
    }
}

TEST(QslSidecar, TheFileSitsBesideTheLogAndAMissingOneIsEmpty) {
    // The log's extension is replaced by an upper-case .QSL, or .QSL is appended when the name has
    // none.
    EXPECT_EQ(QslSidecarPath(QStringLiteral("/a/b/ORVSET.LOG")), QStringLiteral("/a/b/ORVSET.QSL"));
    EXPECT_EQ(QslSidecarPath(QStringLiteral("/a/my.log")), QStringLiteral("/a/my.QSL"));
    EXPECT_EQ(QslSidecarPath(QStringLiteral("/a/NOEXT")), QStringLiteral("/a/NOEXT.QSL"));
    test::ScopedWorkDir dir;
    QslBook book;
    book.set(QslSent(QslLogLines()[0], QDate(2026, 1, 1)));
    // Reading a missing file succeeds and leaves the book empty, even though it held a record
    // before the call.
    EXPECT_TRUE(ReadQslSidecar(dir.file(QStringLiteral("T.LOG")), book).ok());
    EXPECT_TRUE(book.isEmpty());
}

// Each test starts with T.LOG and a T.QSL that holds records for entry 0 (noted "first") and entry
// 3.
class QslSidecarEdits : public testing::Test {
protected:
    QslSidecarEdits() {
        dir.write(QStringLiteral("T.LOG"), kQslLog);
        lines = QslLogLines();
        QslBook book;
        QslRecord first = QslSent(lines[0], QDate(2026, 3, 2));
        first.note = QStringLiteral("first");
        book.set(first);
        book.set(QslSent(lines[3], QDate(2026, 3, 3)));
        FileOps ops;
        EXPECT_TRUE(WriteQslSidecar(log(), book, ops).ok());
    }
    QString log() const { return dir.file(QStringLiteral("T.LOG")); }
    // Rereads T.QSL from disk and expects it to load with no problems.
    QslBook sidecar() const {
        QslBook book;
        EXPECT_TRUE(ReadQslSidecar(log(), book).ok());
        EXPECT_TRUE(book.problems.empty());
        return book;
    }
    test::ScopedWorkDir dir;
    QStringList lines;
};

TEST_F(QslSidecarEdits, AnEditedEntryTakesItsRecordAlong) {
    const QString edited =
        QString(lines[0]).replace(QStringLiteral("R Aus"), QStringLiteral("Radio Australia"));
    FileOps ops;
    // The second argument is the line's index in the log, passed together with its old and new
    // text.
    ASSERT_TRUE(RewriteLogEntry(log(), 0, lines[0], edited, ops).ok());
    // The record moves to the edited line's key. It takes the new station but keeps its note and
    // sent date.
    const QslBook book = sidecar();
    EXPECT_EQ(book.find(QslKeyOf(lines[0])), nullptr);
    const QslRecord* moved = book.find(QslKeyOf(edited));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->station, QStringLiteral("Radio Australia"));
    EXPECT_EQ(moved->note, QStringLiteral("first"));
    EXPECT_EQ(moved->sent, QDate(2026, 3, 2));
    EXPECT_EQ(book.records().size(), 2u);
    // An edit of the notes keeps the identity and the QSL file as it was.
    const QByteArray before = dir.read(QStringLiteral("T.QSL"));
    // Notes do not belong to the identity, so editing them leaves T.QSL unchanged byte for byte.
    ASSERT_TRUE(
        RewriteLogEntry(log(), 3, lines[3], lines[3] + QStringLiteral("\xff\t\tnote"), ops).ok());
    EXPECT_EQ(dir.read(QStringLiteral("T.QSL")), before);
}

TEST_F(QslSidecarEdits, ADeletedEntryDropsItsRecordUnlessAnotherEntryHasItsIdentity) {
    FileOps ops;
    // Deleting entry 3 removes its record and leaves one.
    ASSERT_TRUE(RewriteLogEntry(log(), 3, lines[3], std::nullopt, ops).ok());
    EXPECT_EQ(sidecar().find(QslKeyOf(lines[3])), nullptr);
    EXPECT_EQ(sidecar().records().size(), 1u);
    // The same entry logged twice: deleting one keeps the record for the other.
    ASSERT_TRUE(AddLogLine(log(), lines[0], ops).ok());
    QStringList now;
    ASSERT_TRUE(ReadLogFile(log(), now).ok());
    ASSERT_TRUE(RewriteLogEntry(log(), 0, lines[0], std::nullopt, ops).ok());
    EXPECT_NE(sidecar().find(QslKeyOf(lines[0])), nullptr);
}

// The edit gives entry 0 the exact identity of entry 3. Entry 3's own record wins, and the record
// that was moved out stays as an orphan.
TEST_F(QslSidecarEdits, AnEditOntoAnIdentityWithARecordKeepsBothRecords) {
    const QString edited =
        QString(lines[0])
            .replace(QStringLiteral(" 9580.00\tkHz"), QStringLiteral("15.0000\tMHz"))
            .replace(QStringLiteral("1430m"), QStringLiteral("2200f"))
            .replace(QStringLiteral("05 Mar 97"), QStringLiteral("07 Mar 97"))
            .replace(QStringLiteral("R Aus"), QStringLiteral("Ham"));
    // This guards the premise that the four replacements really produce entry 3's key.
    ASSERT_EQ(QslKeyOf(edited), QslKeyOf(lines[3]));
    FileOps ops;
    ASSERT_TRUE(RewriteLogEntry(log(), 0, lines[0], edited, ops).ok());
    const QslBook book = sidecar();
    EXPECT_EQ(book.records().size(), 2u);
    // Entry 3's sent date of 2026-03-03 survives, so the moved record did not overwrite it.
    EXPECT_EQ(book.find(QslKeyOf(lines[3]))->sent, QDate(2026, 3, 3));
    // The moved-out record stays, listed as one without its entry.
    QStringList now;
    ASSERT_TRUE(ReadLogFile(log(), now).ok());
    // QslOrphans returns the records whose identity no line of the log has. Here that is the
    // former entry 0, noted "first".
    const auto orphans = QslOrphans(now, book);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0]->note, QStringLiteral("first"));
}

TEST_F(QslSidecarEdits, ALogRewrittenElsewhereKeepsAndListsTheRecordsWithoutEntry) {
    // Another program rewrote the log without its first entry.
    dir.write(QStringLiteral("T.LOG"), kQslLog.mid(kQslLog.indexOf("free text")));
    QStringList now;
    ASSERT_TRUE(ReadLogFile(log(), now).ok());
    QslBook book = sidecar();
    const auto orphans = QslOrphans(now, book);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0]->station, QStringLiteral("R Aus"));
    // Marking another entry writes the file with the orphan still in it.
    book.set(QslSent(now[1], QDate(2026, 5, 5)));
    FileOps ops;
    ASSERT_TRUE(WriteQslSidecar(log(), book, ops).ok());
    // The file holds R Aus (the orphan), Ham and CFRX.
    EXPECT_EQ(sidecar().records().size(), 3u);
    // The entry logged again finds its record.
    ASSERT_TRUE(AddLogLine(log(), lines[0], ops).ok());
    ASSERT_TRUE(ReadLogFile(log(), now).ok());
    // Once R Aus is logged again, its record matches and no orphans are left.
    EXPECT_TRUE(QslOrphans(now, sidecar()).empty());
}

TEST_F(QslSidecarEdits, InjectedFailuresLeaveTheLogAndTheQslFileAsTheyWere) {
    const QByteArray logBefore = dir.read(QStringLiteral("T.LOG"));
    const QByteArray qslBefore = dir.read(QStringLiteral("T.QSL"));
    const QString edited =
        QString(lines[0]).replace(QStringLiteral("R Aus"), QStringLiteral("Radio Australia"));
    struct Write {
        const char* name;
        int lastRename;  // the log and its QSL file, or the QSL file alone
        std::function<Result(FileOps&)> run;
    };
    // Edit and delete rewrite both the log and its QSL file, while mark rewrites only the QSL
    // file. lastRename follows that split.
    const Write writes[] = {
        {"edit", 1, [&](FileOps& ops) { return RewriteLogEntry(log(), 0, lines[0], edited, ops); }},
        {"delete", 1,
         [&](FileOps& ops) { return RewriteLogEntry(log(), 0, lines[0], std::nullopt, ops); }},
        {"mark", 0,
         [&](FileOps& ops) {
             QslBook book = sidecar();
             book.set(QslSent(lines[2], QDate(2026, 6, 6)));
             return WriteQslSidecar(log(), book, ops);
         }},
    };
    for (const Write& w : writes) {
        // For each write, RewriteFaults gives a set of faults, and each fault is set up on a fresh
        // FaultyFileOps.
        for (const test::InjectedFault& fault : test::RewriteFaults(w.lastRename)) {
            test::FaultyFileOps ops;
            fault.arrange(ops);
            Result result;
            // For a disk-full fault, the size limit of 16 holds only while the write runs.
            if (fault.diskFull) {
                test::FileSizeLimit limit(16);
                result = w.run(ops);
            } else {
                result = w.run(ops);
            }
            EXPECT_FALSE(result.ok()) << w.name << " / " << fault.name;
            // The reason names the file that failed and starts with "ERROR: T.".
            EXPECT_TRUE(result.reason().startsWith(QStringLiteral("ERROR: T.")))
                << w.name << " / " << fault.name << ": " << result.reason().toStdString();
            EXPECT_EQ(dir.read(QStringLiteral("T.LOG")), logBefore)
                << w.name << " / " << fault.name;
            EXPECT_EQ(dir.read(QStringLiteral("T.QSL")), qslBefore)
                << w.name << " / " << fault.name;
            // No temporary or partly written file is left behind in the directory.
            EXPECT_EQ(test::FilesIn(dir.path()),
                      (QStringList{QStringLiteral("T.LOG"), QStringLiteral("T.QSL")}));
        }
    }
}

TEST(QslFilters, OnAFakeClock) {
    const QStringList lines = QslLogLines();
    QslBook book;
    // Fixing the date keeps the day counts exact: thirty days before 2026-06-30 is 2026-05-31.
    const QDate today(2026, 6, 30);
    book.set(QslSent(lines[0], today.addDays(-30)));  // sent, no reply for 30 days
    QslRecord confirmed = QslSent(lines[2], today.addDays(-100));
    confirmed.received = today.addDays(-10);
    confirmed.replyKind = QslReplyKind::Card;
    book.set(confirmed);
    // A reply received with kind None counts as a refusal, not a confirmation.
    QslRecord refused = QslSent(lines[3], today.addDays(-100));
    refused.received = today.addDays(-5);
    refused.replyKind = QslReplyKind::None;
    book.set(refused);
    struct Case {
        QslFilter filter;
        int days;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {QslFilter::All, 0, {0, 1, 2, 3}},  {QslFilter::SentNoReply, 0, {0}},
        {QslFilter::NoReplyAfter, 30, {0}}, {QslFilter::NoReplyAfter, 31, {}},
        {QslFilter::Confirmed, 0, {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QslFilterRows(lines, book, c.filter, today, c.days), c.rows)
            << static_cast<int>(c.filter) << " " << c.days;
    // S, C and R stand for sent, confirmed and refused. An entry with no record gets an empty
    // mark.
    EXPECT_EQ(QslMark(book.find(QslKeyOf(lines[0]))), QStringLiteral("S"));
    EXPECT_EQ(QslMark(book.find(QslKeyOf(lines[2]))), QStringLiteral("C"));
    EXPECT_EQ(QslMark(book.find(QslKeyOf(lines[3]))), QStringLiteral("R"));
    EXPECT_EQ(QslMark(nullptr), QString());
    EXPECT_EQ(QslStateText(*book.find(QslKeyOf(lines[0])), today),
              QStringLiteral("Report sent 2026-05-31 by post; no reply after 30 days"));
}

}  // namespace
}  // namespace orvane
