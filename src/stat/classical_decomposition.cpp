/*
 * Decomposes a series by the classical method. It builds the trend with a centred moving average,
 * then detrends every point where the trend is defined. The detrended values are averaged by
 * position mod m into the seasonal figure, which is normalised and then tiled over the series.
 */
#include "stat/classical_decomposition.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {

std::vector<double> CentredMovingAverage(const std::vector<double>& y, int m) {
    const int n = static_cast<int>(y.size());
    const int half = m / 2;
    std::vector<double> weights;
    // An even m takes m + 1 weights with halved ends; m = 4 gives 1/8, 1/4, 1/4, 1/4, 1/8, which
    // sum to 1.
    if (m % 2 == 0) {
        weights.assign(static_cast<size_t>(m + 1), 1.0 / m);
        weights.front() = weights.back() = 0.5 / m;
    } else {
        weights.assign(static_cast<size_t>(m), 1.0 / m);
    }
    std::vector<double> trend(y.size(), std::numeric_limits<double>::quiet_NaN());
    // The trend is defined from half to n − half − 1; the first and last half values stay NaN.
    for (int t = half; t + half < n; ++t) {
        double s = 0;
        for (int k = -half; k <= half; ++k)
            s += weights[static_cast<size_t>(k + half)] * y[static_cast<size_t>(t + k)];
        trend[static_cast<size_t>(t)] = s;
    }
    return trend;
}

}  // namespace

TClassicalDecomposition DecomposeClassical(const std::vector<double>& y, int m,
                                           bool multiplicative) {
    TClassicalDecomposition d;
    const size_t n = y.size();
    // With n ≥ 2m, at least m consecutive trend values are defined. Every position mod m is
    // therefore counted at least once, and the division below never meets a zero count.
    if (m < 2 || n < 2 * static_cast<size_t>(m)) return d;
    d.Trend = CentredMovingAverage(y, m);
    d.Figure.assign(static_cast<size_t>(m), 0.0);
    std::vector<int> counts(static_cast<size_t>(m), 0);
    for (size_t t = 0; t < n; ++t) {
        if (std::isnan(d.Trend[t])) continue;
        const double detrended = multiplicative ? y[t] / d.Trend[t] : y[t] - d.Trend[t];
        // Positions count from the first value of the series, not from any calendar.
        d.Figure[t % static_cast<size_t>(m)] += detrended;
        ++counts[t % static_cast<size_t>(m)];
    }
    double mean = 0;
    for (size_t i = 0; i < d.Figure.size(); ++i) {
        d.Figure[i] /= counts[i];
        mean += d.Figure[i] / m;
    }
    // Dividing by the mean makes the multiplicative figure average 1; subtracting it makes the
    // additive figure sum to 0.
    for (double& f : d.Figure) f = multiplicative ? f / mean : f - mean;
    d.Seasonal.resize(n);
    for (size_t t = 0; t < n; ++t) d.Seasonal[t] = d.Figure[t % static_cast<size_t>(m)];
    return d;
}

}  // namespace qv
