#include "logbook/log_interchange.h"

#include "logbook/log_line.h"

#include <QDate>

#include <array>
#include <cmath>

namespace orvane {

namespace {

constexpr double kKHzPerMHz = 1000.0;
// Two-digit years below this are of the 2000s, the others of the 1900s.
constexpr int kCenturyPivot = 70;
constexpr int kMHzDecimals = 6;

const std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "05 Mar 97", "5 Mar 1997" as YYYYMMDD; empty when it is no date.
QString LoggedDate(const QString& text) {
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 3) return {};
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    int year = parts[2].toInt(&yearOk);
    if (!dayOk || !yearOk || year < 0) return {};
    const QString month = parts[1].toUpper();
    int m = 0;
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (month == QLatin1String(kMonths[i])) m = static_cast<int>(i) + 1;
    if (parts[2].size() == 2)
        year += year < kCenturyPivot ? 2000 : 1900;
    else if (parts[2].size() != 4)
        return {};
    const QDate date(year, m, day);
    if (m == 0 || !date.isValid()) return {};
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// "1430" or "1430M" as HHMM; empty when it is no time.
QString LoggedTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 4) return {};
    for (int i = 0; i < 4; ++i)
        if (!t.at(i).isDigit()) return {};
    if (t.size() > 4 && t.at(4).isDigit()) return {};
    const int hour = t.left(2).toInt();
    const int minute = t.mid(2, 2).toInt();
    if (hour > 23 || minute > 59) return {};
    return t.left(4);
}

QByteArray AdifField(const char* name, const QString& value) {
    if (value.isEmpty()) return {};
    const QByteArray bytes = value.toUtf8();
    return '<' + QByteArray(name) + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
}

QString MHzText(double MHz) {
    return QString::number(MHz, 'f', kMHzDecimals);
}

void Count(const std::optional<InterchangeEntry>& e, InterchangeCounts& counts) {
    if (!e) {
        ++counts.skipped;
        return;
    }
    ++counts.entries;
    if (e->date.isEmpty() || e->time.isEmpty()) ++counts.withoutDate;
}

}  // namespace

std::pair<QString, QString> AdifMode(const QString& logged) {
    const QString mode = logged.trimmed().toUpper();
    if (mode == QLatin1String("USB") || mode == QLatin1String("LSB"))
        return {QStringLiteral("SSB"), mode};
    for (const char* same : {"AM", "FM", "CW", "RTTY"})
        if (mode == QLatin1String(same)) return {mode, {}};
    return {};
}

std::optional<InterchangeEntry> InterchangeEntryOf(const QString& line) {
    // An entry line, also one whose frequency field is narrower than the program writes it.
    const QString fields = line.section(QChar(kNoteMark), 0, 0);
    if (!IsEntryLine(line) && fields.count(QLatin1Char('\t')) < kEntryTabs) return std::nullopt;
    const LoadedEntry loaded = LoadEntry(line);
    const LogFields& f = loaded.fields;
    InterchangeEntry e;
    e.loggedDate = f.date.trimmed();
    e.loggedTime = f.time.trimmed();
    e.loggedMode = f.mode.trimmed();
    e.date = LoggedDate(f.date);
    e.time = LoggedTime(f.time);
    bool ok = false;
    const double value = f.freq.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value) && value > 0) {
        const bool kHz = f.unit.trimmed().startsWith(QLatin1String("kHz"), Qt::CaseInsensitive);
        e.MHz = kHz ? value / kKHzPerMHz : value;
    }
    std::tie(e.mode, e.submode) = AdifMode(f.mode);
    e.call = f.call.trimmed();
    e.station = f.station.trimmed();
    e.sinpo = f.sinpo.trimmed();
    e.rate = f.rate.trimmed();
    QStringList notes = NotesToMemoLines(loaded.notesText);
    for (QString& n : notes) n = n.trimmed();
    e.notes = notes.join(QStringLiteral("\r\n"));
    return e;
}

QByteArray AdifExport(const QStringList& lines, const QString& created, InterchangeCounts& counts) {
    counts = InterchangeCounts{};
    QByteArray out;
    out.reserve(lines.size() * 160 + 256);
    out += "Reception log exported by Orvane\r\n";
    out += AdifField("ADIF_VER", QStringLiteral("3.1.0"));
    out += AdifField("PROGRAMID", QStringLiteral("Orvane"));
    out += AdifField("CREATED_TIMESTAMP", created);
    out += "\r\n<EOH>\r\n";
    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> e = InterchangeEntryOf(line);
        Count(e, counts);
        if (!e) continue;
        out += AdifField("SWL", QStringLiteral("Y"));
        out += AdifField("QSO_DATE", e->date);
        out += AdifField("TIME_ON", e->time);
        if (e->MHz > 0) out += AdifField("FREQ", MHzText(e->MHz));
        out += AdifField("MODE", e->mode);
        out += AdifField("SUBMODE", e->submode);
        out += AdifField("CALL", e->call);
        out += AdifField("NAME", e->station);
        out += AdifField("RST_SENT", e->sinpo);
        out += AdifField("NOTES", e->notes);
        out += AdifField("APP_ORVANE_RATE", e->rate);
        out += "<EOR>\r\n";
    }
    return out;
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvExportHeader() {
    return QStringLiteral(
        "Date,Time,Frequency MHz,Mode,Submode,Call,Station,SINPO,Rate,Notes,Logged date,Logged "
        "time,Logged mode");
}

QByteArray CsvExport(const QStringList& lines, InterchangeCounts& counts) {
    counts = InterchangeCounts{};
    QString out;
    out.reserve(lines.size() * 120 + 128);
    out += CsvExportHeader() + QStringLiteral("\r\n");
    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> e = InterchangeEntryOf(line);
        Count(e, counts);
        if (!e) continue;
        const QString date = e->date.isEmpty()
                                 ? QString()
                                 : e->date.left(4) + QLatin1Char('-') + e->date.mid(4, 2) +
                                       QLatin1Char('-') + e->date.mid(6);
        const QString time =
            e->time.isEmpty() ? QString() : e->time.left(2) + QLatin1Char(':') + e->time.mid(2);
        const QString fields[] = {
            date,         time,          e->MHz > 0 ? MHzText(e->MHz) : QString(),
            e->mode,      e->submode,    e->call,
            e->station,   e->sinpo,      e->rate,
            e->notes,     e->loggedDate, e->loggedTime,
            e->loggedMode};
        bool first = true;
        for (const QString& field : fields) {
            if (!first) out += QLatin1Char(',');
            first = false;
            out += CsvField(field);
        }
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

Result WriteInterchangeFile(const QString& path, const QByteArray& bytes, FileOps& ops) {
    return ReplaceFiles({{path, bytes}}, ops);
}

}  // namespace orvane
