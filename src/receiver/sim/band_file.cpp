/*
 * Turns a band description into carriers for the simulator. ParseBand checks each line, converts
 * kHz to Hz and seconds to milliseconds, and replaces the list only when every line is valid.
 * ReadBandFile feeds it the bytes of a file, naming the path in any failure. ApplyBand passes each
 * carrier to R8Simulator::setBandSignal.
 */
#include "receiver/sim/band_file.h"

#include "receiver/sim/r8_simulator.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace orvane::sim {

namespace {
constexpr double kLowestKhz = 100.0;
constexpr double kHighestKhz = 30000.0;
constexpr int kLevelMax = 255;
constexpr int kMsPerSecond = 1000;
}  // namespace

Result ParseBand(const QByteArray& text, const QString& subject, QList<BandCarrier>& carriers) {
    // The pattern is built once and splits on any run of blanks, tabs or commas.
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QList<BandCarrier> read;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = QString::fromLatin1(lines[n]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(separators, Qt::SkipEmptyParts);
        // secondsOk starts as true because the third field is optional.
        bool khzOk = false, levelOk = false, secondsOk = true;
        const double kHz = fields.value(0).toDouble(&khzOk);
        const int level = fields.value(1).toInt(&levelOk);
        const double seconds = fields.size() == 3 ? fields[2].toDouble(&secondsOk) : 0.0;
        if (fields.size() < 2 || fields.size() > 3 || !khzOk || !levelOk || !secondsOk ||
            kHz < kLowestKhz || kHz > kHighestKhz || level < 0 || level > kLevelMax ||
            seconds < 0.0 || !std::isfinite(seconds))
            return Result::Failure(
                subject, QStringLiteral("line %1 is not \"kHz level\" or \"kHz level seconds\" "
                                        "(kHz 100 to 30000, level 0 to 255)")
                             .arg(n + 1));
        // For example, "9580 80 1.5" becomes 9580000 Hz, level 80, from 1500 ms.
        read.append({std::llround(kHz * 1000.0), level, std::llround(seconds * kMsPerSecond)});
    }
    // The list is assigned only after every line has passed, so a failing line leaves the caller's
    // list as it was.
    carriers = read;
    return {};
}

Result ReadBandFile(const QString& path, QList<BandCarrier>& carriers) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Result::Failure(path, file.errorString());
    return ParseBand(file.readAll(), path, carriers);
}

void ApplyBand(R8Simulator& receiver, const QList<BandCarrier>& carriers) {
    // A carrier with the same Hz and start time as an earlier one replaces its level in the
    // simulator.
    for (const BandCarrier& c : carriers) receiver.setBandSignal(c.hz, c.level, c.fromMs);
}

}  // namespace orvane::sim
