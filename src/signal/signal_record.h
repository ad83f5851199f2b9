#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace orvane {

struct PanelState;

// Milliseconds of the UTC time units the record counts in.
inline constexpr qint64 kMsPerSecond = 1'000;
inline constexpr qint64 kMsPerMinute = 60'000;
inline constexpr qint64 kMsPerHour = 3'600'000;
inline constexpr qint64 kMsPerDay = 86'400'000;

// One reading of the live S-meter with what the receiver was tuned to when it was taken.
struct SignalReading {
    qint64 utcMs = 0;  // milliseconds since 1970-01-01 00:00 UTC
    double kHz = 0.0;  // the tuned frequency (the panel's frequency plus the offset)
    qint8 mode = 0;    // the panel's mode code, 0 AM .. 5 USB
    qint8 bw = 1;      // the panel's bandwidth code, 0 "12." .. 5 "0.5"
    quint8 raw = 0;    // the raw meter reading, 0..255
};

// A day's signal file: "SIGNAL-YYYYMMDD.CSV" in the data folder (the current directory).
QString SignalFileName(QDate day);
// The day of a signal file name (any folder part ignored), or an invalid date for any other name.
QDate SignalFileDay(const QString& fileName);

// The first line of a signal file, with its line end.
QByteArray SignalFileHeader();
// One reading as a line of a signal file, with its line end:
// "2026-12-13 18:40:41.500,5975.000,AM,6.0,149,S9+12".
QByteArray SignalLine(const SignalReading& reading);
// Appends the line of a reading to out (no allocation once out has room).
void AppendSignalLine(const SignalReading& reading, QByteArray& out);

// The reading the panel shows now, taken at utcMs.
SignalReading ReadingOf(const PanelState& panel, qint64 utcMs);

// The text of a meter scale value: "S0".."S9", "S9+12".."S9+60".
QString SignalLevelText(double scale);
// The mode and bandwidth texts of their panel codes ("" for an unknown code).
QString SignalModeText(int mode);
QString SignalBandwidthText(int bw);

// What reading a signal file gave: its readings in file order and, when lines were damaged,
// how many and where the first one is, as a message ready to show.
struct SignalFileLoad {
    std::vector<SignalReading> readings;
    int badLines = 0;
    int firstBadLine = 0;  // 1-based line number
    QString message;       // empty when every line read
};

// Reads the bytes of a signal file named name (for the message). A line that does not read as
// a reading (cut short by a crash, damaged, over-long) or is not the very line its reading writes
// (SignalLine) is skipped and counted; every other line is kept. The header line is optional.
SignalFileLoad ParseSignalFile(const QByteArray& bytes, const QString& name);

}  // namespace orvane
