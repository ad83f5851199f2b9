/*
 * Keeps the weekly recording schedule as a CSV file of CR LF lines, and checks, describes and
 * times its entries. ParseRecordingSchedule reads each line through EntryOfLine,
 * CheckRecordingEntry and CheckRecordingClash. It keeps the good entries and holds each refused
 * line's bytes with the count of entries read before it. FormatRecordingSchedule writes the
 * entries and those held lines back in the same places. RecordingSchedule ties both to the file:
 * load fills its members, while add, replace, remove and stampLastCheck each build a new list and
 * hand it to save, which updates the members only after the file replacement succeeds.
 * RecordingStarts and NextRecordingStart turn day bits and start minutes into UTC date-times
 * within a span.
 */
#include "recording/recording_schedule.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr char kHeader[] = "Days,UTC,Minutes,kHz,Mode,Bandwidth,Name";
constexpr char kLastCheckKey[] = "LastCheck";
constexpr char kStampFormat[] = "yyyy-MM-dd HH:mm:ss";
// Letter i stands for day bit i, and a day is on only when its own letter stands at its own place.
constexpr char kDayLetterText[] = "smtwhfa";
constexpr char kDayOff = '-';
constexpr int kDaysInWeek = 7;
constexpr int kFieldCount = 7;
constexpr double kFrequencyScale = 100.0;  // the file keeps kHz to 10 Hz
// A line longer than this is no line the program wrote.
constexpr int kLongestLine = 255;
// How many left-out lines the message names one by one.
constexpr int kNamedBadLines = 10;

// The day of week bit (0 = Sunday) of a date.
int DayBit(const QDate& date) {
    // Qt numbers Monday 1 to Sunday 7, so % 7 gives Sunday 0, Monday 1 and Saturday 6, matching
    // the entry's day bits.
    return date.dayOfWeek() % kDaysInWeek;
}

QString ShortDayName(int dayBit) {
    // Bit 0 maps to Qt::Sunday (7), while bits 1 to 6 already equal Qt's Monday to Saturday. The C
    // locale keeps the names the same whatever the system language.
    return QLocale::c().dayName(dayBit == 0 ? Qt::Sunday : dayBit, QLocale::ShortFormat);
}

