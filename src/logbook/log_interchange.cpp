/*
 * Turns log lines into records for the ADIF interchange files (ADI and its XML form ADX) and for
 * CSV. Each export passes every line through one EntryReader. The reader re-reads the Latin-1 line
 * as Windows-1252, splits it with LoadEntry and converts date, time, frequency and mode to ADIF
 * terms, caching converted dates across lines. Count tallies each line, then the export writes the
 * entry's fields in RecordFields order, then the rate and, when a QSL book is given, the QSL
 * fields. ADI text is forced to ASCII and written as Latin-1; ADX and CSV are written as UTF-8.
 */
#include "logbook/log_interchange.h"

#include "common/text.h"
#include "logbook/log_line.h"
#include "logbook/qsl_sidecar.h"
#include "receiver/receiver_vocabulary.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvane {

namespace {

// The characters of Windows-1252 at 0x80..0x9F; 0 where it has none (the byte stays as read).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// kFirstHigh indexes kWindows1252High and kFirstNonAscii bounds ASCII. They share a value but
// serve separate tests.
constexpr char16_t kFirstHigh = 0x80;
constexpr char16_t kFirstNonAscii = 0x80;

struct AsciiOf {
    char16_t c;
    const char* ascii;
};
// Letters and signs whose decomposition holds no ASCII letter, as their usual ASCII spelling.
constexpr AsciiOf kAsciiOf[] = {
    {0x00A1, "!"},  {0x00A2, "c"},   {0x00A3, "GBP"}, {0x00A4, "?"},    {0x00A5, "JPY"},
    {0x00A6, "|"},  {0x00A7, "S"},   {0x00A9, "(C)"}, {0x00AB, "<<"},   {0x00AC, "!"},
    {0x00AD, "-"},  {0x00AE, "(R)"}, {0x00B0, "deg"}, {0x00B1, "+/-"},  {0x00B4, "'"},
    {0x00B5, "u"},  {0x00B6, "P"},   {0x00B7, "."},   {0x00BB, ">>"},   {0x00BF, "?"},
    {0x00C6, "AE"}, {0x00D0, "D"},   {0x00D7, "x"},   {0x00D8, "O"},    {0x00DE, "TH"},
    {0x00DF, "ss"}, {0x00E6, "ae"},  {0x00F0, "d"},   {0x00F7, "/"},    {0x00F8, "o"},
    {0x00FE, "th"}, {0x0110, "D"},   {0x0111, "d"},   {0x0131, "i"},    {0x0141, "L"},
    {0x0142, "l"},  {0x0152, "OE"},  {0x0153, "oe"},  {0x0192, "f"},    {0x02C6, "^"},
    {0x02DC, "~"},  {0x03BC, "u"},   {0x2013, "-"},   {0x2014, "-"},    {0x2018, "'"},
    {0x2019, "'"},  {0x201A, ","},   {0x201C, "\""},  {0x201D, "\""},   {0x201E, "\""},
    {0x2020, "+"},  {0x2021, "+"},   {0x2022, "*"},   {0x2030, "o/oo"}, {0x2039, "<"},
    {0x203A, ">"},  {0x2044, "/"},   {0x20AC, "EUR"},
};

// Linear search of kAsciiOf. It returns nullptr when the character has no entry, and callers then
// fall back to decomposition.
const char* AsciiSpelling(char16_t c) {
    for (const AsciiOf& a : kAsciiOf)
        if (a.c == c) return a.ascii;
    return nullptr;
}

// True for empty text.
bool IsAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < kFirstNonAscii; });
}

}  // namespace

QString Windows1252Text(const QString& latin1) {
    QString text = latin1;
    // Only code units 0x80..0x9F with a nonzero table entry change. Characters from 0xA0 up are
    // the same in Latin-1 and Windows-1252.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= kFirstHigh && u < kFirstHigh + kWindows1252High.size() &&
            kWindows1252High[u - kFirstHigh] != 0)
            c = QChar(kWindows1252High[u - kFirstHigh]);
    }
    return text;
}

