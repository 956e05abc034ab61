#pragma once

// How well a forecast met the values it forecast: mean absolute error, root
// mean squared error, mean absolute percentage error (a proportion, as the
// fitted models' MAPE) and the mean absolute scaled error, the MAE over the
// in-sample MAE of the naive forecast y_(t−lag).

#include <vector>

#include "stat/value.h"

namespace qv {

struct TForecastAccuracy {
    int Points = 0;  // the pairs compared
    Value MAE = kNull, RMSE = kNull, MAPE = kNull, MASE = kNull;
};

// Pairs actual[i], forecast[i] for i below both sizes; NaN entries are left
// out. MAPE leaves out actual values of 0; MASE is null unless `scale` > 0.
TForecastAccuracy ForecastAccuracy(const std::vector<double>& actual,
                                   const std::vector<double>& forecast, double scale);

// Mean |y_t − y_(t−lag)| over the values (NaN entries left out); 0 when no
// pair exists or lag < 1.
double NaiveScale(const std::vector<double>& values, int lag);

}  // namespace qv