QString MinuteText(int minuteOfDay) {
    // Wraps into one day, negatives included, so an end past midnight shows as its clock time: a
    // start of 1410 plus 60 minutes is 1470, shown as 00:30.
    const int m = ((minuteOfDay % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return QTime(m / 60, m % 60).toString(QStringLiteral("HH:mm"));
}

QString SpanText(const RecordingEntry& entry) {
    return MinuteText(entry.startMinute) + QLatin1Char('-') +
           MinuteText(entry.startMinute + entry.durationMinutes) + QStringLiteral(" UTC");
}

// Unlike plain %, the result lies in 0..base-1 for a positive base: Modulo(-30, 10080) is 10050.
int Modulo(int value, int base) {
    return ((value % base) + base) % base;
}

// Whether two recordings of the week, starting at minutes a and b, lasting da and db, meet.
bool Meet(int a, int da, int b, int db) {
    // Each recording is a half-open span on a circular week, and the two meet when either start
    // lies forward inside the other's span. Saturday 23:30 is minute 10050, lasting 60; Sunday
    // 00:00 is minute 0, and Modulo(0 - 10050, 10080) = 30 < 60, so they meet across the week's
    // end. Equal starts always meet, since durations are at least 1.
    return Modulo(b - a, kMinutesPerWeek) < da || Modulo(a - b, kMinutesPerWeek) < db;
}

// Used both to write a name and to test one: a name that differs from its cleaned form is refused
// by EntryOfLine and by CheckRecordingEntry.
QString CleanName(QString name) {
    for (QChar& c : name)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    return name.trimmed().left(kRecordingNameLength);
}

std::optional<quint8> DaysOfText(const QByteArray& text) {
    // Needs exactly seven characters, each its own day letter or '-'. So "-m-w-f-" gives bits 1, 3
    // and 5 (0x2A), and a letter out of its place is refused.
    if (text.size() != kDaysInWeek) return std::nullopt;
    quint8 days = 0;
    for (int i = 0; i < kDaysInWeek; ++i) {
        if (text[i] == kDayLetterText[i])
            days |= quint8(1u << i);
        else if (text[i] != kDayOff)
            return std::nullopt;
    }
    return days;
}

std::optional<int> StartOfText(const QByteArray& text) {
    // Needs exactly four digits with no colon: "0930" gives 9*60+30 = 570, while "2400" and "0960"
    // are refused.
    if (text.size() != 4) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const int hours = text.left(2).toInt();
    const int minutes = text.mid(2).toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<int> WholeNumber(const QByteArray& text) {
    // Takes one to five digits with no sign, so at most 99999; the duration's range is checked
    // later by CheckRecordingEntry.
    if (text.isEmpty() || text.size() > 5) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return text.toInt();
}

std::optional<double> FrequencyOfText(const QByteArray& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // Rounds to hundredths: 9580.456 times 100 is 958045.6, which rounds to 958046 and gives
    // 9580.46.
    return std::round(v * kFrequencyScale) / kFrequencyScale;
}

QString Quoted(const QByteArray& text) {
    return QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"');
}

// The entry a line gives, or nothing with why in why.
std::optional<RecordingEntry> EntryOfLine(const QByteArray& line, QString& why) {
    // Splits at every comma; since the name may hold commas, more than seven fields is accepted.
    const QList<QByteArray> f = line.split(',');
    if (f.size() < kFieldCount) {
        why = QStringLiteral(
                  "It has fewer than %1 fields (Days,UTC,Minutes,kHz,Mode,Bandwidth,"
                  "Name)")
                  .arg(kFieldCount);
        return std::nullopt;
    }
    const auto days = DaysOfText(f[0]);
    const auto start = StartOfText(f[1]);
    const auto minutes = WholeNumber(f[2]);
    const auto kHz = FrequencyOfText(f[3]);
    const auto mode = ModeOfPanelText(QLatin1String(f[4]));
    const auto passband = PassbandOfPanelText(QLatin1String(f[5]));
    // Every field is parsed first, and why names only the first bad one in file order.
    if (!days)
        why = QStringLiteral("The days ") + Quoted(f[0]) +
              QStringLiteral(" are not smtwhfa with - for a day off");
    else if (!start)
        why = QStringLiteral("The start ") + Quoted(f[1]) +
              QStringLiteral(" is not a time HHMM from 0000 to 2359");
    else if (!minutes)
        why = QStringLiteral("The minutes ") + Quoted(f[2]) + QStringLiteral(" are not a number");
    else if (!kHz)
        why = QStringLiteral("The frequency ") + Quoted(f[3]) + QStringLiteral(" is not a number");
    else if (!mode)
        why =
            QStringLiteral("The mode ") + Quoted(f[4]) + QStringLiteral(" is not one Orvane knows");
    else if (!passband)
        why = QStringLiteral("The bandwidth ") + Quoted(f[5]) +
              QStringLiteral(" is not one Orvane knows");
    if (!days || !start || !minutes || !kHz || !mode || !passband) return std::nullopt;
    RecordingEntry e;
    e.days = *days;
    e.startMinute = *start;
    e.durationMinutes = *minutes;
    e.kHz = *kHz;
    e.mode = *mode;
    e.passband = *passband;
    // The name is the rest of the line: it may hold commas.
    const qsizetype nameAt = f[0].size() + f[1].size() + f[2].size() + f[3].size() + f[4].size() +
                             f[5].size() + (kFieldCount - 1);
    const QString raw = QString::fromLatin1(line.mid(nameAt));
    e.name = CleanName(raw);
    // A name holding a tab or inner CR, blanks at its ends, or more than 60 characters would
    // change when saved, so the line is left out instead. An empty name passes here and is refused
    // by CheckRecordingEntry.
    if (e.name != raw) {
        why = QStringLiteral("The name has a tab, blanks at its ends or more than %1 characters")
                  .arg(kRecordingNameLength);
        return std::nullopt;
    }
    return e;
}

QString BadLinesMessage(const QString& name, const std::vector<int>& bad,
                        const QStringList& reasons) {
    QStringList numbers;
    // Only the first ten lines are numbered: with twelve bad lines the list shows ten numbers then
    // "...", and only ten reasons follow. The reasons must run parallel to bad.
    for (std::size_t i = 0; i < bad.size() && i < std::size_t(kNamedBadLines); ++i)
        numbers << QString::number(bad[i]);
    if (bad.size() > std::size_t(kNamedBadLines)) numbers << QStringLiteral("...");
    const QString which = bad.size() == 1 ? QStringLiteral("Line ") + numbers.first()
                                          : QStringLiteral("Lines ") + numbers.join(u", ");
    QString text = name + QStringLiteral(": ") + which +
                   (bad.size() == 1 ? QStringLiteral(" could not be read and was left out.")
                                    : QStringLiteral(" could not be read and were left out.")) +
                   QStringLiteral(" The other recordings are kept.");
    // Why, line by line, for the lines named.
    for (std::size_t i = 0; i < bad.size() && i < std::size_t(kNamedBadLines); ++i)
        text += QStringLiteral("\nLine ") + QString::number(bad[i]) + QStringLiteral(": ") +
                reasons[qsizetype(i)] + QLatin1Char('.');
    return text;
}

// A check's failure as the message tells it: the field, then why.
QString Told(const Result& failure) {
    QString text = failure.subject().isEmpty()
                       ? failure.reason()
                       : failure.subject() + QStringLiteral(": ") + failure.reason();
    // Drops a closing full stop because BadLinesMessage adds one after each reason.
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace

Result CheckRecordingEntry(const RecordingEntry& e, TunableCheck tunable) {
    // Fails on no day at all or on any bit above bit 6. Checks run in field order and the first
    // failure is returned.
    if ((e.days & kEveryDay) == 0 || (e.days & ~kEveryDay) != 0)
        return Result::Failure(QStringLiteral("Days"), QStringLiteral("Choose at least one day."));
    if (e.startMinute < 0 || e.startMinute >= kMinutesPerDay)
        return Result::Failure(QStringLiteral("Start"),
                               QStringLiteral("The start must be a time from 00:00 to 23:59 UTC."));
    if (e.durationMinutes < 1 || e.durationMinutes > kLongestRecordingMinutes)
        return Result::Failure(QStringLiteral("Duration"),
                               QStringLiteral("The duration must be from 1 to %1 minutes.")
                                   .arg(kLongestRecordingMinutes));
    // A null tunable accepts any positive finite frequency; NaN, infinity, zero and negatives fail
    // whatever tunable says.
    const bool tunes = std::isfinite(e.kHz) && e.kHz > 0 && (tunable == nullptr || tunable(e.kHz));
    if (!tunes)
        return Result::Failure(QStringLiteral("Frequency"),
                               QStringLiteral("The receiver does not tune %1 kHz.")
                                   .arg(e.kHz, 0, 'f', kRecordingKhzDecimals));
    if (e.mode == ReceiverMode::Blank)
        return Result::Failure(QStringLiteral("Mode"), QStringLiteral("Choose a mode."));
    const bool fm = e.mode == ReceiverMode::FM;
    // FM is allowed only with Fm12, and every other mode needs a passband that kDrakeFilters has.
    if (fm && e.passband != Passband::Fm12)
        return Result::Failure(QStringLiteral("Bandwidth"),
                               QStringLiteral("FM has its own passband, %1.")
                                   .arg(QLatin1String(Words(Passband::Fm12).panel)));
    if (!fm && !kDrakeFilters.has(e.passband))
        return Result::Failure(QStringLiteral("Bandwidth"),
                               QStringLiteral("Choose one of the receiver's filters for %1.")
                                   .arg(QLatin1String(Words(e.mode).panel)));
    // A name of blanks only fails here, before the length test.
    if (e.name.trimmed().isEmpty())
        return Result::Failure(QStringLiteral("Name"),
                               QStringLiteral("Give the recording a name."));
    if (e.name.size() > kRecordingNameLength || CleanName(e.name) != e.name)
        return Result::Failure(QStringLiteral("Name"),
                               QStringLiteral("A name is one line of at most %1 characters.")
                                   .arg(kRecordingNameLength));
    // A default Result is the success that callers test with if (ok).
    return {};
}

Result CheckRecordingClash(const std::vector<RecordingEntry>& entries, const RecordingEntry& entry,
                           int except) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // except skips the entry being replaced, so it does not clash with its own old times; the
        // default -1 skips none.
        if (int(k) == except) continue;
        const RecordingEntry& other = entries[k];
        // Each pair of days goes on a 10080-minute week line, where day i starts at i*1440 plus
        // startMinute. With entry Sunday 00:00 for 30 against other Saturday 23:30 for 60, j is 6
        // and the reason reads "on Sat 23:30-00:30 UTC", with the other's name as subject.
        for (int i = 0; i < kDaysInWeek; ++i) {
            if (!(entry.days >> i & 1u)) continue;
            for (int j = 0; j < kDaysInWeek; ++j) {
                if (!(other.days >> j & 1u)) continue;
                if (Meet(i * kMinutesPerDay + entry.startMinute, entry.durationMinutes,
                         j * kMinutesPerDay + other.startMinute, other.durationMinutes))
                    return Result::Failure(other.name,
                                           QStringLiteral("It overlaps \"%1\" on %2.")
                                               .arg(other.name, RecordingTimesText(other, j)));
            }
        }
    }
    return {};
}

QString RecordingTimesText(const RecordingEntry& entry, int dayOfWeekBit) {
    return ShortDayName(dayOfWeekBit) + QLatin1Char(' ') + SpanText(entry);
}

QString RecordingWhenText(const RecordingEntry& entry) {
    QString days;
    // Seven day bits read "Daily"; the mask ignores bit 7.
    if ((entry.days & kEveryDay) == kEveryDay) {
        days = QStringLiteral("Daily");
    } else {
        QStringList names;
        for (int i = 0; i < kDaysInWeek; ++i)
            if (entry.days >> i & 1u) names << ShortDayName(i);
        days = names.join(u' ');
    }
    return days + QLatin1Char(' ') + SpanText(entry);
}

QString RecordingDaysText(quint8 days) {
    QString text;
    for (int i = 0; i < kDaysInWeek; ++i)
        text += days >> i & 1u ? QLatin1Char(kDayLetterText[i]) : QLatin1Char(kDayOff);
    return text;
}

std::vector<RecordingOccurrence> RecordingStarts(const std::vector<RecordingEntry>& entries,
                                                 const QDateTime& from, const QDateTime& until) {
    std::vector<RecordingOccurrence> starts;
    // An invalid end, or an until not after from, gives no starts.
    if (!from.isValid() || !until.isValid() || until <= from) return starts;
    const QDateTime a = from.toUTC();
    const QDateTime b = until.toUTC();
    // Walks every UTC date from from's date to until's date inclusive, so both ends may be partial
    // days; the test below keeps only starts after from and at or before until.
    for (QDate day = a.date(); day <= b.date(); day = day.addDays(1)) {
        const QDateTime midnight(day, QTime(0, 0), Qt::UTC);
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const RecordingEntry& e = entries[k];
            if (!(e.days >> DayBit(day) & 1u)) continue;
            const QDateTime start = midnight.addSecs(qint64(e.startMinute) * 60);
            // A start equal to from is left out, so a call whose from is the previous call's until
            // does not give that start twice.
            if (start <= a || start > b) continue;
            starts.push_back({int(k), start, start.addSecs(qint64(e.durationMinutes) * 60)});
        }
    }
    // The stable sort keeps entries with equal starts in entry order, the order in which each day
    // pushed them.
    std::stable_sort(starts.begin(), starts.end(),
                     [](const auto& x, const auto& y) { return x.startUtc < y.startUtc; });
    return starts;
}

std::optional<QDateTime> NextRecordingStart(const std::vector<RecordingEntry>& entries,
                                            const QDateTime& from) {
    // Every entry with a day starts within the eight days that cover a whole week after from.
    const auto starts = RecordingStarts(entries, from, from.addDays(kDaysInWeek + 1));
    if (starts.empty()) return std::nullopt;
    return starts.front().startUtc;
}

QByteArray FormatRecordingSchedule(const std::vector<RecordingEntry>& entries,
                                   const QDateTime& lastCheckUtc,
                                   const std::vector<LeftOutLine>& leftOut) {
    QByteArray out = QByteArray(kHeader) + "\r\n";
    // The LastCheck line is written only for a valid time, converted to UTC, and it comes before
    // any left-out line.
    if (lastCheckUtc.isValid())
        out += QByteArray(kLastCheckKey) + ',' +
               lastCheckUtc.toUTC().toString(QLatin1String(kStampFormat)).toLatin1() + "\r\n";
    // The lines left out that stood before entry `before` (all that are left after the last).
    const auto writeLeftOut = [&](int before, bool last) {
        for (const LeftOutLine& l : leftOut) {
            // On the last call every line placed at or past before is written, so lines numbered
            // beyond the entry count still land at the end.
            if (last ? l.beforeEntry < before : l.beforeEntry != before) continue;
            // Only a line that ends the file may lack its end.
            if (!out.endsWith('\n')) out += "\r\n";
            out += l.bytes;
        }
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        writeLeftOut(int(i), false);
        if (!out.endsWith('\n')) out += "\r\n";
        const RecordingEntry& e = entries[i];
        // Writes the fields in the form EntryOfLine reads: days letters, start as HHmm, kHz with
        // two decimals, the mode and passband panel words, then the name, cleaned again so it
        // stays one line.
        out += RecordingDaysText(e.days).toLatin1() + ',' +
               QTime(e.startMinute / 60, e.startMinute % 60)
                   .toString(QStringLiteral("HHmm"))
                   .toLatin1() +
               ',' + QByteArray::number(e.durationMinutes) + ',' +
               QByteArray::number(e.kHz, 'f', kRecordingKhzDecimals) + ',' + Words(e.mode).panel +
               ',' + Words(e.passband).panel + ',' + CleanName(e.name).toLatin1() + "\r\n";
    }
    writeLeftOut(int(entries.size()), true);
    return out;
}

RecordingScheduleLoad ParseRecordingSchedule(const QByteArray& bytes, const QString& name,
                                             TunableCheck tunable) {
    RecordingScheduleLoad load;
    QStringList reasons;
    // Splits on LF only and chops a CR from each line below, so both CR LF and LF files read.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        // The line as it stands in the file, its end included (the last may have none).
        const QByteArray asItStands = n + 1 < lines.size() ? line + '\n' : line;
        if (line.endsWith('\r')) line.chop(1);
        // Blank lines are skipped without being left out, so a save drops them, but they still
        // count in the line numbers.
        if (line.trimmed().isEmpty()) continue;
        const int number = int(n + 1);
        if (n == 0 && line.compare(kHeader, Qt::CaseInsensitive) == 0) continue;
        bool kept = false;
        QString why;
        if (line.size() > kLongestLine) {
            why = QStringLiteral("It is longer than %1 characters").arg(kLongestLine);
        } else if (line.startsWith(QByteArray(kLastCheckKey) + ',')) {
            // sizeof counts the closing NUL, so it is the key's length plus one and also skips the
            // comma.
            QDateTime stamp = QDateTime::fromString(
                QString::fromLatin1(line.mid(qsizetype(sizeof(kLastCheckKey)))),
                QLatin1String(kStampFormat));
            // The stamp is read as UTC, the way FormatRecordingSchedule writes it.
            stamp.setTimeSpec(Qt::UTC);
            if (!stamp.isValid()) {
                why = QStringLiteral("The time of the last check is not yyyy-mm-dd hh:mm:ss");
            } else if (load.lastCheckUtc.isValid()) {
                why = QStringLiteral("The last check is given twice");
            } else {
                load.lastCheckUtc = stamp;
                kept = true;
            }
        } else if (const auto entry = EntryOfLine(line, why)) {
            const Result fits = CheckRecordingEntry(*entry, tunable);
            // The clash test runs only against entries already kept, so of two clashing lines the
            // earlier stays and the later is left out.
            const Result clash = fits ? CheckRecordingClash(load.entries, *entry) : Result();
            kept = fits.ok() && clash.ok();
            if (kept)
                load.entries.push_back(*entry);
            else
                why = fits ? Told(Result::Failure(QString(), clash.reason())) : Told(fits);
        }
        if (!kept) {
            load.badLines.push_back(number);
            // beforeEntry is the count of entries kept so far, which is where
            // FormatRecordingSchedule puts the bytes back.
            load.leftOut.push_back({int(load.entries.size()), asItStands});
            reasons << why;
        }
    }
    if (!load.badLines.empty()) load.message = BadLinesMessage(name, load.badLines, reasons);
    return load;
}

