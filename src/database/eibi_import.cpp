/*
 * Turns EiBi CSV schedule text into a ScheduleDatabase. EntryOf reads each line into an Entry of
 * ImportRecords: utility and long or medium wave lines give one coded record, 0000-2400 gives one
 * all-day record, and other broadcasts are split into clock-hour pieces, with the pieces after
 * midnight shifted one day later. ImportEibi filters the entries through an EibiSelection, orders
 * them by persistence, and admits whole entries while record and station room last. It then
 * numbers station names alphabetically, sorts the records, and swaps the result into the caller's
 * database at the very end. EibiImportSummary counts every outcome for the text helpers, and
 * EibiSelection also parses the command-line options.
 */
#include "database/eibi_import.h"

#include "common/text.h"
#include "schedule/band_table.h"
#include "schedule/real48.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace orvane {

namespace {

// Frequencies below this are coded VLF, those up to 1710 kHz BCB, and those above 30000 kHz are
// out of range.
constexpr double kLowestBroadcastKHz = 150.0;
constexpr double kHighestMediumWaveKHz = 1710.0;
constexpr double kHighestKHz = 30000.0;
// The receivers tune from 100 kHz: a station below it (VLF) would only take room.
constexpr double kLowestTunableKHz = 100.0;

// Day-set bit of an EiBi day name; -1 when the text is none.
int DayBit(QStringView name) {
    // The array index is the day-set bit: Sunday is bit 0 and Saturday bit 6.
    static const char* const names[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int bit = 0; bit < 7; ++bit)
        if (name == QLatin1String(names[bit])) return bit;
    return -1;
}

// Monday-first position (0..6) of a day-set bit, the order of EiBi's ranges.
int MondayFirst(int bit) {
    // For example, Monday (bit 1) becomes position 0 and Sunday (bit 0) becomes 6.
    // BitOfMondayFirst inverts this, so position 6 gives bit 0.
    return (bit + 6) % 7;
}
int BitOfMondayFirst(int position) {
    return (position + 1) % 7;
}

// Day names run together ("SaSu"); nothing when the text is not that.
std::optional<quint8> DayNames(QStringView text) {
    // Each name is two letters, so odd-length text cannot be a run of names.
    if (text.isEmpty() || text.size() % 2 != 0) return std::nullopt;
    quint8 set = 0;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int bit = DayBit(text.mid(i, 2));
        if (bit < 0) return std::nullopt;
        set |= static_cast<quint8>(1u << bit);
    }
    return set;
}

std::optional<quint8> DayDigits(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    quint8 set = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('1') || c > QLatin1Char('7')) return std::nullopt;
        // The `% 7` sends digit 7 to bit 0 (Sunday) and digit 1 to bit 1 (Monday). For example,
        // "67" gives 0x40 | 0x01.
        set |= static_cast<quint8>(1u << ((c.unicode() - '0') % 7));
    }
    return set;
}

std::optional<quint8> DayRange(QStringView text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) return std::nullopt;
    const int from = DayBit(text.left(dash));
    const int to = DayBit(text.mid(dash + 1));
    if (from < 0 || to < 0) return std::nullopt;
    quint8 set = 0;
    // Walks Monday-first positions and wraps around, so "Fr-Mo" gives Fr, Sa, Su, Mo. "Mo-Fr"
    // gives bits 1 to 5 (0x3E), and a range with the same day at both ends gives one day.
    for (int p = MondayFirst(from);; p = (p + 1) % 7) {
        set |= static_cast<quint8>(1u << BitOfMondayFirst(p));
        if (p == MondayFirst(to)) break;
    }
    return set;
}

std::optional<quint8> DayForm(QStringView text) {
    quint8 set = 0;
    // Each comma part may be a range, a run of names or a run of digits. One unreadable part
    // rejects the whole form.
    for (QStringView part : text.split(QLatin1Char(','))) {
        std::optional<quint8> days = DayRange(part);
        if (!days) days = DayNames(part);
        if (!days) days = DayDigits(part);
        if (!days) return std::nullopt;
        set |= *days;
    }
    return set;
}

bool IsDate(const QString& form) {
    static const QRegularExpression date(
        QStringLiteral("^\\d{1,2}(st|nd|rd|th|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)"));
    return date.match(form).hasMatch();
}

