/*
 * Turns band table rows into the three cells of the band plan grid and a double-clicked cell into
 * the frequencies to tune. BandPlanDoubleClick reads a row through BandPlanCells and converts its
 * edge cells with BandPlanCellFrequency.
 */
#include "database/band_plan.h"

#include "common/text.h"
#include "schedule/band_table.h"

namespace orvane {

QStringList BandPlanCells(int row) {
    const QString text = BandRowText(row);
    // A row with no text gives three empty cells, so a click on its name column tunes nothing.
    if (text.isEmpty()) return {QString(), QString(), QString()};
    return {text.mid(0, 5), text.mid(7, 6), text.mid(15, 6)};
}

double BandPlanCellFrequency(const QString& cell) {
    return (TrimCopy(cell, 2, 5) + QStringLiteral(".0")).toDouble();
}

BandPlanTuning BandPlanDoubleClick(int row, int column) {
    BandPlanTuning tuning;
    const QStringList cells = BandPlanCells(row);
    if (column == 1 || column == 2) {
        const double kHz = BandPlanCellFrequency(cells[column]);
        if (kHz != 0.0) tuning.frequencies.push_back(kHz);
    } else if (column == 0 && !cells[1].isEmpty()) {
        tuning.frequencies = {BandPlanCellFrequency(cells[1]), BandPlanCellFrequency(cells[2])};
        tuning.withVfo = true;
    }
    return tuning;
}

}  // namespace orvane
