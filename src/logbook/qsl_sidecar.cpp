/*
 * Keeps a QSL file beside each log: a CSV file with one record per log entry, holding when and how
 * a reception report went out and when and what kind of reply came back. ParseQslSidecar reads the
 * file's Windows-1252 bytes line by line into a QslBook, where a record is found by an identity
 * made of the entry's date, time, frequency and station. Lines it cannot read are kept byte for
 * byte with their line number and reason, and QslSidecarBytes writes them back near that number.
 * QslKeyInto builds the same identity from a tab-separated log line, so rows, filters, marks and
 * orphans are all matched to records through it. RewriteLogEntry changes a log line and moves its
 * record in one replacement of both files.
 */
#include "logbook/qsl_sidecar.h"

#include "common/text.h"
#include "logbook/log_file.h"
#include "logbook/log_line.h"
#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace orvane {

namespace {

// Joins the four identity parts, which is why no part may hold a tab: QslRecordFor splits a key on
// it again.
constexpr QChar kKeySeparator = u'\t';
// A line of the QSL file longer than this is no line the program wrote.
constexpr qsizetype kMaxSidecarLine = 4096;
// Date, time, frequency, station, report date, sent by, reply date, reply kind and note, the order
// of QslSidecarHeader; ParseRecord refuses any other count.
constexpr int kSidecarFields = 9;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kAdifDateFormat = QStringLiteral("yyyyMMdd");

// Windows-1252 characters of the bytes 0x80..0x9F; 0 where the code page has none (the byte
// then stands for itself, as Latin-1 reads it).
constexpr std::array<char16_t, 32> kWin1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A byte outside 0x80..0x9F, or one whose table slot is zero, becomes the character with the same
// code.
QChar FromWin1252(uchar byte) {
    if (byte >= 0x80 && byte <= 0x9F && kWin1252High[byte - 0x80] != 0)
        return QChar(kWin1252High[byte - 0x80]);
    return QChar(byte);
}

// Latin-1 gives exactly one QChar per byte, so position i of the text matches byte i and only the
// 0x80..0x9F positions need replacing in place.
QString Win1252Text(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        if (byte >= 0x80 && byte <= 0x9F) text[i] = FromWin1252(byte);
    }
    return text;
}

// The reverse of Win1252Text: a code below 0x100 goes out as that single byte; anything else is
// looked up in the table and written as 0x80 plus its slot, or as '?' when the table lacks it.
QByteArray Win1252Bytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x100) {
            bytes += char(u);
            continue;
        }
        char out = '?';
        for (size_t i = 0; i < kWin1252High.size(); ++i)
            if (kWin1252High[i] == u) out = char(0x80 + i);
        bytes += out;
    }
    return bytes;
}

// A character the QSL file cannot hold inside a field: a line end or a null.
bool BreaksSidecarLine(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\0';
}

// A log field as it stands in an identity: trimmed, with the bytes 0x80..0x9F (read from the
// log as Latin-1) as their Windows-1252 characters and a line end or null as a blank, as the
// QSL file writes it.
QString IdentityPart(QStringView field) {
    // Fast path: a field without such a character comes back merely trimmed; only otherwise is it
    // converted as the QSL file would store it.
    const QStringView trimmed = field.trimmed();
    for (QChar c : trimmed) {
        if ((c.unicode() >= 0x80 && c.unicode() <= 0x9F) || BreaksSidecarLine(c)) {
            QString part = Win1252Text(trimmed.toLatin1());
            for (QChar& b : part)
                if (BreaksSidecarLine(b)) b = u' ';
            // Trimmed again because a line end turned into a blank at either edge would otherwise
            // stay in the identity.
            return part.trimmed();
        }
    }
    return trimmed.toString();
}

// Appends a trimmed log field to an identity as IdentityPart gives it.
void AppendIdentityPart(QString& key, QStringView trimmed) {
    // The same test as IdentityPart, so the usual field is appended straight from the view and
    // only a field that needs converting builds a temporary string.
    for (QChar c : trimmed)
        if ((c.unicode() >= 0x80 && c.unicode() <= 0x9F) || BreaksSidecarLine(c)) {
            key.append(IdentityPart(trimmed));
            return;
        }
    key.append(trimmed);
}

