#include "logbook/log_statistics.h"

#include "logbook/log_interchange.h"
#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"
#include "logbook/season_stations.h"
#include "schedule/band_table.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>

namespace orvane {

namespace {

constexpr int kStatHours = 24;
constexpr int kStatMonths = 12;
constexpr double kStatKHzPerMHz = 1000.0;
const std::array<const char*, kStatMonths> kStatMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A row being counted: its stations by number, so that each counts once.
struct Tally {
    StatRow row;
    QSet<int> stations;
    void add(int station, bool confirmed, QDate date) {
        ++row.entries;
        if (confirmed) ++row.confirmed;
        if (station >= 0) stations.insert(station);
        if (date.isValid() && (!row.firstHeard.isValid() || date < row.firstHeard))
            row.firstHeard = date;
    }
    StatRow done() {
        row.stations = int(stations.size());
        return row;
    }
};

// Rows found by name (the first spelling names the row).
class NamedTallies {
public:
    Tally& at(const QString& key, const QString& name) {
        auto it = index_.constFind(key);
        if (it != index_.cend()) return tallies_[size_t(*it)];
        index_.insert(key, int(tallies_.size()));
        tallies_.push_back({});
        tallies_.back().row.name = name;
        return tallies_.back();
    }
    // Most entries first, then by name; the unknown row last.
    std::vector<StatRow> rows() {
        std::vector<StatRow> out;
        out.reserve(tallies_.size());
        for (Tally& t : tallies_) out.push_back(t.done());
        std::sort(out.begin(), out.end(), [](const StatRow& a, const StatRow& b) {
            if (a.name.isEmpty() != b.name.isEmpty()) return b.name.isEmpty();
            if (a.entries != b.entries) return a.entries > b.entries;
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        return out;
    }
    const std::vector<Tally>& tallies() const { return tallies_; }

private:
    QHash<QString, int> index_;
    std::vector<Tally> tallies_;
};

// The counts of one year (or of the whole log) being gathered.
struct YearTally {
    int entries = 0;
    int confirmedEntries = 0;
    QSet<int> stations, stationsConfirmed;
    QSet<QString> countries, countriesConfirmed, languages;
    void add(int station, const QString& country, const QString& language, bool confirmed) {
        ++entries;
        if (confirmed) ++confirmedEntries;
        if (station >= 0) {
            stations.insert(station);
            if (confirmed) stationsConfirmed.insert(station);
        }
        if (!country.isEmpty()) {
            countries.insert(country);
            if (confirmed) countriesConfirmed.insert(country);
        }
        if (!language.isEmpty()) languages.insert(language);
    }
    StatTotals totals() const {
        StatTotals t;
        t.entries = entries;
        t.confirmedEntries = confirmedEntries;
        t.stations = int(stations.size());
        t.stationsConfirmed = int(stationsConfirmed.size());
        t.countries = int(countries.size());
        t.countriesConfirmed = int(countriesConfirmed.size());
        t.languages = int(languages.size());
        return t;
    }
};

bool StatUnidentified(const QString& station) {
    return station.isEmpty() || station.compare(QLatin1String("UnID"), Qt::CaseInsensitive) == 0;
}

// Minutes of the day of an "HHMM" time; -1 when there is none.
int StatMinuteOfTime(const QString& hhmm) {
    if (hhmm.size() != 4) return -1;
    return hhmm.left(2).toInt() * 60 + hhmm.mid(2).toInt();
}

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

LogStatistics ComputeLogStatistics(const QStringList& lines, const QslBook& book,
                                   const SeasonStations& season) {
    NamedTallies stations, countries, languages;
    std::vector<Tally> bands(kBandCount + 1);  // the last: outside the bands
    std::vector<Tally> hours(kStatHours + 1);  // the last: unknown
    std::vector<Tally> months(kStatMonths + 1);
    YearTally all;
    std::map<int, YearTally> years;
    int undated = 0;
    QString key;

    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> entry = InterchangeEntryOf(line);
        if (!entry) continue;
        bool confirmed = false;
        if (QslKeyInto(line, key)) {
            const QslRecord* record = book.find(key);
            confirmed = record && record->confirmed();
        }
        const QDate date = QDate::fromString(entry->date, QStringLiteral("yyyyMMdd"));
        const double kHz = entry->MHz * kStatKHzPerMHz;

        const QString name = entry->station.trimmed();
        int station = -1;  // the station's row, -1 for an unidentified one
        if (!StatUnidentified(name)) {
            Tally& tally = stations.at(SeasonStationKey(name), name);
            station = int(&tally - stations.tallies().data());
            tally.add(station, confirmed, date);
        } else {
            stations.at(QString(), QString()).add(-1, confirmed, date);
        }

        const StationFacts facts =
            station >= 0 ? season.lookup(name, kHz, StatMinuteOfTime(entry->time)) : StationFacts();
        QString country = facts.country;
        if (country.isEmpty()) country = ListenerCountry(line);
        countries.at(country, country).add(station, confirmed, date);
        languages.at(facts.language, facts.language).add(station, confirmed, date);

        const std::optional<int> band = entry->MHz > 0 ? BandOf(kHz) : std::nullopt;
        bands[size_t(band.value_or(kBandCount))].add(station, confirmed, date);
        const int hour = entry->time.isEmpty() ? kStatHours : entry->time.left(2).toInt();
        hours[size_t(hour)].add(station, confirmed, date);
        months[size_t(date.isValid() ? date.month() - 1 : kStatMonths)].add(station, confirmed,
                                                                            date);

        all.add(station, country, facts.language, confirmed);
        if (date.isValid())
            years[date.year()].add(station, country, facts.language, confirmed);
        else
            ++undated;
    }

    LogStatistics stats;
    stats.totals = all.totals();
    stats.undated = undated;

    // First heard: the first date of each station and of each country.
    for (const Tally& t : stations.tallies())
        if (!t.row.name.isEmpty() && t.row.firstHeard.isValid())
            stats.firsts.push_back({t.row.firstHeard, false, t.row.name});
    for (const Tally& t : countries.tallies())
        if (!t.row.name.isEmpty() && t.row.firstHeard.isValid())
            stats.firsts.push_back({t.row.firstHeard, true, t.row.name});
    std::sort(stats.firsts.begin(), stats.firsts.end(),
              [](const FirstHeard& a, const FirstHeard& b) {
                  if (a.date != b.date) return a.date > b.date;
                  if (a.country != b.country) return a.country;
                  return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
              });
    for (auto& [year, tally] : years) {
        YearRow row{year, tally.totals()};
        for (const FirstHeard& first : stats.firsts) {
            if (first.date.year() != year) continue;
            ++(first.country ? row.totals.newCountries : row.totals.newStations);
        }
        stats.years.push_back(row);
    }

    stats.stations = stations.rows();
    stats.countries = countries.rows();
    stats.languages = languages.rows();
    for (int b = 0; b <= kBandCount; ++b) {
        Tally& t = bands[size_t(b)];
        if (b == kBandCount && t.row.entries == 0) break;
        t.row.name = b < kBandCount ? BandName(b).trimmed() : QString();
        stats.bands.push_back(t.done());
    }
    for (int h = 0; h <= kStatHours; ++h) {
        Tally& t = hours[size_t(h)];
        if (h == kStatHours && t.row.entries == 0) break;
        t.row.name =
            h < kStatHours ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString();
        stats.hours.push_back(t.done());
    }
    for (int m = 0; m <= kStatMonths; ++m) {
        Tally& t = months[size_t(m)];
        if (m == kStatMonths && t.row.entries == 0) break;
        t.row.name = m < kStatMonths ? QLatin1String(kStatMonthNames[size_t(m)]) : QString();
        stats.months.push_back(t.done());
    }
    return stats;
}

QString StatisticsHeadline(const LogStatistics& stats) {
    return QStringLiteral("Countries heard: ") + QString::number(stats.totals.countries) +
           QStringLiteral(", confirmed: ") + QString::number(stats.totals.countriesConfirmed);
}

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
    return out.toUtf8();
}

}  // namespace orvane
