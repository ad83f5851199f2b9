#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace orvane {

// Reads a dBASE III table (SW_UPD.DBF) whose columns carry a schedule and writes it as EiBi
// CSV lines, so that one importer reads both. Columns are found by name: KHZ or FREQ, TIME
// ("HHMM-HHMM") or START and END/STOP, DAYS, STATION or NAME, and optionally ITU or COUNTRY,
// LANG or LANGUAGE, TARGET or AREA, REMARKS, P or PERSIST. Deleted rows are skipped. Fails with
// a reason when the file is no such table (damaged header, missing columns, cut short).
Result DbfToEibiCsv(const QByteArray& dbf, QByteArray& csv);

}  // namespace orvane