// The day set one day later (Saturday wraps to Sunday), for the part of a transmission after
// midnight.
quint8 NextDays(quint8 days) {
    // For example, Monday 0x02 becomes 0x04 (Tuesday). Saturday 0x40 shifts to 0x80, which the
    // mask drops, while `days >> 6` carries it round to bit 0 (Sunday).
    return static_cast<quint8>(((days << 1) | (days >> 6)) & 0x7F);
}

// One record as the import builds it, before station numbers are given.
struct ImportRecord {
    qint16 start = 0;
    qint16 end = 0;
    quint8 days = 0;
    double kHz = 0.0;
    QByteArray name;    // 25 bytes
    QByteArray target;  // 2 bytes
    QByteArray code;    // utility code, else empty

    int group() const { return StartGroup(start); }
    // What makes two records the same: utility and 24-hour records carry no time or days.
    auto identity() const {
        const bool timeless = start >= kAllDayStart;
        // End and days are zeroed for the comparison, so such records match whatever those fields
        // hold.
        return std::make_tuple(start, timeless ? qint16(0) : end, timeless ? quint8(0) : days, kHz,
                               name);
    }
};

struct Entry {
    std::vector<ImportRecord> records;
    int persistence = 9;  // 1 regular .. 5; 9 when not given
    // The 1-based file line, used in the left-out list.
    int line = 0;
    // A short description of the line, used in the left-out list.
    QString text;
    // Set when the transmission runs beyond 2400; it is only counted in the summary.
    bool pastMidnight = false;
};

// The persistence column as a priority: 1..5, anything else after them.
int Persistence(const QString& field) {
    bool ok = false;
    const int p = field.trimmed().toInt(&ok);
    // For example, "3" gives 3, while "", "0" or "7" give 9, which sorts after every valid
    // persistence.
    return ok && p >= 1 && p <= 5 ? p : 9;
}

// Minutes since midnight as HHMM (1440 gives 2400).
int HHMMOf(int minutes) {
    // For example, 90 minutes gives 130 and 1440 gives 2400.
    return minutes / 60 * 100 + minutes % 60;
}

// True when the selection takes the entry; otherwise the reason is counted.
bool Selected(const EibiSelection& selection, const QStringList& f, double kHz,
              EibiImportSummary& summary) {
    // The tests run in this order, so an entry failing several of them is counted only under the
    // first.
    if (!selection.takesFrequency(kHz)) {
        ++summary.notSelectedFrequency;
        return false;
    }
    if (!selection.takesTarget(f.value(6).trimmed())) {
        ++summary.notSelectedTarget;
        return false;
    }
    if (!selection.takesLanguage(f.value(5).trimmed())) {
        ++summary.notSelectedLanguage;
        return false;
    }
    if (!selection.takesCountry(f.value(3).trimmed())) {
        ++summary.notSelectedCountry;
        return false;
    }
    return true;
}

bool ParseTime(const QString& text, int& start, int& end) {
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)(\\d\\d)-(\\d\\d)(\\d\\d)$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return false;
    const int sh = m.captured(1).toInt();
    const int sm = m.captured(2).toInt();
    const int eh = m.captured(3).toInt();
    const int em = m.captured(4).toInt();
    // The end may be 2400 only as exactly 2400, and a start of 24xx is rejected.
    if (sh > 23 || sm > 59 || eh > 24 || em > 59 || (eh == 24 && em != 0)) return false;
    start = sh * 100 + sm;
    end = eh * 100 + em;
    // Equal start and end, such as "1200-1200", are rejected and counted as malformed by the
    // caller.
    return start != end;
}

QByteArray Field(const QString& text, int length) {
    // The text is cut or space-padded so the result is exactly `length` bytes.
    QByteArray bytes = text.left(length).toLatin1();
    while (bytes.size() < length) bytes.append(' ');
    return bytes;
}

