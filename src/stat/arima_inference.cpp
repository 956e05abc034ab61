#include "stat/arima_inference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qv {
namespace {

// Relative step of the central differences: the log-likelihood is smooth, and
// a step of this size balances truncation against rounding error.
constexpr double kStep = 1e-4;

class TLogLikelihood {
  public:
    TLogLikelihood(const std::vector<double>& y, const TArimaFit& fit)
        : fY(y), fFit(fit), fCentre(At(fit.Coefficients)) {}

    std::optional<double> At(const std::vector<double>& c) const {
        const auto f = EvaluateArima(fY, fFit.Order, fFit.Constant, c);
        if (!f || !std::isfinite(f->LogLikelihood)) return std::nullopt;
        return f->LogLikelihood;
    }

    // ∂²ℓ/∂c_i∂c_j at the fitted coefficients by central differences.
    std::optional<double> Second(int i, int j, double hi, double hj) const {
        const auto shifted = [&](double si, double sj) -> std::optional<double> {
            std::vector<double> x = fFit.Coefficients;
            x[size_t(i)] += si;
            x[size_t(j)] += sj;
            return At(x);
        };
        if (i == j) {
            const auto plus = shifted(hi, 0), minus = shifted(-hi, 0);
            if (!plus || !minus || !fCentre) return std::nullopt;
            return (*plus - 2 * *fCentre + *minus) / (hi * hi);
        }
        const auto pp = shifted(hi, hj), pm = shifted(hi, -hj), mp = shifted(-hi, hj),
                   mm = shifted(-hi, -hj);
        if (!pp || !pm || !mp || !mm) return std::nullopt;
        return (*pp - *pm - *mp + *mm) / (4 * hi * hj);
    }

  private:
    const std::vector<double>& fY;
    const TArimaFit& fFit;
    std::optional<double> fCentre;  // ℓ at the fitted coefficients
};

// The diagonal of a⁻¹ for a symmetric positive definite a (k×k, row-major),
// by its Cholesky factor; none when a is not positive definite.
std::optional<std::vector<double>> InverseDiagonal(std::vector<double> a, int k) {
    const auto at = [&](int r, int c) -> double& { return a[size_t(r * k + c)]; };
    for (int j = 0; j < k; ++j) {
        double d = at(j, j);
        for (int m = 0; m < j; ++m) d -= at(j, m) * at(j, m);
        if (!(d > 0)) return std::nullopt;
        at(j, j) = std::sqrt(d);
        for (int i = j + 1; i < k; ++i) {
            double s = at(i, j);
            for (int m = 0; m < j; ++m) s -= at(i, m) * at(j, m);
            at(i, j) = s / at(j, j);
        }
    }
    // a⁻¹ = L⁻ᵀL⁻¹, so (a⁻¹)_ii = |L⁻¹e_i|², with L z = e_i by forward substitution.
    std::vector<double> diagonal(size_t(k), 0.0);
    for (int col = 0; col < k; ++col) {
        std::vector<double> z(size_t(k), 0.0);
        for (int i = col; i < k; ++i) {
            double s = i == col ? 1.0 : 0.0;
            for (int m = col; m < i; ++m) s -= at(i, m) * z[size_t(m)];
            z[size_t(i)] = s / at(i, i);
            diagonal[size_t(col)] += z[size_t(i)] * z[size_t(i)];
        }
    }
    return diagonal;
}

}  // namespace

std::vector<double> ArimaStandardErrors(const std::vector<double>& y, const TArimaFit& fit) {
    const int k = static_cast<int>(fit.Coefficients.size());
    const std::vector<double> none(size_t(k), std::numeric_limits<double>::quiet_NaN());
    if (k == 0) return none;
    const TLogLikelihood logLik(y, fit);
    std::vector<double> steps;
    for (double c : fit.Coefficients) steps.push_back(kStep * std::max(std::fabs(c), 1.0));
    std::vector<double> information(size_t(k * k));
    for (int i = 0; i < k; ++i)
        for (int j = 0; j <= i; ++j) {
            const auto h = logLik.Second(i, j, steps[size_t(i)], steps[size_t(j)]);
            if (!h) return none;
            information[size_t(i * k + j)] = information[size_t(j * k + i)] = -*h;
        }
    const auto variance = InverseDiagonal(information, k);
    if (!variance) return none;
    std::vector<double> se;
    for (double v : *variance) se.push_back(std::sqrt(v));
    return se;
}

}  // namespace qv
