/*
 * Turns logbook lines into the text of an export format and fills report templates, both driven by
 * bracketed tokens such as "[freq]". SplitForExport cuts an entry line into its TAB fields and its
 * notes. ExportTemplate parses the format lines once into literal and field pieces, split into a
 * part before and a part after "[note]", and writeEntry fills both parts for each entry with the
 * wrapped notes between them. ReplaceTag and FillTemplate fill single tokens and whole templates.
 * FormatSaveError checks a format before it is kept, and ReportLines puts the listener's details
 * and the exported lines into a report.
 */
#include "logbook/export_format.h"

#include "common/text.h"
#include "logbook/log_line.h"
#include "logbook/log_recording.h"
#include "signal/signal_sidecar.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvane {

namespace {

constexpr QChar kFieldTab = u'\t';
const QString kLineEnd = QStringLiteral("\r\n");
const QString kNoteTag = QStringLiteral("[note]");
const QString kHeadTag = QStringLiteral("[head]");
constexpr double kKhzPerMhz = 1000.0;
constexpr int kKhzDecimals = 3;

// A bracketed token: "[" and the next "]" after it.
struct Token {
    qsizetype start;
    qsizetype end;  // one past the "]"
};

// The tokens of a text, left to right; a "[" without a "]" after it ends the search.
QList<Token> Tokens(const QString& text) {
    // Tokens do not nest: in "[a[b]c]" the token is "[a[b]", and the rest "c]" is plain text.
    QList<Token> tokens;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) break;
        tokens.append({open, close + 1});
        from = close + 1;
    }
    return tokens;
}

// A field of an entry: cut to its length, an empty field read as one blank.
QString ExportField(const QString& text, int length) {
    // The cut fields are never empty, so a missing frequency, unit, time or date still fills its
    // token with a blank. The trimmed fields turn the blank back into empty and are then left out.
    const QString cut = text.left(length);
    return cut.isEmpty() ? QStringLiteral(" ") : cut;
}

// The value in a number form ":W:D": width and decimals (a part that is no number counts 0).
bool NumberForm(const QString& rest, int& width, int& decimals) {
    // The rest must be ":" followed by more than two characters. ":8:3" gives width 8 and 3
    // decimals and ":12:" gives width 12 and 0 decimals, while ":8:" and ":10" are no number form
    // and stay as decoration.
    if (rest.size() <= 3 || rest.at(0) != u':') return false;
    const qsizetype second = rest.indexOf(u':', 1);
    const QString w = second < 0 ? rest.mid(1) : rest.mid(1, second - 1);
    const QString d = second < 0 ? QString() : rest.mid(second + 1);
    width = std::clamp(w.trimmed().toInt(), 0, kMaxText);
    decimals = std::clamp(d.trimmed().toInt(), 0, 15);
    return true;
}

QString NumberText(const QString& value, int width, int decimals) {
    bool ok = false;
    double v = value.trimmed().toDouble(&ok);
    // Text that is no number, or that is infinite or NaN, is written as 0.
    if (!ok || !std::isfinite(v)) v = 0.0;
    return FixedText(v, width, decimals);
}

// A note line that only names a file the program attached to the entry.
bool NamesAttachment(const QString& note) {
    // True only when the trimmed note is exactly the note text made for the file name found in it,
    // so a note that mentions a file among other words stays in the details.
    const QString line = note.trimmed();
    const QString signal = SignalSidecarOf(line);
    const QString recording = RecordingOf(line);
    return (!signal.isEmpty() && line == SignalSidecarNote(signal)) ||
           (!recording.isEmpty() && line == RecordingNote(recording));
}

}  // namespace

