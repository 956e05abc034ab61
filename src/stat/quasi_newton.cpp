/*
 * Minimises f by BFGS: each pass moves along −B·g, with B the inverse Hessian estimate and g the
 * gradient, backtracking until the Armijo condition holds, then updates B from the step and
 * gradient change. B returns to the identity when the update fails, after more than 2n gradients
 * since the last reset, or on a stall.
 */
#include "stat/quasi_newton.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {

constexpr double kStepReduction = 0.2;
constexpr double kAcceptance = 1e-4;
// Coordinates are compared at this magnitude to decide that a step no longer
// moves them.
constexpr double kMoveTest = 10.0;

// Central differences; false when one of the values is not finite.
bool Gradient(const TObjective& f, std::vector<double> x, double step, std::vector<double>& g,
              int& evaluations) {
    // x is a copy, so each coordinate can be shifted and restored without touching the caller's
    // point.
    for (size_t i = 0; i < x.size(); ++i) {
        const double xi = x[i];
        x[i] = xi + step;
        const double up = f(x);
        x[i] = xi - step;
        const double down = f(x);
        x[i] = xi;
        evaluations += 2;
        if (!std::isfinite(up) || !std::isfinite(down)) return false;
        g[i] = (up - down) / (2 * step);
    }
    return true;
}

using TMatrix = std::vector<std::vector<double>>;

void ResetToIdentity(TMatrix& b) {
    for (size_t i = 0; i < b.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) b[i][j] = i == j ? 1.0 : 0.0;
}

// The BFGS update of the inverse Hessian estimate from the step t and the
// gradient change c; false when the curvature t'c is not positive.
bool UpdateInverseHessian(TMatrix& b, const std::vector<double>& t, const std::vector<double>& c) {
    const size_t n = t.size();
    double d1 = 0;
    for (size_t i = 0; i < n; ++i) d1 += t[i] * c[i];
    // A non-positive t'c would not keep B positive definite; the caller resets B instead.
    if (!(d1 > 0)) return false;
    std::vector<double> bc(n, 0.0);
    double d2 = 0;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) bc[i] += b[i][j] * c[j];
        d2 += bc[i] * c[i];
    }
    d2 = 1 + d2 / d1;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            b[i][j] += (d2 * t[i] * t[j] - bc[i] * t[j] - t[i] * bc[j]) / d1;
    return true;
}

}  // namespace

TNelderMeadResult MinimizeQuasiNewton(const TObjective& f, const std::vector<double>& start,
                                      const TQuasiNewtonOptions& options) {
    TNelderMeadResult result;
    result.Point = start;
    result.Value = f(start);
    result.Evaluations = 1;
    const size_t n = start.size();
    // With no coordinates there is nothing to move, so a finite starting value counts as
    // converged.
    if (!std::isfinite(result.Value) || n == 0) {
        result.Converged = n == 0 && std::isfinite(result.Value);
        return result;
    }
    std::vector<double>& x = result.Point;
    std::vector<double> g(n), previousG(n), from(n), direction(n);
    const auto fail = [&] {
        result.Value = std::numeric_limits<double>::quiet_NaN();
        result.Converged = false;
        return result;
    };
    if (!Gradient(f, x, options.GradientStep, g, result.Evaluations)) return fail();
    TMatrix b(n, std::vector<double>(n));
    // lastReset == gradients marks that B was reset as of the latest gradient.
    int gradients = 1, lastReset = 1, iterations = 1;
    size_t unmoved = 0;
    do {
        if (lastReset == gradients) ResetToIdentity(b);
        from = x;
        previousG = g;
        double slope = 0;
        for (size_t i = 0; i < n; ++i) {
            double s = 0;
            for (size_t j = 0; j < n; ++j) s -= b[i][j] * g[j];
            direction[i] = s;
            slope += s * g[i];
        }
        // Only a descent direction (negative slope g'd) is searched.
        if (slope < 0) {
            double step = 1;
            double value = result.Value;
            bool accepted = false;
            do {
                unmoved = 0;
                for (size_t i = 0; i < n; ++i) {
                    x[i] = from[i] + step * direction[i];
                    // Coordinates are compared after adding 10, so a change too small to alter 10
                    // + x counts as no move.
                    if (kMoveTest + from[i] == kMoveTest + x[i]) ++unmoved;
                }
                if (unmoved < n) {
                    value = f(x);
                    ++result.Evaluations;
                    // Armijo: accept when f drops by at least 1e-4 of the predicted decrease
                    // slope·step; a rejected step shrinks by 0.2.
                    accepted =
                        std::isfinite(value) && value <= result.Value + slope * step * kAcceptance;
                    if (!accepted) step *= kStepReduction;
                }
            } while (!(unmoved == n || accepted));
            const bool enough =
                std::fabs(value - result.Value) >
                options.RelativeTolerance * (std::fabs(result.Value) + options.RelativeTolerance);
            // A gain within the relative tolerance is treated like a stall, but its value is kept.
            if (!enough) {
                unmoved = n;
                result.Value = value;
            }
            if (unmoved < n) {
                result.Value = value;
                if (!Gradient(f, x, options.GradientStep, g, result.Evaluations)) return fail();
                ++gradients;
                ++iterations;
                for (size_t i = 0; i < n; ++i) {
                    // direction becomes the actual step t and previousG the gradient change c for
                    // the update.
                    direction[i] *= step;
                    previousG[i] = g[i] - previousG[i];
                }
                if (!UpdateInverseHessian(b, direction, previousG)) lastReset = gradients;
            } else if (lastReset < gradients) {
                unmoved = 0;
                lastReset = gradients;
            }
        } else {
            // Not a descent direction: stop if B is already the identity, else reset it.
            unmoved = 0;
            if (lastReset == gradients)
                unmoved = n;
            else
                lastReset = gradients;
        }
        // Running out of iterations returns without setting Converged.
        if (iterations >= options.MaxIterations) return result;
        if (gradients - lastReset > 2 * static_cast<int>(n)) lastReset = gradients;
    } while (unmoved != n || lastReset != gradients);
    result.Converged = true;
    return result;
}

}  // namespace qv
