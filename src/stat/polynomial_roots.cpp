#include "stat/polynomial_roots.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace qv {
namespace {

using Complex = std::complex<double>;

constexpr int kMaxIterations = 500;
// Far wider than the error of the roots found by iteration (about 1e-15 of
// their modulus for a simple root, 1e-8 for a double one) and than that of
// the reduction.
constexpr double kCertainMargin = 1e-6;

// Value and derivative at z by Horner's scheme (a: constant term first).
void Evaluate(const std::vector<double>& a, Complex z, Complex& p, Complex& dp) {
    p = a.back();
    dp = 0;
    for (size_t i = a.size() - 1; i-- > 0;) {
        dp = dp * z + p;
        p = p * z + a[i];
    }
}

// The Schur–Cohn reduction: true when every root of the polynomial (constant
// term first) lies strictly inside the circle of the given radius. Each step
// replaces p by (aₙ·p − a₀·p*)/z, p* the polynomial read backwards, which has
// one root fewer inside the circle and the same outside; it needs |a₀| < |aₙ|.
bool SchurStable(const std::vector<double>& a, double radius, std::vector<double>& c,
                 std::vector<double>& next) {
    const size_t n = a.size() - 1;
    c.resize(a.size());
    next.resize(a.size());
    double power = 1;
    for (size_t k = 0; k <= n; ++k) {
        c[k] = a[k] * power;
        power *= radius;
    }
    for (size_t m = n; m > 0; --m) {
        const double first = c[0], last = c[m];
        if (!(std::fabs(first) < std::fabs(last))) return false;
        double largest = 0;
        for (size_t k = 0; k < m; ++k) {
            next[k] = last * c[k + 1] - first * c[m - 1 - k];
            largest = std::max(largest, std::fabs(next[k]));
        }
        if (!(largest > 0) || !std::isfinite(largest)) return false;
        for (size_t k = 0; k < m; ++k) c[k] = next[k] / largest;
    }
    return true;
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

std::optional<bool> CertainlyWithinRadius(const std::vector<double>& coefficients, double radius) {
    const size_t size = coefficients.size();
    if (size < 2 || coefficients.front() == 0 || coefficients.back() == 0 || !(radius > 0))
        return std::nullopt;
    for (double v : coefficients)
        if (!std::isfinite(v)) return std::nullopt;
    thread_local std::vector<double> work, next;
    if (SchurStable(coefficients, radius * (1 - kCertainMargin), work, next)) return true;
    if (!SchurStable(coefficients, radius * (1 + kCertainMargin), work, next)) return false;
    return std::nullopt;
}

}  // namespace qv
