/*
 * Decides how many ordinary and seasonal differences a series needs. Ordinary differences repeat a
 * KPSS level test with a short lag and keep differencing while the statistic exceeds the 5 %
 * critical value, up to maxD. Seasonal differencing is chosen when the seasonal strength of an
 * additive classical decomposition is above a fixed limit. Small helpers test for constancy and
 * compute the sample variance.
 */
#include "stat/unit_root.h"

#include <algorithm>
#include <cmath>

#include "stat/classical_decomposition.h"

namespace qv {
namespace {

constexpr double kKpssCritical5 = 0.463;
constexpr double kSeasonalStrengthLimit = 0.64;

bool IsConstant(const std::vector<double>& y) {
    return std::all_of(y.begin(), y.end(), [&](double v) { return v == y.front(); });
}

double Variance(const std::vector<double>& v) {
    double mean = 0;
    for (double x : v) mean += x;
    mean /= static_cast<double>(v.size());
    double ss = 0;
    for (double x : v) ss += (x - mean) * (x - mean);
    // Divides by size − 1, so at least two values are needed; SeasonalStrength checks this first.
    return ss / static_cast<double>(v.size() - 1);
}

}  // namespace

// The statistic is Σ S_t² / n² over a long-run variance, where S_t are partial sums of deviations
// from the mean. The long-run variance is the mean square plus Bartlett-weighted autocovariances
// with weight 1 − s/(lags+1); lags = 2 weights them 2/3 and 1/3.
double KpssStatistic(const std::vector<double>& y, int lags) {
    const size_t n = y.size();
    double mean = 0;
    for (double v : y) mean += v;
    mean /= static_cast<double>(n);
    std::vector<double> e(n);
    for (size_t t = 0; t < n; ++t) e[t] = y[t] - mean;
    double partial = 0, sumS2 = 0, s2 = 0;
    for (size_t t = 0; t < n; ++t) {
        partial += e[t];
        sumS2 += partial * partial;
        s2 += e[t] * e[t];
    }
    s2 /= static_cast<double>(n);
    for (int s = 1; s <= lags; ++s) {
        double cov = 0;
        for (size_t t = static_cast<size_t>(s); t < n; ++t)
            cov += e[t] * e[t - static_cast<size_t>(s)];
        s2 += 2.0 * (1.0 - s / (lags + 1.0)) * cov / static_cast<double>(n);
    }
    return sumS2 / (static_cast<double>(n) * static_cast<double>(n)) / s2;
}

int KpssShortLag(int n) {
    // For n = 100: 3·10/13 ≈ 2.3, truncated to 2.
    return static_cast<int>(std::trunc(3 * std::sqrt(n) / 13));
}

int DifferencesByKpss(const std::vector<double>& y, int maxD) {
    std::vector<double> x = y;
    // Fewer than 3 points or a constant series gives 0; a constant series would make the variance
    // 0.
    if (x.size() < 3 || IsConstant(x)) return 0;
    int d = 0;
    const auto rejects = [](const std::vector<double>& v) {
        return KpssStatistic(v, KpssShortLag(static_cast<int>(v.size()))) > kKpssCritical5;
    };
    bool difference = rejects(x);
    while (difference && d < maxD) {
        ++d;
        std::vector<double> next;
        // Each difference shortens the series by one, and the size and constancy are checked again
        // before the next test.
        for (size_t t = 1; t < x.size(); ++t) next.push_back(x[t] - x[t - 1]);
        x.swap(next);
        if (x.size() < 3 || IsConstant(x)) return d;
        difference = rejects(x);
    }
    return d;
}

double SeasonalStrength(const std::vector<double>& y, int period) {
    const TClassicalDecomposition dec = DecomposeClassical(y, period, false);
    if (dec.Seasonal.empty()) return 0;
    std::vector<double> remainder, detrended;
    for (size_t t = 0; t < y.size(); ++t) {
        // The trend is NaN where the moving average is undefined, and those points drop out of
        // both series.
        if (std::isnan(dec.Trend[t])) continue;
        remainder.push_back(y[t] - dec.Trend[t] - dec.Seasonal[t]);
        detrended.push_back(y[t] - dec.Trend[t]);
    }
    if (remainder.size() < 2) return 0;
    const double total = Variance(detrended);
    // !(total > 0) also rejects a NaN variance.
    if (!(total > 0)) return 0;
    return std::max(0.0, std::min(1.0, 1 - Variance(remainder) / total));
}

int SeasonalDifferencesByStrength(const std::vector<double>& y, int period) {
    // The series needs more than two full periods: period 12 needs at least 25 points.
    if (period < 2 || y.size() <= 2 * static_cast<size_t>(period) || IsConstant(y)) return 0;
    return SeasonalStrength(y, period) > kSeasonalStrengthLimit ? 1 : 0;
}

}  // namespace qv
