/*
 * Reads DXSHOWS.TXT, a Latin-1 file of fixed columns, into the rows of the next 24 hours and
 * writes the list's edits back to it. Columns are time in 1-4, the heard mark "*" in 5, day
 * letters in 6-12, programme from 14, station from 32 and notes from 58. BuildDxList turns the
 * file text into DxList rows, each remembering its 1-based file line. DxPrograms::build must run
 * before mark or edit, which refuse rows of a list that is not built. Each edit goes through
 * rewrite, which rereads the file, checks the row still matches its line and swaps in the new text
 * through TEMP.DX; only then are the in-memory rows and their line numbers updated.
 */
#include "dxprograms/dx_programs.h"

#include "common/text.h"
#include "common/time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace orvane {

namespace {

const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Columns of a file line (0-based here).
constexpr int kMarkColumn = 4;
constexpr int kDaysColumn = 5;
constexpr int kProgrammeColumn = 13;
constexpr int kStationColumn = 31;
constexpr int kNotesColumn = 57;

// Days run 1 (Sunday) to 7: 7 % 7 + 1 gives 1, so Saturday is followed by Sunday; 3 gives 4.
int NextDay(int day) {
    return day % 7 + 1;
}

int DigitValue(QChar c) {
    return c.unicode() - '0';
}

// The value of the first n characters as digits (no check, as the time columns are read).
int LeadingNumber(const QString& line, int n) {
    // Characters past the end of the line count as "0", so they add trailing zeros: "9" with n = 2
    // gives 90, while "0930 ..." with n = 4 gives 930.
    int value = 0;
    for (int i = 0; i < n; ++i)
        value = value * 10 + DigitValue(i < line.size() ? line[i] : QChar(u'0'));
    return value;
}

QString Padded(const QString& text, int width) {
    // Truncation is on, so the result always has exactly width characters: longer text is cut and
    // shorter text is filled with blanks.
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// The lines of a file with their ends, so that a rewrite gives every other line back byte for
// byte.
QList<QByteArray> SplitKeepingEnds(const QByteArray& text) {
    // Every piece but possibly the last ends with its "\n". Text without a final LF gives a last
    // piece without one, and empty text gives no lines: "a\r\nb" gives "a\r\n" and "b".
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        end = end < 0 ? text.size() : end + 1;
        lines << text.mid(from, end - from);
        from = end;
    }
    return lines;
}

// A line's text without its end (CR LF or LF). A CR without a LF after it, as at the end of a
// file, is part of the text: an edit writes it back, so that the row still shows its line.
QByteArray WithoutEnd(QByteArray line) {
    if (line.endsWith("\r\n"))
        line.chop(2);
    else if (line.endsWith('\n'))
        line.chop(1);
    return line;
}

QByteArray EndOf(const QByteArray& line) {
    if (line.endsWith("\r\n")) return "\r\n";
    if (line.endsWith('\n')) return "\n";
    return {};
}

// A field as written into a file line: a CR or LF would end the line there (or, at its end,
// join the line end) and becomes a blank.
QString WithoutBreaks(QString text) {
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n') c = u' ';
    }
    return text;
}

}  // namespace

// The list starts at the hour before now, read from a clock shifted one hour further back, so that
// hour may fall on yesterday: at 00:20 on Monday, startDay is Sunday and startHour is 23. now
// reads the whole shifted time text as HHMM, and only nowText uses the listener's LOCAL setting.
DxTimes DxTimesNow(Clock& clock, double utcOffsetHours, int localSetting) {
    DxTimes times;
    const ShiftedTime before = ShiftedNow(clock, utcOffsetHours - 1.0, 2);
    const ShiftedTime now = ShiftedNow(clock, utcOffsetHours, 2);
    times.startDay = before.dayOfWeek;
    times.startHour = before.timeText.left(2).toInt();
    times.today = now.dayOfWeek;
    times.now = now.timeText.toInt();
    times.nowText = ShiftedNow(clock, utcOffsetHours, localSetting).timeText;
    return times;
}

QString DxCaption(const DxTimes& times) {
    return QStringLiteral("Today's SWBC Programs - [as of ") + times.nowText +
           DayLetter(times.today) + QLatin1Char(']');
}

QString DxHeaderText(int dayOfWeek) {
    // The day is clamped to 1..7 before it indexes the names, so a day outside that range shows as
    // Sun or Sat.
    return QLatin1Char('[') + QLatin1String(kDayNames[std::clamp(dayOfWeek, 1, 7) - 1]) +
           QLatin1Char(']') + QString(75, QLatin1Char('='));
}

