/*
 * Checks the forecast accuracy measures against hand-worked numbers. Pairs where the actual value
 * is NaN, or that have no partner, are dropped. Having no pairs or a zero scale gives nulls, and
 * the naive scale is checked at several lags.
 */
#include "stat/forecast_accuracy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(ForecastAccuracy, MeasuresOfOneForecast) {
    // Errors 1, −2, 0, 3 (the NaN pair left out); MAPE over the non-zero actual values.
    const std::vector<double> actual = {10, 20, 0, NAN, 30};
    const std::vector<double> forecast = {9, 22, 0, 5, 27, 99};
    const TForecastAccuracy a = ForecastAccuracy(actual, forecast, 2.0);
    EXPECT_EQ(a.Points, 4);
    EXPECT_DOUBLE_EQ(a.MAE.AsNumber(), 1.5);
    EXPECT_DOUBLE_EQ(a.RMSE.AsNumber(), std::sqrt(14.0 / 4));
    EXPECT_DOUBLE_EQ(a.MAPE.AsNumber(), (0.1 + 0.1 + 0.1) / 3);
    // MASE is the MAE of 1.5 divided by the scale of 2.0 passed as the third argument.
    EXPECT_DOUBLE_EQ(a.MASE.AsNumber(), 0.75);
}

TEST(ForecastAccuracy, NoPairsOrNoScale) {
    const TForecastAccuracy none = ForecastAccuracy({1, 2}, {}, 1.0);
    EXPECT_EQ(none.Points, 0);
    EXPECT_TRUE(none.MAE.IsNull());
    EXPECT_TRUE(none.MASE.IsNull());
    const TForecastAccuracy unscaled = ForecastAccuracy({0, 0}, {1, 1}, 0.0);
    EXPECT_DOUBLE_EQ(unscaled.MAE.AsNumber(), 1);
    EXPECT_TRUE(unscaled.MAPE.IsNull()) << "every actual value is 0";
    EXPECT_TRUE(unscaled.MASE.IsNull());
}

TEST(ForecastAccuracy, NaiveScaleByLag) {
    const std::vector<double> y = {1, 4, 2, 8, NAN, 3};
    // Lag 1 keeps only pairs with both values present: |4−1|, |2−4| and |8−2|. Pairs touching the
    // NaN are skipped, so three terms are left.
    EXPECT_DOUBLE_EQ(NaiveScale(y, 1), (3 + 2 + 6) / 3.0);
    EXPECT_DOUBLE_EQ(NaiveScale(y, 2), (1 + 4 + 5) / 3.0);
    // A lag of 0, or a series too short to form any pair, gives a scale of 0.
    EXPECT_DOUBLE_EQ(NaiveScale(y, 0), 0);
    EXPECT_DOUBLE_EQ(NaiveScale({5}, 1), 0);
}

}  // namespace
}  // namespace qv
