#pragma once

// The Box–Cox transformation y = (sign(x)·|x|^λ − 1)/λ (ln x at λ = 0), its
// inverse, and λ chosen by Guerrero's method: the λ in [lower, upper] that
// makes the coefficient of variation of sd_j / mean_j^(1 − λ) over
// consecutive subseries j (one season long, at least 2 values) the smallest,
// found by Brent's minimiser to a tolerance of ε^(1/4).

#include <optional>
#include <vector>

namespace qv {

// NaN where the transformation has no value (x < 0 with λ < 0).
double BoxCox(double x, double lambda);
// NaN where the inverse has no value (y > −1/λ with λ < 0).
double InverseBoxCox(double y, double lambda);

// Guerrero's λ for a serie with `period` seasons (1 or 0 when not seasonal).
// lower is raised to 0 when some x ≤ 0; with no more than 2·period values λ
// is 1. None with fewer than 2 values.
std::optional<double> GuerreroLambda(const std::vector<double>& x, int period, double lower = -1,
                                     double upper = 2);

}  // namespace qv
