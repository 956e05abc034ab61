#include "stat/normal_quantile.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace qv {
namespace {

// Abramowitz and Stegun 26.2.23 for the upper tail q ≤ 0.5 (error < 4.5e-4).
double RoughUpper(double q) {
    const double t = std::sqrt(-2 * std::log(q));
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                   (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
}

double UpperTail(double x) {
    return 0.5 * std::erfc(x / std::numbers::sqrt2);
}

}  // namespace

double NormalQuantile(double p) {
    if (!(p > 0 && p < 1)) return std::numeric_limits<double>::quiet_NaN();
    const double q = p < 0.5 ? p : 1 - p;  // the smaller tail
    double x = RoughUpper(q);
    for (int i = 0; i < 6; ++i) {
        const double density = std::exp(-0.5 * x * x) / std::sqrt(2 * std::numbers::pi);
        const double step = (UpperTail(x) - q) / density;
        x += step;
        if (std::fabs(step) < 1e-15 * std::max(1.0, std::fabs(x))) break;
    }
    return p < 0.5 ? -x : x;
}

}  // namespace qv