// The records of one CSV line, counted into the summary; false when the line gives none.
bool EntryOf(const QStringList& f, const EibiSelection& selection, Entry& entry,
             EibiImportSummary& summary) {
    bool ok = false;
    // The field indices follow the EiBi heading: 0 kHz, 1 time, 2 days, 3 ITU, 4 station, 5
    // language, 6 target, 8 persistence.
    const double kHz = f.value(0).trimmed().toDouble(&ok);
    int start = 0;
    int end = 0;
    // The order of these checks decides which counter takes a bad line: unreadable, then range,
    // then below tuning, then date, then selection.
    if (!ok || !ParseTime(f.value(1).trimmed(), start, end)) {
        ++summary.malformed;
        return false;
    }
    if (kHz <= 0.0 || kHz > kHighestKHz) {
        ++summary.outOfRange;
        return false;
    }
    if (kHz < kLowestTunableKHz) {
        ++summary.belowTuning;
        return false;
    }
    const QString form = f.value(2).trimmed();
    // Day set 0 means no restriction: an empty form, a remark, or all seven days.
    const std::optional<quint8> days = EibiDaySet(form);
    if (!days) {
        ++summary.oneOffDates;
        return false;
    }
    if (!Selected(selection, f, kHz, summary)) return false;
    const QString language = f.value(5).trimmed();
    entry.text = QStringLiteral("%1 kHz %2 %3 %4")
                     .arg(f.value(0).trimmed(), f.value(1).trimmed(),
                          form.isEmpty() ? QStringLiteral("daily") : form, TrimText(f.value(4)));
    ImportRecord r;
    // A round trip through Real48, so that identity and sorting compare the stored value.
    r.kHz = FromReal48(ToReal48(kHz));  // the value the database file will hold
    r.name = Field(TrimText(f.value(4)), kStationNameLength);
    r.target = Field(f.value(6).trimmed(), 2);
    r.days = *days;
    entry.persistence = Persistence(f.value(8));

    // A language starting with '-' marks a utility station and overrides the frequency. Otherwise
    // a frequency up to 1710 kHz gives one coded record: for example, 120 kHz becomes "VLF " and
    // 198 kHz becomes "BCB ".
    if (language.startsWith(QLatin1Char('-')) || kHz < kLowestBroadcastKHz ||
        kHz <= kHighestMediumWaveKHz) {
        const QString code = language.startsWith(QLatin1Char('-')) ? EibiUtilityCode(language)
                             : kHz < kLowestBroadcastKHz           ? QStringLiteral("VLF ")
                                                                   : QStringLiteral("BCB ");
        r.code = code.toLatin1();
        PackUtilityCode(code, r.start, r.end);
        // Coded records carry no day restriction.
        r.days = 0;
        entry.records.push_back(r);
        return true;
    }
    // A whole day becomes one record instead of 24 hourly ones.
    if (start == 0 && end == 2400) {
        r.start = kAllDayStart;
        r.end = 0;
        entry.records.push_back(r);
        return true;
    }
    // One record per clock hour on the air; the hours after midnight air a day later.
    const int from = start / 100 * 60 + start % 100;
    int to = end / 100 * 60 + end % 100;
    if (to <= from) to += 24 * 60;
    entry.pastMidnight = to > 24 * 60;
    const quint8 entryDays = r.days;
    for (int at = from; at < to;) {
        // The next clock-hour boundary or the end, whichever comes first.
        const int next = std::min((at / 60 + 1) * 60, to);
        const int day = at / (24 * 60);
        // Whole days are subtracted so the piece end stays within 0 to 2400. A piece ending
        // exactly at midnight keeps 2400.
        const int pieceEnd = next - day * 24 * 60;
        r.start = static_cast<qint16>(HHMMOf(at % (24 * 60)));
        r.end = static_cast<qint16>(HHMMOf(pieceEnd));
        r.days = day > 0 ? NextDays(entryDays) : entryDays;
        entry.records.push_back(r);
        at = next;
    }
    return true;
}

void CountKinds(const std::vector<ImportRecord>& records, EibiImportSummary& summary) {
    for (const ImportRecord& r : records) {
        // "BCB " is tested before other codes; the all-day start is tested only for uncoded
        // records.
        if (r.code == "BCB ")
            ++summary.broadcastBandRecords;
        else if (!r.code.isEmpty())
            ++summary.utilityRecords;
        else if (r.start == kAllDayStart)
            ++summary.allDayRecords;
        else
            ++summary.timedRecords;
    }
}

// The database order: by start group, then by time (utility records by code), station name,
// days and frequency, so that each transmission's frequencies follow one another.
bool RecordBefore(const ImportRecord& a, const ImportRecord& b) {
    // Within a group, uncoded records (empty code) sort before coded ones.
    if (a.group() != b.group()) return a.group() < b.group();
    if (a.code != b.code) return a.code < b.code;
    if (a.start != b.start) return a.start < b.start;
    if (a.end != b.end) return a.end < b.end;
    if (a.name != b.name) return a.name < b.name;
    if (a.days != b.days) return a.days < b.days;
    return a.kHz < b.kHz;
}

}  // namespace

