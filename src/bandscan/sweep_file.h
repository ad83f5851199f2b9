#pragma once

#include "bandscan/band_sweep.h"
#include "platform/file_replace.h"
#include "platform/result.h"
#include "receiver/receiver_model.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace orvane {

// A day's band scan file: "BANDSCAN-YYYYMMDD.CSV" in the data folder, one line per step of every
// sweep of that UTC day, after the header "UTC,kHz,Reading".
QString BandScanFileName(QDate day);
// The header line, with its line end.
QByteArray BandScanFileHeader();
// One reading as a line, with its line end: "2026-12-14 19:30:05,5975.00,180".
QByteArray BandScanLine(const SweepReading& reading);

// Appends a pass's readings to the day files of folder (a pass over midnight goes to both days),
// each file replaced whole through ops, so that a failure leaves the file as it was. A file that
// exists but cannot be read is left alone and fails the append.
Result AppendBandScan(const QString& folder, const SweepPass& pass, FileOps& ops);

// What reading a band scan file gave: its sweeps (a new one begins where the frequency does not
// rise) and, when lines were damaged, how many, where the first one is, and a message.
struct BandScanLoad {
    std::vector<SweepPass> sweeps;
    int badLines = 0;
    int firstBadLine = 0;  // 1-based
    QString message;       // empty when every line read
};

// Reads the bytes of a band scan file named name (for the message). A line that does not read as
// a reading (cut short, damaged, over-long, a reading outside 0..255) is skipped and counted;
// every other line is kept. The header is optional.
BandScanLoad ParseBandScanFile(const QByteArray& bytes, const QString& name);

// The days with a band scan file in folder, the newest first.
std::vector<QDate> BandScanDays(const QString& folder);

// The sweeps of a day file that the picture shows: those over the range of the newest sweep
// (starting at its first frequency; those that end before the furthest were cut short), oldest
// first, at most most of them (the newest); each marked as carriers only when model is the R8,
// which reports no meter, and none of its own readings is a meter reading (above 1), so that an
// R8A's sweeps in the same file keep their levels. steps are the frequencies of the fullest.
struct LoadedSweeps {
    std::vector<SweepPass> sweeps;
    std::vector<double> steps;
    int otherRanges = 0;  // sweeps of the file over other ranges, left out
    int leftOut = 0;      // sweeps of the range beyond most, the oldest, left out
};
LoadedSweeps SweepsOfNewestRange(const std::vector<SweepPass>& sweeps, ReceiverModel model,
                                 int most);

}  // namespace orvane
