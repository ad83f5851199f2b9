#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

class QslBook;
class SeasonStations;
struct StationFacts;

// The tables of the log's statistics.
enum class StatTable { Stations, Countries, Languages, Bands, Hours, Months };
inline constexpr StatTable kAllStatTables[] = {StatTable::Stations,  StatTable::Countries,
                                               StatTable::Languages, StatTable::Bands,
                                               StatTable::Hours,     StatTable::Months};
// The table's title ("Countries").
QString StatTableTitle(StatTable table);

// One row of a table: what was heard under one name (a station, a country's ITU code, a
// language, a band, an hour UTC, a month).
struct StatRow {
    QString name;       // empty: not known (an unidentified station, a country not found ...)
    int entries = 0;    // log entries
    int stations = 0;   // different identified stations among them
    int confirmed = 0;  // entries with a reply that confirms the reception
    QDate firstHeard;   // the first date logged; invalid when no date could be read
    bool operator==(const StatRow&) const = default;
};
// The row's name as shown: "Unknown" (a band's: "Outside the bands") for an empty name.
QString StatRowLabel(StatTable table, const StatRow& row);

// Counts over the whole log or over one year.
struct StatTotals {
    int entries = 0;
    int confirmedEntries = 0;
    int stations = 0;  // identified stations
    int stationsConfirmed = 0;
    int countries = 0;  // known countries
    int countriesConfirmed = 0;
    int languages = 0;     // known languages
    int newStations = 0;   // stations first heard in the year (per year only)
    int newCountries = 0;  // countries first heard in the year (per year only)
    bool operator==(const StatTotals&) const = default;
};

struct YearRow {
    int year = 0;
    StatTotals totals;
};

// A station or a country heard for the first time, on its first logged date.
struct FirstHeard {
    QDate date;
    bool country = false;  // a country (its ITU code), else a station
    QString name;
    bool operator==(const FirstHeard&) const = default;
};

// What the listener has heard, from a log and its QSL records.
struct LogStatistics {
    StatTotals totals;
    int undated = 0;                 // entries whose date could not be read
    std::vector<YearRow> years;      // the years logged, oldest first
    std::vector<FirstHeard> firsts;  // newest first
    // Stations, countries and languages by entries (most first, then by name, unknown last);
    // bands in the band table's order; the 24 hours; the 12 months. An unknown row is there
    // only when some entry falls into it.
    std::vector<StatRow> stations, countries, languages, bands, hours, months;

    const std::vector<StatRow>& table(StatTable which) const;
};

// The listener's own country of an entry: a note line "ITU: CODE" (or "ITU CODE"), the code in
// capitals; empty when the entry has none.
QString ListenerCountry(const QString& line);

// What the season schedule tells of an entry line's station (as the statistics take it: by name,
// frequency and time; nothing for an unidentified station), with the listener's own country
// where the season gives none; nothing for a line that is no entry.
StationFacts FactsOfEntry(const QString& line, const SeasonStations& season);

// The statistics of the log's lines. A station is known by its name (any case); "UnID" or an
// empty name is an unidentified station. Its country is the ITU code the season schedule gives,
// else the listener's own (ListenerCountry); its language the season's. Bands come from the
// band table, hours from the logged time (UTC), months and years from the logged date.
LogStatistics ComputeLogStatistics(const QStringList& lines, const QslBook& book,
                                   const SeasonStations& season);

// "Countries heard: N, confirmed: M".
QString StatisticsHeadline(const LogStatistics& stats);

// The statistics as CSV (RFC 4180, UTF-8, CR LF): the totals, the years, every table and the
// firsts, each row led by the name of its part.
QByteArray LogStatisticsCsv(const LogStatistics& stats);

}  // namespace orvane
