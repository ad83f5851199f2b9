#pragma once

#include "platform/result.h"
#include "signal/signal_record.h"

#include <QString>

#include <vector>

namespace orvane {

class FileOps;

// Minutes of signal record on each side of a log entry's time that go with it.
inline constexpr int kSidecarMinutes = 5;

// The file that carries a log entry's signal record, beside the log: "SIG-YYYYMMDD-HHMMSS.CSV"
// for the entry's UTC time.
QString SignalSidecarName(qint64 utcMs);
// The note line that names the file in the entry's notes: "Signal record: SIG-....CSV".
QString SignalSidecarNote(const QString& fileName);
// The signal file named in a log line (in its notes), or an empty text. Only a plain file name
// of the sidecar form is taken, never a path, so a log line cannot point outside the log's
// folder.
QString SignalSidecarOf(const QString& logLine);

// The readings within kSidecarMinutes of utcMs (the readings in time order).
std::vector<SignalReading> ReadingsAround(const std::vector<SignalReading>& readings, qint64 utcMs);
// Writes the readings as a signal file at path (a new file through ReplaceFiles).
[[nodiscard]] Result WriteSignalSidecar(const QString& path,
                                        const std::vector<SignalReading>& readings, FileOps& files);

}  // namespace orvane
