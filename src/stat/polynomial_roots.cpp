#include "stat/polynomial_roots.h"

#include <cmath>
#include <numbers>

namespace qv {
namespace {

using Complex = std::complex<double>;

constexpr int kMaxIterations = 500;

// Value and derivative at z by Horner's scheme (a: constant term first).
void Evaluate(const std::vector<double>& a, Complex z, Complex& p, Complex& dp) {
    p = a.back();
    dp = 0;
    for (size_t i = a.size() - 1; i-- > 0;) {
        dp = dp * z + p;
        p = p * z + a[i];
    }
}

}  // namespace

std::vector<Complex> PolynomialRoots(const std::vector<double>& coefficients) {
    std::vector<double> a = coefficients;
    while (!a.empty() && a.back() == 0) a.pop_back();
    if (a.size() < 2) return {};
    const size_t n = a.size() - 1;
    // Starting points on a circle of the geometric mean radius, turned off the axes.
    const double radius = std::pow(std::fabs(a[0] / a[n]) + 1e-12, 1.0 / static_cast<double>(n));
    std::vector<Complex> z(n);
    for (size_t k = 0; k < n; ++k)
        z[k] = std::polar(
            radius,
            2 * std::numbers::pi * (static_cast<double>(k) + 0.25) / static_cast<double>(n) + 0.4);
    for (int it = 0; it < kMaxIterations; ++it) {
        double largestStep = 0;
        for (size_t k = 0; k < n; ++k) {
            Complex p, dp;
            Evaluate(a, z[k], p, dp);
            if (p == Complex(0)) continue;
            const Complex ratio = p / dp;
            Complex sum = 0;
            for (size_t j = 0; j < n; ++j)
                if (j != k) sum += 1.0 / (z[k] - z[j]);
            const Complex step = ratio / (1.0 - ratio * sum);
            z[k] -= step;
            largestStep = std::max(largestStep, std::abs(step) / std::max(1.0, std::abs(z[k])));
        }
        if (largestStep < 1e-15) break;
    }
    return z;
}

bool RootsWithinRadius(const std::vector<double>& coefficients, double radius) {
    for (const Complex& root : PolynomialRoots(coefficients))
        if (std::abs(root) > radius) return false;
    return true;
}

bool RootsOutsideRadius(const std::vector<double>& coefficients, double radius) {
    for (const Complex& root : PolynomialRoots(coefficients))
        if (std::abs(root) <= radius) return false;
    return true;
}

}  // namespace qv
