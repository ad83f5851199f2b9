#include "platform/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cctype>
#include <optional>

namespace orvane {

namespace {

// One line of a profile: where its text starts and ends (line end excluded) and where the
// next line starts. Line ends may be LF, CR LF or CR.
struct Line {
    qsizetype start;
    qsizetype end;
    qsizetype next;
};

QList<Line> splitLines(const QByteArray& text)
{
    QList<Line> lines;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
        qsizetype next = end;
        if (next < n && text[next] == '\r') ++next;
        if (next < n && text[next] == '\n' && (next == end || text[next - 1] == '\r')) ++next;
        lines.append({pos, end, next});
        pos = next;
    }
    return lines;
}

QByteArray trimBlanksAndTabs(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.mid(b, e - b);
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line, or nothing.
std::optional<QByteArray> sectionName(const QByteArray& line)
{
    const QByteArray t = trimBlanksAndTabs(line);
    if (!t.startsWith('[')) return std::nullopt;
    qsizetype close = t.indexOf(']');
    if (close < 0) close = t.size();
    return trimBlanksAndTabs(t.mid(1, close - 1));
}

// The key of a "key=value" line, or nothing when the line has no '='.
std::optional<QByteArray> keyName(const QByteArray& line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return std::nullopt;
    return trimBlanksAndTabs(line.left(eq));
}

QByteArray unquote(QByteArray v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// Index range of the first section called `section`: the header line and the lines up to the
// next header.
struct SectionSpan {
    int header = -1;
    int endLine = -1;  // one past the last line of the section
};

SectionSpan findSection(const QByteArray& text, const QList<Line>& lines, const QByteArray& section)
{
    SectionSpan span;
    for (int i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(text.mid(lines[i].start, lines[i].end - lines[i].start));
        if (!name) continue;
        if (span.header >= 0) {
            span.endLine = i;
            return span;
        }
        if (sameName(*name, section)) span.header = i;
    }
    if (span.header >= 0) span.endLine = lines.size();
    return span;
}

}  // namespace

namespace profile_text {

QByteArray lookup(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                  bool* found)
{
    *found = false;
    const QList<Line> lines = splitLines(text);
    const SectionSpan span = findSection(text, lines, trimBlanksAndTabs(section));
    if (span.header < 0) return {};
    const QByteArray wanted = trimBlanksAndTabs(key);
    for (int i = span.header + 1; i < span.endLine; ++i) {
        const QByteArray line = text.mid(lines[i].start, lines[i].end - lines[i].start);
        const auto name = keyName(line);
        if (!name || !sameName(*name, wanted)) continue;
        *found = true;
        return unquote(trimBlanksAndTabs(line.mid(line.indexOf('=') + 1)));
    }
    return {};
}

QByteArray withValue(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                     const QByteArray& value)
{
    const QList<Line> lines = splitLines(text);
    const QByteArray sec = trimBlanksAndTabs(section);
    const QByteArray wanted = trimBlanksAndTabs(key);
    const SectionSpan span = findSection(text, lines, sec);
    const bool endsWithBreak = text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');

    if (span.header < 0) {
        QByteArray out = text;
        if (!endsWithBreak) out += "\r\n";
        if (!out.isEmpty()) out += "\r\n";
        out += '[' + sec + "]\r\n" + wanted + '=' + value + "\r\n";
        return out;
    }

    int lastContent = span.header;
    for (int i = span.header + 1; i < span.endLine; ++i) {
        const QByteArray line = text.mid(lines[i].start, lines[i].end - lines[i].start);
        if (!trimBlanksAndTabs(line).isEmpty()) lastContent = i;
        const auto name = keyName(line);
        if (!name || !sameName(*name, wanted)) continue;
        // Keep the key as the file spells it; only the value changes.
        return text.left(lines[i].start) + *name + '=' + value + text.mid(lines[i].end);
    }

    const Line& after = lines[lastContent];
    QByteArray insert = wanted + '=' + value + "\r\n";
    if (after.next == after.end) insert.prepend("\r\n");  // last line had no line end
    return text.left(after.next) + insert + text.mid(after.next);
}

int leadingInt(const QByteArray& value, int def)
{
    auto hexValue = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(static_cast<unsigned char>(c)) - 'A' + 10); };
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
    if (i + 1 < n && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
        qint64 v = 0;
        qsizetype j = i + 2;
        for (; j < n && std::isxdigit(static_cast<unsigned char>(value[j])); ++j)
            v = (v * 16 + hexValue(value[j])) & 0xFFFFFFFF;
        return j == i + 2 ? 0 : static_cast<int>(static_cast<quint32>(v));
    }
    bool negative = false;
    if (i < n && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    const qsizetype digitsStart = i;
    qint64 v = 0;
    for (; i < n && value[i] >= '0' && value[i] <= '9'; ++i)
        v = (v * 10 + (value[i] - '0')) & 0xFFFFFFFF;
    if (i == digitsStart) return def;
    const int result = static_cast<int>(static_cast<quint32>(v));
    return negative ? -result : result;
}

}  // namespace profile_text

QString Profile::readString(const QString& section, const QString& key, const QString& def,
                            int size) const
{
    bool found = false;
    QByteArray value =
        profile_text::lookup(load(), section.toLatin1(), key.toLatin1(), &found);
    if (!found) {
        value = def.toLatin1();
        while (value.endsWith(' ')) value.chop(1);
    }
    const qsizetype room = size > 0 ? size - 1 : 0;
    if (value.size() > room) value.truncate(room);
    return QString::fromLatin1(value);
}

int Profile::readInt(const QString& section, const QString& key, int def) const
{
    bool found = false;
    const QByteArray value =
        profile_text::lookup(load(), section.toLatin1(), key.toLatin1(), &found);
    return found ? profile_text::leadingInt(value, def) : def;
}

bool Profile::writeString(const QString& section, const QString& key, const QString& value)
{
    auto corrupts = [](const QString& s) { return s.contains('\n') || s.contains('\r'); };
    if (key.trimmed().isEmpty() || section.trimmed().isEmpty()) return false;
    if (corrupts(section) || corrupts(key) || corrupts(value)) return false;
    if (key.contains('=') || section.contains(']')) return false;
    const QByteArray text = load();
    return store(
        profile_text::withValue(text, section.toLatin1(), key.toLatin1(), value.toLatin1()));
}

bool FileProfile::exists() const { return QFileInfo(path_).isFile(); }

QByteArray FileProfile::load() const
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool FileProfile::store(const QByteArray& contents)
{
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(contents) != contents.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool MemoryProfile::store(const QByteArray& contents)
{
    contents_ = contents;
    exists_ = true;
    return true;
}

}  // namespace orvane
