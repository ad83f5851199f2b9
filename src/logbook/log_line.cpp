#include "logbook/log_line.h"

#include "common/text.h"

#include <algorithm>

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
    // The eight tabs always fit: fields that would push them past 255 characters are cut
    // (without blanks left at the cut), since a line with six or seven tabs reads as an older
    // layout and would come back with its fields moved.
    int room = kMaxLogLine - kEntryTabs;
    for (int i = 0; i < 9; ++i) {
        if (i > 0) line += kTab;
        QString field = LogFieldText(*fields[i]);
        if (field.size() > room) {
            field.truncate(room);
            while (field.endsWith(u' ')) field.chop(1);
        }
        room -= static_cast<int>(field.size());
        line += field;
    }
    QStringList written;
    written.reserve(notes.size());
    for (const QString& note : notes) written << TrimText(LogFieldText(note));
    // Empty notes at the end would not read back as notes: they are left out.
    while (!written.isEmpty() && written.last().isEmpty()) written.removeLast();
    for (const QString& note : written) {
        line += kMark;
        line += QLatin1String(kNoteTabs);
        line += note;
    }
    if (line.size() <= kMaxLogLine) return line;
    line = CutText(line, kMaxLogLine);
    // The cut leaves no blank at the end and no note mark without its note, so that the entry
    // read back and written again gives the same line.
    while (true) {
        while (line.endsWith(u' ')) line.chop(1);
        const qsizetype mark = line.lastIndexOf(kMark);
        if (mark < 0 || line.size() - mark > 3) break;
        const QStringView after = QStringView(line).mid(mark + 1);
        if (!std::all_of(after.begin(), after.end(), [](QChar c) { return c == kTab; })) break;
        line.truncate(mark);
    }
    return line;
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