QString RecordingSchedule::filePath() const {
    return QDir(dir_).filePath(QLatin1String(kRecordingScheduleFile));
}

Result RecordingSchedule::load() {
    // Everything is cleared first, so a failed read leaves an empty schedule and a later good load
    // clears unreadable_.
    message_.clear();
    entries_.clear();
    leftOut_.clear();
    lastCheck_ = {};
    unreadable_ = {};
    QFile file(filePath());
    // With no file, unreadable_ stays a success, so the first save creates the file.
    if (!file.exists()) return {};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // A failed open or read sets unreadable_, and save returns it on every later change until a
    // load succeeds.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        unreadable_ = Result::Failure(filePath(), file.errorString());
        return unreadable_;
    }
    RecordingScheduleLoad read =
        ParseRecordingSchedule(bytes, QLatin1String(kRecordingScheduleFile), tunable_);
    entries_ = std::move(read.entries);
    lastCheck_ = read.lastCheckUtc;
    message_ = read.message;
    leftOut_ = std::move(read.leftOut);
    return {};
}

Result RecordingSchedule::save(std::vector<RecordingEntry> entries, const QDateTime& lastCheck,
                               std::vector<LeftOutLine> leftOut) {
    // unreadable_ tests false only after load could not read an existing file.
    if (!unreadable_) return unreadable_;
    const Result written = ReplaceFiles(
        {FileContents(filePath(), FormatRecordingSchedule(entries, lastCheck, leftOut))}, *ops_);
    // The members change only after the file took the new contents, so a failed write leaves
    // memory as it was.
    if (!written) return written;
    entries_ = std::move(entries);
    lastCheck_ = lastCheck.toUTC();
    leftOut_ = std::move(leftOut);
    return {};
}

