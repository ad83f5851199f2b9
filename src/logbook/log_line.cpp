#include "logbook/log_line.h"

#include "common/text.h"

namespace orvane {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kMark = QChar(kNoteMark);

}  // namespace

QString LogFieldText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == kTab || c == kMark || c == u'\r' || c == u'\n') c = u' ';
    }
    return out;
}

QString ConvertOlderLine(const QString& line) {
    const qsizetype mark = line.indexOf(kMark);
    const qsizetype end = mark < 0 ? line.size() : mark;
    int tabs = 0;
    qsizetype at[9] = {};  // positions of tabs 1..8
    for (qsizetype i = 0; i < end && tabs < 8; ++i) {
        if (line.at(i) == kTab) at[++tabs] = i;
    }
    if (tabs != 6 && tabs != 7) return line;
    QString out = line;
    out.insert(at[5], kTab);
    out.insert(at[6] + 1, kTab);
    if (tabs == 7) out.insert(at[7] + 2, QString(kMark) + kTab);
    return CutText(out, kMaxLogLine);
}

QString BuildLogLine(const LogFields& f, const QStringList& notes) {
    QString line;
    line.reserve(kMaxLogLine + 16);
    const QString* fields[] = {&f.freq, &f.unit,  &f.time, &f.date,   &f.mode,
                               &f.rate, &f.sinpo, &f.call, &f.station};
    for (int i = 0; i < 9; ++i) {
        if (i > 0) line += kTab;
        line += LogFieldText(*fields[i]);
    }
    for (const QString& note : notes) {
        line += kMark;
        line += QLatin1String(kNoteTabs);
        line += TrimText(LogFieldText(note));
    }
    return CutText(line, kMaxLogLine);
}

LoadedEntry LoadEntry(const QString& line) {
    LoadedEntry entry;
    QString* fields[] = {&entry.fields.freq,  &entry.fields.unit, &entry.fields.time,
                         &entry.fields.date,  &entry.fields.mode, &entry.fields.rate,
                         &entry.fields.sinpo, &entry.fields.call};
    QString rest = line;
    for (QString* field : fields) {
        const qsizetype tab = rest.indexOf(kTab);
        if (tab < 0) {
            *field = rest;
            rest.clear();
        } else {
            *field = rest.left(tab);
            rest = rest.mid(tab + 1);
        }
    }
    const qsizetype mark = rest.indexOf(kMark);
    const qsizetype tab = rest.indexOf(kTab);
    if (mark >= 0) {
        entry.fields.station = rest.left(mark);
        entry.notesText = rest.mid(mark + 3);
    } else if (tab >= 0) {
        entry.fields.station = rest.left(tab);
        entry.notesText = rest.mid(tab + 1);
    } else {
        entry.fields.station = rest;
    }
    return entry;
}

QStringList NotesToMemoLines(const QString& notesText) {
    QStringList lines;
    qsizetype from = 0;
    while (from < notesText.size()) {
        const qsizetype mark = notesText.indexOf(kMark, from);
        if (mark < 0) {
            lines << notesText.mid(from);
            break;
        }
        lines << notesText.mid(from, mark - from);
        from = mark + 3;
    }
    return lines;
}

int LogLineRows(const QString& line) {
    return 1 + static_cast<int>(line.count(kMark));
}

bool IsEntryLine(const QString& line) {
    return line.size() > 8 && line.at(8) == kTab;
}

QStringList SplitAtNoteMarks(const QString& line) {
    return line.split(kMark);
}

}  // namespace orvane
