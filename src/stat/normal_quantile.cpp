/*
 * Computes the standard normal CDF through erfc, and its inverse as a piecewise rational first
 * guess refined by two Halley steps on F(x) − p. NormalQuantile handles the ends and NaN, then
 * mirrors the upper half onto the lower, so the guess and the refinement only see p ≤ 0.5.
 */
#include "stat/normal_quantile.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace qv {
namespace {

// A rational approximation good to about 1e-9 (central region and tails).
double FirstGuess(double p) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    constexpr double kLow = 0.02425;
    // Lower tail: the rational form is in q = √(−2 ln p), with p > 0 here because NormalQuantile
    // returns early at 0. For example, p = 0.01 gives q ≈ 3.03.
    if (p < kLow) {
        const double q = std::sqrt(-2 * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // Upper tail by symmetry. When called from NormalQuantile this branch is not reached, since p
    // ≤ 0.5 there.
    if (p > 1 - kLow) return -FirstGuess(1 - p);
    // Central region: an odd rational function of q = p − 0.5, so p = 0.5 gives exactly 0.
    const double q = p - 0.5, r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

}  // namespace

double NormalProbability(double z) {
    // Φ(z) = erfc(−z/√2)/2. In the lower tail erfc keeps its relative accuracy, where a form 1 +
    // erf would cancel.
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

double NormalQuantile(double p) {
    // The range test is negated so that a NaN p fails it and gets NaN back.
    if (!(p >= 0 && p <= 1)) return std::numeric_limits<double>::quiet_NaN();
    if (p == 0) return -std::numeric_limits<double>::infinity();
    if (p == 1) return std::numeric_limits<double>::infinity();
    // 1 − p is exact above 1/2; the lower tail keeps every digit of F(x) − p.
    if (p > 0.5) return -NormalQuantile(1 - p);
    double x = FirstGuess(p);
    // Halley steps on F(x) − p; two are more than enough from a 1e-9 start.
    for (int i = 0; i < 2; ++i) {
        const double e = NormalProbability(x) - p;
        // u = e/φ(x) is the Newton step, since the density is exp(−x²/2)/√(2π). Dividing by 1 +
        // x·u/2 adds Halley's correction, because φ′(x) = −x·φ(x).
        const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
        x -= u / (1 + x * u / 2);
    }
    return x;
}

}  // namespace qv