std::optional<quint8> EibiDaySet(const QString& form) {
    QString text = form.trimmed();
    if (text.isEmpty()) return quint8{0};
    // A one-off date rejects the entry, whereas an unreadable form is imported as daily.
    if (IsDate(text)) return std::nullopt;
    static const QRegularExpression prefix(QStringLiteral("^(alt|\\d\\.)"));
    // The "alt" prefix and a digit-dot prefix are stripped before the days are read.
    text.remove(prefix);
    const std::optional<quint8> days = DayForm(text);
    if (!days || *days == 0x7F) return quint8{0};  // a remark, or all seven days
    return days;
}

QString EibiUtilityCode(const QString& language) {
    static const QHash<QString, QString> known{
        {QStringLiteral("-CW"), QStringLiteral("CW  ")},
        {QStringLiteral("-TS"), QStringLiteral("TIME")},
        {QStringLiteral("-TY"), QStringLiteral("RTTY")},
        {QStringLiteral("-HF"), QStringLiteral("HFDL")},
        {QStringLiteral("-MX"), QStringLiteral("MUSC")},
        {QStringLiteral("-EC"), QStringLiteral("CARR")},
    };
    // Only the first of several comma-separated languages decides the code.
    const QString key = language.section(QLatin1Char(','), 0, 0).trimmed();
    QString code = known.value(key);
    // Unknown codes drop the dash, keep at most four characters and are padded to four.
    if (code.isEmpty()) code = UpperText(key.mid(1)).left(4).leftJustified(4, QLatin1Char(' '));
    // The two codes the station lists keep for AM broadcast and citizens band stay theirs.
    if (code.trimmed().isEmpty() || code == QLatin1String("BCB ") || code == QLatin1String("CB  "))
        code = QStringLiteral("UTIL");
    return code;
}

Result ImportEibi(const QByteArray& csv, ScheduleDatabase& db, EibiImportSummary& summary) {
    // A default selection has empty lists, and every takes* test passes on empty lists.
    return ImportEibi(csv, EibiSelection{}, db, summary);
}

