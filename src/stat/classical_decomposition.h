#pragma once

// Classical seasonal decomposition by a centred moving average: the trend is
// the moving average over one period (halved end weights for an even period),
// the seasonal figure the mean of the detrended values at each position in
// the period, centred to sum 0 (additive) or to average 1 (multiplicative).

#include <vector>

namespace qv {

struct TClassicalDecomposition {
    std::vector<double> Trend;     // NaN where the moving average is not defined
    std::vector<double> Seasonal;  // the figure repeated over the whole serie
    std::vector<double> Figure;    // one value per position 0 … m−1 of the period
};

// Empty when m < 2 or the serie does not span two full periods.
TClassicalDecomposition DecomposeClassical(const std::vector<double>& y, int m,
                                           bool multiplicative);

}  // namespace qv
