#include "database/eibi_import.h"

#include "common/text.h"
#include "database/real48.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace orvane {

namespace {

constexpr double kLowestBroadcastKHz = 150.0;
constexpr double kHighestMediumWaveKHz = 1710.0;
constexpr double kHighestKHz = 30000.0;

// Day-set bit of an EiBi day name; -1 when the text is none.
int DayBit(QStringView name) {
    static const char* const names[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int bit = 0; bit < 7; ++bit)
        if (name == QLatin1String(names[bit])) return bit;
    return -1;
}

// Monday-first position (0..6) of a day-set bit, the order of EiBi's ranges.
int MondayFirst(int bit) {
    return (bit + 6) % 7;
}
int BitOfMondayFirst(int position) {
    return (position + 1) % 7;
}

// Day names run together ("SaSu"); nothing when the text is not that.
std::optional<quint8> DayNames(QStringView text) {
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
    for (int p = MondayFirst(from);; p = (p + 1) % 7) {
        set |= static_cast<quint8>(1u << BitOfMondayFirst(p));
        if (p == MondayFirst(to)) break;
    }
    return set;
}

std::optional<quint8> DayForm(QStringView text) {
    quint8 set = 0;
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
        return std::make_tuple(start, timeless ? qint16(0) : end, timeless ? quint8(0) : days, kHz,
                               name);
    }
};

struct Entry {
    std::vector<ImportRecord> records;
    bool regular = false;
};

bool ParseTime(const QString& text, int& start, int& end) {
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)(\\d\\d)-(\\d\\d)(\\d\\d)$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return false;
    const int sh = m.captured(1).toInt();
    const int sm = m.captured(2).toInt();
    const int eh = m.captured(3).toInt();
    const int em = m.captured(4).toInt();
    if (sh > 23 || sm > 59 || eh > 24 || em > 59 || (eh == 24 && em != 0)) return false;
    start = sh * 100 + sm;
    end = eh * 100 + em;
    return start != end;
}

QByteArray Field(const QString& text, int length) {
    QByteArray bytes = text.left(length).toLatin1();
    while (bytes.size() < length) bytes.append(' ');
    return bytes;
}

// The records of one CSV line, counted into the summary; false when the line gives none.
bool EntryOf(const QStringList& f, Entry& entry, EibiImportSummary& summary) {
    bool ok = false;
    const double kHz = f.value(0).trimmed().toDouble(&ok);
    int start = 0;
    int end = 0;
    if (!ok || !ParseTime(f.value(1).trimmed(), start, end)) {
        ++summary.malformed;
        return false;
    }
    if (kHz <= 0.0 || kHz > kHighestKHz) {
        ++summary.outOfRange;
        return false;
    }
    const QString form = f.value(2).trimmed();
    const std::optional<quint8> days = EibiDaySet(form);
    if (!days) {
        ++summary.oneOffDates;
        return false;
    }
    const QString language = f.value(5).trimmed();
    ImportRecord r;
    r.kHz = FromReal48(ToReal48(kHz));  // the value the database file will hold
    r.name = Field(TrimText(f.value(4)), kStationNameLength);
    r.target = Field(f.value(6).trimmed(), 2);
    r.days = *days;
    entry.regular = f.value(8).trimmed() == QLatin1String("1");

    if (language.startsWith(QLatin1Char('-')) || kHz < kLowestBroadcastKHz ||
        kHz <= kHighestMediumWaveKHz) {
        const QString code = language.startsWith(QLatin1Char('-')) ? EibiUtilityCode(language)
                             : kHz < kLowestBroadcastKHz           ? QStringLiteral("VLF ")
                                                                   : QStringLiteral("BCB ");
        r.code = code.toLatin1();
        PackUtilityCode(code, r.start, r.end);
        r.days = 0;
        entry.records.push_back(r);
        return true;
    }
    if (start == 0 && end == 2400) {
        r.start = kAllDayStart;
        r.end = 0;
        entry.records.push_back(r);
        return true;
    }
    r.start = static_cast<qint16>(start);
    r.end = static_cast<qint16>(end > start ? end : 2400);
    entry.records.push_back(r);
    if (end < start && end > 0) {
        ImportRecord after = r;
        after.start = 0;
        after.end = static_cast<qint16>(end);
        after.days = NextDays(r.days);
        entry.records.push_back(after);
    }
    return true;
}

