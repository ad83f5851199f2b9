// <LOGNAME>.QSL: a log's QSL file read as the Log Display reads it. Every line is a record, a
// named problem kept as it was, or blank; what is written back reads as the same records and
// kept lines, and a second round changes no byte.

#include "fuzz_input.h"
#include "logbook/qsl_sidecar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QslBook book = ParseQslSidecar(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    ORVANE_FUZZ_CHECK(book.problems.size() == static_cast<size_t>(book.keptLines.size()));
    ORVANE_FUZZ_CHECK(static_cast<qsizetype>(book.records().size() + book.problems.size()) <=
                      lines);
    int previous = 0;
    for (const QslProblem& p : book.problems) {
        ORVANE_FUZZ_CHECK(p.line > previous && p.line <= lines && !p.reason.isEmpty());
        previous = p.line;
    }
    for (const QslRecord& r : book.records()) {
        ORVANE_FUZZ_CHECK(!r.empty() && book.find(r.key()) == &r);
        ORVANE_FUZZ_CHECK(QslMark(&r).size() == 1);
    }
    const QByteArray written = QslSidecarBytes(book);
    const QslBook again = ParseQslSidecar(written);
    ORVANE_FUZZ_CHECK(again.keptLines.size() == book.keptLines.size());
    const QByteArray rewritten = QslSidecarBytes(again);
    ORVANE_FUZZ_CHECK(rewritten == written);
    ORVANE_FUZZ_CHECK(ParseQslSidecar(rewritten).records() == again.records());
    return 0;
}