QString AsciiTransliteration(const QString& text) {
    // ASCII text is returned as it is, skipping the loop.
    if (IsAscii(text)) return text;
    QString out;
    // The extra 8 is room for spellings longer than one character.
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < kFirstNonAscii) {
            out += c;
            continue;
        }
        if (c.isSurrogate()) {
            // A character beyond the basic plane (or half of one) has no ASCII spelling.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
            out += QLatin1Char('?');
            continue;
        }
        // The table is checked before decomposition so that characters whose KD form holds no
        // ASCII letter still get a spelling.
        if (const char* spelling = AsciiSpelling(c.unicode())) {
            out += QLatin1String(spelling);
            continue;
        }
        // A letter with accents is its base letter; the marks are left out.
        const QString parts = QString(c).normalized(QString::NormalizationForm_KD);
        bool any = false;
        for (const QChar p : parts) {
            if (p.unicode() < kFirstNonAscii) {
                out += p;
                any = true;
            } else if (const char* spelling = AsciiSpelling(p.unicode())) {
                out += QLatin1String(spelling);
                any = true;
            } else if (p.category() != QChar::Mark_NonSpacing &&
                       p.category() != QChar::Mark_Enclosing &&
                       p.category() != QChar::Mark_SpacingCombining) {
                // A part that is not ASCII, has no spelling and is not a mark becomes "?".
                out += QLatin1Char('?');
                any = true;
            }
        }
        // When every part was a mark, the character gives "?", unless it is itself a mark, in
        // which case it is dropped.
        if (!any && !c.isMark()) out += QLatin1Char('?');
    }
    return out;
}

std::pair<QString, QString> AdifMode(const QString& logged) {
    const std::optional<ReceiverMode> mode = ModeOfLogText(logged);
    // Both strings are empty when ModeOfLogText finds no mode.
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
    // simplified collapses repeated spaces, so "5  Mar 1997" still splits into three parts.
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() != 3) return {};
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    int year = parts[2].toInt(&yearOk);
    if (!dayOk || !yearOk || year < 0) return {};
    const QString month = parts[1].toUpper();
    int m = 0;
    // The month is matched against kMonths after toUpper. m stays 0 for an unknown name.
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (month == QLatin1String(kMonths[i])) m = static_cast<int>(i) + 1;
    // Example: "05 Mar 97" gives 97 >= 70, so 1997 and "19970305". "05 Mar 03" gives 2003. Years
    // of three or five digits are rejected.
    if (parts[2].size() == 2)
        year += year < kCenturyPivot ? 2000 : 1900;
    else if (parts[2].size() != 4)
        return {};
    const QDate date(year, m, day);
    // QDate also rejects day 0, 31 April and 29 February of a non-leap year.
    if (m == 0 || !date.isValid()) return {};
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// "1430" or "1430M" as HHMM; empty when it is no time.
QString LoggedTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 4) return {};
    for (int i = 0; i < 4; ++i)
        if (!t.at(i).isDigit()) return {};
    // A fifth digit means the text is not HHMM: "14305" is rejected, while "1430M" gives "1430".
    if (t.size() > 4 && t.at(4).isDigit()) return {};
    const int hour = t.left(2).toInt();
    const int minute = t.mid(2, 2).toInt();
    // Example: "2400" and "1260" are rejected; "0000" is kept.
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
    // An empty value writes no field at all.
    if (value.isEmpty()) return;
    out.append(QLatin1Char('<')).append(QLatin1String(name)).append(QLatin1Char(':'));
    // Example: CALL "ABC" appends "<CALL:3>ABC ".
    out.append(QString::number(Utf8Length(value))).append(QLatin1Char('>'));
    out.append(value).append(QLatin1Char(' '));
}

// One field of a record: its ADIF name and the text as logged.
struct RecordField {
    const char* name;
    QString value;
};

// The rate/shift as this program's own field: in ADI APP_<program>_<field>, in ADX an APP element.
constexpr const char* kAppProgram = "ORVANE";
constexpr const char* kRateField = "RATE";
// kRateAdiField is "APP_" + kAppProgram + "_" + kRateField written out.
constexpr const char* kRateAdiField = "APP_ORVANE_RATE";
constexpr const char* kAdifVersion = "3.1.0";
constexpr const char* kProgramId = "Orvane";

// Declared ahead because RecordFields uses it before its definition.
QString MHzText(double MHz);

// The fields of an entry's record in their order, the rate last (an application field).
std::array<RecordField, 10> RecordFields(const InterchangeEntry& e) {
    return {{{"SWL", QStringLiteral("Y")},
             {"QSO_DATE", e.date},
             {"TIME_ON", e.time},
             {"FREQ", e.MHz > 0 ? MHzText(e.MHz) : QString()},
             {"MODE", e.mode},
             {"SUBMODE", e.submode},
             {"CALL", e.call},
             {"NAME", e.station},
             {"RST_SENT", e.sinpo},
             {"NOTES", e.notes}}};
}