ExportFields SplitForExport(const QString& line) {
    ExportFields f;
    // The fields come before the first note mark; after it, each note mark starts another note.
    const qsizetype mark = line.indexOf(QChar(kNoteMark));
    const QString head = mark < 0 ? line : line.left(mark);
    QString parts[9];
    qsizetype from = 0;
    // The first eight fields end at a TAB, and the ninth, the station, takes the rest of the head,
    // TABs included. With fewer TABs the later fields stay empty.
    for (int i = 0; i < 8; ++i) {
        const qsizetype tab = head.indexOf(kFieldTab, from);
        if (tab < 0) {
            parts[i] = head.mid(from);
            from = head.size();
            break;
        }
        parts[i] = head.mid(from, tab - from);
        from = tab + 1;
    }
    parts[8] = head.mid(from);
    f.freq = ExportField(parts[0], 8);
    f.mult = ExportField(parts[1], 3);
    bool readable = false;
    // kHz comes from the full first field, not from the 8-character cut. "9.58" with the unit
    // "MHz" (in any case) gives "9580.000", any other unit keeps the number as it is, and an
    // unreadable frequency leaves kHz empty.
    const double number = parts[0].trimmed().toDouble(&readable);
    if (readable && std::isfinite(number)) {
        const bool mhz = parts[1].trimmed().compare(QLatin1String("MHz"), Qt::CaseInsensitive) == 0;
        f.kHz = QString::number(mhz ? number * kKhzPerMhz : number, 'f', kKhzDecimals);
    }
    f.time = ExportField(parts[2], 5);
    f.date = ExportField(parts[3], 9);
    f.mode = TrimText(ExportField(parts[4], 4));
    f.rate = TrimText(ExportField(parts[5], 11));
    f.sinp = TrimText(ExportField(parts[6], 5));
    f.call = TrimText(ExportField(parts[7], 11));
    f.stat = TrimText(ExportField(parts[8], 25));
    if (mark >= 0) {
        QStringList notes = line.mid(mark + 1).split(QChar(kNoteMark));
        for (QString& note : notes) {
            // The kNoteTabs prefix is taken off as two characters.
            if (note.startsWith(QLatin1String(kNoteTabs))) note.remove(0, 2);
        }
        f.notes = notes.join(u' ');
        QStringList details;
        // notes keeps every note, while details leaves out those that only name an attached file.
        for (const QString& note : notes)
            if (!NamesAttachment(note)) details << note;
        f.details = details.join(u' ');
    }
    return f;
}

QString ReplaceTag(const QString& text, const QString& key, const QString& value) {
    // Only the first token holding the key is replaced. "[freq]" becomes the value, and
    // "[freq:8:3]" becomes the number at width 8 with 3 decimals. Any other decoration keeps its
    // text with the value at the key's place, so "[(freq)]" becomes "(9580)". The value is
    // followed by a blank, and an empty value removes the token with nothing in its place.
    for (const Token& token : Tokens(text)) {
        const QString inner = text.mid(token.start + 1, token.end - token.start - 2);
        const qsizetype at = inner.indexOf(key);
        if (at < 0) continue;
        QString replacement;
        int width = 0;
        int decimals = 0;
        QString rest = inner;
        rest.remove(at, key.size());
        if (inner == key)
            replacement = value;
        else if (NumberForm(rest, width, decimals))
            replacement = NumberText(value, width, decimals);
        else
            replacement = rest.insert(at, value);
        QString out = text.left(token.start);
        if (!value.isEmpty()) out += replacement + u' ';
        out += text.mid(token.end);
        return out;
    }
    return text;
}

