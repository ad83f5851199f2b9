/*
 * Counts a log's entry lines into rows per station, country, language, band, hour and month, into
 * totals for the whole log and each year, and into first-heard dates, and writes all of it as CSV.
 * ComputeLogStatistics splits each line with StatFieldsOf and reads its date, frequency and time
 * with the Stat*Of helpers. It looks the station up in the season schedule and adds the entry to
 * one Tally in each table. FirstTime lists kept on each HeardStation and Tally make a station
 * count once per row and a row once per year. Row numbers from NamedRows stay valid because
 * tallies are only appended until the empty unknown rows are erased at the end.
 */
#include "logbook/log_statistics.h"

#include "logbook/log_interchange.h"
#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/season_stations.h"
#include "schedule/band_table.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace orvane {

namespace {

constexpr int kStatHours = 24;
constexpr int kStatMinutesPerHour = 60;
// Two-digit years below this are of the 2000s, the others of the 1900s (as the ADIF export).
constexpr int kStatCenturyPivot = 70;
constexpr int kStatMonths = 12;
constexpr double kStatKHzPerMHz = 1000.0;
const std::array<const char*, kStatMonths> kStatMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A row being counted.
struct Tally {
    // The counts shown; its stations field is set by ComputeLogStatistics, not by add.
    StatRow row;
    std::vector<int> years;           // the years it was heard in
    std::vector<int> confirmedYears;  // the years an entry of it was confirmed
    // Counts one entry; firstHeard keeps the earliest valid date, and an invalid date neither sets
    // nor replaces it.
    void add(bool confirmed, QDate date) {
        ++row.entries;
        if (confirmed) ++row.confirmed;
        if (date.isValid() && (!row.firstHeard.isValid() || date < row.firstHeard))
            row.firstHeard = date;
    }
};

// True (and value noted) the first time value is seen; the lists stay short (the countries,
// languages, hours ... of one station), so a look along them is quicker than a hash.
bool FirstTime(std::vector<int>& seen, int value) {
    // A linear search.
    if (std::find(seen.begin(), seen.end(), value) != seen.end()) return false;
    seen.push_back(value);
    return true;
}

// A station heard: its row and what it was heard under, so that it counts once in each row.
struct HeardStation {
    // Index into the stations NamedRows tallies.
    int row = -1;
    // Negative when the schedule does not know the station, as the season >= 0 check in
    // ComputeLogStatistics takes it.
    int season = -1;            // its number in the season schedule
    int seasonCountryRow = -1;  // the country row of the season's country of the station
    // The row indices this station has already been counted in, one list per table.
    std::vector<int> countries, languages, bands, hours, months;
};

// The rows of a table found by name.
class NamedRows {
public:
    // The first call with a name appends a Tally named by it, so at(QString()) makes the unknown
    // row; row numbers are positions in tallies.
    int at(const QString& name) {
        const auto it = index_.constFind(name);
        if (it != index_.cend()) return *it;
        const int row = int(tallies.size());
        index_.insert(name, row);
        tallies.emplace_back();
        tallies.back().row.name = name;
        return row;
    }
    std::vector<Tally> tallies;

private:
    // Exact, case-sensitive names.
    QHash<QString, int> index_;
};

// Most entries first, then by name; the unknown row last.
std::vector<StatRow> SortedRows(const std::vector<Tally>& tallies) {
    std::vector<StatRow> out;
    out.reserve(tallies.size());
    for (const Tally& t : tallies) out.push_back(t.row);
    std::sort(out.begin(), out.end(), [](const StatRow& a, const StatRow& b) {
        // Any row with an empty name sorts after every named row.
        if (a.name.isEmpty() != b.name.isEmpty()) return b.name.isEmpty();
        if (a.entries != b.entries) return a.entries > b.entries;
        // Equal counts: by name, case ignored.
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

bool StatUnidentified(QStringView station) {
    // "UnID" in any case, or nothing logged.
    return station.isEmpty() || station.compare(QLatin1String("UnID"), Qt::CaseInsensitive) == 0;
}

// The fields of an entry line the statistics use.
struct StatFields {
    QStringView freq, unit, time, date, station;
};

// An entry line's fields (one with fewer fields than it should have gets empty ones); false for
// a line that is no entry: a line is one when its 9th character is a tab or when it has the
// eight tabs of the fields before its notes.
bool StatFieldsOf(QStringView line, StatFields& out) {
    // Only the text before the first note mark is split, so tabs inside the notes cannot shift the
    // fields.
    const qsizetype mark = line.indexOf(QChar(kNoteMark));
    const QStringView head = mark < 0 ? line : line.left(mark);
    // One slot per field before each tab and one for the rest; value-initialised, so fields a
    // short line lacks stay empty views.
    std::array<QStringView, kEntryTabs + 1> f{};
    qsizetype from = 0;
    int count = 0;
    for (; count < kEntryTabs; ++count) {
        const qsizetype tab = head.indexOf(u'\t', from);
        if (tab < 0) break;
        f[size_t(count)] = head.mid(from, tab - from);
        from = tab + 1;
    }
    // A line with fewer tabs is still an entry when IsEntryLine accepts it.
    if (count < kEntryTabs && !IsEntryLine(line.toString())) return false;
    // The text after the last tab found goes into the next slot.
    f[size_t(count)] = head.mid(from);
    // Frequency, unit, time, date and the station of field 8.
    out = {f[0].trimmed(), f[1].trimmed(), f[2].trimmed(), f[3].trimmed(), f[8].trimmed()};
    return true;
}

// The month (1..12) of a three-letter name in any case; 0 for none.
int StatMonthOf(QStringView name) {
    if (name.size() != 3) return 0;
    // OR-ing 0x20 lower-cases ASCII letters; the table's first letter is lowered the same way, its
    // other two are already lower case. Example: "MAR" gives 'm','a','r' and month 3.
    const auto lower = [](QChar c) { return c.unicode() | 0x20; };  // ASCII letters only
    for (int m = 0; m < kStatMonths; ++m) {
        const char* month = kStatMonthNames[size_t(m)];
        if (lower(name[0]) == (month[0] | 0x20) && lower(name[1]) == month[1] &&
            lower(name[2]) == month[2])
            return m + 1;
    }
    return 0;
}

// A logged date "05 Mar 97" or "5 Mar 1997" (two-digit years 70..99 are 1970..1999, 00..69
// 2000..2069); invalid when it is no date.
QDate StatDateOf(QStringView text) {
    QStringView parts[3];
    int n = 0;
    qsizetype i = 0;
    // Splits on runs of white space; a fourth part makes the text no date.
    while (i < text.size()) {
        while (i < text.size() && text[i].isSpace()) ++i;
        if (i == text.size()) break;
        const qsizetype start = i;
        while (i < text.size() && !text[i].isSpace()) ++i;
        if (n == 3) return {};
        parts[n++] = text.mid(start, i - start);
    }
    if (n != 3) return {};
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    int year = parts[2].toInt(&yearOk);
    // A sign passes toInt, so negative years are refused here.
    if (!dayOk || !yearOk || year < 0) return {};
    const int month = StatMonthOf(parts[1]);
    if (month == 0) return {};
    // "97" gives 1997 and "05" gives 2005 (pivot 70); a year of 1 or 3 digits is refused.
    if (parts[2].size() == 2)
        year += year < kStatCenturyPivot ? 2000 : 1900;
    else if (parts[2].size() != 4)
        return {};
    // The day is checked by QDate: "31 Apr 97" gives an invalid date.
    return QDate(year, month, day);
}

// The minute of the day of a logged time ("1430m"): four digits, no fifth; -1 when it is none.
int StatMinuteOf(QStringView time) {
    // "1430m" gives 14 * 60 + 30 = 870; "14305" and "2400" give -1.
    if (time.size() < 4) return -1;
    for (int i = 0; i < 4; ++i)
        if (!time[i].isDigit()) return -1;
    if (time.size() > 4 && time[4].isDigit()) return -1;
    const int hour = time.left(2).toInt();
    const int minute = time.mid(2, 2).toInt();
    if (hour >= kStatHours || minute >= kStatMinutesPerHour) return -1;
    return hour * kStatMinutesPerHour + minute;
}

// The frequency in kHz from the logged number and unit; 0 when it cannot be read.
double StatKHzOf(QStringView freq, QStringView unit) {
    bool ok = false;
    const double value = freq.toDouble(&ok);
    // Zero, negative, infinite or unreadable numbers give 0, which the callers treat as unknown.
    if (!ok || !std::isfinite(value) || value <= 0) return 0.0;
    // Only a unit starting with "kHz" (any case) is kHz; any other unit, the empty one too, is
    // MHz: "9.42" gives 9420.
    return unit.startsWith(QLatin1String("kHz"), Qt::CaseInsensitive) ? value
                                                                      : value * kStatKHzPerMHz;
}

// RFC 4180 quoting: a field with a comma, quote, CR or LF is wrapped in quotes with inner quotes
// doubled, so a"b becomes "a""b".
QString StatQuoted(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    QString q = field;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + q + u'"';
}

void StatCsvLine(QString& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) out += u',';
        out += StatQuoted(fields[i]);
    }
    out += QLatin1String("\r\n");
}

QString StatDateText(QDate date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

}  // namespace

// Empty for a value outside the enum.
QString StatTableTitle(StatTable table) {
    switch (table) {
        case StatTable::Stations:
            return QStringLiteral("Stations");
        case StatTable::Countries:
            return QStringLiteral("Countries");
        case StatTable::Languages:
            return QStringLiteral("Languages");
        case StatTable::Bands:
            return QStringLiteral("Bands");
        case StatTable::Hours:
            return QStringLiteral("Hours (UTC)");
        case StatTable::Months:
            return QStringLiteral("Months");
    }
    return {};
}

QString StatRowLabel(StatTable table, const StatRow& row) {
    if (!row.name.isEmpty()) return row.name;
    return table == StatTable::Bands ? QStringLiteral("Outside the bands")
                                     : QStringLiteral("Unknown");
}

// Falls back to the stations for a value outside the enum.
const std::vector<StatRow>& LogStatistics::table(StatTable which) const {
    switch (which) {
        case StatTable::Stations:
            return stations;
        case StatTable::Countries:
            return countries;
        case StatTable::Languages:
            return languages;
        case StatTable::Bands:
            return bands;
        case StatTable::Hours:
            return hours;
        case StatTable::Months:
            return months;
    }
    return stations;
}

// The notes are taken from the first note mark and split at each mark; the first note starting
// with "ITU" (any case) followed by ':' or a space that has a code wins. "itu: dl x" gives "DL";
// "ITUX" is passed over, and an empty "ITU:" lets the search go on.
QString ListenerCountry(const QString& line) {
    const qsizetype mark = line.indexOf(QChar(kNoteMark));
    if (mark < 0) return {};
    const QStringView notes = QStringView(line).mid(mark);
    for (QStringView note : notes.split(QChar(kNoteMark), Qt::SkipEmptyParts)) {
        note = note.trimmed();
        if (!note.startsWith(QLatin1String("ITU"), Qt::CaseInsensitive)) continue;
        QStringView rest = note.mid(3);
        if (rest.isEmpty() || (rest.front() != u':' && rest.front() != u' ')) continue;
        if (rest.front() == u':') rest = rest.mid(1);
        rest = rest.trimmed();
        const qsizetype end = rest.indexOf(u' ');
        const QStringView code = end < 0 ? rest : rest.left(end);
        if (!code.isEmpty()) return code.toString().toUpper();
    }
    return {};
}

StationFacts FactsOfEntry(const QString& line, const SeasonStations& season) {
    StatFields f;
    if (!StatFieldsOf(line, f)) return {};
    StationFacts facts;
    // An unidentified station is not looked up, so facts stays empty.
    if (!StatUnidentified(f.station))
        facts =
            season.lookup(f.station.toString(), StatKHzOf(f.freq, f.unit), StatMinuteOf(f.time));
    // Used when the schedule gave no country or was not asked.
    if (facts.country.isEmpty()) facts.country = ListenerCountry(line);
    return facts;
}

LogStatistics ComputeLogStatistics(const QStringList& lines, const QslBook& book,
                                   const SeasonStations& season) {
    NamedRows stations, countries, languages;
    std::vector<HeardStation> heard;           // by station row
    // Two maps so that spellings with the same SeasonStationKey share one HeardStation and one
    // station row, named by the first spelling met.
    QHash<QString, int> heardOf;               // the station's number by the name as logged
    QHash<QString, int> heardByKey;            // ... and by its key (any case)
    // Index kBandCount (and kStatHours, kStatMonths below) is the unknown slot.
    std::vector<Tally> bands(kBandCount + 1);  // the last: outside the bands
    std::vector<Tally> hours(kStatHours + 1);  // the last: unknown
    std::vector<Tally> months(kStatMonths + 1);
    // Both unknown rows are made first, at row 0 of their tables; the unknown country row is made
    // only when an entry needs it.
    const int unknownStation = stations.at(QString());
    const int unknownLanguage = languages.at(QString());
    // The country and language rows of each season entry, found when it is first met.
    struct SeasonRows {
        bool found = false;
        int country = -1;  // -1: the entry gives none
        int language = -1;
    };
    // entryOn must return an index below entryCount, as this vector is indexed by it.
    std::vector<SeasonRows> rowsOfSeasonEntry(size_t(season.entryCount()));
    std::map<int, StatTotals> years;
    StatTotals all;
    int undated = 0;
    QString key;
    StatFields f;

    for (const QString& line : lines) {
        if (!StatFieldsOf(line, f)) continue;
        bool confirmed = false;
        // Confirmed only when the line has a QSL key whose record is found and confirmed.
        if (QslKeyInto(line, key)) {
            const QslRecord* record = book.find(key);
            confirmed = record && record->confirmed();
        }
        const QDate date = StatDateOf(f.date);
        const double kHz = StatKHzOf(f.freq, f.unit);
        const int minute = StatMinuteOf(f.time);

        HeardStation* station = nullptr;
        if (!StatUnidentified(f.station)) {
            const QString logged = f.station.toString();
            auto it = heardOf.constFind(logged);
            if (it == heardOf.cend()) {
                const QString stationKey = SeasonStationKey(logged);
                auto byKey = heardByKey.constFind(stationKey);
                if (byKey == heardByKey.cend()) {
                    HeardStation h;
                    // The row name is the logged text passed through Windows1252Text.
                    h.row = stations.at(Windows1252Text(logged));
                    h.season = season.find(logged);
                    byKey = heardByKey.insert(stationKey, int(heard.size()));
                    heard.push_back(std::move(h));
                }
                it = heardOf.insert(logged, *byKey);
            }
            // The pointer is used only in this iteration, after any push_back that could move
            // heard.
            station = &heard[size_t(*it)];
        }

        // The country and language rows, found once for each entry of the season.
        int countryRow = -1;
        int languageRow = -1;
        // The country is the matched season entry's, else the station's country in the season,
        // else the listener's own; both season answers are cached so each is looked up once.
        if (station && station->season >= 0) {
            const int e = season.entryOn(station->season, kHz, minute);
            if (e >= 0) {
                SeasonRows& rows = rowsOfSeasonEntry[size_t(e)];
                if (!rows.found) {
                    const StationFacts facts = season.entryFacts(e);
                    // An empty language maps to the unknown language row, since
                    // languages.at(QString()) returns it.
                    rows = {true, facts.country.isEmpty() ? -1 : countries.at(facts.country),
                            languages.at(facts.language)};
                }
                countryRow = rows.country;
                languageRow = rows.language;
            }
            // Also taken when a season entry matched but gave no country (-1).
            if (countryRow < 0) {
                if (station->seasonCountryRow < 0) {
                    const QString c = season.stationCountry(station->season);
                    if (!c.isEmpty()) station->seasonCountryRow = countries.at(c);
                }
                countryRow = station->seasonCountryRow;
            }
        }
        // An entry with no ITU note reaches the unknown country row, made here the first time.
        if (countryRow < 0) countryRow = countries.at(ListenerCountry(line));
        if (languageRow < 0) languageRow = unknownLanguage;
        // No frequency or one outside every band goes to the outside-the-bands slot.
        const int band = kHz > 0 ? BandOf(kHz).value_or(kBandCount) : kBandCount;
        // Minute 870 gives hour 14; an unknown time (-1) gives slot 24.
        const int hour = minute >= 0 ? minute / kStatMinutesPerHour : kStatHours;
        const int month = date.isValid() ? date.month() - 1 : kStatMonths;

        // References are taken only after every at() call of this entry, so no vector grows under
        // them.
        Tally& stationTally = stations.tallies[size_t(station ? station->row : unknownStation)];
        Tally& countryTally = countries.tallies[size_t(countryRow)];
        Tally& languageTally = languages.tallies[size_t(languageRow)];
        stationTally.add(confirmed, date);
        countryTally.add(confirmed, date);
        languageTally.add(confirmed, date);
        bands[size_t(band)].add(confirmed, date);
        hours[size_t(hour)].add(confirmed, date);
        months[size_t(month)].add(confirmed, date);
        if (station) {
            // A station row stands for one station however many entries it has; the unknown row
            // keeps 0.
            if (stationTally.row.stations == 0) stationTally.row.stations = 1;
            // Each row's station count rises the first time a station lands in it: a station heard
            // on two bands adds one to each band.
            if (FirstTime(station->countries, countryRow)) ++countryTally.row.stations;
            if (FirstTime(station->languages, languageRow)) ++languageTally.row.stations;
            if (FirstTime(station->bands, band)) ++bands[size_t(band)].row.stations;
            if (FirstTime(station->hours, hour)) ++hours[size_t(hour)].row.stations;
            if (FirstTime(station->months, month)) ++months[size_t(month)].row.stations;
        }

        // Totals: a station, country or language counts once, in all and in each year.
        ++all.entries;
        if (confirmed) ++all.confirmedEntries;
        // 0 only for undated entries, which take no year totals as y stays null.
        const int year = date.isValid() ? date.year() : 0;
        StatTotals* y = nullptr;
        if (date.isValid()) {
            y = &years[year];
            ++y->entries;
            if (confirmed) ++y->confirmedEntries;
        } else {
            ++undated;
        }
        // Runs after add, so entries == 1 means this entry is the row's first and the row counts
        // once in all; confirmed == 1 does the same for confirmations. The years lists count the
        // row once per year; unknown rows are skipped.
        const auto count = [&](Tally& t, bool known, int StatTotals::*heardCount,
                               int StatTotals::*confirmedCount) {
            if (!known) return;
            if (t.row.entries == 1) ++(all.*heardCount);
            if (confirmed && t.row.confirmed == 1 && confirmedCount) ++(all.*confirmedCount);
            if (!y) return;
            if (FirstTime(t.years, year)) ++(y->*heardCount);
            if (confirmed && confirmedCount && FirstTime(t.confirmedYears, year))
                ++(y->*confirmedCount);
        };
        count(stationTally, station != nullptr, &StatTotals::stations,
              &StatTotals::stationsConfirmed);
        count(countryTally, !countryTally.row.name.isEmpty(), &StatTotals::countries,
              &StatTotals::countriesConfirmed);
        // Languages have no confirmed total.
        count(languageTally, !languageTally.row.name.isEmpty(), &StatTotals::languages, nullptr);
    }

    LogStatistics stats;
    stats.totals = all;
    stats.undated = undated;

    // First heard: the first date of each station and of each country.
    for (const Tally& t : stations.tallies)
        if (!t.row.name.isEmpty() && t.row.firstHeard.isValid())
            stats.firsts.push_back({t.row.firstHeard, false, t.row.name});
    // Countries the same way, flagged as countries.
    for (const Tally& t : countries.tallies)
        if (!t.row.name.isEmpty() && t.row.firstHeard.isValid())
            stats.firsts.push_back({t.row.firstHeard, true, t.row.name});
    // Newest first; on the same date countries before stations, then by name, case ignored.
    std::sort(stats.firsts.begin(), stats.firsts.end(),
              [](const FirstHeard& a, const FirstHeard& b) {
                  if (a.date != b.date) return a.date > b.date;
                  if (a.country != b.country) return a.country;
                  return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
              });
    // Each first date comes from a dated entry, so its year is already in years.
    for (const FirstHeard& first : stats.firsts) {
        StatTotals& y = years[first.date.year()];
        ++(first.country ? y.newCountries : y.newStations);
    }
    // std::map iterates by key, so the years are oldest first.
    for (const auto& [year, totals] : years) stats.years.push_back({year, totals});

    // The unknown station row only when an entry is of an unidentified station.
    if (stations.tallies[size_t(unknownStation)].row.entries == 0)
        stations.tallies.erase(stations.tallies.begin() + unknownStation);
    // Erasing row 0 shifts the other rows, but no index is used after this point.
    stats.stations = SortedRows(stations.tallies);
    stats.countries = SortedRows(countries.tallies);
    if (languages.tallies[size_t(unknownLanguage)].row.entries == 0)
        languages.tallies.erase(languages.tallies.begin() + unknownLanguage);
    stats.languages = SortedRows(languages.tallies);
    // Bands in the table's order; the outside slot only when some entry fell there.
    for (int b = 0; b <= kBandCount; ++b) {
        Tally& t = bands[size_t(b)];
        if (b == kBandCount && t.row.entries == 0) break;
        t.row.name = b < kBandCount ? BandName(b).trimmed() : QString();
        stats.bands.push_back(t.row);
    }
    for (int h = 0; h <= kStatHours; ++h) {
        Tally& t = hours[size_t(h)];
        if (h == kStatHours && t.row.entries == 0) break;
        // Hours are named "00" to "23".
        t.row.name =
            h < kStatHours ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString();
        stats.hours.push_back(t.row);
    }
    for (int m = 0; m <= kStatMonths; ++m) {
        Tally& t = months[size_t(m)];
        if (m == kStatMonths && t.row.entries == 0) break;
        t.row.name = m < kStatMonths ? QLatin1String(kStatMonthNames[size_t(m)]) : QString();
        stats.months.push_back(t.row);
    }
    return stats;
}

QString StatisticsHeadline(const LogStatistics& stats) {
    return QStringLiteral("Countries heard: ") + QString::number(stats.totals.countries) +
           QStringLiteral(", confirmed: ") + QString::number(stats.totals.countriesConfirmed);
}

// Every CSV line has twelve columns; each part fills only the columns that apply to it and leaves
// the others empty.
QByteArray LogStatisticsCsv(const LogStatistics& stats) {
    QString out;
    StatCsvLine(out, {QStringLiteral("Part"), QStringLiteral("Name"), QStringLiteral("Entries"),
                      QStringLiteral("Confirmed entries"), QStringLiteral("Stations"),
                      QStringLiteral("Stations confirmed"), QStringLiteral("Countries"),
                      QStringLiteral("Countries confirmed"), QStringLiteral("Languages"),
                      QStringLiteral("New stations"), QStringLiteral("New countries"),
                      QStringLiteral("First heard")});
    const auto totalsLine = [&out](const QString& part, const QString& name, const StatTotals& t,
                                   bool perYear) {
        StatCsvLine(out, {part, name, QString::number(t.entries),
                          QString::number(t.confirmedEntries), QString::number(t.stations),
                          QString::number(t.stationsConfirmed), QString::number(t.countries),
                          QString::number(t.countriesConfirmed), QString::number(t.languages),
                          perYear ? QString::number(t.newStations) : QString(),
                          perYear ? QString::number(t.newCountries) : QString(), QString()});
    };
    // The whole-log totals leave the new stations and new countries columns empty.
    totalsLine(QStringLiteral("Totals"), QStringLiteral("All"), stats.totals, false);
    for (const YearRow& y : stats.years)
        totalsLine(QStringLiteral("Year"), QString::number(y.year), y.totals, true);
    for (StatTable table : kAllStatTables) {
        for (const StatRow& row : stats.table(table))
            StatCsvLine(out, {StatTableTitle(table), StatRowLabel(table, row),
                              QString::number(row.entries), QString::number(row.confirmed),
                              QString::number(row.stations), QString(), QString(), QString(),
                              QString(), QString(), QString(), StatDateText(row.firstHeard)});
    }
    for (const FirstHeard& first : stats.firsts)
        StatCsvLine(out, {first.country ? QStringLiteral("First heard country")
                                        : QStringLiteral("First heard station"),
                          first.name, QString(), QString(), QString(), QString(), QString(),
                          QString(), QString(), QString(), QString(), StatDateText(first.date)});
    // The CSV is returned as UTF-8 bytes.
    return out.toUtf8();
}

}  // namespace orvane
