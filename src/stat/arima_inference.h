#pragma once

// Standard errors of a fitted ARIMA model's coefficients: the inverse of the
// observed information, the numerical Hessian of the log-likelihood (the
// variance concentrated out) at the fitted coefficients.

#include <vector>

#include "stat/arima_fit.h"

namespace qv {

// One standard error a coefficient, in the order of fit.Coefficients; NaN
// for all when the Hessian is not negative definite there (a coefficient on
// the border of the admissible region) or a nearby evaluation fails.
std::vector<double> ArimaStandardErrors(const std::vector<double>& y, const TArimaFit& fit);

}  // namespace qv
