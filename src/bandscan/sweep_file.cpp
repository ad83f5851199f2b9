/*
 * Writes and reads the per-UTC-day CSV logs of band sweeps, and picks out the sweeps that one
 * picture shows. AppendBandScan groups a pass's readings by UTC day and formats each one with
 * BandScanLine. It then hands the new whole contents of every file it touches to ReplaceFiles in a
 * single call. ParseBandScanFile works the other way: it checks each line with ParseLine and
 * ParseTime, and starts a new sweep wherever the frequency fails to rise. BandScanDays finds the
 * day files by their exact names, and SweepsOfNewestRange keeps a day's sweeps that start where
 * the newest one starts.
 */
#include "bandscan/sweep_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace orvane {

namespace {

// A line written by BandScanLine is at most 33 bytes: 19 for the time, up to 9 for a kHz value
// below 1e6 with two decimals, 3 for the reading and 2 commas. A longer line counts as damaged and
// is never parsed.
constexpr int kMaxLineLength = 64;
// Readings are single bytes; ParseLine rejects anything above this.
constexpr int kReadingMax = 255;
// The upper bound is exclusive, and 0 is rejected too, so a kept frequency lies strictly between 0
// and 1e6 kHz.
constexpr double kHighestKhz = 1.0e6;
constexpr int kKhzDecimals = 2;
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
// "BANDSCAN-YYYYMMDD.CSV": where the date is in the name.
constexpr int kDayNameDateAt = 9;
// The 9 characters of "BANDSCAN-" put the eight date digits at index 9 through 16.
constexpr int kDayNameDateLength = 8;
// Frequencies closer than this are one step.
constexpr double kSameFileStepKhz = 0.0005;

// Readings are bucketed by this UTC date, so a pass that runs over midnight UTC is split between
// two day files.
QDate DayOf(qint64 utcMs) {
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).date();
}

// "2026-12-14 19:30:05" as milliseconds since 1970 UTC; false for anything else.
bool ParseTime(QByteArrayView text, qint64& utcMs) {
    // Each 'd' accepts any digit, and every other character must match exactly, so the time is
    // exactly 19 characters.
    static constexpr char kPattern[] = "dddd-dd-dd dd:dd:dd";
    static constexpr int kTimeLength = sizeof(kPattern) - 1;
    if (text.size() != kTimeLength) return false;
    for (int i = 0; i < kTimeLength; ++i) {
        const char c = text[i];
        if (kPattern[i] == 'd' ? (c < '0' || c > '9') : c != kPattern[i]) return false;
    }
    // Reads n digits starting at index at; they were checked as digits above, so there is no sign,
    // and four digits cannot overflow.
    const auto num = [&](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v = v * 10 + (text[at + i] - '0');
        return v;
    };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    // Values shaped like digits but impossible, such as month 13, day 31 in a 30-day month or hour
    // 24, are rejected here.
    if (!date.isValid() || !time.isValid()) return false;
    utcMs = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    return true;
}

// Splits at the first two commas into time, kHz and reading; a third comma ends up in the reading
// and fails its digit check. The fields of r are filled as they parse, so r may be partly written
// when false is returned.
bool ParseLine(QByteArrayView line, SweepReading& r) {
    const qsizetype first = line.indexOf(',');
    if (first < 0) return false;
    // second is counted from just after the first comma, hence the offset first + 1 + second + 1
    // for the reading below.
    const qsizetype second = line.sliced(first + 1).indexOf(',');
    if (second < 0) return false;
    const QByteArrayView time = line.first(first);
    const QByteArrayView khz = line.sliced(first + 1, second);
    const QByteArrayView reading = line.sliced(first + 1 + second + 1);
    if (!ParseTime(time, r.utcMs)) return false;
    bool ok = false;
    r.kHz = QByteArray(khz.data(), khz.size()).toDouble(&ok);
    // Written as a negated conjunction so that NaN, whose comparisons are all false, is rejected
    // along with 0 and negatives.
    if (!ok || !(r.kHz > 0.0 && r.kHz < kHighestKhz)) return false;
    // Three digits at most keeps value at 999 or below before the 255 check; a sign or space fails
    // the digit loop.
    if (reading.isEmpty() || reading.size() > 3) return false;
    int value = 0;
    for (const char c : reading) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kReadingMax) return false;
    r.reading = value;
    return true;
}

}  // namespace

