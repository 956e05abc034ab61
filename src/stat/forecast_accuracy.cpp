/*
 * Scores a forecast against actual values, skipping any pair with a NaN on either side. Also gives
 * the mean naive in-sample error used as the MASE scale.
 */
#include "stat/forecast_accuracy.h"

#include <cmath>

namespace qv {

TForecastAccuracy ForecastAccuracy(const std::vector<double>& actual,
                                   const std::vector<double>& forecast, double scale) {
    TForecastAccuracy a;
    double sumAbs = 0, sumSq = 0, sumPercent = 0;
    int percentCount = 0;
    // Stops at the shorter of the two vectors.
    for (size_t i = 0; i < actual.size() && i < forecast.size(); ++i) {
        const double y = actual[i], f = forecast[i];
        if (std::isnan(y) || std::isnan(f)) continue;
        const double e = y - f;
        sumAbs += std::fabs(e);
        sumSq += e * e;
        if (y != 0) {
            sumPercent += std::fabs(e / y);
            ++percentCount;
        }
        ++a.Points;
    }
    // With no pair compared, every measure stays null.
    if (a.Points == 0) return a;
    const double mae = sumAbs / a.Points;
    a.MAE = mae;
    a.RMSE = std::sqrt(sumSq / a.Points);
    if (percentCount > 0) a.MAPE = sumPercent / percentCount;
    // The finiteness check keeps a tiny positive scale from producing an infinite MASE.
    if (scale > 0 && std::isfinite(mae / scale)) a.MASE = mae / scale;
    return a;
}

double NaiveScale(const std::vector<double>& values, int lag) {
    if (lag < 1) return 0;
    double sum = 0;
    int count = 0;
    // Example with lag 1 and values 1, 3, 2: |3 − 1| + |2 − 3| = 3 over 2 pairs gives 1.5.
    for (size_t t = static_cast<size_t>(lag); t < values.size(); ++t) {
        const double d = values[t] - values[t - static_cast<size_t>(lag)];
        if (std::isnan(d)) continue;
        sum += std::fabs(d);
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

}  // namespace qv