// The key is date, tab, time, tab, frequency, tab, station; the reserve counts the three tabs.
QString JoinKey(QStringView date, QStringView time, QStringView frequency, QStringView station) {
    QString key;
    key.reserve(date.size() + time.size() + frequency.size() + station.size() + 3);
    key.append(date).append(kKeySeparator).append(time).append(kKeySeparator);
    key.append(frequency).append(kKeySeparator).append(station);
    return key;
}

// One line of text as the QSL file holds it: no line break, null, tab or note mark.
QString OneLine(const QString& text) {
    // Line ends and nulls become blanks, then the text is trimmed and cut to kMaxText, so
    // ParseRecord, which refuses longer fields, reads the written field back.
    QString line = LogFieldText(text);
    for (QChar& c : line)
        if (BreaksSidecarLine(c)) c = u' ';
    return CutText(line.trimmed(), kMaxText);
}

// The fields of a CSV line (RFC 4180 quoting); false when a quote is left open or stray.
bool SplitCsv(const QString& line, QStringList& fields) {
    // A quoted field runs to its closing quote, with a doubled quote standing for one, and only a
    // comma or the line's end may follow it; an unquoted field may hold no quote. A trailing comma
    // gives a last empty field ("a," yields "a" and ""), and an empty line gives one empty field.
    fields.clear();
    QString field;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        field.clear();
        if (i < n && line.at(i) == u'"') {
            ++i;
            while (true) {
                if (i >= n) return false;
                if (line.at(i) == u'"') {
                    if (i + 1 < n && line.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i++);
            }
            // Text after a closing quote, as in "ab"c, is refused here.
            if (i < n && line.at(i) != u',') return false;
        } else {
            while (i < n && line.at(i) != u',') {
                if (line.at(i) == u'"') return false;
                field += line.at(i++);
            }
        }
        fields << field;
        if (i >= n) return true;
        ++i;  // the comma
    }
}

bool ParseDate(QStringView text, QDate& date) {
    // An empty field is read as the null QDate and counts as success: the report or reply is
    // simply not recorded.
    if (text.isEmpty()) {
        date = {};
        return true;
    }
    // YYYY-MM-DD, read by hand: the file holds one or two dates a line.
    constexpr qsizetype kDateLength = 10;
    // Exactly ten characters with dashes at 4 and 7; the digits are summed by hand, and QDate's
    // isValid then refuses a month 13 or a day past the month's end.
    if (text.size() != kDateLength || text.at(4) != u'-' || text.at(7) != u'-') return false;
    int parts[3] = {0, 0, 0};
    const qsizetype starts[3] = {0, 5, 8};
    const qsizetype lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (qsizetype i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const QChar c = text.at(i);
            if (c < u'0' || c > u'9') return false;
            parts[p] = parts[p] * 10 + (c.unicode() - u'0');
        }
    date = QDate(parts[0], parts[1], parts[2]);
    return date.isValid();
}

