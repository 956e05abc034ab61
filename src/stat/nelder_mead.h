#pragma once

// Unconstrained Nelder–Mead minimisation in the classic compact form
// (reflection 1, contraction 0.5, expansion 2, shrink on failure). Bounds are
// the objective's business: it returns +infinity (or NaN) outside the
// admissible region and the search treats that as a very large value.

#include <functional>
#include <vector>

namespace qv {

struct TNelderMeadResult {
    std::vector<double> Point;
    double Value = 0;
    int Evaluations = 0;
    bool Converged = false;
};

struct TNelderMeadOptions {
    double RelativeTolerance = 1.4901161193847656e-08;  // √(double epsilon)
    int MaxEvaluations = 2000;
};

using TObjective = std::function<double(const std::vector<double>&)>;

// Minimises f from `start`. The first simplex steps every coordinate by a
// tenth of the largest starting magnitude (0.1 when all are 0). Stops when the
// spread of the simplex values falls below RelativeTolerance·(|f(start)| + tol)
// or after MaxEvaluations evaluations. An objective that is not finite at the
// start gives the start back with Converged false.
TNelderMeadResult MinimizeNelderMead(const TObjective& f, const std::vector<double>& start,
                                     const TNelderMeadOptions& options = {});

}  // namespace qv
