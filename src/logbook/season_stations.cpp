/*
 * Reads a season schedule CSV into one flat list of entries and a list of stations, and answers
 * which country and language a station heard on a frequency at a minute of the day has. FromCsv
 * fills entries_, stations_ and index_ together: index_ maps a folded name to a station number,
 * each station holds the numbers of its entries, and after reading each station gets the country
 * most of its entries give. A lookup runs find, then entryOn, then entryFacts, and stationCountry
 * fills in a country the chosen entry does not give. ReadSeasonStations takes the file
 * NewestSeasonFile picks and always replaces the caller's season, even when no file is found.
 */
#include "logbook/season_stations.h"

#include "database/maintenance.h"
#include "schedule/schedule_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orvane {

namespace {

// A line whose time cannot be read is taken as on the air all day, from minute 0 to this end.
constexpr int kSeasonMinutesPerDay = 24 * 60;
constexpr int kSeasonMinutesPerHour = 60;
// A log's frequency and the season's may differ by rounding: half a kHz is the same broadcast.
constexpr double kSeasonSameFrequencyKHz = 0.5;
// The columns of an EiBi line.
constexpr int kSeasonKHzColumn = 0;
constexpr int kSeasonTimeColumn = 1;
constexpr int kSeasonCountryColumn = 3;
constexpr int kSeasonStationColumn = 4;
constexpr int kSeasonLanguageColumn = 5;

// "HHMM" as minutes of the day (2400 is the day's end); -1 when it is no time.
int SeasonMinuteOf(QStringView hhmm) {
    // Only exactly four digits count, so "930" and "09:30" both give -1.
    if (hhmm.size() != 4) return -1;
    for (QChar c : hhmm)
        if (!c.isDigit()) return -1;
    const int hours = hhmm.left(2).toInt();
    const int minutes = hhmm.mid(2).toInt();
    // "2400" gives 1440, the day's end, while "2430" and "1260" give -1.
    if (hours > 24 || minutes >= kSeasonMinutesPerHour || (hours == 24 && minutes != 0)) return -1;
    return hours * kSeasonMinutesPerHour + minutes;
}

// The start is inclusive and the end exclusive. For 2300-0100 (start 1380, end 60), minute 1410
// and minute 30 are on the air and minute 60 is not. When start equals end, the first branch never
// matches.
bool SeasonOnAir(int start, int end, int minute) {
    if (start <= end) return minute >= start && minute < end;
    return minute >= start || minute < end;  // past midnight
}

}  // namespace

QString SeasonStationKey(const QString& name) {
    // Trimming again after the cut drops a blank the cut may leave at the end; case folding lets
    // "Radio X" and "RADIO x" find the same station.
    return name.trimmed().left(kStationNameLength).trimmed().toCaseFolded();
}

SeasonStations SeasonStations::FromCsv(const QByteArray& csv) {
    SeasonStations season;
    for (QByteArray line : csv.split('\n')) {
        // Dropping the '\r' lets files with CRLF line ends read like LF ones.
        if (line.endsWith('\r')) line.chop(1);
        const QList<QByteArray> f = line.split(';');
        // A line needs fields 0 to 5 at least; shorter lines, empty ones included, are passed
        // over.
        if (f.size() <= kSeasonLanguageColumn) continue;
        bool ok = false;
        const double kHz = f[kSeasonKHzColumn].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(kHz) || kHz <= 0) continue;
        const QString key = SeasonStationKey(QString::fromLatin1(f[kSeasonStationColumn]));
        if (key.isEmpty()) continue;
        Entry entry;
        entry.kHz = kHz;
        const QString time = QString::fromLatin1(f[kSeasonTimeColumn]).trimmed();
        const int start = SeasonMinuteOf(QStringView(time).left(4));
        const int end = SeasonMinuteOf(QStringView(time).mid(5));
        // The time counts only in the form HHMM-HHMM with both halves readable. "0600-0800" gives
        // 360 to 480; "0600" or "0600-2500" gives the whole day, 0 to 1440.
        const bool timed = time.size() == 9 && time.at(4) == u'-' && start >= 0 && end >= 0;
        entry.start = timed ? start : 0;
        entry.end = timed ? end : kSeasonMinutesPerDay;
        entry.country = QString::fromLatin1(f[kSeasonCountryColumn]).trimmed();
        entry.language = QString::fromLatin1(f[kSeasonLanguageColumn]).trimmed();
        // The first line of a station appends an empty Station and records its position, so index_
        // values are always positions in stations_.
        auto it = season.index_.constFind(key);
        if (it == season.index_.cend()) {
            it = season.index_.insert(key, int(season.stations_.size()));
            season.stations_.emplace_back();
        }
        // The entry's number is the size of entries_ before the push, which is the position it is
        // about to take.
        season.stations_[size_t(*it)].entries.push_back(int(season.entries_.size()));
        season.entries_.push_back(std::move(entry));
    }
    // A station's country when its frequency is not in the season: the one most of its entries
    // give (the first of them on a tie).
    for (Station& station : season.stations_) {
        // Entries without a country do not vote; a station where none gives one keeps an empty
        // country. For countries "D", "F", "D" the best count is 2 and "D" wins. For "F", "D" both
        // have 1, and the second loop picks the first entry, "F".
        QHash<QString, int> votes;
        int best = 0;
        for (int e : station.entries) {
            const QString& country = season.entries_[size_t(e)].country;
            if (country.isEmpty()) continue;
            const int n = ++votes[country];
            if (n > best) best = n;
        }
        for (int e : station.entries) {
            const QString& country = season.entries_[size_t(e)].country;
            if (!country.isEmpty() && votes.value(country) == best) {
                station.country = country;
                break;
            }
        }
    }
    return season;
}