// Reads one data line into a record; the reason when it cannot.
std::optional<QString> ParseRecord(const QString& line, QslRecord& r) {
    // A line without quotes is cut at its commas in place; a quoted one is taken apart first.
    QStringList unquoted;
    // The views point into line or into unquoted, both alive until the function returns.
    QList<QStringView> f;
    // With no quote on the line there is no quoting to undo, so splitting at commas gives the same
    // fields without copies.
    if (!line.contains(u'"')) {
        f = QStringView(line).split(u',');
    } else {
        if (!SplitCsv(line, unquoted))
            return QStringLiteral("a quote is not closed where it should be");
        for (const QString& field : unquoted) f << QStringView(field);
    }
    // A note holding an unquoted comma, for example, gives ten fields and the line is refused.
    if (f.size() != kSidecarFields)
        return QStringLiteral("%1 fields instead of %2").arg(f.size()).arg(kSidecarFields);
    // Checked on the untrimmed fields, with the same characters the identity and OneLine exclude,
    // so a record read here is written back unchanged.
    for (QStringView field : f)
        if (field.size() > kMaxText || field.contains(kKeySeparator) ||
            field.contains(QChar(kNoteMark)) || field.contains(u'\r'))
            return QStringLiteral(
                "a field is too long or holds a tab, a line end or the "
                "character \u00FF");
    r.date = f[0].trimmed().toString();
    r.time = f[1].trimmed().toString();
    r.frequency = f[2].trimmed().toString();
    r.station = f[3].trimmed().toString();
    // The station may be empty; the other three identity parts are required, as in QslKeyInto.
    if (r.date.isEmpty() || r.time.isEmpty() || r.frequency.isEmpty())
        return QStringLiteral("the entry's date, time or frequency is missing");
    if (!ParseDate(f[4].trimmed(), r.sent))
        return QStringLiteral("the report date \"%1\" is no date").arg(f[4].trimmed().toString());
    const std::optional<QslSentVia> via = QslSentViaOf(f[5].trimmed());
    // Once the date is read, reportSent() must agree with whether the word was recognised, so a
    // date without a known way, or a way without a date, is refused.
    if (r.reportSent() != via.has_value())
        return r.reportSent() ? QStringLiteral("how the report went is missing or unknown")
                              : QStringLiteral("the report has a way but no date");
    if (via) r.sentVia = *via;
    if (!ParseDate(f[6].trimmed(), r.received))
        return QStringLiteral("the reply date \"%1\" is no date").arg(f[6].trimmed().toString());
    const std::optional<QslReplyKind> kind = QslReplyKindOf(f[7].trimmed());
    if (r.replied() != kind.has_value())
        return r.replied() ? QStringLiteral("the kind of reply is missing or unknown")
                           : QStringLiteral("the reply has a kind but no date");
    if (kind) r.replyKind = *kind;
    // The note is the only free field, checked only by the loop above.
    r.note = f[8].trimmed().toString();
    return std::nullopt;
}

// The identity a line that cannot be read still names: its first four fields, when the date,
// time and frequency among them are there and none holds what no identity may.
QString DamagedLineKey(const QString& line) {
    // The key is used by damagedLineOf; an empty key means the line names no entry and is never
    // matched.
    if (line.size() > kMaxSidecarLine) return {};
    QStringList fields;
    if (!line.contains(u'"'))
        fields = line.split(u',');
    else if (!SplitCsv(line, fields))
        return {};
    // Four fields are enough here, unlike the nine ParseRecord needs, so a line with a wrong field
    // count still names its entry.
    if (fields.size() < 4) return {};
    for (int i = 0; i < 4; ++i) {
        fields[i] = fields[i].trimmed();
        if (fields[i].size() > kMaxText || fields[i].contains(kKeySeparator) ||
            fields[i].contains(QChar(kNoteMark)) || fields[i].contains(u'\r') ||
            fields[i].contains(QChar(u'\0')))
            return {};
    }
    if (fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty()) return {};
    // The text is already decoded from Windows-1252, so the parts are joined as they stand.
    return JoinKey(fields[0], fields[1], fields[2], fields[3]);
}