QString DxRowText(const QString& line) {
    // Padding to 57 characters makes every column present even on a short line. The row text then
    // has the time at 0-3, a TAB at 4, the programme at 5-22, a TAB at 23 and the station at
    // 24-48. A line reaching column 58 adds a TAB at 49 and the notes from 50; DxRecordOfRow reads
    // these offsets back.
    const QString padded = Padded(line, kNotesColumn);
    QString text = padded.left(4) + QLatin1Char('\t') +
                   padded.mid(kProgrammeColumn, kDxProgrammeLength) + QLatin1Char('\t') +
                   padded.mid(kStationColumn, kDxStationLength);
    if (line.size() > kNotesColumn) text += QLatin1Char('\t') + line.mid(kNotesColumn);
    return text;
}

bool DxAirsOn(const QString& line, int dayOfWeek) {
    // Only the seven characters of columns 6-12 are searched, for a case-sensitive match of the
    // day's letter.
    return line.mid(kDaysColumn, 7).contains(DayLetter(dayOfWeek));
}

DxList BuildDxList(const QByteArray& file, const DxNames& names, const DxTimes& times) {
    DxList list;
    const QList<QByteArray> raw = SplitKeepingEnds(file);
    QStringList lines;
    lines.reserve(raw.size());
    for (const QByteArray& line : raw) lines << QString::fromLatin1(WithoutEnd(line));
    // The 150-row limit counts the day headers too; once it is reached, neither pass adds another
    // header or programme.
    const auto full = [&] { return static_cast<int>(list.rows.size()) >= kMaxDxRows; };

    int day = times.startDay;
    // Pass 1 lists startDay from startHour on, and pass 2 the next day before startHour. Each pass
    // scans the whole file, so programmes appear under each header in file order, not sorted by
    // time.
    for (int pass = 1; pass <= 2; ++pass, day = NextDay(day)) {
        if (!full()) list.rows.push_back({DxHeaderText(day), true, true, false, 0});
        for (int n = 1; n <= lines.size() && !full(); ++n) {
            const QString& line = lines[n - 1];
            const int hour = LeadingNumber(line, 2);
            if (!DxAirsOn(line, day)) continue;
            if (pass == 1 ? hour < times.startHour : hour >= times.startHour) continue;
            DxRow row;
            row.text = DxRowText(line);
            row.marked = line.size() > kMarkColumn && line[kMarkColumn] == QLatin1Char('*');
            // The 1-based number of the file line, which rewrite uses to find the line again.
            row.line = n;
            for (int d = 1; d <= 7; ++d)
                if (DxAirsOn(line, d)) row.days |= quint8(1u << (d - 1));
            const QString station =
                TrimText(Padded(line, kNotesColumn).mid(kStationColumn, kDxStationLength));
            // The station is trimmed of blanks and compared exactly against names 1..count.
            for (int i = 1; i <= names.count && !row.onAir; ++i) row.onAir = names.at(i) == station;
            list.rows.push_back(row);
            // remembered is set once, to the first row whose start is at or after now. A programme
            // on a day that is not today is moved a day back (pass 1) or forward (pass 2) before
            // the comparison. At 00:30 Monday, a Sunday 2330 row counts as -70 and is passed over,
            // while a Monday 0045 row (45 >= 30) is remembered.
            if (list.remembered >= 0) continue;
            int start = LeadingNumber(line, 4);
            if (day != times.today) start += pass == 1 ? -2400 : 2400;
            if (start >= times.now) list.remembered = static_cast<int>(list.rows.size()) - 1;
        }
    }
    list.built = true;
    return list;
}

DxEditRecord DxRecordOfRow(const DxRow& row) {
    // Reads the row text back at the offsets DxRowText places, so it fits programme rows only; the
    // notes are everything from offset 50.
    DxEditRecord record;
    record.time = TrimText(row.text.mid(0, 4));
    record.programme = TrimText(row.text.mid(5, kDxProgrammeLength));
    record.station = TrimText(row.text.mid(24, kDxStationLength));
    record.notes = TrimText(row.text.mid(50));
    record.heard = row.marked;
    return record;
}

