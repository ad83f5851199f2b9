#include "platform/profile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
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

QList<Line> splitLines(const QByteArray& text) {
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

// The parsing works on views of the file's text: a profile is read once per key, so it must not
// allocate per line.
QByteArrayView trimBlanksAndTabs(QByteArrayView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.sliced(b, e - b);
}

bool sameName(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() &&
           (a.isEmpty() || qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0);
}

QByteArrayView lineText(const QByteArray& text, const Line& line) {
    return QByteArrayView(text).sliced(line.start, line.end - line.start);
}

// The section name of a "[name]" line, or nothing. The name runs to the last ']' of the line,
// so "[Br]ack]" names "Br]ack"; a line with no ']' is no header.
std::optional<QByteArrayView> sectionName(QByteArrayView line) {
    const QByteArrayView t = trimBlanksAndTabs(line);
    if (t.isEmpty() || t.front() != '[') return std::nullopt;
    const qsizetype close = t.lastIndexOf(']');
    if (close < 1) return std::nullopt;
    return trimBlanksAndTabs(t.sliced(1, close - 1));
}

// The key of a "key=value" line, or nothing when the line has no '='.
std::optional<QByteArrayView> keyName(QByteArrayView line) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return std::nullopt;
    return trimBlanksAndTabs(line.first(eq));
}

// The lines of the first section called `section`: from the line after its header up to the
// next header. The lines before the first header form the section with the empty name.
struct SectionSpan {
    bool found = false;
    int header = -1;   // the header line; -1 for the lines before the first header
    int endLine = -1;  // one past the last line of the section
};

SectionSpan findSection(const QByteArray& text, const QList<Line>& lines, QByteArrayView section) {
    SectionSpan span;
    if (section.isEmpty()) {
        span.found = true;
        span.endLine = static_cast<int>(lines.size());
    }
    for (int i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lineText(text, lines[i]));
        if (!name) continue;
        if (span.found) {
            span.endLine = i;
            return span;
        }
        if (sameName(*name, section)) {
            span.found = true;
            span.header = i;
            span.endLine = static_cast<int>(lines.size());
        }
    }
    return span;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

}  // namespace

namespace profile_text {

QByteArray lookup(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                  bool* found) {
    *found = false;
    const QList<Line> lines = splitLines(text);
    const SectionSpan span = findSection(text, lines, trimBlanksAndTabs(section));
    if (!span.found) return {};
    const QByteArrayView wanted = trimBlanksAndTabs(key);
    for (int i = span.header + 1; i < span.endLine; ++i) {
        const QByteArrayView line = lineText(text, lines[i]);
        const auto name = keyName(line);
        if (!name || !sameName(*name, wanted)) continue;
        *found = true;
        return trimBlanksAndTabs(line.sliced(line.indexOf('=') + 1)).toByteArray();
    }
    return {};
}

QByteArray cutAndUnquote(QByteArray value, int size) {
    const qsizetype room = size > 0 ? size - 1 : 0;
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (!quoted) {
        if (value.size() > room) value.truncate(room);
        return value;
    }
    // A quoted value is copied from after its opening quote; the closing quote is the last
    // character copied only when the buffer holds all the rest, so only then is one dropped.
    QByteArray rest = value.mid(1);
    const qsizetype restLength = rest.size();
    if (rest.size() > room) rest.truncate(room);
    if (size >= restLength && !rest.isEmpty()) rest.chop(1);
    return rest;
}

QByteArray withValue(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                     const QByteArray& value) {
    const QList<Line> lines = splitLines(text);
    const QByteArray sec = trimBlanksAndTabs(section).toByteArray();
    const QByteArray wanted = trimBlanksAndTabs(key).toByteArray();
    const SectionSpan span = findSection(text, lines, sec);
    const bool endsWithBreak = text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');

    if (!span.found) {
        QByteArray out = text;
        if (!endsWithBreak) out += "\r\n";
        if (!out.isEmpty()) out += "\r\n";
        out += '[' + sec + "]\r\n" + wanted + '=' + value + "\r\n";
        return out;
    }

    int lastContent = span.header;
    for (int i = span.header + 1; i < span.endLine; ++i) {
        const QByteArrayView line = lineText(text, lines[i]);
        if (!trimBlanksAndTabs(line).isEmpty()) lastContent = i;
        // A line without '=' that holds just the key names it too; it becomes key=value.
        const QByteArrayView name = keyName(line).value_or(trimBlanksAndTabs(line));
        if (name.isEmpty() || !sameName(name, wanted)) continue;
        // Keep the key as the file spells it; only the value changes.
        return text.left(lines[i].start) + name.toByteArray() + '=' + value +
               text.mid(lines[i].end);
    }

    const QByteArray insert = wanted + '=' + value + "\r\n";
    if (lastContent < 0) return insert + text;  // empty leading section: the file's first line
    const Line& after = lines[lastContent];
    const QByteArray lineEnd = after.next == after.end ? "\r\n" : "";  // last line had no end
    return text.left(after.next) + lineEnd + insert + text.mid(after.next);
}

bool isSectionHeader(const QByteArray& line) {
    return sectionName(line).has_value();
}

int leadingInt(const QByteArray& value) {
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    int base = 10;
    if (i + 1 < n && value[i] == '0') {
        switch (value[i + 1]) {
            case 'x':
                base = 16;
                break;
            case 'o':
                base = 8;
                break;
            case 'b':
                base = 2;
                break;
            default:
                break;
        }
        if (base != 10) i += 2;
    }
    // The result wraps at 32 bits, as the 32-bit conversion it stands for does.
    quint32 v = 0;
    for (; i < n && digitValue(value[i]) < base; ++i)
        v = v * static_cast<quint32>(base) + static_cast<quint32>(digitValue(value[i]));
    if (negative) v = 0u - v;
    return static_cast<int>(v);
}

}  // namespace profile_text

