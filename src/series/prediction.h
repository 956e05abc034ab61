#pragma once

// The forecasts of the model charts over the root's forecast range. A chart's
// forecast lives in its ForecastX, ForecastWeights and ForecastSeries: the
// first row is the anchor (the last X value, weight and model value), the
// others the forecast points.

#include <string>

#include "stat/value_format.h"

namespace qv {

class TForecastRange;
class TTimeSerie;
class TVariable;

// For the root and each child, for each model serie of a chart without a
// calculation problem (a regression, simple, Brown's, double, Holt's and
// Holt-Winters smoothing, AR, MA, ARMA, the estimated smoothing and ARIMA
// models): replaces the chart's forecast by the forecast
// of that serie, of the matching SerieKind::…Prediction kind.
// With f_1 … f_K the forecast range's X values and w the chart's last weight:
//  - simple smoothing: one point at f_1, its last smoothed value S_n;
//    Brown's: one point at f_1, α·y_n + (1 − α)·S_n (y_n the last original
//    value, a null as 0);
//  - double and Holt's: L + j·T at f_j, j = 1 … K;
//  - Holt-Winters: (L + j·T)·factor_j for j = 1 … min(K, number of factors);
//  - regression: the curve at f_j, j = 1 … K;
//  - AR: the autoregression of the chart's model continued from the original
//    values, each forecast joining them before the next one (nothing without
//    at least a constant and one coefficient);
//  - MA and ARMA: the moving average of the model's innovations with future
//    innovations 0 (and for ARMA the autoregression continued as for AR);
//  - the estimated models: the model's own forecast at f_1 … f_K with the
//    prediction limits of the level "Prediction_IntervalLevel" in the
//    forecast serie's Lower and Upper.
// A value that cannot be evaluated or is not a finite number clears the
// chart's forecast. The root's forecast range is prepared first when it has
// none. Nothing when the root is empty or has no original data.
void CalcPrediction(TTimeSerie& root);

// "first X - last X" of the range (values as the program writes them); empty
// without X values.
std::string RangeText(const TForecastRange& range, const TValueFormat& format);
std::string RangeText(const TVariable& x, const TValueFormat& format);

}  // namespace qv
