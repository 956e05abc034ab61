#include "stat/correlation.h"

#include <algorithm>
#include <cmath>

#include "stat/variable.h"

namespace qv {

std::string TSampleCorrelation::GetDependenceText() const {
    const double r = std::fabs(R);
    if (r == 0) return "No dependence";
    if (r <= 0.3) return "Low";
    if (r <= 0.5) return "Medium";
    if (r <= 0.7) return "High";
    if (r < 1) return "Very high";
    return "Fixed (functional)";
}

namespace {

bool PresentValuesEqual(const TVariable& v) {
    bool seen = false;
    double first = 0;
    for (int i = 0; i < v.Count(); ++i) {
        if (v.IsNull(i)) continue;
        const double x = v.GetNumber(i);
        if (!seen) {
            first = x;
            seen = true;
        } else if (x != first) {
            return false;
        }
    }
    return true;
}

// The largest |value| (nulls read as 0); 1 when every value is 0.
double LargestMagnitude(const TVariable& v) {
    double largest = 0;
    for (int i = 0; i < v.Count(); ++i) largest = std::max(largest, std::fabs(v.GetValueOrZero(i)));
    return largest > 0 && std::isfinite(largest) ? largest : 1.0;
}

}  // namespace

TSampleCorrelation TCorrelationCalc::CalcCorrelation(const TVariable& x, const TVariable& y) {
    TSampleCorrelation result;
    const int n = x.Count();
    if (n == 0 || n != y.Count()) return result;

    // Σx'² − n·x̄² = Σ(x' − x̄)² − 2(n − p)·x̄² and
    // Σx'y' − n·x̄·ȳ = Σ(x' − x̄)(y' − ȳ) + x̄·ȳ·(px + py − 2n), with x' the value or 0
    // and p the number of present values. R does not change when x or y is
    // scaled, so both are divided by their largest magnitude first: squares of
    // very small or very large values neither vanish nor overflow.
    const double sx = LargestMagnitude(x), sy = LargestMagnitude(y);
    const double mx = x.GetMean() / sx, my = y.GetMean() / sy;
    const double px = x.GetNotNullCount(), py = y.GetNotNullCount();
    double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = x.GetValueOrZero(i) / sx - mx, dy = y.GetValueOrZero(i) / sy - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double vx = PresentValuesEqual(x) ? 0.0 : sxx - 2 * (n - px) * mx * mx;
    const double vy = PresentValuesEqual(y) ? 0.0 : syy - 2 * (n - py) * my * my;
    const double cxy = sxy + mx * my * (px + py - 2.0 * n);
    const double q = std::sqrt(std::max(vx, 0.0)) * std::sqrt(std::max(vy, 0.0));
    const double r = q != 0 ? cxy / q : 0.0;
    if (!std::isfinite(r)) return result;
    result.R = std::clamp(r, -1.0, 1.0);
    result.Calculated = true;
    return result;
}

}  // namespace qv