QString CheckDxEntry(const QString& time, const QString& programme, const QString& station,
                     const QStringList& noteLines, bool heard, DxEditRecord& record) {
    // On any error the record is left as it was, and the first failing check decides the message.
    // The time must be exactly four digits after trimming, so "930" and "9:30" are refused.
    // Programme and station are cut to 18 and 25 characters.
    const QString trimmedTime = TrimText(time);
    const bool digits = std::all_of(trimmedTime.begin(), trimmedTime.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (trimmedTime.isEmpty() || trimmedTime.size() != 4 || !digits)
        return QStringLiteral("Illegal time entered.");
    if (TrimText(programme).isEmpty()) return QStringLiteral("Illegal program name entered.");
    if (TrimText(station).isEmpty()) return QStringLiteral("Illegal station name entered.");
    record.time = Padded(trimmedTime, 4);
    record.programme = Padded(TrimText(programme), kDxProgrammeLength);
    record.station = Padded(TrimText(station), kDxStationLength);
    record.notes = TrimText(noteLines.join(QString())).left(kDxNotesLength);
    record.heard = heard;
    return {};
}

QString DxLineOf(const DxEditRecord& record, const QString& neighbour) {
    // Columns 5-13 are copied from the neighbour, so an inserted programme airs on the same days
    // as the line it is written next to, and Modify keeps the line's own days; only column 5 is
    // set, from heard. Time, programme and station fill 4 + 9 + 18 + 25 = 56 characters, so the
    // blank before the notes puts them at column 58, where BuildDxList reads notes.
    QString middle = Padded(WithoutBreaks(neighbour.mid(4)), 9);  // columns 5-13
    middle[0] = record.heard ? QLatin1Char('*') : QLatin1Char(' ');
    QString line = Padded(WithoutBreaks(record.time), 4) + middle +
                   Padded(WithoutBreaks(record.programme), kDxProgrammeLength) +
                   Padded(WithoutBreaks(record.station), kDxStationLength);
    if (!record.notes.isEmpty())
        return line + QLatin1Char(' ') + WithoutBreaks(record.notes.left(kDxNotesLength));
    // The line is trimmed with TrimText, so the padding blanks of the station do not end it.
    return TrimText(line);
}

QString DxPrograms::filePath() const {
    return QDir(dir_).filePath(QString::fromLatin1(kDxFileName));
}

Result DxPrograms::failure(const QString& boxText) const {
    return Result::Failure(filePath(), boxText);
}

Result DxPrograms::build(const DxNames& names, const DxTimes& times) {
    // Both are reset first, so a failed read leaves an empty list that is not built, and every
    // edit refuses.
    list_ = DxList{};
    fileMissing_ = false;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a file that is not there at all may be started anew; one that exists but cannot
        // be read is never written over.
        fileMissing_ = !QFileInfo::exists(filePath());
        return failure(QStringLiteral("ERROR: DXSHOWS.TXT\rFile not found or other error."));
    }
    list_ = BuildDxList(file.readAll(), names, times);
    return {};
}

Result DxPrograms::startFile(const DxEditRecord& record) {
    // Refused unless the last build found no file and there is still none now, so a file made
    // elsewhere in between is never replaced. The new line gets a CR LF end, and the list is not
    // changed here.
    if (!fileMissing_ || QFileInfo::exists(filePath())) {
        fileMissing_ = false;
        return failure(
            QStringLiteral("DXSHOWS.TXT exists by now; nothing was written.\rOpen the list "
                           "again (F3) and repeat the change."));
    }
    // Columns 5-13 of the new line: the mark, every weekday and the separator.
    const QString everyDay = QStringLiteral("     smtwhfa ");
    const QByteArray text = DxLineOf(record, everyDay).toLatin1() + "\r\n";
    const QString work = QDir(dir_).filePath(QString::fromLatin1(kDxWorkFileName));
    const Result result = ReplaceFiles({{filePath(), text, work}}, *ops_);
    if (!result.ok())
        return failure(QStringLiteral("ERROR: DXSHOWS.TXT\rThe file could not be written: %1.\rNo "
                                      "file was made; the programme was not added.")
                           .arg(result.reason()));
    fileMissing_ = false;
    return {};
}

bool DxPrograms::editable(int row) const {
    // Refuses header rows and indexes outside the list, and refuses every row after invalidate
    // until the list is built again.
    return list_.built && row >= 0 && row < static_cast<int>(list_.rows.size()) &&
           !list_.rows[row].header;
}

Result DxPrograms::rewrite(int n, const QString& expectedRow,
                           const std::function<QByteArray(const QByteArray&)>& write) {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("ERROR: DXSHOWS.TXT\rFile not found or other error."));
    const QList<QByteArray> lines = SplitKeepingEnds(file.readAll());
    file.close();
    // The row must still show that line: a file changed behind the list's back would have
    // another programme there.
    if (n < 1 || n > lines.size() ||
        DxRowText(QString::fromLatin1(WithoutEnd(lines[n - 1]))) != expectedRow)
        return failure(
            QStringLiteral("DXSHOWS.TXT has changed since the list was built; nothing was "
                           "written.\rOpen the list again (F3) and repeat the change."));
    QByteArray text;
    // Only line n is replaced, by what write returns, and every other line is copied with its own
    // end; an empty return removes line n with its end. The check before compares the row text
    // only, so a change in the mark or day columns alone still passes it.
    for (int i = 1; i <= lines.size(); ++i) text += i == n ? write(lines[i - 1]) : lines[i - 1];

    // The new text goes to TEMP.DX, which one rename puts over DXSHOWS.TXT: the file is whole
    // at every moment, and a failure leaves it as it was and removes TEMP.DX.
    const QString work = QDir(dir_).filePath(QString::fromLatin1(kDxWorkFileName));
    const Result result = ReplaceFiles({{filePath(), text, work}}, *ops_);
    if (!result.ok())
        return failure(QStringLiteral("ERROR: DXSHOWS.TXT\rThe file could not be written: %1.\rThe "
                                      "file was left as it was; the change was not made.")
                           .arg(result.reason()));
    return {};
}

