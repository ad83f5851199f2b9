// A reception report template (*.FMR), a season schedule (sked-*.csv) and a log line, as the
// report window reads them. A template is filled or refused with the field and its place named;
// the station found is one the season holds; the mail link made of the report reads back.

#include "fuzz_input.h"
#include "logbook/export_format.h"
#include "logbook/reception_report.h"

#include <QUrl>
#include <QUrlQuery>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    const QList<QByteArray> parts = fuzz::SplitInput(data, size, 3);
    const QStringList format = QString::fromLatin1(parts[0]).split(u'\n');
    const QString line = QString::fromLatin1(parts[2]).section(u'\n', 0, 0);

    ReceptionReportInput input;
    input.logLine = line;
    input.station = StationFromSeason(parts[1], 9580, QStringLiteral("R Australia"), 14 * 60);
    if (input.station.known())
        ORVANE_FUZZ_CHECK(parts[1].contains(input.station.language.toLatin1()) &&
                          parts[1].contains(input.station.target.toLatin1()));
    QStringList report;
    const Result made = MakeReceptionReport(format, input, report);
    if (made) {
        ORVANE_FUZZ_CHECK(report.size() <= format.size());
    } else {
        ORVANE_FUZZ_CHECK(made.reason().startsWith(QStringLiteral("Unknown field [")) ||
                          made.reason().startsWith(QStringLiteral("Only a log entry")));
        return 0;
    }
    const QString text = report.join(u'\n');
    const ReportMail mail = MailOf(text, line);
    const QUrl url(MailtoUrl(QStringLiteral("qsl@example.org"), mail.subject, mail.body),
                   QUrl::StrictMode);
    ORVANE_FUZZ_CHECK(url.isValid());
    ORVANE_FUZZ_CHECK(QUrlQuery(url).queryItemValue(QStringLiteral("subject"),
                                                    QUrl::FullyDecoded) == mail.subject);
    ORVANE_FUZZ_CHECK(ReportTextBytes(text).count("\r\n") == TextLines(text).size());
    return 0;
}
