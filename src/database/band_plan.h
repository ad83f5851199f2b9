#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

// The three cells of a band plan row: TAB and name, TAB and lower edge, TAB and upper edge.
QStringList BandPlanCells(int row);
// The frequency of an edge cell (its characters 2-6 trimmed, followed by ".0"); 0 for none.
double BandPlanCellFrequency(const QString& cell);

// What a double click on the band plan tunes: in an edge column that edge; in the name column
// the lower and the upper edge, each followed by the VFO button (withVfo).
struct BandPlanTuning {
    std::vector<double> frequencies;
    bool withVfo = false;
};
BandPlanTuning BandPlanDoubleClick(int row, int column);

}  // namespace orvane