ExportTemplate::ExportTemplate(const QStringList& lines) {
    // Only the first kMaxExportFormatLines lines are used. A first line starting with "[head]"
    // makes a table: the rest of that line is written once as the header, and fields lose their
    // trailing blank.
    QStringList used = lines.mid(0, kMaxExportFormatLines);
    if (!used.isEmpty() && used.first().startsWith(kHeadTag)) {
        table_ = true;
        header_ = used.takeFirst().mid(kHeadTag.size());
    }
    const QString joined = CutText(used.join(kLineEnd), kMaxText);

    // The note line: the last line holding "[note" (the first line when none does).
    noteLine_ = used.isEmpty() ? QString() : used.first();
    for (const QString& line : used) {
        if (line.contains(QLatin1String("[note"))) noteLine_ = line;
    }
    // noteColumn_ is the 1-based column of "[note]" in that line, or 0 when it has none;
    // writeNotes indents continuation lines to it.
    noteColumn_ = static_cast<int>(noteLine_.indexOf(kNoteTag)) + 1;

    // Each key takes the first token that holds it, in the order the keys are replaced.
    static const char* const kKeys[] = {"date", "time", "freq", "mult", "call", "stat", "mode",
                                        "rate", "SINP", "dtls", "lang", "init", "fkhz"};
    const QList<Token> tokens = Tokens(joined);
    // Keys are taken in kKeys order, each claiming the first token that holds it and that no
    // earlier key has claimed. A second "[date]" token therefore stays literal text, as do
    // "[note]" and tokens holding no key.
    QList<int> keyOfToken(tokens.size(), -1);
    for (int k = 0; k < int(std::size(kKeys)); ++k) {
        const QString key = QString::fromLatin1(kKeys[k]);
        for (qsizetype t = 0; t < tokens.size(); ++t) {
            if (keyOfToken[t] >= 0) continue;
            const QString inner =
                joined.mid(tokens[t].start + 1, tokens[t].end - tokens[t].start - 2);
            if (inner.contains(key)) {
                keyOfToken[t] = k;
                break;
            }
        }
    }

    QList<Piece> pieces;
    auto addLiteral = [&pieces](const QString& text) {
        if (text.isEmpty()) return;
        if (!pieces.isEmpty() && pieces.last().literal)
            pieces.last().text += text;
        else
            pieces.append(Piece{true, text});
    };
    qsizetype from = 0;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        if (keyOfToken[t] < 0) continue;
        addLiteral(joined.mid(from, tokens[t].start - from));
        const QString key = QString::fromLatin1(kKeys[keyOfToken[t]]);
        const QString inner = joined.mid(tokens[t].start + 1, tokens[t].end - tokens[t].start - 2);
        Piece piece;
        piece.literal = false;
        // The index into kKeys becomes the Key, so Key's values follow the order of kKeys.
        piece.key = static_cast<Key>(keyOfToken[t]);
        piece.keyAt = inner.indexOf(key);
        piece.text = inner;
        piece.text.remove(piece.keyAt, key.size());
        piece.plain = inner == key;
        // piece.text keeps the decoration with the key removed, and keyAt marks where the value
        // goes back in.
        piece.number = !piece.plain && NumberForm(piece.text, piece.width, piece.decimals);
        pieces.append(piece);
        from = tokens[t].end;
    }
    addLiteral(joined.mid(from));

    // Split at the first "[note]": the notes are written between the two halves.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].literal) continue;
        const qsizetype at = pieces[i].text.indexOf(kNoteTag);
        if (at < 0) continue;
        hasNote_ = true;
        const QString text = pieces[i].text;
        before_ = pieces.mid(0, i);
        if (at > 0) before_.append(Piece{true, text.left(at)});
        QString rest = text.mid(at + kNoteTag.size());
        // noteEndsLine_ is true when a line end follows the tag, or when nothing at all follows
        // it. That line end is dropped from after_, because writeNotes ends each line itself.
        noteEndsLine_ = rest.startsWith(kLineEnd) || (rest.isEmpty() && i + 1 == pieces.size());
        if (rest.startsWith(kLineEnd)) rest.remove(0, kLineEnd.size());
        if (!rest.isEmpty()) after_.append(Piece{true, rest});
        after_.append(pieces.mid(i + 1));
        // A token right before the tag means the tag does not start its line.
        const bool startsLine = at > 0 ? text.at(at - 1) == u'\n' : i == 0;
        noteLineAlone_ = startsLine && noteEndsLine_;
        return;
    }
    // Without "[note]" the whole template is one part, and each entry is written as that part
    // followed by a line end.
    before_ = pieces;
}

QString ExportTemplate::fieldOf(const ExportFields& f, Key key) {
    switch (key) {
        case Key::Date:
            return f.date;
        case Key::Time:
            return f.time;
        case Key::Freq:
            return f.freq;
        case Key::Mult:
            return f.mult;
        case Key::Call:
            return f.call;
        case Key::Stat:
            return f.stat;
        case Key::Mode:
            return f.mode;
        case Key::Rate:
            return f.rate;
        case Key::Sinp:
            return f.sinp;
        case Key::Dtls:
            return f.details;
        case Key::Lang:
            return f.lang;
        case Key::Init:
            return f.init;
        case Key::Khz:
            return f.kHz;
    }
    return {};
}

