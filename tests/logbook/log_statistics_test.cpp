/*
 * The tests build a small log with BuildLogLine, a QSL book of replies, and a season schedule read
 * from CSV text, then check what ComputeLogStatistics counts from them. Each expected number is
 * worked by hand from the fixture. The checks cover overall totals, rows for stations, countries
 * and languages with the unknown row last, and band, hour and month counts whose extra last slot
 * holds what could not be read. They also cover per-year totals with new stations and countries,
 * and the first-heard list. The same results are then checked through season lookups, the CSV
 * export, the text lines, the PDF and row wrapping.
 */
#include "logbook/log_statistics.h"

#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/season_stations.h"
#include "logbook/statistics_pages.h"
#include "schedule/band_table.h"
#include "support/test_dir.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <map>

namespace orvane {

// Rows in a failure as their fields.
void PrintTo(const StatRow& row, std::ostream* os) {
    *os << '"' << row.name.toStdString() << "\" entries " << row.entries << " stations "
        << row.stations << " confirmed " << row.confirmed << " first "
        << row.firstHeard.toString(Qt::ISODate).toStdString();
}

namespace {

// Fields are semicolon-separated, in the order the header names them. The header and "nonsense
// line" are not counted, which leaves 8 entries. Radio Vaticano has two CVA entries and one ITA
// relay. Romania's 2330-0030 runs past midnight.
const QByteArray kSeason =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "9580;1100-1200;;AUS;Radio Australia;E;Pac;;1;;\r\n"
    "9580;1200-1300;;AUS;Radio Australia;TP;Pac;;1;;\r\n"
    "6020;0000-2400;;HOL;Radio Netherlands;D;Eu;;1;;\r\n"
    "15400;1700-1800;;CVA;Radio Vaticano;F;Af;;1;;\r\n"
    "11700;0900-1000;;CVA;Radio Vaticano;I;Eu;;1;;\r\n"
    "7250;0000-0100;;ITA;Radio Vaticano;I;Eu;;1;;\r\n"
    "7300;2330-0030;;ROU;Radio Romania Int.;E;NAm;;1;;\r\n"
    "7300;0100-0200;;ROU;Radio Romania Int.;R;Eu;;1;;\r\n"
    "nonsense line\r\n";

// The frequency is right-justified to eight characters, so " 9580.00" fills the log's frequency
// column. Mode is AM for every entry.
QString Entry(const char* freq, const char* unit, const char* time, const char* date,
              const char* station, QStringList notes = {}) {
    LogFields f;
    f.freq = QString::fromLatin1(freq).rightJustified(8);
    f.unit = QString::fromLatin1(unit);
    f.time = QString::fromLatin1(time);
    f.date = QString::fromLatin1(date);
    f.mode = QStringLiteral("AM");
    f.station = QString::fromLatin1(station);
    return BuildLogLine(f, notes);
}

// Eight entries and a line of free text; counts worked by hand below.
QStringList FixtureLog() {
    return {
        Entry("9580.00", "kHz", "1130m", "05 Mar 97", "Radio Australia"),     // AUS E, 31m
        Entry("9580.00", "kHz", "1230m", "06 Mar 97", "Radio Australia"),     // AUS TP
        Entry("6020.00", "kHz", "1830s", "10 Jan 98", "Radio Netherlands"),   // HOL D, 49m
        Entry("15.4000", "MHz", "1730f", "02 Feb 98", "Radio Vaticano"),      // CVA F, 19m
        Entry("5005.00", "kHz", "0200t", "15 Jan 98", "Radio Nacional Bata",  // not in the season
              {QStringLiteral("nice IDs"), QStringLiteral("ITU: GNE")}),      // the listener's GNE
        Entry("3330.00", "kHz", "0300w", "20 Dec 97", "UnID"),                // unidentified, 90m
        Entry("7100.00", "kHz", "2100m", "01 Feb 98", "radio vaticano"),      // CVA by most entries
        QStringLiteral("free text"),
        Entry("8000.00", "kHz", "abc", "xx", "Radio Laptop"),  // no date, no hour, no band
    };
}

// Replies go to entries 0, 2, 4 and 6. Only the card on entry 0 and the e-QSL on entry 6 are kinds
// that confirm. A record that is only sent, or a reply of kind None, confirms nothing.
QslBook FixtureBook(const QStringList& log) {
    QslBook book;
    QslRecord card = *QslRecordFor(log[0]);
    card.sent = QDate(1997, 3, 10);
    card.received = QDate(1997, 6, 1);
    card.replyKind = QslReplyKind::Card;
    book.set(card);
    QslRecord waiting = *QslRecordFor(log[2]);  // sent, no reply: not confirmed
    waiting.sent = QDate(1998, 1, 12);
    book.set(waiting);
    QslRecord none = *QslRecordFor(log[4]);  // a reply that confirms nothing
    none.sent = QDate(1998, 1, 20);
    none.received = QDate(1998, 3, 1);
    none.replyKind = QslReplyKind::None;
    book.set(none);
    QslRecord eqsl = *QslRecordFor(log[6]);
    eqsl.sent = QDate(1998, 2, 2);
    eqsl.received = QDate(1998, 2, 9);
    eqsl.replyKind = QslReplyKind::EQsl;
    book.set(eqsl);
    return book;
}

LogStatistics FixtureStatistics() {
    const QStringList log = FixtureLog();
    return ComputeLogStatistics(log, FixtureBook(log), SeasonStations::FromCsv(kSeason));
}

// Field order is name, entries, stations, confirmed, first heard.
StatRow Row(const char* name, int entries, int stations, int confirmed, QDate first) {
    return {QString::fromLatin1(name), entries, stations, confirmed, first};
}

TEST(LogStatistics, TotalsAndHeadlineMatchTheHandCount) {
    const LogStatistics s = FixtureStatistics();
    StatTotals t;
    t.entries = 8;
    t.confirmedEntries = 2;  // the card and the e-QSL; "sent" and a reply of kind none do not
    // Radio Australia, Radio Netherlands, Radio Vaticano (both spellings), Radio Nacional Bata and
    // Radio Laptop.
    t.stations = 5;          // UnID is no station
    t.stationsConfirmed = 2;
    t.countries = 4;  // AUS HOL CVA GNE
    t.countriesConfirmed = 2;
    // Entry 6 is on 7100 kHz, which has no season row, so it adds no language.
    t.languages = 4;  // E TP D F
    EXPECT_EQ(s.totals, t);
    EXPECT_EQ(s.undated, 1);
    EXPECT_EQ(StatisticsHeadline(s), QStringLiteral("Countries heard: 4, confirmed: 2"));
}

// Station names are merged regardless of case, since "radio vaticano" counts with Radio Vaticano.
// The unknown country row holds UnID (no station) and the undated Radio Laptop, giving 2 entries
// and 1 station; its first date comes from UnID. The unknown language row holds Bata, UnID, the
// 7100 Vaticano entry and Laptop, giving 4 entries, 3 stations, and 1 confirmed from the e-QSL.
TEST(LogStatistics, StationsAndCountriesWithUnknownsLast) {
    const LogStatistics s = FixtureStatistics();
    const std::vector<StatRow> stations{
        Row("Radio Australia", 2, 1, 1, QDate(1997, 3, 5)),
        Row("Radio Vaticano", 2, 1, 1, QDate(1998, 2, 1)),
        Row("Radio Laptop", 1, 1, 0, QDate()),
        Row("Radio Nacional Bata", 1, 1, 0, QDate(1998, 1, 15)),
        Row("Radio Netherlands", 1, 1, 0, QDate(1998, 1, 10)),
        Row("", 1, 0, 0, QDate(1997, 12, 20)),
    };
    EXPECT_EQ(s.stations, stations);
    const std::vector<StatRow> countries{
        Row("AUS", 2, 1, 1, QDate(1997, 3, 5)),  Row("CVA", 2, 1, 1, QDate(1998, 2, 1)),
        Row("GNE", 1, 1, 0, QDate(1998, 1, 15)), Row("HOL", 1, 1, 0, QDate(1998, 1, 10)),
        Row("", 2, 1, 0, QDate(1997, 12, 20)),
    };
    EXPECT_EQ(s.countries, countries);
    // An empty name is shown as "Unknown" in the countries table.
    EXPECT_EQ(StatRowLabel(StatTable::Countries, s.countries.back()), QStringLiteral("Unknown"));
    const std::vector<StatRow> languages{
        Row("D", 1, 1, 0, QDate(1998, 1, 10)), Row("E", 1, 1, 1, QDate(1997, 3, 5)),
        Row("F", 1, 1, 0, QDate(1998, 2, 2)),  Row("TP", 1, 1, 0, QDate(1997, 3, 6)),
        Row("", 4, 3, 1, QDate(1997, 12, 20)),
    };
    EXPECT_EQ(s.languages, languages);
}

TEST(LogStatistics, BandsHoursAndMonths) {
    const LogStatistics s = FixtureStatistics();
    // One slot per band plus a last one for frequencies outside them all.
    ASSERT_EQ(s.bands.size(), size_t(kBandCount + 1));
    // 9580 counts twice in 31m, 6020 in 49m, 15400 in 19m, 5005 in 60m, 3330 in 90m and 7100 in
    // 41m. Any band not in this map must count 0.
    const std::map<QString, int> bands{{"90m", 1}, {"60m", 1}, {"49m", 1},
                                       {"41m", 1}, {"31m", 2}, {"19m", 1}};
    for (size_t b = 0; b + 1 < s.bands.size(); ++b) {
        const auto it = bands.find(s.bands[b].name);
        EXPECT_EQ(s.bands[b].entries, it == bands.end() ? 0 : it->second)
            << s.bands[b].name.toStdString();
    }
    EXPECT_EQ(s.bands.back().name, QString());
    EXPECT_EQ(s.bands.back().entries, 1);
    EXPECT_EQ(StatRowLabel(StatTable::Bands, s.bands.back()), QStringLiteral("Outside the bands"));

    ASSERT_EQ(s.hours.size(), size_t(25));
    std::vector<int> hours(24, 0);
    // One entry each at 11, 12, 18, 17, 2, 3 and 21; the letter after the time does not stop the
    // hour being read.
    for (int h : {11, 12, 18, 17, 2, 3, 21}) hours[size_t(h)] = 1;
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(s.hours[size_t(h)].name, QString::asprintf("%02d", h));
        EXPECT_EQ(s.hours[size_t(h)].entries, hours[size_t(h)]) << h;
    }
    EXPECT_EQ(s.hours[24].entries, 1) << "the time abc";

