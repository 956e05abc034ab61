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

// An objective that takes several points at once (count ≤ kNelderMeadLanes)
// and gives their values in order: values[i], its value at *points[i], when
// wanted(i, values) says that the value is wanted, given the values before
// it (values[i] is not read otherwise). A pass may thus leave out work that
// only some points need.
constexpr int kNelderMeadLanes = 4;
using TWantedValue = std::function<bool(int i, const double* values)>;
using TBatchObjective = std::function<void(const std::vector<double>* const* points, int count,
                                           const TWantedValue& wanted, double* values)>;

// The same search, to the last bit, for an objective that evaluates several
// points in one pass (up to `lanes` of them): each step evaluates its
// reflection together with the points that may follow it (the contraction
// from the reflection, the one from the high vertex and the expansion, in
// that order of preference; only the value of the one that follows is
// wanted), the simplex's vertices lanes at a time. A point evaluated ahead
// and not needed counts for nothing: the evaluations, the stop and every
// choice are those of the serial search.
TNelderMeadResult MinimizeNelderMeadBatched(const TBatchObjective& f,
                                            const std::vector<double>& start,
                                            int lanes = kNelderMeadLanes,
                                            const TNelderMeadOptions& options = {});

}  // namespace qv
