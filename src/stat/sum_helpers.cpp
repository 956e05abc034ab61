/*
 * Computes cross sums of two variables through one template. The template walks the paired values
 * with nulls read as 0, and each public method supplies only the term to add.
 */
#include "stat/sum_helpers.h"

#include <cmath>

#include "stat/variable.h"

namespace qv {
namespace {

// Σ term(x_i, y_i) with nulls read as 0; 0 for unusable inputs or a non-finite sum.
template <class F>
double CrossSum(const TVariable& x, const TVariable& y, F term) {
    // An empty variable or unequal counts give 0 before anything is summed.
    if (x.Count() == 0 || x.Count() != y.Count()) return 0;
    double sum = 0;
    for (int i = 0; i < x.Count(); ++i) sum += term(x.GetValueOrZero(i), y.GetValueOrZero(i));
    // An infinite or NaN sum also gives 0, so callers cannot tell it from a true zero sum.
    return std::isfinite(sum) ? sum : 0;
}

}  // namespace

double TSumHelpers::GetSumXY(const TVariable& x, const TVariable& y) {
    return CrossSum(x, y, [](double a, double b) { return a * b; });
}

double TSumHelpers::GetSumXPowerY(const TVariable& x, const TVariable& y, int p) {
    return CrossSum(x, y, [p](double a, double b) { return std::pow(a, p) * b; });
}

double TSumHelpers::GetSumXLnY(const TVariable& x, const TVariable& y) {
    // A non-positive y adds 0 instead of a NaN logarithm: x = (2,3) with y = (e,−1) sums to 2.
    return CrossSum(x, y, [](double a, double b) { return b > 0 ? a * std::log(b) : 0.0; });
}

double TSumHelpers::GetSumLnXLnY(const TVariable& x, const TVariable& y) {
    return CrossSum(
        x, y, [](double a, double b) { return a > 0 && b > 0 ? std::log(a) * std::log(b) : 0.0; });
}

}  // namespace qv
