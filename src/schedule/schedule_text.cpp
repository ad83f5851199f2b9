/*
 * Converts a schedule database to its printed text and reads such text back into a database.
 * ScheduleText runs SearchDatabase in print mode with a LineWriter that gathers each printed line
 * into one byte array. ParseScheduleText splits the text into lines, reads a group part (time,
 * days, name) from each line that does not open with 43 blanks, and reads up to four 11-character
 * frequency entries after it; continuation lines reuse the last group. Each parsed record then
 * looks for a previous-database record with the same print key and takes over its stored
 * frequency, heard byte and station number. Names found nowhere are numbered after the old names,
 * records are stored in start-group order, and the hour index is rebuilt.
 */
#include "schedule/schedule_text.h"

#include "common/time_text.h"
#include "schedule/real48.h"
#include "schedule/schedule_search.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <deque>
#include <numeric>
#include <set>

namespace orvane {

namespace {

// Layout of a printed-schedule line: the group part, then 11-character frequency entries.
constexpr int kGroupWidth = 43;
// An entry is a blank, 7 characters of frequency, 2 of target and the heard mark, as ReadEntry
// reads them.
constexpr int kEntryWidth = 11;
constexpr int kEntriesPerLine = 4;
// Days fill columns 10 to 16, with blanks required at 9 and 17; the name runs from column 18 up to
// the end of the group part.
constexpr int kDaysAt = 10;
constexpr int kNameAt = 18;

// Collects the printed lines as Latin-1 text with CR LF ends.
class TextCollector final : public LineWriter {
public:
    // Only a reference is held, so the byte array must outlive the collector.
    explicit TextCollector(QByteArray& out) : out_(out) {}
    void writeLine(const QString& line) override {
        out_ += line.toLatin1();
        out_ += "\r\n";
    }

private:
    QByteArray& out_;
};

// One record as the text shows it, before station numbers are given.
struct TextRecord {
    qint16 start = 0;
    qint16 end = 0;
    quint8 days = 0;
    QByteArray name;       // 25 bytes
    QByteArray frequency;  // the 7-character frequency text
    char target[2] = {' ', ' '};
    bool heard = false;
    // The frequency after a round trip through the Real48 form, so it equals what a stored record
    // would hold.
    double kHz = 0.0;
};

// What a record prints as: the key that finds it again in the previous database.
QByteArray PrintKey(qint16 start, qint16 end, quint8 days, const char* name,
                    const QByteArray& frequency, const char* target, bool heard) {
    // Start and end go in as their raw bytes in host order; both sides of every comparison build
    // the key here, so only equality matters. The name pointer must supply kStationNameLength
    // bytes.
    QByteArray key;
    key.reserve(48);
    key.append(reinterpret_cast<const char*>(&start), 2);
    key.append(reinterpret_cast<const char*>(&end), 2);
    key.append(static_cast<char>(days));
    key.append(name, kStationNameLength);
    key.append(frequency);
    key.append(target, 2);
    key.append(heard ? '*' : ' ');
    return key;
}

// The caller guarantees from + count bytes exist; "0930" gives 930, and any non-digit rejects the
// whole field.
bool Digits(const QByteArray& s, int from, int count, int& value) {
    value = 0;
    for (int i = from; i < from + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// 2400 passes only as an end time; 1260 fails on its minutes and 2400 as a start fails on its
// hour.
bool ValidTime(int hhmm, bool endTime) {
    if (endTime && hhmm == 2400) return true;
    return hhmm / 100 < 24 && hhmm % 100 < 60;
}

// Reads the group part of a line (time, days, name) into r; a reason when it cannot.
QString ReadGroup(const QByteArray& line, TextRecord& r) {
    if (line.size() < kGroupWidth)
        return QStringLiteral(
                   "the line is shorter than the %1 characters of time, days and "
                   "station")
            .arg(kGroupWidth);
    // The all-day form is the exact 9-character prefix; its end is stored as 0.
    if (line.startsWith("24hr-    ")) {
        r.start = kAllDayStart;
        r.end = 0;
    } else if (line.startsWith("Util-")) {
        // A code that packs to a start at or below kAllDayStart counts as unreadable.
        PackUtilityCode(QString::fromLatin1(line.mid(5, 4)), r.start, r.end);
        if (r.start <= kAllDayStart) return QStringLiteral("the utility code is not readable");
    } else {
        int start = 0;
        int end = 0;
        // The 43-character check above guarantees columns 0 to 9 exist before they are indexed
        // here.
        if (line[4] != '-' || !Digits(line, 0, 4, start) || !Digits(line, 5, 4, end) ||
            !ValidTime(start, false) || !ValidTime(end, true))
            return QStringLiteral("the time is not HHMM-HHMM, \"24hr\" or \"Util-\" with a code");
        r.start = static_cast<qint16>(start);
        r.end = static_cast<qint16>(end);
    }
    if (line[9] != ' ' || line[17] != ' ')
        return QStringLiteral("time, days and station are not separated by single blanks");
    r.days = 0;
    for (int i = 0; i < 7; ++i) {
        const char c = line[kDaysAt + i];
        if (c == ' ') continue;
        // Position i accepts its lower-case letter or the ASCII capital; "s" at 0 and "a" at 6
        // give bits 0 and 6, so days = 65. All blanks give 0.
        if (c != kDayLetters[i] && c != kDayLetters[i] - 32)
            return QStringLiteral("the days are not the letters \"smtwhfa\" in their places");
        r.days |= static_cast<quint8>(1u << i);
    }
    // The name keeps its padding blanks so it compares equal to the fixed-width station names.
    r.name = line.mid(kNameAt, kStationNameLength);
    if (r.name.trimmed().isEmpty()) return QStringLiteral("the station name is empty");
    return {};
}

// Reads one 11-character frequency entry into r.
QString ReadEntry(const QByteArray& entry, TextRecord& r) {
    if (entry[0] != ' ') return QStringLiteral("a frequency entry does not begin with a blank");
    r.frequency = entry.mid(1, 7);
    bool ok = false;
    const double kHz = r.frequency.trimmed().toDouble(&ok);
    // The dump writes 0.1 kHz steps in 7 characters: a frequency it could not write back (0.0,
    // or 100000 kHz and above) would give a text that no longer reads.
    const bool number = ok && kHz > 0.0 && kHz < 1.0e6;
    // The frequency is formatted the way the dump prints it; text that would come out wider than 7
    // characters could not be read back.
    const QString shown = number ? SearchFrequencyText(kHz) : QString();
    if (!number || shown.size() > r.frequency.size() || shown.trimmed() == QLatin1String("0.0"))
        return QStringLiteral("\"%1\" is not a frequency in kHz")
            .arg(QString::fromLatin1(r.frequency.trimmed()));
    r.kHz = FromReal48(ToReal48(kHz));
    // The two target characters are copied as they stand, blanks included.
    r.target[0] = entry[8];
    r.target[1] = entry[9];
    if (entry[10] != ' ' && entry[10] != '*')
        return QStringLiteral("the heard mark is neither \"*\" nor a blank");
    r.heard = entry[10] == '*';
    // A frequency text that the dump would not have written (no decimal, other width) is kept
    // as the dump writes it, so that it finds its record again.
    r.frequency = shown.toLatin1();
    return {};
}

}  // namespace

// The reserve is only an estimate of 40 bytes per record; the name "*" with a default time selects
// the print of every record, and the result tables stay unused.
QByteArray ScheduleText(const ScheduleDatabase& db) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(db.RecordCount) * 40 + 64);
    TextCollector collector(out);
    SearchResults results;  // mode 5 fills no result table
    SearchTarget target;
    target.print = &collector;
    SearchDatabase(db, results, kSearchPrint, QStringLiteral("*"), SearchTime{}, target);
    return out;
}

QString ScheduleTextError::message() const {
    if (line <= 0) return reason;
    return QStringLiteral("Line %1: %2.").arg(QString::number(line), reason);
}

bool ParseScheduleText(const QByteArray& text, const ScheduleDatabase* previous,
                       ScheduleDatabase& out, ScheduleTextError& error) {
    std::vector<TextRecord> records;
    records.reserve(kMaxRecords);
    TextRecord group;
    bool haveGroup = false;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the error names the line being read when it fails.
    const auto fail = [&](const QString& reason) {
        error = {lineNumber, reason};
        return false;
    };
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = text.indexOf('\n', from);
        // A last line without LF runs to the end of the text, and from then passes the size,
        // ending the loop.
        if (to < 0) to = text.size();
        QByteArray line = text.mid(from, to - from);
        from = to + 1;
        ++lineNumber;
        // Stripping CR lets both CR LF and bare LF endings read alike.
        if (line.endsWith('\r')) line.chop(1);
        // Blank lines are skipped but still counted, so reported numbers match the editor's.
        if (line.trimmed().isEmpty()) continue;
        const bool continuation = line.startsWith(QByteArray(kGroupWidth, ' '));
        if (continuation && !haveGroup)
            return fail(
                QStringLiteral("frequencies without a time, days and station line "
                               "before them"));
        if (!continuation) {
            // ReadGroup overwrites group in place; a failure returns at once, so a half-read group
            // is never used.
            const QString reason = ReadGroup(line, group);
            if (!reason.isEmpty()) return fail(reason);
            haveGroup = true;
        }
        QByteArray entries = line.mid(kGroupWidth);
        // Editors may drop the blank heard mark at the end of a line.
        const qsizetype padded = (entries.size() + kEntryWidth - 1) / kEntryWidth * kEntryWidth;
        entries.append(QByteArray(padded - entries.size(), ' '));
        const qsizetype count = entries.size() / kEntryWidth;
        // A group line with nothing after column 43 is rejected, as is a continuation holding only
        // blanks there.
        if (count == 0) return fail(QStringLiteral("the line holds no frequency"));
        if (count > kEntriesPerLine)
            return fail(
                QStringLiteral("the line holds more than %1 frequencies").arg(kEntriesPerLine));
        for (qsizetype e = 0; e < count; ++e) {
            // Each entry starts from a copy of the group's time, days and name.
            TextRecord r = group;
            const QString reason = ReadEntry(entries.mid(e * kEntryWidth, kEntryWidth), r);
            if (!reason.isEmpty()) return fail(reason);
            if (static_cast<int>(records.size()) >= kMaxRecords)
                return fail(QStringLiteral("the database has room for %1 frequency records")
                                .arg(kMaxRecords));
            records.push_back(std::move(r));
        }
    }