// A missing file is no error and gives an empty book; only opening or reading can fail, and
// unreadable content ends up in keptLines instead.
Result ReadSidecarFile(const QString& path, QslBook& book) {
    QFile file(path);
    if (!file.exists()) {
        book = QslBook();
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failure(path, LogErrorText(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result::Failure(path, LogErrorText(path, file.errorString()));
    book = ParseQslSidecar(bytes);
    return {};
}

}  // namespace

// These words are written to the file and matched back case-insensitively, so changing one would
// make older lines unreadable and kept as damaged.
QString QslSentViaWord(QslSentVia via) {
    switch (via) {
        case QslSentVia::Post:
            return QStringLiteral("post");
        case QslSentVia::EMail:
            return QStringLiteral("e-mail");
        case QslSentVia::WebForm:
            return QStringLiteral("web form");
    }
    return {};
}

QString QslReplyKindWord(QslReplyKind kind) {
    switch (kind) {
        case QslReplyKind::Card:
            return QStringLiteral("card");
        case QslReplyKind::Letter:
            return QStringLiteral("letter");
        case QslReplyKind::EMail:
            return QStringLiteral("e-mail");
        case QslReplyKind::EQsl:
            return QStringLiteral("e-QSL");
        case QslReplyKind::None:
            return QStringLiteral("none");
    }
    return {};
}

// Each value's word is compared ignoring case, so "POST" reads as Post; an empty or unknown word
// gives nullopt.
std::optional<QslSentVia> QslSentViaOf(QStringView word) {
    for (QslSentVia via : kAllSentVia)
        if (word.compare(QslSentViaWord(via), Qt::CaseInsensitive) == 0) return via;
    return std::nullopt;
}

std::optional<QslReplyKind> QslReplyKindOf(QStringView word) {
    for (QslReplyKind kind : kAllReplyKinds)
        if (word.compare(QslReplyKindWord(kind), Qt::CaseInsensitive) == 0) return kind;
    return std::nullopt;
}

// The same shape as QslKeyInto builds from a log line, where the frequency part carries the unit
// too.
QString QslRecord::key() const {
    return JoinKey(date, time, frequency, station);
}

QString QslKeyOf(QStringView line) {
    QString key;
    QslKeyInto(line, key);
    return key;
}

bool QslKeyInto(QStringView line, QString& key) {
    // truncate keeps the buffer, so QslRecordOfLines reuses one string for every line.
    key.truncate(0);
    // The nine fields before the first note mark: freq, unit, time, date, ..., station.
    const qsizetype mark = line.indexOf(QChar(kNoteMark));
    const QStringView entry = mark < 0 ? line : line.left(mark);
    std::array<QStringView, 9> f;
    qsizetype start = 0;
    int count = 0;
    while (count < 9) {
        // After the eighth tab no more are sought: the ninth field, the station, takes the rest of
        // the entry even if it holds tabs.
        const qsizetype tab = count < 8 ? entry.indexOf(u'\t', start) : -1;
        if (tab < 0) {
            f[count++] = entry.mid(start);
            break;
        }
        f[count++] = entry.mid(start, tab - start);
        start = tab + 1;
    }
    // A line with fewer than nine fields is no entry and has no identity.
    if (count < 9) return false;
    const QStringView date = f[3].trimmed();
    const QStringView time = f[2].trimmed();
    const QStringView freq = f[0].trimmed();
    if (date.isEmpty() || time.isEmpty() || freq.isEmpty()) return false;
    const QStringView unit = f[1].trimmed();
    const QStringView station = f[8].trimmed();
    // Frequency and unit become one part joined by a blank: fields "5000" and "kHz", time "1200",
    // station "X" and date field D give D, tab, 1200, tab, "5000 kHz", tab, X.
    key.reserve(date.size() + time.size() + freq.size() + unit.size() + station.size() + 4);
    AppendIdentityPart(key, date);
    key.append(kKeySeparator);
    AppendIdentityPart(key, time);
    key.append(kKeySeparator);
    AppendIdentityPart(key, freq);
    if (!unit.isEmpty()) {
        key.append(u' ');
        AppendIdentityPart(key, unit);
    }
    key.append(kKeySeparator);
    AppendIdentityPart(key, station);
    return true;
}

// Only the identity is filled in; the QSL state is left as a default QslRecord has it.
std::optional<QslRecord> QslRecordFor(const QString& line) {
    const QString key = QslKeyOf(line);
    if (key.isEmpty()) return std::nullopt;
    const QStringList parts = key.split(kKeySeparator);
    QslRecord r;
    r.date = parts[0];
    r.time = parts[1];
    r.frequency = parts[2];
    r.station = parts[3];
    return r;
}

const QslRecord* QslBook::find(const QString& key) const {
    // index_ maps a key to the record's position in records_.
    const auto at = index_.constFind(key);
    return at == index_.constEnd() ? nullptr : &records_[static_cast<size_t>(*at)];
}

void QslBook::set(const QslRecord& record) {
    const QString key = record.key();
    // Setting a record with nothing recorded removes it, so the book never holds an empty record.
    if (record.empty()) {
        remove(key);
        return;
    }
    const auto at = index_.constFind(key);
    // An existing record is replaced in place, keeping its position and index entry; a new one is
    // appended.
    if (at != index_.constEnd()) {
        records_[static_cast<size_t>(*at)] = record;
        return;
    }
    index_.insert(key, static_cast<qsizetype>(records_.size()));
    records_.push_back(record);
}

void QslBook::reserve(qsizetype records) {
    records_.reserve(static_cast<size_t>(records));
    index_.reserve(records);
}

// Unlike set, refuses a second record for the same identity and keeps the first; the parser turns
// that refusal into a kept line.
bool QslBook::add(QslRecord record) {
    QString key = record.key();
    if (index_.contains(key)) return false;
    index_.insert(std::move(key), static_cast<qsizetype>(records_.size()));
    records_.push_back(std::move(record));
    return true;
}

bool QslBook::remove(const QString& key) {
    const auto at = index_.constFind(key);
    if (at == index_.constEnd()) return false;
    // Erasing shifts every later record, so the whole index is rebuilt; positions from
    // QslRecordOfLines and pointers from find are stale afterwards.
    records_.erase(records_.begin() + *at);
    reindex();
    return true;
}

qsizetype QslBook::damagedLineOf(const QString& key) const {
    // keptLines and problems run in parallel, entry i of one belonging to entry i of the other;
    // the loop stays within both.
    for (size_t i = 0; i < problems.size() && qsizetype(i) < keptLines.size(); ++i)
        if (!problems[i].key.isEmpty() && problems[i].key == key) return qsizetype(i);
    return -1;
}

qsizetype QslBook::dropDamagedLines(const QString& key) {
    qsizetype dropped = 0;
    // Each removal shifts both lists, so the search starts over from the beginning until no match
    // is left.
    for (qsizetype at = damagedLineOf(key); at >= 0; at = damagedLineOf(key)) {
        keptLines.removeAt(at);
        problems.erase(problems.begin() + at);
        ++dropped;
    }
    return dropped;
}

void QslBook::reindex() {
    index_.clear();
    for (size_t i = 0; i < records_.size(); ++i)
        index_.insert(records_[i].key(), static_cast<qsizetype>(i));
}

QByteArray Windows1252Bytes(QStringView text) {
    return Win1252Bytes(text);
}

QString QslSidecarPath(const QString& logPath) {
    const QFileInfo info(logPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // "radio.log" gives "radio.QSL" in the log's folder; a name whose only dot is its first
    // character, such as ".log", keeps the whole name and gives ".log.QSL".
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.dir().filePath(base + QStringLiteral(".QSL"));
}

QString QslSidecarHeader() {
    return QStringLiteral(
        "Date,Time,Frequency,Station,Report sent,Sent by,Reply received,Reply kind,Note");
}

QByteArray QslSidecarBytes(const QslBook& book) {
    QByteArray out = Win1252Bytes(QslSidecarHeader());
    out += "\r\n";
    // A kept line goes back to its line number as far as the records before it allow, so
    // that the lines named once keep their numbers.
    qsizetype kept = 0;
    int lineNumber = 2;  // the header is line 1
    // Both list sizes are checked, so a book whose lists differ in length is not read past either.
    const auto keptDueBy = [&](int number) {
        return kept < book.keptLines.size() && size_t(kept) < book.problems.size() &&
               book.problems[size_t(kept)].line <= number;
    };
    for (const QslRecord& r : book.records()) {
        while (keptDueBy(lineNumber)) {
            out += book.keptLines[kept++];
            out += "\r\n";
            ++lineNumber;
        }
        // Dates and words are written only when their state holds; otherwise the field stays
        // empty, which ParseRecord reads as not recorded.
        const QString fields[] = {OneLine(r.date),
                                  OneLine(r.time),
                                  OneLine(r.frequency),
                                  OneLine(r.station),
                                  r.reportSent() ? r.sent.toString(kDateFormat) : QString(),
                                  r.reportSent() ? QslSentViaWord(r.sentVia) : QString(),
                                  r.replied() ? r.received.toString(kDateFormat) : QString(),
                                  r.replied() ? QslReplyKindWord(r.replyKind) : QString(),
                                  OneLine(r.note)};
        QString line;
        for (const QString& field : fields) {
            // Compares addresses to leave out the comma before the first field.
            if (&field != &fields[0]) line += u',';
            line += CsvField(field);
        }
        out += Win1252Bytes(line);
        out += "\r\n";
        ++lineNumber;
    }
    // Kept lines numbered past the last record follow at the end, in their order.
    for (; kept < book.keptLines.size(); ++kept) {
        out += book.keptLines[kept];
        out += "\r\n";
    }
    return out;
}

QslBook ParseQslSidecar(const QByteArray& bytes) {
    QslBook book;
    // The newline count plus one is at least the number of lines, so neither container grows while
    // reading.
    book.reserve(bytes.count('\n') + 1);
    qsizetype start = 0;
    int number = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype nl = bytes.indexOf('\n', start);
        const qsizetype next = nl < 0 ? size : nl + 1;
        qsizetype end = nl < 0 ? size : nl;
        // Both CR LF and LF end a line; a lone CR inside a line stays and makes ParseRecord refuse
        // it.
        if (end > start && bytes.at(end - 1) == '\r') --end;
        const QByteArrayView raw(bytes.constData() + start, end - start);
        start = next;
        ++number;
        // A blank line is dropped, not kept, so it disappears on the next write, yet it still
        // counts for the numbers of the lines after it.
        if (raw.trimmed().isEmpty()) continue;
        const QString text = Win1252Text(raw);
        if (number == 1 && text.trimmed().compare(QslSidecarHeader(), Qt::CaseInsensitive) == 0)
            continue;
        // The raw bytes are kept, not the decoded text, so the line is written back exactly as it
        // was.
        auto keep = [&](const QString& reason) {
            book.keptLines << raw.toByteArray();
            book.problems.push_back({number, reason, DamagedLineKey(text)});
        };
        // Checked on the bytes before any decoding or splitting.
        if (raw.size() > kMaxSidecarLine) {
            keep(QStringLiteral("the line is too long"));
            continue;
        }
        if (raw.contains('\0')) {
            keep(QStringLiteral("the line holds a null character"));
            continue;
        }
        QslRecord record;
        if (const std::optional<QString> reason = ParseRecord(text, record)) {
            keep(number == 1 ? QStringLiteral("no header line and ") + *reason : *reason);
            continue;
        }
        // Such a line would vanish through set, so it is kept with a reason instead.
        if (record.empty()) {
            keep(QStringLiteral("nothing is recorded for the entry"));
            continue;
        }
        // A second line for an identity already read is kept; the first one wins.
        if (!book.add(std::move(record)))
            keep(QStringLiteral("the entry already has a line above"));
    }
    return book;
}

Result ReadQslSidecar(const QString& logPath, QslBook& book) {
    return ReadSidecarFile(QslSidecarPath(logPath), book);
}

Result WriteQslSidecar(const QString& logPath, const QslBook& book, FileOps& ops) {
    const QString path = QslSidecarPath(logPath);
    const Result written = ReplaceFiles({{path, QslSidecarBytes(book)}}, ops);
    // On failure the message adds that nothing was changed.
    if (written) return {};
    return Result::Failure(
        path, LogErrorText(path, written.reason() + QStringLiteral(". Nothing was changed.")));
}

// Lines of the message are separated by '\r', and at most `shown` problems are listed: with shown
// 3 and 5 problems, three are listed, then "... and 2 more."; with shown 0 only that last line
// follows the heading.
QString QslProblemsText(const QString& sidecarPath, const std::vector<QslProblem>& problems,
                        int shown) {
    QString text = QFileInfo(sidecarPath).fileName() +
                   (problems.size() == 1
                        ? QStringLiteral(": 1 line could not be read. It is kept in the file as "
                                         "it is, but shows no QSL state:")
                        : QStringLiteral(": %1 lines could not be read. They are kept in the file "
                                         "as they are, but show no QSL state:")
                              .arg(problems.size()));
    int n = 0;
    for (const QslProblem& p : problems) {
        if (n++ == shown) {
            text += QStringLiteral("\r... and %1 more.").arg(problems.size() - size_t(shown));
            break;
        }
        text += QStringLiteral("\rline %1: ").arg(p.line) + p.reason;
    }
    return text;
}

Result RewriteLogEntry(const QString& logPath, int index, const QString& expectedLine,
                       const std::optional<QString>& newLine, FileOps& ops) {
    QslBook book;
    // A QSL file that cannot be read stops the rewrite before the log is touched.
    if (const Result read = ReadQslSidecar(logPath, book); !read) return read;
    const QString oldKey = QslKeyOf(expectedLine);
    const QslRecord* record = oldKey.isEmpty() ? nullptr : book.find(oldKey);
    const QString newKey = newLine ? QslKeyOf(*newLine) : QString();
    // Without a record, or when the identity stays the same, the QSL file needs no change and only
    // the log line is rewritten.
    if (!record || newKey == oldKey)
        return RewriteLogLine(logPath, index, expectedLine, newLine, ops);

    QByteArray content;
    if (const Result built = RewrittenLogBytes(logPath, index, expectedLine, newLine, content);
        !built)
        return built;
    // The record stays while another entry of the log still has its identity.
    bool stillLogged = false;
    // Another line of the rewritten log with the old identity keeps the record, so it is not
    // removed.
    for (const QString& line : LogLinesOf(content))
        if (QslKeyOf(line) == oldKey) {
            stillLogged = true;
            break;
        }
    // A copy is taken first because remove erases the record that `record` points to.
    const QslRecord moved = *record;
    if (!stillLogged) book.remove(oldKey);
    // A new identity without a record of its own takes over the moved record's state; QslRecordFor
    // succeeds here because newKey is not empty.
    if (!newKey.isEmpty() && !book.find(newKey)) {
        QslRecord renamed = *QslRecordFor(*newLine);
        renamed.sent = moved.sent;
        renamed.sentVia = moved.sentVia;
        renamed.received = moved.received;
        renamed.replyKind = moved.replyKind;
        renamed.note = moved.note;
        book.set(renamed);
    } else if (!stillLogged && newLine) {
        book.set(moved);  // the new identity has a record of its own: this one is kept
    }
    const QString sidecar = QslSidecarPath(logPath);
    // The log and the QSL file go into one ReplaceFiles call; the failure message says both are
    // unchanged.
    const Result written =
        ReplaceFiles({{logPath, content}, {sidecar, QslSidecarBytes(book)}}, ops);
    if (written) return {};
    return Result::Failure(
        written.subject(),
        LogErrorText(
            written.subject(),
            written.reason() + QStringLiteral(". The log and its QSL file are unchanged.")));
}

QString QslDatesProblem(const QslRecord& r, QDate entryDate) {
    const auto day = [](QDate d) { return d.toString(Qt::ISODate); };
    // The checks run in this order and only the first problem is reported; an invalid entry date
    // skips the two checks that compare with it.
    if (r.reportSent() && entryDate.isValid() && r.sent < entryDate)
        return QStringLiteral("The report's date ") + day(r.sent) +
               QStringLiteral(" is before the entry's date ") + day(entryDate) +
               QStringLiteral(": a report is sent after the reception.");
    if (r.replied() && r.reportSent() && r.received < r.sent)
        return QStringLiteral("The reply's date ") + day(r.received) +
               QStringLiteral(" is before the report's date ") + day(r.sent) +
               QStringLiteral(": a reply comes after the report.");
    if (r.replied() && entryDate.isValid() && r.received < entryDate)
        return QStringLiteral("The reply's date ") + day(r.received) +
               QStringLiteral(" is before the entry's date ") + day(entryDate) +
               QStringLiteral(": a reply comes after the reception.");
    return {};
}

// A null record passes only All. For NoReplyAfter with days 30, a report sent 30 days before today
// passes and one sent 29 days before does not.
bool QslPasses(const QslRecord* r, QslFilter filter, QDate today, int days) {
    switch (filter) {
        case QslFilter::All:
            return true;
        case QslFilter::SentNoReply:
            return r && r->reportSent() && !r->replied();
        case QslFilter::NoReplyAfter:
            return r && r->reportSent() && !r->replied() && r->sent.daysTo(today) >= days;
        case QslFilter::Confirmed:
            return r && r->confirmed();
    }
    return false;
}

std::vector<int> QslRecordOfLines(const QStringList& lines, const QslBook& book) {
    // Each line gets its record's position in records() or -1; positions change after remove, so
    // they must be taken again once the book has changed.
    std::vector<int> of(static_cast<size_t>(lines.size()), -1);
    if (book.records().empty()) return of;
    const QslRecord* first = book.records().data();
    QString key;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!QslKeyInto(lines.at(i), key)) continue;
        // The pointer difference from the first record gives the position.
        if (const QslRecord* r = book.find(key)) of[static_cast<size_t>(i)] = int(r - first);
    }
    return of;
}

