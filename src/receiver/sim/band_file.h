#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvane {

class R8Simulator;

namespace sim {

// One line of a band file: a carrier's level from a time on.
struct BandCarrier {
    qint64 hz = 0;
    int level = 0;      // raw meter 0..255
    qint64 fromMs = 0;  // of the receiver's time
};

// Reads a band: one carrier a line, "kHz level" or "kHz level seconds" (the level from that many
// seconds after the start on), fields apart by blanks, tabs or one comma; blank lines and lines
// starting with "#" are skipped. A line that is not that (or a frequency outside 100 kHz ..
// 30 MHz, a level outside 0..255) fails the read naming its line, and carriers stays as it was.
Result ParseBand(const QByteArray& text, const QString& subject, QList<BandCarrier>& carriers);
// The same from a file.
Result ReadBandFile(const QString& path, QList<BandCarrier>& carriers);
// Gives the receiver those carriers.
void ApplyBand(R8Simulator& receiver, const QList<BandCarrier>& carriers);

}  // namespace sim
}  // namespace orvane