    // The previous database's records by what they print as, oldest first.
    QHash<QByteArray, std::deque<int>> printed;
    // Maps each name to its lowest station number in previous.
    QHash<QByteArray, int> numbers;
    out.StationCount = 0;
    if (previous) {
        // Counts are clamped to the table bounds; stations and records are numbered from 1.
        const int stations = std::clamp(previous->StationCount, 0, kMaxStations);
        for (int s = 1; s <= stations; ++s) {
            // Every old name is copied, used or not, so old station numbers stay valid.
            out.stations.names[s] = previous->stations.names[s];
            const QByteArray name(previous->stations.names[s].data(), kStationNameLength);
            if (!numbers.contains(name)) numbers.insert(name, s);
        }
        out.StationCount = stations;
        const auto& t = previous->records;
        const int count = std::clamp(previous->RecordCount, 0, kMaxRecords);
        printed.reserve(count);
        for (int n = 1; n <= count; ++n) {
            // The key uses the printed form of the stored frequency, as the text holds it.
            const QByteArray frequency = SearchFrequencyText(t.frequency[n]).toLatin1();
            printed[PrintKey(t.start[n], t.end[n], t.days[n], StationNameOf(*previous, n).data(),
                             frequency, t.target[n].data(), t.heard[n] == 'T')]
                .push_back(n);
        }
    }

    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so records of one start group keep their text order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return StartGroup(records[a].start) < StartGroup(records[b].start);
    });
    // Each record takes over the record of previous that prints as it does, if any.
    std::vector<int> taken(records.size(), 0);
    std::set<QByteArray> newNames;
    // Matching runs in output order, so among equal keys the first stored record gets the oldest
    // match.
    for (int index : order) {
        const TextRecord& r = records[index];
        auto found = printed.find(
            PrintKey(r.start, r.end, r.days, r.name.constData(), r.frequency, r.target, r.heard));
        if (found != printed.end() && !found->empty()) {
            taken[index] = found->front();
            found->pop_front();
        } else if (!numbers.contains(r.name)) {
            // A std::set removes duplicates and orders names bytewise for the numbering below.
            newNames.insert(r.name);
        }
    }
    // Names new to the station table follow its names in alphabetical order, as the importer
    // numbers them.
    if (out.StationCount + static_cast<int>(newNames.size()) > kMaxStations) {
        error = {0, QStringLiteral("The text names more than %1 stations; the database has room "
                                   "for %1.")
                        .arg(kMaxStations)};
        return false;
    }
    for (const QByteArray& name : newNames) {
        const int station = ++out.StationCount;
        // Example: with 10 old stations and new names "B..." and "A...", "A..." becomes 11 and
        // "B..." 12.
        std::memcpy(out.stations.names[station].data(), name.constData(), kStationNameLength);
        numbers.insert(name, station);
    }
    auto& t = out.records;
    out.RecordCount = 0;
    for (int index : order) {
        const TextRecord& r = records[index];
        const int n = ++out.RecordCount;
        t.start[n] = r.start;
        t.end[n] = r.end;
        t.days[n] = r.days;
        t.target[n] = {r.target[0], r.target[1]};
        // A matched record keeps the stored full-precision frequency, heard byte and station
        // number, which may differ from the first station of that name.
        if (const int old = taken[index]) {
            t.frequency[n] = previous->records.frequency[old];
            t.heard[n] = previous->records.heard[old];
            t.station[n] = previous->records.station[old];
        } else {
            t.frequency[n] = r.kHz;
            t.heard[n] = r.heard ? 'T' : 'F';
            // Every unmatched name is either an old name or one just added, so the lookup finds a
            // number.
            t.station[n] = static_cast<qint16>(numbers.value(r.name));
        }
    }
    // Built only once every record is in its final place.
    BuildHourIndex(out);
    out.DatabaseChanged = false;
    return true;
}

}  // namespace orvane