// The yyyyMMdd date always gives the 8 digits that BandScanDays reads back at kDayNameDateAt.
QString BandScanFileName(QDate day) {
    return QStringLiteral("BANDSCAN-%1.CSV").arg(day.toString(QStringLiteral("yyyyMMdd")));
}

// Ends in CRLF; ParseBandScanFile drops those two bytes before it compares the first line.
QByteArray BandScanFileHeader() {
    return "UTC,kHz,Reading\r\n";
}

// The time is printed to the second, so milliseconds are lost. The kHz value always has two
// decimals: 5975 becomes "5975.00".
QByteArray BandScanLine(const SweepReading& reading) {
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(reading.utcMs, Qt::UTC);
    return when.toString(QLatin1String(kTimeFormat)).toLatin1() + ',' +
           QByteArray::number(reading.kHz, 'f', kKhzDecimals) + ',' +
           QByteArray::number(reading.reading) + "\r\n";
}

// std::map orders the days ascending, so the files go to ReplaceFiles oldest day first; within a
// day, readings keep pass order.
Result AppendBandScan(const QString& folder, const SweepPass& pass, FileOps& ops) {
    std::map<QDate, QByteArray> added;
    for (const SweepReading& r : pass.readings) added[DayOf(r.utcMs)] += BandScanLine(r);
    QList<FileContents> files;
    for (const auto& [day, lines] : added) {
        const QString path = QDir(folder).filePath(BandScanFileName(day));
        QByteArray bytes;
        // The whole existing file is read and the new lines are appended in memory. A read failure
        // returns before ReplaceFiles, so no file of this pass is replaced.
        if (QFileInfo::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) return Result::Failure(path, file.errorString());
            bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                return Result::Failure(path, file.errorString());
            // A last line cut short stays as it was, on a line of its own.
            if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
        } else {
            // A new day file starts with the header.
            bytes = BandScanFileHeader();
        }
        files.append(FileContents(path, bytes + lines));
    }
    // An empty pass produces no files and succeeds without touching ops.
    if (files.isEmpty()) return {};
    return ReplaceFiles(files, ops);
}

// Splitting on '\n' leaves a final element after the last line end. For a file ending in CRLF that
// element is empty and skipped, so every real line counts as complete; for "a\r\nb", the line b is
// last and counted as damaged.
BandScanLoad ParseBandScanFile(const QByteArray& bytes, const QString& name) {
    BandScanLoad load;
    // chopped(2) removes the header's CRLF so it matches a line after the '\r' is chopped.
    const QByteArray header = BandScanFileHeader().chopped(2);
    const QList<QByteArray> lines = bytes.split('\n');
    double lastKhz = 0.0;
    for (int n = 0; n < lines.size(); ++n) {
        QByteArrayView line = lines[n];
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        // The header is accepted only as the first line; anywhere else it fails ParseLine and
        // counts as damaged.
        if (n == 0 && line == QByteArrayView(header)) continue;
        SweepReading r;
        // The last line without its line end was cut short while it was written.
        const bool complete = n + 1 < lines.size();
        if (complete && line.size() <= kMaxLineLength && ParseLine(line, r)) {
            // A frequency equal to or below the previous one starts a new sweep: 5900, 5905, 5900
            // gives two sweeps. lastKhz is read only once a sweep exists.
            if (load.sweeps.empty() || r.kHz <= lastKhz) load.sweeps.emplace_back();
            load.sweeps.back().readings.push_back(r);
            lastKhz = r.kHz;
            continue;
        }
        // Post-increment: only the first damaged line sets firstBadLine, as its 1-based position
        // in the split.
        if (load.badLines++ == 0) load.firstBadLine = n + 1;
    }
    if (load.badLines > 0) {
        int readings = 0;
        for (const SweepPass& p : load.sweeps) readings += int(p.readings.size());
        load.message = QStringLiteral(
                           "%1: %2 damaged line(s) skipped, the first at line %3; the other %4 "
                           "readings were loaded.")
                           .arg(name, QString::number(load.badLines),
                                QString::number(load.firstBadLine), QString::number(readings));
    }
    return load;
}