std::optional<QString> Profile::readValue(const QString& section, const QString& key,
                                          int size) const {
    bool found = false;
    const QByteArray value =
        profile_text::lookup(load(), section.toLatin1(), key.toLatin1(), &found);
    if (!found) return std::nullopt;
    return QString::fromLatin1(profile_text::cutAndUnquote(value, size));
}

QString Profile::readString(const QString& section, const QString& key, const QString& def,
                            int size) const {
    if (auto value = readValue(section, key, size)) return *value;
    QByteArray text = def.toLatin1();
    while (text.endsWith(' ')) text.chop(1);
    return QString::fromLatin1(profile_text::cutAndUnquote(text, size));
}

int Profile::readInt(const QString& section, const QString& key, int def) const {
    const auto value = readValue(section, key);
    // An empty or blank value gives the default, as a missing key does; text that is not a
    // number reads as 0.
    if (!value || value->isEmpty()) return def;
    return profile_text::leadingInt(value->toLatin1());
}

Result Profile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString setting = QStringLiteral("[%1] %2").arg(section, key);
    auto refused = [&setting] {
        return Result::Failure(setting, QStringLiteral("it would corrupt the settings file"));
    };
    auto corrupts = [](const QString& s) { return s.contains('\n') || s.contains('\r'); };
    if (key.trimmed().isEmpty()) return refused();
    if (corrupts(section) || corrupts(key) || corrupts(value)) return refused();
    if (key.contains('=')) return refused();
    // A key line that would read back as a section header would split the section.
    if (profile_text::isSectionHeader((key + '=' + value).toLatin1())) return refused();
    const QByteArray text = load();
    if (store(profile_text::withValue(text, section.toLatin1(), key.toLatin1(), value.toLatin1())))
        return {};
    return Result::Failure(setting, QStringLiteral("the settings file could not be written"));
}

bool FileProfile::exists() const {
    return QFileInfo(path_).isFile();
}

QByteArray FileProfile::load() const {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool FileProfile::store(const QByteArray& contents) {
    FileOps real;
    const Result result = ReplaceFiles({{path_, contents}}, ops_ ? *ops_ : real);
    lastError_ = result.ok() ? QString()
                             : QStringLiteral(
                                   "The settings could not be saved in %1: %2.  The file "
                                   "was left as it was.")
                                   .arg(path_, result.reason());
    return result.ok();
}

bool MemoryProfile::store(const QByteArray& contents) {
    contents_ = contents;
    exists_ = true;
    return true;
}

}  // namespace orvane
