// DXSHOWS.TXT: the list of the next 24 hours built for fixed times, then, on a copy of the
// file in a temporary folder, a row marked twice, modified, a programme inserted before and
// after it and deleted again. After every edit each programme row must still show its file
// line; the second mark must give the file back as it was.

#include "dxprograms/dx_programs.h"
#include "fuzz_input.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace orvane;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) abort();
    return file.readAll();
}

// The lines of the file as the list reads them (line ends dropped).
QStringList FileLines(const QString& path) {
    QByteArray bytes = ReadAll(path);
    QStringList lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        QByteArray line = bytes.mid(from, end - from);
        if (end < bytes.size() && line.endsWith('\r')) line.chop(1);
        lines << QString::fromLatin1(line);
        from = end + 1;
    }
    return lines;
}

// Every programme row shows the file line it names; the headers name none.
void CheckRowsMatchFile(const DxPrograms& programs) {
    const QStringList lines = FileLines(programs.filePath());
    const DxList& list = programs.list();
    ORVANE_FUZZ_CHECK(static_cast<int>(list.rows.size()) <= kMaxDxRows);
    for (const DxRow& row : list.rows) {
        if (row.header) {
            ORVANE_FUZZ_CHECK(row.line == 0);
            continue;
        }
        ORVANE_FUZZ_CHECK(row.line >= 1 && row.line <= lines.size());
        if (DxRowText(lines[row.line - 1]) != row.text)
            fprintf(stderr, "line %d\nfile [%s]\nrow  [%s]\n", row.line,
                    DxRowText(lines[row.line - 1]).toUtf8().toHex().constData(),
                    row.text.toUtf8().toHex().constData());
        ORVANE_FUZZ_CHECK(DxRowText(lines[row.line - 1]) == row.text);
    }
}

DxTimes TimesAt(int startDay, int startHour, int now) {
    DxTimes times;
    times.startDay = startDay;
    times.startHour = startHour;
    times.today = startHour == 23 ? startDay % 7 + 1 : startDay;
    times.now = now;
    times.nowText = QStringLiteral("%1").arg(now, 4, 10, QLatin1Char('0'));
    return times;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DxNames names;
    names.append(QStringLiteral("Radio Nederland"));
    names.append(QStringLiteral("HCJB"));

    // In memory: a Wednesday afternoon and a Saturday night that runs into Sunday.
    for (const DxTimes& times : {TimesAt(4, 13, 1415), TimesAt(7, 23, 30)}) {
        const DxList list = BuildDxList(bytes, names, times);
        ORVANE_FUZZ_CHECK(list.built && static_cast<int>(list.rows.size()) <= kMaxDxRows);
        ORVANE_FUZZ_CHECK(list.remembered < static_cast<int>(list.rows.size()));
        for (const DxRow& row : list.rows) {
            if (!row.header) (void)DxRecordOfRow(row);
        }
    }

    // The edits, on a copy in a folder of its own.
    QTemporaryDir dir(fuzz::ScratchDirTemplate());
    if (!dir.isValid()) abort();
    DxPrograms programs(dir.path());
    {
        QFile file(programs.filePath());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) abort();
    }
    ORVANE_FUZZ_CHECK(programs.build(names, TimesAt(4, 13, 1415)).ok());
    CheckRowsMatchFile(programs);
    int row = -1;
    const auto& rows = programs.list().rows;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (programs.editable(i)) {
            row = i;
            if (static_cast<size_t>(i) >= size % 7) break;
        }
    }
    if (row < 0) return 0;

    // Marking twice gives back the file when the mark column held a mark or a blank.
    const QByteArray before = ReadAll(programs.filePath());
    const QString markedLine = FileLines(programs.filePath())[rows[row].line - 1];
    const bool restores =
        markedLine.size() > 4 && (markedLine.at(4) == QLatin1Char('*') || markedLine.at(4) == u' ');
    const bool wasMarked = rows[row].marked;
    ORVANE_FUZZ_CHECK(programs.mark(row).ok());
    ORVANE_FUZZ_CHECK(rows[row].marked != wasMarked);
    ORVANE_FUZZ_CHECK(programs.mark(row).ok());
    ORVANE_FUZZ_CHECK(rows[row].marked == wasMarked);
    CheckRowsMatchFile(programs);
    if (restores) ORVANE_FUZZ_CHECK(ReadAll(programs.filePath()) == before);

    // The dialog's record of the row, made good the way OK makes it.
    DxEditRecord record = DxRecordOfRow(rows[row]);
    DxEditRecord good;
    const QString refusal =
        CheckDxEntry(record.time, record.programme, record.station, {record.notes}, true, good);
    if (!refusal.isEmpty()) {
        good.time = QStringLiteral("1200");
        good.programme = QStringLiteral("Media Network");
        good.station = QStringLiteral("Radio Nederland");
        good.notes = record.notes.left(kDxNotesLength);
    }
    int current = -1;
    for (DxEdit edit : {DxEdit::Modify, DxEdit::InsertBefore, DxEdit::InsertAfter}) {
        ORVANE_FUZZ_CHECK(programs.edit(row, edit, good, current).ok());
        ORVANE_FUZZ_CHECK(current >= 0 && current < static_cast<int>(rows.size()));
        CheckRowsMatchFile(programs);
    }
    const size_t count = rows.size();
    ORVANE_FUZZ_CHECK(programs.edit(current, DxEdit::Delete, good, current).ok());
    ORVANE_FUZZ_CHECK(rows.size() == count - 1);
    CheckRowsMatchFile(programs);
    ORVANE_FUZZ_CHECK(
        !QFile::exists(QDir(dir.path()).filePath(QString::fromLatin1(kDxWorkFileName))));
    return 0;
}