Result RecordingSchedule::add(const RecordingEntry& entry, const QDateTime& nowUtc) {
    Result ok = CheckRecordingEntry(entry, tunable_);
    if (ok) ok = CheckRecordingClash(entries_, entry);
    if (!ok) return ok;
    // Lines left out after the old last entry have beforeEntry equal to the old count. With two
    // entries, a line at 2 is now written just before the new entry at index 2.
    std::vector<RecordingEntry> next = entries_;
    next.push_back(entry);
    return save(std::move(next), nowUtc, leftOut_);
}

Result RecordingSchedule::replace(int index, const RecordingEntry& entry, const QDateTime& nowUtc) {
    if (index < 0 || index >= int(entries_.size()))
        return Result::Failure(QString(), QStringLiteral("There is no such recording."));
    Result ok = CheckRecordingEntry(entry, tunable_);
    // Passing index lets the entry's new times overlap its old ones without clashing.
    if (ok) ok = CheckRecordingClash(entries_, entry, index);
    if (!ok) return ok;
    std::vector<RecordingEntry> next = entries_;
    next[std::size_t(index)] = entry;
    return save(std::move(next), nowUtc, leftOut_);
}

Result RecordingSchedule::remove(int index, const QDateTime& nowUtc) {
    if (index < 0 || index >= int(entries_.size()))
        return Result::Failure(QString(), QStringLiteral("There is no such recording."));
    std::vector<RecordingEntry> next = entries_;
    next.erase(next.begin() + index);
    // The lines left out keep their places among the entries that stay.
    std::vector<LeftOutLine> leftOut = leftOut_;
    // With three entries, removing entry 1 turns a line placed at 2 into 1, still before the same
    // entry. A line placed at 1 now stands before the entry that followed the removed one.
    for (LeftOutLine& l : leftOut)
        if (l.beforeEntry > index) --l.beforeEntry;
    return save(std::move(next), nowUtc, std::move(leftOut));
}

Result RecordingSchedule::stampLastCheck(const QDateTime& nowUtc) {
    // Rewrites the current entries and left-out lines unchanged, with only the new time.
    return save(entries_, nowUtc, leftOut_);
}

}  // namespace orvane