QString ExportTemplate::fill(const QList<Piece>& pieces, const ExportFields& fields) const {
    QString out;
    for (const Piece& piece : pieces) {
        if (piece.literal) {
            out += piece.text;
            continue;
        }
        QString value = fieldOf(fields, piece.key);
        // An empty value drops the whole piece, decoration included.
        if (value.isEmpty()) continue;
        if (table_) {
            // In a table a value's TABs and line breaks become blanks, so a value cannot add a TAB
            // or a line to the table.
            value.replace(kFieldTab, u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            value = value.trimmed();
        }
        if (piece.plain)
            out += value;
        else if (piece.number)
            out += NumberText(value, piece.width, piece.decimals);
        else
            out += QString(piece.text).insert(piece.keyAt, value);
        // Outside a table each filled field is followed by a blank.
        if (!table_) out += u' ';
    }
    return out;
}

void ExportTemplate::writeNotes(const QString& notes, QString& out) const {
    // Notes wrap at 80 columns less the note column: with "[note]" at column 11, each piece is at
    // most 69 characters and the lines after the first are indented 10 blanks. The first piece
    // gets no indent, because it continues the text already written.
    const int column = std::max(noteColumn_, 1);
    const qsizetype width = std::max(80 - column, 1);
    const QString indent(column - 1, u' ');
    qsizetype from = 0;
    bool first = true;
    while (from < notes.size()) {
        qsizetype length = notes.size() - from;
        if (length > width) {
            // The piece ends with the last blank that fits; a longer word is cut at the width.
            const qsizetype blank = notes.lastIndexOf(u' ', from + width - 1);
            // A blank found before from means no blank fits, and the cut falls at the width.
            length = blank >= from ? blank - from + 1 : width;
        }
        if (!first) out += indent;
        out += QStringView(notes).mid(from, length);
        out += kLineEnd;
        from += length;
        first = false;
    }
}

bool ExportTemplate::usesLanguage() const {
    const auto hasLanguage = [](const QList<Piece>& pieces) {
        return std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) {
            return !piece.literal && piece.key == Key::Lang;
        });
    };
    // Only field pieces of the template count; a "[lang]" in the table header text does not.
    return hasLanguage(before_) || hasLanguage(after_);
}

void ExportTemplate::writeEntry(const QString& logLine, QString& out) const {
    ExportFields fields = SplitForExport(logLine);
    // The initials come from extras_ for every entry. The language is filled only when a callback
    // is set, and that callback gets the whole log line.
    fields.init = TrimText(extras_.initials);
    if (extras_.language) fields.lang = extras_.language(logLine);
    if (!hasNote_) {
        out += fill(before_, fields);
        out += kLineEnd;
        return;
    }
    const QString rest = fill(after_, fields);
    out += fill(before_, fields);
    // Each wrapped piece of the notes ends its own line, and the filled part after the tag then
    // follows with a line end of its own.
    if (!fields.notes.isEmpty()) {
        writeNotes(fields.notes, out);
    } else if (!noteLineAlone_ && (noteEndsLine_ || rest.isEmpty())) {
        // No notes: the tag's line still ends here (a line of its own is left out).
        out += kLineEnd;
    }
    if (!rest.isEmpty()) {
        out += rest;
        out += kLineEnd;
    }
}

void ExportTemplate::write(const QString& logLine, QString& out) const {
    // Entry lines go through the template, and in a table every other line is dropped. A line
    // starting with a TAB continues the notes: the note line is written with its note token filled
    // from the line's third character on. A line that is one blank is left out, and any other line
    // is copied as it is.
    if (IsEntryLine(logLine)) {
        writeEntry(logLine, out);
    } else if (table_) {
        // A table holds entries only.
    } else if (logLine.startsWith(kFieldTab)) {
        out += ReplaceTag(noteLine_, QStringLiteral("note"), logLine.mid(2));
        out += kLineEnd;
    } else if (logLine != QLatin1String(" ")) {
        out += logLine;
        out += kLineEnd;
    }
}

QString ExportTemplate::exportLines(const QStringList& logLines) const {
    QString out;
    out.reserve(logLines.size() * 128);
    // In a table the header line comes first, once, before every entry.
    if (table_) out += header_ + kLineEnd;
    for (const QString& line : logLines) write(line, out);
    return out;
}

QString FormatSaveError(const QStringList& lines, FormatKind kind) {
    // A line holding the tag may hold nothing else in brackets: "[note] [dtls]" is refused, while
    // "Notes: [note]" passes. Only the first occurrence of the tag is removed, so a second one on
    // the same line is refused too.
    if (kind == FormatKind::Export && lines.size() > kMaxExportFormatLines)
        return QStringLiteral("The export format cannot exceed 10 lines.");
    const QString tag =
        kind == FormatKind::Export ? QStringLiteral("[note]") : QStringLiteral("[logE]");
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(tag);
        if (at < 0) continue;
        const QString rest = QString(line).remove(at, tag.size());
        if (rest.contains(u'[') || rest.contains(u']'))
            return QStringLiteral("The ") + tag +
                   QStringLiteral(" field must be on it's own line.");
    }
    return {};
}

