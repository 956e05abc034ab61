#include "stat/distribution_normal.h"

#include <algorithm>
#include <cmath>

#include "base/message_sink.h"

namespace qv {

namespace {

constexpr double kSqrt2Pi = 2.5066282746310005;

TIntegral MakeNormalIntegral() {
    TIntegral integral;
    integral.SetStep(0.01);
    integral.SetRecordAreas(true);
    integral.SetRecordCumulative(true);
    return integral;
}

}  // namespace

TDistribution_Normal::TDistribution_Normal(IMessageSink& messages)
    : fMessages(messages), fIntegral(MakeNormalIntegral()) {}

bool TDistribution_Normal::Init(double mean, double standardDeviation) {
    const double mu = mean, sigma = standardDeviation;
    // Built aside, so that a failure leaves the current tables as they are.
    TIntegral table = MakeNormalIntegral();
    bool made = std::isfinite(mu) && std::isfinite(sigma) && sigma > 0;
    if (made) {
        const double lo = mu - 3.5 * sigma, hi = mu + 3.5 * sigma;
        table.SetStep((hi - lo) / 300);
        made = table.MakeGrid(lo, hi);
    }
    if (!made) {
        fMessages.ShowError("Distribution_Normal() - standard deviation can't be 0.");
        return false;
    }
    const TVariable& x = table.X();
    const double twoSigma2 = 2 * sigma * sigma;
    const double scale = sigma * kSqrt2Pi;
    table.Y().Reserve(x.Count());
    for (int i = 0; i < x.Count(); ++i) {
        const double d = x.GetNumber(i) - mu;
        table.Y().Add(std::exp(-d * d / twoSigma2) / scale);
    }
    table.Integrate();
    fIntegral = std::move(table);
    return true;
}

double TDistribution_Normal::GetZProbability(double x) const {
    const std::span<const double> grid = fIntegral.X().Numbers();
    if (grid.empty()) {
        fMessages.ShowError("Distribution_Normal.GetZProbability() - list is not initialized.");
        return 0;
    }
    if (std::isnan(x)) return 0;  // no grid point is ≤ x
    // The last grid index i with X[i] ≤ x (the grid ascends).
    const auto above = std::upper_bound(grid.begin(), grid.end(), x);
    if (above == grid.begin()) return 0;
    const std::span<const double> cumulative = fIntegral.Cumulative().Numbers();
    if (cumulative.empty()) return 0;
    const size_t i = static_cast<size_t>(above - grid.begin()) - 1;
    // The last grid point has no interval after it: the total area stands for it.
    return i < cumulative.size() ? cumulative[i] : cumulative.back();
}

double TDistribution_Normal::GetQuantile(double p) const {
    const std::span<const double> cumulative = fIntegral.Cumulative().Numbers();
    if (cumulative.empty()) {
        fMessages.ShowError("Distribution_Normal.GetQuantile() - list is not initialized.");
        return 0;
    }
    const std::span<const double> grid = fIntegral.X().Numbers();
    if (std::isnan(p)) return grid.front();  // no running total is ≤ p
    // The last running total ≤ p (the totals never decrease).
    const auto above = std::upper_bound(cumulative.begin(), cumulative.end(), p);
    if (above == cumulative.begin()) return grid.front();
    const size_t j = static_cast<size_t>(above - cumulative.begin()) - 1;
    return grid[j + 1];
}

}  // namespace qv
