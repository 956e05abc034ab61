/*
 * Computes the Shapiro–Wilk W of a sorted sample and its p-value by Royston's approximation.
 * Coefficients builds the upper half of the coefficient vector from negated normal scores and
 * corrects the one or two largest by polynomials in 1/√n. ShapiroWilkRoyston mirrors these
 * coefficients with opposite sign onto the lower half and takes W as their squared correlation
 * with the data. It then turns ln(1 − W) into a p-value by a normal approximation chosen by sample
 * size.
 */
#include "stat/shapiro_wilk_royston.h"

#include <cmath>

#include "stat/probability.h"

namespace qv {
namespace {

constexpr size_t kMaxCount = 5000;

// c[0] + c[1]·x + … (Royston's polynomial approximations).
double Poly(std::initializer_list<double> c, double x) {
    double y = 0, power = 1;
    for (double v : c) {
        y += v * power;
        power *= x;
    }
    return y;
}

// The coefficients a_1 … a_(n/2) (a[0] unused), largest first, positive.
std::vector<double> Coefficients(size_t n) {
    const size_t half = n / 2;
    std::vector<double> a(half + 1, 0.0);
    if (n == 3) {
        a[1] = std::sqrt(0.5);
        return a;
    }
    const double an = double(n);
    std::vector<double> m(half + 1);
    double summ2 = 0;
    for (size_t i = 1; i <= half; ++i) {
        m[i] = -NormalQuantile((double(i) - 0.375) / (an + 0.25));
        summ2 += m[i] * m[i];
    }
    summ2 *= 2;
    const double ssumm2 = std::sqrt(summ2), rsn = 1 / std::sqrt(an);
    const double a1 =
        Poly({0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056}, rsn) + m[1] / ssumm2;
    a[1] = a1;
    size_t first = 2;
    double fac;
    if (n > 5) {
        const double a2 =
            Poly({0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633}, rsn) + m[2] / ssumm2;
        // The remaining scores are divided by fac so that the squares of all coefficients, both
        // halves counted, sum to 1: Σ over i ≥ 3 of 2(m_i/fac)² equals 1 − 2a1² − 2a2².
        fac = std::sqrt((summ2 - 2 * m[1] * m[1] - 2 * m[2] * m[2]) /
                        (1 - 2 * a1 * a1 - 2 * a2 * a2));
        a[2] = a2;
        first = 3;
    } else {
        fac = std::sqrt((summ2 - 2 * m[1] * m[1]) / (1 - 2 * a1 * a1));
    }
    for (size_t i = first; i <= half; ++i) a[i] = m[i] / fac;
    return a;
}

}  // namespace

std::optional<TRoystonW> ShapiroWilkRoyston(const std::vector<double>& x) {
    const size_t n = x.size();
    if (n < 3 || n > kMaxCount) return std::nullopt;
    const double range = x[n - 1] - x[0];
    // The input must be ascending, since the range is taken as last minus first. A NaN range also
    // fails this test.
    if (!(range > 0)) return std::nullopt;
    const std::vector<double> a = Coefficients(n);

    // W as the squared correlation of the data with the coefficients, each
    // scaled by the range (the coefficient of x_i is −a for the lower half).
    const auto coefficient = [&](size_t i) {
        const size_t j = n - 1 - i;
        if (i == j) return 0.0;
        // Example for n = 5: x_0 gets −a1, x_1 gets −a2, x_2 (the middle) gets 0, x_3 gets a2 and
        // x_4 gets a1.
        return i < j ? -a[i + 1] : a[j + 1];
    };
    double meanA = 0, meanX = 0;
    for (size_t i = 0; i < n; ++i) {
        meanA += coefficient(i);
        // Dividing by the range does not change the correlation.
        meanX += x[i] / range;
    }
    meanA /= double(n);
    meanX /= double(n);
    double ssa = 0, ssx = 0, sax = 0;
    for (size_t i = 0; i < n; ++i) {
        const double da = coefficient(i) - meanA, dx = x[i] / range - meanX;
        ssa += da * da;
        ssx += dx * dx;
        sax += da * dx;
    }
    const double root = std::sqrt(ssa * ssx);
    const double w1 = (root - sax) * (root + sax) / (ssa * ssx);  // 1 − W without cancellation
    TRoystonW result;
    result.W = 1 - w1;

    const double an = double(n);
    if (n == 3) {
        const double p = 6 / M_PI * (std::asin(std::sqrt(result.W)) - M_PI / 3);
        result.PValue = p < 0 ? 0 : p;
        return result;
    }
    double y = std::log(w1), mean, sd;
    if (n <= 11) {
        const double gamma = Poly({-2.273, 0.459}, an);
        if (y >= gamma) {
            result.PValue = 1e-99;  // beyond the approximation: as small as it gets
            return result;
        }
        // Up to n = 11, ln(1 − W) is mapped to −ln(γ − ln(1 − W)) with γ = −2.273 + 0.459n; this
        // is defined only below γ, which the check above ensures.
        y = -std::log(gamma - y);
        mean = Poly({0.544, -0.39978, 0.025054, -6.714e-4}, an);
        sd = std::exp(Poly({1.3822, -0.77857, 0.062767, -0.0020322}, an));
    } else {
        const double ln = std::log(an);
        mean = Poly({-1.5861, -0.31082, -0.083751, 0.0038915}, ln);
        sd = std::exp(Poly({-0.4803, -0.082676, 0.0030302}, ln));
    }
    result.PValue = NormalUpperTail((y - mean) / sd);
    return result;
}

}  // namespace qv
