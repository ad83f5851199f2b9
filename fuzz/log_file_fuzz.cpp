// *.LOG logbook files: every line read (current, six- and seven-tab older lines), taken apart
// as the list and the Log Entry dialog take it, and every entry written back the two ways the
// program writes entries (the fields as they are, and through the dialog's OK). A written line
// must read back unchanged and a second round must change nothing. One line is then added,
// replaced and removed through the safe file edits, which must leave every other line as it was.

#include "fuzz_input.h"
#include "logbook/log_entry.h"
#include "logbook/log_file.h"
#include "logbook/log_line.h"
#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace orvane;

// The entry written again from its fields and notes, as the list's edits keep them.
QString RebuildLine(const QString& line) {
    const LoadedEntry entry = LoadEntry(line);
    return BuildLogLine(entry.fields, NotesToMemoLines(entry.notesText));
}

// A line the program wrote reads back as written.
void CheckReadsBack(const QString& written) {
    ORVANE_FUZZ_CHECK(written.size() <= kMaxLogLine);
    const QStringList read = LogLinesOf(LogBytes(written));
    if (read != QStringList{written})
        fprintf(stderr, "written [%s]\nread    [%s]\n", written.toUtf8().toHex().constData(),
                read.join(u'|').toUtf8().toHex().constData());
    ORVANE_FUZZ_CHECK(read == QStringList{written});
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) abort();
}

QStringList ReadBack(const QString& path) {
    QStringList lines;
    ORVANE_FUZZ_CHECK(ReadLogFile(path, lines).ok());
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir(fuzz::ScratchDirTemplate());
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = LogLinesOf(bytes);

    QString entryLine;
    for (const QString& line : lines) {
        ORVANE_FUZZ_CHECK(line.size() <= kMaxLogLine);
        ORVANE_FUZZ_CHECK(LogLineRows(line) == SplitAtNoteMarks(line).size());
        // Reading converts an older line once: the converted line stays as it is.
        (void)ConvertOlderLine(line);
        if (!IsEntryLine(line)) continue;
        if (entryLine.isEmpty()) entryLine = line;

        const QString rebuilt = RebuildLine(line);
        CheckReadsBack(rebuilt);
        ORVANE_FUZZ_CHECK(RebuildLine(rebuilt) == rebuilt);

        for (ReceiverModel model : {ReceiverModel::R8, ReceiverModel::R8A}) {
            const QString saved = LineFromForm(FormFromLine(line), model);
            CheckReadsBack(saved);
            const QString again = LineFromForm(FormFromLine(saved), model);
            if (again != saved)
                fprintf(stderr, "line  [%s]\nsaved [%s]\nagain [%s]\n", qPrintable(line),
                        qPrintable(saved), qPrintable(again));
            ORVANE_FUZZ_CHECK(again == saved);
        }
    }

    // Add, Modify and Delete through the file: every other line keeps its text.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("FUZZ.LOG"));
    FileOps ops;
    WriteFile(path, bytes);
    const QString added = entryLine.isEmpty()
                              ? QStringLiteral(" 9580.00\tkHz\t1430m\t\tAM\t\t\t\tX")
                              : RebuildLine(entryLine);
    ORVANE_FUZZ_CHECK(AddLogLine(path, added, ops).ok());
    QStringList expected = lines;
    expected << added;
    ORVANE_FUZZ_CHECK(ReadBack(path) == expected);

    const int index = static_cast<int>(size % static_cast<size_t>(expected.size()));
    const QString replacement = RebuildLine(expected[index]);
    ORVANE_FUZZ_CHECK(RewriteLogLine(path, index, expected[index], replacement, ops).ok());
    expected[index] = replacement;
    ORVANE_FUZZ_CHECK(ReadBack(path) == expected);
    ORVANE_FUZZ_CHECK(RewriteLogLine(path, index, expected[index], std::nullopt, ops).ok());
    expected.removeAt(index);
    ORVANE_FUZZ_CHECK(ReadBack(path) == expected);
    return 0;
}