Result DxPrograms::mark(int row) {
    // A row the edits do not apply to fails with an empty reason and leaves the list as it is.
    if (!editable(row)) return failure(QString());
    DxRow& r = list_.rows[row];
    const bool marked = !r.marked;
    Result result = rewrite(r.line, r.text, [&](const QByteArray& line) {
        QByteArray body = WithoutEnd(line);
        // A line shorter than five characters is filled with blanks up to column 5 so the mark has
        // a place; the line's own end is put back after it.
        if (body.size() <= kMarkColumn) body = body.leftJustified(kMarkColumn + 1, ' ');
        body[kMarkColumn] = marked ? '*' : ' ';
        return body + EndOf(line);
    });
    // The row's mark changes only after the file was written, so a failed write leaves both as
    // they were. r stays valid because rewrite does not touch the rows.
    if (result.ok()) r.marked = marked;
    return result;
}

Result DxPrograms::edit(int row, DxEdit edit, const DxEditRecord& record, int& current) {
    if (!editable(row)) return failure(QString());
    if (edit == DxEdit::Mark) return mark(row);
    DxRow& r = list_.rows[row];
    const int n = r.line;
    QString newLine;
    Result result = rewrite(n, r.text, [&](const QByteArray& line) -> QByteArray {
        // InsertAfter needs an end between the old and the new line. A last line without one gets
        // CR LF, so "1200 ..." at the end of the file becomes "1200 ...\r\n" followed by the new
        // line, which has no end.
        const QByteArray end = EndOf(line).isEmpty() ? QByteArray("\r\n") : EndOf(line);
        // newLine is made from the line as reread from the file, and it is kept for the row text
        // after the write.
        newLine = DxLineOf(record, QString::fromLatin1(WithoutEnd(line)));
        const QByteArray made = newLine.toLatin1();
        switch (edit) {
            case DxEdit::Modify:
                return made + EndOf(line);
            case DxEdit::InsertBefore:
                // InsertBefore always ends the new line with CR LF, whatever end the file uses.
                return made + "\r\n" + line;
            case DxEdit::InsertAfter:
                return WithoutEnd(line) + end + made + EndOf(line);
            // Delete returns nothing, which removes the line and its end.
            case DxEdit::Delete:
            case DxEdit::Mark:
                break;
        }
        return {};
    });
    if (!result.ok()) return result;

    auto& rows = list_.rows;
    current = row;
    if (edit == DxEdit::Modify) {
        // Only text and mark change; the row keeps its line, days and on-air flag.
        r.text = DxRowText(newLine);
        r.marked = record.heard;
        return {};
    }
    if (edit == DxEdit::Delete) {
        rows.erase(rows.begin() + row);
        for (DxRow& other : rows)
            if (other.line > n) --other.line;
        current = std::min(row, static_cast<int>(rows.size()) - 1);
        if (list_.remembered > row) --list_.remembered;
        return {};
    }
    const bool before = edit == DxEdit::InsertBefore;
    // The new line takes number n before the row's line, or n + 1 after it, and every line from
    // that number on moves down by one.
    const int newNumber = before ? n : n + 1;
    for (DxRow& other : rows)
        if (other.line >= newNumber) ++other.line;
    // The new row's days stay 0 and its on-air flag false until the list is built again.
    DxRow added{DxRowText(newLine), false, record.heard, false, newNumber};
    const int at = before ? row : row + 1;
    rows.insert(rows.begin() + at, added);
    if (list_.remembered >= at) ++list_.remembered;
    // The list keeps its number of rows: its last row drops off (the file keeps that
    // programme). A new row that is itself the last one stays, within the 150 rows, rather
    // than vanish as it is made.
    const int count = static_cast<int>(rows.size());
    // With 100 rows, an insert in the middle gives 101 rows and drops the last, back to 100, while
    // an insert after the last row keeps all 101. With 150 rows, an insert after the last row
    // gives 151, and this pop removes the new row itself.
    if (at + 1 < count || count > kMaxDxRows) rows.pop_back();
    // A remembered row that dropped off the end is forgotten.
    if (list_.remembered >= static_cast<int>(rows.size())) list_.remembered = -1;
    current = std::min(at, static_cast<int>(rows.size()) - 1);
    return {};
}

}  // namespace orvane