Result ImportEibi(const QByteArray& csv, const EibiSelection& selection, ScheduleDatabase& db,
                  EibiImportSummary& summary) {
    // Reset so counts from an earlier call do not carry over.
    summary = EibiImportSummary{};
    std::vector<Entry> entries;
    // Latin-1 maps each byte to one character, so no byte is lost.
    const QStringList lines = QString::fromLatin1(csv).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Only a first line starting with "kHz" is skipped as the heading. Blank lines are neither
        // entries nor errors.
        if (line.trimmed().isEmpty() || (i == 0 && line.startsWith(QLatin1String("kHz")))) continue;
        // Counts every non-blank line, including those rejected later.
        ++summary.entries;
        Entry entry;
        entry.line = static_cast<int>(i) + 1;
        // Missing trailing fields read back as empty through QStringList::value.
        if (EntryOf(line.split(QLatin1Char(';')), selection, entry, summary))
            entries.push_back(std::move(entry));
    }
    // Fails only when there are no entry lines. If every line is rejected, an empty database is
    // still written.
    if (summary.entries == 0)
        return Result::Failure({}, QStringLiteral("The file holds no EiBi schedule entries."));

    // Regular entries first, then by persistence, each in file order, while the tables have
    // room; an entry goes in with all its hours or not at all.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.persistence < b.persistence; });
    std::vector<ImportRecord> kept;
    // Identities of kept records across all entries. An entry keeps only its unseen records, and
    // counts as a duplicate only when none are new.
    std::set<decltype(ImportRecord{}.identity())> seen;
    std::set<QByteArray> names;
    for (const Entry& entry : entries) {
        std::vector<ImportRecord> fresh;
        for (const ImportRecord& r : entry.records)
            if (!seen.count(r.identity())) fresh.push_back(r);
        if (fresh.empty()) {
            ++summary.duplicates;
            continue;
        }
        const int needed = static_cast<int>(fresh.size());
        // The room limits are clamped into 0 to kMax. For example, with recordRoom 500, 498 kept
        // and 3 fresh records, this entry is left out, but a later single-record entry still fits.
        if (kept.size() + fresh.size() >
            static_cast<size_t>(std::clamp(selection.recordRoom, 0, kMaxRecords))) {
            ++summary.leftOutForRecords;
            summary.leftOut.push_back({entry.line, entry.text, LeftOutReason::RecordRoom, needed});
            continue;
        }
        // Every record of an entry shares this name, because each is copied from the same record.
        const QByteArray& name = entry.records.front().name;
        // A name that is already admitted costs no station room.
        if (!names.count(name) && names.size() >= static_cast<size_t>(std::clamp(
                                                      selection.stationRoom, 0, kMaxStations))) {
            ++summary.leftOutForStations;
            summary.leftOut.push_back({entry.line, entry.text, LeftOutReason::StationRoom, needed});
            continue;
        }
        names.insert(name);
        ++summary.keptEntries;
        if (fresh.size() > 1) ++summary.splitEntries;
        if (entry.pastMidnight) ++summary.midnightEntries;
        for (const ImportRecord& r : fresh) {
            seen.insert(r.identity());
            kept.push_back(r);
        }
    }
    // Left-out entries are collected in persistence order and listed in file-line order. Each
    // entry has its own line, so the unstable sort is enough.
    std::sort(summary.leftOut.begin(), summary.leftOut.end(),
              [](const LeftOutEntry& a, const LeftOutEntry& b) { return a.line < b.line; });
    CountKinds(kept, summary);
    // Stable, so records with equal keys keep their admission order.
    std::stable_sort(kept.begin(), kept.end(), RecordBefore);

    ScheduleDatabase built;
    // The std::set iterates names in byte order, so stations are numbered 1..N in that order.
    std::map<QByteArray, int> numbers;  // names in alphabetical order
    for (const QByteArray& name : names) {
        const int number = static_cast<int>(numbers.size()) + 1;
        numbers[name] = number;
        SetStationName(built, number, QString::fromLatin1(name));
    }
    built.StationCount = static_cast<int>(numbers.size());
    built.RecordCount = static_cast<int>(kept.size());
    // The tables are 1-based, while `kept` is 0-based.
    for (int n = 1; n <= built.RecordCount; ++n) {
        const ImportRecord& r = kept[n - 1];
        auto& t = built.records;
        t.start[n] = r.start;
        t.end[n] = r.end;
        t.days[n] = r.days;
        t.station[n] = static_cast<qint16>(numbers[r.name]);
        t.frequency[n] = r.kHz;
        t.target[n] = {r.target[0], r.target[1]};
        // Every imported record starts with the heard flag 'F'.
        t.heard[n] = 'F';
    }
    // Runs after all records are in place, since the index is built from them.
    BuildHourIndex(built);
    built.DatabaseChanged = true;
    summary.records = built.RecordCount;
    summary.stations = built.StationCount;
    // The old content moves into `built` and is discarded, so `db` changes only here.
    db.swap(built);
    return {};
}

// Collects field 6 of every line that has it, then returns each selection target that, on its own,
// matches none of them under takesTarget's suffix rule. For example, "Eu" counts as present when
// "WEu" occurs. Any line starting with "kHz" is skipped, not only the first.
QStringList EibiUnknownTargets(const QByteArray& csv, const EibiSelection& selection) {
    std::set<QString> named;
    for (const QByteArray& line : csv.split('\n')) {
        if (line.startsWith("kHz")) continue;  // the heading line
        const QList<QByteArray> f = line.split(';');
        if (f.size() > 6) named.insert(QString::fromLatin1(f[6]).trimmed());
    }
    QStringList unknown;
    for (const QString& target : selection.targets) {
        EibiSelection one;
        one.targets = QStringList{target};
        if (std::none_of(named.begin(), named.end(),
                         [&one](const QString& t) { return one.takesTarget(t); }))
            unknown << target;
    }
    return unknown;
}

