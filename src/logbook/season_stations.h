#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace orvane {

// What the season schedule tells of a station heard: its country (ITU code) and the language
// of the broadcast; empty where it does not tell.
struct StationFacts {
    QString country;
    QString language;
};

// The stations of a season schedule (EiBi CSV: kHz;Time;Days;ITU;Station;Lng;...), found by the
// station name as the log holds it (trimmed, cut to the database's 25 characters, any case).
class SeasonStations {
public:
    // Reads the season's entries; a line without a station name or a readable frequency is
    // passed over (the header too).
    static SeasonStations FromCsv(const QByteArray& csv);

    // The facts of the station heard on kHz at minute (of the UTC day; -1 unknown): the country
    // of the station's entry on that frequency (within half a kHz), on the air at that minute
    // when one is, else of any of its entries; the language only from an entry on that
    // frequency (a station speaks many languages on its other frequencies).
    StationFacts lookup(const QString& station, double kHz, int minute) const;
    // The same by the station's number (find), for many lookups of one station.
    StationFacts lookup(int station, double kHz, int minute) const;
    // The station's number; -1 for a station the season does not have.
    int find(const QString& station) const;
    // The number of the entry lookup takes its facts from on that frequency (-1: none there).
    int entryOn(int station, double kHz, int minute) const;
    // The facts of an entry; the country the station's entries mostly give.
    StationFacts entryFacts(int entry) const;
    QString stationCountry(int station) const;

    bool isEmpty() const { return stations_.empty(); }
    int entryCount() const { return int(entries_.size()); }

private:
    struct Entry {
        double kHz = 0.0;
        int start = 0;  // minutes of the UTC day
        int end = 0;    // minutes, 1440 for 2400; below start when the broadcast runs past midnight
        QString country;
        QString language;
    };
    // The entries of one station, and the country most of them give.
    struct Station {
        std::vector<int> entries;
        QString country;
    };
    std::vector<Entry> entries_;
    std::vector<Station> stations_;
    QHash<QString, int> index_;  // station number by SeasonStationKey
};

// The key a station name is found by.
QString SeasonStationKey(const QString& name);

// The season schedule of the data folder dir: the path of its newest "*sked-*.csv" (the season
// letter and year count, as NewestSeason does), or an empty text when there is none. Reports and
// statistics read this one file.
QString NewestSeasonFile(const QString& dir);

// The season schedule of the data folder dir: its newest "sked-*.csv" (NewestSeasonFile). A folder
// without one gives an empty season and succeeds; a file that is there but cannot be read fails
// naming it.
Result ReadSeasonStations(const QString& dir, SeasonStations& season);

}  // namespace orvane