// A name must match the pattern case-sensitively and also equal BandScanFileName of its parsed
// date. This drops names with extra characters or a date that does not read back the same way.
std::vector<QDate> BandScanDays(const QString& folder) {
    std::vector<QDate> days;
    const QStringList names = QDir(folder).entryList({QStringLiteral("BANDSCAN-*.CSV")},
                                                     QDir::Files | QDir::CaseSensitive);
    for (const QString& name : names) {
        const QDate day = QDate::fromString(name.mid(kDayNameDateAt, kDayNameDateLength),
                                            QStringLiteral("yyyyMMdd"));
        if (day.isValid() && name == BandScanFileName(day)) days.push_back(day);
    }
    std::sort(days.begin(), days.end(), std::greater<>());
    return days;
}

// sweeps are taken in file order, with the last as the newest; most <= 0 gives an empty result.
LoadedSweeps SweepsOfNewestRange(const std::vector<SweepPass>& sweeps, ReceiverModel model,
                                 int most) {
    LoadedSweeps out;
    if (sweeps.empty() || most <= 0) return out;
    const SweepPass& newest = sweeps.back();
    if (newest.readings.empty()) return out;
    // 0.0005 kHz is far below the 0.01 kHz resolution of the file, so it only absorbs parsing
    // differences.
    const auto same = [](double a, double b) { return std::abs(a - b) < kSameFileStepKhz; };
    const double first = newest.readings.front().kHz;
    // A sweep of the range starts where the newest does; one cut short ends early, so the range
    // ends where the furthest of them does.
    const auto ofRange = [&](const SweepPass& pass) {
        return !pass.readings.empty() && same(pass.readings.front().kHz, first);
    };
    double last = newest.readings.back().kHz;
    for (const SweepPass& pass : sweeps)
        if (ofRange(pass)) last = std::max(last, pass.readings.back().kHz);
    for (const SweepPass& pass : sweeps) {
        if (!ofRange(pass)) {
            ++out.otherRanges;
            continue;
        }
        out.sweeps.push_back(pass);
        SweepPass& kept = out.sweeps.back();
        // Each sweep on its own: on the R8, one without a meter reading (above 1) is carriers
        // only; a day file may hold an R8A's sweeps too.
        kept.carrierOnly = model == ReceiverModel::R8 &&
                           std::none_of(pass.readings.begin(), pass.readings.end(),
                                        [](const SweepReading& r) { return r.reading > 1; });
        // With last at 6200 kHz, a sweep of the range ending at 6150 is marked cut short, and one
        // ending at 6200 is not.
        kept.cutShort = pass.readings.back().kHz < last - kSameFileStepKhz;
        // The strict comparison means that, among sweeps of equal length, the earliest one
        // supplies steps.
        if (pass.readings.size() > out.steps.size()) {
            out.steps.clear();
            for (const SweepReading& r : pass.readings) out.steps.push_back(r.kHz);
        }
    }
    // Input order is kept, so erasing from the front drops the oldest: with 12 sweeps and most 10,
    // leftOut is 2.
    if (int(out.sweeps.size()) > most) {
        out.leftOut = int(out.sweeps.size()) - most;
        out.sweeps.erase(out.sweeps.begin(), out.sweeps.begin() + out.leftOut);
    }
    return out;
}

}  // namespace orvane