// An entry's QSL state in ADIF's own QSL fields, none when the book has no record of its line.
std::array<RecordField, 6> QslFields(const QslBook* book, const QString& line) {
    const QslRecord* record = book ? book->find(QslKeyOf(line)) : nullptr;
    // The default array has null names and empty values. AddAdifField and AddXmlElement return at
    // the empty value before they use the name, so no QSL field is written.
    if (!record) return {};
    const QslAdifFields q = QslAdif(*record);
    return {{{"QSL_SENT", q.sent},
             {"QSL_SENT_VIA", q.sentVia},
             {"QSLSDATE", q.sentDate},
             {"QSL_RCVD", q.received},
             {"QSL_RCVD_VIA", q.receivedVia},
             {"QSLRDATE", q.receivedDate}}};
}

// Appends value to out as XML character data: markup characters as references, a CR as one
// (a parser would fold it into the line end), characters XML cannot hold as "?".
void AppendXmlText(QString& out, const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t u = c.unicode();
        // The order of the tests matters: CR, LF and tab are handled before the control-character
        // test, which would otherwise turn them into "?".
        if (u == '&')
            out += QLatin1String("&amp;");
        else if (u == '<')
            out += QLatin1String("&lt;");
        else if (u == '>')
            out += QLatin1String("&gt;");
        else if (u == '\r')
            out += QLatin1String("&#13;");
        else if (u == '\n' || u == '\t')
            out += c;
        else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            out += QLatin1Char('?');
        else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            out += c;
            out += value[++i];
        } else if (c.isSurrogate())
            out += QLatin1Char('?');
        else
            out += c;
    }
}

void AddXmlElement(QString& out, const char* name, const QString& value) {
    if (value.isEmpty()) return;
    // Each element gets four spaces of indent and a CR LF after it; an empty value writes no
    // element.
    out.append(QLatin1String("    <")).append(QLatin1String(name)).append(QLatin1Char('>'));
    AppendXmlText(out, value);
    out.append(QLatin1String("</")).append(QLatin1String(name)).append(QLatin1String(">\r\n"));
}

QString MHzText(double MHz) {
    // Six decimals: 9.58 gives "9.580000".
    return QString::number(MHz, 'f', kMHzDecimals);
}

void Count(const std::optional<InterchangeEntry>& e, InterchangeCounts& counts) {
    // Every line counts once, either as skipped or as an entry. withoutDate counts only entries.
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
    std::optional<InterchangeEntry> read(const QString& logLine) {
        const QString line = Windows1252Text(logLine);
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
        // Each distinct logged date text is converted only once. A failed conversion is cached as
        // empty, so it is not retried.
        const auto known = dates_.constFind(e.loggedDate);
        e.date = known != dates_.constEnd()
                     ? *known
                     : *dates_.insert(e.loggedDate, LoggedDate(e.loggedDate));
        e.time = LoggedTime(e.loggedTime);
        bool ok = false;
        const double value = f.freq.trimmed().toDouble(&ok);
        // Zero, negative, NaN and infinite values leave MHz at 0, which every export writes as no
        // frequency.
        if (ok && std::isfinite(value) && value > 0) {
            // Example: 9580 with unit "kHz" gives 9.58. Any other unit is taken as MHz.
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
            // Each note line is trimmed before the lines are joined with CR LF.
            for (QString& n : notes) n = n.trimmed();
            e.notes = notes.join(QStringLiteral("\r\n"));
        }
        return e;
    }

private:
    // Maps a logged date text to YYYYMMDD or empty. It lives as long as the reader, which for the
    // exports is one run over the lines.
    QHash<QString, QString> dates_;
};

}  // namespace

std::optional<InterchangeEntry> InterchangeEntryOf(const QString& line) {
    // Each call makes a fresh reader, so calls share no date cache.
    EntryReader reader;
    return reader.read(line);
}

