#pragma once

// The comparison of two data series point by point: whether they can be
// compared, and the rows of the comparison table (x, both values, their
// difference and their ratio).

#include <string>
#include <vector>

#include "stat/value_format.h"

namespace qv {

class TDataSerie;

// The information shown when the two series cannot be compared: a different
// count of Y values, or else of X values. Empty when they can.
std::string CompareProblem(const TDataSerie& y1, const TDataSerie& y2);

struct TSerieCompareRow {
    std::string X, Y1, Y2;
    std::string Difference;  // y1 − y2; empty when either is not a number
    std::string Ratio;       // y1 / y2; empty when either is not a number, 0 for y2 = 0
};

// One row per point of two comparable series; X from the first serie.
std::vector<TSerieCompareRow> CompareRows(const TDataSerie& y1, const TDataSerie& y2,
                                          const TValueFormat& format);

}  // namespace qv
