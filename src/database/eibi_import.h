#pragma once

#include "platform/result.h"
#include "schedule/schedule_tables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace orvane {

// Which entries of a schedule a listener wants; an empty list takes everything.
struct EibiSelection {
    // Frequency ranges in kHz, both edges included (a band such as "49m" is its range).
    std::vector<std::pair<double, double>> ranges;
    QStringList targets;    // target areas; "Eu" takes "Eu" and every code ending in it ("WEu")
    QStringList languages;  // language codes ("E", "F", "-CW"), exact, any of an entry's list
    QStringList countries;  // ITU country codes ("G", "USA"), exact
    // Room the import may fill; less than the tables when the listener's own records come first.
    int recordRoom = kMaxRecords;
    int stationRoom = kMaxStations;

    // Reads one option value: "5900-6200" (kHz range) or a band name ("49m", "BCB", "LW"), a
    // comma list each. Fails with a message when a value is not understood.
    Result addFrequencies(const QString& list);
    bool takesFrequency(double kHz) const;
    bool takesTarget(const QString& target) const;
    bool takesLanguage(const QString& language) const;
    bool takesCountry(const QString& country) const;
    bool empty() const;
    // One line that says what is selected.
    QString describe() const;
};

// Why an entry is not in the database.
enum class LeftOutReason { RecordRoom, StationRoom };

// An entry that was selected but found no room, in the words of the report.
struct LeftOutEntry {
    int line = 0;  // line of the CSV file
    QString text;  // frequency, time, days, station
    LeftOutReason reason = LeftOutReason::RecordRoom;
    int records = 0;  // hourly records it needed
};

// Reads the selection options of the importers from an argument list: --band LIST, --khz
// LIST, --target LIST, --language LIST, --country LIST (each also as --name=LIST, lists
// comma-separated, options may repeat). Other arguments are returned in rest. Fails with a
// message when an option's value is missing or not understood.
Result ParseSelectionOptions(const QStringList& arguments, EibiSelection& selection,
                             QStringList& rest);
// The --help text of the selection options.
QString EibiSelectionHelp();

// What an EiBi import took in and what it left out.
struct EibiImportSummary {
    int entries = 0;               // data lines read
    int keptEntries = 0;           // entries that have their records in the database
    int timedRecords = 0;          // records with start and end times
    int splitEntries = 0;          // kept entries written as more than one hourly record
    int midnightEntries = 0;       // kept entries running past midnight
    int allDayRecords = 0;         // 0000-2400 entries
    int broadcastBandRecords = 0;  // long and medium wave ("BCB ")
    int utilityRecords = 0;        // non-broadcast entries, with their kind's code
    int duplicates = 0;            // entries adding no record that was not already there
    int malformed = 0;             // lines with an unreadable frequency or time
    int outOfRange = 0;            // frequencies outside 0 < f <= 30000 kHz
    int belowTuning = 0;           // frequencies from 0 to below 100 kHz (VLF), not tunable
    int oneOffDates = 0;           // entries on one date only ("25Dec", "1st")
    int leftOutForRecords = 0;     // entries that found the record table full
    int leftOutForStations = 0;    // entries whose station found the station table full
    int notSelectedFrequency = 0;  // entries outside the selected frequencies
    int notSelectedTarget = 0;
    int notSelectedLanguage = 0;
    int notSelectedCountry = 0;
    int records = 0;
    int stations = 0;
    std::vector<LeftOutEntry> leftOut;  // every selected entry that found no room, in file order
};

// The day set of an EiBi day form: "" every day; "Mo-Fr", "SaSu", "Mo,We", "We-Mo"; digit sets
// "1245" (1 = Monday); "alt" or "1." before a form keep the form. A date ("25Dec", "1st")
// gives nothing (the entry is one day only); other remarks ("irr", "Ram") give every day.
std::optional<quint8> EibiDaySet(const QString& form);

// The four-character utility code of a non-broadcast EiBi language code ("-CW", "-TS", ...).
QString EibiUtilityCode(const QString& language);

// Builds a database from an EiBi CSV (ISO-8859-1, semicolon-separated, header line first) in
// the numeric layout's record order. A timed broadcast gets one record for every hour it is
// on the air (1700-1900 gives 1700-1800 and 1800-1900; 2330-0030 gives 2330-2400 and, a day
// later, 0000-0030), so that the panel finds it in each of those hours. Entries outside the
// selection are skipped. The selected entries fill the tables whole (all hours of an entry or
// none) in this priority: persistence 1 (regular) first, then 2, 3, 4, 5; within one
// persistence the file's order (by frequency). An entry that then finds no record or station
// room is listed in summary.leftOut. Replaces db's contents. Fails with a message when the
// text holds no EiBi entries at all.
Result ImportEibi(const QByteArray& csv, const EibiSelection& selection, ScheduleDatabase& db,
                  EibiImportSummary& summary);
Result ImportEibi(const QByteArray& csv, ScheduleDatabase& db, EibiImportSummary& summary);

// The selection's target areas that no entry of the season is for (a typing error such as
// "XYZ"), in the order of the selection.
QStringList EibiUnknownTargets(const QByteArray& csv, const EibiSelection& selection);
// A few lines that say what was imported and what was left out (counts by reason).
QString EibiSummaryText(const EibiImportSummary& summary);
// One line per entry left out for lack of room: what it is and why.
QStringList EibiLeftOutLines(const EibiImportSummary& summary);
// The priority and selection rules, for --help and the report.
QString EibiPriorityText();

}  // namespace orvane
