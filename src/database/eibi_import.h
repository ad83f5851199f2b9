#pragma once

#include "database/schedule_tables.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvane {

// What an EiBi import took in and what it left out.
struct EibiImportSummary {
    int entries = 0;               // data lines read
    int timedRecords = 0;          // records with start and end times
    int splitEntries = 0;          // entries past midnight split in two records
    int allDayRecords = 0;         // 0000-2400 entries
    int broadcastBandRecords = 0;  // long and medium wave ("BCB ")
    int utilityRecords = 0;        // non-broadcast entries, with their kind's code
    int duplicates = 0;            // entries adding no record that was not already there
    int malformed = 0;             // lines with an unreadable frequency or time
    int outOfRange = 0;            // frequencies outside 0 < f <= 30000 kHz
    int oneOffDates = 0;           // entries on one date only ("25Dec", "1st")
    int leftOutForRecords = 0;     // entries that found the record table full
    int leftOutForStations = 0;    // entries whose station found the station table full
    int records = 0;
    int stations = 0;
};

// The day set of an EiBi day form: "" every day; "Mo-Fr", "SaSu", "Mo,We", "We-Mo"; digit sets
// "1245" (1 = Monday); "alt" or "1." before a form keep the form. A date ("25Dec", "1st")
// gives nothing (the entry is one day only); other remarks ("irr", "Ram") give every day.
std::optional<quint8> EibiDaySet(const QString& form);

// The four-character utility code of a non-broadcast EiBi language code ("-CW", "-TS", ...).
QString EibiUtilityCode(const QString& language);

// Builds a database from an EiBi CSV (ISO-8859-1, semicolon-separated, header line first) in
// the numeric layout's record order, within the capacities: regular entries (persistence 1)
// are taken first, then the others in file order while room remains. Replaces db's contents.
// False with a message in error when the text holds no EiBi entries at all.
bool ImportEibi(const QByteArray& csv, ScheduleDatabase& db, EibiImportSummary& summary,
                QString& error);

// A few lines that say what was imported and what was left out.
QString EibiSummaryText(const EibiImportSummary& summary);

}  // namespace orvane