std::vector<int> QslFilterRows(const std::vector<int>& recordOfLine, const QslBook& book,
                               QslFilter filter, QDate today, int days) {
    std::vector<int> rows;
    const std::vector<QslRecord>& records = book.records();
    for (size_t i = 0; i < recordOfLine.size(); ++i) {
        const int at = recordOfLine[i];
        // A position outside the current records counts as no record, so a stale list does not
        // read past the vector.
        const QslRecord* r =
            at >= 0 && size_t(at) < records.size() ? &records[size_t(at)] : nullptr;
        if (QslPasses(r, filter, today, days)) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

std::vector<int> QslFilterRows(const QStringList& lines, const QslBook& book, QslFilter filter,
                               QDate today, int days) {
    return QslFilterRows(QslRecordOfLines(lines, book), book, filter, today, days);
}

// Records no line points at, such as one put back under its old identity by RewriteLogEntry.
std::vector<const QslRecord*> QslOrphans(const std::vector<int>& recordOfLine,
                                         const QslBook& book) {
    const std::vector<QslRecord>& records = book.records();
    std::vector<bool> logged(records.size());
    for (int at : recordOfLine)
        if (at >= 0 && size_t(at) < records.size()) logged[size_t(at)] = true;
    std::vector<const QslRecord*> orphans;
    for (size_t i = 0; i < records.size(); ++i)
        if (!logged[i]) orphans.push_back(&records[i]);
    return orphans;
}

std::vector<const QslRecord*> QslOrphans(const QStringList& lines, const QslBook& book) {
    return QslOrphans(QslRecordOfLines(lines, book), book);
}

QString QslMark(const QslRecord* r) {
    // Confirmed outranks replied, which outranks sent; a record with none of these, holding only a
    // note for instance, shows N.
    if (!r) return {};
    if (r->confirmed()) return QStringLiteral("C");
    if (r->replied()) return QStringLiteral("R");
    if (r->reportSent()) return QStringLiteral("S");
    return QStringLiteral("N");
}

QString QslStateText(const QslRecord& r, QDate today) {
    QString text;
    if (r.reportSent()) {
        text = QStringLiteral("Report sent ") + r.sent.toString(kDateFormat) +
               QStringLiteral(" by ") + QslSentViaWord(r.sentVia);
        if (!r.replied()) {
            // A positive count of days is shown; a report sent today or dated after today shows
            // "no reply yet".
            const qint64 days = r.sent.daysTo(today);
            text += days > 0 ? QStringLiteral("; no reply after %1 days").arg(days)
                             : QStringLiteral("; no reply yet");
        }
    } else {
        text = QStringLiteral("No report sent");
    }
    if (r.replied()) {
        text += QStringLiteral("; reply received ") + r.received.toString(kDateFormat) +
                QStringLiteral(": ") + QslReplyKindWord(r.replyKind);
        text += r.confirmed() ? QStringLiteral(" (confirmed)") : QStringLiteral(" (no QSL)");
    }
    if (!r.note.isEmpty()) text += QStringLiteral("; note: ") + r.note;
    return text;
}

QslAdifFields QslAdif(const QslRecord& r) {
    QslAdifFields a;
    if (r.reportSent()) {
        a.sent = QStringLiteral("Y");
        // Post gives D and every other way E; confirmed replies by card or letter likewise give D,
        // other kinds E.
        a.sentVia = r.sentVia == QslSentVia::Post ? QStringLiteral("D") : QStringLiteral("E");
        a.sentDate = r.sent.toString(kAdifDateFormat);
    } else {
        a.sent = QStringLiteral("N");
    }
    if (r.confirmed()) {
        a.received = QStringLiteral("Y");
        const bool paper = r.replyKind == QslReplyKind::Card || r.replyKind == QslReplyKind::Letter;
        a.receivedVia = paper ? QStringLiteral("D") : QStringLiteral("E");
        a.receivedDate = r.received.toString(kAdifDateFormat);
    } else if (r.replied()) {
        a.received = QStringLiteral("I");
        a.receivedDate = r.received.toString(kAdifDateFormat);
    } else {
        a.received = r.reportSent() ? QStringLiteral("R") : QStringLiteral("N");
    }
    return a;
}

}  // namespace orvane