    ASSERT_EQ(s.months.size(), size_t(13));
    // January has Netherlands and Bata, February the two Vaticano entries, March the two Australia
    // entries, and December UnID. Slot 12 takes the "xx" date.
    const int months[12] = {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int m = 0; m < 12; ++m) EXPECT_EQ(s.months[size_t(m)].entries, months[m]) << m;
    EXPECT_EQ(s.months[0].name, QStringLiteral("Jan"));
    EXPECT_EQ(s.months[12].entries, 1);
}

TEST(LogStatistics, PerYearWithWhatWasNewThatYear) {
    const LogStatistics s = FixtureStatistics();
    // The undated Laptop entry belongs to no year, so only 1997 and 1998 appear.
    ASSERT_EQ(s.years.size(), size_t(2));
    StatTotals y97;
    y97.entries = 3;
    y97.confirmedEntries = 1;
    y97.stations = 1;
    y97.stationsConfirmed = 1;
    y97.countries = 1;
    y97.countriesConfirmed = 1;
    y97.languages = 2;
    y97.newStations = 1;
    y97.newCountries = 1;
    EXPECT_EQ(s.years[0].year, 1997);
    EXPECT_EQ(s.years[0].totals, y97);
    StatTotals y98;
    y98.entries = 4;
    y98.confirmedEntries = 1;
    y98.stations = 3;
    y98.stationsConfirmed = 1;
    y98.countries = 3;
    y98.countriesConfirmed = 1;
    y98.languages = 2;
    // Netherlands, Vaticano and Bata were all first heard in 1998, so they are new that year; the
    // same holds for HOL, CVA and GNE.
    y98.newStations = 3;
    y98.newCountries = 3;
    EXPECT_EQ(s.years[1].year, 1998);
    EXPECT_EQ(s.years[1].totals, y98);
}

TEST(LogStatistics, FirstHeardNewestFirst) {
    // Newest date first, and on each date the country comes before the station. Vaticano's date is
    // 01 Feb, from its earlier entry. Radio Laptop has no date and is not listed.
    const std::vector<FirstHeard> firsts{
        {QDate(1998, 2, 1), true, "CVA"},  {QDate(1998, 2, 1), false, "Radio Vaticano"},
        {QDate(1998, 1, 15), true, "GNE"}, {QDate(1998, 1, 15), false, "Radio Nacional Bata"},
        {QDate(1998, 1, 10), true, "HOL"}, {QDate(1998, 1, 10), false, "Radio Netherlands"},
        {QDate(1997, 3, 5), true, "AUS"},  {QDate(1997, 3, 5), false, "Radio Australia"},
    };
    EXPECT_EQ(FixtureStatistics().firsts, firsts);
}

TEST(LogStatistics, ConfirmationFollowsTheQslRecords) {
    const QStringList log = FixtureLog();
    const SeasonStations season = SeasonStations::FromCsv(kSeason);
    QslBook book = FixtureBook(log);
    // The report for Radio Netherlands is answered by a card: HOL becomes confirmed.
    QslRecord card = *book.find(QslKeyOf(log[2]));
    card.received = QDate(1998, 2, 20);
    card.replyKind = QslReplyKind::Card;
    book.set(card);
    const LogStatistics s = ComputeLogStatistics(log, book, season);
    EXPECT_EQ(StatisticsHeadline(s), QStringLiteral("Countries heard: 4, confirmed: 3"));
    EXPECT_EQ(s.totals.stationsConfirmed, 3);
    // Without any QSL file nothing is confirmed.
    const LogStatistics none = ComputeLogStatistics(log, QslBook(), season);
    EXPECT_EQ(StatisticsHeadline(none), QStringLiteral("Countries heard: 4, confirmed: 0"));
}

// Without a season, only the GNE note names a country. The other 7 entries form the unknown row,
// with 4 stations: Australia, Netherlands, Vaticano and Laptop.
TEST(LogStatistics, WithoutASeasonOnlyTheListenersCountriesAreKnown) {
    const LogStatistics s = ComputeLogStatistics(FixtureLog(), QslBook(), SeasonStations());
    ASSERT_EQ(s.countries.size(), size_t(2));
    EXPECT_EQ(s.countries[0], Row("GNE", 1, 1, 0, QDate(1998, 1, 15)));
    EXPECT_EQ(s.countries[1], Row("", 7, 4, 0, QDate(1997, 3, 5))) << "the unknown row comes last";
    EXPECT_EQ(s.totals.countries, 1);
    EXPECT_EQ(s.totals.languages, 0);
}

// Names match regardless of case and surrounding blanks, and 9580.4 still matches 9580. The
// country follows the station on any frequency, while the language needs a matching frequency.
// Minute -1 takes the first entry, and 9645 gives CVA from two of Vaticano's three entries.
TEST(LogStatisticsSeason, StationFactsByFrequencyAndTime) {
    const SeasonStations season = SeasonStations::FromCsv(kSeason);
    EXPECT_EQ(season.entryCount(), 8) << "the header and the nonsense line are passed over";
    struct Case {
        const char* station;
        double kHz;
        int minute;
        const char* country;
        const char* language;
    } cases[] = {
        {"Radio Australia", 9580, 11 * 60 + 30, "AUS", "E"},
        {"Radio Australia", 9580, 12 * 60 + 30, "AUS", "TP"},
        {"Radio Australia", 9580, -1, "AUS", "E"},               // no time: the first entry
        {" radio AUSTRALIA ", 9580.4, 11 * 60, "AUS", "E"},      // any case, half a kHz off
        {"Radio Australia", 9581, 11 * 60, "AUS", ""},           // other frequency: no language
        {"Radio Vaticano", 7250, 30, "ITA", "I"},                // the relay's own entry
        {"Radio Vaticano", 9645, 30, "CVA", ""},                 // most of its entries
        {"Radio Romania Int.", 7300, 10, "ROU", "E"},            // past midnight
        {"Radio Romania Int.", 7300, 23 * 60 + 45, "ROU", "E"},  // before midnight
        {"Radio Romania Int.", 7300, 90, "ROU", "R"},
        {"Nobody", 9580, 11 * 60, "", ""},
    };
    for (const Case& c : cases) {
        const StationFacts f = season.lookup(QString::fromLatin1(c.station), c.kHz, c.minute);
        EXPECT_EQ(f.country, QLatin1String(c.country)) << c.station << " " << c.kHz;
        EXPECT_EQ(f.language, QLatin1String(c.language)) << c.station << " " << c.kHz;
    }
}

// The note says XYZ, but the season's AUS is used.
TEST(LogStatisticsSeason, TheSeasonCountryComesBeforeTheListenersOwn) {
    const QStringList log{Entry("9580.00", "kHz", "1130", "05 Mar 97", "Radio Australia",
                                {QStringLiteral("ITU: XYZ")})};
    const LogStatistics s = ComputeLogStatistics(log, QslBook(), SeasonStations::FromCsv(kSeason));
    ASSERT_EQ(s.countries.size(), size_t(1));
    EXPECT_EQ(s.countries[0].name, QStringLiteral("AUS"));
}

// The note must begin with ITU, in any case, and the colon may be left out. The code is the next
// word, upper-cased. "ITUX", a bare "ITU:" and ITU in the middle of a note give nothing.
TEST(LogStatisticsSeason, ListenerCountryFromANoteLine) {
    const struct {
        QStringList notes;
        const char* country;
    } cases[] = {
        {{QStringLiteral("ITU: gne")}, "GNE"},
        {{QStringLiteral("heard well"), QStringLiteral("itu CLN Sri Lanka")}, "CLN"},
        {{QStringLiteral("ITUX")}, ""},
        {{QStringLiteral("ITU:")}, ""},
        {{QStringLiteral("the ITU: GNE")}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListenerCountry(Entry("6000.00", "kHz", "1200", "01 Jan 98", "X", c.notes)),
                  QLatin1String(c.country))
            << c.notes.join(u'|').toStdString();
}

TEST(LogStatisticsSeason, TheNewestSeasonFileOfTheDataFolder) {
    test::ScopedWorkDir dir;
    SeasonStations season;
    // A folder with no season file still reads successfully and leaves the season empty.
    ASSERT_TRUE(ReadSeasonStations(dir.path(), season)) << "no season file is no failure";
    EXPECT_TRUE(season.isEmpty());
    dir.write(QStringLiteral("sked-a22.csv"), "9580;0000-2400;;AUS;Radio Australia;E;;;1;;\n");
    dir.write(QStringLiteral("sked-b22.csv"), "9580;0000-2400;;PNG;Radio Australia;E;;;1;;\n");
    dir.write(QStringLiteral("sked-b21.csv"), "9580;0000-2400;;NZL;Radio Australia;E;;;1;;\n");
    // Of the three files, the lookup must use sked-b22.csv's PNG.
    ASSERT_TRUE(ReadSeasonStations(dir.path(), season));
    EXPECT_EQ(season.lookup(QStringLiteral("Radio Australia"), 9580, 0).country,
              QStringLiteral("PNG"));
}

TEST(LogStatistics, CsvHoldsEveryPart) {
    const QString csv = QString::fromUtf8(LogStatisticsCsv(FixtureStatistics()));
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(),
              QStringLiteral("Part,Name,Entries,Confirmed entries,Stations,Stations confirmed,"
                             "Countries,Countries confirmed,Languages,New stations,New "
                             "countries,First heard"));
    // Totals leave the new-station, new-country and first-heard columns empty.
    EXPECT_TRUE(lines.contains(QStringLiteral("Totals,All,8,2,5,2,4,2,4,,,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Year,1998,4,1,3,1,3,1,2,3,3,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Countries,CVA,2,1,1,,,,,,,1998-02-01")));
    // The unknown row is written with its label "Unknown", not an empty name.
    EXPECT_TRUE(lines.contains(QStringLiteral("Countries,Unknown,2,0,1,,,,,,,1997-12-20")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Bands,Outside the bands,1,0,1,,,,,,,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("First heard country,GNE,,,,,,,,,,1998-01-15")));
    EXPECT_TRUE(csv.endsWith(QStringLiteral("\r\n")));
    // A name with a comma is quoted.
    const QStringList log{Entry("9580.00", "kHz", "1130", "05 Mar 97", "Voice of \"X\", Y")};
    const QString quoted =
        QString::fromUtf8(LogStatisticsCsv(ComputeLogStatistics(log, QslBook(), SeasonStations())));
    // A name holding a comma is put in quotes, and each quote inside it is doubled.
    EXPECT_TRUE(quoted.contains(QStringLiteral("Stations,\"Voice of \"\"X\"\", Y\",1,0,1,")));
}

TEST(LogStatistics, ThePdfCarriesTheHeadlineTotalsTablesAndFirsts) {
    const LogStatistics s = FixtureStatistics();
    const QStringList lines = LogStatisticsTextLines(s);
    ASSERT_FALSE(lines.isEmpty());
    // The headline is the first text line. Table rows read as name, then entries, stations,
    // confirmed and first date.
    EXPECT_EQ(lines.first(), QStringLiteral("Countries heard: 4, confirmed: 2"));
    for (const char* expected :
         {"Entries: 8 (confirmed 2)  Stations: 5 (confirmed 2)  Countries: 4 (confirmed 2)  "
          "Languages: 4",
          "Entries without a readable date: 1", "CVA: 2, 1, 1, 1998-02-01",
          "Unknown: 2, 1, 0, "
          "1997-12-20",
          "Outside the bands: 1, 1, 0", "1998-02-01  country CVA"})
        EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected;
    const QByteArray pdf = LogStatisticsPdf(s, QStringLiteral("MY.LOG"));
    // A PDF file begins with "%PDF".
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
}

TEST(LogStatistics, ThePdfRowsFitTheirWidthAndLoseNoWord) {
    const LogStatistics s = FixtureStatistics();
    const QFontMetrics metrics{QFont()};
    const QString perYear = LogStatisticsTextLines(s).filter(QStringLiteral("1998: ")).value(0);
    ASSERT_TRUE(perYear.endsWith(QStringLiteral("New stations: 3  New countries: 3")))
        << perYear.toStdString();
    // Narrower than the per-year line, as the A4 page is at the PDF's type size.
    const int width = metrics.horizontalAdvance(perYear) / 2;
    const QStringList rows = LogStatisticsPdfRows(s, metrics, width);
    for (const QString& row : rows)
        EXPECT_LE(metrics.horizontalAdvance(row), width) << row.toStdString();
    const auto words = [](const QStringList& lines) {
        return lines.join(u' ').split(u' ', Qt::SkipEmptyParts);
    };
    // Joining the rows and splitting on blanks gives the same words as the unwrapped lines, so
    // wrapping neither loses nor splits a word.
    EXPECT_EQ(words(rows), words(LogStatisticsTextLines(s)));
}

TEST(LogStatistics, WrappingBreaksAtBlanksAndCutsOnlyAWordTooLongForARow) {
    const QFontMetrics metrics{QFont()};
    // The width of six "a" characters.
    const int width = metrics.horizontalAdvance(QStringLiteral("aaaaaa"));
    const struct {
        const char* text;
        QStringList rows;
    } cases[] = {
        {"aaa", {"aaa"}},
        {"aaa aaa", {"aaa", "aaa"}},
        {"aa aa aa", {"aa aa", "aa"}},
        {"aaaaaaaaaaaa", {"aaaaaa", "aaaaaa"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapToWidth(QLatin1String(c.text), metrics, width), c.rows) << c.text;
}

}  // namespace
}  // namespace orvane
