#include "signal/signal_record.h"

#include "receiver/meter_scale.h"
#include "receiver/panel_state.h"
#include "receiver/receiver_vocabulary.h"

#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdio>

namespace orvane {

namespace {

constexpr const char* kHeader = "UTC,kHz,Mode,BW,Raw,S-meter\r\n";
// What a reading without a valid mode or bandwidth code shows.
constexpr ReceiverMode kFallbackMode = ReceiverMode::AM;
constexpr Passband kFallbackPassband = Passband::Khz6_0;
// Longest line a reading makes, with room to spare; a longer line is damaged.
constexpr qsizetype kMaxLineLength = 80;
// Frequencies a receiver can be tuned to, in kHz.
constexpr double kMaxKHz = 1'000'000.0;
constexpr int kFirstYear = 1970;
constexpr int kFileNameLength = 19;  // "SIGNAL-YYYYMMDD.CSV"

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
constexpr qint64 DaysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return qint64(era) * 146097 + doe - 719468;
}

// The civil date of days since 1970-01-01.
void CivilFromDays(qint64 z, int& y, int& m, int& d) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = int(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = int(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

// Reads exactly n digits at p; -1 when any is not a digit.
int Digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "YYYY-MM-DD HH:MM:SS.mmm" at the start of a field of exactly that length.
bool ParseUtc(const char* p, qsizetype n, qint64& ms) {
    constexpr qsizetype kLength = 23;
    if (n != kLength || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' ||
        p[16] != ':' || p[19] != '.')
        return false;
    const int y = Digits(p, 4), mo = Digits(p + 5, 2), d = Digits(p + 8, 2);
    const int h = Digits(p + 11, 2), mi = Digits(p + 14, 2), s = Digits(p + 17, 2);
    const int f = Digits(p + 20, 3);
    if (y < kFirstYear || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59 || f < 0)
        return false;
    if (!QDate::isValid(y, mo, d)) return false;
    ms = DaysFromCivil(y, mo, d) * kMsPerDay + h * kMsPerHour + mi * kMsPerMinute +
         s * kMsPerSecond + f;
    return true;
}

// A plain decimal number: digits with at most one '.', nothing else.
bool ParseDecimal(const char* p, qsizetype n, double& value) {
    if (n <= 0 || n > 16) return false;
    double whole = 0.0, scale = 0.0;
    bool digit = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '.') {
            if (scale != 0.0) return false;
            scale = 1.0;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            if (scale != 0.0) {
                scale /= 10.0;
                whole += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else {
            return false;
        }
    }
    value = whole;
    return digit;
}

bool ParseLine(const char* p, qsizetype n, SignalReading& r) {
    // Fields: UTC, kHz, mode, bandwidth, raw, the level text (not read back: it follows raw).
    constexpr int kFields = 6;
    const char* start[kFields];
    qsizetype length[kFields];
    int field = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || p[i] == ',') {
            if (field == kFields) return false;
            start[field] = p + begin;
            length[field] = i - begin;
            ++field;
            begin = i + 1;
        }
    }
    if (field != kFields) return false;
    double kHz = 0.0, raw = 0.0;
    if (!ParseUtc(start[0], length[0], r.utcMs)) return false;
    if (!ParseDecimal(start[1], length[1], kHz) || kHz <= 0.0 || kHz > kMaxKHz) return false;
    const auto mode = ModeOfPanelText(QLatin1String(start[2], length[2]));
    const auto bw = PassbandOfPanelText(QLatin1String(start[3], length[3]));
    if (!mode || !bw) return false;
    if (!ParseDecimal(start[4], length[4], raw) || raw > kMeterRawMax || raw != std::floor(raw))
        return false;
    r.kHz = kHz;
    r.mode = qint8(ListIndex(*mode));
    r.bw = qint8(ListIndex(*bw));
    r.raw = quint8(raw);
    return true;
}

}  // namespace

QString SignalFileName(QDate day) {
    return QStringLiteral("SIGNAL-%1.CSV").arg(day.toString(QStringLiteral("yyyyMMdd")));
}

QDate SignalFileDay(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName().toUpper();
    if (name.size() != kFileNameLength || !name.startsWith(QLatin1String("SIGNAL-")) ||
        !name.endsWith(QLatin1String(".CSV")))
        return {};
    const QByteArray digits = name.mid(7, 8).toLatin1();
    const int y = Digits(digits.constData(), 4), m = Digits(digits.constData() + 4, 2),
              d = Digits(digits.constData() + 6, 2);
    if (y < 0 || m < 0 || d < 0) return {};
    return QDate(y, m, d);
}

