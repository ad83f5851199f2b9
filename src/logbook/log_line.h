#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// The character that separates an entry's fields from each of its note lines.
inline constexpr char16_t kNoteMark = 0xFF;
// The two tabs that follow every note mark.
inline constexpr char kNoteTabs[] = "\t\t";
// Longest log line the program reads or writes.
inline constexpr int kMaxLogLine = 255;
// Tabs between the nine fields of a current entry line.
inline constexpr int kEntryTabs = 8;

// The nine fields of an entry line, in file order.
struct LogFields {
    QString freq;  // 8 characters, right-aligned
    QString unit;  // "kHz" or "MHz"
    QString time;
    QString date;
    QString mode;
    QString rate;
    QString sinpo;
    QString call;
    QString station;
    bool operator==(const LogFields&) const = default;
};

// A line of an older log in the current layout: six tabs before the first note mark gain the
// empty Rate/Shift and Call fields, seven tabs also turn the eighth field into a note line.
// Any other line comes back unchanged. The result holds at most 255 characters.
QString ConvertOlderLine(const QString& line);

// A field or note as written into a line: tabs, note marks and line breaks become blanks,
// since they would split the line in the wrong places.
QString LogFieldText(const QString& text);

// The entry line: the nine fields joined by tabs, then for each note the note mark, two tabs
// and the trimmed note (empty notes at the end left out), cut at 255 characters; a cut leaves
// no blank and no note mark without its note at the end, and never drops one of the eight
// tabs (over-long fields are cut instead). Tabs, note marks and line breaks inside a
// field or a note become blanks, since they would split the line in the wrong places.
QString BuildLogLine(const LogFields& fields, const QStringList& notes);

// An entry line taken apart for the Log Entry dialog: fields 1 to 8 up to their tabs, then the
// station and the text of the notes (everything after the first note mark and its two tabs).
struct LoadedEntry {
    LogFields fields;
    QString notesText;
};
LoadedEntry LoadEntry(const QString& line);

// The memo lines of a notes text: the text up to each note mark is one line, the mark and the
// two characters after it are dropped. An empty text gives no line; a text that ends with a
// separator gives no empty last line.
QStringList NotesToMemoLines(const QString& notesText);

// Rows a list item of this line takes: one for the entry and one per note line.
int LogLineRows(const QString& line);

// An entry line (as opposed to a note line or free text): longer than 8 characters with a tab
// as the 9th.
bool IsEntryLine(const QString& line);

// A line with every note line split off: the entry, then each note as its own line (beginning
// with the note's two tabs). Used by the printed log.
QStringList SplitAtNoteMarks(const QString& line);

}  // namespace orvane