QStringList ReportLines(const QStringList& formatLines, const LogDetails& details,
                        const QStringList& exportedLines) {
    const std::pair<const char*, const QString*> tags[] = {
        {"[dxer]", &details.dxer}, {"[add1]", &details.addr1},  {"[add2]", &details.addr2},
        {"[rcvr]", &details.rcvr}, {"[ant]", &details.antenna}, {"[cndx]", &details.condx}};
    QStringList out;
    for (const QString& formatLine : formatLines) {
        if (formatLine.contains(QLatin1String("[logE]"))) {
            out += exportedLines;
            continue;
        }
        QString line = formatLine;
        for (const auto& [tag, value] : tags) {
            const QString t = QString::fromLatin1(tag);
            const qsizetype at = line.indexOf(t);
            if (at >= 0) line.replace(at, t.size(), TrimText(*value));
        }
        out << line;
    }
    return out;
}

namespace {

// The order is the match order of FillTemplate, where a token takes the first key it contains.
constexpr TemplateField kTemplateFields[] = {
    {"date", "date of the entry"},
    {"time", "time of the entry (UTC)"},
    {"freq", "frequency"},
    {"mult", "unit of the frequency (kHz, MHz)"},
    {"call", "call sign"},
    {"stat", "station"},
    {"mode", "mode"},
    {"rate", "rate or shift"},
    {"SINP", "SINPO or SIO code"},
    {"note", "notes and programme details"},
    {"logE", "the entries of a report, one export each"},
    {"dxer", "listener's name"},
    {"add1", "listener's address, first line"},
    {"add2", "listener's address, second line"},
    {"rcvr", "listener's receiver"},
    {"cndx", "conditions"},
    {"tday", "date the report is written"},
    {"loca", "where the listener listened"},
    {"mail", "listener's e-mail address"},
    {"lang", "language of the broadcast (from the season schedule)"},
    {"targ", "target area of the broadcast (from the season schedule)"},
    {"ctry", "ITU country of the station (from the season schedule)"},
    {"reco", "signal record or recording attached to the entry"},
    {"dtls", "notes on the entry's own line, without the names of attached files"},
    {"fkhz", "frequency in kHz as a number, whatever the entry's unit"},
    {"init", "listener's initials"},
    // Last: three letters that a longer decoration may hold by chance.
    {"ant", "listener's antenna"},
};

}  // namespace

std::span<const TemplateField> TemplateFields() {
    return kTemplateFields;
}

QString UnknownFieldText(const UnknownField& unknown) {
    return QStringLiteral("Unknown field ") + unknown.token +
           QStringLiteral(" in line %1, column %2 of the template.")
               .arg(QString::number(unknown.line), QString::number(unknown.column));
}

std::optional<QStringList> FillTemplate(const QStringList& lines,
                                        const QHash<QString, QString>& values,
                                        UnknownField& unknown) {
    // Unlike ReplaceTag, a filled value gets no blank after it, and a token whose value is empty
    // leaves nothing, decoration included.
    QStringList out;
    out.reserve(lines.size());
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString& line = lines.at(l);
        QString filled;
        qsizetype from = 0;
        const QList<Token> tokens = Tokens(line);
        for (const Token& token : tokens) {
            filled += QStringView(line).mid(from, token.start - from);
            from = token.end;
            const QString inner = line.mid(token.start + 1, token.end - token.start - 2);
            const TemplateField* field = nullptr;
            for (const TemplateField& f : kTemplateFields)
                if (inner.contains(QLatin1String(f.key))) {
                    field = &f;
                    break;
                }
            if (!field) {
                unknown = {static_cast<int>(l + 1), static_cast<int>(token.start + 1),
                           line.mid(token.start, token.end - token.start)};
                return std::nullopt;
            }
            const QString key = QLatin1String(field->key);
            const QString value = values.value(key);
            if (value.isEmpty()) continue;
            const qsizetype at = inner.indexOf(key);
            QString rest = inner;
            rest.remove(at, key.size());
            int width = 0;
            int decimals = 0;
            if (inner == key)
                filled += value;
            else if (NumberForm(rest, width, decimals))
                filled += NumberText(value, width, decimals);
            else
                filled += rest.insert(at, value);
        }
        filled += QStringView(line).mid(from);
        // A line of fields that are all empty is left out (no blank line for a missing
        // second address line).
        if (!tokens.isEmpty() && filled.trimmed().isEmpty()) continue;
        // A line with no tokens is kept, even when it is blank.
        out << filled;
    }
    return out;
}

QStringList TextLines(const QString& text) {
    // "a\r\nb\r\n" gives "a" and "b": the empty piece after the final LF is dropped and each CR
    // before an LF is removed. Empty text gives no lines.
    if (text.isEmpty()) return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

}  // namespace orvane
