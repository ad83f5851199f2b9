/*
 * Links a log entry to a short signal file. The name comes from the entry's UTC time, a note line
 * in the entry names the file, and the readings within kSidecarMinutes of that time are written as
 * a signal file through ReplaceFiles.
 */
#include "signal/signal_sidecar.h"

#include "platform/file_replace.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace orvane {

namespace {

constexpr const char* kNotePrefix = "Signal record: ";

}  // namespace

QString SignalSidecarName(qint64 utcMs) {
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC)
        .toString(QStringLiteral("'SIG-'yyyyMMdd-HHmmss'.CSV'"));
}

QString SignalSidecarNote(const QString& fileName) {
    return QLatin1String(kNotePrefix) + fileName;
}

QString SignalSidecarOf(const QString& logLine) {
    static const QRegularExpression name(
        QStringLiteral("Signal record: (SIG-\\d{8}-\\d{6}\\.CSV)(?![\\w.])"));
    const QRegularExpressionMatch m = name.match(logLine);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::vector<SignalReading> ReadingsAround(const std::vector<SignalReading>& readings,
                                          qint64 utcMs) {
    // The window is inclusive at both ends: 5 minutes gives 300,000 ms on each side.
    const qint64 from = utcMs - kSidecarMinutes * kMsPerMinute;
    const qint64 to = utcMs + kSidecarMinutes * kMsPerMinute;
    // The search needs readings in time order, and the loop stops at the first reading past to.
    const auto first =
        std::lower_bound(readings.begin(), readings.end(), from,
                         [](const SignalReading& r, qint64 t) { return r.utcMs < t; });
    std::vector<SignalReading> out;
    for (auto it = first; it != readings.end() && it->utcMs <= to; ++it) out.push_back(*it);
    return out;
}

Result WriteSignalSidecar(const QString& path, const std::vector<SignalReading>& readings,
                          FileOps& files) {
    // The whole file, header first, is built in memory and then handed over in one ReplaceFiles
    // call.
    QByteArray bytes = SignalFileHeader();
    for (const SignalReading& r : readings) AppendSignalLine(r, bytes);
    return ReplaceFiles({FileContents(path, bytes)}, files);
}

}  // namespace orvane
