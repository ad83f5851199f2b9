#include "logbook/season_stations.h"

#include "database/maintenance.h"
#include "schedule/schedule_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orvane {

namespace {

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
    if (hhmm.size() != 4) return -1;
    for (QChar c : hhmm)
        if (!c.isDigit()) return -1;
    const int hours = hhmm.left(2).toInt();
    const int minutes = hhmm.mid(2).toInt();
    if (hours > 24 || minutes >= kSeasonMinutesPerHour || (hours == 24 && minutes != 0)) return -1;
    return hours * kSeasonMinutesPerHour + minutes;
}

bool SeasonOnAir(int start, int end, int minute) {
    if (start <= end) return minute >= start && minute < end;
    return minute >= start || minute < end;  // past midnight
}

}  // namespace

QString SeasonStationKey(const QString& name) {
    return name.trimmed().left(kStationNameLength).trimmed().toCaseFolded();
}

SeasonStations SeasonStations::FromCsv(const QByteArray& csv) {
    SeasonStations season;
    QHash<QString, QHash<QString, int>> countryVotes;
    for (QByteArray line : csv.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const QList<QByteArray> f = line.split(';');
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
        const bool timed = time.size() == 9 && time.at(4) == u'-' && start >= 0 && end >= 0;
        entry.start = timed ? start : 0;
        entry.end = timed ? end : kSeasonMinutesPerDay;
        entry.country = QString::fromLatin1(f[kSeasonCountryColumn]).trimmed();
        entry.language = QString::fromLatin1(f[kSeasonLanguageColumn]).trimmed();
        Station& station = season.stations_[key];
        station.entries.push_back(int(season.entries_.size()));
        if (!entry.country.isEmpty()) ++countryVotes[key][entry.country];
        season.entries_.push_back(std::move(entry));
    }
    // A station's country when its frequency is not in the season: the one most of its entries
    // give (the first of them on a tie).
    for (auto it = season.stations_.begin(); it != season.stations_.end(); ++it) {
        const QHash<QString, int>& votes = countryVotes[it.key()];
        int best = 0;
        for (int e : it->entries) {
            const QString& country = season.entries_[size_t(e)].country;
            const int n = votes.value(country);
            if (n > best) {
                best = n;
                it->country = country;
            }
        }
    }
    return season;
}

StationFacts SeasonStations::lookup(const QString& station, double kHz, int minute) const {
    StationFacts facts;
    const auto it = stations_.constFind(SeasonStationKey(station));
    if (it == stations_.cend()) return facts;
    const Entry* onFrequency = nullptr;
    for (int e : it->entries) {
        const Entry& entry = entries_[size_t(e)];
        if (std::fabs(entry.kHz - kHz) > kSeasonSameFrequencyKHz) continue;
        if (minute >= 0 && SeasonOnAir(entry.start, entry.end, minute)) {
            onFrequency = &entry;
            break;
        }
        if (!onFrequency) onFrequency = &entry;
    }
    if (onFrequency) {
        facts.country = onFrequency->country;
        facts.language = onFrequency->language;
    }
    if (facts.country.isEmpty()) facts.country = it->country;
    return facts;
}

Result ReadSeasonStations(const QString& dir, SeasonStations& season) {
    const QDir folder(dir);
    const QString name =
        NewestSeason(folder.entryList({QStringLiteral("*sked-*.csv")}, QDir::Files));
    season = SeasonStations();
    if (name.isEmpty()) return {};
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(path,
                               QStringLiteral("The season schedule ") + QFileInfo(path).fileName() +
                                   QStringLiteral(" could not be read: ") + file.errorString());
    season = SeasonStations::FromCsv(file.readAll());
    return {};
}

}  // namespace orvane
