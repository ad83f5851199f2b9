/*
 * Checks how log lines are exported to ADIF, ADX and CSV, and how an export file is written. Each
 * export is parsed back by a small reader of the test's own (ReadAdif, ReadAdx on
 * QXmlStreamReader, ReadCsv) and compared field by field with expected maps, using log lines built
 * through BuildLogLine by Line(). The tests also check the InterchangeCounts each export fills in
 * and the ASCII transliteration of Windows-1252 text. Other tests check how a QslBook's state
 * becomes ADIF's QSL fields, and that a failed WriteInterchangeFile leaves the previous file in
 * place.
 */
#include "logbook/log_interchange.h"

#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"
#include "support/fault_injection.h"
#include "support/test_dir.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <map>
#include <vector>

namespace orvane {
namespace {

using AdifRecord = std::map<QByteArray, QByteArray>;

// A small ADIF reader of the test's own: after the header's <EOH>, fields <NAME:LENGTH[:TYPE]>
// and their LENGTH bytes, each record closed by <EOR>. Any fault in the layout fails the test.
std::vector<AdifRecord> ReadAdif(const QByteArray& text, AdifRecord* header = nullptr) {
    std::vector<AdifRecord> records;
    AdifRecord current;
    // A header exists only when the text starts with something other than '<'. In that case, a
    // record closed before <EOH> is reported.
    bool inHeader = text.size() > 0 && text[0] != '<';
    qsizetype at = 0;
    while (true) {
        // Anything between a value and the next '<', such as line breaks or header text, is
        // skipped.
        const qsizetype open = text.indexOf('<', at);
        if (open < 0) break;
        const qsizetype close = text.indexOf('>', open);
        EXPECT_GT(close, open);
        // The EXPECT above has already failed; stopping here keeps the reader from running past
        // the text.
        if (close < 0) break;
        // "CALL:4" splits into two parts and "FREQ:8:N" into three, and the type part is ignored.
        // Names are uppercased so that comparing them with the expected maps does not depend on
        // case.
        const QList<QByteArray> tagParts = text.mid(open + 1, close - open - 1).split(':');
        const QByteArray name = tagParts[0].toUpper();
        at = close + 1;
        if (name == "EOH") {
            // Fields gathered before <EOH> belong to the header, and they are handed back only if
            // the caller asked for them.
            if (header) *header = current;
            current.clear();
            inHeader = false;
            continue;
        }
        if (name == "EOR") {
            EXPECT_FALSE(inHeader);
            records.push_back(current);
            current.clear();
            continue;
        }
        // The value is taken by its declared length, not by searching for the next '<', so a value
        // like "<loud> & clear" reads correctly. For "<NAME:3>Net", at points just past '>', the
        // value is "Net", and at then moves on by 3.
        EXPECT_GE(tagParts.size(), 2) << name.constData();
        bool ok = false;
        const int length = tagParts.value(1).toInt(&ok);
        EXPECT_TRUE(ok) << name.constData();
        EXPECT_LE(at + length, text.size());
        EXPECT_EQ(current.count(name), 0u) << "field twice: " << name.constData();
        current[name] = text.mid(at, length);
        at += length;
    }
    // After the last <EOR> no fields may be left over.
    EXPECT_TRUE(current.empty()) << "a record without <EOR>";
    return records;
}

// The fixed fields are given as Latin-1, while station and notes are QStrings so that tests can
// pass characters beyond Latin-1 or Windows-1252 bytes read through LogText.
QString Line(const char* freq, const char* unit, const char* time, const char* date,
             const char* mode, const char* rate, const char* sinpo, const char* call,
             const QString& station, const QStringList& notes = {}) {
    LogFields f;
    f.freq = QString::fromLatin1(freq);
    f.unit = QString::fromLatin1(unit);
    f.time = QString::fromLatin1(time);
    f.date = QString::fromLatin1(date);
    f.mode = QString::fromLatin1(mode);
    f.rate = QString::fromLatin1(rate);
    f.sinpo = QString::fromLatin1(sinpo);
    f.call = QString::fromLatin1(call);
    f.station = station;
    return BuildLogLine(f, notes);
}

// Each entry of a log and the exact fields its ADIF record must hold (and no others).
struct AdifCase {
    const char* name;
    QString line;
    AdifRecord fields;
};

// Traced conversions: "05 Mar 97" becomes 19970305, "07 Mar 26" becomes 20260307 and "01 Jan 00"
// becomes 20000101. A kHz value is turned into MHz with six decimals (" 9580.00" gives 9.580000),
// and a letter after the time is dropped ("1430m" gives 1430). USB and LSB become SSB with a
// SUBMODE, and "cw" or "LSB " are accepted. The SINPO goes to RST_SENT, the rate to
// APP_ORVANE_RATE, and notes are joined with CRLF. 29 Feb 23 loses only its QSO_DATE.
std::vector<AdifCase> AdifCases() {
    return {
        {"kHz, AM, notes",
         Line(" 9580.00", "kHz", "1430m", "05 Mar 97", "AM", "", "45444", "",
              QStringLiteral("Radio Australia"),
              {QStringLiteral("QSL via email"), QStringLiteral("<loud> & clear")}),
         {{"SWL", "Y"},
          {"QSO_DATE", "19970305"},
          {"TIME_ON", "1430"},
          {"FREQ", "9.580000"},
          {"MODE", "AM"},
          {"NAME", "Radio Australia"},
          {"RST_SENT", "45444"},
          {"NOTES", "QSL via email\r\n<loud> & clear"}}},
        {"MHz, USB, call sign",
         Line("15.0000", "MHz", "2200f", "07 Mar 26", "USB", "", "44333", "W1AW",
              QStringLiteral("Ham")),
         {{"SWL", "Y"},
          {"QSO_DATE", "20260307"},
          {"TIME_ON", "2200"},
          {"FREQ", "15.000000"},
          {"MODE", "SSB"},
          {"SUBMODE", "USB"},
          {"CALL", "W1AW"},
          {"NAME", "Ham"},
          {"RST_SENT", "44333"}}},
        {"LSB",
         Line(" 3699.50", "kHz", "0300", "31 Dec 1999", "LSB ", "", "", "", "Net"),
         {{"SWL", "Y"},
          {"QSO_DATE", "19991231"},
          {"TIME_ON", "0300"},
          {"FREQ", "3.699500"},
          {"MODE", "SSB"},
          {"SUBMODE", "LSB"},
          {"NAME", "Net"}}},
        {"CW, FM",
         Line("  500.00", "kHz", "0000", "01 Jan 00", "cw", "", "", "SOS", "Ship"),
         {{"SWL", "Y"},
          {"QSO_DATE", "20000101"},
          {"TIME_ON", "0000"},
          {"FREQ", "0.500000"},
          {"MODE", "CW"},
          {"CALL", "SOS"},
          {"NAME", "Ship"}}},
        {"RTTY with its rate, Latin-1 station",
         Line("10.1000", "MHz", "2359", "29 Feb 24", "RTTY", "50/425", "", "DDK9",
              QStringLiteral("Deutscher Wetterdienst P\u00f6t")),
         {{"SWL", "Y"},
          {"QSO_DATE", "20240229"},
          {"TIME_ON", "2359"},
          {"FREQ", "10.100000"},
          {"MODE", "RTTY"},
          {"CALL", "DDK9"},
          {"NAME", "Deutscher Wetterdienst Pot"},
          {"APP_ORVANE_RATE", "50/425"}}},
        // What cannot be read is left out of the record, never guessed.
        {"unknown mode, no date, bad time",
         Line("  abc   ", "kHz", "25:61", "yesterday", "AMS", "", "", "", "Mystery"),
         {{"SWL", "Y"}, {"NAME", "Mystery"}}},
        {"FM, 29 Feb of a common year",
         Line(" 100.000", "MHz", "0815x", "29 Feb 23", "FM", "", "", "", "Local"),
         {{"SWL", "Y"},
          {"TIME_ON", "0815"},
          {"FREQ", "100.000000"},
          {"MODE", "FM"},
          {"NAME", "Local"}}},
    };
}

TEST(AdifExport, EveryFieldOfEveryEntryReadsBack) {
    QStringList lines;
    for (const AdifCase& c : AdifCases()) lines << c.line;
    // A free-text line between entries is skipped, so the remaining records still line up with
    // AdifCases in order.
    lines.insert(2, QStringLiteral("A free text line of the log"));
    InterchangeCounts counts;
    // The timestamp is passed in, so the header can be checked exactly.
    const QByteArray adif = AdifExport(lines, QStringLiteral("20260301 120000"), counts);
    AdifRecord header;
    const std::vector<AdifRecord> records = ReadAdif(adif, &header);
    EXPECT_EQ(header["ADIF_VER"], "3.1.0");
    EXPECT_EQ(header["PROGRAMID"], "Orvane");
    EXPECT_EQ(header["CREATED_TIMESTAMP"], "20260301 120000");
    const std::vector<AdifCase> cases = AdifCases();
    ASSERT_EQ(records.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(records[i], cases[i].fields) << cases[i].name;
    // withoutDate counts "yesterday" and 29 Feb 23; transliterated counts only the "Pöt" station.
    EXPECT_EQ(counts.entries, 7);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(counts.withoutDate, 2);
    EXPECT_EQ(counts.transliterated, 1);
    // ADIF keeps ADI to ASCII; other loggers read it as Latin-1.
    EXPECT_TRUE(std::all_of(adif.begin(), adif.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

// A log line as the log file holds it: Windows-1252 bytes read one for one as Latin-1.
QString LogText(const char* windows1252) {
    // fromLatin1 maps each byte to the code point of the same value, so byte 0x80 becomes U+0080;
    // Windows1252Text converts such text afterwards.
    return QString::fromLatin1(windows1252);
}

// Each case goes through Windows1252Text first and then AsciiTransliteration. For example, ß
// becomes "ss", Æ becomes "AE", ½ becomes "1/2", € becomes "EUR" and curly quotes become '"'. A
// character with no ASCII form, such as ¿, the CJK character or the emoji, becomes '?'. Characters
// already outside Latin-1, such as Ł and ź, are also mapped. ASCII text, tab included, passes
// through unchanged.
TEST(AsciiTransliteration, EachLetterAsItsNearestAscii) {
    struct Case {
        QString logged;  // as the log file's bytes read it
        const char* ascii;
    };
    const Case cases[] = {
        {LogText("P\xf6t"), "Pot"},
        {LogText("Stra\xdf"
                 "e"),
         "Strasse"},
        {LogText("\xc6r\xf8 K\xf8"
                 "benhavn"),
         "AEro Kobenhavn"},
        {LogText("Fran\xe7"
                 "ais \xbd"),
         "Francais 1/2"},
        {LogText("\x80 5, \x93Q\x94 \x96 \x8akoda \x9c"), "EUR 5, \"Q\" - Skoda oe"},
        {LogText("Gda\xf1sk \xb0 \xbfqu\xe9?"), "Gdansk deg ?que?"},
        {QStringLiteral("\u0141\u00f3d\u017a \u4e2d \U0001F4FB"), "Lodz ? ?"},
        {LogText("plain ASCII\t<&>"), "plain ASCII\t<&>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsciiTransliteration(Windows1252Text(c.logged)), QLatin1String(c.ascii))
            << c.ascii;
    // The bytes Windows-1252 leaves unassigned stay as read.
    EXPECT_EQ(Windows1252Text(LogText("\x81\x8d\x8f\x90\x9d")), LogText("\x81\x8d\x8f\x90\x9d"));
}

using AdxRecord = std::map<QString, QString>;

// ADX as an XML reader takes it: the header's and each record's elements by name, an APP
// element as "APP:<PROGRAMID>:<FIELDNAME>:<TYPE>". Any XML fault fails the test.
std::vector<AdxRecord> ReadAdx(const QByteArray& xml, AdxRecord* header) {
    // current gathers one element's fields. The closing HEADER or RECORD hands it over through
    // std::exchange, which also clears it for the next one.
    std::vector<AdxRecord> records;
    QXmlStreamReader reader(xml);
    AdxRecord current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            if (reader.isEndElement() && reader.name() == QLatin1String("HEADER") && header)
                *header = std::exchange(current, {});
            if (reader.isEndElement() && reader.name() == QLatin1String("RECORD"))
                records.push_back(std::exchange(current, {}));
            continue;
        }
        const QString name = reader.name().toString();
        // An opening HEADER or RECORD must find no fields left over from before.
        if (name == QLatin1String("HEADER") || name == QLatin1String("RECORD")) {
            EXPECT_TRUE(current.empty());
            continue;
        }
        // The container elements only wrap records, so they are stepped over.
        if (name == QLatin1String("ADX") || name == QLatin1String("RECORDS")) continue;
        // A field: HEADER's or RECORD's child element.
        QString key = name;
        // An APP element is keyed by its three attributes. For example, PROGRAMID="ORVANE",
        // FIELDNAME="RATE" and TYPE="S" give "APP:ORVANE:RATE:S".
        if (key == QLatin1String("APP"))
            for (const char* attribute : {"PROGRAMID", "FIELDNAME", "TYPE"})
                key += u':' + reader.attributes().value(QLatin1String(attribute)).toString();
        EXPECT_EQ(current.count(key), 0u) << "element twice: " << key.toStdString();
        // readElementText reads up to the field's closing tag, so the next readNext continues
        // after that field.
        current[key] = reader.readElementText();
    }
    // Malformed XML stops the reader and shows up here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(current.empty());
    return records;
}

// NAME and NOTES carry the ASCII transliteration, while NAME_INTL and NOTES_INTL carry the Unicode
// text taken from the Windows-1252 bytes (€ and curly quotes). The '<' and '&' in the notes come
// back literally, so the XML must have escaped them. The free-text line is skipped.
TEST(AdxExport, InternationalTextLivesInTheIntlFieldsOnly) {
    const QStringList lines = {
        Line("10.1000", "MHz", "2359", "29 Feb 24", "RTTY", "50/425", "", "DDK9",
             LogText("Deutscher Wetterdienst P\xf6t"),
             {LogText("QSL \x80 2 <via> & \x93mail\x94"), QStringLiteral("second")}),
        QStringLiteral("free text"),
        Line(" 9580.00", "kHz", "1430", "05 Mar 97", "AM", "", "45444", "",
             QStringLiteral("Radio Australia")),
    };
    InterchangeCounts counts;
    const QByteArray adx = AdxExport(lines, QStringLiteral("20260301 120000"), counts);
    EXPECT_TRUE(adx.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    AdxRecord header;
    const std::vector<AdxRecord> records = ReadAdx(adx, &header);
    EXPECT_EQ(header, (AdxRecord{{"ADIF_VER", "3.1.0"},
                                 {"PROGRAMID", "Orvane"},
                                 {"CREATED_TIMESTAMP", "20260301 120000"}}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0],
              (AdxRecord{
                  {"SWL", "Y"},
                  {"QSO_DATE", "20240229"},
                  {"TIME_ON", "2359"},
                  {"FREQ", "10.100000"},
                  {"MODE", "RTTY"},
                  {"CALL", "DDK9"},
                  {"NAME", "Deutscher Wetterdienst Pot"},
                  {"NAME_INTL", QStringLiteral("Deutscher Wetterdienst P\u00f6t")},
                  {"NOTES", "QSL EUR 2 <via> & \"mail\"\r\nsecond"},
                  {"NOTES_INTL", QStringLiteral("QSL \u20ac 2 <via> & \u201cmail\u201d\r\nsecond")},
                  {"APP:ORVANE:RATE:S", "50/425"}}));
    // An entry in ASCII has no international fields.
    EXPECT_EQ(records[1].count(QStringLiteral("NAME_INTL")), 0u);
    EXPECT_EQ(records[1].at(QStringLiteral("NAME")), QStringLiteral("Radio Australia"));
    EXPECT_EQ(counts.entries, 2);
    EXPECT_EQ(counts.skipped, 1);
}

// A small RFC 4180 reader: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<QStringList> ReadCsv(const QString& text) {
    // This is a small state machine. Inside quotes, "" gives one quote and a single quote closes
    // the field. Outside quotes, a comma ends a field and LF ends a row, while CR is dropped but
    // must be followed by LF. A line break inside a quoted field stays part of the value.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            EXPECT_TRUE(field.isEmpty()) << "quote inside an unquoted field";
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == u'\n') << "CR without LF";
        } else if (c == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    // The last row must end in a line end, just like the others.
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "last row without its line end";
    return rows;
}

// The CSV is read as UTF-8. The first row must match CsvExportHeader, and each entry row must
// match its expected values. Windows-1252 text comes back as Unicode (ø, €) and is not
// transliterated. Quotes and commas in the station name and notes survive the quoting, and the
// last three columns repeat the date, time and mode as logged. The free-text line is counted as
// skipped.
TEST(CsvExport, HeaderAndEveryEntryReadBackThroughQuoting) {
    const QStringList lines = {
        Line(" 9580.00", "kHz", "1430m", "05 Mar 97", "AM", "", "45444", "",
             QStringLiteral("Radio \"Down Under\", Sydney"),
             {QStringLiteral("one"), QStringLiteral("two, three")}),
        Line("15.0000", "MHz", "2200f", "07 Mar 26", "USB", "", "44333", "W1AW",
             LogText("K\xf8"
                     "benhavn \x80")),
        QStringLiteral("free text"),
    };
    InterchangeCounts counts;
    const QByteArray csv = CsvExport(lines, counts);
    const std::vector<QStringList> rows = ReadCsv(QString::fromUtf8(csv));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], CsvExportHeader().split(u','));
    EXPECT_EQ(rows[1], (QStringList{"1997-03-05", "14:30", "9.580000", "AM", "", "",
                                    "Radio \"Down Under\", Sydney", "45444", "",
                                    "one\r\ntwo, three", "05 Mar 97", "1430m", "AM"}));
    EXPECT_EQ(rows[2], (QStringList{"2026-03-07", "22:00", "15.000000", "SSB", "USB", "W1AW",
                                    QStringLiteral("K\u00f8benhavn \u20ac"), "44333", "", "",
                                    "07 Mar 26", "2200f", "USB"}));
    EXPECT_EQ(counts.entries, 2);
    EXPECT_EQ(counts.skipped, 1);
}

TEST(LogInterchangeFile, AFailedWriteLeavesTheOldFile) {
    // Each fault gets a fresh folder holding an older LOG.ADI, and a failed write must leave that
    // file's bytes as they were.
    for (const test::InjectedFault& fault : test::RewriteFaults(0)) {
        SCOPED_TRACE(fault.name);
        test::ScopedWorkDir dir;
        dir.write(QStringLiteral("LOG.ADI"), "old export");
        test::FaultyFileOps ops;
        fault.arrange(ops);
        Result written;
        {
            std::optional<test::FileSizeLimit> limit;
            if (fault.diskFull) limit.emplace(4);
            written =
                WriteInterchangeFile(dir.file(QStringLiteral("LOG.ADI")), "new export bytes", ops);
        }
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(dir.read(QStringLiteral("LOG.ADI")), "old export");
    }
}

TEST(QslAdifExport, TheQslStateGoesInAdifsOwnQslFields) {
    const QStringList lines = {Line(" 9580.00", "kHz", "1430m", "05 Mar 97", "AM", "", "45444", "",
                                    QStringLiteral("Sent by post")),
                               Line(" 6070.00", "kHz", "0100", "01 Jan 96", "AM", "", "3", "",
                                    QStringLiteral("E-QSL back")),
                               Line(" 5000.00", "kHz", "0200", "01 Jan 96", "AM", "", "3", "",
                                    QStringLiteral("Answered, no QSL")),
                               Line(" 7000.00", "kHz", "0300", "01 Jan 96", "AM", "", "3", "",
                                    QStringLiteral("Only a note")),
                               Line(" 8000.00", "kHz", "0400", "01 Jan 96", "AM", "", "3", "",
                                    QStringLiteral("No record"))};
    // Only four of the five lines get a QslBook record; the last line has none.
    QslBook book;
    QslRecord post = *QslRecordFor(lines[0]);
    post.sent = QDate(2026, 3, 2);
    book.set(post);
    QslRecord eqsl = *QslRecordFor(lines[1]);
    eqsl.sent = QDate(2026, 1, 5);
    eqsl.sentVia = QslSentVia::WebForm;
    eqsl.received = QDate(2026, 2, 7);
    eqsl.replyKind = QslReplyKind::EQsl;
    book.set(eqsl);
    QslRecord none = *QslRecordFor(lines[2]);
    none.sent = QDate(2026, 1, 5);
    none.sentVia = QslSentVia::EMail;
    none.received = QDate(2026, 1, 6);
    none.replyKind = QslReplyKind::None;
    book.set(none);
    QslRecord note = *QslRecordFor(lines[3]);
    note.note = QStringLiteral("try again");
    book.set(note);
    InterchangeCounts counts;
    const std::vector<AdifRecord> records =
        ReadAdif(AdifExport(lines, QStringLiteral("20260302 120000"), counts, &book));
    ASSERT_EQ(records.size(), 5u);
    // Only the fields whose names start with "QSL" are kept, QSLSDATE and QSLRDATE included, so
    // the other fields checked elsewhere do not affect this comparison.
    auto qsl = [](const AdifRecord& r) {
        AdifRecord fields;
        for (const auto& [name, value] : r)
            if (name.startsWith("QSL")) fields[name] = value;
        return fields;
    };
    EXPECT_EQ(qsl(records[0]), (AdifRecord{{"QSL_SENT", "Y"},
                                           {"QSL_SENT_VIA", "D"},
                                           {"QSLSDATE", "20260302"},
                                           {"QSL_RCVD", "R"}}));
    EXPECT_EQ(qsl(records[1]), (AdifRecord{{"QSL_SENT", "Y"},
                                           {"QSL_SENT_VIA", "E"},
                                           {"QSLSDATE", "20260105"},
                                           {"QSL_RCVD", "Y"},
                                           {"QSL_RCVD_VIA", "E"},
                                           {"QSLRDATE", "20260207"}}));
    EXPECT_EQ(qsl(records[2]), (AdifRecord{{"QSL_SENT", "Y"},
                                           {"QSL_SENT_VIA", "E"},
                                           {"QSLSDATE", "20260105"},
                                           {"QSL_RCVD", "I"},
                                           {"QSLRDATE", "20260106"}}));
    // A record holding only a note gives N for both sent and received, while a line with no record
    // gets no QSL field at all.
    EXPECT_EQ(qsl(records[3]), (AdifRecord{{"QSL_SENT", "N"}, {"QSL_RCVD", "N"}}));
    EXPECT_EQ(qsl(records[4]), AdifRecord{});
}

}  // namespace
}  // namespace orvane
