#pragma once

// The library's stateless calculator. Its operations live in separate
// classes, one per family, and meet here; every operation is static, so
// `TStatisticCalc::CalcR2(y, fitted)` and `calc.CalcR2(y, fitted)` both work.
// A new family joins by adding its class to the bases below.

#include "stat/correlation.h"
#include "stat/fit_measures.h"
#include "stat/partial_autocorrelation.h"
#include "stat/regression_calc.h"
#include "stat/sum_helpers.h"

namespace qv {

class TStatisticCalc : public TSumHelpers,
                       public TCorrelationCalc,
                       public TRegressionCalc,
                       public TFitMeasureCalc,
                       public TPartialAutocorrelationCalc {};

}  // namespace qv
