/*
 * Holds a fixed table of sixteen broadcast bands, lowest first, and answers lookups on it. BandOf
 * scans the rows in order for the first one whose edges hold a frequency. BandName and BandRowText
 * format one row, and both give empty text for a row number outside the table.
 */
#include "schedule/band_table.h"

namespace orvane {

namespace {

constexpr std::array<Band, kBandCount> kBands{{
    {" LW ", 150, 280},
    {" BCB", 530, 1710},
    {"120m", 2300, 2500},
    {" 90m", 3200, 3400},
    {" 75m", 3900, 4000},
    {" 60m", 4700, 5100},
    {" 49m", 5700, 6250},
    {" 41m", 7100, 7600},
    {" 31m", 9300, 10055},
    {" 25m", 11450, 12150},
    {" 22m", 13550, 13900},
    {" 19m", 14990, 15800},
    {" 16m", 17450, 17925},
    {" 15m", 18900, 19020},
    {" 13m", 21450, 21850},
    {" 11m", 25600, 26100},
}};

// This check guards every row lookup, so a row of -1 or 16 makes both text functions return empty
// text.
bool IsBandRow(int row) {
    return row >= 0 && row < kBandCount;
}

}  // namespace

const std::array<Band, kBandCount>& BandTable() {
    return kBands;
}

std::optional<int> BandOf(double f) {
    for (int row = 0; row < kBandCount; ++row) {
        // Both edges count as inside the band: 9300 and 10055 both give the 31 m row, while 1800
        // falls between rows and gives nothing.
        if (kBands[row].low <= f && f <= kBands[row].high) return row;
    }
    return std::nullopt;
}

QString BandName(int row) {
    if (!IsBandRow(row)) return {};
    return QString::fromLatin1(kBands[row].name);
}

QString BandRowText(int row) {
    if (!IsBandRow(row)) return {};
    const Band& band = kBands[row];
    return QStringLiteral("\t%1\t|\t%2\t-\t%3")
        .arg(QString::fromLatin1(band.name))
        .arg(band.low, 5)
        .arg(band.high, 5);
}

}  // namespace orvane
