#pragma once

#include "settings/settings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace orvane {

// The two kinds of format file.
enum class FormatKind { Export, Report };

// Most lines an export format may have.
inline constexpr int kMaxExportFormatLines = 10;

// An entry line taken apart for an export template: each field cut to its length, an empty
// field read as one blank; call, station, SINPO, mode and rate trimmed. The notes are the note
// lines joined by single blanks; the details the same without the lines that only name a file
// the program attached ("Signal record: SIG-....CSV", "Recording: REC-....flac").
struct ExportFields {
    QString date;
    QString time;
    QString freq;
    QString mult;
    QString kHz;  // the frequency in kHz whatever its unit, as a number; empty when unreadable
    QString call;
    QString stat;
    QString mode;
    QString rate;
    QString sinp;
    QString notes;
    QString details;  // the notes without the lines naming the entry's signal record or recording
    QString lang;     // the language of the broadcast, from the season schedule
    QString init;     // the listener's initials
};
ExportFields SplitForExport(const QString& line);

// What an export knows beyond the entry line: the listener's initials (section LISTENER, key
// INITIALS) and the language of an entry's broadcast (empty when it is not known).
struct ExportExtras {
    QString initials;
    std::function<QString(const QString& line)> language;
};

// Replaces the first bracketed token of text that holds key (four letters): the plain tag by
// the value, a key followed by ":W:D" by the value as a number of width W with D decimals, any
// other token by its text with the value where the key was. A non-empty replacement is followed
// by one blank; an empty value removes the token with its decoration. A "[" without a "]" after
// it starts no token.
QString ReplaceTag(const QString& text, const QString& key, const QString& value);

// An export format made ready to fill many entries: its tokens are found once. A format whose
// first line begins with "[head]" is a table: the rest of that line is written once before the
// entries as the table's header row, a value is written without the blank that follows it
// elsewhere (tabs and line ends in it become blanks, so cells stay cells), and lines of the
// log that are no entries are left out. Besides the fields of the entry line it fills
// "[fkhz]" (the frequency in kHz, a number), "[dtls]" (the entry's details on its own line, joined
// by single blanks and not wrapped, so that other fields may stand beside them), "[lang]" and
// "[init]".
class ExportTemplate {
public:
    // The format's lines (at most the first 10 are used).
    explicit ExportTemplate(const QStringList& lines);

    // Appends what one log line gives through the template to out, line ends CR LF: an entry
    // fills the template; a line beginning with a tab (a separate note line of an older log)
    // fills the template's note line; a single blank gives nothing; any other line is copied.
    void write(const QString& logLine, QString& out) const;

    // The whole export of these log lines.
    QString exportLines(const QStringList& logLines) const;

    // The initials and the language source the "[init]" and "[lang]" fields are filled from.
    void setExtras(ExportExtras extras) { extras_ = std::move(extras); }
    // The template has a "[lang]" field (the export then needs the season schedule).
    bool usesLanguage() const;

private:
    enum class Key { Date, Time, Freq, Mult, Call, Stat, Mode, Rate, Sinp, Dtls, Lang, Init, Khz };
    // One piece of the joined template: literal text, or a token replaced by a field's value.
    struct Piece {
        bool literal = true;
        QString text;  // the literal text; for a token its decoration with the key removed
        Key key = Key::Date;
        bool plain = false;
        bool number = false;
        int width = 0;
        int decimals = 0;
        qsizetype keyAt = 0;  // where the value goes in the decoration
    };
    static QString fieldOf(const ExportFields& fields, Key key);
    QString fill(const QList<Piece>& pieces, const ExportFields& fields) const;
    void writeEntry(const QString& logLine, QString& out) const;
    void writeNotes(const QString& notes, QString& out) const;

    QList<Piece> before_;  // the pieces before "[note]" (all of them when there is none)
    QList<Piece> after_;   // the pieces after "[note]" and its line end
    bool hasNote_ = false;
    bool noteLineAlone_ = false;  // "[note]" is the whole of its template line
    bool noteEndsLine_ = false;   // a line end (or the end of the format) follows "[note]"
    int noteColumn_ = 0;          // 1-based column of "[note]" in the template's note line
    QString noteLine_;            // the template's note line
    ExportExtras extras_;
    bool table_ = false;  // the format begins with a "[head]" line
    QString header_;      // the table's header row
};

// The message that refuses to save a format, or an empty text when it may be saved: an export
// format of more than 10 lines; a line holding the key tag ("[note]" or "[logE]") together with
// another bracket.
QString FormatSaveError(const QStringList& lines, FormatKind kind);

// The report: the format's lines with the line holding "[logE]" replaced by the exported lines
// and the listener's details put in at the first "[dxer]", "[add1]", "[add2]", "[rcvr]",
// "[ant]" and "[cndx]" of each other line.
QStringList ReportLines(const QStringList& formatLines, const LogDetails& details,
                        const QStringList& exportedLines);

// One field of the template language: the key a token holds ("[freq]", "[freq:8:2]",
// "[Heard on freq kHz]") and what it stands for.
struct TemplateField {
    const char* key;
    const char* meaning;
};
// Every field of the template language: the entry's (export formats), the listener's (report
// formats) and the station's and the report's own (reception reports). A token takes the first
// field of this order that it holds.
std::span<const TemplateField> TemplateFields();

// A token of a template that holds no field: its line and column (1-based) and its text.
struct UnknownField {
    int line = 0;
    int column = 0;
    QString token;
};
// The message that names an unknown field, e.g. "Unknown field [frq] in line 3, column 7 of
// the template.".
QString UnknownFieldText(const UnknownField& unknown);

// Fills every token of a template's lines from values (by key, as TemplateFields names them):
// a plain token by the value, "key:W:D" by the value as a number of width W with D decimals,
// any other token by its text with the value where the key was; a token whose value is empty
// or missing goes with its decoration. Nothing (and unknown set) when a token holds no field.
std::optional<QStringList> FillTemplate(const QStringList& lines,
                                        const QHash<QString, QString>& values,
                                        UnknownField& unknown);

// The lines of a text (CR LF or LF ends); a final line end adds no empty line.
QStringList TextLines(const QString& text);

}  // namespace orvane
