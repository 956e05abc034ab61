#pragma once

// Variable-metric (BFGS) minimisation with central-difference gradients, in
// the classic compact form: the inverse Hessian estimate starts as the
// identity and is reset whenever a step fails to give a descent direction;
// the line search backtracks by a factor 0.2 until the Armijo condition
// (slope fraction 1e-4) holds. The objective returns +infinity (or NaN)
// outside the admissible region.

#include <vector>

#include "stat/nelder_mead.h"

namespace qv {

struct TQuasiNewtonOptions {
    double RelativeTolerance = 1.4901161193847656e-08;  // √(double epsilon)
    double GradientStep = 1e-3;                         // of the central differences
    int MaxIterations = 100;
};

// Minimises f from `start`. Stops when a step improves f by less than
// RelativeTolerance·(|f| + tol), when no step moves any coordinate, or after
// MaxIterations gradients. Converged is false (and Value not finite) when f
// or a difference of the gradient is not finite, or when the iterations ran
// out.
TNelderMeadResult MinimizeQuasiNewton(const TObjective& f, const std::vector<double>& start,
                                      const TQuasiNewtonOptions& options = {});

}  // namespace qv
