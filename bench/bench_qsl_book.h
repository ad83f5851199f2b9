#pragma once

#include "logbook/qsl_sidecar.h"

#include <QDate>
#include <QStringList>

namespace orvane::bench {

// The QSL records the QSL benchmarks give a generated log: a report for one entry in
// reportEvery, sent up to 400 days before today, and a reply (a card or an e-QSL) for half of
// those, 60 days after the report.
inline void FillQslBook(const QStringList& lines, int reportEvery, const QDate& today,
                        QslBook& book) {
    for (int i = 0; i < lines.size(); i += reportEvery) {
        QslRecord r = *QslRecordFor(lines.at(i));
        r.sent = today.addDays(-(i % 400));
        if (i % (2 * reportEvery) == 0) {
            r.received = r.sent.addDays(60);
            r.replyKind = i % 4 == 0 ? QslReplyKind::Card : QslReplyKind::EQsl;
        }
        book.set(r);
    }
}

}  // namespace orvane::bench
