// Log lines exported for other loggers: every entry line gives one ADIF record whose field
// lengths hold (in ASCII only), one well-formed ADX record, and one CSV row.

#include "fuzz_input.h"
#include "logbook/log_interchange.h"

#include <QXmlStreamReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    InterchangeCounts adifCounts;
    const QByteArray adif = AdifExport(lines, QStringLiteral("20260101 000000"), adifCounts);
    ORVANE_FUZZ_CHECK(adifCounts.entries + adifCounts.skipped == lines.size());
    // Walk the records by the field lengths: each must land on the next tag or the record end.
    const qsizetype header = adif.indexOf("<EOH>");
    ORVANE_FUZZ_CHECK(header > 0);
    qsizetype at = header + 5;
    int records = 0;
    while (true) {
        const qsizetype open = adif.indexOf('<', at);
        if (open < 0) break;
        const qsizetype close = adif.indexOf('>', open);
        ORVANE_FUZZ_CHECK(close > open);
        const QByteArray tag = adif.mid(open + 1, close - open - 1);
        at = close + 1;
        if (tag == "EOR") {
            ++records;
            continue;
        }
        const qsizetype colon = tag.indexOf(':');
        ORVANE_FUZZ_CHECK(colon > 0);
        bool ok = false;
        const int length = tag.mid(colon + 1).toInt(&ok);
        ORVANE_FUZZ_CHECK(ok && length > 0 && at + length <= adif.size());
        at += length;
    }
    ORVANE_FUZZ_CHECK(records == adifCounts.entries);
    for (const char c : adif) ORVANE_FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
    // ADX: well-formed XML with one RECORD per entry.
    InterchangeCounts adxCounts;
    QXmlStreamReader xml(AdxExport(lines, QStringLiteral("20260101 000000"), adxCounts));
    int adxRecords = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("RECORD"))
            ++adxRecords;
    ORVANE_FUZZ_CHECK(!xml.hasError());
    ORVANE_FUZZ_CHECK(adxRecords == adifCounts.entries && adxCounts.entries == adifCounts.entries);
    InterchangeCounts csvCounts;
    const QByteArray csv = CsvExport(lines, csvCounts);
    ORVANE_FUZZ_CHECK(csvCounts.entries == adifCounts.entries);
    ORVANE_FUZZ_CHECK(csv.startsWith(CsvExportHeader().toUtf8()));
    return 0;
}