// Four lines: totals, record kinds, selection rejections and left-out reasons.
QString EibiSummaryText(const EibiImportSummary& s) {
    QStringList lines;
    lines << QStringLiteral("%1 entries read; %2 entries kept as %3 records; %4 stations written.")
                 .arg(s.entries)
                 .arg(s.keptEntries)
                 .arg(s.records)
                 .arg(s.stations);
    lines << QStringLiteral(
                 "Records: %1 timed, one per hour on the air (%2 entries split into hourly "
                 "records, %3 of them past midnight), %4 24-hour, %5 long and medium wave "
                 "(BCB), %6 utility.")
                 .arg(s.timedRecords)
                 .arg(s.splitEntries)
                 .arg(s.midnightEntries)
                 .arg(s.allDayRecords)
                 .arg(s.broadcastBandRecords)
                 .arg(s.utilityRecords);
    lines << QStringLiteral(
                 "Not selected: %1 by frequency, %2 by target area, %3 by language, %4 by "
                 "country.")
                 .arg(s.notSelectedFrequency)
                 .arg(s.notSelectedTarget)
                 .arg(s.notSelectedLanguage)
                 .arg(s.notSelectedCountry);
    // QString::arg fills the lowest-numbered placeholder first, so %7 and %8 are taken by the last
    // two arguments wherever they appear in the text.
    lines << QStringLiteral(
                 "Left out: %1 for lack of record room, %2 for lack of station room%7, %3 "
                 "one-day dates, %8 below 100 kHz (the receivers cannot tune them), %4 "
                 "outside 0-30000 kHz, %5 unreadable, %6 duplicates.")
                 .arg(s.leftOutForRecords)
                 .arg(s.leftOutForStations)
                 .arg(s.oneOffDates)
                 .arg(s.outOfRange)
                 .arg(s.malformed)
                 .arg(s.duplicates)
                 .arg(s.leftOut.empty() ? QString() : QStringLiteral(" (listed below)"))
                 .arg(s.belowTuning);
    return lines.join(QLatin1Char('\n'));
}

// One line per left-out entry, already in file-line order.
QStringList EibiLeftOutLines(const EibiImportSummary& s) {
    QStringList lines;
    for (const LeftOutEntry& e : s.leftOut)
        lines << QStringLiteral("line %1: %2 - %3")
                     .arg(QString::number(e.line), e.text,
                          e.reason == LeftOutReason::RecordRoom
                              ? QStringLiteral("no room for its %1 hourly record(s) (%2 records "
                                               "in all)")
                                    .arg(e.records)
                                    .arg(kMaxRecords)
                              : QStringLiteral("no room for another station (%1 stations in "
                                               "all)")
                                    .arg(kMaxStations));
    return lines;
}

QString EibiPriorityText() {
    return QStringLiteral(
               "A broadcast gets one record for every hour it is on the air (1700-1900 gives "
               "1700-1800\n"
               "and 1800-1900), so that the panel lists it in each of those hours. The database "
               "holds\n"
               "%1 records and %2 stations. Selected entries fill it whole (all hours of an entry "
               "or\n"
               "none) in this order: regular entries (persistence 1) first, then persistence 2, 3, "
               "4\n"
               "and 5; within one persistence the file's order (by frequency). Entries that then "
               "find\n"
               "no room are listed one by one with the reason. Narrow the selection (bands, "
               "target\n"
               "areas, languages, countries) until nothing is left out.")
        .arg(kMaxRecords)
        .arg(kMaxStations);
}

// Each comma item is tried first as a "low-high" kHz range, then as a band name, ignoring case and
// with an optional trailing "m", so "49" takes "49m". Every band with a matching name adds its
// range. On a failing item, ranges added from earlier items remain.
Result EibiSelection::addFrequencies(const QString& list) {
    for (const QString& raw : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        // `dash > 0` keeps a leading minus from being read as a range separator.
        if (dash > 0) {
            bool ok1 = false;
            bool ok2 = false;
            const double low = item.left(dash).toDouble(&ok1);
            const double high = item.mid(dash + 1).toDouble(&ok2);
            if (ok1 && ok2 && low <= high) {
                ranges.emplace_back(low, high);
                continue;
            }
        }
        bool found = false;
        for (const Band& band : BandTable()) {
            const QString name = QString::fromLatin1(band.name).trimmed();
            if (name.compare(item, Qt::CaseInsensitive) == 0 ||
                (name.endsWith(QLatin1Char('m')) &&
                 name.chopped(1).compare(item, Qt::CaseInsensitive) == 0)) {
                ranges.emplace_back(band.low, band.high);
                found = true;
            }
        }
        if (!found) {
            return Result::Failure(item, QStringLiteral("\"%1\" is neither a kHz range (5900-6200) "
                                                        "nor a band (LW, BCB, 120m ... 11m)")
                                             .arg(item));
        }
    }
    return {};
}

// Bounds are inclusive, and an empty range list takes every frequency.
bool EibiSelection::takesFrequency(double kHz) const {
    if (ranges.empty()) return true;
    for (const auto& [low, high] : ranges)
        if (kHz >= low && kHz <= high) return true;
    return false;
}