QByteArray SignalFileHeader() {
    return QByteArray(kHeader);
}

void AppendSignalLine(const SignalReading& reading, QByteArray& out) {
    const qint64 day = reading.utcMs >= 0 ? reading.utcMs / kMsPerDay : 0;
    const qint64 inDay = reading.utcMs >= 0 ? reading.utcMs % kMsPerDay : 0;
    int y = 0, m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    const int h = int(inDay / kMsPerHour), mi = int(inDay / kMsPerMinute % 60),
              s = int(inDay / kMsPerSecond % 60), f = int(inDay % kMsPerSecond);
    ReceiverMode mode = ModeAt(reading.mode);
    if (mode == ReceiverMode::Blank) mode = kFallbackMode;
    Passband bw = PassbandAt(reading.bw);
    if (bw == Passband::Blank) bw = kFallbackPassband;
    const QByteArray level = SignalLevelText(MeterScaleOfRaw(reading.raw)).toLatin1();
    char line[kMaxLineLength * 2];
    const int n =
        std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d:%02d.%03d,%.3f,%s,%s,%d,%s\r\n",
                      y, m, d, h, mi, s, f, reading.kHz, Words(mode).panel, Words(bw).panel,
                      int(reading.raw), level.constData());
    if (n > 0) out.append(line, qMin<qsizetype>(n, qsizetype(sizeof line) - 1));
}

QByteArray SignalLine(const SignalReading& reading) {
    QByteArray out;
    AppendSignalLine(reading, out);
    return out;
}

SignalReading ReadingOf(const PanelState& panel, qint64 utcMs) {
    SignalReading r;
    r.utcMs = utcMs;
    r.kHz = panel.Frequency + panel.Offset;
    r.mode =
        qint8(ListIndex(panel.ModeIndex == ReceiverMode::Blank ? kFallbackMode : panel.ModeIndex));
    r.bw = qint8(ListIndex(panel.BwIndex == Passband::Blank ? kFallbackPassband : panel.BwIndex));
    r.raw = quint8(std::clamp(panel.SMeterRaw, 0, kMeterRawMax));
    return r;
}

QString SignalLevelText(double scale) {
    // A step bound (x.5) belongs to the level below it, as on the meter.
    const int level = int(std::ceil(std::clamp(scale, 0.0, double(kMeterTopLevel)) - 0.5));
    if (level <= kMeterS9Level) return QStringLiteral("S%1").arg(level);
    return QStringLiteral("S9+%1").arg((level - kMeterS9Level) * kMeterDbPerLevelOverS9);
}

QString SignalModeText(int mode) {
    return PanelText(ModeAt(mode));
}

QString SignalBandwidthText(int bw) {
    return PanelText(PassbandAt(bw));
}

SignalFileLoad ParseSignalFile(const QByteArray& bytes, const QString& name) {
    SignalFileLoad load;
    // A day at two readings a second is 172,800 lines of about 50 bytes.
    load.readings.reserve(std::size_t(bytes.size() / 48 + 1));
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    const QByteArray header = QByteArray(kHeader).chopped(2);
    QByteArray written;
    written.reserve(kMaxLineLength * 2);
    int lineNo = 0;
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\n') ++end;
        const bool complete = end < size;
        qsizetype n = end - pos;
        if (n > 0 && data[pos + n - 1] == '\r') --n;
        ++lineNo;
        const char* line = data + pos;
        pos = end + 1;
        if (n == 0) continue;
        if (lineNo == 1 && QByteArrayView(line, n) == QByteArrayView(header)) continue;
        SignalReading r;
        // The last line without its line end was cut short while it was written. A line is kept
        // only when it is the line its reading writes: anything else in it (a stray CR in the
        // level text, digits beyond the written ones) would not survive a save.
        if (n <= kMaxLineLength && complete && ParseLine(line, n, r)) {
            written.clear();
            AppendSignalLine(r, written);
            if (QByteArrayView(line, n) == QByteArrayView(written).chopped(2)) {
                load.readings.push_back(r);
                continue;
            }
        }
        if (load.badLines++ == 0) load.firstBadLine = lineNo;
    }
    if (load.badLines > 0)
        load.message =
            QStringLiteral(
                "%1: %2 damaged line(s) skipped, the first at line %3; the other %4 "
                "readings were loaded.")
                .arg(name, QString::number(load.badLines), QString::number(load.firstBadLine),
                     QString::number(load.readings.size()));
    return load;
}

}  // namespace orvane