void CountKinds(const std::vector<ImportRecord>& records, EibiImportSummary& summary) {
    for (const ImportRecord& r : records) {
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
    if (IsDate(text)) return std::nullopt;
    static const QRegularExpression prefix(QStringLiteral("^(alt|\\d\\.)"));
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
    const QString key = language.section(QLatin1Char(','), 0, 0).trimmed();
    QString code = known.value(key);
    if (code.isEmpty()) code = UpperText(key.mid(1)).left(4).leftJustified(4, QLatin1Char(' '));
    // The two codes the station lists keep for AM broadcast and citizens band stay theirs.
    if (code.trimmed().isEmpty() || code == QLatin1String("BCB ") || code == QLatin1String("CB  "))
        code = QStringLiteral("UTIL");
    return code;
}

bool ImportEibi(const QByteArray& csv, ScheduleDatabase& db, EibiImportSummary& summary,
                QString& error) {
    summary = EibiImportSummary{};
    std::vector<Entry> entries;
    const QStringList lines = QString::fromLatin1(csv).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || (i == 0 && line.startsWith(QLatin1String("kHz")))) continue;
        ++summary.entries;
        Entry entry;
        if (EntryOf(line.split(QLatin1Char(';')), entry, summary))
            entries.push_back(std::move(entry));
    }
    if (summary.entries == 0) {
        error = QStringLiteral("The file holds no EiBi schedule entries.");
        return false;
    }

    // Regular entries first, each kind in file order, while the tables have room.
    std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e.regular; });
    std::vector<ImportRecord> kept;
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
        if (kept.size() + fresh.size() > static_cast<size_t>(kMaxRecords)) {
            ++summary.leftOutForRecords;
            continue;
        }
        const QByteArray& name = entry.records.front().name;
        if (!names.count(name) && names.size() >= static_cast<size_t>(kMaxStations)) {
            ++summary.leftOutForStations;
            continue;
        }
        names.insert(name);
        if (fresh.size() == 2) ++summary.splitEntries;
        for (const ImportRecord& r : fresh) {
            seen.insert(r.identity());
            kept.push_back(r);
        }
    }
    CountKinds(kept, summary);
    std::stable_sort(kept.begin(), kept.end(), RecordBefore);

    ScheduleDatabase built;
    std::map<QByteArray, int> numbers;  // names in alphabetical order
    for (const QByteArray& name : names) {
        const int number = static_cast<int>(numbers.size()) + 1;
        numbers[name] = number;
        SetStationName(built, number, QString::fromLatin1(name));
    }
    built.StationCount = static_cast<int>(numbers.size());
    built.RecordCount = static_cast<int>(kept.size());
    for (int n = 1; n <= built.RecordCount; ++n) {
        const ImportRecord& r = kept[n - 1];
        auto& t = built.records;
        t.start[n] = r.start;
        t.end[n] = r.end;
        t.days[n] = r.days;
        t.station[n] = static_cast<qint16>(numbers[r.name]);
        t.frequency[n] = r.kHz;
        t.target[n] = {r.target[0], r.target[1]};
        t.heard[n] = 'F';
    }
    BuildHourIndex(built);
    built.DatabaseChanged = true;
    summary.records = built.RecordCount;
    summary.stations = built.StationCount;
    db.swap(built);
    return true;
}

QString EibiSummaryText(const EibiImportSummary& s) {
    QStringList lines;
    lines << QStringLiteral("%1 entries read; %2 records, %3 stations written.")
                 .arg(s.entries)
                 .arg(s.records)
                 .arg(s.stations);
    lines << QStringLiteral(
                 "Records: %1 timed (%2 entries past midnight split in two), %3 "
                 "24-hour, %4 long and medium wave (BCB), %5 utility.")
                 .arg(s.timedRecords)
                 .arg(s.splitEntries)
                 .arg(s.allDayRecords)
                 .arg(s.broadcastBandRecords)
                 .arg(s.utilityRecords);
    lines << QStringLiteral(
                 "Left out: %1 for lack of record room (regular entries were taken "
                 "first), %2 for lack of station room, %3 one-day dates, %4 outside "
                 "0-30000 kHz, %5 unreadable, %6 duplicates.")
                 .arg(s.leftOutForRecords)
                 .arg(s.leftOutForStations)
                 .arg(s.oneOffDates)
                 .arg(s.outOfRange)
                 .arg(s.malformed)
                 .arg(s.duplicates);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace orvane
