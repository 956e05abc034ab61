/*
 * Builds the starting state that the fit refines. A seasonal estimate first gives the m − 1 free
 * seasonal states and a seasonally adjusted series. Level and trend then come from a mean, or a
 * least-squares line, over the first adjusted values. EtsInitialState returns only this free part,
 * and CompleteEtsState later adds the last seasonal state from the normalisation.
 */
#include "stat/ets_initial_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stat/classical_decomposition.h"
#include "stat/small_matrix.h"

namespace qv {
namespace {

// Lowest multiplicative seasonal value kept, both in the states and as the divisor of y, so a
// near-zero or negative seasonal estimate cannot blow up the adjusted series.
constexpr double kSeasonFloor = 0.01;

// Detrended values from y ~ 1 + t + sin(2πt/m) + cos(2πt/m), t = 1 … n (the
// sine dropped for m = 2, where it vanishes).
std::vector<double> HarmonicDetrended(const std::vector<double>& y, int m, bool multiplicative) {
    const int n = static_cast<int>(y.size());
    // With m = 2, sin(πt) is zero at every integer t and would make the design singular; cos takes
    // the last column in both layouts.
    const int cols = m == 2 ? 3 : 4;
    TSmallMatrix x(n, cols);
    for (int t = 0; t < n; ++t) {
        const double time = t + 1;
        x(t, 0) = 1;
        x(t, 1) = time;
        x(t, cols - 1) = std::cos(2 * std::numbers::pi * time / m);
        if (cols == 4) x(t, 2) = std::sin(2 * std::numbers::pi * time / m);
    }
    const std::vector<double> beta = LeastSquares(x, y);
    if (beta.empty()) return {};
    std::vector<double> d(y.size());
    for (int t = 0; t < n; ++t) {
        const double trend = beta[0] + beta[1] * (t + 1);
        d[static_cast<size_t>(t)] =
            multiplicative ? y[static_cast<size_t>(t)] / trend : y[static_cast<size_t>(t)] - trend;
    }
    return d;
}

// Seasonal states s_0 … s_(m−2) (newest first) and the seasonally adjusted serie.
bool SeasonalStart(const std::vector<double>& y, const TEtsForm& form, std::vector<double>& seas,
                   std::vector<double>& adjusted) {
    const int m = form.Period;
    const bool mult = form.Season == EtsComponent::Multiplicative;
    const std::vector<double> seasonal = y.size() < 3 * static_cast<size_t>(m)
                                             ? HarmonicDetrended(y, m, mult)
                                             : DecomposeClassical(y, m, mult).Seasonal;
    if (seasonal.size() != y.size()) return false;
    seas.clear();
    // Takes seasonal[m−1] down to seasonal[1], newest first; seasonal[0] is left out, as the state
    // that the normalisation supplies.
    for (int j = m - 1; j >= 1; --j) seas.push_back(seasonal[static_cast<size_t>(j)]);
    adjusted.resize(y.size());
    if (!mult) {
        for (size_t t = 0; t < y.size(); ++t) adjusted[t] = y[t] - seasonal[t];
        return true;
    }
    double sum = 0;
    for (double& s : seas) {
        s = std::max(s, kSeasonFloor);
        sum += s;
    }
    // Rescales only when the floored states already sum past m, which would make the completed
    // last state m − sum negative; the division brings their sum below 1, e.g. m = 4 with states
    // 2, 2, 1 (sum 5) gives about 0.398, 0.398, 0.199.
    if (sum > m)
        for (double& s : seas) s /= sum + kSeasonFloor * static_cast<double>(seas.size());
    for (size_t t = 0; t < y.size(); ++t) adjusted[t] = y[t] / std::max(seasonal[t], kSeasonFloor);
    return true;
}

}  // namespace

std::vector<double> EtsInitialState(const std::vector<double>& y, const TEtsForm& form) {
    std::vector<double> seas, adjusted = y;
    if (form.HasSeason() && (y.size() < 4 || !SeasonalStart(y, form, seas, adjusted))) return {};
    const int m = form.HasSeason() ? form.Period : 1;
    const size_t first = std::min(static_cast<size_t>(std::max(10, 2 * m)), adjusted.size());
    std::vector<double> state;
    if (!form.HasTrend()) {
        double sum = 0;
        for (size_t t = 0; t < first; ++t) sum += adjusted[t];
        state.push_back(sum / static_cast<double>(first));
    } else {
        double mx = 0, my = 0;
        for (size_t t = 0; t < first; ++t) {
            mx += static_cast<double>(t + 1);
            my += adjusted[t];
        }
        mx /= static_cast<double>(first);
        my /= static_cast<double>(first);
        double sxy = 0, sxx = 0;
        for (size_t t = 0; t < first; ++t) {
            const double dx = static_cast<double>(t + 1) - mx;
            sxy += dx * (adjusted[t] - my);
            sxx += dx * dx;
        }
        double b = sxx > 0 ? sxy / sxx : 0.0;
        double l = my - b * mx;
        // l is the fitted line at t = 0 and b its slope, so l + b is its value at t = 1; when that
        // is within 1e-8 of zero, the two are scaled apart, e.g. l = 5, b = −5 gives 5.005 − 4.995
        // = 0.01.
        if (std::fabs(l + b) < 1e-8) {
            l *= 1.001;
            b *= 0.999;
        }
        state.push_back(l);
        state.push_back(b);
    }
    state.insert(state.end(), seas.begin(), seas.end());
    return state;
}

std::vector<double> CompleteEtsState(const std::vector<double>& free, const TEtsForm& form) {
    std::vector<double> full = free;
    if (!form.HasSeason()) return full;
    const size_t firstSeason = form.HasTrend() ? 2 : 1;
    double sum = 0;
    for (size_t i = firstSeason; i < free.size(); ++i) sum += free[i];
    // e.g. multiplicative with m = 4 and free seasons 1.1, 0.9, 1.2 gives 4 − 3.2 = 0.8; additive
    // gives −sum.
    const double total = form.Season == EtsComponent::Multiplicative ? form.Period : 0.0;
    full.push_back(total - sum);
    return full;
}

}  // namespace qv