QByteArray AdifExport(const QStringList& lines, const QString& created, InterchangeCounts& counts,
                      const QslBook* qslBook) {
    // Resets counts so a reused struct starts at zero.
    counts = InterchangeCounts{};
    QString out;
    out.reserve(lines.size() * 160 + 256);
    out += QStringLiteral("Reception log exported by Orvane\r\n");
    AddAdifField(out, "ADIF_VER", QLatin1String(kAdifVersion));
    AddAdifField(out, "PROGRAMID", QLatin1String(kProgramId));
    // The creation stamp is made ASCII like every field value.
    AddAdifField(out, "CREATED_TIMESTAMP", AsciiTransliteration(created));
    out += QStringLiteral("\r\n<EOH>\r\n");
    EntryReader reader;
    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> e = reader.read(line);
        Count(e, counts);
        if (!e) continue;
        bool transliterated = false;
        // Transliterates each value and notes whether it changed, so an entry adds one to
        // transliterated however many of its fields changed.
        const auto add = [&](const char* name, const QString& value) {
            const QString ascii = AsciiTransliteration(value);
            transliterated = transliterated || ascii != value;
            AddAdifField(out, name, ascii);
        };
        for (const RecordField& f : RecordFields(*e)) add(f.name, f.value);
        add(kRateAdiField, e->rate);
        for (const RecordField& f : QslFields(qslBook, line)) add(f.name, f.value);
        if (transliterated) ++counts.transliterated;
        out += QStringLiteral("<EOR>\r\n");
    }
    // Every character is ASCII by now, so Latin-1 encoding gives exactly those bytes.
    return out.toLatin1();
}

QByteArray AdxExport(const QStringList& lines, const QString& created, InterchangeCounts& counts,
                     const QslBook* qslBook) {
    counts = InterchangeCounts{};
    QString out;
    out.reserve(lines.size() * 320 + 256);
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ADX>\r\n  <HEADER>\r\n");
    AddXmlElement(out, "ADIF_VER", QLatin1String(kAdifVersion));
    AddXmlElement(out, "PROGRAMID", QLatin1String(kProgramId));
    AddXmlElement(out, "CREATED_TIMESTAMP", AsciiTransliteration(created));
    out += QStringLiteral("  </HEADER>\r\n  <RECORDS>\r\n");
    EntryReader reader;
    for (const QString& line : lines) {
        const std::optional<InterchangeEntry> e = reader.read(line);
        Count(e, counts);
        if (!e) continue;
        out += QStringLiteral("  <RECORD>\r\n");
        for (const RecordField& f : RecordFields(*e)) {
            // Only the international fields may hold more than ASCII.
            AddXmlElement(out, f.name, AsciiTransliteration(f.value));
            if (IsAscii(f.value)) continue;
            if (qstrcmp(f.name, "NAME") == 0) AddXmlElement(out, "NAME_INTL", f.value);
            if (qstrcmp(f.name, "NOTES") == 0) AddXmlElement(out, "NOTES_INTL", f.value);
        }
        // QSL values go in as they are, without transliteration.
        for (const RecordField& f : QslFields(qslBook, line)) AddXmlElement(out, f.name, f.value);
        // The rate becomes an APP element only when it is non-empty, transliterated and then
        // escaped.
        if (!e->rate.isEmpty()) {
            out += QStringLiteral("    <APP PROGRAMID=\"") + QLatin1String(kAppProgram) +
                   QStringLiteral("\" FIELDNAME=\"") + QLatin1String(kRateField) +
                   QStringLiteral("\" TYPE=\"S\">");
            AppendXmlText(out, AsciiTransliteration(e->rate));
            out += QStringLiteral("</APP>\r\n");
        }
        out += QStringLiteral("  </RECORD>\r\n");
    }
    out += QStringLiteral("  </RECORDS>\r\n</ADX>\r\n");
    // Encoded as UTF-8 to match the XML declaration at the top.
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
        // YYYYMMDD becomes YYYY-MM-DD, so "19970305" gives "1997-03-05". HHMM becomes HH:MM, so
        // "1430" gives "14:30". Unread values stay empty.
        const QString date = e->date.isEmpty()
                                 ? QString()
                                 : e->date.left(4) + QLatin1Char('-') + e->date.mid(4, 2) +
                                       QLatin1Char('-') + e->date.mid(6);
        const QString time =
            e->time.isEmpty() ? QString() : e->time.left(2) + QLatin1Char(':') + e->time.mid(2);
        // The order matches the thirteen columns of CsvExportHeader.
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
            // Each value passes through CsvField, and values are joined by commas.
            out += CsvField(field);
        }
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

Result WriteInterchangeFile(const QString& path, const QByteArray& bytes, FileOps& ops) {
    // The reason from ReplaceFiles is returned as it is, without the error box wording that log
    // edits add.
    return ReplaceFiles({{path, bytes}}, ops);
}

}  // namespace orvane