int SeasonStations::find(const QString& station) const {
    // An unknown station gives -1, which the number-based methods answer with empty results.
    return index_.value(SeasonStationKey(station), -1);
}

StationFacts SeasonStations::lookup(const QString& station, double kHz, int minute) const {
    return lookup(find(station), kHz, minute);
}

int SeasonStations::entryOn(int station, double kHz, int minute) const {
    // This also covers the -1 from find.
    if (station < 0 || size_t(station) >= stations_.size()) return -1;
    int found = -1;
    for (int e : stations_[size_t(station)].entries) {
        const Entry& entry = entries_[size_t(e)];
        // Entries more than half a kHz from the frequency asked for are skipped.
        if (std::fabs(entry.kHz - kHz) > kSeasonSameFrequencyKHz) continue;
        // The first entry on the air wins at once. With minute -1 no entry is taken as on the air,
        // so the first on the frequency is used. For entries 6000 kHz at 0600-0800 and 6000.3 kHz
        // at 1800-2000, minute 1110 gives the second entry and minute 600 the first.
        if (minute >= 0 && SeasonOnAir(entry.start, entry.end, minute)) return e;
        if (found < 0) found = e;
    }
    return found;
}

StationFacts SeasonStations::entryFacts(int entry) const {
    // An entry of -1, meaning none on that frequency, gives empty facts.
    if (entry < 0 || size_t(entry) >= entries_.size()) return {};
    return {entries_[size_t(entry)].country, entries_[size_t(entry)].language};
}

QString SeasonStations::stationCountry(int station) const {
    if (station < 0 || size_t(station) >= stations_.size()) return {};
    return stations_[size_t(station)].country;
}

StationFacts SeasonStations::lookup(int station, double kHz, int minute) const {
    StationFacts facts = entryFacts(entryOn(station, kHz, minute));
    // The language stays empty when no entry is on the frequency, but the country falls back to
    // the station's majority country, both then and when the chosen entry gives none.
    if (facts.country.isEmpty()) facts.country = stationCountry(station);
    return facts;
}

QString NewestSeasonFile(const QString& dir) {
    const QDir folder(dir);
    const QString name =
        NewestSeason(folder.entryList({QStringLiteral("*sked-*.csv")}, QDir::Files));
    // An empty name means no file matched, and it gives an empty path rather than the folder's own
    // path.
    return name.isEmpty() ? QString() : folder.filePath(name);
}

Result ReadSeasonStations(const QString& dir, SeasonStations& season) {
    const QString path = NewestSeasonFile(dir);
    // The season is cleared first, so after a failure or a missing file the caller never keeps an
    // older season.
    season = SeasonStations();
    if (path.isEmpty()) return {};
    QFile file(path);
    // The failure takes the full path as its subject and names only the file in its words.
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(path,
                               QStringLiteral("The season schedule ") + QFileInfo(path).fileName() +
                                   QStringLiteral(" could not be read: ") + file.errorString());
    season = SeasonStations::FromCsv(file.readAll());
    return {};
}

}  // namespace orvane
