#include "logbook/log_interchange.h"

#include "common/text.h"
#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"
#include "receiver/receiver_vocabulary.h"

#include <QDate>
#include <QHash>

#include <array>
#include <cmath>

namespace orvane {

std::pair<QString, QString> AdifMode(const QString& logged) {
    const std::optional<ReceiverMode> mode = ModeOfLogText(logged);
    if (!mode) return {};
    return {QLatin1String(Words(*mode).adifMode), QLatin1String(Words(*mode).adifSubmode)};
}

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

// The bytes value takes in UTF-8.
qsizetype Utf8Length(QStringView value) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < value.size() &&
                 QChar::isLowSurrogate(value[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

// Appends one field; the text is turned into UTF-8 once, at the end, so the length is counted
// in the bytes it will take there.
void AddAdifField(QString& out, const char* name, const QString& value) {
    if (value.isEmpty()) return;
    out.append(QLatin1Char('<')).append(QLatin1String(name)).append(QLatin1Char(':'));
    out.append(QString::number(Utf8Length(value))).append(QLatin1Char('>'));
    out.append(value).append(QLatin1Char(' '));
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

// Reads entry lines one after the other; a log holds few distinct dates, so each is read once.
class EntryReader {
public:
    std::optional<InterchangeEntry> read(const QString& line) {
        // An entry line, also one whose frequency field is narrower than the program writes it.
        if (!IsEntryLine(line)) {
            const qsizetype mark = line.indexOf(QChar(kNoteMark));
            if (QStringView(line).left(mark < 0 ? line.size() : mark).count(QLatin1Char('\t')) <
                kEntryTabs)
                return std::nullopt;
        }
        const LoadedEntry loaded = LoadEntry(line);
        const LogFields& f = loaded.fields;
        InterchangeEntry e;
        e.loggedDate = f.date.trimmed();
        e.loggedTime = f.time.trimmed();
        e.loggedMode = f.mode.trimmed();
        const auto known = dates_.constFind(e.loggedDate);
        e.date = known != dates_.constEnd()
                     ? *known
                     : *dates_.insert(e.loggedDate, LoggedDate(e.loggedDate));
        e.time = LoggedTime(e.loggedTime);
        bool ok = false;
        const double value = f.freq.trimmed().toDouble(&ok);
        if (ok && std::isfinite(value) && value > 0) {
            const bool kHz = f.unit.trimmed().startsWith(QLatin1String("kHz"), Qt::CaseInsensitive);
            e.MHz = kHz ? value / kKHzPerMHz : value;
        }
        std::tie(e.mode, e.submode) = AdifMode(e.loggedMode);
        e.call = f.call.trimmed();
        e.station = f.station.trimmed();
        e.sinpo = f.sinpo.trimmed();
        e.rate = f.rate.trimmed();
        if (!loaded.notesText.isEmpty()) {
            QStringList notes = NotesToMemoLines(loaded.notesText);
            for (QString& n : notes) n = n.trimmed();
            e.notes = notes.join(QStringLiteral("\r\n"));
        }
        return e;
    }

private:
    QHash<QString, QString> dates_;
};

}  // namespace

std::optional<InterchangeEntry> InterchangeEntryOf(const QString& line) {
    EntryReader reader;
    return reader.read(line);
}

QByteArray AdifExport(const QStringList& lines, const QString& created, InterchangeCounts& counts,
                      const QslBook* qslBook) {
    counts = InterchangeCounts{};
    QString out;
    out.reserve(lines.size() * 160 + 256);
    out += QStringLiteral("Reception log exported by Orvane\r\n");
    AddAdifField(out, "ADIF_VER", QStringLiteral("3.1.0"));
    AddAdifField(out, "PROGRAMID", QStringLiteral("Orvane"));
    AddAdifField(out, "CREATED_TIMESTAMP", created);
    out += QStringLiteral("\r\n<EOH>\r\n");
    EntryReader reader;
    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> e = reader.read(line);
        Count(e, counts);
        if (!e) continue;
        AddAdifField(out, "SWL", QStringLiteral("Y"));
        AddAdifField(out, "QSO_DATE", e->date);
        AddAdifField(out, "TIME_ON", e->time);
        if (e->MHz > 0) AddAdifField(out, "FREQ", MHzText(e->MHz));
        AddAdifField(out, "MODE", e->mode);
        AddAdifField(out, "SUBMODE", e->submode);
        AddAdifField(out, "CALL", e->call);
        AddAdifField(out, "NAME", e->station);
        AddAdifField(out, "RST_SENT", e->sinpo);
        AddAdifField(out, "NOTES", e->notes);
        AddAdifField(out, "APP_ORVANE_RATE", e->rate);
        if (const QslRecord* qsl = qslBook ? qslBook->find(QslKeyOf(line)) : nullptr) {
            const QslAdifFields q = QslAdif(*qsl);
            AddAdifField(out, "QSL_SENT", q.sent);
            AddAdifField(out, "QSL_SENT_VIA", q.sentVia);
            AddAdifField(out, "QSLSDATE", q.sentDate);
            AddAdifField(out, "QSL_RCVD", q.received);
            AddAdifField(out, "QSL_RCVD_VIA", q.receivedVia);
            AddAdifField(out, "QSLRDATE", q.receivedDate);
        }
        out += QStringLiteral("<EOR>\r\n");
    }
    return out.toUtf8();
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
    EntryReader reader;
    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> e = reader.read(line);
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
