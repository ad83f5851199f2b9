// *.FML export formats and *.FMR report formats with a log to run them over. The input is the
// export format, the report format and the log, separated by "\n@@@@\n". The formats are read
// as the program reads a format file, checked as Save checks them, filled with every line of
// the log, and the report is built from the export. Notes are also wrapped under a "[note]"
// tag at a column the input picks, which must lose no character and keep every line in width,
// and written as a table, whose rows must keep their cells.

#include "fuzz_input.h"
#include "logbook/export_format.h"
#include "logbook/log_file.h"
#include "logbook/log_line.h"

#include "common/text.h"

namespace {

using namespace orvane;

// A format file's lines as the program reads them: each cut to the longest text.
QStringList FormatLines(const QByteArray& bytes) {
    QStringList lines = TextLines(QString::fromLatin1(bytes));
    for (QString& line : lines) line = CutText(line, kMaxText);
    return lines;
}

// Save writes each line with CR LF: reading the file again gives the same lines.
void CheckSaveRoundTrip(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    ORVANE_FUZZ_CHECK(TextLines(text) == lines);
}

// The notes of each entry under a "[note]" tag at column: every output line begins with the
// tag's indent, holds at most 80 - column characters after it, and the pieces give the notes.
void CheckNoteWrapping(const QStringList& logLines, int column) {
    const QString indent(column - 1, u' ');
    const qsizetype width = std::max(80 - column, 1);
    const ExportTemplate noteTemplate(QStringList{indent + QStringLiteral("[note]")});
    for (const QString& line : logLines) {
        if (!IsEntryLine(line)) continue;
        const QString notes = SplitForExport(line).notes;
        if (notes.isEmpty()) continue;
        QString out;
        noteTemplate.write(line, out);
        ORVANE_FUZZ_CHECK(out.endsWith(QStringLiteral("\r\n")));
        out.chop(2);
        QString joined;
        for (const QString& piece : out.split(QStringLiteral("\r\n"))) {
            ORVANE_FUZZ_CHECK(piece.startsWith(indent));
            ORVANE_FUZZ_CHECK(piece.size() - indent.size() <= width);
            ORVANE_FUZZ_CHECK(piece.size() > indent.size());
            joined += piece.mid(indent.size());
        }
        ORVANE_FUZZ_CHECK(joined == notes);
    }
}

// A table ("[head]" first): the header row once, then one row per entry with as many tabs as
// the template's row, whatever the entry's fields and notes hold.
void CheckTableCells(const QStringList& logLines) {
    const ExportTemplate table(QStringList{QStringLiteral("[head]kHz\tStation\tDetails"),
                                           QStringLiteral("[fkhz:0:2]\t[stat]\t[dtls]\t[(init)]")});
    const QStringList rows = TextLines(table.exportLines(logLines));
    ORVANE_FUZZ_CHECK(!rows.isEmpty() && rows.first() == QStringLiteral("kHz\tStation\tDetails"));
    qsizetype entries = 0;
    for (const QString& line : logLines) entries += IsEntryLine(line) ? 1 : 0;
    ORVANE_FUZZ_CHECK(rows.size() == entries + 1);
    for (qsizetype i = 1; i < rows.size(); ++i) ORVANE_FUZZ_CHECK(rows[i].count(u'\t') == 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 3);
    const QStringList exportFile = FormatLines(parts[0]);
    const QStringList reportFormat = FormatLines(parts[1]);
    const QStringList logLines = LogLinesOf(parts[2]);

    // Save refuses an export format of more than 10 lines and a key tag sharing its line.
    for (FormatKind kind : {FormatKind::Export, FormatKind::Report}) {
        const QStringList& lines = kind == FormatKind::Export ? exportFile : reportFormat;
        const QString refusal = FormatSaveError(lines, kind);
        if (kind == FormatKind::Export && lines.size() > kMaxExportFormatLines)
            ORVANE_FUZZ_CHECK(!refusal.isEmpty());
        if (refusal.isEmpty()) CheckSaveRoundTrip(lines);
    }

    // The export reads at most the first 10 lines of its format.
    const ExportTemplate exportTemplate(exportFile.mid(0, kMaxExportFormatLines));
    const QString exported = exportTemplate.exportLines(logLines);
    ORVANE_FUZZ_CHECK(exported.isEmpty() || exported.endsWith(QStringLiteral("\r\n")));

    // The report puts the whole export in place of each "[logE]" line.
    LogDetails details;
    details.dxer = QStringLiteral("A. Listener [dxer]");
    details.addr1 = QStringLiteral("1 Main St");
    details.rcvr = QStringLiteral("R8A");
    const QStringList exportedLines = TextLines(exported);
    const QStringList report = ReportLines(reportFormat, details, exportedLines);
    qsizetype expectedSize = 0;
    for (const QString& line : reportFormat)
        expectedSize += line.contains(QLatin1String("[logE]")) ? exportedLines.size() : 1;
    ORVANE_FUZZ_CHECK(report.size() == expectedSize);

    // Single tags as the note lines of older logs are filled.
    for (const QString& line : exportFile.mid(0, kMaxExportFormatLines)) {
        for (const char* key : {"note", "freq", "date"}) {
            const QString filled =
                ReplaceTag(line, QString::fromLatin1(key), logLines.value(0).left(40));
            if (!line.contains(u'[')) ORVANE_FUZZ_CHECK(filled == line);
        }
    }

    CheckNoteWrapping(logLines, 1 + static_cast<int>(size % 100));
    CheckTableCells(logLines);
    return 0;
}