bool EibiSelection::takesTarget(const QString& target) const {
    if (targets.isEmpty()) return true;
    for (const QString& t : targets)
        if (target.endsWith(t, Qt::CaseInsensitive)) return true;
    return false;
}

bool EibiSelection::takesLanguage(const QString& language) const {
    if (languages.isEmpty()) return true;
    // The language field may list several codes, and any one of them matching is enough.
    for (const QString& part : language.split(QLatin1Char(',')))
        for (const QString& l : languages)
            if (part.trimmed().compare(l, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool EibiSelection::takesCountry(const QString& country) const {
    if (countries.isEmpty()) return true;
    // An exact match, ignoring case.
    for (const QString& c : countries)
        if (country.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool EibiSelection::empty() const {
    return ranges.empty() && targets.isEmpty() && languages.isEmpty() && countries.isEmpty();
}

QString EibiSelection::describe() const {
    if (empty()) return QStringLiteral("Selection: every entry.");
    QStringList parts;
    if (!ranges.empty()) {
        QStringList r;
        // Bounds are printed with QString::arg's default number format.
        for (const auto& [low, high] : ranges) r << QStringLiteral("%1-%2").arg(low).arg(high);
        parts << QStringLiteral("kHz ") + r.join(QLatin1Char(','));
    }
    if (!targets.isEmpty()) parts << QStringLiteral("targets ") + targets.join(QLatin1Char(','));
    if (!languages.isEmpty())
        parts << QStringLiteral("languages ") + languages.join(QLatin1Char(','));
    if (!countries.isEmpty())
        parts << QStringLiteral("countries ") + countries.join(QLatin1Char(','));
    return QStringLiteral("Selection: ") + parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// Accepts "--name=value" or "--name value". Any other argument goes to `rest` in its original
// order. Options may repeat and their values accumulate.
Result ParseSelectionOptions(const QStringList& arguments, EibiSelection& selection,
                             QStringList& rest) {
    static const QStringList names = {QStringLiteral("--band"), QStringLiteral("--khz"),
                                      QStringLiteral("--target"), QStringLiteral("--language"),
                                      QStringLiteral("--country")};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString name = arg;
        QString value;
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // A split at '=' happens only for arguments starting with "--".
        if (arg.startsWith(QLatin1String("--")) && equals > 0) {
            name = arg.left(equals);
            value = arg.mid(equals + 1);
        }
        if (!names.contains(name)) {
            rest << arg;
            continue;
        }
        if (equals < 0) {
            // A known option as the last argument, with no value after it, fails.
            if (i + 1 >= arguments.size())
                return Result::Failure(name, name + QStringLiteral(" needs a value"));
            value = arguments[++i];
        }
        QStringList items;
        for (const QString& item : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            items << item.trimmed();
        // A value of only commas or spaces, such as ",", gives no items and fails.
        if (items.isEmpty()) return Result::Failure(name, name + QStringLiteral(" needs a value"));
        if (name == QLatin1String("--band") || name == QLatin1String("--khz")) {
            // The raw value is passed on, since addFrequencies splits and trims the items itself.
            if (const Result added = selection.addFrequencies(value); !added) return added;
        } else if (name == QLatin1String("--target")) {
            selection.targets << items;
        } else if (name == QLatin1String("--language")) {
            selection.languages << items;
        } else {
            selection.countries << items;
        }
    }
    return {};
}

QString EibiSelectionHelp() {
    return QStringLiteral(
        "Selection (each option takes a comma list and may repeat; without any, every entry):\n"
        "  --band LIST      broadcast bands: LW, BCB, 120m, 90m, 75m, 60m, 49m, 41m, 31m, 25m,\n"
        "                   22m, 19m, 16m, 15m, 13m, 11m (\"49\" also works)\n"
        "  --khz LIST       frequency ranges in kHz, such as 5900-6200\n"
        "  --target LIST    target areas as EiBi writes them; Eu also takes WEu, CEu, ...,\n"
        "                   Am takes NAm, CAm, SAm\n"
        "  --language LIST  EiBi language codes, such as E,F,S or -CW for Morse\n"
        "  --country LIST   ITU country codes of the stations, such as G,USA,AUS\n"
        "An entry is taken when it matches every option given (and any value of each).");
}

}  // namespace orvane
